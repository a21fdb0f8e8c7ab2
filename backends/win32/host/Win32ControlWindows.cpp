#include "backends/win32/host/Win32ControlWindows.h"

#include "platform/host/ControlInput.h"
#include "platform/host/HostedControl.h"

#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace forms::host {

namespace {

constexpr wchar_t ControlClass[] = L"QuillometControlWindow";
constexpr UINT_PTR FormSubclassId = 1;

std::runtime_error systemFailure(const char* what)
{
    return std::runtime_error(std::string(what) + ": " + ::win32::systemMessage(::GetLastError()));
}

// Nothing may unwind through the system's dispatch of a message.
void reportFailure(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", what, ::win32::systemMessage(::GetLastError()).c_str());
}

bool keyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The Shift argument of a mouse message: Shift and Ctrl as the message says
// (MK_SHIFT, MK_CONTROL), Alt as the thread's key state does.
std::int16_t mouseShift(WPARAM flags)
{
    std::int16_t mask = 0;
    if (flags & MK_SHIFT)
        mask |= ShiftMask;
    if (flags & MK_CONTROL)
        mask |= CtrlMask;
    if (keyHeld(VK_MENU))
        mask |= AltMask;
    return mask;
}

// The buttons a mouse message says are held, as the sum of their codes.
std::int16_t mouseButtons(WPARAM flags)
{
    std::int16_t mask = 0;
    if (flags & MK_LBUTTON)
        mask |= LeftButton;
    if (flags & MK_RBUTTON)
        mask |= RightButton;
    if (flags & MK_MBUTTON)
        mask |= MiddleButton;
    return mask;
}

// The Shift argument of a key message from the thread's key state, which is
// that after the message: for Shift, Ctrl or Alt itself, pressing it gives
// its bit and releasing it none.
std::int16_t keyShift(WPARAM key, bool pressed)
{
    const auto held = [&](int modifier) { return key == WPARAM(modifier) ? pressed : keyHeld(modifier); };
    std::int16_t mask = 0;
    if (held(VK_SHIFT))
        mask |= ShiftMask;
    if (held(VK_CONTROL))
        mask |= CtrlMask;
    if (held(VK_MENU))
        mask |= AltMask;
    return mask;
}

// A mouse message's point, in the window's client pixels; signed, as a
// captured pointer may lie left of or above the window.
float pointX(LPARAM lParam) { return float(static_cast<short>(LOWORD(lParam))); }
float pointY(LPARAM lParam) { return float(static_cast<short>(HIWORD(lParam))); }

// The pixels of a window region as the system's region, in the window's
// pixels.
HRGN toSystemRegion(const raster::Region& region)
{
    const raster::Rect bounds = region.bounds();
    std::vector<RECT> rects;
    for (const raster::Rect& r : region.rects())
        rects.push_back(RECT{r.left, r.top, r.right, r.bottom});
    std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = DWORD(rects.size());
    header.nRgnSize = DWORD(rects.size() * sizeof(RECT));
    header.rcBound = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
    std::memcpy(data.data(), &header, sizeof header);
    if (!rects.empty())
        std::memcpy(data.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    HRGN made = ::ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
    if (!made)
        throw systemFailure("the control's window region cannot be made");
    return made;
}

class Win32SiteWindow final : public SiteWindow {
public:
    Win32SiteWindow(Win32ControlWindows& form, HostedControl& site, const raster::Image& image, const std::string& name,
        raster::Rect bounds)
        : m_form(form)
        , m_site(site)
        , m_input(site)
        , m_image(image)
    {
        m_window = ::CreateWindowExW(0, ControlClass, ::win32::toWide(name).c_str(),
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, bounds.left, bounds.top, bounds.width(),
            bounds.height(), form.form(), nullptr, ::GetModuleHandleW(nullptr), this);
        if (!m_window)
            throw systemFailure("the control's window cannot be made");
        m_siteGone = false;
    }
    ~Win32SiteWindow() override
    {
        if (m_window) {
            // Destroyed by its site, not by the form: the site hears nothing.
            m_siteGone = true;
            ::DestroyWindow(m_window);
        }
    }
    Win32SiteWindow(const Win32SiteWindow&) = delete;
    Win32SiteWindow& operator=(const Win32SiteWindow&) = delete;

    HWND native() const { return m_window; }

    void setWindowRegion(std::optional<raster::Region> region, bool redraw) override
    {
        ++m_regionsSet;
        if (region != m_region) {
            m_region = std::move(region);
            // The system owns the region it is handed.
            if (!::SetWindowRgn(m_window, m_region ? toSystemRegion(*m_region) : nullptr, redraw ? TRUE : FALSE))
                throw systemFailure("the control's window region cannot be set");
        } else if (redraw) {
            ::InvalidateRect(m_window, nullptr, FALSE);
        }
    }
    const std::optional<raster::Region>& windowRegion() const override { return m_region; }
    int regionsSet() const override { return m_regionsSet; }

    raster::Rect bounds() const override
    {
        RECT rect{};
        ::GetWindowRect(m_window, &rect);
        ::MapWindowPoints(nullptr, ::GetParent(m_window), reinterpret_cast<POINT*>(&rect), 2);
        return {rect.left, rect.top, rect.right, rect.bottom};
    }

    bool showChanges() override
    {
        const std::size_t count = std::size_t(m_image.width()) * std::size_t(m_image.height());
        if (m_image.width() == m_shownWidth && m_shown.size() == count &&
            std::memcmp(m_shown.data(), m_image.bits(), count * sizeof(std::uint32_t)) == 0)
            return false;
        ::InvalidateRect(m_window, nullptr, FALSE);
        return true;
    }

    void bringToFront() override
    {
        ::SetWindowPos(m_window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = ::win32::windowObject<Win32SiteWindow>(window, message, lParam);
        if (!self)
            return ::DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_NCCREATE)
            self->m_window = window;
        try {
            if (self->handle(message, wParam, lParam))
                return message == WM_ERASEBKGND ? 1 : 0;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "a control window's message failed: %s\n", error.what());
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

private:
    // Whether the message is handled here, leaving the system's default out.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_PAINT: paint(); return true;
        case WM_ERASEBKGND: return true; // every pixel comes from the image
        case WM_LBUTTONDOWN: press(LeftButton, wParam, lParam, Press::Single); return true;
        case WM_RBUTTONDOWN: press(RightButton, wParam, lParam, Press::Single); return true;
        case WM_MBUTTONDOWN: press(MiddleButton, wParam, lParam, Press::Single); return true;
        case WM_LBUTTONDBLCLK: press(LeftButton, wParam, lParam, Press::Double); return true;
        case WM_RBUTTONDBLCLK: press(RightButton, wParam, lParam, Press::Double); return true;
        case WM_MBUTTONDBLCLK: press(MiddleButton, wParam, lParam, Press::Double); return true;
        case WM_LBUTTONUP: release(LeftButton, wParam, lParam); return true;
        case WM_RBUTTONUP: release(RightButton, wParam, lParam); return true;
        case WM_MBUTTONUP: release(MiddleButton, wParam, lParam); return true;
        case WM_MOUSEMOVE:
            m_input.move(mouseButtons(wParam), mouseShift(wParam), pointX(lParam), pointY(lParam));
            return true;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (message == WM_KEYDOWN && wParam == VK_TAB) {
                m_form.tabFrom(m_window, keyHeld(VK_SHIFT));
                return true;
            }
            m_input.keyDown(std::int16_t(wParam), keyShift(wParam, true));
            // Alt with a key stays the system's too (Alt+F4, the window menu).
            return message == WM_KEYDOWN;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (message == WM_KEYUP && wParam == VK_TAB)
                return true;
            m_input.keyUp(std::int16_t(wParam), keyShift(wParam, false));
            return message == WM_KEYUP;
        case WM_CHAR:
            // The tab key's character goes with its move of the focus.
            if (wParam != '\t')
                m_input.typed(std::int16_t(wParam));
            return true;
        case WM_SETFOCUS:
            m_form.focusedIn(m_window);
            m_site.focusIn();
            return true;
        case WM_KILLFOCUS: {
            // The focus leaves the form when it goes to no window or to one
            // of another top-level window.
            const HWND to = reinterpret_cast<HWND>(wParam);
            const bool withinForm = to && ::GetAncestor(to, GA_ROOT) == ::GetAncestor(m_window, GA_ROOT);
            m_site.focusOut(withinForm ? FocusLoss::WithinForm : FocusLoss::WithWindow);
            return true;
        }
        case WM_NCDESTROY: gone(); return false;
        default: return false;
        }
    }

    void press(std::int16_t button, WPARAM wParam, LPARAM lParam, Press count)
    {
        // A click gives the focus, as the tab key does.
        if (::GetFocus() != m_window)
            ::SetFocus(m_window);
        m_input.press(button, mouseShift(wParam), pointX(lParam), pointY(lParam), count);
        followHold();
    }

    void release(std::int16_t button, WPARAM wParam, LPARAM lParam)
    {
        m_input.release(button, mouseShift(wParam), pointX(lParam), pointY(lParam));
        followHold();
    }

    void followHold()
    {
        const bool held = ::GetCapture() == m_window;
        if (m_input.holdsPointer() && !held)
            ::SetCapture(m_window);
        else if (!m_input.holdsPointer() && held && !::ReleaseCapture())
            reportFailure("the control window cannot let go of the pointer");
    }

    // The image's words are 0xFFRRGGBB, byte for byte a top-down 32-bit BGRA
    // DIB.
    void paint()
    {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(m_window, &paint);
        if (!dc) {
            reportFailure("the control window cannot be painted");
            return;
        }
        const int width = m_image.width();
        const int height = m_image.height();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        if (width > 0 && height > 0 &&
            ::SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), m_image.bits(), &info,
                DIB_RGB_COLORS) == 0)
            reportFailure("the control's image cannot be painted");
        ::EndPaint(m_window, &paint);
        m_shown.assign(m_image.bits(), m_image.bits() + std::size_t(width) * std::size_t(height));
        m_shownWidth = width;
    }

    // The window is gone: the form destroyed it, or this object did.
    void gone()
    {
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        m_form.windowGone(m_window);
        m_window = nullptr;
        if (m_siteGone)
            return;
        // The form destroyed it first: the site lets go, and the window ends
        // with its native one.
        m_site.windowGone();
        delete this;
    }

    Win32ControlWindows& m_form;
    HostedControl& m_site;
    ControlInput m_input;
    const raster::Image& m_image;
    HWND m_window = nullptr;
    std::optional<raster::Region> m_region;
    int m_regionsSet = 0;
    std::vector<std::uint32_t> m_shown;
    int m_shownWidth = -1;
    // Whether no site waits for the window: while it is being made (a failed
    // creation destroys it before the site has it) and once the site ends it.
    bool m_siteGone = true;
};

