// Quillomet.exe as the end-to-end tests run it until the program's own GDI
// glyph source lands: the overlay's run on the Win32 backend, with the
// tests' GDI glyph source installed. Built with the overlay's resources.
#include "backends/win32/forms/Win32Backend.h"
#include "overlay/Program.h"
#include "tests/e2e_win32/TestGlyphs.h"

#include <cstdio>
#include <stdexcept>

int main()
{
    try {
        forms::WindowSystem& system = forms::win32::start("Quillomet");
        const e2e_win32::TestGlyphs glyphs;
        return overlay::run(system);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "Quillomet: no window can be shown: %s; the program ends.\n", error.what());
        return 1;
    }
}
