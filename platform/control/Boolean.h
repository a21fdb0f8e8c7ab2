#pragma once

#include <cstdint>

namespace control {

// The 16-bit boolean of the forms runtime: true is -1 (all bits set), false is 0.
// Decisions that the button makes compare with exactly these two values, so a
// stored 1 is neither true nor false there; plain `bool` would lose that.
using Boolean = std::int16_t;

inline constexpr Boolean BooleanTrue = -1;
inline constexpr Boolean BooleanFalse = 0;

constexpr Boolean toBoolean(bool value) noexcept { return value ? BooleanTrue : BooleanFalse; }

} // namespace control
