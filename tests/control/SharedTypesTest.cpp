/*
 * Checks the 16-bit boolean, whose true is -1, and how system colours become plain ones.
 */
#include "platform/control/Boolean.h"
#include "platform/control/SystemColour.h"

#include <gtest/gtest.h>

namespace {

using raster::Colour;
using raster::rgb;

TEST(SharedTypes, BooleansAreSixteenBitsWithTrueAllOnes)
{
    static_assert(control::toBoolean(true) == -1 && control::toBoolean(false) == 0);
    static_assert(sizeof(control::Boolean) == 2);
}

TEST(Colour, SystemColoursResolveToTheDesktopSchemeOrTheirLowBytes)
{
    EXPECT_EQ(control::resolveSystemColour(control::SystemButtonFace), rgb(240, 240, 240));
    EXPECT_EQ(control::resolveSystemColour(control::SystemWindowBackground), rgb(255, 255, 255));
    EXPECT_EQ(control::resolveSystemColour(control::SystemButtonText), rgb(0, 0, 0));
    EXPECT_EQ(control::resolveSystemColour(rgb(1, 2, 3)), rgb(1, 2, 3));
    // An unknown system index keeps its low 24 bits. In the next case the high byte is dropped,
    // and 0x030201 equals rgb(1, 2, 3) because red is the lowest byte.
    EXPECT_EQ(control::resolveSystemColour(Colour(0x80123456u)), Colour(0x123456u)); // no such index
    EXPECT_EQ(control::resolveSystemColour(Colour(0x7F030201u)), rgb(1, 2, 3)); // stray high byte
}

} // namespace
