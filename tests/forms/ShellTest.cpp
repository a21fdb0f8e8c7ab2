#include "platform/forms/Shell.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(ShellTest, CommandLineThatCannotStartIsReportedAndTheCallerGoesOn)
{
    QTemporaryDir emptyProgramFolder;
    QStringList reports;
    forms::Shell shell(emptyProgramFolder.path().toStdString(),
        [&](const std::string& message) { reports.append(QString::fromStdString(message)); });
    EXPECT_EQ(shell.run("cmd /c Quillomet.exe", emptyProgramFolder.path().toStdString()), 0);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("cmd /c Quillomet.exe"))) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains(emptyProgramFolder.path())) << reports[0].toStdString();
    EXPECT_EQ(shell.endStartedInterpreters(), 0);
}

TEST(ShellTest, InterpreterBesideTheProgramStartsAndGivesItsTaskNumber)
{
    QTemporaryDir workingDir;
    QStringList reports;
    forms::Shell shell(
        QUILLOMET_APP_DIR, [&](const std::string& message) { reports.append(QString::fromStdString(message)); });
    // A name no process has: the interpreter looks, finds nothing and ends.
    const int task = shell.run(
        "cmd /c taskkill /im NoSuchProgram-" + std::to_string(::getpid()) + ".exe", workingDir.path().toStdString());
    EXPECT_GT(task, 0);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

} // namespace
