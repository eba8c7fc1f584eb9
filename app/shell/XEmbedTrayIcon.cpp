/*
 * Shows a tray icon through the older X system tray protocol, on a display connection of its own.
 * Open creates the icon window, finds the tray that owns this screen's selection and asks it to
 * dock the window. A GLib timeout repeats the request and an fd source on the X socket drives
 * Dispatch. Dispatch follows the tray's death and later trays' announcements, reparenting (docked
 * or not, reported once per change through SetShown), resizes and exposures, and runs the
 * right-click menu. That menu is an override-redirect window under pointer and keyboard grabs,
 * drawn with cairo and pango. Open must run before anything else; the destructor undoes it.
 */
#include "app/shell/XEmbedTrayIcon.h"

#include "platform/IconFile.h"
#include "platform/Trace.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <glib-unix.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// System tray protocol opcode and XEmbed flag.
constexpr long kRequestDock = 0;
// Set in the second long of _XEMBED_INFO so that the embedder maps the window itself.
constexpr long kXEmbedMapped = 1;
// The icon's size until the tray says otherwise (the common panel icon size).
constexpr int kDefaultIconSide = 22;
// A panel that has just taken the tray selection may not listen for dock requests yet (it
// happens at login, when the panel and this program start together): the request is given
// again at this pace until the icon is embedded, a few times at most.
constexpr guint kDockRetryMs = 1000;
// With the 1000 ms pace, docking is given up about ten seconds after the tray was found.
constexpr int kDockRetries = 10;
// The menu: padding around the texts and the height of one item, in pixels.
constexpr int kMenuPadX = 14;
constexpr int kMenuPadY = 4;
// Ten texts fit per 280 pixels of menu; MenuItemAt divides by the copy of this value held in
// m_itemHeight.
constexpr int kMenuItemHeight = 28;
// Colours of the program's dark skin: panel, text, accent (hover).
constexpr double kMenuBack[3] = {0x1B / 255.0, 0x1D / 255.0, 0x22 / 255.0};
constexpr double kMenuBorder[3] = {0x3C / 255.0, 0x41 / 255.0, 0x4B / 255.0};
constexpr double kMenuText[3] = {0xE8 / 255.0, 0xEA / 255.0, 0xEE / 255.0};
constexpr double kMenuHover[3] = {0xFA / 255.0, 0x37 / 255.0, 0x3E / 255.0};
constexpr const char* kMenuFont = "Sans 10";

// Xlib's error handler is process-wide. Errors on our own connection (the tray window going
// away between two requests) are expected and harmless; everybody else's go to the handler
// that was there before.
std::atomic<Display*> g_ownDisplay{nullptr};
// Only set when the handler replaced was not IgnoreOwnErrors, so a second Open never chains the
// handler to itself.
XErrorHandler g_previousHandler = nullptr;

// Decides by the Display pointer alone; returning 0 lets Xlib carry on instead of exiting.
int IgnoreOwnErrors(Display* display, XErrorEvent* error)
{
    if (display == g_ownDisplay.load()) {
        platform::Trace(platform::TraceDebug, "tray: X error %d ignored", error->error_code);
        return 0;
    }
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

// Stays attached for the connection's whole life; Dispatch drains everything queued on each wake.
gboolean OnXEvents(gint, GIOCondition, gpointer data)
{
    static_cast<XEmbedTrayIcon*>(data)->Dispatch();
    return G_SOURCE_CONTINUE;
}

// The boolean from RetryDock keeps or removes the timeout.
gboolean OnDockRetry(gpointer data)
{
    return static_cast<XEmbedTrayIcon*>(data)->RetryDock() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

// Sets both the plain WM_NAME and the UTF-8 _NET_WM_NAME, so a tray reading either one sees the
// title.
void SetName(Display* display, Window window, const std::string& name)
{
    XStoreName(display, window, name.c_str());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()), int(name.size()));
}

} // namespace

XEmbedTrayIcon::XEmbedTrayIcon(TrayIconData data, Callbacks callbacks)
    : m_data(std::move(data)), m_callbacks(std::move(callbacks))
{
}

