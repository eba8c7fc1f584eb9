#pragma once
// The program icon as the trays want it: every size of an .ico file (or one .png), as
// straight ARGB pixel arrays.
#include "app/shell/TrayIconData.h"

#include <string>
#include <vector>

// Sizes above maxSide are left out (trays draw 16 to 64 pixels; every property read sends the
// pixels again). Empty when the file cannot be read.
std::vector<IconPixmap> LoadIconPixmaps(const std::string& path, int maxSide = 128);
// The image closest to side pixels (the next larger one when there is one); null when empty.
const IconPixmap* PickIconPixmap(const std::vector<IconPixmap>& icons, int side);
