#pragma once

namespace styled_button {

// An expression in the width w and height h of the button's surface, such as
// w - w/4 - 1, kept as w * cw + h * ch + c so that a theme table can write it
// as it reads: W - W / 4 - 1. Evaluated in double precision; callers that need
// an integer round the result half to even.
struct SizeExpr {
    double cw = 0.0;
    double ch = 0.0;
    double c = 0.0;

    constexpr SizeExpr() noexcept = default;
    constexpr SizeExpr(double constant) noexcept
        : c(constant)
    {
    }
    constexpr SizeExpr(double widthFactor, double heightFactor, double constant) noexcept
        : cw(widthFactor)
        , ch(heightFactor)
        , c(constant)
    {
    }

    constexpr double operator()(double w, double h) const noexcept { return w * cw + h * ch + c; }
};

inline constexpr SizeExpr W{1.0, 0.0, 0.0};
inline constexpr SizeExpr H{0.0, 1.0, 0.0};

constexpr SizeExpr operator+(SizeExpr a, SizeExpr b) noexcept { return {a.cw + b.cw, a.ch + b.ch, a.c + b.c}; }
constexpr SizeExpr operator-(SizeExpr a, SizeExpr b) noexcept { return {a.cw - b.cw, a.ch - b.ch, a.c - b.c}; }
constexpr SizeExpr operator/(SizeExpr a, double d) noexcept { return {a.cw / d, a.ch / d, a.c / d}; }

} // namespace styled_button
