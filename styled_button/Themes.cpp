#include "styled_button/Themes.h"

namespace styled_button {

namespace {

using raster::Colour;
using raster::rgb;

constexpr StepKind Clear = StepKind::ClearToWhite;
constexpr StepKind Vertical = StepKind::VerticalGradient;
constexpr StepKind Horizontal = StepKind::HorizontalGradient;
constexpr StepKind FourColour = StepKind::FourColourGradient;
constexpr StepKind Outline = StepKind::Outline;
constexpr StepKind Pixel = StepKind::Pixel;

constexpr Colour White = raster::White;

// Theme 1: a dark glossy face. The upper half runs from light grey-blue to
// slate, a dark band follows, and the bottom third is four four-colour tiles
// whose lower edge glows in the middle. Tiles 5 and 6 start at w - w/2 - 1 and
// w - w/4 - 1, so the columns after the last tile keep what they held.
namespace theme1 {

enum Slot : std::uint8_t { A, B, C, D, E, G };

constexpr LayerStep Steps[] = {
    {Vertical, {0, 0, W, H / 2}, {A, B}},
    {Vertical, {0, H / 2, W, H - H / 3}, {C, D}},
    {FourColour, {0, H - H / 3, W / 4, H / 3}, {D, D, E, G}},
    {FourColour, {W / 4, H - H / 3, W / 4, H / 3}, {D, D, G, G}},
    {FourColour, {W - W / 2 - 1, H - H / 3, W / 4, H / 3}, {D, D, G, G}},
    {FourColour, {W - W / 4 - 1, H - H / 3, W / 4, H / 3}, {D, D, G, E}},
};

// clang-format off
//                               A                  B                 C               D               E               G
constexpr Colour Normal[] = {rgb(196, 204, 204), rgb(85, 100, 119), rgb(0, 0, 0), rgb(13, 29, 51), rgb(9, 20, 35), rgb(25, 79, 111)};
constexpr Colour Hover[] = {rgb(196, 204, 204), rgb(85, 100, 119), rgb(10, 39, 52), rgb(16, 64, 84), rgb(10, 39, 52), rgb(84, 172, 188)};
constexpr Colour Focused[] = {rgb(196, 204, 204), rgb(85, 100, 119), rgb(10, 39, 52), rgb(16, 64, 84), rgb(10, 39, 52), rgb(52, 128, 160)};
constexpr Colour Pressed[] = {rgb(182, 193, 195), rgb(85, 100, 119), rgb(0, 0, 0), rgb(17, 39, 70), rgb(9, 20, 35), rgb(44, 141, 196)};
// clang-format on

enum DisabledSlot : std::uint8_t { UpperTop, UpperBottom, LowerTop, LowerBottom };

constexpr LayerStep DisabledSteps[] = {
    {Vertical, {0, 0, W, H / 2}, {UpperTop, UpperBottom}},
    {Vertical, {0, H / 2, W, H}, {LowerTop, LowerBottom}},
};
constexpr Colour Disabled[] = {rgb(182, 193, 195), rgb(85, 100, 119), rgb(0, 0, 0), rgb(50, 50, 54)};

constexpr ThemeLayers Layers{
    1,
    {{{DisabledSteps, Disabled}, {Steps, Normal}, {Steps, Hover}, {Steps, Focused}, {Steps, Pressed}}},
    rgb(183, 182, 186),
    rgb(183, 182, 186),
};

} // namespace theme1

// Theme 2: a light button on white. Each layer clears to white, paints a
// two-part blue gradient inset three pixels, frames it with a grey-blue outer
// and two white inner outlines, and whitens the gradient's inner corners.
namespace theme2 {

enum Slot : std::uint8_t { A, B, C, D, Frame, Light };

constexpr LayerStep Steps[] = {
    {Clear, {}, {}},
    {Vertical, {3, 3, W - 4, H / 2 - 1}, {A, B}},
    {Vertical, {3, H / 2 - 1, W - 4, H - 4}, {C, D}},
    {Outline, {0, 0, W - 1, H - 1}, {Frame}},
    {Outline, {1, 1, W - 2, H - 2}, {Light}},
    {Outline, {2, 2, W - 3, H - 3}, {Light}},
    {Pixel, {3, H - 5}, {Light}},
    {Pixel, {3, 3}, {Light}},
    {Pixel, {W - 5, H - 5}, {Light}},
    {Pixel, {W - 5, 3}, {Light}},
};

constexpr Colour FrameColour = rgb(161, 189, 207);

// clang-format off
//                                 A                  B                  C                  D
constexpr Colour Disabled[] = {rgb(246, 249, 251), rgb(168, 208, 229), rgb(163, 203, 223), rgb(213, 236, 247), FrameColour, White};
constexpr Colour Normal[] = {rgb(246, 249, 251), rgb(168, 208, 229), rgb(146, 193, 217), rgb(213, 236, 247), FrameColour, White};
constexpr Colour Hover[] = {rgb(245, 249, 252), rgb(122, 183, 222), rgb(78, 153, 200), rgb(162, 217, 252), FrameColour, White};
constexpr Colour Focused[] = {rgb(245, 249, 252), rgb(148, 197, 222), rgb(123, 179, 209), rgb(162, 217, 252), FrameColour, White};
constexpr Colour Pressed[] = {rgb(239, 245, 251), rgb(97, 162, 214), rgb(78, 149, 205), rgb(162, 202, 235), FrameColour, White};
// clang-format on

constexpr ThemeLayers Layers{
    2,
    {{{Steps, Disabled}, {Steps, Normal}, {Steps, Hover}, {Steps, Focused}, {Steps, Pressed}}},
    rgb(154, 182, 200),
    rgb(161, 189, 207),
};

} // namespace theme2

// Theme 3: four four-colour quadrants mirrored left to right, thin gradient
// strips on all four sides (two columns on the left, three on the right, one
// row at the top, three at the bottom) and one outline. The lower quadrants
// start on the upper ones' last row, the right ones on column w/2.
namespace theme3 {

enum Slot : std::uint8_t { P1, P2, P3, P4, Q1, Q2, Q3, Q4, V1, V2, V3, V4, H1, H2, O };

constexpr LayerStep Steps[] = {
    {FourColour, {1, 1, W / 2, H / 2 - 1}, {P1, P2, P3, P4}},
    {FourColour, {1, H / 2 - 1, W / 2, H / 2 - 1}, {Q1, Q2, Q3, Q4}},
    {FourColour, {W / 2, 1, W / 2, H / 2 - 1}, {P2, P1, P4, P3}},
    {FourColour, {W / 2, H / 2 - 1, W / 2, H / 2 - 1}, {Q2, Q1, Q4, Q3}},
    {Vertical, {0, 0, 2, H / 2 - 1}, {V1, V2}},
    {Vertical, {0, H / 2 - 1, 2, H}, {V3, V4}},
    {Vertical, {W - 3, 0, W, H / 2 - 1}, {V1, V2}},
    {Vertical, {W - 3, H / 2 - 1, W, H}, {V3, V4}},
    {Horizontal, {0, H - 3, W / 2, H}, {H1, H2}},
    {Horizontal, {W / 2, H - 3, W, H}, {H2, H1}},
    {Horizontal, {0, 1, W / 2, 2}, {H1, H2}},
    {Horizontal, {W / 2, 1, W, 2}, {H2, H1}},
    {Outline, {0, 0, W - 1, H - 1}, {O}},
};

constexpr Colour Normal[] = {
    rgb(213, 213, 214), rgb(239, 239, 239), rgb(193, 194, 195), rgb(234, 234, 234), // P1-P4
    rgb(178, 177, 180), rgb(228, 229, 228), rgb(195, 195, 198), rgb(236, 236, 236), // Q1-Q4
    rgb(251, 251, 251), rgb(226, 226, 226), rgb(219, 220, 220), rgb(221, 242, 248), // V1-V4
    rgb(200, 200, 202), rgb(255, 255, 255), // H1, H2
    rgb(99, 99, 99), // O
};
constexpr Colour Hover[] = {
    rgb(183, 226, 249),
    rgb(220, 244, 248),
    rgb(153, 216, 250),
    rgb(228, 253, 254),
    rgb(128, 207, 250),
    rgb(220, 253, 254),
    rgb(161, 221, 254),
    rgb(224, 255, 252),
    rgb(254, 254, 254),
    rgb(196, 231, 250),
    rgb(170, 217, 246),
    rgb(170, 228, 252),
    rgb(181, 232, 253),
    rgb(231, 255, 251),
    rgb(32, 87, 170),
};
constexpr Colour Focused[] = {
    rgb(168, 198, 223),
    rgb(227, 244, 248),
    rgb(152, 189, 217),
    rgb(236, 253, 254),
    rgb(126, 173, 207),
    rgb(234, 254, 254),
    rgb(161, 195, 222),
    rgb(237, 255, 255),
    rgb(254, 254, 254),
    rgb(195, 217, 234),
    rgb(169, 201, 227),
    rgb(168, 206, 227),
    rgb(180, 213, 230),
    rgb(249, 252, 253),
    rgb(32, 87, 170),
};
constexpr Colour Pressed[] = {
    rgb(142, 179, 209),
    rgb(218, 239, 248),
    rgb(120, 165, 200),
    rgb(224, 245, 253),
    rgb(85, 142, 186),
    rgb(217, 244, 253),
    rgb(129, 170, 205),
    rgb(225, 246, 254),
    rgb(245, 248, 251),
    rgb(179, 205, 226),
    rgb(138, 181, 212),
    rgb(143, 188, 213),
    rgb(158, 197, 219),
    rgb(249, 252, 253),
    rgb(32, 87, 170),
};

enum DisabledSlot : std::uint8_t { Face, OuterLine, InnerLine };

constexpr LayerStep DisabledSteps[] = {
    {Vertical, {0, 0, W, H}, {Face, Face}},
    {Outline, {0, 0, W - 1, H - 1}, {OuterLine}},
    {Outline, {1, 1, W - 2, H - 2}, {InnerLine}},
};
constexpr Colour Disabled[] = {rgb(238, 238, 238), rgb(178, 178, 178), White};

constexpr ThemeLayers Layers{
    3,
    {{{DisabledSteps, Disabled}, {Steps, Normal}, {Steps, Hover}, {Steps, Focused}, {Steps, Pressed}}},
    rgb(183, 182, 186),
    rgb(178, 178, 178),
};

} // namespace theme3

// Looked up in this order.
constexpr const ThemeLayers* Themes[] = {&theme2::Layers, &theme1::Layers, &theme3::Layers};

} // namespace

const ThemeLayers* FindTheme(std::int32_t Theme) noexcept
{
    for (const ThemeLayers* theme : Themes) {
        if (theme->code == Theme) {
            return theme;
        }
    }
    return nullptr;
}

} // namespace styled_button
