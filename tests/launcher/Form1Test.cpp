#include "launcher/Form1.h"

#include "backends/qt/host/QtControlForm.h"
#include "backends/qt/widgets/PictureBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Runtime.h"
#include "styled_button/StylerButton.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtForms.h"

#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using styled_button::StylerButton;

const QString AssetsDir = QStringLiteral(QUILLOMET_ASSETS_DIR);

// Twips to pixels at 96 dpi: 15 twips a pixel.
constexpr QRect twips(int left, int top, int width, int height)
{
    // Integer division drops the remainder: the close image's stored width of 680 twips becomes 45
    // pixels, not 45.33.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

class Form1Test : public ::testing::Test {
protected:
    // Runs while the form still exists. Without the reset, the test that ends the program would
    // leave the runtime ending for a test run after it.
    void TearDown() override { forms::Runtime::reset(); }

    QString dateFile() const { return m_workDir.filePath(QStringLiteral("gaokaoday.txt")); }

    void click(QWidget& widget)
    {
        // The centre is in the widget's own coordinates; the event also needs it in screen
        // coordinates, hence mapToGlobal below.
        const QPointF centre = QRectF(widget.rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last two button arguments differ in meaning: the first is the button that
            // changed, the second the buttons held after the change, so a release reports none
            // held.
            QMouseEvent event(type, centre, widget.mapToGlobal(centre), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers at once and returns after the handler, so the handler's work
            // within the event is done when click returns.
            QApplication::sendEvent(&widget, &event);
        }
    }

    QWidget& buttonWindow(int number)
    {
        return m_window.window(m_window.host().hosted("StylerButton" + std::to_string(number)));
    }

    void pressEnter(QWidget& widget)
    {
        // Press and release are sent as a pair, as for a mouse click, so it does not matter to the
        // tests which of the two a control acts on.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(&widget, &event);
        }
    }

    // No interpreter lies in the program folder, so no command line really
    // runs: each is reported as not started and the handler goes on.
    QTemporaryDir m_programDir;
    QTemporaryDir m_workDir;
    launcher::Form1 m_form1{
        forms::qt::controlFormMaker(1), m_programDir.path().toStdString(), m_workDir.path().toStdString()};
    forms::host::QtControlForm& m_window = dynamic_cast<forms::host::QtControlForm&>(m_form1.window());
    forms::Form& m_form = m_window.form();
};

TEST_F(Form1Test, WindowIsTheStoredBorderlessPanel)
{
    // The pixel values also check the twips helper: 5055 / 15 = 337, 5265 / 15 = 351, 6165 / 15 =
    // 411 and 5250 / 15 = 350.
    EXPECT_EQ(m_form.geometry(), QRect(337, 351, 411, 350));
    EXPECT_EQ(m_form.geometry(), twips(5055, 5265, 6165, 5250));
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("2012Quillomet"));
    EXPECT_TRUE(m_form.windowFlags() & Qt::FramelessWindowHint);
    // The window type is a value in the low bits, not a single flag, and Qt::Tool shares a bit
    // with a plain window. It therefore has to be masked out and compared whole; a simple bit test
    // would match other types too.
    EXPECT_FALSE((m_form.windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
    QList<int> iconSizes;
    for (QSize size : m_form.windowIcon().availableSizes())
        iconSizes.append(size.width());
    // Sorted so that the order in which the icon lists its sizes does not matter.
    std::sort(iconSizes.begin(), iconSizes.end());
    EXPECT_EQ(iconSizes, (QList<int>{16, 32, 48}));
}

TEST_F(Form1Test, BackgroundIsThePictureUnscaledFromTheTopLeft)
{
    const QImage wallpaper(AssetsDir + QStringLiteral("/pictures/wallpaper.jpg"));
    ASSERT_EQ(wallpaper.size(), QSize(1920, 1200));
    m_form.flushChanges();
    const QImage frame = test_support::frameOf(m_form);
    ASSERT_EQ(frame.size(), QSize(411, 350));
    int compared = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const bool underLabel = std::any_of(m_form.labels().begin(), m_form.labels().end(),
                [&](forms::Label* l) { return l->rect().contains(x, y); });
            if (underLabel)
                continue;
            ASSERT_EQ(frame.pixel(x, y) | 0xFF000000u, wallpaper.pixel(x, y) | 0xFF000000u) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 411 * 350 / 2);
}

TEST_F(Form1Test, LabelsAreWhiteSongTextWrappedInTheirBoxes)
{
    struct Case {
        const char* name;
        QRect rect;
        double points;
    };
    const Case cases[] = {
        {"Label1", twips(1920, 360, 2295, 735), 26.25},
        {"Label2", twips(480, 1200, 5415, 2415), 15.75},
        {"Label3", twips(600, 2040, 4935, 615), 10.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Label& label = m_form.label(c.name);
        EXPECT_EQ(forms::toQRect(label.rect()), c.rect);
        EXPECT_EQ(label.foreColor().value(), 0x00FFFFFFu);
        EXPECT_EQ(label.font().name, u"宋体");
        EXPECT_EQ(label.font().size, c.points);
        EXPECT_EQ(label.font().charset, 134);
        EXPECT_EQ(label.font().weight, 400);
    }
    EXPECT_EQ(test_support::toQString(m_form.label("Label1").caption()), QStringLiteral("使用说明"));
    EXPECT_TRUE(
        test_support::toQString(m_form.label("Label2").caption()).contains(QStringLiteral("the Quillomet team")));
    const QString usage = QStringLiteral("使用方法：1.先点击“开启倒计时”设置高考年份。") + QString(12, u' ') +
        QStringLiteral("2.可根据需要设置是否开机自启动。");
    forms::Label& label3 = m_form.label("Label3");
    EXPECT_EQ(test_support::toQString(label3.caption()), usage);

    // The usage text takes two lines of 10.5 pt (14 px) text: its ink reaches
    // well below the first line and stops within the second, inside the box.
    constexpr int Em = 14;
    const QImage mask = test_support::coverageOf(label3.mask());
    int lastInkRow = -1;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(mask.pixel(x, y)) > 0) {
                ASSERT_LT(x, label3.rect().width()) << "row " << y;
                lastInkRow = y;
            }
        }
    }
    EXPECT_GT(lastInkRow, Em * 3 / 2);
    EXPECT_LT(lastInkRow, Em * 2 + Em / 4);
    EXPECT_LT(lastInkRow, label3.rect().height());
}

