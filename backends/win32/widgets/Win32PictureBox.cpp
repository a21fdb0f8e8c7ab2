#include "backends/win32/widgets/Win32PictureBox.h"

#include "backends/win32/host/Win32ControlWindows.h"
#include "platform/raster/Rounding.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace forms::win32 {

namespace {

constexpr wchar_t PictureBoxClass[] = L"QuillometPictureBox";

std::runtime_error systemFailure(const char* what)
{
    return std::runtime_error(std::string(what) + ": " + ::win32::systemMessage(::GetLastError()));
}

// Nothing may unwind through the system's dispatch of a message.
void reportFailure(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", what, ::win32::systemMessage(::GetLastError()).c_str());
}

// A device pixel of the window's client area as the box's own 96 dpi pixel,
// scaled by the box's own ratio of pixels to device pixels, so that exactly
// the window's pixels lie over the box; signed, as a captured pointer may lie
// left of or above the window.
std::int32_t toBoxPixel(int device, int deviceExtent, int boxExtent)
{
    if (deviceExtent <= 0)
        return device;
    return std::int32_t(std::floor(double(device) * boxExtent / deviceExtent));
}

} // namespace

Win32PictureBox::Win32PictureBox(
    const DesignNode& design, WindowSystem& system, HWND form, double scale, host::Win32ControlWindows& tabOrder)
    : m_model(design, system)
    , m_pixels(m_model.paint())
    , m_tabOrder(tabOrder)
{
    // No CS_DBLCLKS: a second press soon after the first is a press too.
    ::win32::registerWindowClass({PictureBoxClass, windowProcedure}, "the picture boxes'");
    const raster::Rect rect = m_model.rect();
    // Each edge as device pixels round (halves to the even neighbour).
    const auto device = [&](std::int32_t logical) { return int(raster::roundHalfEven(logical * scale)); };
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (m_model.tabStop() ? WS_TABSTOP : 0);
    ::CreateWindowExW(0, PictureBoxClass, ::win32::toWide(m_model.name()).c_str(), style, device(rect.left),
        device(rect.top), device(rect.right) - device(rect.left), device(rect.bottom) - device(rect.top), form, nullptr,
        ::GetModuleHandleW(nullptr), this);
    if (!m_window)
        throw systemFailure("the picture box's window cannot be made");
    m_tabOrder.addWindow(m_window, m_model.tabIndex());
}

Win32PictureBox::~Win32PictureBox()
{
    if (m_window)
        ::DestroyWindow(m_window);
}

LRESULT CALLBACK Win32PictureBox::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = ::win32::windowObject<Win32PictureBox>(window, message, lParam);
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE)
        self->m_window = window;
    try {
        if (self->handle(message, wParam, lParam))
            return message == WM_ERASEBKGND || message == WM_XBUTTONDOWN || message == WM_XBUTTONUP ? 1 : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "a picture box's message failed: %s\n", error.what());
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Whether the message is handled here, leaving the system's default out.
bool Win32PictureBox::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    using Button = PictureBoxModel::Button;
    switch (message) {
    case WM_PAINT: paint(); return true;
    case WM_ERASEBKGND: return true; // every pixel comes from the model
    case WM_LBUTTONDOWN: press(Button::Left, lParam); return true;
    case WM_RBUTTONDOWN: press(Button::Right, lParam); return true;
    case WM_MBUTTONDOWN: press(Button::Middle, lParam); return true;
    case WM_XBUTTONDOWN: press(Button::Other, lParam); return true;
    case WM_LBUTTONUP: release(Button::Left, lParam); return true;
    case WM_RBUTTONUP: release(Button::Right, lParam); return true;
    case WM_MBUTTONUP: release(Button::Middle, lParam); return true;
    case WM_XBUTTONUP: release(Button::Other, lParam); return true;
    case WM_KEYDOWN:
        if (wParam != VK_TAB)
            return false;
        m_tabOrder.tabFrom(m_window, (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return true;
    case WM_CHAR:
        // The tab key's character goes with its move of the focus.
        return wParam == '\t';
    case WM_SETFOCUS: m_tabOrder.focusedIn(m_window); return true;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        m_tabOrder.windowGone(m_window);
        m_window = nullptr;
        return false;
    default: return false;
    }
}

void Win32PictureBox::press(PictureBoxModel::Button button, LPARAM lParam)
{
    // A press of any button gives the focus, as the tab key does.
    if (::GetFocus() != m_window)
        ::SetFocus(m_window);
    m_model.press(button, boxPoint(lParam));
    if (m_model.isArmed() && ::GetCapture() != m_window)
        ::SetCapture(m_window);
}

void Win32PictureBox::release(PictureBoxModel::Button button, LPARAM lParam)
{
    // A release of the left button disarms the box: the pointer is let go
    // of first, so that a click handler that opens a box finds it free.
    if (button == PictureBoxModel::Button::Left && ::GetCapture() == m_window && !::ReleaseCapture())
        reportFailure("the picture box cannot let go of the pointer");
    m_model.release(button, boxPoint(lParam));
}

// The pixels' words are 0xFFRRGGBB, byte for byte a top-down 32-bit BGRA
// DIB, stretched to the window's device pixels (nearest pixel) at another
// scale than 1.
raster::Point Win32PictureBox::boxPoint(LPARAM lParam) const
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    return {toBoxPixel(static_cast<short>(LOWORD(lParam)), client.right, m_pixels.width()),
        toBoxPixel(static_cast<short>(HIWORD(lParam)), client.bottom, m_pixels.height())};
}

void Win32PictureBox::paint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_window, &paint);
    if (!dc) {
        reportFailure("the picture box cannot be painted");
        ::EndPaint(m_window, &paint);
        return;
    }
    const int width = m_pixels.width();
    const int height = m_pixels.height();
    RECT client{};
    ::GetClientRect(m_window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (width > 0 && height > 0) {
        ::SetStretchBltMode(dc, COLORONCOLOR);
        if (::StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, width, height, m_pixels.bits(), &info,
                DIB_RGB_COLORS, SRCCOPY) == 0)
            reportFailure("the picture box's pixels cannot be painted");
    }
    ::EndPaint(m_window, &paint);
}

} // namespace forms::win32
