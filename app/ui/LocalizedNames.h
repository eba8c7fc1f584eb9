#pragma once
// Names the program gave itself, shown in the current language: a default profile name is
// stored as "Profile 2" (or "配置 2") and shown with the current language's word for it. Names
// the user typed are shown as they are.
#include <string>

// "Profile 2" -> "<text 61> 2"; anything else unchanged.
std::wstring LocalizeProfileName(const std::wstring& name);
