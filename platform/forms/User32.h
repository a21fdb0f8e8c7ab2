#pragma once

#include "platform/forms/FormBody.h"

#include <cstdint>

// The window calls a form's handlers make by the names and values of the
// system the programs were written for, mapped onto the form: only the
// layered style and the layered attributes mean anything here.
namespace forms::user32 {

inline constexpr int GWL_EXSTYLE = -20;
inline constexpr std::uint32_t WS_EX_LAYERED = 0x80000;
inline constexpr std::uint32_t LWA_COLORKEY = 0x1;
inline constexpr std::uint32_t LWA_ALPHA = 0x2;

// The extended style holds WS_EX_LAYERED or nothing; any other index is 0.
inline std::int32_t GetWindowLongA(const FormBody& form, int index)
{
    return index == GWL_EXSTYLE && form.isLayered() ? static_cast<std::int32_t>(WS_EX_LAYERED) : 0;
}

// Of the extended style only WS_EX_LAYERED is taken; other indexes change nothing.
inline void SetWindowLongA(FormBody& form, int index, std::int32_t value)
{
    if (index == GWL_EXSTYLE)
        form.setLayered((static_cast<std::uint32_t>(value) & WS_EX_LAYERED) != 0);
}

// LWA_COLORKEY makes key the colour key; LWA_ALPHA sets the whole window's
// opacity to alpha / 255, its absence makes it opaque.
inline void SetLayeredWindowAttributes(FormBody& form, raster::Colour key, std::uint8_t alpha, std::uint32_t flags)
{
    form.setColourKey((flags & LWA_COLORKEY) ? std::optional<raster::Colour>(key) : std::nullopt);
    form.setUniformOpacity((flags & LWA_ALPHA) ? alpha / 255.0 : 1.0);
}

} // namespace forms::user32
