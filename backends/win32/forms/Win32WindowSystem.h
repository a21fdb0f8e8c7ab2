#pragma once

#include "backends/win32/forms/Win32Api.h"
#include "platform/forms/FormBody.h"
#include "platform/forms/WindowSystem.h"

namespace forms::win32 {

// A window icon as the system keeps it: the sizes of a window's title bar
// and its Alt+Tab entry.
class Win32Icon final : public WindowIcon {
public:
    Win32Icon(HICON big, HICON small)
        : big(big)
        , small(small)
    {
    }
    ~Win32Icon() override;
    Win32Icon(const Win32Icon&) = delete;
    Win32Icon& operator=(const Win32Icon&) = delete;

    const HICON big;
    const HICON small;
};

// The window system of forms on Win32: monitors by their DPI, pictures
// through WIC, icons and designs from files or from the program's resources
// (a path ":/a/b" names the resource "a/b": RCDATA for designs and pictures,
// an icon group for icons), fonts registered for this process alone, and
// forms of labels on layered popup windows that paint themselves.
class Win32WindowSystem final : public WindowSystem {
public:
    double scaleAt(raster::Point logical) const override;
    // A layered window's colour key is the system's own see-through, with or
    // without the desktop compositor: no alpha channel is needed.
    bool wantsAlpha() const override { return false; }
    PictureImage readPicture(const std::string& path, std::int32_t width, std::int32_t height, double scale) override;
    std::unique_ptr<WindowIcon> readIcon(const std::string& path) override;
    bool addFont(const std::filesystem::path& path) override;
    DesignNode readDesign(const std::string& path) override;
    std::unique_ptr<LabelWindow> makeLabelWindow(FormBody& form) override;
};

} // namespace forms::win32
