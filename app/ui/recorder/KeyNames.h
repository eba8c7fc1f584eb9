#pragma once
// The name a recorded key is shown and stored by ("A", "Enter", "RShift", "Num 7"): the
// character the key types in the current layout, else a fixed English name.
#include <string>

class KeyboardLayout;

// Names of keys that type no character, and the names fixed whatever the layout; empty when
// the key has none of these.
std::wstring FixedKeyName(int virtualKey);
// The key's name: a fixed name where one exists for it, else the character it types in
// `layout`, else the character it types on a US keyboard, else "Key <code>".
std::wstring KeyName(int virtualKey, const KeyboardLayout& layout);
// The same with the current layout.
std::wstring KeyName(int virtualKey);
