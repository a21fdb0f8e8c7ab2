// Two sides of the exam date file, each in a process of its own, for checking
// that a rewrite is never seen half done:
//
//   date_file_stress rewrite FOLDER COUNT PAUSE_MS ANSWER...
//       writes the file COUNT times with the launcher's writer, taking the
//       answers in turn, resting PAUSE_MS between writes.
//   date_file_stress reread FOLDER STOP_ANSWER ANSWER...
//       rereads the file the way the overlay does on every tick (read whole,
//       year cut, conversion to a date) until it reads STOP_ANSWER. Every text
//       read must be the line of one of the answers or of STOP_ANSWER.
//
// Both print one summary line; reread exits 1 at the first text that is not
// one of the lines (a torn or lost read), with that text on standard error.
#include "launcher/ExamDateFile.h"
#include "overlay/ExamDateFile.h"
#include "platform/forms/RunTimeError.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <cstdio>

namespace {

QString lineOf(const QString& answer) { return launcher::ExamDateFile::lineFor(answer) + QStringLiteral("\r\n"); }

int usage()
{
    std::fputs("usage: date_file_stress rewrite FOLDER COUNT PAUSE_MS ANSWER...\n"
               "       date_file_stress reread FOLDER STOP_ANSWER ANSWER...\n",
        stderr);
    return 2;
}

// The date a line stands for, or a null date for a line that is none. Returned
// from inside the handler: GCC 12 at -O2 may drop the store of a null QDate
// made before a try block whose assignment throws, leaving stale bits in it.
QDate dateOf(const QString& line, const QString& path)
{
    try {
        return overlay::ExamDateFile::examDate(line, path);
    } catch (const forms::RunTimeError&) {
        return QDate();
    }
}

int rewrite(const QString& folder, long count, long pauseMs, const QStringList& answers)
{
    for (long i = 0; i < count; ++i) {
        launcher::ExamDateFile::write(folder.toStdString(), answers[static_cast<qsizetype>(i % answers.size())]);
        if (pauseMs > 0)
            QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
    std::printf("rewrites %ld\n", count);
    return 0;
}

int reread(const QString& folder, const QString& stopAnswer, const QStringList& answers)
{
    // Each line with the date it stands for (null for a line that is no date).
    QHash<QString, QDate> expected;
    const QString path = overlay::ExamDateFile::pathIn(folder);
    for (const QString& answer : answers) {
        const QString line = lineOf(answer);
        expected.insert(line, dateOf(line, path));
    }
    const QString stopLine = lineOf(stopAnswer);

    long reads = 0;
    QSet<QString> seen;
    for (;;) {
        QString text;
        try {
            text = overlay::ExamDateFile::read(path).whole;
        } catch (const forms::RunTimeError& error) {
            std::fprintf(stderr, "read %ld failed: %s\n", reads + 1, qPrintable(error.message()));
            return 1;
        }
        ++reads;
        if (text == stopLine)
            break;
        const auto line = expected.constFind(text);
        if (line == expected.constEnd()) {
            std::fprintf(stderr, "read %ld gave a text that was never written: \"%s\"\n", reads,
                qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"))));
            return 1;
        }
        seen.insert(text);
        overlay::ExamDateFile::yearText(text);
        if (line->isValid() && overlay::ExamDateFile::examDate(text, path) != *line) {
            std::fprintf(stderr, "read %ld: \"%s\" converted to another date\n", reads, qPrintable(text));
            return 1;
        }
    }
    std::printf("reads %ld texts %lld\n", reads, static_cast<long long>(seen.size()));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.size() >= 5 && args[0] == u"rewrite") {
            bool countOk = false;
            bool pauseOk = false;
            const long count = args[2].toLong(&countOk);
            const long pauseMs = args[3].toLong(&pauseOk);
            if (!countOk || !pauseOk || count < 0 || pauseMs < 0)
                return usage();
            return rewrite(args[1], count, pauseMs, args.mid(4));
        }
        if (args.size() >= 4 && args[0] == u"reread")
            return reread(args[1], args[2], args.mid(3));
    } catch (const forms::RunTimeError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return usage();
}
