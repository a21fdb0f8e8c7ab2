#include "backends/qt/forms/FontResource.h"
#include "cmd/AutostartFolder.h"
#include "cmd/RegFile.h"
#include "cmd/RegImporter.h"
#include "exam_date/ExamDateFile.h"
#include "platform/runtime/RunTimeError.h"
#include "tests/hardening/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

// Every reader of outside files, over every hostile file: each ends at once
// with a clear error naming the file and what it is, or with a bounded
// result. A reader that blocked on the pipe or read on without end would
// never come back here.
namespace {

using hostile::Hostile;
using runtime::RunTimeError;
namespace fs = std::filesystem;

fs::path pathOf(const QTemporaryDir& dir, const char* name) { return fs::path(dir.path().toStdString()) / name; }

QString qt(const fs::path& path) { return QString::fromStdString(path.string()); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != text.npos; }

TEST(HostileFiles, OverlayDateFile)
{
    for (const Hostile& h : hostile::hostileFiles("6/7/2012\r\n", exam_date::ExamDateFile::MaxBytes)) {
        SCOPED_TRACE(h.name);
        QTemporaryDir dir;
        const fs::path path = pathOf(dir, "gaokaoday.txt");
        h.make(path);
        if (!h.kind.empty()) {
            try {
                exam_date::ExamDateFile::read(path);
                ADD_FAILURE() << "read";
            } catch (const RunTimeError& error) {
                EXPECT_EQ(error.number(), RunTimeError::PathFileAccessError);
                EXPECT_TRUE(contains(error.cause(), path.string())) << error.message();
                EXPECT_TRUE(contains(error.cause(), h.kind)) << error.message();
            }
            continue;
        }
        // The year is still cut from the head; the day count finds no date.
        const exam_date::ExamDateFile::Text text = exam_date::ExamDateFile::read(path);
        EXPECT_FALSE(text.complete);
        EXPECT_LE(text.whole.size(), exam_date::ExamDateFile::MaxBytes);
        EXPECT_EQ(exam_date::ExamDateFile::yearText(text.whole), "2012");
        try {
            exam_date::ExamDateFile::examDate(text, path);
            ADD_FAILURE() << "read as a date";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), RunTimeError::TypeMismatch);
            EXPECT_TRUE(contains(error.message(), "more than 64 KiB")) << error.message();
            EXPECT_TRUE(contains(error.message(), path.string())) << error.message();
        }
    }
}

TEST(HostileFiles, RegistryFile)
{
    const std::string head = "Windows Registry Editor Version 5.00\r\n\r\n";
    for (const Hostile& h : hostile::hostileFiles(head, cmd::MaxRegFileBytes)) {
        SCOPED_TRACE(h.name);
        QTemporaryDir config;
        QTemporaryDir dir;
        const fs::path file = pathOf(dir, "开机自启动.reg");
        h.make(file);
        const cmd::AutostartFolder autostart(pathOf(config, "autostart"));
        std::ostringstream diagnostics;

        EXPECT_FALSE(cmd::RegImporter(autostart, diagnostics).importFile(file));

        const std::string said = diagnostics.str();
        EXPECT_NE(said.find(file.string()), std::string::npos) << said;
        EXPECT_NE(said.find(h.kind.empty() ? "more than 16 MiB" : h.kind), std::string::npos) << said;
        EXPECT_EQ(said.find("empty"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(autostart.dir()) && !fs::is_empty(autostart.dir()));
    }
}

// A font file that cannot be read is one warning naming it; the faces then
// come from the system, as for a missing file.
TEST(HostileFiles, FontFile)
{
    QFile shipped(QStringLiteral(QUILLOMET_FONT_FILE));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const std::string font = shipped.readAll().toStdString();
    static QStringList warnings;
    for (const Hostile& h : hostile::hostileFiles(font, forms::FontResource::MaxBytes)) {
        SCOPED_TRACE(h.name);
        QTemporaryDir dir;
        const fs::path file = pathOf(dir, "vokFont.ttf");
        h.make(file);
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings.append(message); });

        const bool added = forms::FontResource::add(file);

        qInstallMessageHandler(previous);
        EXPECT_FALSE(added);
        ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
        EXPECT_TRUE(warnings[0].contains(qt(file))) << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains(QString::fromStdString(h.kind.empty() ? "more than 64 MiB" : h.kind)))
            << warnings[0].toStdString();
    }
}

// The launcher writes only regular files: whatever else lies in the date
// file's place is named in the error and left exactly as it was.
TEST(HostileFiles, LauncherDateFile)
{
    for (const Hostile& h : hostile::hostileFiles("6/7/2031\r\n", 64 * 1024)) {
        if (h.kind.empty())
            continue; // big regular files are simply replaced
        SCOPED_TRACE(h.name);
        QTemporaryDir dir;
        const fs::path file = pathOf(dir, "gaokaoday.txt");
        h.make(file);
        const auto before = fs::symlink_status(file).type();
        const auto target = fs::status(file).type();
        try {
            exam_date::ExamDateFile::write(dir.path().toStdString(), "2012");
            ADD_FAILURE() << "written";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), RunTimeError::PathFileAccessError);
            EXPECT_TRUE(contains(error.cause(), file.string())) << error.message();
            EXPECT_TRUE(contains(error.cause(), h.kind)) << error.message();
        }
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_EQ(fs::status(file).type(), target);
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System).size(),
            fs::exists(pathOf(dir, "zero-device")) ? 2 : 1)
            << "something was left beside it";
    }
}

} // namespace
