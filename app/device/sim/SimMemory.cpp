/*
 * Converts the virtual mouse's memory to a line-based text file and back. A table pairs each text
 * name with an accessor to a byte range of SimMemory and that range's size. ToText writes a
 * header, each range in hex, then one macro line per packet; FromText reads such text over the
 * factory defaults. Save writes through a temporary file and a rename, and Load falls back to the
 * factory memory. operator== lets callers see whether a command changed the memory.
 */
#include "app/device/sim/SimMemory.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr const char* Header = "korvane-sim-memory 1";

// data yields the first byte of the member in whichever memory it is given, so one table serves
// both reading and writing any instance.
struct Field
{
    const char* name;
    std::function<uint8_t*(SimMemory&)> data;
    size_t size;
};

const std::vector<Field>& Fields()
{
    // The order here is the order of the lines in the text; the array sizes come from the members
    // themselves, so they follow the member types.
    static const std::vector<Field> fields = {
        {"report_rate", [](SimMemory& m) { return &m.reportRate; }, 1},
        {"dpi_index_count", [](SimMemory& m) { return &m.dpiIndexCount; }, 1},
        {"dpi_levels", [](SimMemory& m) { return m.dpiLevels[0].data(); }, sizeof(SimMemory::dpiLevels)},
        {"dpi_colours", [](SimMemory& m) { return m.dpiColours[0].data(); }, sizeof(SimMemory::dpiColours)},
        {"light_mode", [](SimMemory& m) { return &m.lightMode; }, 1},
        {"light_bright_speed", [](SimMemory& m) { return &m.lightBrightSpeed; }, 1},
        {"light_data", [](SimMemory& m) { return m.lightData.data(); }, sizeof(SimMemory::lightData)},
        {"light_length", [](SimMemory& m) { return &m.lightLength; }, 1},
        {"liftoff_height", [](SimMemory& m) { return &m.liftoffHeight; }, 1},
        {"sensor_switch_a", [](SimMemory& m) { return &m.sensorSwitchA; }, 1},
        {"sensor_switch_b", [](SimMemory& m) { return &m.sensorSwitchB; }, 1},
        {"sleep_light", [](SimMemory& m) { return &m.sleepLight; }, 1},
        {"move_wakeup", [](SimMemory& m) { return &m.moveWakeup; }, 1},
        {"move_closelight", [](SimMemory& m) { return &m.moveCloseLight; }, 1},
        {"button_respondtime", [](SimMemory& m) { return &m.buttonRespondTime; }, 1},
        {"button_codes", [](SimMemory& m) { return m.buttonCodes.data(); }, sizeof(SimMemory::buttonCodes)},
    };
    return fields;
}

std::string Hex(const uint8_t* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High nibble first: 0xa5 becomes "a5".
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

bool ParseHex(const std::string& text, std::vector<uint8_t>& out)
{
    // An odd length fails; an empty text parses to no bytes, which callers reject where they need
    // some.
    if (text.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int v = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = text[i + k];
            // Both letter cases are accepted: "Ab" gives 0xab.
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        out.push_back(static_cast<uint8_t>(v));
    }
    return true;
}

} // namespace

SimMemory SimMemory::Factory()
{
    SimMemory m;
    m.reportRate = 1;
    m.dpiIndexCount = 0x15; // stage 1 of 5
    // Raw codes of the default sensor: 400, 800, 1600, 3200, 6400, 12000 DPI.
    const uint8_t raws[DpiLevels] = {8, 16, 32, 64, 128, 220};
    for (int k = 0; k < DpiLevels; ++k)
        m.dpiLevels[k] = {raws[k], 0, raws[k], 0};
    const uint8_t colours[DpiLevels][3] = {{0xFF, 0, 0},    {0, 0xFF, 0},    {0, 0, 0xFF},
                                           {0xFF, 0xFF, 0}, {0xFF, 0, 0xFF}, {0, 0xFF, 0xFF}};
    for (int k = 0; k < DpiLevels; ++k)
        m.dpiColours[k] = {colours[k][0], colours[k][1], colours[k][2]};
    m.lightMode = 1;
    m.lightBrightSpeed = 0x33;
    // The first two bytes of lightData mirror lightMode and lightBrightSpeed.
    m.lightData[0] = m.lightMode;
    m.lightData[1] = m.lightBrightSpeed;
    m.lightLength = 3;
    m.liftoffHeight = 1;
    m.sleepLight = 1;
    m.moveWakeup = 1;
    m.moveCloseLight = 0;
    m.buttonRespondTime = 4;
    const uint8_t defaults[8][3] = {{0x20, 0x01, 0}, {0x20, 0x02, 0}, {0x20, 0x04, 0}, {0x20, 0x08, 0},
                                    {0x20, 0x10, 0}, {0x50, 0x01, 0}, {0x70, 0x04, 0}, {0x70, 0x03, 0}};
    // Eight buttons of three bytes each fill buttonCodes in order.
    for (int b = 0; b < 8; ++b)
        for (int i = 0; i < 3; ++i)
            m.buttonCodes[static_cast<size_t>(3 * b + i)] = defaults[b][i];
    return m;
}

