// What the overlay's own code costs per tick and at start, without a display:
// reading the exam date file, the texts, rendering the changed captions and
// recomposing the changed part of the window with its shape. The X server's
// share and the wake-ups are measured by bench/resource.
#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/text/QtGlyphSource.h"
#include "overlay/Form1.h"
#include "platform/runtime/LocalClock.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Folder {
    Folder()
    {
        QFile::copy(QStringLiteral(QUILLOMET_FONT_FILE), dir.filePath(QStringLiteral("vokFont.ttf")));
        QFile file(dir.filePath(QStringLiteral("gaokaoday.txt")));
        file.open(QIODevice::WriteOnly);
        file.write("6/7/2031\r\n");
    }
    QTemporaryDir dir;
};

void tick(benchmark::State& state)
{
    Folder folder;
    runtime::LocalTime now = std::chrono::local_days(std::chrono::year(2030) / 12 / 1) + std::chrono::hours(10);
    overlay::Form1 form(
        folder.dir.path().toStdString(), forms::qt::start(), [&now] { return now; }, 1.0);
    form.load();
    for (auto _ : state) {
        now += std::chrono::seconds(1);
        form.Timer1_Timer();
        form.form().flushChanges();
    }
}
BENCHMARK(tick)->Unit(benchmark::kMicrosecond);

void startUp(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        overlay::Form1 form(folder.dir.path().toStdString(), forms::qt::start(), runtime::localNow, 1.0);
        form.load();
        form.form().flushChanges();
        form.form().hide();
    }
}
BENCHMARK(startUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The labels' glyphs come from Qt's font engine.
    const text::InstalledQtGlyphSource glyphSource;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
