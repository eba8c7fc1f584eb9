#pragma once
// The rules of one macro recording, without any window: which rows a recorded event adds to
// the event list (the delay before it, then the event), their time stamps, the closing delay
// and the stop after the event limit. The macro page feeds it events and the time, and adds
// the rows it answers to its list.
#include "app/ui/recorder/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One row of the event list as the recording makes it.
struct RecordedRow
{
    std::wstring text;
    int type = 0;  // MacroEventType
    int value = 0; // key, button or delay in ms
    int time = 0;  // time stamp identifying the row (the down and up of a key get their own)
};

class MacroRecording
{
public:
    enum class DelayMode
    {
        None = 0,     // no delay rows
        Measured = 1, // the real time between events
        Fixed = 2,    // the same delay between events
    };

    // A recording stops by itself once the list holds this many events (delays not counted):
    // longer macros no longer fit the mouse's memory comfortably.
    static constexpr int kEventLimit = 30;
    // A longer pause is recorded as this long: the mouse's delay field has 16 bits, and a pause
    // this long is the user doing something else.
    static constexpr int kMaxDelayMs = 31000;

    struct Step
    {
        std::vector<RecordedRow> rows; // to append, in order
        bool stop = false;             // the limit is reached: stop after adding them
    };

    void Start(DelayMode mode, int fixedDelayMs, int64_t nowMs);
    bool Active() const { return m_active; }
    DelayMode Mode() const { return m_mode; }

    // The rows one event adds. `eventsInList`: events (rows other than delays) the list holds
    // before it. Events of other devices add nothing.
    Step Record(const InputEvent& event, int64_t nowMs, int eventsInList);
    // Ends the recording; the closing delay row when there is one.
    std::optional<RecordedRow> Stop(int64_t nowMs, int eventsInList);

    static RecordedRow DelayRow(int ms, int time);
    static RecordedRow EventRow(int type, int code, const std::wstring& name, int time);
    static std::wstring DelayText(int ms);
    static std::wstring EventText(bool down, const std::wstring& name);

private:
    int NextTimeStamp();
    int MeasuredDelay(int64_t nowMs) const;

    bool m_active = false;
    DelayMode m_mode = DelayMode::Measured;
    int m_fixedDelay = 10;
    bool m_hasPrevious = false;
    int64_t m_previousMs = 0;
    uint32_t m_timeStamp = 0;
};