ATOM controlClass()
{
    static const ATOM atom = ::win32::registerWindowClass(
        {ControlClass, Win32SiteWindow::windowProcedure, CS_DBLCLKS}, "the control windows'");
    return atom;
}

} // namespace

Win32ControlWindows::Win32ControlWindows(HWND form)
    : m_form(form)
{
    controlClass();
    if (!::SetWindowSubclass(m_form, formProcedure, FormSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        throw std::runtime_error("the form's window cannot be followed for its controls' focus");
}

Win32ControlWindows::~Win32ControlWindows()
{
    if (::IsWindow(m_form))
        ::RemoveWindowSubclass(m_form, formProcedure, FormSubclassId);
}

SiteWindow* Win32ControlWindows::siteWindowOf(HWND window)
{
    if (!window || ::GetClassLongPtrW(window, GCW_ATOM) != controlClass())
        return nullptr;
    return reinterpret_cast<Win32SiteWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND Win32ControlWindows::nativeWindowOf(const SiteWindow& window)
{
    return dynamic_cast<const Win32SiteWindow&>(window).native();
}

std::unique_ptr<SiteWindow> Win32ControlWindows::makeWindow(
    HostedControl& site, const raster::Image& image, const std::string& name, raster::Rect bounds)
{
    return std::make_unique<Win32SiteWindow>(*this, site, image, name, bounds);
}

void Win32ControlWindows::addToTabOrder(SiteWindow& window, int tabIndex)
{
    m_order.add(nativeWindowOf(window), tabIndex);
}

void Win32ControlWindows::addWindow(HWND window, int tabIndex) { m_order.add(window, tabIndex); }

void Win32ControlWindows::focusFirst()
{
    const auto first = m_order.first(takesFocus);
    if (!first)
        return;
    m_lastFocus = *first;
    // Otherwise the form's activation gives it the focus.
    if (::GetActiveWindow() == m_form)
        ::SetFocus(*first);
}

std::vector<SiteWindow*> Win32ControlWindows::tabOrder() const
{
    std::vector<SiteWindow*> order;
    for (HWND window : m_order.ordered()) {
        if (SiteWindow* site = siteWindowOf(window))
            order.push_back(site);
    }
    return order;
}

void Win32ControlWindows::windowGone(HWND window)
{
    m_order.remove(window);
    if (m_lastFocus == window)
        m_lastFocus = nullptr;
}

void Win32ControlWindows::tabFrom(HWND from, bool backwards)
{
    if (!m_linked)
        return;
    std::optional<HWND> to;
    if (backwards) {
        // The sequence reversed goes round the other way.
        TabSequence<HWND> reversed;
        const std::vector<HWND> ordered = m_order.ordered();
        for (auto at = ordered.rbegin(); at != ordered.rend(); ++at)
            reversed.add(*at, -1);
        to = reversed.nextAfter(from, takesFocus);
    } else {
        to = m_order.nextAfter(from, takesFocus);
    }
    if (to && *to != from)
        ::SetFocus(*to);
}

// The window's own state: while the form is hidden (before its first show)
// its children are not visible either, and the first to take the focus must
// be known then.
bool Win32ControlWindows::takesFocus(HWND window)
{
    const auto style = ::GetWindowLongPtrW(window, GWL_STYLE);
    return (style & WS_VISIBLE) != 0 && (style & WS_TABSTOP) != 0 && ::IsWindowEnabled(window);
}

LRESULT CALLBACK Win32ControlWindows::formProcedure(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* self = reinterpret_cast<Win32ControlWindows*>(data);
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && self->m_lastFocus &&
        ::IsWindow(self->m_lastFocus)) {
        // The system's default would give the focus to the form itself.
        ::SetFocus(self->m_lastFocus);
        return 0;
    }
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(window, formProcedure, FormSubclassId);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

} // namespace forms::host
