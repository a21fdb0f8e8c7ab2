#include "backends/win32/text/GdiGlyphSource.h"

#include <gtest/gtest.h>

// The main of the Windows test programs that draw text through the labels'
// text masks and word wrap: their glyphs come from GDI.
int main(int argc, char** argv)
{
    const text::InstalledGdiGlyphSource glyphSource;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
