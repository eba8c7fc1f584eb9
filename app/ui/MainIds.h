#pragma once
// Control ids of the main window and the window messages it answers.
namespace mainids {

enum ControlId : unsigned
{
    Background = 30,
    MousePicture = 31,
    CaptionBar = 32,
    FooterBar = 33,
    Logo = 34,
    Title = 35,
    FooterText = 36,
    FooterLink = 37,
    CloseButton = 38,
    MinimizeButton = 39,
    SettingsButton = 40,
    MaximizeButton = 41,
    Battery = 43,
    ConnectionState = 44,
    ProfileButton = 45,
    RestoreDefaultsButton = 46,
    TabBackground = 47,
    TabStrip = 48,
    HomePanel = 49,
    ButtonPanel = 50,
    KeyEditPanel = 51,
    DpiPanel = 52,
    MacroPanel = 53,
    LightingPanel = 54,
    DevicePanel = 55,
    SettingsPanel = 56,
    DeviceList = 57,
    NoDeviceFrame = 58,
    NoDeviceText = 59,
    PreviousDevice = 60,
    NextDevice = 61,
    MouseSettings = 149,
};

// Tab item ids (what the current page is called by).
enum TabItem : int
{
    HomeTab = 1,
    ButtonTab = 2,
    DpiTab = 3,
    MacroTab = 4,
    LightingTab = 5,
    DeviceTab = 7,
};

enum Message : unsigned
{
    TrayCommandExit = 100,    // WM_COMMAND wParam: the tray menu's exit item
    TrayCommandAbout = 102,   // WM_COMMAND wParam: about
    TrayCallback = 0x69A,     // lParam: the mouse message on the icon
    ExitRequest = 0x69B,      // with lParam ExitRequestCode
    UpdatePromptMessage = 0x69C, // wParam 1 or 2
    UpdateProgress = 0x69E,   // lParam = percent
    RaiseWindow = 0x6A0,      // another start asked for the window
    DeviceUpdates = 0x6A1,    // the device link queued steps to show
    TrayChanged = 0x6A2,      // wParam 1: a tray shows the icon, 0: it went away
    DestroyMain = 0x6A3,      // the program is leaving: destroy the window
    ProfileResult = 1705,     // wParam 0 chosen (lParam = profile), 1 import, 2 export
    LanguageRefresh = 2022,
};
constexpr long ExitRequestCode = 610;

// Mouse messages of the tray callback.
constexpr long TrayLeftDown = 513;
constexpr long TrayLeftDoubleClick = 515;
constexpr long TrayRightUp = 517;

} // namespace mainids
