#include "backends/qt/widgets/PictureBox.h"

#include "backends/qt/widgets/Form.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "platform/forms/Runtime.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using forms::PictureBox;

// A picture whose every pixel tells where it came from.
QRgb patternAt(int x, int y) { return qRgb(x * 5, y * 10, 200); }

class PictureBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // At this size the pattern stays within a byte per channel: red reaches 41 * 5 = 205 and
        // green 15 * 10 = 150. No two pixels share a colour, so a shift by a single pixel shows.
        QImage picture(42, 16, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, patternAt(x, y));
        }
        m_picturePath = m_dir.filePath(QStringLiteral("close.bmp"));
        ASSERT_TRUE(picture.save(m_picturePath));
    }
    // Runtime's state is reached through static calls and would otherwise carry over into the next
    // test.
    void TearDown() override { forms::Runtime::reset(); }

    // The extra keys land inside the PictureBox block after its own keys; an empty string leaves a
    // blank line there.
    std::unique_ptr<forms::Form> makeForm(const QString& pictureBoxKeys)
    {
        // Sizes are in twips, 15 to the pixel at 96 dpi: the box's 150, 150, 675, 300 become 10,
        // 10, 45, 20. Both arguments go to one arg() call, which fills the places in a single
        // pass, so a percent sign in the path is not taken for a place.
        const QString design = QStringLiteral("Begin Form Form1\n Width = 1500\n Height = 900\n BorderStyle = 0\n"
                                              " Begin PictureBox Picture1\n Left = 150\n Top = 150\n Width = 675\n"
                                              " Height = 300\n Picture = \"%1\"\n %2\n End\nEnd\n")
                                   .arg(m_picturePath, pictureBoxKeys);
        return std::make_unique<forms::Form>(forms::DesignReader::read(design.toStdString(), "test.form"), 1);
    }

    // The position is in the widget's own coordinates and may lie outside it. sendEvent delivers
    // before it returns, so a caller can check the result at once.
    void mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPointF at)
    {
        // buttons() holds the state after the event: the button is down after a press and no
        // longer down after its release.
        QMouseEvent event(type, at, widget.mapToGlobal(at), button,
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    QTemporaryDir m_dir;
    QString m_picturePath;
};

TEST_F(PictureBoxTest, SunkenBorderWithThePictureUnscaledInside)
{
    auto form = makeForm(QString());
    PictureBox& box = form->pictureBox("Picture1");
    EXPECT_EQ(box.geometry(), QRect(10, 10, 45, 20));
    // The border takes two pixels on each side: 45 - 4 = 41 wide and 20 - 4 = 16 high, one column
    // less than the picture's 42.
    EXPECT_EQ(box.clientRect(), QRect(2, 2, 41, 16));
    const QImage shown = box.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(45, 20));
    // Setting the alpha bits on both sides of a comparison leaves only the colours to differ.
    auto at = [&](int x, int y) { return shown.pixel(x, y) | 0xFF000000u; };
    // Outer ring: shadow on top and left, highlight on bottom and right.
    EXPECT_EQ(at(0, 0), PictureBox::OuterShadow);
    // The box ends at column 44 and row 19. The shadow stops one pixel short of both, as the top
    // right and bottom left corners belong to the highlight.
    EXPECT_EQ(at(43, 0), PictureBox::OuterShadow);
    EXPECT_EQ(at(0, 18), PictureBox::OuterShadow);
    EXPECT_EQ(at(44, 0), PictureBox::OuterHighlight);
    EXPECT_EQ(at(0, 19), PictureBox::OuterHighlight);
    EXPECT_EQ(at(44, 19), PictureBox::OuterHighlight);
    // Inner ring.
    EXPECT_EQ(at(1, 1), PictureBox::InnerDarkShadow);
    // The inner ring runs from (1, 1) to (43, 18) and shares its corners out the same way: dark up
    // to 42 and 17, light from there.
    EXPECT_EQ(at(42, 1), PictureBox::InnerDarkShadow);
    EXPECT_EQ(at(1, 17), PictureBox::InnerDarkShadow);
    EXPECT_EQ(at(43, 1), PictureBox::InnerLight);
    EXPECT_EQ(at(1, 18), PictureBox::InnerLight);
    EXPECT_EQ(at(43, 18), PictureBox::InnerLight);
    // Inside: picture pixel (x, y) at (x + 2, y + 2); its 42nd column is cut.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 41; ++x)
            ASSERT_EQ(at(x + 2, y + 2), patternAt(x, y) | 0xFF000000u) << x << "," << y;
    }
}

