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
#include "exam_date/ExamDateFile.h"
#include "platform/runtime/RunTimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

using exam_date::ExamDateFile;
using Date = std::optional<std::chrono::year_month_day>;

std::string lineOf(const QString& answer) { return ExamDateFile::lineFor(answer.toStdString()) + "\r\n"; }

int usage()
{
    std::fputs("usage: date_file_stress rewrite FOLDER COUNT PAUSE_MS ANSWER...\n"
               "       date_file_stress reread FOLDER STOP_ANSWER ANSWER...\n",
        stderr);
    return 2;
}

// The date a line stands for, or none for a line that is no date.
Date dateOf(const std::string& line, const std::filesystem::path& path)
{
    try {
        return ExamDateFile::examDate(line, path);
    } catch (const runtime::RunTimeError&) {
        return std::nullopt;
    }
}

int rewrite(const QString& folder, long count, long pauseMs, const QStringList& answers)
{
    for (long i = 0; i < count; ++i) {
        ExamDateFile::write(
            QFile::encodeName(folder).toStdString(), answers[static_cast<qsizetype>(i % answers.size())].toStdString());
        if (pauseMs > 0)
            QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
    std::printf("rewrites %ld\n", count);
    return 0;
}

int reread(const QString& folder, const QString& stopAnswer, const QStringList& answers)
{
    // Each line with the date it stands for (null for a line that is no date).
    std::map<std::string, Date> expected;
    const std::filesystem::path path =
        std::filesystem::path(QFile::encodeName(folder).toStdString()) / ExamDateFile::Name;
    for (const QString& answer : answers) {
        const std::string line = lineOf(answer);
        expected.emplace(line, dateOf(line, path));
    }
    const std::string stopLine = lineOf(stopAnswer);

    long reads = 0;
    std::set<std::string> seen;
    for (;;) {
        std::string text;
        try {
            text = ExamDateFile::read(path).whole;
        } catch (const runtime::RunTimeError& error) {
            std::fprintf(stderr, "read %ld failed: %s\n", reads + 1, error.message().c_str());
            return 1;
        }
        ++reads;
        if (text == stopLine)
            break;
        const auto line = expected.find(text);
        if (line == expected.end()) {
            std::fprintf(stderr, "read %ld gave a text that was never written: %s\n", reads,
                runtime::quotedForMessage(text).c_str());
            return 1;
        }
        seen.insert(text);
        ExamDateFile::yearText(text);
        if (line->second && ExamDateFile::examDate(text, path) != *line->second) {
            std::fprintf(
                stderr, "read %ld: %s converted to another date\n", reads, runtime::quotedForMessage(text).c_str());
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
    } catch (const runtime::RunTimeError& error) {
        std::fprintf(stderr, "%s\n", error.message().c_str());
        return 1;
    }
    return usage();
}
