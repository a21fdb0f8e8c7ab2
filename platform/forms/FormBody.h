#pragma once

#include "platform/compose/FrameComposer.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"
#include "platform/forms/WindowSystem.h"
#include "platform/raster/Colour.h"
#include "platform/raster/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class DesignNode;

// A form apart from the top-level window that shows it: what its stored
// design's "Form" block says of the window, its windowless labels and its
// timers, the frame it composes from them, its colour key, and the hand-off
// of its picture and shape to the window system. A LabelForm shows a body on
// a window of its window system; a backend's form of windowed controls shows
// one among its controls.
//
// Design keys: Left, Top, Width, Height (twips; the window opens at this
// position), Caption, BorderStyle (0: no border, no title bar; 1: a fixed
// frame), ShowInTaskbar, AcceptsFocus (False: no window manager ever gives it
// the keyboard focus or marks it for attention, and it is stacked as any new
// window is, above the windows present), BackColor, ForeColor, Picture (a file or
// built-in resource drawn unscaled from the top-left corner over BackColor,
// under the labels) and Icon (the window's icon). Child blocks: "Label" and
// "Timer"; labels listed later lie above earlier ones. Other child blocks are
// left to the window (otherChildren()).
//
// The body recomposes its frame only where a label changed, and, with a
// colour key, hands the window system only the change of its shape.
class FormBody {
public:
    // What the design says of the window.
    struct Look {
        std::string name;
        // Logical pixels (96 dpi) on the desktop.
        raster::Rect rect;
        bool bordered = true;
        bool showInTaskbar = true;
        bool acceptsFocus = true;
        std::string caption;
        // Null when the design names none.
        std::shared_ptr<const WindowIcon> icon;
    };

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

    const Look& look() const { return m_look; }
    double scale() const { return m_scale; }
    WindowSystem& windowSystem() const { return m_system; }
    // The composed picture in device pixels (0xFFRRGGBB), valid until the next
    // composition, and, with a colour key, the pixels that are drawn (the
    // window's shape).
    compose::PixelView frame() const { return m_composer.frame(); }
    std::vector<raster::Rect> shape() const { return m_composer.drawn(); }
    raster::Rect deviceBounds() const { return m_composer.bounds(); }
    // Brings the frame up to date with the labels now, rather than when the
    // running handler returns or control goes back to the event loop.
    void flushChanges();

    // For a window that paints itself from the frame (no picture kept by the
    // window system): whether it must, and what, for a part in device
    // pixels. The part's pixels are the frame's own (opaque) or, while the
    // key is seen through by alpha, premultiplied ones with the key's at 0,
    // made in scratch; every pixel is then to be painted, nothing clipped.
    bool paintsItself() const { return !m_presentation.kept; }
    bool paintsSeeThrough() const { return m_presentation.alphaKey; }
    compose::PixelView pixelsFor(raster::Rect deviceRect, std::vector<std::uint32_t>& scratch) const;

protected:
    // scale: device pixels per 96 dpi pixel; 0 takes the scale of the
    // screen at the form's stored position.
    FormBody(const DesignNode& design, WindowSystem& system, double scale);

    // The child blocks neither a label nor a timer, in the design's order;
    // valid while the design is.
    const std::vector<const DesignNode*>& otherChildren() const { return m_otherChildren; }
    // Fails with the design error for a child block the window takes none of.
    [[noreturn]] static void refuseChild(const DesignNode& child);

    // Before the window is shown: creates the native window at the first
    // show, and hands it the whole picture and shape.
    void prepareShow();

    // The window that shows the body.
    virtual bool isShown() const = 0;
    // Creates the native window, with an alpha channel if asked; not yet
    // shown (LabelWindow::createNative).
    virtual std::unique_ptr<NativeSurface> createNative(bool alpha, bool keepPicture) = 0;
    // Whether windowed controls lie on the window, which then paints itself.
    virtual bool holdsControls() const = 0;
    // The window is to repaint part of itself (logical pixels).
    virtual void repaintPart(raster::Rect logical) = 0;
    virtual void setOpacity(double opacity) = 0;

private:
    void markDirty(raster::Rect deviceRect);
    void applyColourKey();
    void seeThroughChanged();
    // How the window shows the frame; chosen when the native window is made
    // and again when the colour key or the see-through changes, and asked
    // nowhere else.
    struct Presentation {
        // The window system keeps the picture and the body hands it every
        // change (NativeSurface::keepsPicture); otherwise the window paints
        // itself from the frame.
        bool kept = false;
        // The key's pixels are see-through by alpha 0 in the picture.
        bool alphaKey = false;
    };
    void choosePresentation();
    // Hands the window the device pixels of deviceRect and, in between, the
    // change of shape that reshape makes: a kept picture is stored before
    // the shape changes and shown after it; the window repaints once it
    // changed.
    void present(raster::Rect deviceRect, const std::function<void()>& reshape);
    // Every pixel and the whole shape again; shown at once if show, else
    // when the window is mapped.
    void presentWhole(bool show);
    // The pixels the window shows: with a key, the frame's drawn ones.
    std::vector<raster::Rect> shownPixels() const;
    raster::Rect toLogical(raster::Rect deviceRect) const;

    WindowSystem& m_system;
    Look m_look;
    std::vector<const DesignNode*> m_otherChildren;
    double m_scale;
    raster::Colour m_backColor;
    bool m_layered = false;
    std::optional<raster::Colour> m_layeredKey;
    std::vector<std::unique_ptr<Label>> m_labels;
    std::vector<Label*> m_labelOrder;
    std::vector<std::unique_ptr<Timer>> m_timers;
    compose::FrameComposer m_composer;
    // The visible labels in a composed part, bottom first; kept so that a
    // tick allocates none.
    std::vector<compose::TextLayer> m_layers;
    std::vector<std::uint32_t> m_scratch;
    raster::Rect m_dirty;
    bool m_flushPosted = false;
    std::unique_ptr<NativeSurface> m_native;
    Presentation m_presentation;
    // Outlives no deferred flush.
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

} // namespace forms
