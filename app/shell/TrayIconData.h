#pragma once
// What a tray icon shows, whichever tray shows it.
#include <cstdint>
#include <string>
#include <vector>

// One size of the icon: straight (not premultiplied) ARGB, row by row from the top.
struct IconPixmap
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

struct TrayMenuEntry
{
    int id = 0;
    std::string label; // UTF-8
};

struct TrayIconData
{
    std::string id;    // stable name of the item (the device name)
    std::string title; // UTF-8
    std::string tooltip;
    std::vector<IconPixmap> icons;
    std::vector<TrayMenuEntry> menu;
};
