// The version server's answer, whatever a server (or something in between) sends: decoding,
// trimming, the length rule and the comparison with the mouse's version must never crash,
// and what is kept as the latest version is never longer than the rule allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/device/VersionCheck.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring body = platform::FromUtf8(bytes);
    for (const wchar_t* current : {L"103", L"1.2.3", L"", L"FFFF"}) {
        FirmwareUpdateState state;
        const bool shown = TakeVersionAnswer(body, current, state);
        if (state.latestVersion.size() > 9) abort();
        if (shown && state.updateState == FirmwareUpdateState::NotChecked) abort();
    }
    // Two versions from the input, compared both ways: newer one way is older the other.
    const size_t cut = body.find(L'|');
    if (cut != std::wstring::npos) {
        const std::wstring a = body.substr(0, cut), b = body.substr(cut + 1);
        const int ab = CompareVersions(a, b), ba = CompareVersions(b, a);
        if (ab == 2 ? ba != 2 : ab != -ba) abort();
    }
    return 0;
}
