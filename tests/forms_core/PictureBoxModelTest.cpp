/*
 * Checks how a picture box reads its design, paints itself and recognises clicks, without a real
 * window. The tests write a small design text, let DesignReader parse it and build a
 * PictureBoxModel from the box's node and a FakeWindowSystem, whose pictures map supplies the
 * images a design names. Painting is checked pixel by pixel against a colour worked out in the
 * test itself, clicks by feeding presses and releases in order, and faults by the DesignError they
 * raise. A picture has to be in the map before the box that names it is built.
 */
#include "platform/forms/PictureBoxModel.h"

#include "platform/control/SystemColour.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "tests/forms_core/FakeBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using forms::PictureBoxModel;

// 15 twips are one pixel.
forms::DesignNode boxDesign(const std::string& keys)
{
    return forms::DesignReader::read(
        "Begin Form Form1\n Begin PictureBox Picture1\n" + keys + " End\nEnd\n", "test.form")
        .children()
        .front();
}

// Takes pixels and writes twips: sized(10, 6) gives Width = 150 and Height = 90. The closing line
// break lets a caller append more keys directly.
std::string sized(int width, int height)
{
    return " Width = " + std::to_string(width * 15) + "\n Height = " + std::to_string(height * 15) + "\n";
}

// The expected background pixel, worked out while the program's statics are initialised and
// therefore before the fixture's constructor has run.
const std::uint32_t Face = raster::toPixel(control::resolveSystemColour(control::SystemButtonFace));

struct PictureBoxModelTest : ::testing::Test {
    PictureBoxModelTest() { forms_test::eventLoop(); }
    // Runtime's state is static and shared by the whole program. An error left in it by one test
    // would keep the handlers of the next from running.
    ~PictureBoxModelTest() override { forms::Runtime::reset(); }

    forms_test::FakeWindowSystem system;
};

TEST_F(PictureBoxModelTest, DesignValuesAndTheirDefaults)
{
    // The rectangle holds edges, not sizes: 150 / 15 = 10 and 300 / 15 = 20 are left and top, and
    // with a width of 675 / 15 = 45 and a height of 20 the right and bottom edges are 55 and 40.
    const PictureBoxModel given(
        boxDesign(" Left = 150\n Top = 300\n Width = 675\n Height = 300\n TabIndex = 3\n TabStop = False\n"), system);
    EXPECT_EQ(given.name(), "Picture1");
    EXPECT_EQ(given.rect(), (raster::Rect{10, 20, 55, 40}));
    EXPECT_EQ(given.tabIndex(), 3);
    EXPECT_FALSE(given.tabStop());

    const PictureBoxModel plain(boxDesign(""), system);
    // A design without a size gives a box of 81 x 81 pixels, which is 1215 twips each way, at the
    // parent's origin.
    EXPECT_EQ(plain.rect(), (raster::Rect{0, 0, 81, 81}));
    EXPECT_EQ(plain.tabIndex(), 0);
    EXPECT_TRUE(plain.tabStop());
    EXPECT_EQ(plain.borderStyle(), 1);
    EXPECT_EQ(plain.appearance(), 1);
    EXPECT_EQ(plain.picture().pixels.size(), 0u);
}

