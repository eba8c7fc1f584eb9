#include "app/ui/recorder/MacroRecording.h"

#include "app/store/MacroEventRecord.h"

#include <algorithm>

void MacroRecording::Start(DelayMode mode, int fixedDelayMs, int64_t nowMs)
{
    m_active = true;
    m_mode = mode;
    m_fixedDelay = fixedDelayMs;
    // Each recording measures from its own first event, never from an earlier recording's last.
    m_hasPrevious = false;
    m_previousMs = nowMs;
    m_timeStamp = uint32_t(nowMs);
}

int MacroRecording::NextTimeStamp()
{
    ++m_timeStamp;
    // Kept positive: 0 means "no row" to the event list.
    const int stamp = int(m_timeStamp & 0x7FFFFFFF);
    return stamp ? stamp : int(++m_timeStamp & 0x7FFFFFFF);
}

int MacroRecording::MeasuredDelay(int64_t nowMs) const
{
    return int(std::clamp<int64_t>(nowMs - m_previousMs, 0, kMaxDelayMs));
}

MacroRecording::Step MacroRecording::Record(const InputEvent& event, int64_t nowMs, int eventsInList)
{
    Step step;
    if (!m_active || event.kind == InputKind::Other) return step;
    const bool mouse = event.kind == InputKind::Mouse;
    const int type = mouse ? (event.up ? MacroEventMouseUp : MacroEventMouseDown)
                           : (event.up ? MacroEventKeyUp : MacroEventKeyDown);
    if (m_mode == DelayMode::Measured) {
        const int delay = m_hasPrevious ? MeasuredDelay(nowMs) : 0;
        m_hasPrevious = true;
        m_previousMs = nowMs;
        if (delay > 0) step.rows.push_back(DelayRow(delay, NextTimeStamp()));
    } else if (m_mode == DelayMode::Fixed && m_fixedDelay > 0 && eventsInList > 0) {
        step.rows.push_back(DelayRow(m_fixedDelay, NextTimeStamp()));
    }
    if (eventsInList >= kEventLimit) {
        step.stop = true;
        return step;
    }
    step.rows.push_back(EventRow(type, event.code, event.name, NextTimeStamp()));
    step.stop = eventsInList + 1 >= kEventLimit;
    return step;
}

std::optional<RecordedRow> MacroRecording::Stop(int64_t nowMs, int eventsInList)
{
    if (!m_active) return std::nullopt;
    m_active = false;
    int delay = 0;
    if (m_mode == DelayMode::Measured && m_hasPrevious)
        delay = MeasuredDelay(nowMs);
    else if (m_mode == DelayMode::Fixed && eventsInList > 0)
        delay = m_fixedDelay;
    if (delay <= 0) return std::nullopt;
    return DelayRow(delay, NextTimeStamp());
}

std::wstring MacroRecording::DelayText(int ms)
{
    return std::to_wstring(ms) + L" ms";
}

std::wstring MacroRecording::EventText(bool down, const std::wstring& name)
{
    return (down ? L"\x2193  " : L"\x2191  ") + name;
}

RecordedRow MacroRecording::DelayRow(int ms, int time)
{
    return {DelayText(ms), MacroEventDelay, ms, time};
}

RecordedRow MacroRecording::EventRow(int type, int code, const std::wstring& name, int time)
{
    const bool down = type == MacroEventKeyDown || type == MacroEventMouseDown;
    return {EventText(down, name), type, code, time};
}
