#include "backends/win32/forms/Win32FormWindow.h"

#include "backends/win32/forms/Win32WindowSystem.h"
#include "platform/control/SystemColour.h"
#include "platform/forms/Runtime.h"
#include "platform/raster/Image.h"
#include "platform/raster/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace forms::win32 {

namespace {

std::runtime_error systemFailure(const char* what)
{
    return std::runtime_error(std::string(what) + ": " + ::win32::systemMessage(::GetLastError()));
}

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

// The client area beyond the frame: the key where there is one, the back
// colour otherwise.
void paintBeyondFrame(HDC dc, const RECT& painted, const FormBody& form, std::optional<std::uint32_t> key)
{
    const raster::Rect frame = form.deviceBounds();
    const std::uint32_t pixel = key ? *key : raster::toPixel(control::resolveSystemColour(form.backColor()));
    HBRUSH brush = ::CreateSolidBrush(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
    if (!brush) {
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

} // namespace

void Layering::apply() const
{
    if (!window)
        return;
    const bool layered = (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    if (!layered) {
        if (!key && opacity >= 1)
            return;
        addExtendedStyle(window, WS_EX_LAYERED);
    }
    // A layered window with neither key nor opacity is drawn as a plain one.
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

HWND makeFormWindow(const FormBody& form, const wchar_t* windowClass, DWORD style, DWORD extended, void* self)
{
    const FormBody::Look& look = form.look();
    const double scale = form.scale();
    const raster::Rect frame = form.deviceBounds();
    // The stored place in whole device pixels, halves to the even neighbour
    // as the frame's size.
    RECT outer{
        LONG(raster::roundHalfEven(look.rect.left * scale)), LONG(raster::roundHalfEven(look.rect.top * scale)), 0, 0};
    outer.right = outer.left + LONG(frame.width());
    outer.bottom = outer.top + LONG(frame.height());
    ::AdjustWindowRectEx(&outer, style, FALSE, extended);
    HWND window =
        ::CreateWindowExW(extended, windowClass, ::win32::toWide(look.caption).c_str(), style, outer.left, outer.top,
            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, ::GetModuleHandleW(nullptr), self);
    if (!window)
        throw systemFailure("the form's window cannot be made");
    if (const auto* icon = dynamic_cast<const Win32Icon*>(look.icon.get())) {
        ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon->big));
        ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon->small));
    }
    return window;
}

std::unique_ptr<NativeSurface> makeSurface(Layering& layering) { return std::make_unique<Win32Surface>(layering); }

// The frame's pixels (0xFFRRGGBB) are, byte for byte, a top-down 32-bit BGRA
// DIB whose rows are the frame's stride apart.
void paintFrame(
    HWND window, const FormBody& form, std::optional<std::uint32_t> key, std::vector<std::uint32_t>& scratch)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    if (!dc) {
        std::fprintf(stderr, "%s: the window cannot be painted: %s\n", Runtime::programName().c_str(),
            ::win32::systemMessage(::GetLastError()).c_str());
        ::EndPaint(window, &paint);
        return;
    }
    const raster::Rect part =
        raster::Rect{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom}.intersected(
            form.deviceBounds());
    if (!part.isEmpty() && form.paintsItself()) {
        const compose::PixelView pixels = form.pixelsFor(part, scratch);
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
    paintBeyondFrame(dc, paint.rcPaint, form, key);
    ::EndPaint(window, &paint);
}

} // namespace forms::win32
