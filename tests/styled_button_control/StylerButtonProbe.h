#pragma once

#include "styled_button/StylerButton.h"

namespace styled_button {

// The button's private state, which its public interface does not show: the
// three state flags, the last pointer position the hover poll was given, the
// gradient rectangle the themes paint in, and the icon's picture box.
struct StylerButtonProbe {
    static control::Boolean pressed(const StylerButton& button) { return button.m_pressed; }
    static control::Boolean mouseOver(const StylerButton& button) { return button.m_mouseOver; }
    static control::Boolean hasFocus(const StylerButton& button) { return button.m_hasFocus; }
    static raster::Point cursor(const StylerButton& button) { return button.m_cursor; }
    static const raster::Rect& gradientRect(const StylerButton& button) { return button.m_GradientRect; }
    static const control::ImageSurface& imgIcon(const StylerButton& button) { return button.m_imgIcon; }
};

} // namespace styled_button
