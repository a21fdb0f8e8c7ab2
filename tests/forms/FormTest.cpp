#include "backends/qt/widgets/Form.h"

#include "backends/qt/forms/FontResource.h"
#include "backends/qt/forms/QtValues.h"
#include "platform/compose/FrameComposer.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "platform/forms/Runtime.h"
#include "platform/raster/Image.h"
#include "platform/text/TextPainter.h"
#include "tests/support/QtForms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using forms::Form;
using raster::Colour;

constexpr Colour Green{0x0000FF00u};
constexpr Colour Black{0x00000000u};

// Two labels with the same text, red bold below and white regular above,
// shifted by 4 px, as an outlined text is built.
const char* const OutlinedDesign = R"(
Begin Form Form1
    Width = 4500
    Height = 1800
    BorderStyle = 0
    Begin Label Label1
        Left = 60
        Top = 60
        Width = 4200
        Height = 1500
        ForeColor = 0x000000FF
        Caption = "距离88"
        Begin Font
            Name = "Pelmora"
            Size = 48
            Bold = True
        End
    End
    Begin Label Label2
        Left = 0
        Top = 0
        Width = 4200
        Height = 1500
        ForeColor = 0x00FFFFFF
        Caption = "距离88"
        Begin Font
            Name = "Pelmora"
            Size = 48
        End
    End
End
)";

class FormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(forms::FontResource::add(QUILLOMET_FONT_FILE)); }

    static std::unique_ptr<Form> makeForm(const char* design, double scale = 1)
    {
        return std::make_unique<Form>(forms::DesignReader::read(design, "test.form"), scale);
    }

    static void keyOut(Form& form, Colour key)
    {
        form.setBackColor(key);
        form.setLayered(true);
        form.setColourKey(key);
        form.flushChanges();
    }

    static QRegion pixelsOtherThan(const QImage& image, QRgb colour)
    {
        QRegion region;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) | 0xFF000000u) != (colour | 0xFF000000u))
                    region += QRect(x, y, 1, 1);
            }
        }
        return region;
    }

    // Regions made in different steps may band the same pixels differently.
    static bool samePixels(const QRegion& a, const QRegion& b) { return (a ^ b).isEmpty(); }

    static QRect inkBounds(const QImage& image, QRgb background)
    {
        return pixelsOtherThan(image, background).boundingRect();
    }

    // A composer over the key, as a keyed form of this size has.
    static compose::FrameComposer keyedComposer(int width, int height)
    {
        compose::FrameComposer composer;
        composer.setBackground(0x00FF00);
        composer.setColourKey(0x00FF00);
        composer.resize(width, height);
        return composer;
    }

    static std::vector<compose::TextLayer> layersOf(const Form& form)
    {
        std::vector<compose::TextLayer> layers;
        for (forms::Label* label : form.labels())
            layers.push_back(label->layer());
        return layers;
    }
};

// Form and label colours, system ones included, paint the same pixels the
// drawing surfaces give them: index 15 button face (240, 240, 240), 18 button
// text and 1 desktop black, 13 highlight (51, 153, 255); an index past the
// table keeps its low bytes.
TEST_F(FormTest, BackAndForeColoursPaintTheirPlainColours)
{
    struct Case {
        const char* keys; // the form's BackColor and the label's ForeColor lines, or none
        QRgb back;
        QRgb ink;
    };
    const Case cases[] = {
        {"", qRgb(240, 240, 240), qRgb(0, 0, 0)},
        {"BackColor = 0x80000001\nForeColor = 0x8000000D", qRgb(0, 0, 0), qRgb(51, 153, 255)},
        {"BackColor = 0x80000063\nForeColor = 0x00123456", qRgb(0x63, 0, 0), qRgb(0x56, 0x34, 0x12)},
    };
    for (const Case& c : cases) {
        const QStringList keys = QString::fromLatin1(c.keys).split(u'\n', Qt::SkipEmptyParts);
        const QByteArray design = QStringLiteral("Begin Form Form1\n Width = 1500\n Height = 900\n %1\n"
                                                 " Begin Label Label1\n  Width = 1500\n  Height = 900\n  %2\n"
                                                 "  Caption = \"\u2588\"\n  Begin Font\n   Name = \"Pelmora\"\n"
                                                 "   Size = 36\n  End\n End\nEnd\n")
                                      .arg(keys.value(0), keys.value(1))
                                      .toUtf8();
        auto form = makeForm(design.constData());
        form->flushChanges();
        const QImage frame = test_support::frameOf(*form);
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(frame.pixel(frame.width() - 1, frame.height() - 1) | 0xFF000000u, c.back);
        int ink = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x)
                ink += (frame.pixel(x, y) | 0xFF000000u) == c.ink;
        }
        EXPECT_GT(ink, 100);
    }
}

