/*
 * Loads the program icon as straight ARGB pixmaps. A path ending in ".png" is decoded whole by
 * cairo. Any other path goes through platform::ReadIconFile, whose images carry either raw ARGB
 * pixels or embedded PNG bytes, and those bytes are decoded from memory through a stream reader.
 * Images wider or taller than maxSide are skipped. PickIconPixmap then chooses one pixmap by
 * width.
 */
#include "app/shell/IconPixmaps.h"

#include "platform/IconFile.h"

#include <cairo.h>
#include <cstring>

namespace {

// A read cursor over a byte vector; the reference is used only within DecodePng, while the vector
// is alive.
struct PngReader
{
    const std::vector<uint8_t>& bytes;
    size_t offset = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<PngReader*>(closure);
    // offset never exceeds the size, so the subtraction cannot wrap. A short read fails: with 100
    // bytes, offset 96 and length 8, only 4 remain, so it returns an error.
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Cairo's premultiplied pixels to straight ARGB.
bool FromSurface(cairo_surface_t* surface, IconPixmap& icon)
{
    // cairo signals failure through the surface status, so this check covers unreadable or corrupt
    // PNGs.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_t* argb = surface;
    // Other formats are painted onto a new ARGB32 surface so the loop below can read 32-bit
    // pixels.
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                          cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // The flush must come before the pixel data is read directly.
    cairo_surface_flush(argb);
    icon.width = cairo_image_surface_get_width(argb);
    icon.height = cairo_image_surface_get_height(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    icon.argb.clear();
    for (int y = 0; y < icon.height; ++y) {
        // Rows may be padded, so each row starts at y * stride rather than y * width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < icon.width; ++x) {
            icon.argb.push_back(platform::Unpremultiply(row[x]));
        }
    }
    if (argb != surface) cairo_surface_destroy(argb);
    return icon.width > 0 && icon.height > 0;
}

bool DecodePng(const std::vector<uint8_t>& bytes, IconPixmap& icon)
{
    PngReader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    const bool ok = FromSurface(surface, icon);
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

std::vector<IconPixmap> LoadIconPixmaps(const std::string& path, int maxSide)
{
    std::vector<IconPixmap> icons;
    // The extension check is case-sensitive, and the name needs at least one character before
    // ".png"; "ICON.PNG" goes to ReadIconFile.
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (png) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
        IconPixmap icon;
        if (FromSurface(surface, icon)) icons.push_back(std::move(icon));
        cairo_surface_destroy(surface);
        return icons;
    }
    for (auto& image : platform::ReadIconFile(path)) {
        if (image.width > maxSide || image.height > maxSide) continue;
        IconPixmap icon;
        if (!image.png.empty()) {
            // An embedded PNG that fails to decode is dropped, and the other sizes are kept.
            if (!DecodePng(image.png, icon)) continue;
        } else {
            icon.width = image.width;
            icon.height = image.height;
            icon.argb = std::move(image.argb);
        }
        icons.push_back(std::move(icon));
    }
    return icons;
}

// Only widths are compared. For widths 16, 32, 64: side 24 picks 32, side 48 picks 64, side 128
// picks 64. On equal widths the first one stays.
const IconPixmap* PickIconPixmap(const std::vector<IconPixmap>& icons, int side)
{
    const IconPixmap* best = nullptr;
    for (const auto& icon : icons) {
        if (!best) {
            best = &icon;
            continue;
        }
        const bool fits = icon.width >= side;
        const bool bestFits = best->width >= side;
        // Prefer the smallest that is large enough, else the largest there is.
        if ((fits && (!bestFits || icon.width < best->width)) ||
            (!fits && !bestFits && icon.width > best->width))
            best = &icon;
    }
    return best;
}
