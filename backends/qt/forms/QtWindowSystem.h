#pragma once

#include "platform/forms/FormBody.h"
#include "platform/forms/WindowSystem.h"

#include <QIcon>

namespace forms::qt {

// A window icon as Qt keeps it: every size of the file.
class QtIcon final : public WindowIcon {
public:
    explicit QtIcon(QIcon icon)
        : icon(std::move(icon))
    {
    }
    const QIcon icon;
};

// The window system of forms on Qt: screens by their device pixel ratio,
// pictures and icons by Qt's image readers (files and Qt resources), fonts
// registered with Qt's font database, designs from files and resources, and
// forms of labels on plain Qt windows.
class QtWindowSystem final : public WindowSystem {
public:
    double scaleAt(raster::Point logical) const override;
    bool wantsAlpha() const override;
    PictureImage readPicture(const std::string& path, std::int32_t width, std::int32_t height, double scale) override;
    std::unique_ptr<WindowIcon> readIcon(const std::string& path) override;
    bool addFont(const std::filesystem::path& path) override;
    DesignNode readDesign(const std::string& path) override;
    std::unique_ptr<LabelWindow> makeLabelWindow(FormBody& form) override;
};

// The window's icon, or a null one.
const QIcon& iconOf(const FormBody& form);
// The window flags of what a design says of its window.
Qt::WindowFlags windowFlags(const FormBody& form);

} // namespace forms::qt
