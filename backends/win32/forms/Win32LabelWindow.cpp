#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/forms/Win32WindowSystem.h"
#include "platform/control/SystemColour.h"
#include "platform/forms/LabelForm.h"
#include "platform/forms/Runtime.h"
#include "platform/raster/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace forms::win32 {

namespace {

constexpr wchar_t LabelFormClass[] = L"QuillometLabelForm";

std::runtime_error systemFailure(const char* what)
{
    return std::runtime_error(std::string(what) + ": " + ::win32::systemMessage(::GetLastError()));
}

// What the label window and its native surface share: the window and its
// layered attributes, which the form sets through both (the key through the
// surface, the opacity through the window).
struct Layering {
    HWND window = nullptr;
    std::optional<std::uint32_t> key;
    double opacity = 1;

    // The window is layered from the start, so that the key and the opacity
    // are both its attributes; with neither it is drawn as a plain one.
    void apply() const
    {
        if (!window)
            return;
        DWORD flags = 0;
        COLORREF colour = 0;
        if (key) {
            flags |= LWA_COLORKEY;
            colour = RGB((*key >> 16) & 0xFF, (*key >> 8) & 0xFF, *key & 0xFF);
        }
        if (opacity < 1 || !key)
            flags |= LWA_ALPHA;
        const BYTE alpha = BYTE(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
        if (!::SetLayeredWindowAttributes(window, colour, alpha, flags))
            throw systemFailure("the window's colour key and opacity cannot be set");
    }
};

// The extended style gains bits; before the first show, so the window is
// made as it will be shown.
void addExtendedStyle(HWND window, LONG_PTR bits)
{
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, ::GetWindowLongPtrW(window, GWL_EXSTYLE) | bits);
    ::SetWindowPos(
        window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class Win32Surface final : public NativeSurface {
public:
    explicit Win32Surface(Layering& layering)
        : m_layering(layering)
    {
    }

    void keepOffTaskbar() override { addExtendedStyle(m_layering.window, WS_EX_TOOLWINDOW); }
    void takeNoFocus() override { addExtendedStyle(m_layering.window, WS_EX_NOACTIVATE); }
    // A form asks for a shape only while it has a colour key (or, when the
    // key goes, for the whole window, which an unkeyed window has anyway):
    // the layered window's key, which the system applies to every pixel it
    // draws, already makes exactly the key's pixels invisible and lets the
    // mouse through them. A region on top would only cost a second pass over
    // the pixels each tick.
    void setShape(std::span<const raster::Rect>) override { }
    void changeShape(std::span<const raster::Rect>, std::span<const raster::Rect>) override { }
    void setColourKey(std::optional<std::uint32_t> key) override
    {
        m_layering.key = key;
        m_layering.apply();
    }

private:
    Layering& m_layering;
};

class Win32LabelWindow final : public LabelWindow {
public:
    explicit Win32LabelWindow(FormBody& form)
        : m_form(form)
    {
    }
    ~Win32LabelWindow() override
    {
        if (m_layering.window)
            ::DestroyWindow(m_layering.window);
    }
    Win32LabelWindow(const Win32LabelWindow&) = delete;
    Win32LabelWindow& operator=(const Win32LabelWindow&) = delete;

    void show() override
    {
        if (!m_layering.window)
            throw std::logic_error("the form's window is shown before it is made");
        // A window that never takes the focus is shown without being activated.
        ::ShowWindow(m_layering.window, m_form.look().acceptsFocus ? SW_SHOW : SW_SHOWNA);
        ::UpdateWindow(m_layering.window);
    }
    void hide() override
    {
        if (m_layering.window)
            ::ShowWindow(m_layering.window, SW_HIDE);
    }
    bool isVisible() const override { return m_layering.window && ::IsWindowVisible(m_layering.window); }

    // The window system never keeps the picture; the window paints from the
    // frame. alpha is never asked for (wantsAlpha is false).
    std::unique_ptr<NativeSurface> createNative(bool, bool) override
    {
        registerClass();
        const FormBody::Look& look = m_form.look();
        const DWORD style = look.bordered ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_POPUP;
        const DWORD extended = WS_EX_LAYERED;
        // The stored place in 96 dpi pixels, scaled as the frame is.
        const double scale = m_form.scale();
        const raster::Rect frame = m_form.deviceBounds();
        RECT outer{LONG(std::lround(look.rect.left * scale)), LONG(std::lround(look.rect.top * scale)), 0, 0};
        outer.right = outer.left + LONG(frame.width());
        outer.bottom = outer.top + LONG(frame.height());
        ::AdjustWindowRectEx(&outer, style, FALSE, extended);
        m_layering.window = ::CreateWindowExW(extended, LabelFormClass, ::win32::toWide(look.caption).c_str(), style,
            outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
            ::GetModuleHandleW(nullptr), this);
        if (!m_layering.window)
            throw systemFailure("the form's window cannot be made");
        if (const auto* icon = dynamic_cast<const Win32Icon*>(look.icon.get())) {
            ::SendMessageW(m_layering.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon->big));
            ::SendMessageW(m_layering.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon->small));
        }
        m_layering.apply();
        return std::make_unique<Win32Surface>(m_layering);
    }