TEST_F(FormTest, ColourKeyLeavesNoPixelBlendedWithTheKey)
{
    auto form = makeForm(OutlinedDesign);
    keyOut(*form, Green);
    const QImage frame = test_support::frameOf(*form);
    ASSERT_EQ(frame.size(), QSize(300, 120));

    int white = 0;
    int red = 0;
    int whiteOverRed = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if ((p & 0xFFFFFF) == 0x00FF00)
                continue;
            // Mixing white and red only ever gives (255, t, t); any share of
            // the key green would lift green above blue.
            ASSERT_EQ(qRed(p), 255) << x << "," << y;
            ASSERT_EQ(qGreen(p), qBlue(p)) << x << "," << y;
            white += qGreen(p) == 255;
            red += qGreen(p) == 0;
            whiteOverRed += qGreen(p) > 0 && qGreen(p) < 255;
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(red, 500);
    // The white text's edges over the red copy stay smooth.
    EXPECT_GT(whiteOverRed, 50);
    // The shape is exactly the pixels that are not the key.
    EXPECT_TRUE(samePixels(test_support::shapeOf(*form), pixelsOtherThan(frame, 0x00FF00)));
}

TEST_F(FormTest, WithoutAKeyTextIsSmoothedIntoTheBackground)
{
    auto form = makeForm(OutlinedDesign);
    form->setBackColor(Black);
    form->flushChanges();
    int blended = 0;
    const QImage frame = test_support::frameOf(*form);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            blended += qGreen(p) == 0 && qRed(p) > 0 && qRed(p) < 255;
        }
    }
    EXPECT_GT(blended, 50);
    EXPECT_TRUE(samePixels(test_support::shapeOf(*form), QRegion(0, 0, 300, 120)));
}

TEST_F(FormTest, ChangedCaptionsRedrawTheSameAsAFreshForm)
{
    auto changed = makeForm(OutlinedDesign);
    keyOut(*changed, Green);
    const QString captions[] = {
        QStringLiteral("12"), QStringLiteral("345天"), QString(), QStringLiteral("7\r\n天"), QStringLiteral("  -1天")};
    for (const QString& caption : captions) {
        changed->label("Label1").setCaption(caption.toStdString());
        changed->label("Label2").setCaption(caption.toStdString());
        changed->flushChanges();

        auto fresh = makeForm(OutlinedDesign);
        fresh->label("Label1").setCaption(caption.toStdString());
        fresh->label("Label2").setCaption(caption.toStdString());
        keyOut(*fresh, Green);
        EXPECT_EQ(test_support::frameOf(*changed), test_support::frameOf(*fresh)) << caption.toStdString();
        EXPECT_TRUE(samePixels(test_support::shapeOf(*changed), test_support::shapeOf(*fresh)))
            << caption.toStdString();
    }
}

