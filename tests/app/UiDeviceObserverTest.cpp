// The worker's side of the window: its calls reach the window side with their typed arguments,
// in order, behind one wake-up, and the device the window works with is chosen as the home
// page's list would choose it.
#include "app/ui/UiDeviceObserver.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The window side as a list of the calls it received, with their arguments.
struct RecordingWindow : WindowDeviceEvents
{
    void OnAllDevicesState(OnlineState s) override { Add("all " + std::to_string(int(s))); }
    void OnDeviceState(int t, ConnectionMode m, OnlineState s) override
    {
        Add("state " + std::to_string(t) + " " + std::to_string(int(m)) + " " + std::to_string(int(s)));
    }
    void OnSensorRange(int sensor, int lo, int hi, const std::wstring&, const std::wstring& maxText,
                       int slider) override
    {
        Add("sensor " + std::to_string(sensor) + " " + std::to_string(hi) + " " + std::to_string(slider) +
            " " + std::string(maxText.begin(), maxText.end()));
    }
    void OnDpiStage(int stage, int dpi, platform::ui::ColorRef colour) override
    {
        Add("stage " + std::to_string(stage) + " " + std::to_string(dpi) + " " +
            std::to_string(colour.value));
    }
    void OnViewChosen(ConnectionMode m, const std::wstring&) override
    {
        Add("view " + std::to_string(int(m)));
    }
    void OnModelSelected(int t, std::shared_ptr<const DeviceDescription> d) override
    {
        Add("model " + std::to_string(t) + (d ? " described" : ""));
    }
    void OnCloseTransientPopups() override { Add("close pop-ups"); }
    void OnEndMacroRecording() override { Add("end recording"); }
    void OnDpiChanged(int t, int index, int count) override
    {
        Add("dpi " + std::to_string(t) + " " + std::to_string(index) + "/" + std::to_string(count));
    }
    void Add(std::string call) { calls.push_back(std::move(call)); }
    std::vector<std::string> calls;
};

TEST(UiDeviceObserver, CallsReachTheWindowSideInOrderWithTheirArguments)
{
    RecordingWindow window;
    UiDeviceObserver observer({101, 201}, 0, window);
    // Made on another thread, as the worker makes them; nothing runs until the window asks.
    std::thread worker([&] {
        observer.OnAllDevicesState(OnlineState::Absent);
        observer.OnDeviceState(101, ConnectionMode::Receiver, OnlineState::Offline);
        observer.OnDeviceSelected(0); // no model: nothing to describe
        observer.OnShowView(ConnectionMode::Receiver);
        observer.OnSensorRange(3, 50, 26000, L"50", L"26000", 520);
        observer.OnDpiStage(2, 1600, platform::ui::ColorRef(0x00FF8000));
        observer.OnCloseTransientPopups();
        observer.OnEndMacroRecording();
        observer.OnDpiChanged(101, 2, 4);
    });
    worker.join();
    EXPECT_TRUE(window.calls.empty());
    observer.RunPending();
    const std::vector<std::string> expected = {
        "all 0",
        "state 101 1 2",
        "model 0",
        "view 1",
        "sensor 3 26000 520 26000",
        "stage 2 1600 16744448",
        "close pop-ups",
        "end recording",
        "dpi 101 2/4",
    };
    EXPECT_EQ(window.calls, expected);
    window.calls.clear();
    observer.RunPending();
    EXPECT_TRUE(window.calls.empty()) << "each call is made once";
}

struct ChoiceCase
{
    std::vector<std::pair<int, ConnectionMode>> online; // type, connection mode
    int preferred;
    int saved;
    int suggested;
    int chosen;
};

TEST(UiDeviceObserver, ChoosesLikeTheList)
{
    constexpr ConnectionMode cable = ConnectionMode::Cable;
    const ChoiceCase cases[] = {
        {{{101, cable}, {201, cable}}, 0, 201, 101, 201},      // the saved model when online
        {{{201, ConnectionMode::Receiver}}, 0, 101, 201, 201}, // else the first online in list order
        {{{101, cable}, {201, cable}}, 0, 0, 201, 101},
        {{{101, cable}, {201, cable}}, 201, 101, 101, 201}, // --model wins when connected
        {{{101, cable}}, 201, 101, 101, 101},               // ... and only then
        {{}, 0, 101, 201, 201},                             // nothing online: the link's own choice
    };
    for (const ChoiceCase& c : cases) {
        RecordingWindow window;
        UiDeviceObserver observer({101, 201}, c.preferred, window);
        observer.OnAllDevicesState(OnlineState::Absent);
        for (const auto& [type, mode] : c.online)
            observer.OnDeviceState(type, mode, OnlineState::Online);
        EXPECT_EQ(observer.SelectDevice(c.saved, c.suggested), c.chosen);
    }
}

} // namespace
