#include "overlay/Form1.h"

#include "backends/qt/forms/QtBackend.h"
#include "platform/forms/Label.h"
#include "platform/raster/Image.h"
#include "platform/runtime/RunTimeError.h"
#include "platform/runtime/Utf8.h"
#include "platform/text/TextPainter.h"
#include "tests/support/QtForms.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using overlay::Form1;
using runtime::RunTimeError;

runtime::LocalTime at(int year, unsigned month, unsigned day, int hour, int minute, int second)
{
    using namespace std::chrono;
    return local_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute) + seconds(second);
}

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The load handler registers this font file, so the copy must be in place before load() is
        // called.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLOMET_FONT_FILE), m_dir.filePath(QStringLiteral("vokFont.ttf"))));
    }

    void writeDateFile(const QByteArray& bytes)
    {
        // Truncation lets a test replace the file midway, and the file is closed on return, so the
        // next tick reads the complete new text.
        QFile file(m_dir.filePath(QStringLiteral("gaokaoday.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    std::unique_ptr<Form1> makeForm()
    {
        return std::make_unique<Form1>(
            m_dir.path().toStdString(), forms::qt::windowSystem(), [this] { return m_now; }, 1.0);
    }

    static QStringList captions(Form1& form, const char* name, int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << test_support::toQString(form.form().label(name, i).caption());
        return list;
    }

    QTemporaryDir m_dir;
    // One second before nine on the exam day, so a tick with the 2012 file shows a single second
    // left.
    runtime::LocalTime m_now = at(2012, 6, 7, 8, 59, 59);
};

TEST_F(Form1Test, StartUpFillsTheYearAndShowsOnlyTheTopLine)
{
    writeDateFile("6/7/2012\r\n");
    auto form = makeForm();
    form->load();
    forms::LabelForm& window = form->form();
    EXPECT_TRUE(window.isVisible());
    QWindow& qtWindow = forms::qt::windowOf(window);
    EXPECT_EQ(qtWindow.geometry(), QRect(226, 17, 962, 501));
    EXPECT_TRUE(qtWindow.flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(qtWindow.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // Not shown "without activation": Qt would send a user time of 0, and window managers then
    // stack the window below the focused one or mark it as demanding attention.
    EXPECT_FALSE(qtWindow.property("_q_showWithoutActivating").toBool());
    EXPECT_TRUE(window.timer("Timer1").isRunning());
    EXPECT_EQ(window.timer("Timer1").interval(), 1000);

    EXPECT_EQ(captions(*form, "Label2", 3), QStringList(3, QStringLiteral("2012高考")));
    EXPECT_EQ(test_support::toQString(window.label("Label3", 1).caption()), QStringLiteral("2012高考"));
    EXPECT_EQ(captions(*form, "Label4", 4), QStringList(4, QString()));
    EXPECT_EQ(captions(*form, "Label5", 4), QStringList(4, QString()));

    window.flushChanges();
    EXPECT_FALSE(test_support::shapeOf(window).isEmpty());
    EXPECT_TRUE((test_support::shapeOf(window) & QRect(0, 150, 962, 351)).isEmpty())
        << "day or time text before the first tick";
}

TEST_F(Form1Test, ShortFileGivesTheYearCaptionAlone)
{
    // Three characters hold no year, so the captions keep just their fixed ending; load() does not
    // mind that this is no date.
    writeDateFile("6/7");
    auto form = makeForm();
    form->load();
    EXPECT_EQ(captions(*form, "Label2", 3), QStringList(3, QStringLiteral("高考")));
}

TEST_F(Form1Test, TickWritesTheDayAndTimeTexts)
{
    writeDateFile("6/7/2012\r\n");
    auto form = makeForm();
    form->load();
    form->Timer1_Timer();
    EXPECT_EQ(captions(*form, "Label4", 4), QStringList(4, QStringLiteral("  0天")));
    EXPECT_EQ(captions(*form, "Label5", 4), QStringList(4, QStringLiteral("0小时0分钟1秒")));

    m_now = at(2012, 2, 27, 21, 30, 5);
    form->Timer1_Timer();
    EXPECT_EQ(captions(*form, "Label4", 4), QStringList(4, QStringLiteral("100天")));
    EXPECT_EQ(captions(*form, "Label5", 4), QStringList(4, QStringLiteral("11小时29分钟55秒")));

    form->form().flushChanges();
    EXPECT_FALSE((test_support::shapeOf(form->form()) & QRect(0, 150, 962, 351)).isEmpty());
}

TEST_F(Form1Test, RewrittenFileCountsToTheNewYearAtTheNextTick)
{
    writeDateFile("6/7/2012\r\n");
    auto form = makeForm();
    form->load();
    m_now = at(2012, 6, 1, 9, 0, 0);
    form->Timer1_Timer();
    EXPECT_EQ(test_support::toQString(form->form().label("Label4", 0).caption()), QStringLiteral("  6天"));
    writeDateFile("6/7/2013\r\n");
    form->Timer1_Timer();
    EXPECT_EQ(test_support::toQString(form->form().label("Label4", 0).caption()), QStringLiteral("371天"));
    // The year captions are taken at start-up only.
    EXPECT_EQ(test_support::toQString(form->form().label("Label3", 1).caption()), QStringLiteral("2012高考"));
}

TEST_F(Form1Test, TextThatIsNotADateStopsTheFirstTickBeforeAnyLabelChanges)
{
    writeDateFile("6/7/abcd\r\n");
    auto form = makeForm();
    form->load();
    EXPECT_EQ(test_support::toQString(form->form().label("Label2", 0).caption()), QStringLiteral("abcd高考"));
    try {
        form->Timer1_Timer();
        FAIL() << "the tick went through";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), RunTimeError::TypeMismatch);
    }
    EXPECT_EQ(captions(*form, "Label4", 4), QStringList(4, QString()));
    EXPECT_EQ(captions(*form, "Label5", 4), QStringList(4, QString()));
}

TEST_F(Form1Test, MissingFileEndsStartUpBeforeTheWindowIsShown)
{
    // No date file is written here, so load() has to fail on reading it.
    auto form = makeForm();
    try {
        form->load();
        FAIL() << "started without the exam date file";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), RunTimeError::FileNotFound);
    }
    EXPECT_FALSE(form->form().isVisible());
    // A timer left running would go on ticking without a window or a file.
    EXPECT_FALSE(form->form().timer("Timer1").isRunning());
}

TEST_F(Form1Test, WhiteCopiesLieAboveTheirColouredOutlines)
{
    writeDateFile("6/7/2012\r\n");
    auto form = makeForm();
    QStringList topFirst;
    const auto& labels = form->form().labels();
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        topFirst << QStringLiteral("%1(%2)").arg(QString::fromStdString((*it)->name())).arg((*it)->index());
    EXPECT_EQ(topFirst.join(u' '),
        QStringLiteral("Label5(3) Label5(2) Label5(1) Label5(0) Label4(3) Label4(2) Label4(1) "
                       "Label4(0) Label3(2) Label3(1) Label3(0) Label2(2) Label2(1) Label2(0) "
                       "Label1(2) Label1(1) Label1(0)"));
    EXPECT_EQ(form->form().label("Label1", 0).caption(), "距离" + std::string(13, ' ') + "还有");
}

// The labels are made from the design before the load handler registers the
// font file; they must still draw in its face, as a caption in the same font
// would be drawn once the face is there.
TEST_F(Form1Test, LabelsDrawInTheFaceRegisteredAtLoad)
{
    writeDateFile("6/7/2012\r\n");
    auto form = makeForm();
    form->load();
    forms::Label& label = form->form().label("Label3", 0);
    ASSERT_EQ(text::fontFamilies(label.font()).front(), u"Pelmora");

    const QImage mask = test_support::coverageOf(label.mask());
    raster::Image caption(mask.width(), mask.height());
    text::drawText(caption, label.font(), 0, 0, raster::rgb(255, 255, 255), runtime::utf8::toUtf16(label.caption()));
    int ink = 0;
    int differing = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const bool onLabel = qAlpha(mask.pixel(x, y)) >= 128;
            const bool onCaption = caption.pixel(x, y).red() >= 128;
            ink += onCaption;
            differing += onLabel != onCaption;
        }
    }
    EXPECT_GT(ink, 500);
    // Edge pixels may differ: the mask and the painter rasterise glyphs of
    // this size apart. Another face misses most of the strokes.
    EXPECT_LT(differing, ink / 5) << ink;
}

