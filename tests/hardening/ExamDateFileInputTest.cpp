#include "exam_date/ExamDateFile.h"
#include "platform/runtime/RunTimeError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using exam_date::ExamDateFile;
using runtime::RunTimeError;

QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

struct BadDateFile {
    const char* name;
    QByteArray bytes;
    std::string yearText;
    const char* shownInMessage; // what the message quotes of the text
};

// The overlay reads whatever lies in its date file: each of these must come to
// one bounded message naming the file, and the file must be left as it was.
TEST(ExamDateFileInput, FilesThatHoldNoDateGiveAMessageNamingTheFile)
{
    const qsizetype hundredMegabytes = 100 * 1024 * 1024;
    QByteArray huge = QByteArray("6/7/2012\r\n");
    huge.append(QByteArray(hundredMegabytes - huge.size(), 'x'));
    const BadDateFile cases[] = {
        {"empty", QByteArray(), "", "\"\""},
        {"binary", everyByte(), "\x04\x05\x06\x07", "\\x00\\x01"},
        // Past the bound: no date, however it starts, and only the bound is read.
        {"huge", huge, "2012", "more than 64 KiB"},
    };
    for (const BadDateFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QString::fromUtf8(ExamDateFile::Name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bad.bytes), bad.bytes.size());
        }

        const ExamDateFile::Text text = ExamDateFile::read(QFile::encodeName(path).toStdString());
        EXPECT_LE(text.whole.size(), ExamDateFile::MaxBytes);
        EXPECT_EQ(ExamDateFile::yearText(text.whole), bad.yearText);
        try {
            ExamDateFile::examDate(text, QFile::encodeName(path).toStdString());
            ADD_FAILURE() << "read as a date";
        } catch (const RunTimeError& error) {
            const QString message = QString::fromStdString(error.message());
            EXPECT_EQ(error.number(), RunTimeError::TypeMismatch);
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
            EXPECT_TRUE(message.contains(QLatin1String(bad.shownInMessage))) << message.toStdString();
            EXPECT_LT(message.size(), 2000);
        }

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == bad.bytes);
    }
}

} // namespace
