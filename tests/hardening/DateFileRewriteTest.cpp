#include "exam_date/ExamDateFile.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lines of different lengths and byte widths, so a read that mixes two writes,
// or sees a file cut short or not there at all, is never one of them.
const QStringList Answers = {u"2027"_qs, u"31"_qs, u"2030 年"_qs, u"999"_qs, u"二〇二八"_qs, QString()};
const QString StopAnswer = u"stop"_qs;
constexpr int Rewrites = 10000;

// The launcher rewrites the date file while another process rereads it as the
// overlay does on every tick; the reader must only ever see whole lines.
TEST(DateFileRewrite, AReaderInAnotherProcessNeverSeesAHalfWrittenFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    exam_date::ExamDateFile::write(folder.path().toStdString(), Answers.last().toStdString());

    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(
        QStringLiteral(QUILLOMET_DATE_FILE_STRESS), QStringList{u"reread"_qs, folder.path(), StopAnswer} + Answers);
    ASSERT_TRUE(reader.waitForStarted(10000)) << qPrintable(reader.errorString());

    for (int i = 0; i < Rewrites && reader.state() == QProcess::Running; ++i)
        exam_date::ExamDateFile::write(folder.path().toStdString(), Answers[i % Answers.size()].toStdString());
    exam_date::ExamDateFile::write(folder.path().toStdString(), StopAnswer.toStdString());

    ASSERT_TRUE(reader.waitForFinished(60000)) << "the reader did not see the last line";
    const QString summary = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    ASSERT_EQ(reader.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(reader.exitCode(), 0) << "the reader saw a text that was never written (see above)";

    // The reader must have overlapped the writes, or the test proved nothing.
    const QStringList figures = summary.split(u' ');
    ASSERT_EQ(figures.size(), 4) << qPrintable(summary);
    EXPECT_GE(figures[1].toLong(), 100) << qPrintable(summary);
    EXPECT_GE(figures[3].toLong(), 2) << qPrintable(summary);
}

} // namespace
