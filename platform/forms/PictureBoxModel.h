#pragma once

#include "platform/forms/WindowSystem.h"
#include "platform/raster/Colour.h"
#include "platform/raster/Image.h"
#include "platform/raster/Point.h"
#include "platform/raster/Rect.h"

#include <functional>
#include <string>

namespace forms {

class DesignNode;

// What a windowed picture control is, whatever window shows it: its design,
// its pixels and its click. Its picture is drawn unscaled from the top-left
// corner of the area inside its border, clipped to that area, over the
// button face colour. One pixel here is one 96 dpi pixel: a backend shows
// the box on a denser screen as it shows the rest of its windows.
//
// Design keys: Left, Top, Width, Height (twips), TabIndex, TabStop, Picture
// (the file or built-in resource of the picture, read through the window
// system), BorderStyle (0: none; 1: a border) and Appearance (0: a flat
// black line; 1: the sunken 3-D edge, two pixels wide).
//
// A border is drawn as rings, ring i lying i pixels in from the outside. A
// ring's bottom row and right column take its second colour, corners and
// all; the rest of it, its top row and left column, the first.
class PictureBoxModel {
public:
    // The sunken edge, each ring's first colour and second: the outer ring,
    // then the inner one.
    static constexpr raster::Colour OuterShadow = raster::rgb(0x80, 0x80, 0x80);
    static constexpr raster::Colour OuterHighlight = raster::White;
    static constexpr raster::Colour InnerDarkShadow = raster::rgb(0x40, 0x40, 0x40);
    static constexpr raster::Colour InnerLight = raster::rgb(0xD4, 0xD0, 0xC8);
    // The flat border's one ring, both colours.
    static constexpr raster::Colour FlatLine = raster::Black;
    static constexpr int SunkenBorderWidth = 2;

    enum class Button { Left, Right, Middle, Other };

    // Raises DesignError naming the line and key of a value that does not
    // fit, of a key the box does not take, and of a picture the window
    // system cannot read.
    PictureBoxModel(const DesignNode& design, WindowSystem& system);

    const std::string& name() const { return m_name; }
    // Within the form, in 96 dpi pixels.
    raster::Rect rect() const { return m_rect; }
    int tabIndex() const { return m_tabIndex; }
    // Whether the tab key gives it the focus; a click does either way.
    bool tabStop() const { return m_tabStop; }
    int borderStyle() const { return m_borderStyle; }
    int appearance() const { return m_appearance; }
    // 0 without a border, 1 for a flat one, SunkenBorderWidth for the edge.
    int borderWidth() const;
    // The area inside the border, in the box's own pixels; empty where the
    // border leaves none.
    raster::Rect clientRect() const;
    // No pixels when the design names none.
    const PictureImage& picture() const { return m_picture; }

    // Every pixel of the box, its own top-left corner at (0, 0).
    raster::Image paint() const;

    // The click rule, positions in the box's own pixels: a press of the left
    // button over the box arms it, and the next release of the left button
    // disarms it; a release over the box while armed is a click, which runs
    // the click handler as a handler of the run-time (Runtime::runHandler).
    // Other buttons neither arm nor disarm. Returns whether it was a click.
    void press(Button button, raster::Point at);
    bool release(Button button, raster::Point at);
    void setClickHandler(std::function<void()> handler) { m_clicked = std::move(handler); }
    // Between a left press over the box and the next left release: while a
    // window holds the pointer for the box.
    bool isArmed() const { return m_armed; }

private:
    bool isOver(raster::Point at) const;

    std::string m_name;
    raster::Rect m_rect;
    int m_tabIndex = 0;
    bool m_tabStop = true;
    int m_borderStyle = 1;
    int m_appearance = 1;
    PictureImage m_picture;
    bool m_armed = false;
    std::function<void()> m_clicked;
};

} // namespace forms
