#include "backends/win32/widgets/Win32Form.h"

#include "backends/win32/forms/Win32Backend.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignNode.h"
#include "platform/forms/Runtime.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace forms::win32 {

namespace {

constexpr wchar_t FormClass[] = L"QuillometForm";

} // namespace

Win32Form::Win32Form(const DesignNode& design, double scale)
    : FormBody(design, start(Runtime::programName()), scale)
{
    ::win32::registerWindowClass({FormClass, windowProcedure}, "the forms'");
    // Fixed: a title and a close button, no sizing border, no maximize box.
    const DWORD style = (look().bordered ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU : WS_POPUP) | WS_CLIPCHILDREN;
    m_layering.window = makeFormWindow(*this, FormClass, style, 0, this);
    try {
        m_controlWindows = std::make_unique<host::Win32ControlWindows>(m_layering.window);
        for (const DesignNode* child : otherChildren()) {
            if (!child->isKind("PictureBox"))
                refuseChild(*child);
            for (const auto& other : m_pictureBoxes) {
                if (sameIdentifier(other->model().name(), child->name()))
                    child->fail(child->line(), {}, "a second picture box \"" + child->name() + '"');
            }
            m_pictureBoxes.push_back(std::make_unique<Win32PictureBox>(
                *child, windowSystem(), m_layering.window, this->scale(), *m_controlWindows));
        }
    } catch (...) {
        m_pictureBoxes.clear();
        ::DestroyWindow(m_layering.window);
        throw;
    }
    m_controlWindows->linkTabOrder();
    m_controlWindows->focusFirst();
}

Win32Form::~Win32Form()
{
    // The picture boxes' windows first, while the tab order they leave is
    // there; then the form's, which ends the control windows' following of
    // it.
    m_pictureBoxes.clear();
    if (m_layering.window)
        ::DestroyWindow(m_layering.window);
}

void Win32Form::show()
{
    // The whole picture is handed over once for each time the window is mapped.
    if (!isShown())
        prepareShow();
    ::ShowWindow(m_layering.window, look().acceptsFocus ? SW_SHOW : SW_SHOWNA);
    if (look().acceptsFocus) {
        ::SetForegroundWindow(m_layering.window);
        ::SetActiveWindow(m_layering.window);
        m_controlWindows->focusFirst();
    }
    ::UpdateWindow(m_layering.window);
}

Win32PictureBox& Win32Form::pictureBox(std::string_view name)
{
    for (const auto& box : m_pictureBoxes) {
        if (sameIdentifier(box->model().name(), name))
            return *box;
    }
    throw DesignError(look().name, 0, {}, "the form has no picture box " + std::string(name));
}

bool Win32Form::isShown() const { return m_layering.window && ::IsWindowVisible(m_layering.window); }

// The window was made with the form; it paints itself from the frame, so
// keepPicture is never taken, and alpha is never asked for (wantsAlpha is
// false).
std::unique_ptr<NativeSurface> Win32Form::createNative(bool, bool) { return makeSurface(m_layering); }

bool Win32Form::holdsControls() const { return ::GetWindow(m_layering.window, GW_CHILD) != nullptr; }

void Win32Form::repaintPart(raster::Rect logical)
{
    if (!m_layering.window)
        return;
    // Every device pixel the logical rectangle touches.
    const double factor = scale();
    const RECT device{LONG(std::floor(logical.left * factor)), LONG(std::floor(logical.top * factor)),
        LONG(std::ceil(logical.right * factor)), LONG(std::ceil(logical.bottom * factor))};
    ::InvalidateRect(m_layering.window, &device, FALSE);
}

void Win32Form::setOpacity(double opacity)
{
    m_layering.opacity = opacity;
    m_layering.apply();
}

LRESULT CALLBACK Win32Form::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = ::win32::windowObject<Win32Form>(window, message, lParam);
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: paintFrame(window, *self, self->m_layering.key, self->m_scratch); return 0;
    case WM_ERASEBKGND: return 1; // every pixel is painted from the frame
    case WM_MOUSEACTIVATE:
        if (!self->look().acceptsFocus)
            return MA_NOACTIVATE;
        break;
    case WM_CLOSE:
        // Closed by the user (Alt+F4, the taskbar's Close), a program's form
        // of windowed controls ends it, as the last window closed does on
        // Qt: left open, it would ignore the user; destroyed, the program
        // would run on without a window.
        ::ShowWindow(window, SW_HIDE);
        Runtime::end();
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->m_layering.window = nullptr;
        break;
    default: break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace forms::win32
