/*
 * Holds the process-wide pointer to the glyph source, which it does not own, and a count of
 * installations. InstalledGlyphSource changes both through setGlyphSource, so nested ones must end
 * in reverse order.
 */
#include "platform/text/GlyphSource.h"

#include <stdexcept>

namespace text {

namespace {

GlyphSource* installed = nullptr;
std::uint64_t installations = 0;

} // namespace

void setGlyphSource(GlyphSource* source)
{
    installed = source;
    // Uninstalling, or setting the same source again, counts too.
    ++installations;
}

GlyphSource& glyphSource()
{
    if (!installed) {
        throw std::runtime_error("Text cannot be drawn or measured: no glyph source is installed "
                                 "(the program calls text::setGlyphSource first)");
    }
    return *installed;
}

InstalledGlyphSource::InstalledGlyphSource(GlyphSource& source)
    : m_previous(installed)
{
    setGlyphSource(&source);
}

InstalledGlyphSource::~InstalledGlyphSource() { setGlyphSource(m_previous); }

std::uint64_t glyphSourceInstallation() { return installations; }

} // namespace text
