#pragma once

#include "backends/qt/widgets/TabOrder.h"
#include "platform/forms/FormBody.h"

#include <QWidget>

#include <string_view>
#include <vector>

namespace forms {

class DesignNode;
class PictureBox;

// A top-level widget built from a stored design's "Form" block (FormBody),
// with its windowed controls: "PictureBox" child blocks, which lie above all
// labels. The picture boxes' TabIndex keys place them in the form's tab order
// (TabOrder), and the first control in it that takes the focus by tab has it
// when the form is first shown. User-drawn controls are built on the form by
// their host (forms::host::UserControlHost), which adds them to the same tab
// order. A form of labels and timers alone needs no widgets: LabelForm.
class Form : public QWidget, public FormBody {
    Q_OBJECT
public:
    // scale: device pixels per 96 dpi pixel; 0 takes the device pixel ratio of
    // the screen at the form's stored position.
    explicit Form(const DesignNode& design, double scale = 0);
    ~Form() override;

    PictureBox& pictureBox(std::string_view name);
    // In tab order.
    std::vector<PictureBox*> pictureBoxes();
    // The one tab order of the form's windowed controls: its picture boxes
    // and the controls a host built on it.
    TabOrder& tabOrder() { return TabOrder::of(*this); }

protected:
    void setVisible(bool visible) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isShown() const override { return isVisible(); }
    std::unique_ptr<NativeSurface> createNative(bool alpha, bool keepPicture) override;
    bool holdsControls() const override;
    void repaintPart(raster::Rect logical) override;
    void setOpacity(double opacity) override { setWindowOpacity(opacity); }

    // In the order of the design.
    std::vector<PictureBox*> m_pictureBoxes;
};

} // namespace forms
