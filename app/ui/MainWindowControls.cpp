// The main window's own controls: caption, footer and its link, system buttons, battery,
// connection state, profile button, the page panels and the tab strip; their texts and layout.
#include "app/ui/DeviceMainDlg.h"

#include "app/ModelSelection.h"
#include "app/device/HidDeviceManager.h"
#include "app/documents/AppConfig.h"
#include "app/documents/ExchangeFiles.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DesktopShell.h"
#include "app/ui/Dialogs.h"
#include "app/ui/FactoryRestore.h"
#include "app/ui/MainIds.h"
#include "app/ui/ProfileTransfer.h"
#include "app/ui/UpdatePrompt.h"
#include "app/ui/dialogs/ProfileDlg.h"
#include "app/ui/dialogs/ProfileNames.h"
#include "app/ui/pages/ButtonPage.h"
#include "app/ui/pages/DevicePage.h"
#include "app/ui/pages/DpiPage.h"
#include "app/ui/pages/HomePage.h"
#include "app/ui/pages/LightingPage.h"
#include "app/ui/pages/MacroPage.h"
#include "app/ui/pages/SettingsPage.h"
#include "platform/DeviceNotifier.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/UserRegistry.h"
#include "trellis/controls/CIconButton.h"
#include "trellis/controls/CImageButton.h"
#include "trellis/controls/CTextButton.h"
#include "trellis/controls/MButton.h"
#include "trellis/controls/MPicture.h"
#include "trellis/controls/MTabCtrl.h"
#include "trellis/controls/MText.h"
#include "trellis/core/MRender.h"
#include "trellis/core/Manager.h"
#include "trellis/widgets/BatteryCtrl.h"
#include "trellis/widgets/CDeviceList.h"

using namespace DUI;
using namespace mainids;
namespace ws = platform::ui;

namespace {

// The pages in the order they are built; each is created on its own panel.
struct PageEntry
{
    // The panel the page builds into. It must already exist from kPanelOrder; otherwise the page
    // is kept but never built.
    unsigned panelId;
    std::unique_ptr<Page> (*make)();
};
// Gives each page type a plain function pointer, so the table can hold factories without capturing
// anything.
template <class T> std::unique_ptr<Page> Make()
{
    return std::make_unique<T>();
}
// The order of this table becomes the order of m_pages, so Layout and OnLanguageChanged reach the
// pages in this order.
const PageEntry kPageTable[] = {
    {ButtonPanel, Make<ButtonPage>}, {DpiPanel, Make<DpiPage>},       {LightingPanel, Make<LightingPage>},
    {MacroPanel, Make<MacroPage>},   {DevicePanel, Make<DevicePage>}, {SettingsPanel, Make<SettingsPage>},
    {HomePanel, Make<HomePage>},
};

// The tab strip: index, item id, text id, icon, panel.
struct TabEntry
{
    int itemId;
    int textId;
    const wchar_t* icon;
    unsigned panelId;
};
// A row's position is its tab index, from home at 0 to device at 5, matching TabIndexOf.
// ApplyTexts addresses items by that same index, so rows must stay in insertion order.
const TabEntry kTabTable[] = {
    {HomeTab, 71, L"icon\\tab_home.png", HomePanel},
    {ButtonTab, 72, L"icon\\tab_mousekey.png", ButtonPanel},
    {DpiTab, 73, L"icon\\tab_mousedpi.png", DpiPanel},
    {MacroTab, 74, L"icon\\tab_macro.png", MacroPanel},
    {LightingTab, 75, L"icon\\tab_light.png", LightingPanel},
    {DeviceTab, 76, L"icon\\tab_mouseset.png", DevicePanel},
};

// Panels are created in this order (the button page's key-edit panel goes inside its panel).
const unsigned kPanelOrder[] = {DpiPanel,    LightingPanel, ButtonPanel, MacroPanel,
                                DevicePanel, SettingsPanel, HomePanel};

// Main-window texts and tooltips by language text id.
struct TextEntry
{
    unsigned id;
    int textId;
    // True puts the text in the control's tooltip. False sets it as the title, and only on
    // controls that are MControlFont.
    bool tooltip;
};
const TextEntry kTextTable[] = {
    {Title, 1, false},
    {FooterLink, 2, false},
    {CloseButton, 5, true},
    {MaximizeButton, 7, true},
    {MinimizeButton, 6, true},
    {SettingsButton, 11, true},
    {RestoreDefaultsButton, 558, false},
};

// ARGB with the alpha in the top byte; 0xFF means opaque.
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kBatteryText = 0xFF3E556D;

std::wstring FooterLine()
{
    // The footer reads text 17, then ": v", then the configured software version.
    return LanguageText(17) + L": v" + AppConfig::Instance().Software().version;
}

} // namespace

