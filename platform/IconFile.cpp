/*
 * Reads icon files into decoded images and writes images back as an icon file. ReadIconFile loads
 * the whole file and hands the bytes to ParseIcon. ParseIcon checks the header and walks the
 * directory entries: a PNG entry is kept as raw bytes, and any other entry goes to DecodeBitmap,
 * which turns it into top-down straight ARGB. EncodeIcon builds every image's data first, so that
 * the directory it writes ahead of that data can hold each image's offset. Premultiply and
 * Unpremultiply work on single pixels and share no state with the rest.
 */
#include "platform/IconFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Icon sides are at most 256 (a directory byte of 0 means 256); a bitmap header claiming
// more is damaged.
constexpr int kMaxSide = 256;
// Bounds the directory count, which keeps the entry-table check and kMaxFileSize small.
constexpr size_t kMaxImages = 64;
constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr size_t kBitmapHeaderSize = 40;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Icon files beyond this are refused before being read (256 x 256 x 4 bytes per image).
constexpr size_t kMaxFileSize = kMaxImages * (kBitmapHeaderSize + 256 * 256 * 5);

// Little-endian reads; the caller must make sure 2 (U16) or 4 (U32) bytes are readable at p.
uint16_t U16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Writes the low 16 bits little-endian; higher bits of v are dropped, which is why Put32 passes
// the halves separately.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// Mask rows are padded to whole 4-byte words, e.g. width 16 gives (16+31)/32 = 1 word, 4 bytes;
// width 33 gives 2 words, 8 bytes.
size_t MaskStride(int width)
{
    return size_t((width + 31) / 32) * 4;
}

// Accepts only uncompressed 32-bit data; every false return comes before image is written, so a
// rejected entry leaves it untouched.
bool DecodeBitmap(const uint8_t* data, size_t size, IconImage& image)
{
    if (size < kBitmapHeaderSize) return false;
    const uint32_t headerSize = U32(data);
    const int32_t width = int32_t(U32(data + 4));
    const int32_t doubledHeight = int32_t(U32(data + 8));
    const uint16_t bits = U16(data + 14);
    const uint32_t compression = U32(data + 16);
    // The pixels start headerSize bytes in, so a header larger than the data is rejected.
    if (headerSize < kBitmapHeaderSize || headerSize > size || bits != 32 || compression != 0) return false;
    // The height counts the colour rows and the mask rows.
    const int32_t height = doubledHeight / 2;
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide) return false;
    const size_t stride = size_t(width) * 4;
    // Offset just past the colour rows, e.g. 40 + 128 * 32 = 4136 for 32 x 32; the mask, when
    // present, starts here.
    const size_t pixels = headerSize + stride * size_t(height);
    if (pixels > size) return false;
    image.width = width;
    image.height = height;
    image.argb.resize(size_t(width) * size_t(height));
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Bottom-up rows of B, G, R, A.
        const uint8_t* row = data + headerSize + stride * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + x * 4;
            const uint32_t argb = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            anyAlpha |= p[3] != 0;
            image.argb[size_t(y) * width + x] = argb;
        }
    }
    // Taken only when every alpha byte was 0; any nonzero alpha means the alpha bytes are used as
    // they are.
    if (!anyAlpha) {
        // Old icons leave the alpha bytes 0 and say what is transparent in the 1-bit mask.
        const size_t maskStride = MaskStride(width);
        // When the mask does not fit in the entry, every pixel is made opaque.
        const bool haveMask = pixels + maskStride * size_t(height) <= size;
        for (int y = 0; y < height; ++y) {
            const uint8_t* mask = haveMask ? data + pixels + maskStride * size_t(height - 1 - y) : nullptr;
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the high bit, e.g. x = 9 reads byte 1 with mask 0x40; a
                // set bit means transparent.
                const bool transparent = mask && (mask[x / 8] & (0x80 >> (x % 8)));
                if (!transparent) image.argb[size_t(y) * width + x] |= 0xff000000u;
            }
        }
    }
    return true;
}

} // namespace

