/*
 * Checks reading text files whole or up to a limit, the error each kind of failure gives, and the
 * decoding of bytes into text. The fixture writes files into a temporary folder of its own;
 * errorReading turns the exception from readAll into a value whose number and cause a test can
 * compare. Decoding is tested on byte strings alone, without files.
 */
#include "platform/forms/TextFile.h"

#include "platform/forms/RunTimeError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using forms::RunTimeError;
using forms::TextFile;

class TextFileTest : public ::testing::Test {
protected:
    // An existing file of that name is replaced, so a loop may write the same name again. The file
    // is closed on return, which puts the bytes in place before the caller reads them.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // nothing.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    RunTimeError errorReading(const QString& path)
    {
        try {
            TextFile::readAll(path);
        } catch (const RunTimeError& error) {
            return error;
        }
        ADD_FAILURE() << path.toStdString() << " was read";
        // Something has to be returned after the failure is noted; this number is none of those
        // the tests expect.
        return RunTimeError(RunTimeError::TypeMismatch, QString());
    }

    QTemporaryDir m_dir;
};

TEST_F(TextFileTest, ReadsEveryByteTheLineBreakIncluded)
{
    const QString path = write(QStringLiteral("gaokaoday.txt"), QByteArray("6/7/2012\r\n"));
    EXPECT_EQ(TextFile::readHead(path, 64).bytes, QByteArray("6/7/2012\r\n"));
    EXPECT_EQ(TextFile::readAll(path), QStringLiteral("6/7/2012\r\n"));
}

// Bounded reads around the limit and the size of one read: every byte up to
// the limit, and whether the file held more.
TEST_F(TextFileTest, ReadsUpToTheLimitAndTellsWhetherThereWasMore)
{
    constexpr qsizetype Limit = 64 * 1024;
    constexpr struct {
        qsizetype length;
        bool whole;
    } Cases[] = {{1, true}, {Limit - 1, true}, {Limit, true}, {Limit + 1, false}, {3 * Limit + 7, false}};
    for (const auto& c : Cases) {
        QByteArray bytes(c.length, '\0');
        // 64 * 1024 leaves 16 when divided by 26, so the letters do not line up again after one
        // limit's length, and a block read twice or left out shows.
        for (qsizetype i = 0; i < c.length; ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        const TextFile::Head head = TextFile::readHead(write(QStringLiteral("file.txt"), bytes), Limit);
        EXPECT_EQ(head.bytes, bytes.left(Limit)) << c.length;
        // A file of exactly the limit is whole; one byte more makes it not whole, though the bytes
        // returned are the same in number.
        EXPECT_EQ(head.whole, c.whole) << c.length;
    }
}

// A file that reports no size, as those of /proc do, is still read to its end.
TEST_F(TextFileTest, FileReportingNoSizeIsReadToItsEnd)
{
    const QString path = QStringLiteral("/proc/version");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Holds the test to its purpose: if the system gave a size here, the read below would prove
    // nothing about files without one.
    ASSERT_EQ(file.size(), 0);
    const QByteArray expected = file.readAll();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(TextFile::readHead(path, 64 * 1024).bytes, expected);
}

TEST_F(TextFileTest, EmptyFileIsEmptyText)
{
    EXPECT_EQ(TextFile::readAll(write(QStringLiteral("empty.txt"), QByteArray())), QString());
}

TEST_F(TextFileTest, MissingFileNamesThePath)
{
    const QString path = m_dir.filePath(QStringLiteral("gaokaoday.txt"));
    const RunTimeError error = errorReading(path);
    EXPECT_EQ(error.number(), RunTimeError::FileNotFound);
    EXPECT_TRUE(error.cause().contains(QDir::toNativeSeparators(path)));
}

TEST_F(TextFileTest, FolderInPlaceOfTheFile)
{
    const QString path = m_dir.filePath(QStringLiteral("gaokaoday.txt"));
    ASSERT_TRUE(QDir().mkdir(path));
    const RunTimeError error = errorReading(path);
    EXPECT_EQ(error.number(), RunTimeError::PathFileAccessError);
    EXPECT_TRUE(error.cause().contains(u"folder"));
}

TEST_F(TextFileTest, FileWithoutReadPermission)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const QString path = write(QStringLiteral("gaokaoday.txt"), QByteArray("6/7/2012\r\n"));
    // Leaves the owner the right to write only, so opening the file for reading fails although it
    // exists.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const RunTimeError error = errorReading(path);
    EXPECT_EQ(error.number(), RunTimeError::PermissionDenied);
    EXPECT_TRUE(error.cause().contains(QDir::toNativeSeparators(path)));
}

TEST(TextFileDecode, Utf8AndGb18030)
{
    // "6/7/二〇一二" in UTF-8 and in GB18030 (GB2312) bytes.
    EXPECT_EQ(TextFile::decode(QByteArray("6/7/\xe4\xba\x8c\xe3\x80\x87\xe4\xb8\x80\xe4\xba\x8c\r\n")),
        QStringLiteral("6/7/二〇一二\r\n"));
    // These bytes cannot be UTF-8, as \xb6 may only continue a character there and not begin one;
    // so they must be read as GB18030.
    EXPECT_EQ(
        TextFile::decode(QByteArray("6/7/\xb6\xfe\xa9\x96\xd2\xbb\xb6\xfe\r\n")), QStringLiteral("6/7/二〇一二\r\n"));
    // The byte order mark must not reach the text. The literal is split because a hex escape takes
    // in all hex digits that follow, and the 6 would become part of \xbf.
    EXPECT_EQ(TextFile::decode(QByteArray("\xef\xbb\xbf"
                                          "6/7/2012")),
        QStringLiteral("6/7/2012"));
    // A lone byte that no encoding makes sense of stays one replaced character.
    EXPECT_EQ(TextFile::decode(QByteArray("6/7/\xff")), QStringLiteral("6/7/\uFFFD"));
}

} // namespace
