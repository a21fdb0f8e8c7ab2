#pragma once

#include "platform/forms/FormBody.h"

#include <memory>

namespace forms {

class DesignNode;

// A form of labels and timers alone (FormBody) on a plain window of its
// window system (LabelWindow): no widgets, so a program made only of such
// forms needs no widget library. Child blocks other than "Label" and "Timer"
// are design mistakes.
class LabelForm : public FormBody {
public:
    // scale: device pixels per 96 dpi pixel; 0 takes the scale of the screen
    // at the form's stored position.
    LabelForm(const DesignNode& design, WindowSystem& system, double scale = 0);
    ~LabelForm() override;

    void show();
    void hide();
    bool isVisible() const;
    // The window that shows the form.
    LabelWindow& window() { return *m_window; }

private:
    bool isShown() const override { return isVisible(); }
    std::unique_ptr<NativeSurface> createNative(bool alpha, bool keepPicture) override;
    bool holdsControls() const override { return false; }
    void repaintPart(raster::Rect logical) override;
    void setOpacity(double opacity) override;

    std::unique_ptr<LabelWindow> m_window;
};

} // namespace forms