    void repaint(raster::Rect logical) override
    {
        if (!m_layering.window)
            return;
        // Every device pixel the logical rectangle touches.
        const double scale = m_form.scale();
        const RECT device{LONG(std::floor(logical.left * scale)), LONG(std::floor(logical.top * scale)),
            LONG(std::ceil(logical.right * scale)), LONG(std::ceil(logical.bottom * scale))};
        ::InvalidateRect(m_layering.window, &device, FALSE);
    }

    void setOpacity(double opacity) override
    {
        m_layering.opacity = opacity;
        m_layering.apply();
    }

    HWND window() const { return m_layering.window; }

private:
    static void registerClass()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.lpszClassName = LabelFormClass;
        if (!::RegisterClassExW(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw systemFailure("the forms' window class cannot be registered");
    }

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = ::win32::windowObject<Win32LabelWindow>(window, message, lParam);
        if (!self)
            return ::DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
        case WM_PAINT: self->paint(); return 0;
        case WM_ERASEBKGND: return 1; // every pixel is painted from the frame
        case WM_MOUSEACTIVATE:
            if (!self->m_form.look().acceptsFocus)
                return MA_NOACTIVATE;
            break;
        case WM_DPICHANGED: {
            // Moved to a monitor of another DPI, the window takes the place
            // and size the system suggests (its size scaled by the new DPI);
            // the form's scale stays the one it was made at, so its texts
            // keep their device pixels, and the pixels beyond the frame are
            // the key's (see-through and click-through) or the back colour.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_CLOSE:
            // The form's end is the program's: nothing closes its window alone.
            return 0;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            self->m_layering.window = nullptr;
            break;
        default: break;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    // The frame's pixels (0xFFRRGGBB) are, byte for byte, a top-down 32-bit
    // BGRA DIB whose rows are the frame's stride apart.
    void paint()
    {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(m_layering.window, &paint);
        const raster::Rect part =
            raster::Rect{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom}.intersected(
                m_form.deviceBounds());
        if (dc && !part.isEmpty() && m_form.paintsItself()) {
            const compose::PixelView pixels = m_form.pixelsFor(part, m_scratch);
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = LONG(pixels.stride);
            info.bmiHeader.biHeight = -LONG(pixels.height);
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            ::SetDIBitsToDevice(dc, part.left, part.top, DWORD(pixels.width), DWORD(pixels.height), 0, 0, 0,
                UINT(pixels.height), pixels.bits, &info, DIB_RGB_COLORS);
        }
        if (dc)
            paintBeyondFrame(dc, paint.rcPaint);
        ::EndPaint(m_layering.window, &paint);
    }

    // The client area beyond the frame (only after a DPI change enlarged the
    // window): the key where there is one, the back colour otherwise.
    void paintBeyondFrame(HDC dc, const RECT& painted)
    {
        const raster::Rect frame = m_form.deviceBounds();
        const std::uint32_t pixel =
            m_layering.key ? *m_layering.key : raster::toPixel(control::resolveSystemColour(m_form.backColor()));
        HBRUSH brush = ::CreateSolidBrush(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
        if (!brush) {
            // Nothing may unwind through the system's dispatch of WM_PAINT.
            std::fprintf(stderr, "%s: the window's edge cannot be painted: %s\n", Runtime::programName().c_str(),
                ::win32::systemMessage(::GetLastError()).c_str());
            return;
        }
        const RECT right{std::max(painted.left, LONG(frame.right)), painted.top, painted.right, painted.bottom};
        const RECT below{painted.left, std::max(painted.top, LONG(frame.bottom)),
            std::min(painted.right, LONG(frame.right)), painted.bottom};
        for (const RECT& part : {right, below})
            if (part.left < part.right && part.top < part.bottom)
                ::FillRect(dc, &part, brush);
        ::DeleteObject(brush);
    }

    FormBody& m_form;
    Layering m_layering;
    std::vector<std::uint32_t> m_scratch;
};

} // namespace

std::unique_ptr<LabelWindow> Win32WindowSystem::makeLabelWindow(FormBody& form)
{
    return std::make_unique<Win32LabelWindow>(form);
}

void* nativeWindowOf(LabelForm& form)
{
    auto* window = dynamic_cast<Win32LabelWindow*>(&form.window());
    if (!window)
        throw std::logic_error("the form's window is not a Win32 window");
    return window->window();
}

} // namespace forms::win32
