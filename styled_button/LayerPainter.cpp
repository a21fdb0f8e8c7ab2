/*
 * Runs through a layer's steps in order and turns each into drawing calls on the surface.
 * Positions come from size expressions evaluated against the surface's current size, and colours
 * from the layer's palette through the indexes in the step. Later steps paint over earlier ones,
 * so their order in the layer matters.
 */
#include "styled_button/LayerPainter.h"

#include "platform/raster/Gdi.h"
#include "platform/raster/Rounding.h"
#include "styled_button/TwoColourGradient.h"

namespace styled_button {

namespace {

// The surface's size, against which a step's expressions are evaluated. A value of 50.5 rounds to
// 50 and one of 51.5 to 52; at() keeps the fraction.
struct Place {
    double w;
    double h;

    double at(const SizeExpr& expr) const noexcept { return expr(w, h); }
    std::int32_t rounded(const SizeExpr& expr) const { return raster::roundHalfEven(expr(w, h)); }
};

Place placeOn(const control::DrawingSurface& surface) { return {surface.scaleWidth(), surface.scaleHeight()}; }

} // namespace

void PaintLayer(const Layer& layer, control::DrawingSurface& surface, raster::Rect& GradientRect,
    std::int32_t RoundedValue, FourColourBlockCache& blocks, ContinueOnError& run) noexcept
{
    // The colour set by the step just before, when that step was an outline.
    bool afterOutline = false;
    // Means something only while afterOutline is true.
    raster::Colour outlineColour;
    for (const LayerStep& step : layer.steps) {
        const auto colour = [&](std::size_t i) { return layer.palette[step.colours[i]]; };
        switch (step.kind) {
        case StepKind::ClearToWhite: run.attempt([&] { surface.setBackColor(raster::White); }); break;
        case StepKind::VerticalGradient:
        case StepKind::HorizontalGradient: {
            // The surface is measured inside the attempt because PaintLayer is noexcept: an error
            // thrown outside an attempt would end the program.
            run.attempt([&] {
                const Place place = placeOn(surface);
                SetGradientRect(GradientRect, place.rounded(step.at[0]), place.rounded(step.at[1]),
                    place.rounded(step.at[2]), place.rounded(step.at[3]));
            });
            const std::int32_t direction =
                step.kind == StepKind::VerticalGradient ? GradientVertical : GradientHorizontal;
            run.attempt([&] { DrawGradientTwoColour(GradientRect, surface.hdc(), direction, colour(0), colour(1)); });
            break;
        }
        case StepKind::FourColourGradient:
            // Measuring and painting are one attempt here, so a failed measurement skips the
            // block, unlike the two separate attempts of the two-colour gradients.
            run.attempt([&] {
                const Place place = placeOn(surface);
                const auto value = [&](std::size_t i) { return static_cast<std::int32_t>(colour(i).value()); };
                blocks.paint(surface.hdc(), place.rounded(step.at[0]), place.rounded(step.at[1]),
                    place.rounded(step.at[2]), place.rounded(step.at[3]), value(0), value(1), value(2), value(3));
            });
            break;
        case StepKind::Outline:
            // Two red outlines in a row set the colour once; red, a pixel, then red sets it twice.
            // The colour is remembered even if setting it failed, so the next outline of that
            // colour does not try again.
            if (!afterOutline || outlineColour != colour(0)) {
                run.attempt([&] { surface.setForeColor(colour(0)); });
                outlineColour = colour(0);
            }
            run.attempt([&] {
                const Place place = placeOn(surface);
                raster::RoundRect(surface.hdc(), place.rounded(step.at[0]), place.rounded(step.at[1]),
                    place.rounded(step.at[2]), place.rounded(step.at[3]), RoundedValue, RoundedValue);
            });
            break;
        case StepKind::Pixel:
            run.attempt([&] {
                const Place place = placeOn(surface);
                surface.setPixel(
                    static_cast<float>(place.at(step.at[0])), static_cast<float>(place.at(step.at[1])), colour(0));
            });
            break;
        }
        // Any other kind of step ends the run of outlines, so the next outline sets the foreground
        // colour afresh.
        afterOutline = step.kind == StepKind::Outline;
    }
}

} // namespace styled_button
