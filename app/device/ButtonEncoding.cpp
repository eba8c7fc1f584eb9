/*
 * Turns button assignments and macro steps into the byte layouts of commands 0x09 and 0x08. Each
 * button owns 3 bytes in a ButtonCodeTable. DefaultButtonCodes fills the table,
 * EncodeButtonAssignment overwrites one slot per assignment, and BuildButtonFunctionFrame copies
 * the table into a frame. A macro becomes a block made of a button byte followed by 4-byte events,
 * which BuildMacroFrames splits into at most kMaxMacroPackets numbered packets.
 */
#include "app/device/ButtonEncoding.h"

#include <algorithm>

#include "app/device/KeyTables.h"
#include "app/store/SettingLimits.h"

namespace {

// The caller must point code at 3 writable bytes of a table slot.
void Put(uint8_t* code, uint8_t b0, uint8_t b1, uint8_t b2)
{
    code[0] = b0;
    code[1] = b1;
    code[2] = b2;
}

// Any value outside 1–10 gets the fallback code in the default branch.
void EncodeMouseFunction(uint8_t* code, int value)
{
    switch (value) {
    case 1:
        Put(code, 0x20, 0x01, 0x00);
        break;
    case 2:
        Put(code, 0x20, 0x04, 0x00);
        break;
    case 3:
        Put(code, 0x20, 0x02, 0x00);
        break;
    case 4:
        Put(code, 0x40, 0x32, 0x03);
        break;
    case 5:
        Put(code, 0x20, 0x10, 0x00);
        break;
    case 6:
        Put(code, 0x20, 0x08, 0x00);
        break;
    case 7:
        Put(code, 0x20, 0x01, 0x00);
        break;
    case 8:
        Put(code, 0x20, 0xFF, 0x00);
        break;
    case 9:
        Put(code, 0x20, 0x00, 0xF5);
        break;
    case 10:
        Put(code, 0x20, 0x00, 0xF6);
        break;
    default:
        Put(code, 0x20, 0x00, 0x00);
        break;
    }
}

// modifiers is a bit mask that goes into byte 1 unchanged. A modifier key is OR'd into the same
// byte, so Ctrl held with the Windows key keeps both bits.
void EncodeKeyboardKey(uint8_t* code, int value, int modifiers)
{
    if (value >= 0xE0 && value <= 0xE7) {
        // A modifier key (the Windows key among them) travels as its modifier bit, never as a
        // key usage: its bit read as a usage is another key (GUI's 0x08 is "E").
        Put(code, 0x80, static_cast<uint8_t>(modifiers | ModifierOrUsage(value)), 0x00);
        return;
    }
    // Value 0 means no key: only the modifier bits are sent, with usage 0.
    uint8_t usage = value == 0 ? 0 : static_cast<uint8_t>(ModifierOrUsage(value));
    Put(code, 0x80, static_cast<uint8_t>(modifiers), usage);
}

void EncodeMediaKey(uint8_t* code, int value)
{
    static const uint8_t usages[][2] = {{0x83, 0x01}, {0xCD, 0x00}, {0xB7, 0x00}, {0xB6, 0x00},
                                        {0xB5, 0x00}, {0xE9, 0x00}, {0xEA, 0x00}, {0xE2, 0x00}};
    // Values 1–8 index the table. Anything else sends an empty media code.
    if (value >= 1 && value <= 8)
        Put(code, 0x90, usages[value - 1][0], usages[value - 1][1]);
    else
        Put(code, 0x90, 0x00, 0x00);
}

void EncodeMacro(uint8_t* code, int button, const MacroPlay& macro)
{
    // Byte 1 holds the button number, with the play-type flag OR'd into it.
    uint8_t b1 = static_cast<uint8_t>(button);
    uint8_t b2 = 0;
    switch (macro.playType) {
    case 1:
    case 3:
        b1 |= 0x10;
        break;
    case 2:
        b1 |= 0x40;
        break;
    default:
        // Play types other than 1, 2 and 3 repeat a fixed number of times, capped at 255:
        // playTimes 300 sends 255. A count below 1 sends only the button number with byte 2 at 0.
        if (macro.playTimes >= 1) {
            b1 |= 0x20;
            b2 = static_cast<uint8_t>(std::min(macro.playTimes, 255));
        }
        break;
    }
    Put(code, 0xA0, b1, b2);
}

void EncodeDpiFunction(uint8_t* code, int value)
{
    // Values outside 1–3 get the fallback code.
    switch (value) {
    case 1:
        Put(code, 0x50, 0x02, 0x00);
        break;
    case 2:
        Put(code, 0x50, 0x03, 0x00);
        break;
    case 3:
        Put(code, 0x50, 0x01, 0x00);
        break;
    default:
        Put(code, 0x50, 0x00, 0x00);
        break;
    }
}

void EncodeSystemKey(uint8_t* code, int value)
{
    static const uint8_t codes[][3] = {{0x90, 0x6F, 0x00}, {0x90, 0x70, 0x00}, {0x90, 0x92, 0x01},
                                       {0x90, 0x94, 0x01}, {0x90, 0x23, 0x02}, {0x90, 0x8A, 0x01},
                                       {0x80, 0x08, 0x07}, {0x80, 0x08, 0x2B}, {0x80, 0x01, 0x06},
                                       {0x80, 0x01, 0x19}, {0x80, 0x01, 0x1B}};
    // Values 1–11 index the table. Others fall back to an empty code.
    if (value >= 1 && value <= 11)
        Put(code, codes[value - 1][0], codes[value - 1][1], codes[value - 1][2]);
    else
        Put(code, 0x90, 0x00, 0x00);
}

bool IsModifierKind(int vk)
{
    // These codes are sent as modifier events rather than key events in BuildMacroBlock.
    return (vk >= 0xA0 && vk <= 0xA7) || vk == 0x5B || vk == 0x5D;
}

void PutEvent(std::vector<uint8_t>& block, uint8_t kind, uint8_t data)
{
    // Each event is 4 bytes: kind, delay low byte, delay high byte, data. The delay starts at 1
    // until SetEventDelay overwrites it.
    block.push_back(kind);
    block.push_back(0x01); // delay, filled in when the following delays are known
    block.push_back(0x00);
    block.push_back(data);
}

void SetEventDelay(std::vector<uint8_t>& block, size_t event, long long delay)
{
    // The field is 16 bits wide; a longer pause is played as the longest it can hold.
    auto value = static_cast<unsigned>(std::clamp<long long>(delay, 0, 0xFFFF));
    // Byte 0 of the block is the button, so event n starts at 1 + 4n and its delay occupies the
    // next two bytes. For event 2, a delay of 70000 is clamped to 0xFFFF and written at bytes 10
    // and 11.
    block[1 + 4 * event + 1] = static_cast<uint8_t>(value & 0xFF);
    block[1 + 4 * event + 2] = static_cast<uint8_t>(value >> 8);
}

} // namespace