std::vector<IconImage> ParseIcon(const uint8_t* data, size_t size)
{
    std::vector<IconImage> images;
    // Reserved word 0 and type 1; anything else yields no images.
    if (!data || size < kHeaderSize || U16(data) != 0 || U16(data + 2) != 1) return images;
    const size_t count = U16(data + 4);
    if (count == 0 || count > kMaxImages || kHeaderSize + count * kEntrySize > size) return images;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + kHeaderSize + i * kEntrySize;
        const uint32_t length = U32(entry + 8);
        const uint32_t offset = U32(entry + 12);
        // Written as a subtraction so offset + length cannot overflow; an entry pointing outside
        // the data is skipped, not fatal.
        if (offset > size || length > size - offset) continue;
        const uint8_t* bytes = data + offset;
        IconImage image;
        if (length >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0) {
            // PNG sizes come from the directory bytes, where 0 stands for 256; the PNG itself is
            // not decoded.
            image.width = entry[0] ? entry[0] : 256;
            image.height = entry[1] ? entry[1] : 256;
            image.png.assign(bytes, bytes + length);
        } else if (!DecodeBitmap(bytes, length, image)) {
            continue;
        }
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<IconImage> ReadIconFile(const std::string& path)
{
    // Opening at the end lets tellg give the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    // Empty and oversized files are refused before the buffer is allocated.
    if (size <= 0 || size_t(size) > kMaxFileSize) return {};
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return ParseIcon(bytes.data(), bytes.size());
}

uint32_t Premultiply(uint32_t argb)
{
    const uint32_t a = argb >> 24;
    // Rounded to nearest, e.g. channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    auto channel = [&](int shift) { return ((argb >> shift & 0xff) * a + 127) / 255; };
    return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

uint32_t Unpremultiply(uint32_t argb)
{
    const uint32_t a = argb >> 24;
    // A fully transparent pixel has no recoverable colour, so all of it becomes 0.
    if (a == 0) return 0;
    if (a == 255) return argb;
    auto channel = [&](int shift) {
        // Clamped because a channel above its alpha would exceed 255, e.g. 100 at alpha 128 gives
        // (25500 + 64) / 128 = 199.
        return std::min<uint32_t>(255, ((argb >> shift & 0xff) * 255 + a / 2) / a);
    };
    return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images)
{
    // Filled in step, so blobs[i] is the data of kept[i] when the directory is written.
    std::vector<std::vector<uint8_t>> blobs;
    std::vector<const IconImage*> kept;
    for (const auto& image : images) {
        // Images with out-of-range sides are dropped, not clamped.
        if (image.width < 1 || image.width > kMaxSide || image.height < 1 || image.height > kMaxSide)
            continue;
        std::vector<uint8_t> blob;
        if (!image.png.empty()) {
            blob = image.png;
        } else {
            // A bitmap whose pixel count does not match its sides is dropped.
            if (image.argb.size() != size_t(image.width) * size_t(image.height)) continue;
            Put32(blob, kBitmapHeaderSize);
            Put32(blob, uint32_t(image.width));
            // Doubled because the height counts both the colour rows and the mask rows, as
            // DecodeBitmap expects.
            Put32(blob, uint32_t(image.height * 2));
            Put16(blob, 1);  // planes
            Put16(blob, 32); // bits per pixel
            for (int i = 0; i < 6; ++i)
                Put32(blob, 0); // BI_RGB, sizes, resolution, palette
            // Rows go bottom-up, each pixel as bytes B, G, R, A.
            for (int y = image.height - 1; y >= 0; --y) {
                for (int x = 0; x < image.width; ++x) {
                    const uint32_t p = image.argb[size_t(y) * image.width + x];
                    blob.insert(blob.end(),
                                {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)});
                }
            }
            // The 1-bit mask: all opaque, the alpha bytes say the rest.
            blob.resize(blob.size() + MaskStride(image.width) * size_t(image.height), 0);
        }
        blobs.push_back(std::move(blob));
        kept.push_back(&image);
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, uint32_t(kept.size()));
    // Image data starts after the header and the whole directory, e.g. two images give 6 + 2 * 16
    // = 38.
    size_t offset = kHeaderSize + kept.size() * kEntrySize;
    for (size_t i = 0; i < kept.size(); ++i) {
        // A side of 256 does not fit a byte and is stored as 0, matching the reading side.
        out.push_back(uint8_t(kept[i]->width == 256 ? 0 : kept[i]->width));
        out.push_back(uint8_t(kept[i]->height == 256 ? 0 : kept[i]->height));
        out.push_back(0); // colours
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, uint32_t(blobs[i].size()));
        Put32(out, uint32_t(offset));
        offset += blobs[i].size();
    }
    for (const auto& blob : blobs)
        out.insert(out.end(), blob.begin(), blob.end());
    return out;
}

} // namespace platform