TEST_F(FormTest, ShapeChangesAddUpToTheShapeOfTheNewPicture)
{
    // The window system is only told what left and joined the shape; those
    // changes, applied in turn, must give exactly the new picture's shape.
    auto form = makeForm(OutlinedDesign);
    compose::FrameComposer composer = keyedComposer(300, 120);
    const raster::Rect all{0, 0, 300, 120};
    composer.compose(all, layersOf(*form));
    QRegion shape = forms::toQRegion(composer.drawn());
    // The same composition never looked at as a whole: its rows without text
    // stay unwritten until text reaches them.
    compose::FrameComposer unread = keyedComposer(300, 120);
    unread.compose(all, layersOf(*form));
    QRegion unreadShape = forms::toQRegion(unread.drawn());
    const QString captions[] = {QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("345天"), QString(),
        QStringLiteral("  -1天"), QStringLiteral("  -1天")};
    for (const QString& caption : captions) {
        form->label("Label1").setCaption(caption.toStdString());
        form->label("Label2").setCaption(caption.toStdString());
        const compose::FrameComposer::Change unreadChange = unread.compose(all, layersOf(*form));
        unreadShape = (unreadShape - forms::toQRegion(unreadChange.removed)) + forms::toQRegion(unreadChange.added);
        EXPECT_TRUE(samePixels(unreadShape, forms::toQRegion(unread.drawn()))) << caption.toStdString();
        const raster::Rect unreadRepaint = unreadChange.repaint;
        const compose::FrameComposer::Change change = composer.compose(all, layersOf(*form));
        const QRegion removed = forms::toQRegion(change.removed);
        const QRegion added = forms::toQRegion(change.added);
        EXPECT_TRUE((removed & added).isEmpty());
        EXPECT_TRUE((removed - shape).isEmpty()) << "removes pixels that were not in the shape";
        EXPECT_TRUE((added & shape).isEmpty()) << "adds pixels that were in the shape";
        shape = (shape - removed) + added;
        EXPECT_TRUE(samePixels(shape, forms::toQRegion(composer.drawn()))) << caption.toStdString();
        EXPECT_TRUE(samePixels(shape, pixelsOtherThan(forms::toQImage(composer.frame()), 0x00FF00)))
            << caption.toStdString();
        if (change.shapeChanged()) {
            EXPECT_TRUE(forms::toQRect(change.repaint).contains((removed + added).boundingRect()));
        }
        EXPECT_TRUE(samePixels(unreadShape, shape)) << caption.toStdString();
        EXPECT_EQ(unreadRepaint, change.repaint) << caption.toStdString();
    }
    EXPECT_EQ(forms::toQImage(unread.frame()), forms::toQImage(composer.frame()));
}

TEST_F(FormTest, SeeThroughPictureHasAlphaZeroExactlyOnTheKey)
{
    // For a window with an alpha channel under a compositor: the key's pixels
    // are transparent, every other pixel is its own colour at full opacity.
    auto form = makeForm(OutlinedDesign);
    compose::FrameComposer composer = keyedComposer(300, 120);
    composer.compose({0, 0, 300, 120}, layersOf(*form));
    const QRect part(10, 5, 200, 100);
    QImage seen(part.size(), QImage::Format_ARGB32_Premultiplied);
    composer.seeThrough(forms::fromQRect(part), reinterpret_cast<std::uint32_t*>(seen.bits()), seen.bytesPerLine() / 4);
    const QImage whole = forms::toQImage(composer.frame());
    int clear = 0;
    int drawn = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QRgb frame = whole.pixel(part.x() + x, part.y() + y);
            const QRgb pixel = seen.pixel(x, y);
            if ((frame & 0xFFFFFF) == 0x00FF00) {
                ASSERT_EQ(pixel, 0u) << x << "," << y;
                ++clear;
            } else {
                ASSERT_EQ(pixel, frame | 0xFF000000u) << x << "," << y;
                ++drawn;
            }
        }
    }
    EXPECT_GT(clear, 1000);
    EXPECT_GT(drawn, 100);
    // Clipped to the frame.
    EXPECT_EQ(forms::toQImage(composer.framePart({250, 100, 350, 200})).size(), QSize(50, 20));
}