// Builds the window in a fixed order: main controls, panels, pages, tab background, then tabs.
// m_built is set before ApplyTexts and UISize, since UISize does nothing until it is true.
void DeviceMainDlg::InitUI(CRect client)
{
    BuildMainControls(client);
    for (unsigned panelId : kPanelOrder) {
        // Panels start with an empty rectangle; UISize gives them their real place.
        auto* panel = static_cast<MTabLayout*>(CreateControl(L"MTabLayout", panelId, CRect()));
        if (!panel) continue;
        // Only the home and button panels start visible; the rest stay hidden until the tab strip
        // shows them.
        if (panelId != HomePanel && panelId != ButtonPanel) panel->SetVisible(0);
        if (panelId == ButtonPanel) panel->CreateControl(L"MTabLayout", KeyEditPanel, CRect());
    }
    for (const PageEntry& entry : kPageTable) {
        // A slot is kept even when its panel is missing, so m_pages always holds every entry of
        // kPageTable.
        PageSlot slot{entry.panelId, entry.make()};
        slot.panel = static_cast<MTabLayout*>(Control(entry.panelId));
        if (slot.panel) slot.page->Build(*slot.panel, m_context);
        m_pages.push_back(std::move(slot));
    }
    // Tab strip and its background come after the panels so that they draw over them.
    if (auto* back = static_cast<MPicture*>(CreateArea(L"MPicture", TabBackground, CRect(), L"", 0))) {
        back->SetImage(L"img_tab_bkg.png", 1);
        back->SetShowMode(SHOW_MODE_FRAME, 12);
    }
    BuildTabs();
    m_built = true;
    ApplyTexts();
    UISize(client);
    // Home first; the tab strip waits for a device to be chosen.
    SelectTab(0);
}

void DeviceMainDlg::BuildMainControls(const CRect& client)
{
    // Only the background gets a real rectangle here; every other control starts empty and is
    // placed by UISize.
    if (auto* bkg = static_cast<MPicture*>(CreateArea(L"MPicture", Background, client))) {
        bkg->SetImage(L"main_bkg.png", 1);
        bkg->SetShowMode(SHOW_MODE_FRAME, 6);
    }
    // The picture gets no image here; UISize reads its frame size to decide whether to place it.
    if (auto* picture = static_cast<MPicture*>(CreateArea(L"MPicture", MousePicture, CRect(), L"", 0)))
        picture->SetShowMode(SHOW_MODE_STRETCH, 4);
    for (unsigned id : {CaptionBar, FooterBar})
        if (auto* bar = static_cast<MPicture*>(CreateArea(L"MPicture", id, CRect()))) {
            bar->SetImage(L"img_area_caption.png", 1);
            bar->SetShowMode(SHOW_MODE_FRAME, 10);
        }
    if (auto* title = static_cast<MText*>(CreateArea(L"MText", Title, CRect()))) {
        title->SetTextColor(kWhite);
        title->SetAlignment(DT_CENTER);
        title->SetFont(L"黑体", 18, FontStyleBold);
    }
    if (auto* footer = static_cast<MText*>(CreateArea(L"MText", FooterText, CRect())))
        footer->SetTextColor(kWhite);
    if (auto* link = static_cast<CTextButton*>(CreateControl(L"CTextButton", FooterLink, CRect()))) {
        link->SetTextColor(kWhite);
        link->SetAlignment(DT_CENTER);
    }
    const std::pair<unsigned, const wchar_t*> systemButtons[] = {{CloseButton, L"sysbtn_close.png"},
                                                                 {MaximizeButton, L"sysbtn_maximize.png"},
                                                                 {MinimizeButton, L"sysbtn_min.png"},
                                                                 {SettingsButton, L"sysbtn_setting.png"}};
    for (const auto& [id, image] : systemButtons)
        if (auto* button = static_cast<CImageButton*>(CreateControl(L"CImageButton", id, CRect())))
            button->SetImage(image, 4);
    if (auto* battery = static_cast<BatteryCtrl*>(CreateArea(L"BatteryCtrl", Battery, CRect(), L"", 0))) {
        battery->SetImage(L"icon\\icon_battery_bkg.png", 1);
        battery->SetBatteryIcon(L"icon\\icon_batteryvalue.png", L"icon\\icon_charge.png");
        battery->SetTextColor(kBatteryText);
        // Its control timer draws nothing new: left off the 10 ms tick so an idle window sleeps.
    }
    // The device-state control is used through MControlFont for its image, font and colour.
    if (auto* state =
            static_cast<MControlFont*>(CreateArea(L"CDeviceState", ConnectionState, CRect(), L"", 0))) {
        state->SetImage(L"img_area.png", 4);
        state->SetFont(Manager::GetFontName(), 14, FontStyleRegular);
        state->SetTextColor(kWhite);
    }
    if (auto* profile =
            static_cast<CIconButton*>(CreateControl(L"CIconButton", ProfileButton, CRect(), L"", 0))) {
        profile->SetImage(L"img_button.png", 4);
        profile->SetIconImage(L"icon\\icon_arrow_up.png", 4);
        profile->SetFont(Manager::GetFontName(), 14, FontStyleRegular);
        profile->SetTextRect(CRect(10, 0, 130, 26), CRect(132, 7, 144, 19));
    }
    if (auto* restore =
            static_cast<MButton*>(CreateControl(L"MButton", RestoreDefaultsButton, CRect(), L"", 0))) {
        restore->SetImage(L"img_button.png", 4);
        restore->SetFontWidth(14);
    }
}

