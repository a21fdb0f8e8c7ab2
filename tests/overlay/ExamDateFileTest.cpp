/*
 * Checks how the exam date file is located, read, cut to its year text and converted to a date.
 * The year text is a plain cut by position that accepts anything, while examDate insists on a real
 * date and raises a run-time error otherwise. Tests on disk write their own file into a fresh
 * temporary folder.
 */
#include "overlay/ExamDateFile.h"

#include "platform/forms/RunTimeError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using forms::RunTimeError;
using overlay::ExamDateFile;

TEST(ExamDateFile, YearTextIsCharactersFiveToEight)
{
    // Positions count whole characters: an emoji takes two UTF-16 units but one place. Blanks and
    // line ends count as well, so "6/7/12" yields "12" and its CR LF, and a text of four
    // characters or fewer yields nothing.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"6/7/2012\r\n", u"2012"},
        {u"6/7/\r\n", u"\r\n"},
        {u"6/7/12\r\n", u"12\r\n"},
        {u"6/7/ 2012\r\n", u" 201"},
        {u"6/7/abcd\r\n", u"abcd"},
        {u"6/7/", u""},
        {u"6/7", u""},
        {u"", u""},
        {u"6/7/2", u"2"},
        {u"6/7/二〇一二年\r\n", u"二〇一二"},
        {u"6/7/😀2012", u"😀201"},
        {u"😀😀😀😀😀😀😀😀😀", u"😀😀😀😀"},
    };
    for (const auto& [text, year] : cases)
        EXPECT_EQ(ExamDateFile::yearText(QString::fromUtf16(text)), QString::fromUtf16(year));
}

class ExamDateFileOnDisk : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        QFile file(ExamDateFile::pathIn(m_dir.path()));
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // The file is closed on leaving, so its bytes are on disk before the caller reads them.
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

TEST_F(ExamDateFileOnDisk, ReadsTheLaunchersTenBytes)
{
    const QString path = write(QByteArray("6/7/2012\r\n"));
    EXPECT_EQ(path, m_dir.path() + QStringLiteral("/gaokaoday.txt"));
    const QString text = ExamDateFile::read(path).whole;
    EXPECT_EQ(text, QStringLiteral("6/7/2012\r\n"));
    EXPECT_EQ(ExamDateFile::yearText(text), QStringLiteral("2012"));
    // The month comes first, so 6/7 is 7 June, and the trailing CR LF does not disturb the
    // conversion.
    EXPECT_EQ(ExamDateFile::examDate(text, path), QDate(2012, 6, 7));
}

TEST_F(ExamDateFileOnDisk, TextThatIsNotADateNamesTheFile)
{
    const QString path = write(QByteArray("6/7/abcd\r\n"));
    const QString text = ExamDateFile::read(path).whole;
    EXPECT_EQ(ExamDateFile::yearText(text), QStringLiteral("abcd"));
    try {
        // The path takes no part in the conversion tested here; it is passed so that the error can
        // name the file.
        ExamDateFile::examDate(text, path);
        FAIL() << "read as a date";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), RunTimeError::TypeMismatch);
        EXPECT_TRUE(error.message().contains(u"6/7/abcd"));
        EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
    }
}

TEST_F(ExamDateFileOnDisk, MissingFile)
{
    try {
        // Nothing was written in this test, so the folder is empty.
        ExamDateFile::read(ExamDateFile::pathIn(m_dir.path()));
        FAIL() << "read a missing file";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), RunTimeError::FileNotFound);
        EXPECT_TRUE(error.message().contains(u"gaokaoday.txt"));
    }
}

} // namespace