// Pixel (x, y) lies on ring i = its distance to the nearest edge; a ring takes
// its second colour on its bottom row and right column, its first elsewhere.
// Inside every ring is the client area, in the button face colour.
TEST_F(PictureBoxModelTest, BorderRingsAndClientAreaOfEachLook)
{
    using Colours = std::vector<std::pair<raster::Colour, raster::Colour>>;
    // The outermost ring comes first, since the index into this list is the pixel's distance to
    // the nearest edge.
    const Colours sunken = {{PictureBoxModel::OuterShadow, PictureBoxModel::OuterHighlight},
        {PictureBoxModel::InnerDarkShadow, PictureBoxModel::InnerLight}};
    const Colours flat = {{PictureBoxModel::FlatLine, PictureBoxModel::FlatLine}};
    struct Case {
        const char* what;
        std::string keys;
        int width;
        int height;
        Colours rings;
        raster::Rect client;
    };
    // Only a bordered box heeds its appearance; without a border there is no ring in either look.
    // In the 3 x 4 case the two rings would put the right edge at 3 - 2 = 1, left of the left edge
    // at 2, so it is held at 2 and the client area is empty instead of inverted.
    const Case cases[] = {
        {"sunken", "", 7, 5, sunken, {2, 2, 5, 3}},
        {"flat", " Appearance = 0\n", 7, 5, flat, {1, 1, 6, 4}},
        {"no border, sunken appearance", " BorderStyle = 0\n", 7, 5, {}, {0, 0, 7, 5}},
        {"no border, flat appearance", " BorderStyle = 0\n Appearance = 0\n", 7, 5, {}, {0, 0, 7, 5}},
        {"sunken, too small for a client area", "", 3, 4, sunken, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureBoxModel box(boxDesign(sized(c.width, c.height) + c.keys), system);
        EXPECT_EQ(box.clientRect(), c.client);
        const raster::Image shown = box.paint();
        ASSERT_EQ(shown.width(), c.width);
        ASSERT_EQ(shown.height(), c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const int right = c.width - 1 - x;
                const int bottom = c.height - 1 - y;
                const std::size_t ring = std::size_t(std::min({x, y, right, bottom}));
                std::uint32_t expected = Face;
                if (ring < c.rings.size()) {
                    // In the 7 x 5 sunken box, pixel (5, 1) has right = 1 and bottom = 3, so it
                    // lies on ring 1 and, with right equal to the ring, takes InnerLight. The
                    // top-right and bottom-left corners of a ring meet this test too, so the
                    // second colour wins there.
                    const bool second = right == int(ring) || bottom == int(ring);
                    expected = raster::toPixel(second ? c.rings[ring].second : c.rings[ring].first);
                }
                ASSERT_EQ(shown.scanLine(y)[x], expected) << x << "," << y;
            }
        }
    }
}

// The picture starts at the client area's top-left corner, one picture pixel
// to a pixel, and what lies beyond the client area is cut; its premultiplied
// pixels lie over the button face, and the border over the picture.
TEST_F(PictureBoxModelTest, ThePictureIsClippedToTheClientAreaOverTheFace)
{
    // Works out one channel of a premultiplied pixel over an opaque one and puts it back at its
    // own bit position, so the three channels can be joined with OR. The source channel is added
    // unscaled because it already carries its alpha. With 0x80402000 over a channel of 240, red is
    // 64 + 240 * 127 / 255 = 183.5, rounded to 184.
    const auto over = [](std::uint32_t source, std::uint32_t back, int shift) {
        const double alpha = double(source >> 24);
        const double channel = double((source >> shift) & 0xFF) + double((back >> shift) & 0xFF) * (255 - alpha) / 255;
        return std::uint32_t(std::lround(channel)) << shift;
    };
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
    };
    // The client area of the 10 x 6 box with a flat border is 8 x 4 at (1, 1).
    const Case cases[] = {
        {"wider and less high than the client area", 12, 3},
        {"narrower and higher than the client area", 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::PictureImage picture{c.width, c.height, {}};
        for (std::int32_t y = 0; y < c.height; ++y) {
            // Each pixel gets a colour of its own, so a shifted picture or a wrong row length
            // shows up. The largest values, 11 * 20 = 220 and 8 * 25 = 200, still fit a byte and
            // cannot spill into the neighbouring channel.
            for (std::int32_t x = 0; x < c.width; ++x)
                picture.pixels.push_back(0xFF000000u | std::uint32_t(x * 20) << 16 | std::uint32_t(y * 25) << 8 | 0x33);
        }
        picture.pixels[0] = 0x00000000; // see-through
        picture.pixels[1] = 0x80402000; // half covered, premultiplied
        // The second case replaces the first under the same name, so each case needs a new box
        // built after this line.
        system.pictures["close.bmp"] = picture;
        const PictureBoxModel box(boxDesign(sized(10, 6) + " Appearance = 0\n Picture = \"close.bmp\"\n"), system);
        const raster::Image shown = box.paint();
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 10; ++x) {
                const int px = x - 1;
                const int py = y - 1;
                std::uint32_t expected = raster::toPixel(PictureBoxModel::FlatLine);
                // The flat border leaves x from 1 to 8 and y from 1 to 4. The 12 x 3 picture loses
                // its columns from 8 on and leaves row y = 4 to the face; the 5 x 9 one loses its
                // rows from 4 on and leaves columns x = 6 to 8 to the face.
                if (x > 0 && y > 0 && x < 9 && y < 5) {
                    expected = Face;
                    if (px < c.width && py < c.height) {
                        const std::uint32_t source = picture.pixels[std::size_t(py * c.width + px)];
                        expected = 0xFF000000u | over(source, Face, 16) | over(source, Face, 8) | over(source, Face, 0);
                    }
                }
                ASSERT_EQ(shown.scanLine(y)[x], expected) << x << "," << y;
            }
        }
        // Stated without over(), so the fully see-through pixel does not depend on the helper's
        // arithmetic.
        EXPECT_EQ(shown.scanLine(1)[1], Face) << "see-through";
    }
}