TEST_F(Form1Test, ControlsArePlacedAndTabbedInTheStoredOrder)
{
    struct Case {
        const char* name;
        QRect rect;
    };
    const Case cases[] = {
        {"StylerButton1", twips(360, 3720, 2535, 615)},
        {"StylerButton2", twips(3480, 3720, 2415, 615)},
        {"StylerButton3", twips(360, 4560, 2535, 615)},
        {"StylerButton4", twips(3480, 4560, 2415, 615)},
        {"Picture1", twips(5400, 0, 680, 300)},
    };
    const std::vector<QWidget*> order = m_form.tabOrder().controls();
    ASSERT_EQ(order.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QWidget* control = order[i];
        EXPECT_EQ(control->geometry(), cases[i].rect);
        EXPECT_EQ(control->parentWidget(), &m_form);
    }
    EXPECT_EQ(order[4], &m_form.pictureBox("Picture1"));
    for (int number = 1; number <= launcher::Form1::ButtonCount; ++number)
        EXPECT_EQ(order[number - 1], &buttonWindow(number));

    // Tab goes round them in that order, and the first has the focus.
    EXPECT_EQ(m_form.focusWidget(), order[0]);
    QList<QWidget*> chain;
    QWidget* next = order[0];
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            chain.append(next);
        next = next->nextInFocusChain();
    } while (next != order[0] && chain.size() < 20);
    EXPECT_EQ(chain, QList<QWidget*>(order.begin(), order.end()));
}

TEST_F(Form1Test, ButtonsLoadTheirStoredPropertiesOverTheDefaults)
{
    const char16_t* captions[] = {u"开启倒计时", u"关闭倒计时", u"开机自启动", u"取消自启动"};
    for (int number = 1; number <= launcher::Form1::ButtonCount; ++number) {
        SCOPED_TRACE(number);
        const StylerButton& button = m_form1.button(number);
        EXPECT_EQ(button.Caption(), captions[number - 1]);
        EXPECT_EQ(button.ForeColor(), raster::White);
        EXPECT_EQ(button.CaptionEffectColor(), raster::White);
        EXPECT_EQ(button.CaptionDisableColor(), raster::rgb(183, 182, 186));
        EXPECT_EQ(button.IconDisableColor(), raster::rgb(183, 182, 186));
        // Stops here when there is no font, because the lines below dereference it.
        ASSERT_TRUE(button.Font());
        EXPECT_EQ(button.Font()->name, u"宋体");
        EXPECT_EQ(button.Font()->size, 15.0f);
        EXPECT_TRUE(button.Font()->weight == 400 || button.Font()->weight == 0);
        EXPECT_FALSE(button.Font()->italic || button.Font()->underline || button.Font()->strikethrough);
        EXPECT_EQ(button.Font()->charset, text::Gb2312Charset);
        // Not stored, so the defaults.
        EXPECT_EQ(button.Theme(), 1);
        EXPECT_EQ(button.CaptionAlignment(), 5);
        EXPECT_EQ(button.CaptionEffect(), 1);
        EXPECT_EQ(button.RoundedValue(), 5);
        EXPECT_EQ(button.IconAlignment(), 1);
        EXPECT_EQ(button.Enabled(), control::BooleanTrue);
        EXPECT_EQ(button.FocusDottedRect(), control::BooleanTrue);
        EXPECT_EQ(button.IconTransparentColour(), raster::rgb(255, 0, 255));
        EXPECT_FALSE(button.Icon());
    }
}

