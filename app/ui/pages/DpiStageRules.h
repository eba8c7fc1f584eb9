#pragma once
// The rules of the DPI page that need no pixels: what a slider position and a typed stage value
// become for the mouse's sensor, how a smaller stage count moves the selected stage, and which
// report rates a mouse offers. Every DPI these rules give is one the mouse keeps exactly, so the
// value on the card, the stored value and the value read back from the mouse agree.
#include <string>
#include <vector>

namespace DpiStageRules {

// Slider value (position + minimum) to the DPI of the selected stage.
int SliderToDpi(int sensorCode, int sliderValue);
// The stage editor's text read as a number, to the DPI stored for the stage.
int TypedToDpi(int sensorCode, int typed);
// The largest DPI at or below `dpi` that the mouse stores without change (written as a raw code
// and read back as the same DPI), inside the range a write sends. Where the sensor's codes keep
// no value exactly the range-clamped DPI is returned as it is.
int KeepExact(int sensorCode, int dpi);

// The selected stage after the stage count became `count`: a stage past the last moves to the
// last one.
int IndexForCount(int index, int count);
// The stage a stored index selects when loading: an index outside the stages selects the first.
int IndexOnLoad(int storedIndex, int count);

// Button response time as the box takes it: the number typed, inside 0..20.
int ClampResponseTime(int typed);

struct ReportRate
{
    const wchar_t* text;
    int code; // stored as "report_rate" and sent to the mouse
};
// The rates the mouse offers, fastest last: the first `level` of 125 Hz .. 8000 Hz (at least four).
std::vector<ReportRate> OfferedReportRates(int level);

} // namespace DpiStageRules
