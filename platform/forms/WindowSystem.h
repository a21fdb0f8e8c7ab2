#pragma once

#include "platform/compose/FrameComposer.h"
#include "platform/design/DesignNode.h"
#include "platform/raster/Point.h"
#include "platform/raster/Rect.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace forms {

class FormBody;

// What a form needs of its native window beyond showing it: its shape, a
// picture the window system keeps, staying off the taskbar. Regions are in
// device pixels of the window, as the composer gives them (banded rows).
// Where the platform can, the shape is the window's input shape, so pixels
// outside it are not hit by the mouse, and, unless the window is see-through
// by alpha, also its bounding shape, so they are not drawn either.
//
// See-through by alpha: a compositing manager draws the screen and the window
// has an alpha channel, so pixels outside the shape are to be painted with
// alpha 0. Compositors of Wayland sessions draw X windows without their
// bounding shape, so there alpha is the only way to let the desktop through;
// without a compositor alpha means nothing and the bounding shape does it.
class NativeSurface {
public:
    virtual ~NativeSurface() = default;

    // Before the window is first shown: no taskbar button, not in pagers.
    virtual void keepOffTaskbar() = 0;
    // Before the window is first shown, for one that never takes the focus:
    // it offers the window manager no way to give it the focus either, so
    // that none tries to, finds it cannot, and marks it as demanding
    // attention, lists it among the windows to switch to, or stacks it below
    // the window that has the focus.
    virtual void takeNoFocus() = 0;
    virtual void setShape(std::span<const raster::Rect> shape) = 0;
    // The shape loses removed and gains added; the other pixels keep theirs.
    virtual void changeShape(std::span<const raster::Rect> removed, std::span<const raster::Rect> added) = 0;
    // The form's colour key as the frame holds it (0xFFRRGGBB), or nullopt
    // for none: told when the window is made and whenever the key changes.
    // A window system that makes exactly the key's pixels invisible and
    // click-through by itself (a layered window's colour key) takes it here;
    // the others ignore it and go by the shape.
    virtual void setColourKey(std::optional<std::uint32_t> key);

    // Whether the window system keeps the window's picture and repaints every
    // exposure from it: the form then never paints the window, but hands it
    // each change in three steps. storePicture() puts part into the kept
    // picture at `at`, unseen (opaque pixels, or premultiplied ones with the
    // key pixels at 0 while seen through by alpha); then the shape changes;
    // then showPicture() shows rect of the kept picture, which must hold every
    // pixel the shape change added: changeShape() leaves them for it.
    bool keepsPicture() const { return m_keepsPicture; }
    virtual void storePicture(const compose::PixelView& part, raster::Point at);
    // Every pixel of the kept picture to pixel (as storePicture() takes it).
    virtual void fillPicture(std::uint32_t pixel);
    virtual void showPicture(raster::Rect rect);

    bool seeThroughByAlpha() const { return m_seeThroughByAlpha; }
    // Called when seeThroughByAlpha() changes (a compositor starts or stops);
    // the shape is then to be set again and every pixel repainted.
    void setSeeThroughHandler(std::function<void()> handler) { m_seeThroughHandler = std::move(handler); }

protected:
    void setSeeThroughByAlpha(bool on);
    void setKeepsPicture(bool on) { m_keepsPicture = on; }

private:
    bool m_seeThroughByAlpha = false;
    bool m_keepsPicture = false;
    std::function<void()> m_seeThroughHandler;
};

// The window that shows a form of labels alone (LabelForm): made by the
// window system, not yet created natively.
class LabelWindow {
public:
    virtual ~LabelWindow() = default;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // Creates the native window, with an alpha channel if asked; not yet
    // shown. keepPicture asks for a window whose picture the window system
    // keeps (NativeSurface::keepsPicture says whether it got one).
    virtual std::unique_ptr<NativeSurface> createNative(bool alpha, bool keepPicture) = 0;
    // The window is to be repainted from the form's frame (logical pixels).
    virtual void repaint(raster::Rect logical) = 0;
    virtual void setOpacity(double opacity) = 0;
};

// The icon a form's window shows, as the window system keeps it.
class WindowIcon {
public:
    virtual ~WindowIcon() = default;
};

// A picture's pixels, premultiplied 0xAARRGGBB, rows without padding.
struct PictureImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;

    compose::PixelView view() const { return {pixels.data(), width, height, width}; }
};

// What the forms ask of the system they run on: screens, pictures, icons,
// fonts, stored designs and the windows of forms. A program picks one at
// start (a backend's) and hands it to the forms it makes.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Device pixels per 96 dpi pixel of the screen that holds a logical
    // point, or of the first screen when none does.
    virtual double scaleAt(raster::Point logical) const = 0;
    // Whether a window made now should get an alpha channel to be seen
    // through by: where a compositor draws the screen, or may soon. Without
    // one, an alpha channel buys nothing and may cost a copy of the window
    // on every change.
    virtual bool wantsAlpha() const = 0;

    // The top-left part of a picture file (or built-in resource) that a
    // window of logical size (width, height) shows, one picture pixel to a
    // 96 dpi pixel, scaled by scale. Throws std::runtime_error with the reason
    // when no picture can be read.
    virtual PictureImage readPicture(
        const std::string& path, std::int32_t width, std::int32_t height, double scale) = 0;
    // Every size an icon file holds; nullptr when none can be read.
    virtual std::unique_ptr<WindowIcon> readIcon(const std::string& path) = 0;
    // Registers a font file for this program, so that labels can name its
    // faces. False, with one warning naming the file, when it could not be;
    // the faces are then replaced by whatever the system substitutes.
    virtual bool addFont(const std::filesystem::path& path) = 0;
    // A design kept as a file or a built-in resource, named in its errors by
    // the file's name. Throws DesignError.
    virtual DesignNode readDesign(const std::string& path) = 0;

    // The window of a form of labels alone.
    virtual std::unique_ptr<LabelWindow> makeLabelWindow(FormBody& form) = 0;
};

} // namespace forms