TEST_F(PictureBoxTest, WithoutBorderThePictureStartsAtTheCorner)
{
    auto form = makeForm(QStringLiteral("BorderStyle = 0"));
    const QImage shown = form->pictureBox("Picture1").grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0) | 0xFF000000u, patternAt(0, 0) | 0xFF000000u);
    // Without the border the whole 45 x 20 box is free, so the picture's last pixel, cut off in
    // the bordered box, shows as well.
    EXPECT_EQ(shown.pixel(41, 15) | 0xFF000000u, patternAt(41, 15) | 0xFF000000u);
}

TEST_F(PictureBoxTest, LeftPressAndReleaseOverItIsAClick)
{
    // Positions are in the box's coordinates. The box is 45 pixels wide, so a release at x = 60
    // falls outside it.
    struct Case {
        const char* what;
        Qt::MouseButton button;
        QPointF press;
        QPointF release;
        int clicks;
    };
    const Case cases[] = {
        {"left, inside", Qt::LeftButton, {20, 10}, {22, 11}, 1},
        {"left, released outside", Qt::LeftButton, {20, 10}, {60, 10}, 0},
        {"right, inside", Qt::RightButton, {20, 10}, {20, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each row, so that a press left over from one row cannot count in the
        // next.
        auto form = makeForm(QString());
        PictureBox& box = form->pictureBox("Picture1");
        int clicks = 0;
        box.setClickHandler([&] { ++clicks; });
        mouse(box, QEvent::MouseButtonPress, c.button, c.press);
        mouse(box, QEvent::MouseButtonRelease, c.button, c.release);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(PictureBoxTest, TabIndexOrdersPictureBoxesAndTheFirstHasTheFocus)
{
    // The boxes stand in the design in another order than their TabIndex, so an order taken from
    // the text would give Late first and fail.
    const QString design = QStringLiteral("Begin Form Form1\n"
                                          " Begin PictureBox Late\n TabIndex = 7\n End\n"
                                          " Begin PictureBox Skipped\n TabIndex = 1\n TabStop = False\n End\n"
                                          " Begin PictureBox Early\n TabIndex = 2\n End\n"
                                          "End\n");
    forms::Form form(forms::DesignReader::read(design.toStdString(), "test.form"), 1);
    QStringList names;
    for (PictureBox* box : form.pictureBoxes())
        names.append(box->objectName());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Skipped"), QStringLiteral("Early"), QStringLiteral("Late")}));
    // Skipped has the lowest TabIndex but is no tab stop, so the focus goes to the next one,
    // Early.
    EXPECT_EQ(form.focusWidget(), &form.pictureBox("Early"));
    // Tab goes from each to the next by TabIndex, and from the last round to
    // the first, past the one that takes no focus by tab.
    auto nextByTab = [](QWidget* from) {
        // The focus chain is a ring that also holds widgets Tab does not stop at. The loop ends at
        // the latest on reaching `from` again, provided that one takes the focus by tab, as both
        // boxes asked about here must.
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    EXPECT_EQ(nextByTab(&form.pictureBox("Early")), &form.pictureBox("Late"));
    EXPECT_EQ(nextByTab(&form.pictureBox("Late")), &form.pictureBox("Early"));
}

TEST_F(PictureBoxTest, DesignFaultsNameTheDesignAndKey)
{
    struct Case {
        const char* what;
        QString keys;
        QString key;
    };
    const Case cases[] = {
        {"a picture that cannot be read",
            QStringLiteral("Picture = \"%1\"").arg(m_dir.filePath(QStringLiteral("none.bmp"))),
            QStringLiteral("Picture")},
        {"a border style of its own", QStringLiteral("BorderStyle = 2"), QStringLiteral("BorderStyle")},
        {"a misspelt key", QStringLiteral("Pictur = \"x\""), QStringLiteral("Pictur")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The faulty key is put on the third line of the design, after the two Begin lines, which
        // is the line the error has to name.
        const QString design =
            QStringLiteral("Begin Form Form1\n Begin PictureBox Picture1\n %1\n End\nEnd\n").arg(c.keys);
        try {
            // Reading and building both stand inside the try, so the test holds whichever of the
            // two finds the fault.
            forms::Form form(forms::DesignReader::read(design.toStdString(), "test.form"), 1);
            ADD_FAILURE() << "built";
        } catch (const forms::DesignError& error) {
            EXPECT_EQ(error.design(), "test.form");
            EXPECT_EQ(error.line(), 3);
            EXPECT_EQ(error.key(), c.key.toStdString());
        }
    }
}

} // namespace