// The fd source goes first so that no Dispatch can run on a closed display. g_ownDisplay is
// cleared before the close so that a later Open can take a new connection.
XEmbedTrayIcon::~XEmbedTrayIcon()
{
    if (m_source) {
        g_source_destroy(m_source);
        g_source_unref(m_source);
    }
    StopDockRetry();
    if (m_display) {
        if (m_menu) XDestroyWindow(m_display, m_menu);
        if (m_icon) XDestroyWindow(m_display, m_icon);
        g_ownDisplay = nullptr;
        XCloseDisplay(m_display);
    }
}

bool XEmbedTrayIcon::Open(GMainContext* context)
{
    // One connection at a time is ours: the error handler knows it by its pointer.
    if (g_ownDisplay.load()) return false;
    m_display = XOpenDisplay(nullptr);
    if (!m_display) return false;
    g_ownDisplay = m_display;
    XErrorHandler previous = XSetErrorHandler(IgnoreOwnErrors);
    // XSetErrorHandler returns the handler it replaces; keeping our own out of g_previousHandler
    // prevents endless recursion.
    if (previous != IgnoreOwnErrors) g_previousHandler = previous;
    m_screen = DefaultScreen(m_display);
    m_root = RootWindow(m_display, m_screen);
    // The selection name carries the screen number, for example _NET_SYSTEM_TRAY_S0 on screen 0.
    m_selection = XInternAtom(m_display, ("_NET_SYSTEM_TRAY_S" + std::to_string(m_screen)).c_str(), False);
    m_opcode = XInternAtom(m_display, "_NET_SYSTEM_TRAY_OPCODE", False);
    m_managerAtom = XInternAtom(m_display, "MANAGER", False);
    // A tray that starts later announces itself with a MANAGER message to the root window.
    XSelectInput(m_display, m_root, StructureNotifyMask);
    // The icon must exist before FindTray, because the dock request carries its window id.
    CreateIcon();
    m_source = g_unix_fd_source_new(ConnectionNumber(m_display), G_IO_IN);
    g_source_set_callback(m_source, reinterpret_cast<GSourceFunc>(reinterpret_cast<void*>(OnXEvents)), this,
                          nullptr);
    g_source_attach(m_source, context);
    // Must be set before FindTray, which attaches the retry timeout to this context.
    m_context = context;
    FindTray();
    XFlush(m_display);
    return true;
}

