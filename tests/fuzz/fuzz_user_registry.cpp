// The per-user key/value file, as a user or another program may have left it: any bytes must
// read without crashing, and a value written must read back exactly, whatever else the file
// holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/Text.h"
#include "platform/UserRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzHome();
        return platform::UserRegistry::CreateKey(L"Fuzz");
    }();
    if (!once) return 0;
    const std::string file = platform::UserRegistry::KeyFile(L"Fuzz");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    for (const wchar_t* name : {L"LCID", L"DeviceType", L"exit_mode", L"", L"a=b"}) {
        platform::UserRegistry::ReadValue(L"Fuzz", name);
        platform::UserRegistry::ReadInt(L"Fuzz", name);
    }
    // A name and value made of the input itself (valid UTF-8 only, as the program's own are)
    // survive a write and a read, and so does what was there before.
    const std::string half(reinterpret_cast<const char*>(data), size / 2);
    if (!platform::IsValidUtf8(half)) return 0;
    const std::wstring value = platform::FromUtf8(half);
    const auto before = platform::UserRegistry::ReadValue(L"Fuzz", L"LCID");
    if (!platform::UserRegistry::WriteValue(L"Fuzz", L"fuzz value", value)) return 0;
    const auto back = platform::UserRegistry::ReadValue(L"Fuzz", L"fuzz value");
    if (!back || *back != value) abort();
    if (platform::UserRegistry::ReadValue(L"Fuzz", L"LCID") != before) abort();
    return 0;
}
