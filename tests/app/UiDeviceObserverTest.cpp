// The worker's side of the window: steps queue in order behind one wake-up, and the device the
// window works with is chosen as the home page's list would choose it.
#include "app/ui/UiDeviceObserver.h"

#include <gtest/gtest.h>

namespace {

TEST(UiDeviceObserver, StepsKeepTheirOrderAndCopyTheirData)
{
    UiDeviceObserver observer({101, 201}, 0);
    observer.OnAllDevicesState(0);
    observer.OnDeviceState(101, 0, 1);
    observer.OnSensorRange(3, 50, 26000, L"50", L"26000", 520);
    observer.OnBatteryInfo(35, 1);
    const std::vector<DeviceUpdate> updates = observer.TakeAll();
    ASSERT_EQ(updates.size(), 4u);
    EXPECT_EQ(updates[0].kind, DeviceUpdateKind::AllDevicesState);
    EXPECT_EQ(updates[1].kind, DeviceUpdateKind::DeviceState);
    EXPECT_EQ(updates[1].a, 101);
    EXPECT_EQ(updates[2].text2, L"26000");
    EXPECT_EQ(updates[3].a, 35);
    EXPECT_EQ(updates[3].b, 1);
    EXPECT_TRUE(observer.TakeAll().empty());
}

struct ChoiceCase
{
    std::vector<std::pair<int, int>> online; // type, connection mode
    int preferred;
    int saved;
    int suggested;
    int chosen;
};

TEST(UiDeviceObserver, ChoosesLikeTheList)
{
    const ChoiceCase cases[] = {
        {{{101, 0}, {201, 0}}, 0, 201, 101, 201}, // the saved model when online
        {{{201, 1}}, 0, 101, 201, 201},           // else the first online in list order
        {{{101, 0}, {201, 0}}, 0, 0, 201, 101},
        {{{101, 0}, {201, 0}}, 201, 101, 101, 201}, // --model wins when connected
        {{{101, 0}}, 201, 101, 101, 101},           // ... and only then
        {{}, 0, 101, 201, 201},                     // nothing online: the link's own choice
    };
    for (const ChoiceCase& c : cases) {
        UiDeviceObserver observer({101, 201}, c.preferred);
        observer.OnAllDevicesState(0);
        for (const auto& [type, mode] : c.online)
            observer.OnDeviceState(type, mode, 1);
        EXPECT_EQ(observer.SelectDevice(c.saved, c.suggested), c.chosen);
    }
}

} // namespace