std::string SimMemory::ToText() const
{
    // Field::data takes a non-const memory, so the fields are read from a copy.
    SimMemory copy = *this;
    std::ostringstream out;
    out << Header << "\n";
    for (const Field& f : Fields())
        out << f.name << "=" << Hex(f.data(copy), f.size) << "\n";
    // A button's packets are written in order, one line each, so FromText rebuilds the same lists.
    for (int b = 0; b < Buttons; ++b) {
        const auto& packets = macroPackets[static_cast<size_t>(b)];
        for (size_t i = 0; i < packets.size(); ++i)
            out << "macro." << b << "=" << Hex(packets[i].data(), packets[i].size()) << "\n";
    }
    return out.str();
}

bool SimMemory::FromText(const std::string& text, SimMemory& out)
{
    // out is reset first, so every failure leaves it at the factory memory.
    out = Factory();
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != Header) return false;
    // Lines are parsed into m, which starts from the factory values: a field with no line keeps
    // its factory value, and out changes only when every line parsed.
    SimMemory m = Factory();
    std::vector<uint8_t> bytes;
    while (std::getline(in, line)) {
        // Blank lines are skipped; any other line without '=' or with bad hex fails the whole
        // text.
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !ParseHex(line.substr(eq + 1), bytes)) return false;
        const std::string name = line.substr(0, eq);
        // Names beginning with "macro." append a packet to that button's list, so the order of the
        // lines is the order of the packets.
        if (name.rfind("macro.", 0) == 0) {
            char* end = nullptr;
            const long b = std::strtol(name.c_str() + 6, &end, 10);
            // The button number must be decimal up to the end of the name and below Buttons, and a
            // packet holds 1 to 60 bytes. Example: "macro.3=0a0b" adds a 2-byte packet to button
            // 3.
            if (!end || *end || b < 0 || b >= Buttons || bytes.empty() || bytes.size() > 60) return false;
            m.macroPackets[static_cast<size_t>(b)].push_back(bytes);
            continue;
        }
        bool known = false;
        // A repeated field name overwrites the earlier value; the byte count must match the
        // member's size exactly.
        for (const Field& f : Fields()) {
            if (name != f.name) continue;
            if (bytes.size() != f.size) return false;
            std::copy(bytes.begin(), bytes.end(), f.data(m));
            known = true;
        }
        // An unknown name fails the text rather than being ignored.
        if (!known) return false;
    }
    out = std::move(m);
    return true;
}

bool SimMemory::Save(const std::string& path) const
{
    // The temporary file sits beside the target, so the rename stays within one directory.
    const std::string temp = path + ".tmp";
    // A save that fails part-way takes its temporary file with it; errno stays the cause.
    auto failed = [&] {
        const int cause = errno;
        std::remove(temp.c_str());
        errno = cause;
        return false;
    };
    {
        std::ofstream file(temp, std::ios::trunc);
        if (!file) return false;
        file << ToText();
        // Both flush and close are checked, because a full disk may show up only when buffered
        // text is written.
        if (!file.flush()) return failed();
        file.close();
        if (file.fail()) return failed();
    }
    // Replace in one step so that an interrupted save never leaves half a file.
    if (std::rename(temp.c_str(), path.c_str()) != 0) return failed();
    return true;
}

bool SimMemory::Load(const std::string& path, SimMemory& out)
{
    // A file that cannot be opened gives the factory memory and false; a readable one gives
    // whatever FromText makes of it.
    std::ifstream file(path);
    if (!file) {
        out = Factory();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return FromText(text.str(), out);
}

bool SimMemory::operator==(const SimMemory& o) const
{
    // Compares every stored member, macro packets included; the transport uses this to save only
    // after a change.
    return reportRate == o.reportRate && dpiIndexCount == o.dpiIndexCount && dpiLevels == o.dpiLevels &&
           dpiColours == o.dpiColours && lightMode == o.lightMode && lightBrightSpeed == o.lightBrightSpeed &&
           lightData == o.lightData && lightLength == o.lightLength && liftoffHeight == o.liftoffHeight &&
           sensorSwitchA == o.sensorSwitchA && sensorSwitchB == o.sensorSwitchB &&
           sleepLight == o.sleepLight && moveWakeup == o.moveWakeup && moveCloseLight == o.moveCloseLight &&
           buttonRespondTime == o.buttonRespondTime && buttonCodes == o.buttonCodes &&
           macroPackets == o.macroPackets;
}
