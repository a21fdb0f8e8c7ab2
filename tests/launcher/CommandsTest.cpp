#include "launcher/Commands.h"

#include "launcher/ExamDateFile.h"
#include "platform/forms/RunTimeError.h"
#include "platform/forms/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using launcher::Commands;

// Holds the answer of the input box and records every call, with the exam
// date file's bytes at the moment of each.
class RecordingRuntime final : public Commands::Runtime {
public:
    explicit RecordingRuntime(QString folder)
        : m_folder(std::move(folder))
    {
    }

    std::optional<QString> answer; // nothing: Cancel
    QStringList calls;
    QList<QByteArray> fileAtCall;

    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        record(QStringLiteral("InputBox|%1|%2|%3").arg(prompt, title, defaultText));
        return answer;
    }
    void MsgBox(const QString& text, const QString& title) override
    {
        record(QStringLiteral("MsgBox|%1|%2").arg(text, title));
    }
    void Shell(const QString& commandLine) override { record(QStringLiteral("Shell|%1").arg(commandLine)); }
    void endStartedInterpreters() override { record(QStringLiteral("endStartedInterpreters")); }
    void End() override { record(QStringLiteral("End")); }

private:
    void record(const QString& call)
    {
        calls.append(call);
        QFile file(QDir(m_folder).filePath(QStringLiteral("gaokaoday.txt")));
        fileAtCall.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)"));
    }

    QString m_folder;
};

class CommandsTest : public ::testing::Test {
protected:
    QString dateFile() const { return m_dir.filePath(QStringLiteral("gaokaoday.txt")); }
    QByteArray dateFileBytes() const
    {
        QFile file(dateFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    QTemporaryDir m_dir;
    RecordingRuntime m_runtime{m_dir.path()};
    Commands m_commands{m_runtime, m_dir.path().toStdString()};
};

const QString AskForYear = QStringLiteral("InputBox|请输入你的高考的年份(4位数):|设置年份|2012");
const QString StartOverlay = QStringLiteral("Shell|cmd /c Quillomet.exe");

struct AnswerCase {
    const char* answer;
    QByteArray bytes;
};

TEST_F(CommandsTest, SetYearWritesTheAnswerAsTypedThenStartsTheOverlay)
{
    const AnswerCase cases[] = {
        {"2012", QByteArray("6/7/2012\r\n")},
        {"", QByteArray("6/7/\r\n")}, // an emptied field, confirmed with OK
        {"12", QByteArray("6/7/12\r\n")},
        {" 2012", QByteArray("6/7/ 2012\r\n")},
        {"abcd", QByteArray("6/7/abcd\r\n")},
        {"二〇一二", QByteArray("6/7/\xe4\xba\x8c\xe3\x80\x87\xe4\xb8\x80\xe4\xba\x8c\r\n")},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.answer);
        m_runtime.calls.clear();
        m_runtime.fileAtCall.clear();
        m_runtime.answer = QString::fromUtf8(c.answer);

        m_commands.StylerButton1_Click();

        EXPECT_EQ(m_runtime.calls, (QStringList{AskForYear, StartOverlay}));
        ASSERT_EQ(m_runtime.fileAtCall.size(), 2);
        // Written and closed before the overlay starts.
        EXPECT_EQ(m_runtime.fileAtCall[1], c.bytes);
        EXPECT_EQ(dateFileBytes(), c.bytes);
        // What the overlay reads back is the line as the launcher wrote it.
        EXPECT_EQ(
            forms::TextFile::readAll(dateFile()), QStringLiteral("6/7/") + *m_runtime.answer + QStringLiteral("\r\n"));
    }
}

// Cancelling the year dialog once overwrote the saved year with "6/7/" and
// started an overlay that ended at its first tick.
TEST_F(CommandsTest, CancelInTheYearDialogChangesNothing)
{
    const QByteArray saved("6/7/2031\r\n");
    {
        QFile file(dateFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(saved);
    }
    m_runtime.answer = std::nullopt;

    m_commands.StylerButton1_Click();

    EXPECT_EQ(m_runtime.calls, QStringList{AskForYear});
    EXPECT_EQ(dateFileBytes(), saved);

    // With no file yet, none is made.
    QFile::remove(dateFile());
    m_commands.StylerButton1_Click();
    EXPECT_FALSE(QFile::exists(dateFile()));
    EXPECT_EQ(m_runtime.calls.count(StartOverlay), 0);
}

TEST_F(CommandsTest, SetYearAgainReplacesTheWholeFileAndStartsAnotherOverlay)
{
    m_runtime.answer = QStringLiteral("2012 and more");
    m_commands.StylerButton1_Click();
    m_runtime.answer = QStringLiteral("2031");
    m_commands.StylerButton1_Click();

    EXPECT_EQ(dateFileBytes(), QByteArray("6/7/2031\r\n"));
    EXPECT_EQ(m_runtime.calls.count(StartOverlay), 2);
    // Nothing but the file itself: no temporary file stays beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gaokaoday.txt")});
}

TEST_F(CommandsTest, UnwritableDateFileStopsTheHandlerBeforeTheOverlayStarts)
{
    struct Case {
        const char* what;
        std::function<QString(const QTemporaryDir&)> workingDir;
    };
    const Case cases[] = {
        {"a folder in the file's place",
            [](const QTemporaryDir& dir) {
                QDir(dir.path()).mkdir(QStringLiteral("gaokaoday.txt"));
                return dir.path();
            }},
        {"a working folder that is gone",
            [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("gone")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        RecordingRuntime runtime(dir.path());
        Commands commands(runtime, c.workingDir(dir).toStdString());
        runtime.answer = QStringLiteral("2012");
        try {
            commands.StylerButton1_Click();
            ADD_FAILURE() << "no run-time error";
        } catch (const forms::RunTimeError& error) {
            EXPECT_TRUE(error.cause().contains(QStringLiteral("gaokaoday.txt"))) << error.message().toStdString();
        }
        EXPECT_EQ(runtime.calls, QStringList{AskForYear});
    }
}

TEST_F(CommandsTest, OtherHandlersRunTheirCommandLinesAndNothingElse)
{
    struct Case {
        const char* handler;
        void (Commands::*click)();
        QStringList calls;
    };
    const Case cases[] = {
        {"StylerButton2", &Commands::StylerButton2_Click,
            {QStringLiteral("Shell|cmd /c taskkill /f /im Quillomet.exe")}},
        {"StylerButton3", &Commands::StylerButton3_Click,
            {QStringLiteral("Shell|cmd /c regedit /s 开机自启动.reg"),
                QStringLiteral("MsgBox|已设置开机自启动|温馨提示")}},
        {"StylerButton4", &Commands::StylerButton4_Click,
            {QStringLiteral("Shell|cmd /c regedit /s 取消自启动.reg"),
                QStringLiteral("MsgBox|已取消开机自启动|温馨提示")}},
        // Only the interpreters this launcher started end: no command line
        // that would end every interpreter of the user.
        {"Picture1", &Commands::Picture1_Click, {QStringLiteral("endStartedInterpreters"), QStringLiteral("End")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        m_runtime.calls.clear();
        (m_commands.*c.click)();
        EXPECT_EQ(m_runtime.calls, c.calls);
        EXPECT_FALSE(QFile::exists(dateFile()));
    }
}

} // namespace