TEST_F(FormTest, TwiceTheDensityDoublesEveryMeasure)
{
    auto normal = makeForm(OutlinedDesign, 1);
    auto dense = makeForm(OutlinedDesign, 2);
    keyOut(*normal, Green);
    keyOut(*dense, Green);
    EXPECT_EQ(test_support::frameOf(*dense).size(), test_support::frameOf(*normal).size() * 2);
    EXPECT_EQ(forms::toQRect(normal->label("Label1").rect()), QRect(4, 4, 280, 100));
    EXPECT_EQ(forms::toQRect(dense->label("Label1").rect()), QRect(8, 8, 560, 200));
    // The window keeps its size on the desk: its logical geometry is the same.
    EXPECT_EQ(dense->geometry().size(), normal->geometry().size());

    const QRect small = inkBounds(test_support::frameOf(*normal), 0x00FF00);
    const QRect large = inkBounds(test_support::frameOf(*dense), 0x00FF00);
    EXPECT_NEAR(large.height(), 2.0 * small.height(), 4);
    EXPECT_NEAR(large.width(), 2.0 * small.width(), 4);
}

// A label names its face as a stored design does; it must be drawn with the
// face a button's caption of the same font gets (text::drawText), not with
// whatever the toolkit itself would pick for a name it does not know.
TEST_F(FormTest, LabelsDrawAFaceNameAsButtonCaptionsDo)
{
    const QString caption = QStringLiteral("距离高考 2012");
    for (const char* face : {"宋体", "黑体", "Tahoma", "No Such Face"}) {
        SCOPED_TRACE(face);
        const QByteArray design = QStringLiteral("Begin Form F\n Width = 3000\n Height = 600\n BackColor = 0\n"
                                                 " Begin Label L\n  Width = 3000\n  Height = 600\n"
                                                 "  ForeColor = 0x00FFFFFF\n  Caption = \"%1\"\n"
                                                 "  Begin Font\n   Name = \"%2\"\n   Size = 15\n  End\n End\nEnd\n")
                                      .arg(caption, QString::fromUtf8(face))
                                      .toUtf8();
        auto form = makeForm(design.constData());
        form->flushChanges();
        const QImage frame = test_support::frameOf(*form);

        const text::Font& font = form->label("L").font();
        raster::Image button(frame.width(), frame.height());
        text::drawText(button, font, 0, 0, raster::rgb(255, 255, 255), caption.toStdU16String());

        int ink = 0;
        int differing = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const bool onLabel = qRed(frame.pixel(x, y)) >= 128;
                const bool onButton = button.pixel(x, y).red() >= 128;
                ink += onButton;
                differing += onLabel != onButton;
            }
        }
        EXPECT_GT(ink, 200);
        // The same faces at the same size, blended alike, cover the same
        // pixels but for glyph edges where an advance is not a whole pixel
        // (Latin text; Noto Sans CJK's ideographs too): the painter keeps a
        // glyph's position to a quarter pixel, the label's mask to a whole
        // one. Another face misses over half of them; so, with an
        // anti-aliased face, does coverage blended in linear light (some 25 %).
        EXPECT_LT(differing, ink / 5) << ink;
    }
}

