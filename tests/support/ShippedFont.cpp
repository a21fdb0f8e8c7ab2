#include "tests/support/TextSupport.h"

#ifdef _WIN32
#include "backends/win32/text/GdiGlyphSource.h"
#include "platform/text/GlyphSource.h"

#include <windows.h>
#else
#include "backends/qt/forms/FontResource.h"
#endif

namespace test_support {

bool addShippedFont()
{
#ifdef _WIN32
    if (AddFontResourceExW(QUILLOMET_FONT_FILE_WIDE, FR_PRIVATE, nullptr) == 0)
        return false;
    // GDI tells the process of no font it adds itself.
    if (auto* source = dynamic_cast<text::GdiGlyphSource*>(&text::glyphSource()))
        source->fontsChanged();
    return true;
#else
    return forms::FontResource::add(QUILLOMET_FONT_FILE);
#endif
}

} // namespace test_support
