/*
 * Checks that EncodeIcon and ParseIcon agree. Images written as an icon file come back with the
 * same sizes and pixels, and older bitmaps take their alpha from the AND mask. PNG entries come
 * back as raw bytes, and damaged files yield only the entries that are intact. Gradient builds
 * pixels whose rows all differ, so a flipped row order shows up as a mismatch.
 */
#include "platform/IconFile.h"

#include <gtest/gtest.h>

#include <functional>

using platform::EncodeIcon;
using platform::IconImage;
using platform::ParseIcon;

namespace {

// Alpha rises along x and green carries y, so both column and row order are visible; for side 16,
// pixel x=8, y=3 gets alpha 8*255/16 = 127, green 3, blue 0x40.
IconImage Gradient(int side)
{
    IconImage image;
    image.width = image.height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.argb.push_back(uint32_t(x * 255 / side) << 24 | uint32_t(y) << 8 | 0x40);
    return image;
}

} // namespace

TEST(IconFile, RoundTripsEverySizeTopRowFirst)
{
    const std::vector<IconImage> images = {Gradient(16), Gradient(48), Gradient(256)};
    const auto bytes = EncodeIcon(images);
    const auto read = ParseIcon(bytes.data(), bytes.size());
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(read[i].width, images[i].width);
        EXPECT_EQ(read[i].height, images[i].height);
        EXPECT_EQ(read[i].argb, images[i].argb) << "image " << i;
        // Bitmap entries come back decoded into argb, with no PNG bytes alongside.
        EXPECT_TRUE(read[i].png.empty());
    }
}

TEST(IconFile, OldIconsTakeTransparencyFromTheMask)
{
    IconImage image;
    image.width = image.height = 2;
    image.argb = {0x00ff0000, 0x0000ff00, 0x000000ff, 0x00ffffff}; // no alpha anywhere
    auto bytes = EncodeIcon({image});
    // The mask follows the pixels; its last row in the file is the top row of the image.
    // Mark the top-left pixel transparent.
    bytes[bytes.size() - 4] = 0x80;
    // Each mask row of this 2-pixel-wide image is padded to four bytes, so the byte written covers
    // the whole top row and its high bit, 0x80, is the leftmost pixel.
    const auto read = ParseIcon(bytes.data(), bytes.size());
    ASSERT_EQ(read.size(), 1u);
    // Only the top-left pixel, whose mask bit is set, keeps its zero alpha; every pixel with a
    // clear mask bit is made fully opaque.
    EXPECT_EQ(read[0].argb, (std::vector<uint32_t>{0x00ff0000, 0xff00ff00, 0xff0000ff, 0xffffffff}));
}

TEST(IconFile, DamagedFilesGiveWhatIsIntactAndNeverReadBeyond)
{
    // The file has a 6-byte header and two 16-byte directory entries, so the first bitmap header
    // starts at 6 + 32. The cases below poke fields by those offsets: within the first entry at 6
    // + 8 and 6 + 12, and within that bitmap header at 6 + 32 + 4, + 8 and + 14.
    const auto good = EncodeIcon({Gradient(16), Gradient(32)});
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        size_t images;
    };
    // Writes v little-endian, the byte order of every multi-byte field in the icon format.
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
    };
    const std::vector<Case> cases = {
        {"intact", [](auto&) {}, 2},
        {"not an icon (cursor type)", [](auto& b) { b[2] = 2; }, 0},
        {"an absurd number of entries",
         [](auto& b) {
             b[4] = 0xff;
             b[5] = 0xff;
         },
         0},
        {"a directory longer than the file",
         [](auto& b) {
             b[4] = 40;
             b.resize(6 + 16 * 3);
         },
         0},
        {"no entries", [](auto& b) { b[4] = 0; }, 0},
        {"second image cut short", [](auto& b) { b.resize(b.size() - 100); }, 1},
        {"offset beyond the end", [&](auto& b) { put32(b, 6 + 12, 0xfffffff0u); }, 1},
        {"length wraps around", [&](auto& b) { put32(b, 6 + 8, 0xffffffffu); }, 1},
        {"bitmap wider than an icon", [&](auto& b) { put32(b, 6 + 32 + 4, 100000); }, 1},
        {"negative height", [&](auto& b) { put32(b, 6 + 32 + 8, uint32_t(-32)); }, 1},
        {"24-bit bitmap (not ours to decode)", [](auto& b) { b[6 + 32 + 14] = 24; }, 1},
        {"header only", [](auto& b) { b.resize(6); }, 0},
    };
    // Each case damages a fresh copy of the good file and counts what parses; a case that spoils
    // only one of the two entries expects the other to survive.
    for (const auto& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        EXPECT_EQ(ParseIcon(bytes.data(), bytes.size()).size(), c.images) << c.what;
    }
    // Null input and an unreadable path both give an empty list rather than an error.
    EXPECT_TRUE(ParseIcon(nullptr, 0).empty());
    EXPECT_TRUE(platform::ReadIconFile("/nonexistent/x.ico").empty());
}

TEST(IconFile, PngImagesAreHandedBackUndecoded)
{
    IconImage png;
    png.width = png.height = 256;
    png.png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
    // Mixing a PNG entry with a bitmap entry checks that each entry is handled by its own kind.
    const auto bytes = EncodeIcon({png, Gradient(16)});
    const auto read = ParseIcon(bytes.data(), bytes.size());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].png, png.png);
    EXPECT_EQ(read[0].width, 256);
    // A PNG entry keeps its raw bytes and leaves argb empty, while its size is still reported.
    EXPECT_TRUE(read[0].argb.empty());
    EXPECT_EQ(read[1].width, 16);
}