ButtonCodeTable DefaultButtonCodes()
{
    // Value-initialised, so every slot past the eighth is all zero bytes.
    ButtonCodeTable table{};
    static const uint8_t defaults[8][3] = {{0x20, 0x01, 0x00}, {0x20, 0x02, 0x00}, {0x20, 0x04, 0x00},
                                           {0x20, 0x08, 0x00}, {0x20, 0x10, 0x00}, {0x50, 0x01, 0x00},
                                           {0x70, 0x04, 0x00}, {0x70, 0x03, 0x00}};
    for (int b = 0; b < 8; ++b)
        Put(&table[3 * b], defaults[b][0], defaults[b][1], defaults[b][2]);
    return table;
}

void EncodeButtonAssignment(ButtonCodeTable& table, const ButtonAssignment& a, const MacroPlay* macro)
{
    // A button outside the table is ignored.
    if (a.button < 0 || a.button >= kButtonSlots) return;
    // An assignment the store would not take (an older database, a value out of its range)
    // keeps the button's previous bytes rather than going out as a truncated byte.
    KeyAssignmentRecord record;
    record.key_code = a.button;
    record.macro_type = a.type;
    record.macro_value = a.value;
    record.macro_value2 = a.value2;
    if (!limits::CheckKeyAssignment(record)) return;
    uint8_t* code = &table[3 * a.button];
    switch (a.type) {
    case 1:
        EncodeMouseFunction(code, a.value);
        break;
    case 2:
        EncodeKeyboardKey(code, a.value, a.value2);
        break;
    case 3:
        EncodeMediaKey(code, a.value);
        break;
    case 4:
        // Without play settings the slot keeps whatever it already held.
        if (macro) EncodeMacro(code, a.button, *macro);
        break;
    case 5:
        EncodeDpiFunction(code, a.value);
        break;
    case 6:
        // Only values 1 and 2 set byte 1, and byte 2 is never written, so the remaining bytes keep
        // what the table held.
        code[0] = 0x60;
        if (a.value == 1) code[1] = 0x04;
        if (a.value == 2) code[1] = 0x01;
        break;
    case 7:
        Put(code, 0x40, static_cast<uint8_t>(a.value), static_cast<uint8_t>(a.value2));
        break;
    case 8:
        EncodeSystemKey(code, a.value);
        break;
    case 9:
        Put(code, 0x20, 0x00, 0x00);
        break;
    default:
        break;
    }
}

