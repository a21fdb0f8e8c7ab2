/*
 * Measures how long the two-colour and four-colour gradient routines take to paint a button-sized
 * area, next to three yardsticks: a plain memset, Qt's own gradient and a float blend. Buffers and
 * surfaces are set up before the timed loop, so their allocation stays out of the figures. Each
 * function then hands its pixel count to perPixel, which makes areas of different size comparable.
 */
#include "platform/control/ImageSurface.h"
#include "styled_button/FourColourGradient.h"
#include "styled_button/TwoColourGradient.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int Width = 169;
constexpr int Height = 41;
constexpr double Pixels = double(Width) * Height;

void perPixel(benchmark::State& state, double pixels = Pixels)
{
    // With kIsRate the library divides this total by the elapsed time, and kInvert turns the
    // quotient over, giving seconds per pixel. The total has to cover the iterations as well as
    // the area: 1000 passes over 169 x 41 count as 6,929,000 pixels.
    state.counters["ns_per_px"] = benchmark::Counter(
        pixels * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: writing every pixel once.
void BM_MemsetFloor(benchmark::State& state)
{
    std::vector<std::uint32_t> pixels(Width * Height);
    for (auto _ : state) {
        std::memset(pixels.data(), 0x7F, pixels.size() * sizeof(std::uint32_t));
        // Lets the buffer's address escape, and the clobber below then counts as a read of its
        // memory; without the pair the compiler could drop the memset, as nothing else reads the
        // pixels.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    perPixel(state);
}
BENCHMARK(BM_MemsetFloor);

void BM_DrawGradientTwoColour(benchmark::State& state)
{
    control::ImageSurface surface(Width, Height);
    raster::Rect gradientRect;
    styled_button::SetGradientRect(gradientRect, 0, 0, Width, Height);
    const auto direction = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        styled_button::DrawGradientTwoColour(
            gradientRect, surface.hdc(), direction, raster::rgb(196, 204, 204), raster::rgb(85, 100, 119));
        benchmark::ClobberMemory();
    }
    perPixel(state);
}
BENCHMARK(BM_DrawGradientTwoColour)->ArgName("vertical")->Arg(1)->Arg(0);

// Black and white corners: every row and every column has its own colours.
void BM_DrawGradientFourColour(benchmark::State& state)
{
    control::ImageSurface surface(Width, Height);
    const std::int32_t hdc = surface.hdc(), left = 0, top = 0, width = Width, height = Height;
    // Colours hold red in the lowest byte and blue in the third: 0x0000A5FF is red 255, green 165,
    // blue 0, the orange that BM_FloatBilinearReference spells as {255, 165, 0}.
    const std::int32_t black = 0, white = 0x00FFFFFF, blue = 0x00FF0000, orange = 0x0000A5FF;
    for (auto _ : state) {
        styled_button::DrawGradientFourColour(hdc, left, top, width, height, black, white, blue, orange);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}
BENCHMARK(BM_DrawGradientFourColour);

// One bottom tile of the dark theme on a 161 x 41 button: 40 x 14.
void BM_DrawGradientFourColourTile(benchmark::State& state)
{
    control::ImageSurface surface(161, Height);
    const std::int32_t hdc = surface.hdc(), left = 40, top = 27, width = 40, height = 14;
    const std::int32_t d = 0x00331D0D, g = 0x006F4F19;
    for (auto _ : state) {
        styled_button::DrawGradientFourColour(hdc, left, top, width, height, d, d, g, g);
        benchmark::ClobberMemory();
    }
    // The tile covers 560 pixels, not the whole surface; the default of 6929 would make the cost
    // per pixel look about twelve times smaller.
    perPixel(state, 40.0 * 14.0);
}
BENCHMARK(BM_DrawGradientFourColourTile);

// What a Qt programmer would write for the two-colour band.
void BM_QtLinearGradientReference(benchmark::State& state)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, 0, Height);
    gradient.setColorAt(0, QColor(196, 204, 204));
    gradient.setColorAt(1, QColor(85, 100, 119));
    for (auto _ : state) {
        // The painter is made and ended inside the loop, so its set-up is part of the measured
        // cost.
        QPainter painter(&image);
        painter.fillRect(image.rect(), gradient);
        painter.end();
        benchmark::ClobberMemory();
    }
    perPixel(state);
}
BENCHMARK(BM_QtLinearGradientReference);

// A plain float bilinear blend of four corners, without the exact ramps.
void BM_FloatBilinearReference(benchmark::State& state)
{
    std::vector<std::uint32_t> pixels(Width * Height);
    const float corners[4][3] = {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {255, 165, 0}};
    for (auto _ : state) {
        for (int y = 0; y < Height; ++y) {
            const float v = float(y) / Height;
            float left[3], right[3];
            for (int c = 0; c < 3; ++c) {
                left[c] = corners[0][c] + (corners[2][c] - corners[0][c]) * v;
                right[c] = corners[1][c] + (corners[3][c] - corners[1][c]) * v;
            }
            std::uint32_t* row = pixels.data() + y * Width;
            for (int x = 0; x < Width; ++x) {
                const float u = float(x) / Width;
                // Adding 0.5 before the truncating cast rounds to nearest, as the values are not
                // negative: in row 0 at x = 84 the blend is 255 * 84 / 169 = 126.7, which becomes
                // 127.
                const auto r = std::uint32_t(left[0] + (right[0] - left[0]) * u + 0.5f);
                const auto g = std::uint32_t(left[1] + (right[1] - left[1]) * u + 0.5f);
                const auto b = std::uint32_t(left[2] + (right[2] - left[2]) * u + 0.5f);
                row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    perPixel(state);
}
BENCHMARK(BM_FloatBilinearReference);

} // namespace

BENCHMARK_MAIN();
