#include "platform/control/ControlSite.h"
#include "platform/control/ImageSurface.h"
#include "platform/raster/Region.h"
#include "platform/raster/Window.h"
#include "styled_button/StylerButton.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <vector>

// Run: <builddir>/bench/styled_button_control/styled_button_control_bench
// The goal for a redraw without caption is at most ten times the memset of
// the same 169 x 41 pixels (BM_Memset).

namespace {

using styled_button::StylerButton;

constexpr int Width = 169;
constexpr int Height = 41;

class BenchWindow final : public raster::Window {
public:
    void setWindowRegion(std::optional<raster::Region> shape, bool) override
    {
        region = std::move(shape);
        ++installed;
    }
    std::optional<raster::Region> region;
    long installed = 0;
};

// A host in memory with the pointer resting over the middle of the button.
class BenchSite final : public control::ControlSite {
public:
    BenchSite()
        : m_surface(Width, Height)
    {
        m_surface.setWindow(window.handle());
    }

    control::DrawingSurface& surface() override { return m_surface; }
    std::u16string ambientName() const override { return u"StylerButton1"; }
    text::FontRef ambientFont() const override { return font; }
    bool ambientUserMode() const override { return true; }
    void propertyChanged(std::string_view) override { }
    void setTimerEnabled(bool on) override { timer = on; }
    bool timerEnabled() const override { return timer; }
    raster::Point cursorPos() override { return pointer; }
    raster::Hwnd windowFromPoint(raster::Point p) override
    {
        return window.region && window.region->contains(p.x, p.y) ? window.handle() : 0;
    }

    BenchWindow window;
    text::FontRef font = std::make_shared<text::Font>();
    raster::Point pointer{Width / 2, Height / 2};
    bool timer = false;

private:
    control::ImageSurface m_surface;
};

enum LookArg { Disabled, Normal, Hover, Focused, Pressed };
const char* const LookNames[] = {"Disabled", "Normal", "Hover", "Focused", "Pressed"};

void bringInto(StylerButton& button, LookArg look)
{
    switch (look) {
    case Disabled: button.setEnabled(0); break;
    case Normal: break;
    case Hover: button.tmrCheck_Timer(); break;
    case Focused: button.GotFocus(); break;
    case Pressed: {
        std::int16_t which = 1, shift = 0;
        float x = 10, y = 10;
        button.MouseDown(which, shift, x, y);
        break;
    }
    }
}

void BM_Memset(benchmark::State& state)
{
    std::vector<std::uint32_t> pixels(std::size_t(Width) * Height);
    for (auto _ : state) {
        std::memset(pixels.data(), 0x5A, pixels.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pixels.size() * 4));
}
BENCHMARK(BM_Memset);

enum CaptionArg { NoCaption, WithCaption, FaceOnly };
const char* const CaptionNames[] = {"no caption", "caption", "face only"};

// Arguments: theme, look, caption: NoCaption is an empty Caption (still
// measured and written, as every redraw does), WithCaption "开启倒计时" in
// the default font, FaceOnly an empty Caption at alignment 0 with effect 0,
// which an enabled button neither measures nor writes.
void BM_RedrawButton(benchmark::State& state)
{
    BenchSite site;
    StylerButton button(site);
    button.InitProperties();
    button.setTheme(static_cast<std::int32_t>(state.range(0)));
    button.setFocusDottedRect(0);
    const auto caption = static_cast<CaptionArg>(state.range(2));
    button.setCaption(caption == WithCaption ? u"开启倒计时" : u"");
    if (caption == FaceOnly) {
        button.setCaptionAlignment(0);
        button.setCaptionEffect(0);
    }
    bringInto(button, static_cast<LookArg>(state.range(1)));
    for (auto _ : state) {
        button.RedrawButton();
    }
    state.SetLabel(std::string(LookNames[state.range(1)]) + ", " + CaptionNames[caption]);
}
BENCHMARK(BM_RedrawButton)
    ->ArgNames({"theme", "look", "caption"})
    ->ArgsProduct({{1, 2, 3}, {Disabled, Normal, Hover, Focused, Pressed}, {NoCaption, WithCaption, FaceOnly}});

// What every redraw costs besides the face: the region, the font, and for a
// theme other than 1, 2 and 3 nothing else.
void BM_RedrawButtonFrameOnly(benchmark::State& state)
{
    BenchSite site;
    StylerButton button(site);
    button.InitProperties();
    button.setTheme(0);
    for (auto _ : state) {
        button.RedrawButton();
    }
}
BENCHMARK(BM_RedrawButtonFrameOnly);

// A tick of the hover poll with the pointer where it was: the flag does not
// change, so nothing is drawn. "redraws" counts the regions installed per tick.
void BM_HoverPollIdleTick(benchmark::State& state)
{
    BenchSite site;
    StylerButton button(site);
    button.InitProperties();
    if (state.range(0) == 0) {
        site.pointer = {-100, -100};
    }
    button.tmrCheck_Timer();
    const long before = site.window.installed;
    for (auto _ : state) {
        button.tmrCheck_Timer();
    }
    state.counters["redraws"] =
        benchmark::Counter(double(site.window.installed - before), benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) ? "pointer over the button" : "pointer elsewhere");
}
BENCHMARK(BM_HoverPollIdleTick)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