void BuildButtonFunctionFrame(CommandFrame& frame, const ButtonCodeTable& table)
{
    // Same header as the other write commands: command in byte 1, packet "1 of 1" in byte 3, data
    // length in byte 4, data from byte 5.
    frame.fill(0);
    frame[1] = command::ButtonFunctions;
    frame[3] = 0x01;
    frame[4] = 0x15;
    // Only the first kButtonsSent slots go out.
    std::copy_n(table.begin(), 3 * kButtonsSent, frame.begin() + 5);
}

std::vector<uint8_t> BuildMacroBlock(int button, const std::vector<MacroStep>& steps)
{
    // The block always has at least this button byte, even when there are no steps.
    std::vector<uint8_t> block{static_cast<uint8_t>(button)};
    size_t events = 0;
    long long delaySum = 0;
    bool delayPending = false; // delay records seen that no event has taken yet
    for (const MacroStep& step : steps) {
        uint8_t kind = 0;
        uint8_t data = 0;
        switch (step.type) {
        case 1:
            // Consecutive delay records add up into one pause.
            delaySum += step.value;
            delayPending = true;
            continue;
        case 2:
            kind = IsModifierKind(step.value) ? 0x20 : 0x30;
            data = static_cast<uint8_t>(kind == 0x20 ? ModifierOrUsage(step.value)
                                                     : VirtualKeyToUsage(step.value));
            break;
        case 3:
            if (step.value >= 0xA0 && step.value <= 0xA7)
                kind = 0xA0;
            else if (step.value == 0x5B || step.value == 0x5D)
                kind = 0x20;
            else
                kind = 0xB0;
            data = static_cast<uint8_t>(IsModifierKind(step.value) ? ModifierOrUsage(step.value)
                                                                   : VirtualKeyToUsage(step.value));
            break;
        case 4:
        case 5:
            // A button value that does not fit the event's byte is no button the mouse has.
            if (step.value < 0 || step.value > 0xFF) continue;
            kind = step.type == 4 ? 0x10 : 0x90;
            data = static_cast<uint8_t>(step.value);
            break;
        default:
            continue;
        }
        // A pause is stored on the event before it. With the steps "delay 10, A down, delay 20, A
        // up", event 0 gets 30 and event 1 keeps 1. A total below 1 is written as 1.
        if (events > 0) {
            // Delays before the first event stay pending and count toward its own pause.
            SetEventDelay(block, events - 1, delaySum < 1 ? 1 : delaySum);
            delaySum = 0;
            delayPending = false;
        }
        PutEvent(block, kind, data);
        ++events;
    }
    // Trailing delays go to the last event without the minimum of 1, so a trailing delay of 0 is
    // written as 0.
    if (events > 0 && delayPending) SetEventDelay(block, events - 1, delaySum);
    return block;
}

int MacroPacketCount(size_t blockLength)
{
    // Rounds up: a block exactly kMacroPacketData bytes long needs 1 packet, and one byte more
    // needs 2.
    return static_cast<int>((blockLength + kMacroPacketData - 1) / kMacroPacketData);
}

std::vector<CommandFrame> BuildMacroFrames(const std::vector<uint8_t>& block)
{
    std::vector<CommandFrame> frames;
    const int packets = MacroPacketCount(block.size());
    // An empty result is how SendMacro learns the macro is too long.
    if (packets > kMaxMacroPackets) return frames;
    // A short macro is a single packet "1 of 1", which is the same byte 3 (0x01) that every
    // write command carries.
    for (int i = 0; i < packets; ++i) {
        CommandFrame frame{};
        frame[1] = command::Macro;
        // High nibble is the packet index from 0, low nibble is the total: the third of three
        // packets is 0x23.
        frame[3] = static_cast<uint8_t>((i << 4) | packets);
        size_t offset = static_cast<size_t>(i) * kMacroPacketData;
        // Only the last packet can be shorter than kMacroPacketData.
        size_t length = std::min<size_t>(kMacroPacketData, block.size() - offset);
        frame[4] = static_cast<uint8_t>(length);
        std::copy_n(block.begin() + offset, length, frame.begin() + 5);
        frames.push_back(frame);
    }
    return frames;
}