// A left press inside the box arms it, and the next left release disarms it wherever it falls;
// that release is a click only if it is inside as well. The right button neither clicks nor
// disarms, hence "01" for a right release followed by the left one. The last column and row belong
// to the box: (9, 5) is inside, (10, 2) is not.
TEST_F(PictureBoxModelTest, AClickIsALeftPressAndReleaseBothOverTheBox)
{
    using Button = PictureBoxModel::Button;
    struct Event {
        bool press;
        Button button;
        raster::Point at;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        // For each release in turn: 1 where it is a click.
        std::string clicks;
    };
    // The box is 10 x 6 pixels.
    const Case cases[] = {
        {"inside", {{true, Button::Left, {3, 2}}, {false, Button::Left, {4, 3}}}, "1"},
        {"released on the last pixel", {{true, Button::Left, {0, 0}}, {false, Button::Left, {9, 5}}}, "1"},
        {"released just past the right", {{true, Button::Left, {3, 2}}, {false, Button::Left, {10, 2}}}, "0"},
        {"released just above", {{true, Button::Left, {3, 2}}, {false, Button::Left, {3, -1}}}, "0"},
        {"pressed outside", {{true, Button::Left, {-1, 2}}, {false, Button::Left, {3, 2}}}, "0"},
        {"a release alone", {{false, Button::Left, {3, 2}}}, "0"},
        {"the right button", {{true, Button::Right, {3, 2}}, {false, Button::Right, {3, 2}}}, "0"},
        {"the right button meanwhile",
            {{true, Button::Left, {3, 2}}, {true, Button::Right, {3, 2}}, {false, Button::Right, {3, 2}},
                {false, Button::Left, {3, 2}}},
            "01"},
        {"disarmed by a release outside",
            {{true, Button::Left, {3, 2}}, {false, Button::Left, {30, 2}}, {false, Button::Left, {3, 2}}}, "00"},
        {"two clicks",
            {{true, Button::Left, {3, 2}}, {false, Button::Left, {3, 2}}, {true, Button::Left, {5, 5}},
                {false, Button::Left, {5, 5}}},
            "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new box for each case, so that one left armed by a case cannot turn the next case's
        // release into a click.
        PictureBoxModel box(boxDesign(sized(10, 6)), system);
        int handled = 0;
        box.setClickHandler([&] { ++handled; });
        std::string clicks;
        for (const Event& event : c.events) {
            if (event.press)
                box.press(event.button, event.at);
            else
                clicks += box.release(event.button, event.at) ? '1' : '0';
        }
        EXPECT_EQ(clicks, c.clicks);
        // The returned value and the handler are two separate reports of a click. Counting both
        // catches a handler that runs without a click, or twice for one.
        EXPECT_EQ(handled, std::count(c.clicks.begin(), c.clicks.end(), '1'));
    }
}

TEST_F(PictureBoxModelTest, DesignFaultsNameTheDesignLineAndKey)
{
    struct Case {
        const char* what;
        std::string keys;
        const char* key;
        // Null where only the design name, line and key are checked and the wording is left open.
        const char* problem;
    };
    const Case cases[] = {
        {"a picture that cannot be read", " Picture = \"gone.bmp\"\n", "Picture",
            "no picture can be read from \"gone.bmp\""},
        {"a border style of its own", " BorderStyle = 2\n", "BorderStyle", nullptr},
        {"an appearance of its own", " Appearance = 3\n", "Appearance", nullptr},
        {"a negative tab index", " TabIndex = -1\n", "TabIndex", nullptr},
        {"a negative width", " Width = -15\n", "Width", nullptr},
        {"a misspelt key", " Pictur = \"x\"\n", "Pictur", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            PictureBoxModel box(boxDesign(" Left = 15\n" + c.keys), system);
            ADD_FAILURE() << "read";
        } catch (const forms::DesignError& error) {
            EXPECT_EQ(error.design(), "test.form");
            EXPECT_EQ(error.line(), 4);
            EXPECT_EQ(error.key(), c.key);
            if (c.problem) {
                EXPECT_EQ(error.problem(), c.problem);
            }
        }
    }
}

} // namespace
