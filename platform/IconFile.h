#pragma once
// Windows icon files (.ico): a directory of images of several sizes. Reading accepts the two
// kinds of image an icon holds today, 32-bit bitmaps (decoded here) and PNG (handed back
// undecoded for a PNG decoder); writing produces 32-bit bitmaps, which every reader takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct IconImage
{
    int width = 0;
    int height = 0;
    // Straight (not premultiplied) ARGB, row by row from the top; empty for a PNG image.
    std::vector<uint32_t> argb;
    // The PNG file of a PNG image; empty for a bitmap.
    std::vector<uint8_t> png;
};

// The file's images in file order; empty when it is missing or not an icon file. Images of
// other kinds (palette bitmaps) and damaged entries are skipped.
std::vector<IconImage> ReadIconFile(const std::string& path);
std::vector<IconImage> ParseIcon(const uint8_t* data, size_t size);

// Pixel conversions between the straight alpha of icon files and the premultiplied alpha of
// drawing surfaces.
uint32_t Premultiply(uint32_t argb);
uint32_t Unpremultiply(uint32_t argb);

// An icon file of 32-bit bitmaps (PNG images are written as they are). Sides of 1 to 256.
std::vector<uint8_t> EncodeIcon(const std::vector<IconImage>& images);

} // namespace platform
