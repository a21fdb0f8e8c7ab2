#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/forms/Win32FormWindow.h"
#include "backends/win32/forms/Win32WindowSystem.h"
#include "platform/forms/LabelForm.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace forms::win32 {

namespace {

constexpr wchar_t LabelFormClass[] = L"QuillometLabelForm";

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
    // frame. alpha is never asked for (wantsAlpha is false). The window is
    // layered from the start, so that the key and the opacity are both its
    // attributes.
    std::unique_ptr<NativeSurface> createNative(bool, bool) override
    {
        registerClass();
        const DWORD style =
            m_form.look().bordered ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_POPUP;
        m_layering.window = makeFormWindow(m_form, LabelFormClass, style, WS_EX_LAYERED, this);
        m_layering.apply();
        return makeSurface(m_layering);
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
    static void registerClass() { ::win32::registerWindowClass({LabelFormClass, windowProcedure}, "the forms'"); }

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = ::win32::windowObject<Win32LabelWindow>(window, message, lParam);
        if (!self)
            return ::DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
        case WM_PAINT: paintFrame(window, self->m_form, self->m_layering.key, self->m_scratch); return 0;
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