// Labels and controls read a stored font the same way: a weight by number
// or as the Bold flag, and the same size limit.
TEST_F(FormTest, LabelFontsTakeAWeightOrABoldFlag)
{
    const auto frameWith = [](const char* weightKey) {
        const QByteArray design = QStringLiteral("Begin Form F\n Width = 3000\n Height = 1200\n BackColor = 0\n"
                                                 " Begin Label L\n  Width = 3000\n  Height = 1200\n"
                                                 "  ForeColor = 0x00FFFFFF\n  Caption = \"距离88\"\n"
                                                 "  Begin Font\n   Name = \"Pelmora\"\n   Size = 36\n   %1\n"
                                                 "  End\n End\nEnd\n")
                                      .arg(QString::fromLatin1(weightKey))
                                      .toUtf8();
        auto form = makeForm(design.constData());
        form->flushChanges();
        return std::make_pair(form->label("L").font().weight, test_support::frameOf(*form));
    };
    const auto bold = frameWith("Bold = True");
    const auto regular = frameWith("Bold = False");
    EXPECT_EQ(bold.first, 700);
    EXPECT_EQ(regular.first, 400);
    EXPECT_NE(bold.second, regular.second);
    EXPECT_EQ(frameWith("Weight = 700"), bold);
    EXPECT_EQ(frameWith("Weight = 400"), regular);

    auto largest = makeForm("Begin Form F\n Begin Label L\n  Begin Font\n   Size = 3072\n  End\n End\nEnd\n");
    EXPECT_EQ(largest->label("L").font().size, 3072.0f);
    // Without a Font block a label has the runtime's default font, as the
    // host's ambient font is without one.
    EXPECT_EQ(makeForm("Begin Form F\n Begin Label L\n End\nEnd\n")->label("L").font(), text::Font{});
}

TEST_F(FormTest, TimersTickAfterLoadAndStopAtARunTimeError)
{
    auto form = makeForm("Begin Form F\n Begin Timer Timer1\n  Interval = 5\n End\nEnd\n");
    std::vector<int> reported;
    forms::Runtime::setReporter([&](const runtime::RunTimeError& e) { reported.push_back(e.number()); });
    int ticks = 0;
    form->timer("Timer1").setTickHandler([&] {
        if (++ticks == 3)
            throw runtime::RunTimeError(runtime::RunTimeError::FileNotFound, "gone");
    });
    EXPECT_FALSE(form->timer("Timer1").isRunning());
    form->load([] {});
    EXPECT_TRUE(form->timer("Timer1").isRunning());

    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(reported, std::vector<int>{53});
    EXPECT_TRUE(forms::Runtime::isEnding());
    EXPECT_EQ(forms::Runtime::exitStatus(), 53);
    EXPECT_FALSE(form->timer("Timer1").isRunning());

    forms::Runtime::setReporter({});
    forms::Runtime::reset();
}

TEST_F(FormTest, DesignMistakesAreNamed)
{
    struct Case {
        const char* design;
        const char* problem;
    };
    const Case cases[] = {
        {"Begin Form F\n Begin Button B\n End\nEnd\n", "a form holds no \"Button\" blocks"},
        {"Begin Form F\n Begin Label L\n  Index = 1\n End\n Begin Label L\n  Index = 1\n End\nEnd\n",
            "a second label \"L\""},
        {"Begin Form F\n Begin Label L\n  BackStyle = 1\n End\nEnd\n", "does not fit"},
        {"Begin Form F\n Begin Label L\n  Begin Font\n   Size = 0\n  End\n End\nEnd\n", "not a font size"},
        {"Begin Form F\n Begin Label L\n  Begin Font\n   Size = 3073\n  End\n End\nEnd\n", "at most 3072"},
        {"Begin Form F\n Begin Label L\n  Begin Font\n   Weight = 700\n   Bold = True\n  End\n End\nEnd\n",
            "either Weight or Bold"},
        {"Begin Form F\n Begin Label L\n  Begin Font\n   Weight = 1001\n  End\n End\nEnd\n", "does not fit"},
        {"Begin Form F\n Begin Timer T\n  Interval = 70000\n End\nEnd\n", "does not fit"},
        {"Begin Label L\nEnd\n", "expected a \"Form\" block"},
    };
    for (const Case& c : cases) {
        try {
            makeForm(c.design);
            ADD_FAILURE() << c.design;
        } catch (const forms::DesignError& error) {
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.message();
        }
    }
    auto form = makeForm(OutlinedDesign);
    EXPECT_THROW(form->label("Label1", 4), forms::DesignError);
    EXPECT_THROW(form->timer("Timer9"), forms::DesignError);
}

} // namespace