void DeviceMainDlg::BuildTabs()
{
    // If the tab strip cannot be created, no tabs are added.
    auto* tabs = static_cast<MTabCtrl*>(CreateControl(L"MTabCtrl", TabStrip, CRect(), L"", 0));
    if (!tabs) return;
    tabs->SetImage(L"img_tabitem_bkg.png", 3);
    tabs->SetTabType(TAB_VERTICAL);
    tabs->SetTabCtrlWidth(70);
    tabs->SetTabCtrlHeight(70);
    tabs->SetLeftRightPading(0, 70);
    tabs->SetTopBottomPading(0, 420);
    tabs->SetItemWidth(70, 0, 0);
    tabs->SetItemHeight(70, 0, 0);
    for (const TabEntry& tab : kTabTable)
        tabs->InsertItem(tab.itemId, LanguageText(tab.textId), tab.icon, Control(tab.panelId), 4, 0);
}

// A thin wrapper over GetControl; it gives null for an id with no control.
DUI::MControl* DeviceMainDlg::Control(unsigned id)
{
    return GetControl(id);
}

void DeviceMainDlg::Show(unsigned id, bool visible)
{
    if (MControl* c = Control(id)) {
        // Visibility is compared as a bool, so an unchanged state returns early and triggers no
        // redraw.
        if ((c->IsVisible() != 0) == visible) return;
        c->SetVisible(visible ? 1 : 0);
        // Redraws the control after its visibility changed.
        c->UpdateControl(1, 1);
    }
}

CDeviceList* DeviceMainDlg::DeviceList()
{
    // Null when no control has that id, or when it is not a CDeviceList.
    return dynamic_cast<CDeviceList*>(Control(mainids::DeviceList));
}

void DeviceMainDlg::ApplyTexts()
{
    // A table row whose control is missing is skipped; a non-tooltip row on a control that is not
    // MControlFont gets no text.
    for (const TextEntry& entry : kTextTable) {
        MControl* c = Control(entry.id);
        if (!c) continue;
        if (entry.tooltip)
            c->SetTooltip(LanguageText(entry.textId));
        else if (auto* font = dynamic_cast<MControlFont*>(c))
            font->SetTitle(LanguageText(entry.textId));
    }
    if (auto* footer = dynamic_cast<MControlFont*>(Control(FooterText))) footer->SetTitle(FooterLine());
    if (auto* tabs = dynamic_cast<MTabCtrl*>(Control(TabStrip)))
        for (int i = 0; i < int(std::size(kTabTable)); ++i)
            tabs->SetItemText(i, LanguageText(kTabTable[i].textId));
    // After the fixed texts come the connection title, the profile name and then each page's own
    // texts.
    UpdateConnectionTitle(m_session.connectionMode);
    ShowProfileName();
    for (PageSlot& slot : m_pages)
        slot.page->OnLanguageChanged();
}

void DeviceMainDlg::UISize(CRect client)
{
    // Does nothing until InitUI has set m_built, or when there is no Logo control.
    if (!m_built || !Control(Logo)) return;
    ws::Size picture;
    // Without a MousePicture control the size stays default-constructed and goes to Compute as it
    // is.
    if (auto* mouse = dynamic_cast<MPicture*>(Control(MousePicture)))
        picture = ws::Size(mouse->GetPictureWidth(), mouse->GetPictureHeight());
    const MainLayout layout = MainLayout::Compute(client, picture);
    // Only ids in the layout map that have a control are moved; the rest keep their rectangles.
    for (const auto& [id, rect] : layout.rect)
        if (MControl* c = Control(id)) c->SetRect(rect);
    // The maximize button's image follows the zoom state on each resize.
    if (auto* maximize = dynamic_cast<CImageButton*>(Control(MaximizeButton)))
        maximize->SetImage(IsZoomed() ? L"sysbtn_restore.png" : L"sysbtn_maximize.png", 4);
    // Each page gets the full client rectangle and the same height-based scale as the main
    // controls.
    for (PageSlot& slot : m_pages)
        slot.page->Layout(client, layout.scale);
}

int DeviceMainDlg::OnSize(UINT type, int cx, int cy)
{
    MDialog::OnSize(type, cx, cy);
    // Only the caption bar drags the window.
    if (MControl* caption = Control(CaptionBar)) SetCaptionRect(caption->GetRect());
    return 0;
}
