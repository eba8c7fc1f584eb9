/*
 * Parses the virtual mouse's scenario text into a SimScenario. Parse walks the comma-separated
 * key=value items and checks each value's base and range through ParseInt. out is written only
 * when the whole text is accepted, and error only when it is not.
 */
#include "app/device/sim/SimScenario.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ParseInt(const std::string& text, int base, long low, long high, int& out)
{
    // strtol would read an empty text as 0, so it is refused first.
    if (text.empty()) return false;
    // errno is cleared so that an out-of-range value (ERANGE) can be detected.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, base);
    // Trailing characters fail ("12x") while strtol skips leading blanks; the range is checked on
    // the long before narrowing. With base 0, "0x11" gives 17 and "011" gives 9.
    if (errno || !end || *end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

bool SimScenario::Parse(const std::string& text, SimScenario& out, std::string& error)
{
    // Items are parsed into a local copy, so out stays untouched when any item fails.
    SimScenario s;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        // Empty items are skipped, so "usb=1,,latency=5," parses.
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        if (eq == std::string::npos) {
            error = "scenario item without a value: " + item;
            return false;
        }
        // The key ends at the first '=', so a value such as a memory path may itself contain '='.
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        int v = 0;
        bool ok = true;
        // A repeated key overrides the earlier one. The bases differ: sensor and rate take 0x or
        // octal forms, and release is always hexadecimal ("103" gives 0x103). In the
        // comma-operator branches the field is assigned even when ParseInt fails; the early return
        // below keeps that value from reaching out.
        if (key == "model")
            ok = ParseInt(value, 10, 1, 1000000, s.model);
        else if (key == "usb")
            ok = ParseInt(value, 10, 0, 1, v), s.usb = v;
        else if (key == "receiver")
            ok = ParseInt(value, 10, 0, 1, v), s.receiver = v;
        else if (key == "online")
            ok = ParseInt(value, 10, 0, 1, v), s.online = v;
        else if (key == "sensor")
            ok = ParseInt(value, 0, 0, 255, s.sensor);
        else if (key == "rate")
            ok = ParseInt(value, 0, 0, 255, s.rate);
        else if (key == "battery")
            ok = ParseInt(value, 10, 0, 100, s.battery);
        else if (key == "charging")
            ok = ParseInt(value, 10, 0, 1, s.charging);
        else if (key == "release")
            ok = ParseInt(value, 16, 0, 0xFFFF, s.release);
        else if (key == "devid")
            ok = !value.empty() && value.size() <= 4, s.devid = value;
        else if (key == "memory")
            ok = !value.empty(), s.memory = value;
        else if (key == "latency")
            ok = ParseInt(value, 10, 0, 10000, s.latency);
        else if (key == "access")
            ok = ParseInt(value, 10, 0, 1, v), s.access = v;
        else if (key == "press")
            ok = ParseInt(value, 10, 1, 3600000, s.press);
        else {
            error = "unknown scenario key: " + key;
            return false;
        }
        // One bad value rejects the whole text, naming the item.
        if (!ok) {
            error = "bad scenario value: " + item;
            return false;
        }
    }
    out = s;
    return true;
}
