// trellis-gallery: shows the toolkit's controls page by page in one MDialog.
//   trellis-gallery [--page=N]                      a real window (SDL); arrows switch pages
//   trellis-gallery --screenshot=FILE [--page=N]    renders headless, writes FILE (PNG), exits
//   trellis-gallery --first-frame [--since=NS]      exits after the first frame is on screen and
//                                                   prints its time (ms since NS on the monotonic
//                                                   clock, or since main) and the resident memory
#include "GalleryControls.h"
#include "GalleryPage.h"

#include "trellis/core/Manager.h"

#include "platform/ProcessStats.h"
#include "platform/ui/Draw.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>

namespace gallery {

namespace {

// Function-local statics are built on first call, so pages that register from static initialisers
// in other files find the mutex and the list ready; the order of static initialisation across
// files is unspecified.
std::mutex& PagesMutex()
{
    static std::mutex m;
    return m;
}

std::vector<PageInfo>& PageList()
{
    static std::vector<PageInfo> pages;
    return pages;
}

} // namespace

// Returns a bool so TRELLIS_GALLERY_PAGE can store the result in a static constant. A null title
// or builder is refused. The same order may be registered more than once.
bool RegisterPage(int order, const wchar_t* title, PageBuilder build)
{
    if (!title || !build) return false;
    std::lock_guard<std::mutex> lock(PagesMutex());
    PageList().push_back({order, title, build});
    return true;
}

// Returns a sorted copy taken under the lock, so callers iterate without holding it. stable_sort
// keeps pages of equal order in the order they registered. Example: orders 30, 21, 34 come back as
// 21, 30, 34.
std::vector<PageInfo> Pages()
{
    std::lock_guard<std::mutex> lock(PagesMutex());
    std::vector<PageInfo> out = PageList();
    std::stable_sort(out.begin(), out.end(),
                     [](const PageInfo& a, const PageInfo& b) { return a.order < b.order; });
    return out;
}

// Pop-ups the current page handed over. BuildPage destroys and clears them on every rebuild, and
// the headless screenshot draws the visible ones over the page.
std::vector<DUI::HWND>& PagePopups()
{
    static std::vector<DUI::HWND> popups;
    return popups;
}

// A null handle, from a pop-up that failed to open, is dropped.
void ShowInScreenshot(DUI::HWND popup)
{
    if (popup) PagePopups().push_back(popup);
}

} // namespace gallery

namespace {

using namespace DUI;
namespace ws = platform::ui;

constexpr UINT kCaptionId = 1;
// Height of the caption strip. It is used by the caption control, by SetCaptionRect and as the top
// of every page's area.
constexpr int kCaptionHeight = 44;

// --page=N (0-based position) or --page=TITLE (the first page whose title starts with it).
int PageIndex(const std::string& arg)
{
    // A leading digit means a position: "3" gives 3, and so does "3x". Otherwise the text is a
    // title prefix: "Edit" finds "Edit boxes". Each byte becomes one wide character before the
    // comparison. No match gives -1, which main rejects.
    if (!arg.empty() && std::isdigit(static_cast<unsigned char>(arg[0]))) return std::atoi(arg.c_str());
    const std::wstring wanted(arg.begin(), arg.end());
    const auto pages = gallery::Pages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (std::wstring(pages[i].title).rfind(wanted, 0) == 0) return int(i);
    return -1;
}

class GalleryDialog : public MDialog
{
public:
    // The page may be out of range here; BuildPage clamps it.
    explicit GalleryDialog(int page) : m_page(page) {}

    void InitUI(CRect client) override
    {
        SetBackColor(RGB(24, 26, 30), RGB(58, 65, 76));
        BuildPage(client);
    }
    void UISize(CRect client) override
    {
        // Rebuilds only when the client rect differs from the one last built. A rebuild drops the
        // poses, selections and scroll positions the page set up.
        if (client != m_built) BuildPage(client);
        SetCaptionRect(CRect(0, 0, client.Width(), kCaptionHeight));
    }
    int OnMessage(unsigned id, unsigned code, unsigned wParam, int lParam) override
    {
        ++m_events;
        return 0;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Handled before the base class. Right or Page Down goes forward and Left or Page Up goes
        // back, both wrapping. With 5 pages, Left on page 0 gives (0 + 5 - 1) % 5 = 4. The count
        // check avoids a modulo by zero.
        if (msg == WM_KEYDOWN) {
            int count = int(gallery::Pages().size());
            if ((wParam == VK_RIGHT || wParam == VK_NEXT) && count) return SwitchTo((m_page + 1) % count);
            if ((wParam == VK_LEFT || wParam == VK_PRIOR) && count)
                return SwitchTo((m_page + count - 1) % count);
            if (wParam == VK_ESCAPE) {
                DoClose();
                return 0;
            }
        }
        // Counted after the base class has painted, so a non-zero count means a frame has been
        // drawn; main's --first-frame loop waits for this.
        LRESULT r = MDialog::OnWindowMessage(msg, wParam, lParam);
        if (msg == WM_PAINT) ++m_frames;
        return r;
    }
    void SetBackColor(COLORREF back, COLORREF border) { m_manager.SetBackColor(back, border); }
    int Frames() const { return m_frames; }

private:
    int SwitchTo(int page)
    {
        m_page = page;
        CRect client;
        GetClientRect(client);
        BuildPage(client);
        return 0;
    }
    void BuildPage(CRect client)
    {
        // Old controls go first, then any page pop-up still alive (one may already have closed
        // itself). m_built is then recorded so UISize does not rebuild at the same size. With 3
        // pages, page 7 clamps to 2.
        m_manager.RemoveAllControl();
        for (HWND popup : gallery::PagePopups())
            if (ws::IsWindow(popup)) ws::DestroyWindow(popup);
        gallery::PagePopups().clear();
        m_built = client;
        auto pages = gallery::Pages();
        if (pages.empty()) return;
        m_page = std::clamp(m_page, 0, int(pages.size()) - 1);
        const auto& p = pages[m_page];
        // Only the page's own title: a page count here would change every golden picture
        // whenever a page is added.
        std::wstring title = L"Trellis gallery \u2014 " + std::wstring(p.title);
        // The caption takes id 1, below the ids from 100 that pages use.
        CreateControl(L"GalleryCaption", kCaptionId, CRect(0, 0, client.Width(), kCaptionHeight), title);
        p.build(*this, CRect(0, kCaptionHeight, client.Width(), client.Height()));
        m_manager.Invalidate();
    }

