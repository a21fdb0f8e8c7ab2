#include "exam_date/ExamDateFile.h"
#include "platform/runtime/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The launcher's write in a child process, as another user when run by root
// (root may make files anywhere): the child's exit status, 0 when the write
// succeeded, 1 when it failed with an error naming the date file in the
// folder, 2 with any other error, 3 when the user could not be changed.
int writeAsAnotherUser(const QString& folder)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        try {
            exam_date::ExamDateFile::write(folder.toStdString(), "2031");
        } catch (const runtime::RunTimeError& error) {
            std::fprintf(stderr, "%s\n", error.message().c_str());
            const QString path = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("gaokaoday.txt")));
            ::_exit(QString::fromStdString(error.cause()).contains(path) ? 1 : 2);
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// As editors do: the link stays, the file it names gets the new text.
TEST(LauncherWrite, ALinkToARegularFileIsWrittenThrough)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("saved-year.txt"));
    writeBytes(real, "6/7/2012\r\n");
    const QString link = dir.filePath(QStringLiteral("gaokaoday.txt"));
    fs::create_symlink(real.toStdString(), link.toStdString());

    exam_date::ExamDateFile::write(dir.path().toStdString(), "2031");

    EXPECT_TRUE(fs::is_symlink(link.toStdString()));
    EXPECT_EQ(bytesOf(real), QByteArray("6/7/2031\r\n"));
}

// A folder that lets no new file be made once stopped the launcher with error
// 75 although the date file in it was writable: it is now written in place.
TEST(LauncherWrite, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gaokaoday.txt"));
    writeBytes(path, "6/7/2012 and an older, longer line\r\n");
    ASSERT_TRUE(QFile::setPermissions(path,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);

    const int status = writeAsAnotherUser(dir.path());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytesOf(path), QByteArray("6/7/2031\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Neither the folder takes a new file nor the file a write: the error names
// the file and the old text stays.
TEST(LauncherWrite, AFileThatCannotBeWrittenAnyWayKeepsItsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gaokaoday.txt"));
    writeBytes(path, "6/7/2012\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);

    const int status = writeAsAnotherUser(dir.path());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(status, 1) << "1: an error naming the file";
    EXPECT_EQ(bytesOf(path), QByteArray("6/7/2012\r\n"));
}

} // namespace
