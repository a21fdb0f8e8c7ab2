/*
 * Checks that TextOutput::printLine leaves one UTF-8 value and a CR LF in a file, in place of
 * whatever stood there. The raw bytes are read back through QFile, and the first test also reads
 * them through TextFile::readAll, so that writer and reader are held to the same encoding. The
 * later tests look at leftovers in the folder, at a reader in a second thread and at paths that
 * cannot be written.
 */
#include "platform/forms/TextOutput.h"

#include "platform/forms/RunTimeError.h"
#include "platform/forms/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using forms::RunTimeError;
using forms::TextOutput;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A failed open gives a marker instead of an empty array, so it cannot be mistaken for an
    // empty file; in the reader test below it counts as torn.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(TextOutputTest, PrintsTheValueAndCrLfAndReadsBackUnchanged)
{
    struct Case {
        QString value;
        QByteArray bytes;
    };
    // The cases write the same path one after another, so a shorter value such as "6/7/" also has
    // to displace the longer one before it. An empty value still writes its line end.
    const Case cases[] = {
        {QStringLiteral("6/7/2012"), QByteArray("6/7/2012\r\n")},
        {QStringLiteral("6/7/"), QByteArray("6/7/\r\n")},
        {QString(), QByteArray("\r\n")},
        {QStringLiteral("6/7/高考"), QByteArray("6/7/\xe9\xab\x98\xe8\x80\x83\r\n")},
        // Its GB18030 bytes would read back as UTF-8 for two other characters.
        {QStringLiteral("6/7/锟斤拷"), QStringLiteral("6/7/锟斤拷").toUtf8() + "\r\n"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gaokaoday.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        TextOutput::printLine(path.toStdString(), c.value);
        EXPECT_EQ(bytesOf(path), c.bytes);
        EXPECT_EQ(forms::TextFile::readAll(path), c.value + QStringLiteral("\r\n"));
    }
}

TEST(TextOutputTest, ReplacesTheWholeFileAndLeavesNothingBesideIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gaokaoday.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new text, so writing over it without replacing the file would leave a tail
    // behind.
    old.write("6/7/2012 and a much longer old line\r\nand a second one\r\n");
    old.close();

    TextOutput::printLine(path.toStdString(), QStringLiteral("6/7/2031"));
    EXPECT_EQ(bytesOf(path), QByteArray("6/7/2031\r\n"));
    // Hidden and system entries are listed too, so that a temporary file with a leading dot would
    // show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
        QStringList{QStringLiteral("gaokaoday.txt")});
}

// An overlay rereads the file every second while the launcher may rewrite it:
// every read must find one whole text, never an empty or half-written file.
TEST(TextOutputTest, ReaderAtAnyMomentSeesAWholeOldOrNewText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gaokaoday.txt"));
    const QString first = QStringLiteral("6/7/2012");
    // The two texts are 10 and 4006 bytes long with their line ends, so a cut or mixed read equals
    // neither.
    const QString second = QStringLiteral("6/7/") + QString(4000, u'9');
    // Written before the reader starts, so that its first read already finds a file.
    TextOutput::printLine(path.toStdString(), first);

    std::atomic<bool> writing = true;
    std::atomic<int> reads = 0;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        const QByteArray a = first.toUtf8() + "\r\n";
        const QByteArray b = second.toUtf8() + "\r\n";
        while (writing) {
            const QByteArray seen = bytesOf(path);
            if (seen != a && seen != b)
                ++torn;
            ++reads;
        }
    });
    // Starts with the second text, as the first is already there, so each write changes the
    // content.
    for (int i = 0; i < 200; ++i)
        TextOutput::printLine(path.toStdString(), i % 2 ? first : second);
    // Must be cleared before the join, or the reader would loop on and the join would not return.
    writing = false;
    reader.join();
    // Without at least one read, a torn count of zero would mean nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0);
}

TEST(TextOutputTest, UnwritableFileRaisesARunTimeErrorNamingIt)
{
    QTemporaryDir dir;
    const QString folderInPlace = dir.filePath(QStringLiteral("gaokaoday.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("gaokaoday.txt")));
    const QString inMissingFolder = dir.filePath(QStringLiteral("gone/gaokaoday.txt"));
    // Two ways to fail: a folder already has the file's name, or the parent folder does not exist.
    for (const QString& path : {folderInPlace, inMissingFolder}) {
        SCOPED_TRACE(path.toStdString());
        try {
            TextOutput::printLine(path.toStdString(), QStringLiteral("6/7/2012"));
            // Records the failure without leaving the test, so the second path is still tried.
            ADD_FAILURE() << "written";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), RunTimeError::PathFileAccessError);
            EXPECT_TRUE(error.cause().contains(QDir::toNativeSeparators(path))) << error.cause().toStdString();
        }
    }
    // The failed write must not have replaced the folder.
    EXPECT_TRUE(QFileInfo(folderInPlace).isDir());
}

} // namespace