TEST_F(Form1Test, EveryShownPixelIsTextColourNeverBlendedWithTheKeyGreen)
{
    writeDateFile("6/7/2012\r\n");
    m_now = at(2012, 5, 1, 12, 34, 56);
    auto form = makeForm();
    form->load();
    form->Timer1_Timer();
    form->form().flushChanges();
    const QImage frame = test_support::frameOf(form->form());
    ASSERT_EQ(frame.size(), QSize(962, 501));
    EXPECT_EQ(frame.pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_FALSE(test_support::shapeOf(form->form()).contains(QPoint(0, 0)));
    int shown = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if ((p & 0xFFFFFF) == 0x00FF00)
                continue;
            ++shown;
            // Blue, magenta, red and white, and their mixes, never have more
            // green than red or blue; a share of the key would.
            ASSERT_LE(qGreen(p), std::min(qRed(p), qBlue(p))) << x << "," << y;
        }
    }
    EXPECT_EQ(shown, [&] {
        int n = 0;
        for (const QRect& r : test_support::shapeOf(form->form()))
            n += r.width() * r.height();
        return n;
    }());
}

// Qt's offscreen platform keeps no picture of a window, so Qt paints it:
// at its exposure, and after each tick where the texts changed.
TEST_F(Form1Test, WhereTheWindowSystemKeepsNoPictureQtPaintsTheFrame)
{
    writeDateFile("6/7/2012\r\n");
    m_now = at(2012, 5, 1, 12, 34, 56);
    auto form = makeForm();
    form->load();
    QWindow& window = forms::qt::windowOf(form->form());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto painted = [&window] {
        QCoreApplication::processEvents();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = test_support::frameOf(form->form());
    EXPECT_EQ(painted(), before);

    form->Timer1_Timer();
    form->form().flushChanges();
    ASSERT_FALSE((test_support::shapeOf(form->form()) & QRect(0, 150, 962, 351)).isEmpty());
    const QImage after = test_support::frameOf(form->form());
    ASSERT_NE(after, before);
    QImage shown;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shown = painted();
        return shown == after;
    })) << "the day and time texts are not painted";
}

} // namespace
