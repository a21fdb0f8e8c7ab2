#pragma once

#include "platform/forms/FormBody.h"

#include <memory>

namespace forms {

class DesignNode;

// A form of labels and timers alone (FormBody) on a plain Qt window: no
// widgets, so a program made only of such forms needs no widget library.
// Child blocks other than "Label" and "Timer" are design mistakes.
class LabelForm : public FormBody {
public:
    // scale: device pixels per 96 dpi pixel; 0 takes the device pixel ratio of
    // the screen at the form's stored position.
    explicit LabelForm(const DesignNode& design, double scale = 0);
    ~LabelForm() override;

    void show();
    void hide();
    bool isVisible() const;
    // The Qt window that shows the form.
    QWindow& window();

private:
    class Window;

    bool isShown() const override { return isVisible(); }
    QWindow* createNative(bool alpha) override;
    bool holdsControls() const override { return false; }
    void repaintPart(const QRect& logical) override;
    void setOpacity(double opacity) override;

    std::unique_ptr<Window> m_window;
};

} // namespace forms
