#include "styled_button/ButtonLook.h"
#include "styled_button/StylerButton.h"
#include "tests/styled_button_control/FakeSite.h"

#include <gtest/gtest.h>

// The face of each theme in each look at the launcher's two button sizes,
// 161 x 41 and 169 x 41, read back pixel by pixel.
//
// Where the probes come from, for h = 41:
//   h/2 = 20.5 -> 20, h/2 - 1 = 19.5 -> 20, h - h/3 = 27.33 -> 27, h/3 = 13.67 -> 14;
//   w = 161: w/4 = 40.25 -> 40, w - w/2 - 1 = 79.5 -> 80, w - w/4 - 1 = 119.75 -> 120, w/2 = 80.5 -> 80;
//   w = 169: w/4 = 42.25 -> 42, w - w/2 - 1 = 83.5 -> 84, w - w/4 - 1 = 125.75 -> 126, w/2 = 84.5 -> 84.
// A two-colour band of n rows (or columns) gives its i-th one, per channel,
// C0 + floor((C1 - C0) * i / n). A four-colour block of W by H first ramps
// down its left and right edges over H rows, then along each row over W
// columns from the rounded edge colours, where a ramp of n positions from F
// to T has position i = F + float((T - F) / n) * i, rounded half to even.
// "(c, r)" in a comment is the column and row within the block.
// Outlines follow the rounded rectangle with the ellipse RoundedValue = 5,
// which leaves out just the corner pixel of each outline.
// "Sentinel" marks a pixel the layer does not paint; the surface held the
// sentinel colour before the redraw.

using raster::Colour;
using raster::rgb;
using styled_button::Look;
using styled_button::StylerButton;

