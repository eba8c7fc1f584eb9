#pragma once
// How a stored profile name is shown: the default names ("Profile 1", "配置1") are shown in the
// current language (text 61 followed by a blank and the rest of the name, which keeps its own
// leading blank); a name the user gave is shown as it is.
#include <string>

std::wstring ShownProfileName(const std::wstring& storedName);
