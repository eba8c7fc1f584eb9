#pragma once
// What the user is told when a supported mouse is attached but its HID interfaces may not be
// opened: the hidraw nodes belong to root until the program's udev rule gives the logged-in
// user access. Every place that reports it (korvane-cli, the window's no-device notice) shows
// this one text.
#include <string>

// "attached but not accessible: ..." with the commands that install the udev rule.
std::wstring InaccessibleDeviceText();
// Where the installed program keeps its udev rule: <prefix>/lib/udev/rules.d/70-korvane.rules,
// the prefix being the folder above the program's bin folder.
std::string ShippedUdevRulePath();
