/*
 * Implements the window system's calls on Win32, WIC and GDI. start() comes first: it makes the
 * process DPI aware, joins COM, installs the event loop and then hands out the one window system.
 * Pictures, icons and designs share a path from there: resourceName() tells whether the given path
 * means a resource of the program, and an empty answer sends the reader to a file on disk.
 * Failures differ by kind: a design throws a DesignError, an icon that cannot be loaded comes back
 * as null, and a font is reported on stderr.
 */
#include "backends/win32/forms/Win32WindowSystem.h"

#include "backends/win32/forms/WicPicture.h"
#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/forms/Win32EventLoop.h"
#include "backends/win32/text/GdiGlyphSource.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "platform/forms/Runtime.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace forms::win32 {

namespace {

// Looked up at run time: per-monitor DPI awareness (Windows 10 1703 and
// later), the DPI of one monitor (Windows 8.1 and later).
template <typename Call> Call systemCall(const wchar_t* library, const char* name)
{
    // A module already in the process is reused, and one loaded here is never freed, so the
    // pointer stays valid. Null means that the library or the function is not there, and the
    // caller needs a fallback.
    HMODULE module = ::GetModuleHandleW(library);
    if (!module)
        module = ::LoadLibraryW(library);
    return module ? reinterpret_cast<Call>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

// Has to run before the first window or DPI query: to a process that is not DPI aware Windows
// reports 96 dpi and stretches its windows itself.
void becomeDpiAware()
{
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto setContext = systemCall<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        // Fails when the program's manifest already said so: nothing to do.
        setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        return;
    }
    ::SetProcessDPIAware();
}

std::string fileNameOf(const std::string& path)
{
    // Either separator counts: "a\b/c.txt" gives "c.txt", and a path without one is returned
    // whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

Win32Icon::~Win32Icon()
{
    if (big)
        ::DestroyIcon(big);
    // readIcon() stores one handle in both places when just one size could be loaded, and a handle
    // may be destroyed only once.
    if (small && small != big)
        ::DestroyIcon(small);
}

double Win32WindowSystem::scaleAt(raster::Point logical) const
{
    // The point is looked up as it stands: the monitors' places are in
    // device pixels, and which monitor a 96 dpi point lies on is known only
    // once the monitor's scale is.
    HMONITOR monitor = ::MonitorFromPoint(POINT{logical.x, logical.y}, MONITOR_DEFAULTTOPRIMARY);
    using GetDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // A missing library or function, or a failed call, falls through to the DPI of the screen as a
    // whole.
    if (const auto getDpi = systemCall<GetDpi>(L"shcore.dll", "GetDpiForMonitor")) {
        UINT x = 0;
        UINT y = 0;
        // 96 dpi is scale 1, so a monitor at 144 dpi gives 1.5.
        if (SUCCEEDED(getDpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x > 0)
            return x / 96.0;
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Chains WIC sources, first a clipper and then, unless the scale is 1, a scaler, and copies the
// pixels from the last one. The width and height are in unscaled picture pixels; the returned
// picture is in device pixels.
PictureImage Win32WindowSystem::readPicture(
    const std::string& path, std::int32_t width, std::int32_t height, double scale)
{
    const std::wstring resource = resourceName(path);
    const WicPicture decoded =
        resource.empty() ? WicPicture::fromFile(::win32::toWide(path)) : WicPicture::fromResource(resource);
    IWICImagingFactory& factory = decoded.factory();
    const UINT fullWidth = decoded.width();
    const UINT fullHeight = decoded.height();
    // The top-left part the window shows, decoded alone.
    const WICRect clip{0, 0, INT(std::min<UINT>(UINT(std::max(width, 0)), fullWidth)),
        INT(std::min<UINT>(UINT(std::max(height, 0)), fullHeight))};
    // A negative size was clamped to 0 above, so it ends here too, with an empty picture instead
    // of an error.
    if (clip.Width == 0 || clip.Height == 0)
        return {};
    ComPtr<IWICBitmapClipper> clipper;
    checkCom(factory.CreateBitmapClipper(clipper.put()), "no clipper");
    checkCom(clipper->Initialize(&decoded.frame(), &clip), "cannot be clipped");
    IWICBitmapSource* source = clipper.get();
    ComPtr<IWICBitmapScaler> scaler;
    UINT outWidth = UINT(clip.Width);
    UINT outHeight = UINT(clip.Height);
    if (scale != 1) {
        // As many device pixels as the part covers, rounded up.
        outWidth = UINT(std::ceil(clip.Width * scale));
        // A picture of 80 x 60 asked for at 100 x 50 is clipped to 80 x 50; at scale 1.25 that
        // makes 100 x 63, as 62.5 rounds up.
        outHeight = UINT(std::ceil(clip.Height * scale));
        checkCom(factory.CreateBitmapScaler(scaler.put()), "no scaler");
        checkCom(scaler->Initialize(source, outWidth, outHeight, WICBitmapInterpolationModeFant), "cannot be scaled");
        source = scaler.get();
    }
    // Premultiplied BGRA bytes are premultiplied 0xAARRGGBB words on a
    // little-endian machine.
    PictureImage picture;
    picture.width = std::int32_t(outWidth);
    picture.height = std::int32_t(outHeight);
    picture.pixels = WicPicture::pixels(factory, *source, GUID_WICPixelFormat32bppPBGRA, outWidth, outHeight);
    return picture;
}

std::unique_ptr<WindowIcon> Win32WindowSystem::readIcon(const std::string& path)
{
    const std::wstring resource = resourceName(path);
    const std::wstring file = resource.empty() ? ::win32::toWide(path) : std::wstring();
    HINSTANCE module = resource.empty() ? nullptr : ::GetModuleHandleW(nullptr);
    const UINT flags = resource.empty() ? LR_LOADFROMFILE : 0;
    // Points into one of the two strings above, which therefore have to live until both sizes are
    // loaded.
    const wchar_t* name = resource.empty() ? file.c_str() : resource.c_str();
    // Asks for the exact size the system uses, so that an icon with several images can supply the
    // best match for each. The handles are not shared ones, so Win32Icon has to destroy them.
    const auto load = [&](int widthMetric, int heightMetric) {
        return static_cast<HICON>(::LoadImageW(
            module, name, IMAGE_ICON, ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric), flags));
    };
    HICON big = load(SM_CXICON, SM_CYICON);
    HICON small = load(SM_CXSMICON, SM_CYSMICON);
    if (!big && !small)
        return nullptr;
    // One size that failed is replaced by the other, so neither handle of a Win32Icon made here is
    // null.
    return std::make_unique<Win32Icon>(big ? big : small, small ? small : big);
}

bool Win32WindowSystem::addFont(const std::filesystem::path& path)
{
    // The call returns the number of faces added, so 0 is the failure.
    if (::AddFontResourceExW(path.wstring().c_str(), FR_PRIVATE, nullptr) > 0) {
        // GDI tells no process of the fonts it adds itself.
        text::gdiFontsChanged();
        return true;
    }
    std::fprintf(stderr, "%s: the font file \"%s\" cannot be registered (%s); its faces are replaced\n",
        Runtime::programName().c_str(), ::win32::toUtf8(path.wstring()).c_str(),
        ::win32::systemMessage(::GetLastError()).c_str());
    return false;
}

// Errors carry the bare file name, whether the design comes from a resource or from disk.
DesignNode Win32WindowSystem::readDesign(const std::string& path)
{
    const std::string name = fileNameOf(path);
    const std::wstring resource = resourceName(path);
    if (!resource.empty()) {
        const ResourceBytes bytes = rcdata(resource);
        if (!bytes.found)
            throw DesignError(name, 0, {}, "is not built into the program");
        return DesignReader::read(std::string_view(reinterpret_cast<const char*>(bytes.data), bytes.size), name);
    }
    // Binary mode hands the reader the bytes as stored, with line ends untranslated, just as a
    // resource does.
    std::ifstream file(std::filesystem::path(::win32::toWide(path)), std::ios::binary);
    if (!file)
        throw DesignError(name, 0, {}, "cannot be opened");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw DesignError(name, 0, {}, "cannot be read");
    return DesignReader::read(text, name);
}

WindowSystem& start(const std::string& programName)
{
    static Win32WindowSystem system;
    static std::unique_ptr<Win32EventLoop> loop;
    // Later calls change nothing, and their program name is ignored. The loop is set only after
    // COM has started, so a call that threw can be repeated.
    if (loop)
        return system;
    becomeDpiAware();
    // Apartment-threaded, as a thread with windows is; S_FALSE when the
    // thread had joined already.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // RPC_E_CHANGED_MODE means the thread already joined COM with another threading model; COM is
    // usable then, so the start goes on.
    if (FAILED(com) && com != RPC_E_CHANGED_MODE)
        throw std::runtime_error("COM cannot be started: " + comMessage(com));
    loop = std::make_unique<Win32EventLoop>(programName);
    Runtime::setEventLoop(*loop);
    return system;
}

} // namespace forms::win32
