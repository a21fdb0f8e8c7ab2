/*
 * Runs the modal input and message boxes with a scripted user and checks both what they show and
 * what they hand back. Each test builds a ModalDriver with a callback before it opens the box,
 * since the callback has to answer the dialog while the opening call is still in progress. The
 * callback copies titles, texts and formats into the test's locals and then accepts, rejects,
 * clicks or closes. The expectations read those locals once the call has returned.
 */
#include "backends/qt/widgets/InputBox.h"
#include "backends/qt/widgets/MessageBox.h"
#include "tests/support/ModalDriver.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

TEST(InputBoxTest, ReturnsTheFieldOnOkAndNothingOnCancel)
{
    struct Case {
        const char* what;
        std::function<void(QInputDialog&)> user;
        // Unset when the dialog is dismissed. An emptied field confirmed with OK is a set optional
        // holding an empty string, so the two outcomes never compare equal.
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"OK on the default", [](QInputDialog& d) { d.accept(); }, QStringLiteral("2012")},
        {"a typed year",
            [](QInputDialog& d) {
                // The spaces around the year must come back too: the answer is expected untrimmed.
                d.setTextValue(QStringLiteral(" 2031 "));
                d.accept();
            },
            QStringLiteral(" 2031 ")},
        {"an emptied field",
            [](QInputDialog& d) {
                d.setTextValue(QString());
                d.accept();
            },
            QString()},
        {"Cancel after typing",
            [](QInputDialog& d) {
                d.setTextValue(QStringLiteral("2031"));
                d.reject();
            },
            std::nullopt},
        {"the window closed", [](QInputDialog& d) { d.close(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString title;
        QString prompt;
        QString shownDefault;
        ModalDriver driver([&](QWidget& modal) {
            auto* dialog = qobject_cast<QInputDialog*>(&modal);
            // A failed ASSERT leaves only this lambda, not the test around it.
            ASSERT_TRUE(dialog);
            title = dialog->windowTitle();
            prompt = dialog->labelText();
            shownDefault = dialog->textValue();
            c.user(*dialog);
        });
        const std::optional<QString> answer = forms::InputBox::ask(
            QStringLiteral("请输入你的高考的年份(4位数):"), QStringLiteral("设置年份"), QStringLiteral("2012"));
        EXPECT_TRUE(driver.seen());
        EXPECT_EQ(title, QStringLiteral("设置年份"));
        EXPECT_EQ(prompt, QStringLiteral("请输入你的高考的年份(4位数):"));
        EXPECT_EQ(shownDefault, QStringLiteral("2012"));
        EXPECT_EQ(answer, c.expected);
    }
}

TEST(InputBoxTest, PromptIsShownAsItStands)
{
    // A tag in the first line makes Qt's guessing format read the whole text as markup.
    for (const QString& prompt : {QStringLiteral("<b>2012</b>"), QStringLiteral("年份 <h1>X</h1>")}) {
        SCOPED_TRACE(prompt.toStdString());
        QStringList texts;
        QList<Qt::TextFormat> formats;
        ModalDriver driver([&](QWidget& modal) {
            // The search covers nested children as well, and the lists are compared whole below,
            // so a second label anywhere in the dialog fails the test.
            for (const QLabel* label : modal.findChildren<QLabel*>()) {
                texts.append(label->text());
                formats.append(label->textFormat());
            }
            modal.close();
        });
        forms::InputBox::ask(prompt, QStringLiteral("t"), QString());
        EXPECT_TRUE(driver.seen());
        EXPECT_EQ(texts, QStringList{prompt});
        EXPECT_EQ(formats, QList<Qt::TextFormat>{Qt::PlainText});
    }
}

TEST(MessageBoxTest, ShowsTheTextUnderItsTitleWithOkAloneAndNoIcon)
{
    QString title;
    QString text;
    QStringList buttons;
    // Starts at a value the test does not expect, so the NoIcon check passes only if the callback
    // has read the real icon.
    QMessageBox::Icon icon = QMessageBox::Critical;
    ModalDriver driver([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            buttons.append(b->text());
        // Clicked last, after everything has been copied out of the box. front() needs a box with
        // at least one button.
        box->buttons().front()->click();
    });
    forms::MessageBox::show(QStringLiteral("已设置开机自启动"), QStringLiteral("温馨提示"));
    EXPECT_TRUE(driver.seen());
    EXPECT_EQ(title, QStringLiteral("温馨提示"));
    EXPECT_EQ(text, QStringLiteral("已设置开机自启动"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});
}

TEST(MessageBoxTest, TextIsShownAsItStands)
{
    QString text;
    // Starts at RichText so that PlainText can only have come from the box itself.
    Qt::TextFormat format = Qt::RichText;
    ModalDriver driver([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_TRUE(box);
        text = box->text();
        format = box->textFormat();
        box->close();
    });
    forms::MessageBox::show(QStringLiteral("<b>2012</b>"), QStringLiteral("t"));
    EXPECT_EQ(text, QStringLiteral("<b>2012</b>"));
    EXPECT_EQ(format, Qt::PlainText);
}

} // namespace