TEST_F(Form1Test, CloseImageShowsTheClosePictureInsideItsBorder)
{
    const QImage close(AssetsDir + QStringLiteral("/pictures/close.bmp"));
    ASSERT_EQ(close.size(), QSize(42, 16));
    const QImage shown = m_form.pictureBox("Picture1").grab().toImage();
    // 680 by 300 twips give 45 by 20 pixels; less 2 pixels of border on each side, 41 by 16 remain
    // for the picture.
    ASSERT_EQ(shown.size(), QSize(45, 20));
    // A 2-pixel border leaves 41 x 16: the picture's last column is cut.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 41; ++x)
            ASSERT_EQ(shown.pixel(x + 2, y + 2) | 0xFF000000u, close.pixel(x, y) | 0xFF000000u) << x << "," << y;
    }
}

// Cancel writes nothing (it once wrote "6/7/" over the saved year); an
// emptied field confirmed with OK writes "6/7/" alone.
TEST_F(Form1Test, ClickingSetYearAsksAndWritesTheDateFile)
{
    struct Case {
        const char* what;
        std::function<void(QInputDialog&)> user;
        QByteArray file; // empty: no file
    };
    const Case cases[] = {
        {"Cancel", [](QInputDialog& d) { d.reject(); }, QByteArray()},
        {"an emptied field and OK",
            [](QInputDialog& d) {
                d.setTextValue(QString());
                d.accept();
            },
            QByteArray("6/7/\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString title;
        QString prompt;
        ModalDriver driver([&](QWidget& modal) {
            auto* dialog = qobject_cast<QInputDialog*>(&modal);
            ASSERT_TRUE(dialog);
            title = dialog->windowTitle();
            prompt = dialog->labelText();
            c.user(*dialog);
        });
        click(buttonWindow(1));
        EXPECT_TRUE(driver.seen());
        EXPECT_EQ(title, QStringLiteral("设置年份"));
        EXPECT_EQ(prompt, QStringLiteral("请输入你的高考的年份(4位数):"));
        QFile file(dateFile());
        EXPECT_EQ(file.open(QIODevice::ReadOnly), !c.file.isEmpty());
        EXPECT_EQ(file.readAll(), c.file);
    }
}

TEST_F(Form1Test, EnterOnStartAtLoginConfirmsInAMessageBox)
{
    QString title;
    QString text;
    qsizetype buttons = -1;
    QMessageBox::Icon icon = QMessageBox::Critical;
    ModalDriver confirm([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        buttons = box->buttons().size();
        icon = box->icon();
        box->buttons().front()->click();
    });
    buttonWindow(3).setFocus();
    pressEnter(buttonWindow(3));
    EXPECT_TRUE(confirm.seen());
    EXPECT_EQ(title, QStringLiteral("温馨提示"));
    EXPECT_EQ(text, QStringLiteral("已设置开机自启动"));
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    // Here the interpreter imports the shipped file as it is.
    EXPECT_FALSE(QFile::exists(m_workDir.filePath(QStringLiteral("开机自启动.reg"))));
}

// Where the system would not find a bare Quillomet.exe, the file naming it
// in the program folder is written first, in the working folder.
TEST_F(Form1Test, StartAtLoginWritesItsFileWhereTheOptionAsksForIt)
{
    launcher::Form1 form1(forms::qt::controlFormMaker(1), m_programDir.path().toStdString(),
        m_workDir.path().toStdString(), {.writesStartAtLoginFile = true});
    ModalDriver confirm([](QWidget& modal) { qobject_cast<QMessageBox*>(&modal)->buttons().front()->click(); });
    auto& window = dynamic_cast<forms::host::QtControlForm&>(form1.window());
    click(window.window(window.host().hosted("StylerButton3")));
    EXPECT_TRUE(confirm.seen());
    QFile file(m_workDir.filePath(QStringLiteral("开机自启动.reg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const QString folder = m_programDir.path();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Quillomet\"=\"") + folder + QStringLiteral("\\\\Quillomet.exe \\\"") +
        folder + QStringLiteral("\\\"\"\r\n")))
        << text.toStdString();
}

TEST_F(Form1Test, ClickingTheCloseImageEndsTheProgram)
{
    // The state must be clear beforehand, or the check after the click would prove nothing.
    ASSERT_FALSE(forms::Runtime::isEnding());
    click(m_form.pictureBox("Picture1"));
    EXPECT_TRUE(forms::Runtime::isEnding());
    EXPECT_EQ(forms::Runtime::exitStatus(), 0);
}

} // namespace