// Creates the window without mapping it; the tray maps it after embedding, because of
// _XEMBED_INFO.
void XEmbedTrayIcon::CreateIcon()
{
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = ParentRelative; // the panel's own background shows through
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask;
    // Kept until a ConfigureNotify reports the size the tray chose.
    m_iconWidth = m_iconHeight = kDefaultIconSide;
    m_icon = XCreateWindow(m_display, m_root, 0, 0, m_iconWidth, m_iconHeight, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
    SetName(m_display, m_icon, m_data.title);
    // Trays size an icon from its hints: ask for a square of at least the panel size.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PBaseSize;
    hints->min_width = hints->min_height = hints->base_width = hints->base_height = kDefaultIconSide;
    XSetWMNormalHints(m_display, m_icon, hints);
    XFree(hints);
    XClassHint hint{const_cast<char*>("korvane"), const_cast<char*>("Korvane")};
    XSetClassHint(m_display, m_icon, &hint);
    // The tray maps the icon once it is embedded.
    const long info[2] = {0, kXEmbedMapped};
    XChangeProperty(m_display, m_icon, XInternAtom(m_display, "_XEMBED_INFO", False),
                    XInternAtom(m_display, "_XEMBED_INFO", False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
}

// Runs from Open and again whenever a tray announces itself. Without an owner it reports "not
// shown". Otherwise it asks at once and resets the retry budget, keeping a timeout that is already
// running rather than adding a second one.
void XEmbedTrayIcon::FindTray()
{
    XGrabServer(m_display); // the owner must not vanish between finding it and watching it
    m_tray = XGetSelectionOwner(m_display, m_selection);
    // Watching the owner's structure is what delivers its DestroyNotify to Dispatch.
    if (m_tray != None) XSelectInput(m_display, m_tray, StructureNotifyMask);
    XUngrabServer(m_display);
    if (m_tray == None) {
        // m_shown starts at -1, so the first SetShown(false) here also serves as the "settled"
        // report when no tray exists.
        SetShown(false);
        return;
    }
    SendDockRequest();
    m_retriesLeft = kDockRetries;
    if (!m_retry) {
        m_retry = g_timeout_source_new(kDockRetryMs);
        g_source_set_callback(m_retry, OnDockRetry, this, nullptr);
        g_source_attach(m_retry, m_context);
    }
}

// Follows the system tray message layout: l[0] the time, l[1] the opcode, l[2] the window to dock.
void XEmbedTrayIcon::SendDockRequest()
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_tray;
    event.xclient.message_type = m_opcode;
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = kRequestDock;
    event.xclient.data.l[2] = long(m_icon);
    XSendEvent(m_display, m_tray, False, NoEventMask, &event);
    XFlush(m_display);
}

// Post-decrement: a budget of 10 lets ten more requests go (at 10, 9 … 1), and the call that finds
// 0 stops. It also stops once docked (m_shown == 1) or when the tray has gone. Clearing m_retry
// lets a later FindTray create a fresh timeout.
bool XEmbedTrayIcon::RetryDock()
{
    if (m_shown == 1 || m_tray == None || m_retriesLeft-- <= 0) {
        g_source_unref(m_retry); // the loop drops its own reference when the callback says so
        m_retry = nullptr;
        return false;
    }
    SendDockRequest();
    return true;
}

// Unlike RetryDock, this is called from outside the callback, so it must destroy the source as
// well as drop our reference.
void XEmbedTrayIcon::StopDockRetry()
{
    if (!m_retry) return;
    g_source_destroy(m_retry);
    g_source_unref(m_retry);
    m_retry = nullptr;
}

// m_shown is a tristate (-1 unknown, 0, 1). The first call always reports, and repeats of the same
// state are dropped, so the callback sees changes only.
void XEmbedTrayIcon::SetShown(bool shown)
{
    if (m_shown == int(shown)) return;
    m_shown = shown;
    if (m_callbacks.shown) m_callbacks.shown(shown);
}

void XEmbedTrayIcon::Dispatch()
{
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        switch (event.type) {
        case ClientMessage:
            // A MANAGER message names the selection in l[1]; only this screen's tray selection
            // triggers a new search.
            if (event.xclient.window == m_root && Atom(event.xclient.message_type) == m_managerAtom &&
                Atom(event.xclient.data.l[1]) == m_selection)
                FindTray();
            break;
        case DestroyNotify:
            if (event.xdestroywindow.window == m_tray) {
                // Setting None also makes the next RetryDock tick stop the timeout.
                m_tray = None;
                SetShown(false);
            }
            break;
        case ReparentNotify:
            if (event.xreparent.window == m_icon) {
                // Any parent other than the root counts as docked, whatever the tray's window
                // structure.
                const bool docked = event.xreparent.parent != m_root;
                // Back on the root window after the tray died: never show up as a stray square.
                if (!docked) XUnmapWindow(m_display, m_icon);
                SetShown(docked);
            }
            break;
        case ConfigureNotify:
            if (event.xconfigure.window == m_icon) {
                // Recorded for PaintIcon, which fits the pixmap into the latest size.
                m_iconWidth = event.xconfigure.width;
                m_iconHeight = event.xconfigure.height;
            }
            break;
        case Expose:
            // count 0 marks the last rectangle of a series; the whole window is painted once, not
            // per rectangle.
            if (event.xexpose.count == 0) {
                if (event.xexpose.window == m_icon) PaintIcon();
                if (event.xexpose.window == m_menu) PaintMenu();
            }
            break;
        case MotionNotify:
            if (event.xmotion.window == m_menu) {
                const int hover = MenuItemAt(event.xmotion.x, event.xmotion.y);
                // Repainting only when the item under the pointer changes avoids a full redraw on
                // every motion event.
                if (hover != m_hover) {
                    m_hover = hover;
                    PaintMenu();
                }
            }
            break;
        case ButtonPress:
            // The grab (owner_events False) reports every press relative to the menu window, so a
            // press outside it yields -1 and closes the menu.
            if (m_menu && MenuItemAt(event.xbutton.x, event.xbutton.y) < 0) CloseMenu();
            break;
        case ButtonRelease:
            if (event.xbutton.window == m_menu) {
                const int item = MenuItemAt(event.xbutton.x, event.xbutton.y);
                // A release on the padding or outside the items leaves the menu open.
                if (item >= 0) {
                    // The id is read before CloseMenu, and the callback runs after it, so the
                    // callback may safely replace the menu through SetMenu.
                    const int id = m_data.menu[size_t(item)].id;
                    CloseMenu();
                    if (m_callbacks.menu) m_callbacks.menu(id);
                }
            } else if (event.xbutton.window == m_icon) {
                // Left button activates and right button opens the menu; other buttons do nothing.
                if (event.xbutton.button == Button1 && m_callbacks.activate) m_callbacks.activate();
                if (event.xbutton.button == Button3) ShowMenu();
            }
            break;
        case KeyPress:
            if (m_menu) {
                // Index 0 asks for the unshifted keysym, so Escape and Enter match whatever
                // modifiers are held.
                const KeySym key = XLookupKeysym(&event.xkey, 0);
                if (key == XK_Escape) CloseMenu();
                // Enter with nothing hovered (m_hover -1) does nothing.
                if ((key == XK_Return || key == XK_KP_Enter) && m_hover >= 0) {
                    const int id = m_data.menu[size_t(m_hover)].id;
                    CloseMenu();
                    if (m_callbacks.menu) m_callbacks.menu(id);
                }
            }
            break;
        default:
            break;
        }
    }
}

// Picks the narrowest pixmap at least `side` wide, else the widest one. With widths 16, 32 and 48
// and a side of 22, it picks 32 and scales it by 0.6875; with a side of 64, it picks 48 and scales
// it up.
void XEmbedTrayIcon::PaintIcon()
{
    const int side = std::min(m_iconWidth, m_iconHeight);
    const IconPixmap* best = nullptr;
    for (const auto& icon : m_data.icons)
        if (!best || (best->width < side && icon.width > best->width) ||
            (icon.width >= side && icon.width < best->width))
            best = &icon;
    // Clearing first restores the panel background (ParentRelative) behind transparent pixels
    // before the new drawing.
    XClearWindow(m_display, m_icon);
    // With no pixmaps or a zero-sized window, only the background remains.
    if (!best || side <= 0) return;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, best->width, best->height);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Cairo's ARGB32 wants premultiplied pixels and rows at its own stride, which may exceed
    // width*4. argb is read as width × height values.
    for (int y = 0; y < best->height; ++y)
        for (int x = 0; x < best->width; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                platform::Premultiply(best->argb[size_t(y) * best->width + x]);
    // Required after writing to the surface's memory directly, before cairo reads it.
    cairo_surface_mark_dirty(image);
    cairo_surface_t* target = cairo_xlib_surface_create(m_display, m_icon, DefaultVisual(m_display, m_screen),
                                                        m_iconWidth, m_iconHeight);
    cairo_t* cr = cairo_create(target);
    // Scales by width alone, so both axes use the same factor.
    const double scale = double(side) / best->width;
    // Centres a square of `side` in a non-square window: 30×22 gives side 22 and a horizontal
    // offset of 4.
    cairo_translate(cr, (m_iconWidth - side) / 2.0, (m_iconHeight - side) / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(image);
    XFlush(m_display);
}

void XEmbedTrayIcon::ShowMenu()
{
    // A second right click closes the open menu and reopens it at the new pointer position.
    CloseMenu();
    if (m_data.menu.empty()) return;
    // Measure the texts for the menu's width.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(kMenuFont);
    pango_layout_set_font_description(layout, font);
    int widest = 0;
    for (const auto& entry : m_data.menu) {
        pango_layout_set_text(layout, entry.label.c_str(), -1);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        widest = std::max(widest, w);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);

    m_itemHeight = kMenuItemHeight;
    // At least 120 wide: a widest label of 80 gives 80+28 = 108, which becomes 120.
    m_menuWidth = std::max(widest + 2 * kMenuPadX, 120);
    // Three items give 3×28 + 2×4 = 92 pixels.
    const int height = int(m_data.menu.size()) * m_itemHeight + 2 * kMenuPadY;
    Window root, child;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(m_display, m_root, &root, &child, &x, &y, &wx, &wy, &mask);
    // Open towards the screen's inside, wherever the panel is.
    const int screenW = DisplayWidth(m_display, m_screen);
    const int screenH = DisplayHeight(m_display, m_screen);
    // Flips the menu to the left of or above the pointer when it would run past the screen edge,
    // then clamps the position to the top-left corner.
    if (x + m_menuWidth > screenW) x -= m_menuWidth;
    if (y + height > screenH) y -= height;
    x = std::max(0, x);
    y = std::max(0, y);

    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from framing or moving the menu.
    attributes.override_redirect = True;
    attributes.event_mask =
        ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
    m_menu = XCreateWindow(m_display, m_root, x, y, m_menuWidth, height, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    SetName(m_display, m_menu, m_data.title + kMenuTitleSuffix);
    m_hover = -1;
    XMapRaised(m_display, m_menu);
    // A press anywhere else closes the menu, as menus do.
    XGrabPointer(m_display, m_menu, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    // Grabbing the keyboard too is what brings Escape and Enter to Dispatch while the menu is up.
    XGrabKeyboard(m_display, m_menu, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XFlush(m_display);
}

// Maps a point in menu coordinates to an item index. For example, with 3 items, y 88 gives
// (88−4)/28 = 3, which is past the last item and so returns -1; the top padding returns -1 too.
// The m_menu check comes first because m_itemHeight is set only by ShowMenu.
int XEmbedTrayIcon::MenuItemAt(int x, int y) const
{
    if (!m_menu || x < 0 || x >= m_menuWidth || y < kMenuPadY) return -1;
    const int item = (y - kMenuPadY) / m_itemHeight;
    return item < int(m_data.menu.size()) ? item : -1;
}

// Redraws the whole menu each time, computing the height with the same formula as ShowMenu.
void XEmbedTrayIcon::PaintMenu()
{
    if (!m_menu) return;
    const int height = int(m_data.menu.size()) * m_itemHeight + 2 * kMenuPadY;
    cairo_surface_t* target =
        cairo_xlib_surface_create(m_display, m_menu, DefaultVisual(m_display, m_screen), m_menuWidth, height);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, kMenuBack[0], kMenuBack[1], kMenuBack[2]);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, kMenuBorder[0], kMenuBorder[1], kMenuBorder[2]);
    // The half-pixel offsets put the 1-pixel border on pixel centres, so it stays sharp.
    cairo_rectangle(cr, 0.5, 0.5, m_menuWidth - 1, height - 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(kMenuFont);
    pango_layout_set_font_description(layout, font);
    for (size_t i = 0; i < m_data.menu.size(); ++i) {
        const int top = kMenuPadY + int(i) * m_itemHeight;
        if (int(i) == m_hover) {
            cairo_set_source_rgb(cr, kMenuHover[0], kMenuHover[1], kMenuHover[2]);
            // Inset by one pixel so the highlight does not cover the border.
            cairo_rectangle(cr, 1, top, m_menuWidth - 2, m_itemHeight);
            cairo_fill(cr);
        }
        pango_layout_set_text(layout, m_data.menu[i].label.c_str(), -1);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        cairo_set_source_rgb(cr, kMenuText[0], kMenuText[1], kMenuText[2]);
        // Centres the text vertically: a 16-pixel-high label sits 6 pixels below the item's top.
        cairo_move_to(cr, kMenuPadX, top + (m_itemHeight - h) / 2.0);
        pango_cairo_show_layout(cr, layout);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    XFlush(m_display);
}

// Releases both grabs before destroying the window; resetting m_hover keeps a later Enter from
// using a stale index.
void XEmbedTrayIcon::CloseMenu()
{
    if (!m_menu) return;
    XUngrabPointer(m_display, CurrentTime);
    XUngrabKeyboard(m_display, CurrentTime);
    XDestroyWindow(m_display, m_menu);
    m_menu = 0;
    m_hover = -1;
    XFlush(m_display);
}

// The menu is closed first so that a hover index or click from the old list never indexes the new
// one.
void XEmbedTrayIcon::SetMenu(std::vector<TrayMenuEntry> menu)
{
    CloseMenu();
    m_data.menu = std::move(menu);
}

void XEmbedTrayIcon::SetTooltip(const std::string& tooltip)
{
    m_data.tooltip = tooltip;
}
