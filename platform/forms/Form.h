#pragma once

#include "platform/forms/FrameComposer.h"
#include "platform/forms/Label.h"
#include "platform/forms/NativeWindow.h"
#include "platform/forms/TabOrder.h"
#include "platform/forms/Timer.h"
#include "platform/raster/Colour.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace forms {

class DesignNode;
class PictureBox;

// A top-level window built from a stored design's "Form" block, with its
// windowless labels, its timers and its windowed controls.
//
// Design keys: Left, Top, Width, Height (twips; the window opens at this
// position), Caption, BorderStyle (0: no border, no title bar; 1: a fixed
// frame), ShowInTaskbar, AcceptsFocus (False: never takes the keyboard focus
// and is shown without activation), BackColor, ForeColor, Picture (a file or
// Qt resource drawn unscaled from the top-left corner over BackColor, under
// the labels) and Icon (the window's icon). Child blocks: "Label", "Timer"
// and "PictureBox"; labels listed later lie above earlier ones, and picture
// boxes, being windows, above all labels. The picture boxes' TabIndex keys
// place them in the form's tab order (TabOrder), and the first control in it
// that takes the focus by tab has it when the form is first shown. User-drawn
// controls are built on the form by their host
// (forms::host::UserControlHost), which adds them to the same tab order.
//
// The form draws itself from a frame it recomposes only where a label
// changed, and, with a colour key, hands the window system only the change of
// its shape.
class Form : public QWidget {
    Q_OBJECT
public:
    static constexpr int GWL_EXSTYLE = -20;
    static constexpr std::uint32_t WS_EX_LAYERED = 0x80000;
    static constexpr std::uint32_t LWA_COLORKEY = 0x1;
    static constexpr std::uint32_t LWA_ALPHA = 0x2;

    // scale: device pixels per 96 dpi pixel; 0 takes the device pixel ratio of
    // the screen at the form's stored position.
    explicit Form(const DesignNode& design, double scale = 0);
    ~Form() override;

    // Runs the load handler, then starts the enabled timers. A RunTimeError
    // from the handler passes through.
    void load(const std::function<void()>& handler);

    Label& label(QStringView name, int index = -1);
    Timer& timer(QStringView name);
    PictureBox& pictureBox(QStringView name);
    // In tab order.
    std::vector<PictureBox*> pictureBoxes();
    // The one tab order of the form's windowed controls: its picture boxes
    // and the controls a host built on it.
    TabOrder& tabOrder() { return TabOrder::of(*this); }
    // Bottom first.
    const std::vector<Label*>& labels() const { return m_labelOrder; }

    raster::Colour backColor() const { return m_backColor; }
    void setBackColor(raster::Colour colour);

    // The extended window style; only WS_EX_LAYERED means anything here.
    std::int32_t windowLong(int index) const;
    void setWindowLong(int index, std::int32_t value);
    // With WS_EX_LAYERED and LWA_COLORKEY, every pixel of exactly the key
    // colour is neither drawn nor hit by the mouse and all others are drawn
    // opaque; LWA_ALPHA sets the opacity of the whole window.
    void setLayeredWindowAttributes(raster::Colour key, std::uint8_t alpha, std::uint32_t flags);

    double scale() const { return m_scale; }
    // The composed picture in device pixels and, with a colour key, the pixels
    // that are drawn (the window's shape).
    const QImage& frame() const { return m_composer.frame(); }
    QRegion shape() const { return m_composer.drawn(); }
    // Brings the frame up to date with the labels now, rather than when
    // control returns to the event loop.
    void flushChanges();

protected:
    void setVisible(bool visible) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void markDirty(const QRect& deviceRect);
    void applyColourKey();
    void seeThroughChanged();
    // The device pixels of deviceRect as the window takes them: the frame's,
    // or with the key see-through by alpha.
    QImage pictureFor(const QRect& deviceRect) const;
    // Into the window system's keeping; drawn: the frame's drawn pixels.
    void storeWholePicture(const QRegion& drawn);
    // After the way of drawing changed: every pixel and the whole shape again.
    void showWholePicture();
    QRect toLogical(const QRect& deviceRect) const;

    double m_scale;
    raster::Colour m_backColor;
    std::int32_t m_exStyle = 0;
    std::optional<raster::Colour> m_layeredKey;
    bool m_showInTaskbar = true;
    std::vector<std::unique_ptr<Label>> m_labels;
    std::vector<Label*> m_labelOrder;
    std::vector<std::unique_ptr<Timer>> m_timers;
    // In the order of the design.
    std::vector<PictureBox*> m_pictureBoxes;
    FrameComposer m_composer;
    QRect m_dirty;
    bool m_flushPosted = false;
    std::unique_ptr<NativeWindow> m_native;
};

} // namespace forms
