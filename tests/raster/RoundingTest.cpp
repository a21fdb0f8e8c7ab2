/*
 * Pins down how a computed coordinate becomes a stored integer, in two independent steps. A double
 * is first rounded to 32 bits, a tie going to the even neighbour, and a 64-bit integer is
 * separately narrowed to a byte. Results that do not fit must raise OverflowError instead of
 * wrapping or being clamped.
 */
#include "platform/raster/Rounding.h"

#include "platform/raster/OverflowError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RoundCase {
    double value;
    std::int32_t expected;
};

TEST(Rounding, NearestWithHalvesToEven)
{
    // The last entry is a tie as well: -2147483648.5 lies between -2147483648 and -2147483649, and
    // the even neighbour is the smallest int32, so it still fits.
    const RoundCase cases[] = {
        {12.5, 12},
        {43.5, 44},
        {39.5, 40},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {127.5, 128},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999999, 2},
        {2.5000001, 3},
        {20.25, 20},
        {19.75, 20},
        {-7.6, -8},
        {0.0, 0},
        {2147483647.4, 2147483647},
        {-2147483648.5, std::numeric_limits<std::int32_t>::min()},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(raster::roundHalfEven(c.value), c.expected) << c.value;
    }
}

TEST(Rounding, ValuesOutsideThirtyTwoBitsOverflow)
{
    // 2147483647.5 goes to the even 2147483648, one past the largest int32.
    const double cases[] = {
        2147483647.5, -2147483649.0, 1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity()};
    // NaN compares false with both limits, so a check that asks only "too small or too large"
    // would let it through.
    for (double value : cases) {
        EXPECT_THROW(raster::roundHalfEven(value), raster::OverflowError) << value;
    }
}

TEST(Rounding, ByteConversionAcceptsOnlyZeroTo255)
{
    EXPECT_EQ(raster::toByte(0), 0);
    EXPECT_EQ(raster::toByte(255), 255);
    for (std::int64_t value : {-1LL, 256LL, -32768LL, 32767LL}) {
        EXPECT_THROW(raster::toByte(value), raster::OverflowError) << value;
    }
}

TEST(Rounding, ByteOverflowNamesTheValue)
{
    try {
        raster::toByte(256, "CaptionOffsetX");
        FAIL() << "no error";
    } catch (const raster::OverflowError& error) {
        EXPECT_NE(std::string(error.what()).find("CaptionOffsetX = 256"), std::string::npos) << error.what();
    }
}

} // namespace
