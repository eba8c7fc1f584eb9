// Draws the program's icon at every size a desktop asks for: the skin's "DeviceDriver.ico"
// (window and tray icon) and the PNGs of the hicolor icon theme (launchers, notifications).
//   appicon ICO_FILE THEME_FOLDER ICON_NAME
#include "platform/IconFile.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The skin's accent red and window colours.
constexpr double kAccent[3] = {0xFA / 255.0, 0x37 / 255.0, 0x3E / 255.0};
constexpr double kAccentDeep[3] = {0xC4 / 255.0, 0x21 / 255.0, 0x29 / 255.0};
constexpr double kBackTop[3] = {0x2A / 255.0, 0x2D / 255.0, 0x34 / 255.0};
constexpr double kBackBottom[3] = {0x13 / 255.0, 0x14 / 255.0, 0x18 / 255.0};

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A dark rounded tile with a red mouse on it: body, the split between the two buttons and
// the wheel. Below 24 pixels the tile is dropped so the mouse keeps its shape.
cairo_surface_t* Draw(int size)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / 256.0, size / 256.0);
    const bool small = size < 24;
    if (!small) {
        cairo_pattern_t* back = cairo_pattern_create_linear(0, 0, 0, 256);
        cairo_pattern_add_color_stop_rgb(back, 0, kBackTop[0], kBackTop[1], kBackTop[2]);
        cairo_pattern_add_color_stop_rgb(back, 1, kBackBottom[0], kBackBottom[1], kBackBottom[2]);
        RoundedRect(cr, 8, 8, 240, 240, 52);
        cairo_set_source(cr, back);
        cairo_fill(cr);
        cairo_pattern_destroy(back);
    }
    const double inset = small ? 0 : 40;
    const double bodyW = (256 - 2 * inset) * 0.62;
    const double bodyH = 256 - 2 * inset;
    const double x = (256 - bodyW) / 2;
    const double y = inset;
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + bodyH);
    cairo_pattern_add_color_stop_rgb(body, 0, kAccent[0], kAccent[1], kAccent[2]);
    cairo_pattern_add_color_stop_rgb(body, 1, kAccentDeep[0], kAccentDeep[1], kAccentDeep[2]);
    RoundedRect(cr, x, y, bodyW, bodyH, bodyW / 2);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // The button split and the wheel, cut out in the tile's colour.
    const double line = small ? 22 : 10;
    cairo_set_source_rgb(cr, kBackBottom[0], kBackBottom[1], kBackBottom[2]);
    cairo_rectangle(cr, 128 - line / 2, y, line, bodyH * 0.42);
    cairo_fill(cr);
    const double wheelW = small ? 40 : 26;
    RoundedRect(cr, 128 - wheelW / 2, y + bodyH * 0.14, wheelW, bodyH * 0.2, wheelW / 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

platform::IconImage ToIconImage(cairo_surface_t* surface)
{
    platform::IconImage image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            // Cairo keeps premultiplied pixels; icon files keep straight ones.
            image.argb.push_back(platform::Unpremultiply(row[x]));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: appicon ICO_FILE THEME_FOLDER ICON_NAME\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<platform::IconImage> images;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        cairo_surface_t* surface = Draw(size);
        images.push_back(ToIconImage(surface));
        const fs::path folder =
            fs::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(folder);
        if (cairo_surface_write_to_png(surface, (folder / (std::string(argv[3]) + ".png")).c_str()) !=
            CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "appicon: cannot write into %s\n", folder.c_str());
            return 1;
        }
        cairo_surface_destroy(surface);
    }
    fs::create_directories(fs::path(argv[1]).parent_path());
    const auto bytes = platform::EncodeIcon(images);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "appicon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
