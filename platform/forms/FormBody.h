#pragma once

#include "platform/compose/FrameComposer.h"
#include "platform/forms/Label.h"
#include "platform/forms/NativeWindow.h"
#include "platform/forms/Timer.h"
#include "platform/raster/Colour.h"

#include <QIcon>
#include <QObject>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QPainter;
class QWindow;

namespace forms {

class DesignNode;

// A form apart from the top-level window that shows it: what its stored
// design's "Form" block says of the window, its windowless labels and its
// timers, the frame it composes from them, its colour key, and the hand-off
// of its picture and shape to the window system. A Form shows a body on a
// widget, among windowed controls; a LabelForm on a plain Qt window.
//
// Design keys: Left, Top, Width, Height (twips; the window opens at this
// position), Caption, BorderStyle (0: no border, no title bar; 1: a fixed
// frame), ShowInTaskbar, AcceptsFocus (False: no window manager ever gives it
// the keyboard focus or marks it for attention, and it is stacked as any new
// window is, above the windows present), BackColor, ForeColor, Picture (a file or
// Qt resource drawn unscaled from the top-left corner over BackColor, under
// the labels) and Icon (the window's icon). Child blocks: "Label" and
// "Timer"; labels listed later lie above earlier ones. Other child blocks are
// left to the window (otherChildren()).
//
// The body recomposes its frame only where a label changed, and, with a
// colour key, hands the window system only the change of its shape.
class FormBody {
public:
    FormBody(const FormBody&) = delete;
    FormBody& operator=(const FormBody&) = delete;
    virtual ~FormBody();

    // Runs the load handler, then starts the enabled timers. A RunTimeError
    // from the handler passes through.
    void load(const std::function<void()>& handler);

    Label& label(std::string_view name, int index = -1);
    Timer& timer(std::string_view name);
    // Bottom first.
    const std::vector<Label*>& labels() const { return m_labelOrder; }

    raster::Colour backColor() const { return m_backColor; }
    void setBackColor(raster::Colour colour);

    // A layered window shows its colour key (below); a plain one ignores it.
    bool isLayered() const { return m_layered; }
    void setLayered(bool layered);
    // While the window is layered, every pixel of exactly the key colour is
    // neither drawn nor hit by the mouse and all others are drawn opaque.
    // nullopt: no key.
    void setColourKey(std::optional<raster::Colour> key);
    // The opacity of the whole window, 0 to 1.
    void setUniformOpacity(double opacity) { setOpacity(opacity); }

    double scale() const { return m_scale; }
    // A copy of the composed picture in device pixels and, with a colour key,
    // the pixels that are drawn (the window's shape).
    QImage frame() const;
    QRegion shape() const;
    // Brings the frame up to date with the labels now, rather than when the
    // running handler returns or control goes back to the event loop.
    void flushChanges();

protected:
    // scale: device pixels per 96 dpi pixel; 0 takes the device pixel ratio of
    // the screen at the form's stored position.
    FormBody(const DesignNode& design, double scale);

    // What the design says of the window.
    const QString& designName() const { return m_name; }
    QRect logicalRect() const { return m_logicalRect; }
    Qt::WindowFlags designFlags() const { return m_windowFlags; }
    const QString& caption() const { return m_caption; }
    // Null when the design names none.
    const QIcon& icon() const { return m_icon; }
    // The child blocks neither a label nor a timer, in the design's order;
    // valid while the design is.
    const std::vector<const DesignNode*>& otherChildren() const { return m_otherChildren; }
    // Fails with the design error for a child block the window takes none of.
    [[noreturn]] static void refuseChild(const DesignNode& child);

    // Before the window is shown: creates the native window at the first
    // show, and hands it the whole picture and shape.
    void prepareShow();
    // Paints the window's part r (logical pixels) from the frame.
    void paint(QPainter& painter, const QRect& r) const;
    // Whether Qt is to paint the window: the window system keeps no picture
    // of it.
    bool paintedByQt() const { return !m_presentation.kept; }

    // The window that shows the body.
    virtual bool isShown() const = 0;
    // Creates the native window, with an alpha channel if asked; not yet shown.
    virtual QWindow* createNative(bool alpha) = 0;
    // Whether windowed controls lie on the window, which Qt then paints.
    virtual bool holdsControls() const = 0;
    // Qt is to repaint part of the window (logical pixels).
    virtual void repaintPart(const QRect& logical) = 0;
    virtual void setOpacity(double opacity) = 0;

private:
    void markDirty(const QRect& deviceRect);
    void applyColourKey();
    void seeThroughChanged();
    // How the window shows the frame; chosen when the native window is made
    // and again when the colour key or the see-through changes, and asked
    // nowhere else.
    struct Presentation {
        // The window system keeps the picture and the body hands it every
        // change (NativeWindow::keepsPicture); otherwise Qt paints the window
        // from the frame.
        bool kept = false;
        // The key's pixels are see-through by alpha 0 in the picture.
        bool alphaKey = false;
    };
    void choosePresentation();
    // Hands the window the device pixels of deviceRect and, in between, the
    // change of shape that reshape makes: a kept picture is stored before
    // the shape changes and shown after it; Qt repaints once it changed.
    void present(const QRect& deviceRect, const std::function<void()>& reshape);
    // Every pixel and the whole shape again; shown at once if show, else
    // when the window is mapped.
    void presentWhole(bool show);
    // The device pixels of deviceRect as the window takes them: the frame's,
    // or with the key see-through by alpha.
    QImage pictureFor(const QRect& deviceRect) const;
    // The part of the frame with the key's pixels transparent (alpha 0).
    QImage seeThrough(const QRect& deviceRect) const;
    // The pixels the window shows: with a key, the frame's drawn ones.
    QRegion shownPixels() const;
    QRect toLogical(const QRect& deviceRect) const;
    QRect deviceBounds() const;

    QString m_name;
    QRect m_logicalRect;
    Qt::WindowFlags m_windowFlags;
    bool m_acceptsFocus = true;
    QString m_caption;
    QIcon m_icon;
    std::vector<const DesignNode*> m_otherChildren;
    double m_scale;
    raster::Colour m_backColor;
    bool m_layered = false;
    std::optional<raster::Colour> m_layeredKey;
    bool m_showInTaskbar = true;
    std::vector<std::unique_ptr<Label>> m_labels;
    std::vector<Label*> m_labelOrder;
    std::vector<std::unique_ptr<Timer>> m_timers;
    compose::FrameComposer m_composer;
    // The visible labels in a composed part, bottom first; kept so that a
    // tick allocates none.
    std::vector<compose::TextLayer> m_layers;
    QRect m_dirty;
    bool m_flushPosted = false;
    std::unique_ptr<NativeWindow> m_native;
    Presentation m_presentation;
    // Outlives no deferred flush.
    QObject m_lifetime;
};

} // namespace forms