    int m_page;
    CRect m_built;
    int m_events = 0;
    int m_frames = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // Taken before argument parsing so the first-frame figure covers window creation; --since
    // replaces it with an outside monotonic stamp.
    int64_t t0 = platform::MonotonicNs();
    std::string screenshot;
    int page = 0, width = 1000, height = 640;
    bool firstFrame = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The substr and offset values are the prefix lengths: 13 for "--screenshot=", 7 for
        // "--page=" and "--size=", 8 for "--since=". A partial size such as "--size=800" sets only
        // the width and keeps the height at 640.
        if (a.rfind("--screenshot=", 0) == 0)
            screenshot = a.substr(13);
        else if (a.rfind("--page=", 0) == 0)
            page = PageIndex(a.substr(7));
        else if (a.rfind("--size=", 0) == 0)
            std::sscanf(a.c_str() + 7, "%dx%d", &width, &height);
        else if (a == "--first-frame")
            firstFrame = true;
        else if (a.rfind("--since=", 0) == 0)
            t0 = std::atoll(a.c_str() + 8);
        else {
            std::fprintf(stderr, "usage: trellis-gallery [--page=N] [--size=WxH] [--screenshot=FILE] "
                                 "[--first-frame [--since=NS]]\n");
            return 2;
        }
    }
    // Checked after parsing, so the -1 from an unknown title also ends here with exit code 2.
    if (page < 0 || page >= int(gallery::Pages().size())) {
        std::fprintf(stderr, "trellis-gallery: no page %d (there are %zu)\n", page, gallery::Pages().size());
        return 2;
    }
    bool headless = !screenshot.empty();
    // Headless runs never start the SDL backend, so a screenshot needs no display.
    if (!headless && !ws::InitWindowSystem(ws::Backend::Sdl)) {
        std::fprintf(stderr, "trellis-gallery: no display; use --screenshot=FILE to render off screen\n");
        return 1;
    }
    // The pause comes after a frame is on screen; the first-frame figure is taken without it.
    PaintManager::SetPaintPauseMs(headless || firstFrame ? 0 : 15);
    // A high-resolution desktop shows the gallery larger, as long as it fits.
    ws::FitDisplayScale(ws::Size(width, height));
    GalleryDialog dlg(page);
    CRect work = ws::GetWorkArea();
    // Centres the window in the work area. A 1920x1040 area at the origin and a 1000x640 window
    // give left 460 and top 200.
    CRect rc(work.left + (work.Width() - width) / 2, work.top + (work.Height() - height) / 2, 0, 0);
    rc.right = rc.left + width;
    rc.bottom = rc.top + height;
    if (!dlg.Create(0, L"Trellis gallery", WS_POPUP | WS_MINIMIZEBOX, 0, rc)) {
        std::fprintf(stderr, "trellis-gallery: cannot create the window\n");
        return 1;
    }
    if (headless) {
        // Shows the window without activating it, then drains the pending messages before
        // capturing it.
        dlg.ShowWindow(SW_SHOWNA);
        ws::PumpMessages();
        auto frame = ws::CaptureWindow(dlg.GetSafeHwnd());
        // Open pop-ups are windows of their own: draw them where they are over the page.
        const CPoint origin = ws::GetWindowRect(dlg.GetSafeHwnd()).TopLeft();
        // Each visible pop-up is drawn at its offset from the dialog. A dialog at (460,200) and a
        // pop-up at (1060,330) put the pop-up at (600,130) in the picture.
        for (HWND popup : gallery::PagePopups()) {
            if (!frame || !ws::IsWindowVisible(popup)) continue;
            auto pixels = ws::CaptureWindow(popup);
            const CPoint at = ws::GetWindowRect(popup).TopLeft();
            if (pixels) ws::Blit(*frame, at.x - origin.x, at.y - origin.y, *pixels, pixels->Bounds(), false);
        }
        // Exits 1 if the capture was null or the PNG could not be written.
        if (!frame || !frame->SavePng(screenshot)) {
            std::fprintf(stderr, "trellis-gallery: cannot write %s\n", screenshot.c_str());
            return 1;
        }
        return 0;
    }
    if (firstFrame) {
        dlg.ShowWindow(SW_SHOW);
        MSG msg;
        // Pumps until the first counted paint, or until GetMessage returns false on quit. The
        // elapsed nanoseconds are divided by 1e6 to print milliseconds. The run then exits without
        // entering the modal loop.
        while (dlg.Frames() == 0 && ws::GetMessage(msg)) {
            ws::TranslateMessage(msg);
            ws::DispatchMessage(msg);
        }
        std::printf("first-frame-ms=%.1f rss-kb=%ld\n", (platform::MonotonicNs() - t0) / 1e6,
                    platform::ResidentKb());
        std::fflush(stdout);
        return 0;
    }
    // The interactive run; it returns after the dialog closes.
    dlg.ShowModal(SW_SHOW);
    return 0;
}
