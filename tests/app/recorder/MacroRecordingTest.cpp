// The rows a recording adds: delays by mode, the cap on long pauses, the event limit and the
// closing delay.
#include "app/ui/recorder/MacroRecording.h"
#include "app/store/MacroEventRecord.h"

#include <gtest/gtest.h>

namespace {

using Mode = MacroRecording::DelayMode;

InputEvent Key(int code, bool up)
{
    return {InputKind::Keyboard, up, code, L"K"};
}

// Records `events` at the given times (ms after the start) and returns the rows as
// "type:value" strings, the list growing as the page's does.
struct Outcome
{
    std::vector<std::string> rows;
    int events = 0;
    bool stopped = false;
    std::vector<RecordedRow> all;
};

Outcome Record(Mode mode, int fixed, const std::vector<std::pair<int64_t, InputEvent>>& events,
               int64_t stopAt, int eventsBefore = 0)
{
    MacroRecording rec;
    const int64_t start = 5'000'000;
    rec.Start(mode, fixed, start);
    Outcome run;
    run.events = eventsBefore;
    for (const auto& [at, e] : events) {
        if (run.stopped) break;
        const MacroRecording::Step step = rec.Record(e, start + at, run.events);
        for (const RecordedRow& row : step.rows) {
            run.rows.push_back(std::to_string(row.type) + ":" + std::to_string(row.value));
            run.all.push_back(row);
            if (row.type != MacroEventDelay) ++run.events;
        }
        run.stopped = step.stop;
    }
    if (auto closing = rec.Stop(start + stopAt, run.events)) {
        run.rows.push_back("end " + std::to_string(closing->value));
        run.all.push_back(*closing);
    }
    return run;
}

TEST(MacroRecordingTest, DelayRowsFollowTheMode)
{
    const std::vector<std::pair<int64_t, InputEvent>> typed = {
        {100, Key('A', false)}, {150, Key('A', true)}, {150, Key('B', false)}, {40'150, Key('B', true)}};
    struct Case
    {
        const char* name;
        Mode mode;
        int fixed;
        int64_t stopAt;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // Measured: the first event has nothing before it; equal times add no row; a 40 s pause
        // is recorded as the 31 s cap; the stop adds the time since the last event.
        {"measured",
         Mode::Measured,
         10,
         40'400,
         {"2:65", "1:50", "3:65", "2:66", "1:31000", "3:66", "end 250"}},
        // Fixed: a row before every event but the first, and one at the end.
        {"fixed",
         Mode::Fixed,
         10,
         40'400,
         {"2:65", "1:10", "3:65", "1:10", "2:66", "1:10", "3:66", "end 10"}},
        {"none", Mode::None, 10, 40'400, {"2:65", "3:65", "2:66", "3:66"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Record(c.mode, c.fixed, typed, c.stopAt).rows, c.rows);
    }
}

TEST(MacroRecordingTest, ClosingDelayNeedsARecordedEvent)
{
    // Nothing recorded: no closing delay in either mode (fixed needs an event in the list).
    EXPECT_TRUE(Record(Mode::Measured, 10, {}, 5000).rows.empty());
    EXPECT_TRUE(Record(Mode::Fixed, 10, {}, 5000).rows.empty());
    // Events already in the list: a fixed recording puts its delay before the first new one.
    EXPECT_EQ(Record(Mode::Fixed, 25, {{10, Key('C', false)}}, 20, 3).rows,
              (std::vector<std::string>{"1:25", "2:67", "end 25"}));
}

TEST(MacroRecordingTest, StopsAtTheThirtiethEventAndDelaysDoNotCount)
{
    std::vector<std::pair<int64_t, InputEvent>> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({10 * (i + 1), Key('A' + i % 26, i % 2 == 1)});
    const Outcome run = Record(Mode::Measured, 10, many, 1000);
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.events, MacroRecording::kEventLimit);
    // 30 events with a 10 ms delay between each, then the closing delay.
    EXPECT_EQ(run.rows.size(), 30u + 29u + 1u);
    // A list already full takes the delay row only, then stops.
    const Outcome full = Record(Mode::Fixed, 10, {{5, Key('A', false)}}, 10, 30);
    EXPECT_TRUE(full.stopped);
    EXPECT_EQ(full.rows, (std::vector<std::string>{"1:10", "end 10"}));
}

TEST(MacroRecordingTest, RowsCarryTextsAndDistinctTimeStamps)
{
    const Outcome run = Record(Mode::Measured, 10,
                               {{0, Key('A', false)},
                                {30, {InputKind::Mouse, true, 1, L"LB"}},
                                {31, {InputKind::Other, false, 0, L""}}},
                               30);
    ASSERT_EQ(run.all.size(), 3u); // the other device adds nothing, nor a 0 ms end
    EXPECT_EQ(run.all[0].text, L"\x2193  K");
    EXPECT_EQ(run.all[1].text, L"30 ms");
    EXPECT_EQ(run.all[2].text, L"\x2191  LB");
    EXPECT_EQ(run.all[2].type, MacroEventMouseUp);
    for (size_t i = 1; i < run.all.size(); ++i)
        EXPECT_GT(run.all[i].time, run.all[i - 1].time);
    EXPECT_GT(run.all[0].time, 0);
}

} // namespace