namespace {

constexpr Colour Sentinel = FakeSite::Sentinel;

struct Probe {
    int x;
    int y;
    Colour colour;
};

struct LayerPixels {
    std::int32_t theme;
    Look look;
    std::int32_t width;
    std::vector<Probe> probes;
};

const char* lookName(Look look)
{
    switch (look) {
    case Look::Disabled: return "Disabled";
    case Look::Normal: return "Normal";
    case Look::Hover: return "Hover";
    case Look::Focused: return "Focused";
    case Look::Pressed: return "Pressed";
    }
    return "?";
}

// A button of the given theme and size, brought into `look` through its own
// handlers, with no caption, icon or dotted rectangle, redrawn once over the
// sentinel colour.
void paint(FakeSite& site, StylerButton& button, std::int32_t theme, Look look)
{
    button.InitProperties();
    button.setCaption(u"");
    button.setFocusDottedRect(0);
    button.setTheme(theme);
    switch (look) {
    case Look::Disabled: button.setEnabled(0); break;
    case Look::Normal: break;
    case Look::Hover:
        site.pointAt(site.imageSurface().image().width() / 2, 20);
        button.tmrCheck_Timer();
        break;
    case Look::Focused: button.GotFocus(); break;
    case Look::Pressed: {
        std::int16_t which = 1, shift = 0;
        float x = 10, y = 10;
        button.MouseDown(which, shift, x, y);
        break;
    }
    }
    site.imageSurface().setBackColor(Sentinel);
    button.RedrawButton();
}

const LayerPixels Layers[] = {
    {1, Look::Disabled, 161,
        {
            {0, 0, rgb(182, 193, 195)}, // upper top
            {160, 0, rgb(182, 193, 195)}, // upper top
            {0, 19, rgb(89, 104, 122)}, // upper, 19/20
            {0, 20, rgb(0, 0, 0)}, // lower top
            {160, 27, rgb(16, 16, 18)}, // lower, 7/21
            {160, 40, rgb(47, 47, 51)}, // lower, 20/21
        }},
    {1, Look::Normal, 161,
        {
            {0, 0, rgb(196, 204, 204)}, // A
            {160, 0, rgb(196, 204, 204)}, // A
            {0, 19, rgb(90, 105, 123)}, // upper band, last row: A + (B - A) * 19/20
            {0, 20, rgb(0, 0, 0)}, // C
            {160, 26, rgb(11, 24, 43)}, // middle band, last row: C + (D - C) * 6/7
            {0, 27, rgb(13, 29, 51)}, // D: first tile, top-left
            {159, 27, rgb(13, 29, 51)}, // D: last tile, top-right
            {160, 27, Sentinel}, // the column after the last tile
            {160, 40, Sentinel}, // the column after the last tile
            {0, 40, rgb(9, 21, 36)}, // first tile (0, 13)
            {39, 40, rgb(24, 74, 105)}, // first tile (39, 13)
            {40, 40, rgb(24, 75, 107)}, // second tile (0, 13)
            {80, 33, rgb(18, 50, 77)}, // third tile (0, 6)
            {120, 34, rgb(19, 54, 81)}, // fourth tile (0, 7)
            {140, 40, rgb(16, 48, 72)}, // fourth tile (20, 13)
            {159, 40, rgb(9, 22, 38)}, // fourth tile (39, 13)
        }},
    {1, Look::Hover, 161,
        {
            {0, 0, rgb(196, 204, 204)}, // A
            {160, 0, rgb(196, 204, 204)}, // A
            {0, 19, rgb(90, 105, 123)}, // upper band, last row: A + (B - A) * 19/20
            {0, 20, rgb(10, 39, 52)}, // C
            {160, 26, rgb(15, 60, 79)}, // middle band, last row: C + (D - C) * 6/7
            {0, 27, rgb(16, 64, 84)}, // D: first tile, top-left
            {159, 27, rgb(16, 64, 84)}, // D: last tile, top-right
            {160, 27, Sentinel}, // the column after the last tile
            {160, 40, Sentinel}, // the column after the last tile
            {0, 40, rgb(10, 41, 54)}, // first tile (0, 13)
            {39, 40, rgb(77, 161, 178)}, // first tile (39, 13)
            {40, 40, rgb(79, 164, 181)}, // second tile (0, 13)
            {80, 33, rgb(45, 110, 129)}, // third tile (0, 6)
            {120, 34, rgb(50, 118, 136)}, // fourth tile (0, 7)
            {140, 40, rgb(44, 102, 118)}, // fourth tile (20, 13)
            {159, 40, rgb(12, 44, 57)}, // fourth tile (39, 13)
        }},
    {1, Look::Focused, 161,
        {
            {0, 0, rgb(196, 204, 204)}, // A
            {160, 0, rgb(196, 204, 204)}, // A
            {0, 19, rgb(90, 105, 123)}, // upper band, last row: A + (B - A) * 19/20
            {0, 20, rgb(10, 39, 52)}, // C
            {160, 26, rgb(15, 60, 79)}, // middle band, last row: C + (D - C) * 6/7
            {0, 27, rgb(16, 64, 84)}, // D: first tile, top-left
            {159, 27, rgb(16, 64, 84)}, // D: last tile, top-right
            {160, 27, Sentinel}, // the column after the last tile
            {160, 40, Sentinel}, // the column after the last tile
            {0, 40, rgb(10, 41, 54)}, // first tile (0, 13)
            {39, 40, rgb(48, 121, 152)}, // first tile (39, 13)
            {40, 40, rgb(49, 123, 155)}, // second tile (0, 13)
            {80, 33, rgb(31, 91, 117)}, // third tile (0, 6)
            {120, 34, rgb(34, 96, 122)}, // fourth tile (0, 7)
            {140, 40, rgb(29, 82, 104)}, // fourth tile (20, 13)
            {159, 40, rgb(11, 43, 57)}, // fourth tile (39, 13)
        }},
    {1, Look::Pressed, 161,
        {
            {0, 0, rgb(182, 193, 195)}, // A
            {160, 0, rgb(182, 193, 195)}, // A
            {0, 19, rgb(89, 104, 122)}, // upper band, last row: A + (B - A) * 19/20
            {0, 20, rgb(0, 0, 0)}, // C
            {160, 26, rgb(14, 33, 60)}, // middle band, last row: C + (D - C) * 6/7
            {0, 27, rgb(17, 39, 70)}, // D: first tile, top-left
            {159, 27, rgb(17, 39, 70)}, // D: last tile, top-right
            {160, 27, Sentinel}, // the column after the last tile
            {160, 40, Sentinel}, // the column after the last tile
            {0, 40, rgb(10, 21, 38)}, // first tile (0, 13)
            {39, 40, rgb(41, 131, 183)}, // first tile (39, 13)
            {40, 40, rgb(42, 134, 187)}, // second tile (0, 13)
            {80, 33, rgb(29, 83, 124)}, // third tile (0, 6)
            {120, 34, rgb(31, 90, 133)}, // fourth tile (0, 7)
            {140, 40, rgb(26, 77, 113)}, // fourth tile (20, 13)
            {159, 40, rgb(11, 24, 42)}, // fourth tile (39, 13)
        }},
    {1, Look::Disabled, 169,
        {
            {0, 0, rgb(182, 193, 195)}, // upper top
            {168, 0, rgb(182, 193, 195)}, // upper top
            {0, 19, rgb(89, 104, 122)}, // upper, 19/20
            {0, 20, rgb(0, 0, 0)}, // lower top
            {168, 27, rgb(16, 16, 18)}, // lower, 7/21
            {168, 40, rgb(47, 47, 51)}, // lower, 20/21
        }},
    {1, Look::Normal, 169,
        {
            {0, 0, rgb(196, 204, 204)}, // A
            {168, 0, rgb(196, 204, 204)}, // A
            {0, 19, rgb(90, 105, 123)}, // upper band, last row: A + (B - A) * 19/20
            {0, 20, rgb(0, 0, 0)}, // C
            {168, 26, rgb(11, 24, 43)}, // middle band, last row: C + (D - C) * 6/7
            {0, 27, rgb(13, 29, 51)}, // D: first tile, top-left
            {167, 27, rgb(13, 29, 51)}, // D: last tile, top-right
            {168, 27, Sentinel}, // the column after the last tile
            {168, 40, Sentinel}, // the column after the last tile
            {0, 40, rgb(9, 21, 36)}, // first tile (0, 13)
            {41, 40, rgb(24, 74, 105)}, // first tile (41, 13)
            {42, 40, rgb(24, 75, 107)}, // second tile (0, 13)
            {84, 33, rgb(18, 50, 77)}, // third tile (0, 6)
            {126, 34, rgb(19, 54, 81)}, // fourth tile (0, 7)
            {146, 40, rgb(17, 49, 73)}, // fourth tile (20, 13)
            {167, 40, rgb(9, 22, 38)}, // fourth tile (41, 13)
        }},
    {1, Look::Hover, 169,
        {
            {0, 0, rgb(196, 204, 204)}, // A
            {168, 0, rgb(196, 204, 204)}, // A
            {0, 19, rgb(90, 105, 123)}, // upper band, last row: A + (B - A) * 19/20
            {0, 20, rgb(10, 39, 52)}, // C
            {168, 26, rgb(15, 60, 79)}, // middle band, last row: C + (D - C) * 6/7
            {0, 27, rgb(16, 64, 84)}, // D: first tile, top-left
            {167, 27, rgb(16, 64, 84)}, // D: last tile, top-right
            {168, 27, Sentinel}, // the column after the last tile
            {168, 40, Sentinel}, // the column after the last tile
            {0, 40, rgb(10, 41, 54)}, // first tile (0, 13)
            {41, 40, rgb(77, 161, 178)}, // first tile (41, 13)
            {42, 40, rgb(79, 164, 181)}, // second tile (0, 13)
            {84, 33, rgb(45, 110, 129)}, // third tile (0, 6)
            {126, 34, rgb(50, 118, 136)}, // fourth tile (0, 7)
            {146, 40, rgb(46, 105, 121)}, // fourth tile (20, 13)
            {167, 40, rgb(12, 44, 57)}, // fourth tile (41, 13)
        }},
    {1, Look::Focused, 169,
        {
            {0, 0, rgb(196, 204, 204)}, // A
            {168, 0, rgb(196, 204, 204)}, // A
            {0, 19, rgb(90, 105, 123)}, // upper band, last row: A + (B - A) * 19/20
            {0, 20, rgb(10, 39, 52)}, // C
            {168, 26, rgb(15, 60, 79)}, // middle band, last row: C + (D - C) * 6/7
            {0, 27, rgb(16, 64, 84)}, // D: first tile, top-left
            {167, 27, rgb(16, 64, 84)}, // D: last tile, top-right
            {168, 27, Sentinel}, // the column after the last tile
            {168, 40, Sentinel}, // the column after the last tile
            {0, 40, rgb(10, 41, 54)}, // first tile (0, 13)
            {41, 40, rgb(48, 121, 153)}, // first tile (41, 13)
            {42, 40, rgb(49, 123, 155)}, // second tile (0, 13)
            {84, 33, rgb(31, 91, 117)}, // third tile (0, 6)
            {126, 34, rgb(34, 96, 122)}, // fourth tile (0, 7)
            {146, 40, rgb(30, 84, 107)}, // fourth tile (20, 13)
            {167, 40, rgb(11, 43, 56)}, // fourth tile (41, 13)
        }},
    {1, Look::Pressed, 169,
        {
            {0, 0, rgb(182, 193, 195)}, // A
            {168, 0, rgb(182, 193, 195)}, // A
            {0, 19, rgb(89, 104, 122)}, // upper band, last row: A + (B - A) * 19/20
            {0, 20, rgb(0, 0, 0)}, // C
            {168, 26, rgb(14, 33, 60)}, // middle band, last row: C + (D - C) * 6/7
            {0, 27, rgb(17, 39, 70)}, // D: first tile, top-left
            {167, 27, rgb(17, 39, 70)}, // D: last tile, top-right
            {168, 27, Sentinel}, // the column after the last tile
            {168, 40, Sentinel}, // the column after the last tile
            {0, 40, rgb(10, 21, 38)}, // first tile (0, 13)
            {41, 40, rgb(41, 131, 183)}, // first tile (41, 13)
            {42, 40, rgb(42, 134, 187)}, // second tile (0, 13)
            {84, 33, rgb(29, 83, 124)}, // third tile (0, 6)
            {126, 34, rgb(31, 90, 133)}, // fourth tile (0, 7)
            {146, 40, rgb(27, 80, 116)}, // fourth tile (20, 13)
            {167, 40, rgb(11, 24, 42)}, // fourth tile (41, 13)
        }},
    {2, Look::Disabled, 161,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(163, 203, 223)}, // C
            {156, 20, rgb(163, 203, 223)}, // C, last gradient column
            {157, 20, rgb(255, 255, 255)}, // inner outline
            {158, 20, rgb(255, 255, 255)}, // inner outline
            {159, 20, rgb(161, 189, 207)}, // outer outline
            {160, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(246, 249, 251)}, // A
            {155, 3, rgb(246, 249, 251)}, // A
            {156, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(172, 210, 230)}, // A + (B - A) * 16/17
            {156, 19, rgb(172, 210, 230)}, // A + (B - A) * 16/17
            {4, 36, rgb(210, 234, 245)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {156, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Normal, 161,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(146, 193, 217)}, // C
            {156, 20, rgb(146, 193, 217)}, // C, last gradient column
            {157, 20, rgb(255, 255, 255)}, // inner outline
            {158, 20, rgb(255, 255, 255)}, // inner outline
            {159, 20, rgb(161, 189, 207)}, // outer outline
            {160, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(246, 249, 251)}, // A
            {155, 3, rgb(246, 249, 251)}, // A
            {156, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(172, 210, 230)}, // A + (B - A) * 16/17
            {156, 19, rgb(172, 210, 230)}, // A + (B - A) * 16/17
            {4, 36, rgb(209, 233, 245)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {156, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Hover, 161,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(78, 153, 200)}, // C
            {156, 20, rgb(78, 153, 200)}, // C, last gradient column
            {157, 20, rgb(255, 255, 255)}, // inner outline
            {158, 20, rgb(255, 255, 255)}, // inner outline
            {159, 20, rgb(161, 189, 207)}, // outer outline
            {160, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(245, 249, 252)}, // A
            {155, 3, rgb(245, 249, 252)}, // A
            {156, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(129, 186, 223)}, // A + (B - A) * 16/17
            {156, 19, rgb(129, 186, 223)}, // A + (B - A) * 16/17
            {4, 36, rgb(157, 213, 248)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {156, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Focused, 161,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(123, 179, 209)}, // C
            {156, 20, rgb(123, 179, 209)}, // C, last gradient column
            {157, 20, rgb(255, 255, 255)}, // inner outline
            {158, 20, rgb(255, 255, 255)}, // inner outline
            {159, 20, rgb(161, 189, 207)}, // outer outline
            {160, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(245, 249, 252)}, // A
            {155, 3, rgb(245, 249, 252)}, // A
            {156, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(153, 200, 223)}, // A + (B - A) * 16/17
            {156, 19, rgb(153, 200, 223)}, // A + (B - A) * 16/17
            {4, 36, rgb(159, 214, 249)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {156, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Pressed, 161,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(78, 149, 205)}, // C
            {156, 20, rgb(78, 149, 205)}, // C, last gradient column
            {157, 20, rgb(255, 255, 255)}, // inner outline
            {158, 20, rgb(255, 255, 255)}, // inner outline
            {159, 20, rgb(161, 189, 207)}, // outer outline
            {160, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(239, 245, 251)}, // A
            {155, 3, rgb(239, 245, 251)}, // A
            {156, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(105, 166, 216)}, // A + (B - A) * 16/17
            {156, 19, rgb(105, 166, 216)}, // A + (B - A) * 16/17
            {4, 36, rgb(157, 198, 233)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {156, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Disabled, 169,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(163, 203, 223)}, // C
            {164, 20, rgb(163, 203, 223)}, // C, last gradient column
            {165, 20, rgb(255, 255, 255)}, // inner outline
            {166, 20, rgb(255, 255, 255)}, // inner outline
            {167, 20, rgb(161, 189, 207)}, // outer outline
            {168, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(246, 249, 251)}, // A
            {163, 3, rgb(246, 249, 251)}, // A
            {164, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(172, 210, 230)}, // A + (B - A) * 16/17
            {164, 19, rgb(172, 210, 230)}, // A + (B - A) * 16/17
            {4, 36, rgb(210, 234, 245)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {164, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Normal, 169,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(146, 193, 217)}, // C
            {164, 20, rgb(146, 193, 217)}, // C, last gradient column
            {165, 20, rgb(255, 255, 255)}, // inner outline
            {166, 20, rgb(255, 255, 255)}, // inner outline
            {167, 20, rgb(161, 189, 207)}, // outer outline
            {168, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(246, 249, 251)}, // A
            {163, 3, rgb(246, 249, 251)}, // A
            {164, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(172, 210, 230)}, // A + (B - A) * 16/17
            {164, 19, rgb(172, 210, 230)}, // A + (B - A) * 16/17
            {4, 36, rgb(209, 233, 245)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {164, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Hover, 169,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(78, 153, 200)}, // C
            {164, 20, rgb(78, 153, 200)}, // C, last gradient column
            {165, 20, rgb(255, 255, 255)}, // inner outline
            {166, 20, rgb(255, 255, 255)}, // inner outline
            {167, 20, rgb(161, 189, 207)}, // outer outline
            {168, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(245, 249, 252)}, // A
            {163, 3, rgb(245, 249, 252)}, // A
            {164, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(129, 186, 223)}, // A + (B - A) * 16/17
            {164, 19, rgb(129, 186, 223)}, // A + (B - A) * 16/17
            {4, 36, rgb(157, 213, 248)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {164, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Focused, 169,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(123, 179, 209)}, // C
            {164, 20, rgb(123, 179, 209)}, // C, last gradient column
            {165, 20, rgb(255, 255, 255)}, // inner outline
            {166, 20, rgb(255, 255, 255)}, // inner outline
            {167, 20, rgb(161, 189, 207)}, // outer outline
            {168, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(245, 249, 252)}, // A
            {163, 3, rgb(245, 249, 252)}, // A
            {164, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(153, 200, 223)}, // A + (B - A) * 16/17
            {164, 19, rgb(153, 200, 223)}, // A + (B - A) * 16/17
            {4, 36, rgb(159, 214, 249)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {164, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {2, Look::Pressed, 169,
        {
            {0, 0, rgb(255, 255, 255)}, // corner outside the outer outline
            {1, 0, rgb(161, 189, 207)}, // outer outline
            {0, 1, rgb(161, 189, 207)}, // outer outline
            {0, 20, rgb(161, 189, 207)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(255, 255, 255)}, // inner outline
            {3, 20, rgb(78, 149, 205)}, // C
            {164, 20, rgb(78, 149, 205)}, // C, last gradient column
            {165, 20, rgb(255, 255, 255)}, // inner outline
            {166, 20, rgb(255, 255, 255)}, // inner outline
            {167, 20, rgb(161, 189, 207)}, // outer outline
            {168, 20, rgb(255, 255, 255)}, // cleared
            {3, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 3, rgb(239, 245, 251)}, // A
            {163, 3, rgb(239, 245, 251)}, // A
            {164, 3, rgb(255, 255, 255)}, // corner pixel
            {4, 19, rgb(105, 166, 216)}, // A + (B - A) * 16/17
            {164, 19, rgb(105, 166, 216)}, // A + (B - A) * 16/17
            {4, 36, rgb(157, 198, 233)}, // C + (D - C) * 16/17
            {3, 36, rgb(255, 255, 255)}, // corner pixel
            {164, 36, rgb(255, 255, 255)}, // corner pixel
            {4, 37, rgb(255, 255, 255)}, // inner outline
            {4, 38, rgb(255, 255, 255)}, // inner outline
            {4, 39, rgb(161, 189, 207)}, // outer outline
            {4, 40, rgb(255, 255, 255)}, // cleared
            {4, 2, rgb(255, 255, 255)}, // inner outline
            {4, 1, rgb(255, 255, 255)}, // inner outline
            {4, 0, rgb(161, 189, 207)}, // outer outline
        }},
    {3, Look::Disabled, 161,
        {
            {0, 0, rgb(238, 238, 238)}, // corner outside the outlines
            {1, 0, rgb(178, 178, 178)}, // outer outline
            {0, 20, rgb(178, 178, 178)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {1, 1, rgb(238, 238, 238)}, // inner outline's corner
            {2, 1, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(238, 238, 238)}, // face
            {159, 20, rgb(178, 178, 178)}, // outer outline
            {158, 20, rgb(255, 255, 255)}, // inner outline
            {160, 20, rgb(238, 238, 238)}, // face
            {20, 39, rgb(178, 178, 178)}, // outer outline
            {20, 38, rgb(255, 255, 255)}, // inner outline
            {20, 40, rgb(238, 238, 238)}, // face
            {160, 40, rgb(238, 238, 238)}, // face
        }},
    {3, Look::Normal, 161,
        {
            {80, 20, rgb(228, 229, 228)}, // Q2: lower right quadrant, top-left
            {79, 20, rgb(227, 228, 227)}, // lower left quadrant (78, 0)
            {2, 20, rgb(179, 178, 181)}, // lower left quadrant (1, 0)
            {2, 2, rgb(212, 212, 213)}, // upper left quadrant (1, 1)
            {79, 19, rgb(233, 233, 233)}, // upper left quadrant (78, 18)
            {80, 2, rgb(239, 239, 239)}, // upper right quadrant (0, 1)
            {157, 19, rgb(196, 197, 198)}, // upper right quadrant (77, 18)
            {157, 37, rgb(194, 194, 196)}, // lower right quadrant (77, 17)
            {80, 37, rgb(235, 235, 235)}, // lower right quadrant (0, 17)
            {1, 19, rgb(227, 227, 227)}, // left strip: V1 + (V2 - V1) * 19/20
            {1, 20, rgb(219, 220, 220)}, // V3
            {1, 37, rgb(220, 237, 242)}, // left strip: V3 + (V4 - V3) * 17/21
            {158, 20, rgb(219, 220, 220)}, // V3
            {160, 20, rgb(219, 220, 220)}, // V3
            {160, 0, rgb(251, 251, 251)}, // V1
            {159, 0, rgb(251, 251, 251)}, // V1: corner outside the outline
            {160, 19, rgb(227, 227, 227)}, // right strip: V1 + (V2 - V1) * 19/20
            {1, 1, rgb(200, 200, 202)}, // top strip: H1 + (H2 - H1) * 1/80
            {79, 1, rgb(254, 254, 254)}, // top strip: H1 + (H2 - H1) * 79/80
            {80, 1, rgb(255, 255, 255)}, // H2
            {160, 1, rgb(200, 200, 202)}, // top strip: H2 + (H1 - H2) * 80/81
            {0, 40, rgb(200, 200, 202)}, // H1
            {79, 40, rgb(254, 254, 254)}, // bottom strip: H1 + (H2 - H1) * 79/80
            {80, 40, rgb(255, 255, 255)}, // H2
            {160, 40, rgb(200, 200, 202)}, // bottom strip: H2 + (H1 - H2) * 80/81
            {1, 38, rgb(200, 200, 202)}, // bottom strip: H1 + (H2 - H1) * 1/80
            {0, 39, rgb(200, 200, 202)}, // H1: corner outside the outline
            {0, 20, rgb(99, 99, 99)}, // outline
            {159, 20, rgb(99, 99, 99)}, // outline
            {80, 0, rgb(99, 99, 99)}, // outline
            {80, 39, rgb(99, 99, 99)}, // outline
            {1, 0, rgb(99, 99, 99)}, // outline
            {0, 0, rgb(251, 251, 251)}, // V1: corner outside the outline
        }},
    {3, Look::Hover, 161,
        {
            {80, 20, rgb(220, 253, 254)}, // Q2: lower right quadrant, top-left
            {79, 20, rgb(218, 252, 254)}, // lower left quadrant (78, 0)
            {2, 20, rgb(129, 208, 250)}, // lower left quadrant (1, 0)
            {2, 2, rgb(182, 226, 249)}, // upper left quadrant (1, 1)
            {79, 19, rgb(225, 251, 253)}, // upper left quadrant (78, 18)
            {80, 2, rgb(220, 244, 248)}, // upper right quadrant (0, 1)
            {157, 19, rgb(159, 218, 250)}, // upper right quadrant (77, 18)
            {157, 37, rgb(159, 220, 253)}, // lower right quadrant (77, 17)
            {80, 37, rgb(223, 255, 252)}, // lower right quadrant (0, 17)
            {1, 19, rgb(198, 232, 250)}, // left strip: V1 + (V2 - V1) * 19/20
            {1, 20, rgb(170, 217, 246)}, // V3
            {1, 37, rgb(170, 225, 250)}, // left strip: V3 + (V4 - V3) * 17/21
            {158, 20, rgb(170, 217, 246)}, // V3
            {160, 20, rgb(170, 217, 246)}, // V3
            {160, 0, rgb(254, 254, 254)}, // V1
            {159, 0, rgb(254, 254, 254)}, // V1: corner outside the outline
            {160, 19, rgb(198, 232, 250)}, // right strip: V1 + (V2 - V1) * 19/20
            {1, 1, rgb(181, 232, 252)}, // top strip: H1 + (H2 - H1) * 1/80
            {79, 1, rgb(230, 254, 251)}, // top strip: H1 + (H2 - H1) * 79/80
            {80, 1, rgb(231, 255, 251)}, // H2
            {160, 1, rgb(181, 232, 252)}, // top strip: H2 + (H1 - H2) * 80/81
            {0, 40, rgb(181, 232, 253)}, // H1
            {79, 40, rgb(230, 254, 251)}, // bottom strip: H1 + (H2 - H1) * 79/80
            {80, 40, rgb(231, 255, 251)}, // H2
            {160, 40, rgb(181, 232, 252)}, // bottom strip: H2 + (H1 - H2) * 80/81
            {1, 38, rgb(181, 232, 252)}, // bottom strip: H1 + (H2 - H1) * 1/80
            {0, 39, rgb(181, 232, 253)}, // H1: corner outside the outline
            {0, 20, rgb(32, 87, 170)}, // outline
            {159, 20, rgb(32, 87, 170)}, // outline
            {80, 0, rgb(32, 87, 170)}, // outline
            {80, 39, rgb(32, 87, 170)}, // outline
            {1, 0, rgb(32, 87, 170)}, // outline
            {0, 0, rgb(254, 254, 254)}, // V1: corner outside the outline
        }},
    {3, Look::Focused, 161,
        {
            {80, 20, rgb(234, 254, 254)}, // Q2: lower right quadrant, top-left
            {79, 20, rgb(231, 252, 253)}, // lower left quadrant (78, 0)
            {2, 20, rgb(127, 174, 208)}, // lower left quadrant (1, 0)
            {2, 2, rgb(168, 199, 223)}, // upper left quadrant (1, 1)
            {79, 19, rgb(233, 250, 252)}, // upper left quadrant (78, 18)
            {80, 2, rgb(227, 244, 248)}, // upper right quadrant (0, 1)
            {157, 19, rgb(157, 192, 219)}, // upper right quadrant (77, 18)
            {157, 37, rgb(159, 194, 221)}, // lower right quadrant (77, 17)
            {80, 37, rgb(237, 255, 255)}, // lower right quadrant (0, 17)
            {1, 19, rgb(197, 218, 235)}, // left strip: V1 + (V2 - V1) * 19/20
            {1, 20, rgb(169, 201, 227)}, // V3
            {1, 37, rgb(168, 205, 227)}, // left strip: V3 + (V4 - V3) * 17/21
            {158, 20, rgb(169, 201, 227)}, // V3
            {160, 20, rgb(169, 201, 227)}, // V3
            {160, 0, rgb(254, 254, 254)}, // V1
            {159, 0, rgb(254, 254, 254)}, // V1: corner outside the outline
            {160, 19, rgb(197, 218, 235)}, // right strip: V1 + (V2 - V1) * 19/20
            {1, 1, rgb(180, 213, 230)}, // top strip: H1 + (H2 - H1) * 1/80
            {79, 1, rgb(248, 251, 252)}, // top strip: H1 + (H2 - H1) * 79/80
            {80, 1, rgb(249, 252, 253)}, // H2
            {160, 1, rgb(180, 213, 230)}, // top strip: H2 + (H1 - H2) * 80/81
            {0, 40, rgb(180, 213, 230)}, // H1
            {79, 40, rgb(248, 251, 252)}, // bottom strip: H1 + (H2 - H1) * 79/80
            {80, 40, rgb(249, 252, 253)}, // H2
            {160, 40, rgb(180, 213, 230)}, // bottom strip: H2 + (H1 - H2) * 80/81
            {1, 38, rgb(180, 213, 230)}, // bottom strip: H1 + (H2 - H1) * 1/80
            {0, 39, rgb(180, 213, 230)}, // H1: corner outside the outline
            {0, 20, rgb(32, 87, 170)}, // outline
            {159, 20, rgb(32, 87, 170)}, // outline
            {80, 0, rgb(32, 87, 170)}, // outline
            {80, 39, rgb(32, 87, 170)}, // outline
            {1, 0, rgb(32, 87, 170)}, // outline
            {0, 0, rgb(254, 254, 254)}, // V1: corner outside the outline
        }},
    {3, Look::Pressed, 161,
        {
            {80, 20, rgb(217, 244, 253)}, // Q2: lower right quadrant, top-left
            {79, 20, rgb(214, 241, 251)}, // lower left quadrant (78, 0)
            {2, 20, rgb(87, 143, 187)}, // lower left quadrant (1, 0)
            {2, 2, rgb(142, 179, 209)}, // upper left quadrant (1, 1)
            {79, 19, rgb(220, 242, 251)}, // upper left quadrant (78, 18)
            {80, 2, rgb(218, 239, 248)}, // upper right quadrant (0, 1)
            {157, 19, rgb(126, 169, 203)}, // upper right quadrant (77, 18)
            {157, 37, rgb(126, 169, 204)}, // lower right quadrant (77, 17)
            {80, 37, rgb(224, 246, 254)}, // lower right quadrant (0, 17)
            {1, 19, rgb(182, 207, 227)}, // left strip: V1 + (V2 - V1) * 19/20
            {1, 20, rgb(138, 181, 212)}, // V3
            {1, 37, rgb(142, 186, 212)}, // left strip: V3 + (V4 - V3) * 17/21
            {158, 20, rgb(138, 181, 212)}, // V3
            {160, 20, rgb(138, 181, 212)}, // V3
            {160, 0, rgb(245, 248, 251)}, // V1
            {159, 0, rgb(245, 248, 251)}, // V1: corner outside the outline
            {160, 19, rgb(182, 207, 227)}, // right strip: V1 + (V2 - V1) * 19/20
            {1, 1, rgb(159, 197, 219)}, // top strip: H1 + (H2 - H1) * 1/80
            {79, 1, rgb(247, 251, 252)}, // top strip: H1 + (H2 - H1) * 79/80
            {80, 1, rgb(249, 252, 253)}, // H2
            {160, 1, rgb(159, 197, 219)}, // top strip: H2 + (H1 - H2) * 80/81
            {0, 40, rgb(158, 197, 219)}, // H1
            {79, 40, rgb(247, 251, 252)}, // bottom strip: H1 + (H2 - H1) * 79/80
            {80, 40, rgb(249, 252, 253)}, // H2
            {160, 40, rgb(159, 197, 219)}, // bottom strip: H2 + (H1 - H2) * 80/81
            {1, 38, rgb(159, 197, 219)}, // bottom strip: H1 + (H2 - H1) * 1/80
            {0, 39, rgb(158, 197, 219)}, // H1: corner outside the outline
            {0, 20, rgb(32, 87, 170)}, // outline
            {159, 20, rgb(32, 87, 170)}, // outline
            {80, 0, rgb(32, 87, 170)}, // outline
            {80, 39, rgb(32, 87, 170)}, // outline
            {1, 0, rgb(32, 87, 170)}, // outline
            {0, 0, rgb(245, 248, 251)}, // V1: corner outside the outline
        }},
    {3, Look::Disabled, 169,
        {
            {0, 0, rgb(238, 238, 238)}, // corner outside the outlines
            {1, 0, rgb(178, 178, 178)}, // outer outline
            {0, 20, rgb(178, 178, 178)}, // outer outline
            {1, 20, rgb(255, 255, 255)}, // inner outline
            {1, 1, rgb(238, 238, 238)}, // inner outline's corner
            {2, 1, rgb(255, 255, 255)}, // inner outline
            {2, 20, rgb(238, 238, 238)}, // face
            {167, 20, rgb(178, 178, 178)}, // outer outline
            {166, 20, rgb(255, 255, 255)}, // inner outline
            {168, 20, rgb(238, 238, 238)}, // face
            {20, 39, rgb(178, 178, 178)}, // outer outline
            {20, 38, rgb(255, 255, 255)}, // inner outline
            {20, 40, rgb(238, 238, 238)}, // face
            {168, 40, rgb(238, 238, 238)}, // face
        }},
    {3, Look::Normal, 169,
        {
            {84, 20, rgb(228, 229, 228)}, // Q2: lower right quadrant, top-left
            {83, 20, rgb(227, 228, 227)}, // lower left quadrant (82, 0)
            {2, 20, rgb(179, 178, 181)}, // lower left quadrant (1, 0)
            {2, 2, rgb(212, 212, 213)}, // upper left quadrant (1, 1)
            {83, 19, rgb(233, 233, 233)}, // upper left quadrant (82, 18)
            {84, 2, rgb(239, 239, 239)}, // upper right quadrant (0, 1)
            {165, 19, rgb(196, 197, 198)}, // upper right quadrant (81, 18)
            {165, 37, rgb(194, 194, 196)}, // lower right quadrant (81, 17)
            {84, 37, rgb(235, 235, 235)}, // lower right quadrant (0, 17)
            {1, 19, rgb(227, 227, 227)}, // left strip: V1 + (V2 - V1) * 19/20
            {1, 20, rgb(219, 220, 220)}, // V3
            {1, 37, rgb(220, 237, 242)}, // left strip: V3 + (V4 - V3) * 17/21
            {166, 20, rgb(219, 220, 220)}, // V3
            {168, 20, rgb(219, 220, 220)}, // V3
            {168, 0, rgb(251, 251, 251)}, // V1
            {167, 0, rgb(251, 251, 251)}, // V1: corner outside the outline
            {168, 19, rgb(227, 227, 227)}, // right strip: V1 + (V2 - V1) * 19/20
            {1, 1, rgb(200, 200, 202)}, // top strip: H1 + (H2 - H1) * 1/84
            {83, 1, rgb(254, 254, 254)}, // top strip: H1 + (H2 - H1) * 83/84
            {84, 1, rgb(255, 255, 255)}, // H2
            {168, 1, rgb(200, 200, 202)}, // top strip: H2 + (H1 - H2) * 84/85
            {0, 40, rgb(200, 200, 202)}, // H1
            {83, 40, rgb(254, 254, 254)}, // bottom strip: H1 + (H2 - H1) * 83/84
            {84, 40, rgb(255, 255, 255)}, // H2
            {168, 40, rgb(200, 200, 202)}, // bottom strip: H2 + (H1 - H2) * 84/85
            {1, 38, rgb(200, 200, 202)}, // bottom strip: H1 + (H2 - H1) * 1/84
            {0, 39, rgb(200, 200, 202)}, // H1: corner outside the outline
            {0, 20, rgb(99, 99, 99)}, // outline
            {167, 20, rgb(99, 99, 99)}, // outline
            {84, 0, rgb(99, 99, 99)}, // outline
            {84, 39, rgb(99, 99, 99)}, // outline
            {1, 0, rgb(99, 99, 99)}, // outline
            {0, 0, rgb(251, 251, 251)}, // V1: corner outside the outline
        }},
    {3, Look::Hover, 169,
        {
            {84, 20, rgb(220, 253, 254)}, // Q2: lower right quadrant, top-left
            {83, 20, rgb(218, 252, 254)}, // lower left quadrant (82, 0)
            {2, 20, rgb(129, 208, 250)}, // lower left quadrant (1, 0)
            {2, 2, rgb(182, 226, 249)}, // upper left quadrant (1, 1)
            {83, 19, rgb(225, 251, 253)}, // upper left quadrant (82, 18)
            {84, 2, rgb(220, 244, 248)}, // upper right quadrant (0, 1)
            {165, 19, rgb(159, 218, 250)}, // upper right quadrant (81, 18)
            {165, 37, rgb(158, 220, 253)}, // lower right quadrant (81, 17)
            {84, 37, rgb(223, 255, 252)}, // lower right quadrant (0, 17)
            {1, 19, rgb(198, 232, 250)}, // left strip: V1 + (V2 - V1) * 19/20
            {1, 20, rgb(170, 217, 246)}, // V3
            {1, 37, rgb(170, 225, 250)}, // left strip: V3 + (V4 - V3) * 17/21
            {166, 20, rgb(170, 217, 246)}, // V3
            {168, 20, rgb(170, 217, 246)}, // V3
            {168, 0, rgb(254, 254, 254)}, // V1
            {167, 0, rgb(254, 254, 254)}, // V1: corner outside the outline
            {168, 19, rgb(198, 232, 250)}, // right strip: V1 + (V2 - V1) * 19/20
            {1, 1, rgb(181, 232, 252)}, // top strip: H1 + (H2 - H1) * 1/84
            {83, 1, rgb(230, 254, 251)}, // top strip: H1 + (H2 - H1) * 83/84
            {84, 1, rgb(231, 255, 251)}, // H2
            {168, 1, rgb(181, 232, 252)}, // top strip: H2 + (H1 - H2) * 84/85
            {0, 40, rgb(181, 232, 253)}, // H1
            {83, 40, rgb(230, 254, 251)}, // bottom strip: H1 + (H2 - H1) * 83/84
            {84, 40, rgb(231, 255, 251)}, // H2
            {168, 40, rgb(181, 232, 252)}, // bottom strip: H2 + (H1 - H2) * 84/85
            {1, 38, rgb(181, 232, 252)}, // bottom strip: H1 + (H2 - H1) * 1/84
            {0, 39, rgb(181, 232, 253)}, // H1: corner outside the outline
            {0, 20, rgb(32, 87, 170)}, // outline
            {167, 20, rgb(32, 87, 170)}, // outline
            {84, 0, rgb(32, 87, 170)}, // outline
            {84, 39, rgb(32, 87, 170)}, // outline
            {1, 0, rgb(32, 87, 170)}, // outline
            {0, 0, rgb(254, 254, 254)}, // V1: corner outside the outline
        }},
    {3, Look::Focused, 169,
        {
            {84, 20, rgb(234, 254, 254)}, // Q2: lower right quadrant, top-left
            {83, 20, rgb(231, 252, 253)}, // lower left quadrant (82, 0)
            {2, 20, rgb(127, 174, 208)}, // lower left quadrant (1, 0)
            {2, 2, rgb(168, 199, 223)}, // upper left quadrant (1, 1)
            {83, 19, rgb(233, 251, 252)}, // upper left quadrant (82, 18)
            {84, 2, rgb(227, 244, 248)}, // upper right quadrant (0, 1)
            {165, 19, rgb(157, 192, 219)}, // upper right quadrant (81, 18)
            {165, 37, rgb(159, 194, 221)}, // lower right quadrant (81, 17)
            {84, 37, rgb(237, 255, 255)}, // lower right quadrant (0, 17)
            {1, 19, rgb(197, 218, 235)}, // left strip: V1 + (V2 - V1) * 19/20
            {1, 20, rgb(169, 201, 227)}, // V3
            {1, 37, rgb(168, 205, 227)}, // left strip: V3 + (V4 - V3) * 17/21
            {166, 20, rgb(169, 201, 227)}, // V3
            {168, 20, rgb(169, 201, 227)}, // V3
            {168, 0, rgb(254, 254, 254)}, // V1
            {167, 0, rgb(254, 254, 254)}, // V1: corner outside the outline
            {168, 19, rgb(197, 218, 235)}, // right strip: V1 + (V2 - V1) * 19/20
            {1, 1, rgb(180, 213, 230)}, // top strip: H1 + (H2 - H1) * 1/84
            {83, 1, rgb(248, 251, 252)}, // top strip: H1 + (H2 - H1) * 83/84
            {84, 1, rgb(249, 252, 253)}, // H2
            {168, 1, rgb(180, 213, 230)}, // top strip: H2 + (H1 - H2) * 84/85
            {0, 40, rgb(180, 213, 230)}, // H1
            {83, 40, rgb(248, 251, 252)}, // bottom strip: H1 + (H2 - H1) * 83/84
            {84, 40, rgb(249, 252, 253)}, // H2
            {168, 40, rgb(180, 213, 230)}, // bottom strip: H2 + (H1 - H2) * 84/85
            {1, 38, rgb(180, 213, 230)}, // bottom strip: H1 + (H2 - H1) * 1/84
            {0, 39, rgb(180, 213, 230)}, // H1: corner outside the outline
            {0, 20, rgb(32, 87, 170)}, // outline
            {167, 20, rgb(32, 87, 170)}, // outline
            {84, 0, rgb(32, 87, 170)}, // outline
            {84, 39, rgb(32, 87, 170)}, // outline
            {1, 0, rgb(32, 87, 170)}, // outline
            {0, 0, rgb(254, 254, 254)}, // V1: corner outside the outline
        }},
    {3, Look::Pressed, 169,
        {
            {84, 20, rgb(217, 244, 253)}, // Q2: lower right quadrant, top-left
            {83, 20, rgb(214, 242, 251)}, // lower left quadrant (82, 0)
            {2, 20, rgb(87, 143, 187)}, // lower left quadrant (1, 0)
            {2, 2, rgb(142, 179, 209)}, // upper left quadrant (1, 1)
            {83, 19, rgb(221, 242, 251)}, // upper left quadrant (82, 18)
            {84, 2, rgb(218, 239, 248)}, // upper right quadrant (0, 1)
            {165, 19, rgb(126, 169, 203)}, // upper right quadrant (81, 18)
            {165, 37, rgb(126, 169, 204)}, // lower right quadrant (81, 17)
            {84, 37, rgb(224, 246, 254)}, // lower right quadrant (0, 17)
            {1, 19, rgb(182, 207, 227)}, // left strip: V1 + (V2 - V1) * 19/20
            {1, 20, rgb(138, 181, 212)}, // V3
            {1, 37, rgb(142, 186, 212)}, // left strip: V3 + (V4 - V3) * 17/21
            {166, 20, rgb(138, 181, 212)}, // V3
            {168, 20, rgb(138, 181, 212)}, // V3
            {168, 0, rgb(245, 248, 251)}, // V1
            {167, 0, rgb(245, 248, 251)}, // V1: corner outside the outline
            {168, 19, rgb(182, 207, 227)}, // right strip: V1 + (V2 - V1) * 19/20
            {1, 1, rgb(159, 197, 219)}, // top strip: H1 + (H2 - H1) * 1/84
            {83, 1, rgb(247, 251, 252)}, // top strip: H1 + (H2 - H1) * 83/84
            {84, 1, rgb(249, 252, 253)}, // H2
            {168, 1, rgb(159, 197, 219)}, // top strip: H2 + (H1 - H2) * 84/85
            {0, 40, rgb(158, 197, 219)}, // H1
            {83, 40, rgb(247, 251, 252)}, // bottom strip: H1 + (H2 - H1) * 83/84
            {84, 40, rgb(249, 252, 253)}, // H2
            {168, 40, rgb(159, 197, 219)}, // bottom strip: H2 + (H1 - H2) * 84/85
            {1, 38, rgb(159, 197, 219)}, // bottom strip: H1 + (H2 - H1) * 1/84
            {0, 39, rgb(158, 197, 219)}, // H1: corner outside the outline
            {0, 20, rgb(32, 87, 170)}, // outline
            {167, 20, rgb(32, 87, 170)}, // outline
            {84, 0, rgb(32, 87, 170)}, // outline
            {84, 39, rgb(32, 87, 170)}, // outline
            {1, 0, rgb(32, 87, 170)}, // outline
            {0, 0, rgb(245, 248, 251)}, // V1: corner outside the outline
        }},
};

TEST(StylerButtonThemePixelsTest, EveryLayerAtBothLauncherSizes)
{
    for (const LayerPixels& layer : Layers) {
        SCOPED_TRACE(testing::Message() << "Theme " << layer.theme << ", " << lookName(layer.look) << ", "
                                        << layer.width << " x 41");
        FakeSite site(layer.width, 41);
        StylerButton button(site);
        paint(site, button, layer.theme, layer.look);
        const raster::Image& image = site.imageSurface().image();
        for (const Probe& probe : layer.probes) {
            const Colour actual = image.pixel(probe.x, probe.y);
            EXPECT_EQ(actual, probe.colour)
                << "at (" << probe.x << ", " << probe.y << "): got rgb(" << int(actual.red()) << ", "
                << int(actual.green()) << ", " << int(actual.blue()) << ")";
        }
    }
}

TEST(StylerButtonThemePixelsTest, HoverAndFocusedOfTheFirstThemeDifferOnlyInTheGlow)
{
    FakeSite hoverSite(161, 41), focusSite(161, 41);
    StylerButton hover(hoverSite), focused(focusSite);
    paint(hoverSite, hover, 1, Look::Hover);
    paint(focusSite, focused, 1, Look::Focused);
    const raster::Image& a = hoverSite.imageSurface().image();
    const raster::Image& b = focusSite.imageSurface().image();
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 161; ++x) {
            if (y < 28) { // the tiles' first row is D on both
                ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << ", " << y;
            }
        }
    }
    EXPECT_NE(a.pixel(80, 40), b.pixel(80, 40));
}

} // namespace
