/*
 * Turns text into positioned glyphs and grey coverage, with GDI supplying fonts and bitmaps and
 * Uniscribe splitting, shaping and placing the text. A request resolves a font name to a list of
 * families, each family to a cached face, and then cuts the line into runs that are shaped and
 * laid along one pen. The faces share one memory device context, and a font is selected into it
 * just for the length of a call. Resolved fonts, faces and family lists stay cached until
 * fontsChanged() drops them, which the free function gdiFontsChanged() triggers for every live
 * source. System calls that fail mostly surface as std::runtime_error naming the call.
 */
#include "backends/win32/text/GdiGlyphSource.h"

#include "platform/text/FaceMapping.h"
#include "platform/win32/System.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>
#include <map>
#include <stdexcept>
#include <usp10.h>
#include <utility>
#include <vector>

namespace text {

namespace {

// Views the same memory without a copy, which works because wchar_t is a 16-bit UTF-16 unit on
// Windows. The result is valid only as long as the text behind it.
std::wstring_view wide(std::u16string_view text)
{
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// For GDI calls, which report through the thread's last error: call it directly after the failure,
// before another system call can replace that value.
[[noreturn]] void fail(const char* call)
{
    throw std::runtime_error(std::string(call) + " failed: " + win32::systemMessage(GetLastError()));
}

// For Uniscribe calls, which return their error as an HRESULT and not through GetLastError().
[[noreturn]] void failed(const char* call, HRESULT result)
{
    throw std::runtime_error(std::string(call) + " failed: " + win32::systemMessage(static_cast<DWORD>(result)));
}

// A memory device context, shared by the source and its faces: a face kept
// past its source still draws.
class Dc {
public:
    // A null argument makes the context compatible with the screen. Nothing is painted on it: it
    // serves font queries, glyph outlines and shaping.
    Dc()
        : m_dc(CreateCompatibleDC(nullptr))
    {
        if (!m_dc)
            fail("CreateCompatibleDC");
    }
    ~Dc() { DeleteDC(m_dc); }
    // A copy would delete the same handle twice.
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;
    HDC get() const { return m_dc; }

private:
    HDC m_dc;
};

// A font selected into the context for one call.
class Selected {
public:
    // Keeps the object that was selected before, so the destructor can put it back. Uses nest
    // correctly because each scope restores what it found, and GDI should not be asked to delete a
    // font that is still selected.
    Selected(HDC dc, HFONT font)
        : m_dc(dc)
        , m_before(SelectObject(dc, font))
    {
        if (!m_before || m_before == HGDI_ERROR)
            fail("SelectObject");
    }
    ~Selected() { SelectObject(m_dc, m_before); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_before;
};

// Builds the request for GDI's font mapper, which answers with the nearest face it has and not
// with an error when the family is missing. Zero for pixels or weight leaves that choice to the
// mapper.
LOGFONTW logFont(std::u16string_view family, int pixels, int weight, bool italic)
{
    LOGFONTW font{};
    font.lfHeight = -pixels; // the em, not the cell
    font.lfWeight = weight;
    font.lfItalic = italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_OUTLINE_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    // Grey levels, never ClearType: a colour fringe would survive the overlay's key.
    font.lfQuality = ANTIALIASED_QUALITY;
    // At most 31 units are copied into the 32-unit field. The structure starts zeroed, so the name
    // always ends in a null.
    const std::size_t length = std::min<std::size_t>(family.size(), LF_FACESIZE - 1);
    std::copy_n(family.data(), length, font.lfFaceName);
    return font;
}

// Each FIXED lists its fraction before its whole part, so {0, 1} is 1.0 and the matrix leaves
// glyphs unscaled and unturned. GetGlyphOutlineW requires a matrix even for that.
constexpr MAT2 Identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// One GDI font at one pixel size. It owns the font handle and the Uniscribe cache, and shares the
// context; each query selects the font for itself, so callers need no set-up.
class GdiFace final : public Face {
public:
    GdiFace(std::shared_ptr<const Dc> dc, const LOGFONTW& request, int pixels)
        : m_dc(std::move(dc))
        , m_font(CreateFontIndirectW(&request))
        , m_pixels(pixels)
    {
        if (!m_font)
            fail("CreateFontIndirectW");
        const Selected selected(m_dc->get(), m_font);
        // Asks which family the mapper really chose, as it can differ from the one requested.
        std::array<wchar_t, LF_FACESIZE> name{};
        if (GetTextFaceW(m_dc->get(), static_cast<int>(name.size()), name.data()) == 0)
            fail("GetTextFaceW");
        m_family = win32::toUtf8(name.data());
        if (!GetTextMetricsW(m_dc->get(), &m_metrics))
            fail("GetTextMetricsW");
        // Built from what GDI delivered, not from the request, so two requests that end in the
        // same face share a key, such as "SimSun|16|400|0". Caches outside this class can index
        // glyphs by it.
        m_key = m_family + "|" + std::to_string(pixels) + "|" + std::to_string(m_metrics.tmWeight) + "|" +
            std::to_string(m_metrics.tmItalic ? 1 : 0);
        SCRIPT_FONTPROPERTIES properties{};
        // Uniscribe checks the structure's size, so it has to be set before the call.
        properties.cBytes = sizeof properties;
        const HRESULT result = ScriptGetFontProperties(m_dc->get(), &m_cache, &properties);
        if (FAILED(result))
            failed("ScriptGetFontProperties", result);
        m_defaultGlyph = properties.wgDefault;
    }

    ~GdiFace() override
    {
        // The cache holds data for this one font, so both end together.
        ScriptFreeCache(&m_cache);
        DeleteObject(m_font);
    }

    GdiFace(const GdiFace&) = delete;
    GdiFace& operator=(const GdiFace&) = delete;

    const std::string& key() const override { return m_key; }
    std::string familyName() const override { return m_family; }
    double pixelSize() const override { return m_pixels; }

    // Gives one entry per UTF-16 unit, not per character: a surrogate pair takes two entries.
    // Units the font lacks become glyph 0, the missing glyph, in place of GDI's 0xFFFF marker. An
    // empty text gives an empty list without asking GDI.
    std::vector<std::uint32_t> glyphIndexes(std::u16string_view text) const override
    {
        std::vector<WORD> indexes(text.size());
        const std::wstring_view characters = wide(text);
        const Selected selected(m_dc->get(), m_font);
        if (!text.empty() &&
            GetGlyphIndicesW(m_dc->get(), characters.data(), static_cast<int>(characters.size()), indexes.data(),
                GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
            fail("GetGlyphIndicesW");
        std::vector<std::uint32_t> glyphs(indexes.size());
        std::transform(indexes.begin(), indexes.end(), glyphs.begin(),
            [](WORD glyph) { return glyph == 0xFFFF ? 0u : static_cast<std::uint32_t>(glyph); });
        return glyphs;
    }

    // The box of the grey bitmap GDI renders, whole pixels: a glyph it
    // renders as no bitmap at all (a space) has no ink.
    GlyphBox boundingBox(std::uint32_t glyph) const override
    {
        GLYPHMETRICS metrics{};
        // With no buffer the call only fills the metrics and returns the byte count the bitmap
        // would need.
        const DWORD size = outline(glyph, metrics, 0, nullptr);
        if (size == 0)
            return {};
        const double left = metrics.gmptGlyphOrigin.x;
        // GDI measures the origin upwards from the baseline, the box downwards. An origin of 12
        // with a height of 15 gives top -12 and bottom 3.
        const double top = -static_cast<double>(metrics.gmptGlyphOrigin.y);
        return {left, top, left + metrics.gmBlackBoxX, top + metrics.gmBlackBoxY};
    }

    // Renders the glyph into an image the size of the cell, whose coordinates are relative to the
    // glyph's origin like those of boundingBox(). Ink outside the cell is clipped, and a glyph
    // without a bitmap leaves the image as constructed.
    CoverageImage coverage(std::uint32_t glyph, raster::Rect cell) const override
    {
        CoverageImage image(cell.width(), cell.height());
        GLYPHMETRICS metrics{};
        const DWORD size = outline(glyph, metrics, 0, nullptr);
        if (size == 0)
            return image;
        std::vector<std::uint8_t> bitmap(size);
        // The second call repeats the request with a buffer of exactly the size the first one
        // reported.
        outline(glyph, metrics, size, bitmap.data());
        // Rows of the bitmap are DWORD aligned; its top-left corner lies at
        // the glyph origin's offset, which the cell holds.
        const std::size_t pitch = (metrics.gmBlackBoxX + 3u) / 4u * 4u;
        // Both offsets are the bitmap's corner seen from the cell's corner. When the cell starts
        // exactly at the glyph's box they are 0; a cell starting one pixel further left gives 1.
        const std::int32_t left = metrics.gmptGlyphOrigin.x - cell.left;
        const std::int32_t top = -metrics.gmptGlyphOrigin.y - cell.top;
        for (std::int32_t y = 0; y < static_cast<std::int32_t>(metrics.gmBlackBoxY); ++y) {
            const std::int32_t row = top + y;
            // The last test keeps reads inside the buffer should the metrics promise more rows
            // than the bitmap's bytes hold. Rows are padded, so a width of 5 has a pitch of 8.
            if (row < 0 || row >= image.height() || (y + 1) * pitch > bitmap.size())
                continue;
            for (std::int32_t x = 0; x < static_cast<std::int32_t>(metrics.gmBlackBoxX); ++x) {
                const std::int32_t column = left + x;
                if (column < 0 || column >= image.width())
                    continue;
                // 65 levels, 0..64, to 0..255: round(v * 255 / 64).
                const unsigned level = std::min(bitmap[static_cast<std::size_t>(y) * pitch + x], std::uint8_t{64});
                // Adding 32, half the divisor, rounds to nearest: level 32 gives (8160 + 32) / 64
                // = 128, level 1 gives 287 / 64 = 4, and 64 gives 255.
                image.row(row)[column] = static_cast<std::uint8_t>((level * 255u + 32u) / 64u);
            }
        }
        return image;
    }

    // Copies a whole font table. A tag that is not four characters long, or a table that is absent
    // or empty, gives an empty vector; only a failure to read a table whose size was reported
    // throws.
    std::vector<std::uint8_t> table(std::string_view tag) const override
    {
        if (tag.size() != 4)
            return {};
        // GetFontData takes the tag's four bytes in file order as a little-endian DWORD.
        const DWORD name = static_cast<DWORD>(static_cast<unsigned char>(tag[0])) |
            static_cast<DWORD>(static_cast<unsigned char>(tag[1])) << 8 |
            static_cast<DWORD>(static_cast<unsigned char>(tag[2])) << 16 |
            static_cast<DWORD>(static_cast<unsigned char>(tag[3])) << 24;
        const Selected selected(m_dc->get(), m_font);
        const DWORD size = GetFontData(m_dc->get(), name, 0, nullptr, 0);
        if (size == GDI_ERROR || size == 0)
            return {};
        std::vector<std::uint8_t> bytes(size);
        if (GetFontData(m_dc->get(), name, 0, bytes.data(), size) != size)
            fail("GetFontData");
        return bytes;
    }

    HDC dc() const { return m_dc->get(); }
    HFONT font() const { return m_font; }
    // Shaping fills the cache through this pointer although the face is const, hence the mutable
    // member.
    SCRIPT_CACHE* cache() const { return &m_cache; }
    WORD defaultGlyph() const { return m_defaultGlyph; }
    const TEXTMETRICW& metrics() const { return m_metrics; }

    // Takes a single UTF-16 unit, so it cannot answer for characters outside the basic plane. It
    // selects the font on every call, and runsOf() calls it for each character and candidate face.
    bool hasCharacter(wchar_t c) const
    {
        WORD glyph = 0;
        const Selected selected(m_dc->get(), m_font);
        if (GetGlyphIndicesW(m_dc->get(), &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
            fail("GetGlyphIndicesW");
        return glyph != 0xFFFF;
    }

private:
    // Called first with size 0 and a null buffer for the byte count, then with a buffer for the
    // pixels. GGO_GLYPH_INDEX makes the number a glyph index instead of a character code. A result
    // of 0 is not a failure: the glyph has no bitmap.
    DWORD outline(std::uint32_t glyph, GLYPHMETRICS& metrics, DWORD size, void* buffer) const
    {
        const Selected selected(m_dc->get(), m_font);
        const DWORD result =
            GetGlyphOutlineW(m_dc->get(), glyph, GGO_GRAY8_BITMAP | GGO_GLYPH_INDEX, &metrics, size, buffer, &Identity);
        if (result == GDI_ERROR)
            fail("GetGlyphOutlineW");
        return result;
    }

    // Shared, so the context outlives the source for as long as some face is still held.
    std::shared_ptr<const Dc> m_dc;
    HFONT m_font;
    int m_pixels;
    std::string m_family;
    std::string m_key;
    TEXTMETRICW m_metrics{};
    mutable SCRIPT_CACHE m_cache = nullptr;
    WORD m_defaultGlyph = 0;
};

// EnumFontFamiliesExW's callbacks (the system's calling convention, which a
// lambda lacks on 32-bit Windows): one adds each family once to a list, the
// other marks that one was found and stops.
int CALLBACK addFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found)
{
    auto& list = *reinterpret_cast<std::vector<std::u16string>*>(found);
    const std::u16string name(reinterpret_cast<const char16_t*>(font->lfFaceName));
    // '@' names the same face set for vertical text.
    if (!name.empty() && name[0] != u'@' && std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
    // Non-zero asks for the next font. GDI can report one family several times, once per style or
    // script, which is why the list is searched before adding.
    return 1;
}

// Without a match GDI never calls this, so the flag keeps the false its owner gave it.
int CALLBACK markFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM flag)
{
    *reinterpret_cast<bool*>(flag) = true;
    return 0;
}

// The faces GDI enumerates; names compared as GDI compares them, without
// regard to case.
class GdiFaceCatalogue final : public FaceCatalogue {
public:
    // Borrows the context and must not outlive its owner; familiesOf() makes a catalogue just for
    // one resolution.
    explicit GdiFaceCatalogue(HDC dc)
        : m_dc(dc)
    {
    }

    bool installed(std::u16string_view family) const override { return any(family, DEFAULT_CHARSET); }

    // Listed for GB2312 and with glyphs for common characters: a face may
    // claim the code page in its OS/2 table without one ideograph (as the
    // shipped Pelmora does), and fontconfig, which the Qt backend asks,
    // counts the glyphs themselves.
    bool hasChineseGlyphs(std::u16string_view family) const override
    {
        // The order matters: hasSample() creates a font, and for a name that is not installed GDI
        // would substitute another face, whose glyphs would then answer for it. The enumeration
        // rules that out first.
        return any(family, GB2312_CHARSET) && hasSample(family);
    }

    std::vector<std::u16string> chineseFamilies() const override
    {
        LOGFONTW query{};
        // The face name stays empty, which makes GDI enumerate every family that has this
        // character set.
        query.lfCharSet = GB2312_CHARSET;
        std::vector<std::u16string> families;
        EnumFontFamiliesExW(m_dc, &query, addFamily, reinterpret_cast<LPARAM>(&families), 0);
        // Filtered after the enumeration ends, to drop families that claim the character set but
        // lack the sample's glyphs.
        std::erase_if(families, [this](const std::u16string& family) { return !hasSample(family); });
        return families;
    }

    std::u16string withoutChineseFace() const override
    {
        static bool warned = false;
        // The flag is static, so the message appears once per process however many sources or
        // fonts end up here.
        if (!std::exchange(warned, true)) {
            std::fputs("No installed font face has Chinese glyphs; install one to see the captions\n", stderr);
        }
        // Falls back to the family of the system's stock interface font, so that there is still a
        // name to draw with.
        LOGFONTW gui{};
        if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui) == 0)
            fail("GetObjectW");
        return std::u16string(reinterpret_cast<const char16_t*>(gui.lfFaceName));
    }

private:
    // True only when the face has all nine sample characters; a single missing one rejects it. The
    // 16-pixel size is immaterial, as the character map does not depend on it.
    bool hasSample(std::u16string_view family) const
    {
        static constexpr std::wstring_view Sample = L"的一是高考倒计时天";
        const LOGFONTW request = logFont(family, 16, FW_NORMAL, false);
        const HFONT font = CreateFontIndirectW(&request);
        if (!font)
            fail("CreateFontIndirectW");
        std::array<WORD, Sample.size()> glyphs{};
        DWORD mapped = GDI_ERROR;
        {
            // The scope ends the selection before DeleteObject, since a font must not be deleted
            // while it is selected into a context.
            const Selected selected(m_dc, font);
            mapped = GetGlyphIndicesW(
                m_dc, Sample.data(), static_cast<int>(Sample.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        }
        DeleteObject(font);
        if (mapped == GDI_ERROR)
            fail("GetGlyphIndicesW");
        return std::none_of(glyphs.begin(), glyphs.end(), [](WORD glyph) { return glyph == 0xFFFF; });
    }

    bool any(std::u16string_view family, BYTE charset) const
    {
        // A name of 32 units or more does not fit LOGFONTW. logFont() would cut it, and the
        // shortened name might match a different family.
        if (family.size() >= LF_FACESIZE)
            return false;
        LOGFONTW query = logFont(family, 0, 0, false);
        query.lfCharSet = charset;
        bool found = false;
        EnumFontFamiliesExW(m_dc, &query, markFound, reinterpret_cast<LPARAM>(&found), 0);
        return found;
    }

    HDC m_dc;
};

// The system's own name of its Song face, tried before the equivalents
// another system installs.
constexpr std::array<std::u16string_view, 1> OwnSongFaces = {u"SimSun"};

// One font at one scale with its faces in order of preference. Callers take faces.front() for the
// metrics, so the list must not be empty.
struct Resolved {
    Font font;
    double scale;
    std::vector<std::shared_ptr<const GdiFace>> faces;
};

// One run of a line: characters [begin, end) of one itemised script run, all
// drawn with one face.
struct Run {
    int begin;
    int end;
    // Index into the itemised script runs, whose analysis shapes this run; `face` below indexes
    // Resolved::faces.
    int item;
    std::size_t face;
};

} // namespace

// Three caches feed each other: names to families, families with size and style to faces, and
// recent font and scale pairs to their finished face lists.
struct GdiGlyphSource::State {
    std::shared_ptr<const Dc> dc = std::make_shared<const Dc>();
    std::uint64_t generation = 0;
    std::vector<Resolved> fonts;
    // Keyed by the pixel size and not the scale, so fonts at different scales that come to the
    // same number of pixels share a face.
    std::map<std::tuple<std::u16string, int, int, bool>, std::shared_ptr<const GdiFace>> faces;
    std::map<std::u16string, std::vector<std::u16string>> families;

    // The reference stays valid while other names are added, as map nodes do not move, but not
    // past fontsChanged().
    const std::vector<std::u16string>& familiesOf(const std::u16string& name)
    {
        auto found = families.find(name);
        if (found == families.end())
            found = families.emplace(name, resolveFamilies(name, GdiFaceCatalogue(dc->get()), OwnSongFaces)).first;
        return found->second;
    }

    // The returned reference points into a vector and lasts only until the next resolve() or
    // fontsChanged(). Finish with one result, or copy what is needed, before resolving another
    // font.
    const Resolved& resolve(const Font& font, double scale)
    {
        for (const Resolved& known : fonts) {
            if (known.scale == scale && known.font == font)
                return known;
        }
        const int pixels = pixelSize(font, scale);
        // A weight of 0 or less means normal, 400; anything above 1000 is held at 1000.
        const int weight = font.weight <= 0 ? FW_NORMAL : std::min<int>(font.weight, 1000);
        Resolved resolved{font, scale, {}};
        for (const std::u16string& family : familiesOf(font.name)) {
            auto key = std::make_tuple(family, pixels, weight, font.italic);
            auto found = faces.find(key);
            if (found == faces.end()) {
                const LOGFONTW request = logFont(family, pixels, weight, font.italic);
                found = faces.emplace(std::move(key), std::make_shared<const GdiFace>(dc, request, pixels)).first;
            }
            resolved.faces.push_back(found->second);
        }
        constexpr std::size_t Capacity = 16;
        // The seventeenth entry pushes out the one added first, not the one used least recently.
        // Its faces stay in `faces`, so resolving that font again creates no new GDI fonts.
        if (fonts.size() == Capacity)
            fonts.erase(fonts.begin());
        fonts.push_back(std::move(resolved));
        return fonts.back();
    }
};

namespace {

// The sources alive now; the program's one thread makes and ends them.
std::vector<GdiGlyphSource*>& liveSources()
{
    // First reached from within a source's constructor, so the list is complete before that source
    // is and is destroyed after it, even when the source is itself a static object.
    static std::vector<GdiGlyphSource*> sources;
    return sources;
}

} // namespace

void gdiFontsChanged()
{
    for (GdiGlyphSource* source : liveSources())
        source->fontsChanged();
}

GdiGlyphSource::GdiGlyphSource()
    : m_state(std::make_unique<State>())
{
    // Registered last: if creating the state throws, no dangling pointer is left in the list.
    liveSources().push_back(this);
}

GdiGlyphSource::~GdiGlyphSource() { std::erase(liveSources(), this); }

// Taken from the first face alone, even if other faces draw part of the line. The line height
// includes the external leading, which captionMetrics() leaves out.
LineMetrics GdiGlyphSource::lineMetrics(const Font& font, double scale)
{
    const TEXTMETRICW& metrics = m_state->resolve(font, scale).faces.front()->metrics();
    return {static_cast<double>(metrics.tmAscent), static_cast<double>(metrics.tmHeight + metrics.tmExternalLeading)};
}

namespace {

// Splits the text into stretches of one script and direction. The result has one entry more than
// there are items, so item i covers the characters from its iCharPos up to that of i + 1. The text
// must not be empty; layOutLine() returns before this for an empty line.
std::vector<SCRIPT_ITEM> itemise(std::wstring_view text)
{
    // Five characters get seven entries and Uniscribe is told of six: it may write the end marker
    // after the number it is told, so one entry is held back.
    std::vector<SCRIPT_ITEM> items(text.size() + 2);
    // Passing both structures, though zeroed, makes Uniscribe apply the bidirectional algorithm
    // with a left-to-right base; null pointers would split by character codes alone.
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    for (;;) {
        int count = 0;
        const HRESULT result = ScriptItemize(text.data(), static_cast<int>(text.size()),
            static_cast<int>(items.size()) - 1, &control, &state, items.data(), &count);
        if (result == E_OUTOFMEMORY) {
            items.resize(items.size() * 2);
            continue;
        }
        if (FAILED(result))
            failed("ScriptItemize", result);
        // Item `count` marks the end of the last.
        items.resize(static_cast<std::size_t>(count) + 1);
        return items;
    }
}

bool isSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Each character's face: the first whose character map has it. Characters
// it cannot ask about one by one (surrogates), and those no face has, keep
// the face before them, or the first.
std::vector<Run> runsOf(std::wstring_view text, const std::vector<SCRIPT_ITEM>& items,
    const std::vector<std::shared_ptr<const GdiFace>>& faces)
{
    std::vector<Run> runs;
    // The last entry is only the end marker, so the loop stops before it.
    for (std::size_t item = 0; item + 1 < items.size(); ++item) {
        const int begin = items[item].iCharPos;
        const int end = items[item + 1].iCharPos;
        std::size_t face = 0;
        bool chosen = false;
        for (int i = begin; i < end; ++i) {
            std::size_t next = face;
            // Both halves of a surrogate pair keep the current face, so a change of face never
            // falls between them.
            if (!isSurrogate(text[static_cast<std::size_t>(i)])) {
                const auto has = std::find_if(faces.begin(), faces.end(),
                    [&](const auto& f) { return f->hasCharacter(text[static_cast<std::size_t>(i)]); });
                if (has != faces.end())
                    next = static_cast<std::size_t>(has - faces.begin());
                else if (!chosen)
                    next = 0;
            }
            // A new item starts a new run even with the same face, because a run is shaped with
            // one item's analysis. With face 0 holding Latin and face 1 Chinese, "a中b" within one
            // item gives [0,1) face 0, [1,2) face 1 and [2,3) face 0.
            if (runs.empty() || runs.back().item != static_cast<int>(item) || runs.back().face != next)
                runs.push_back({i, i + 1, static_cast<int>(item), next});
            else
                runs.back().end = i + 1;
            face = next;
            chosen = true;
        }
    }
    return runs;
}

// The three vectors run in parallel, one entry per glyph. The face is borrowed, not kept alive.
struct ShapedRun {
    const GdiFace* face;
    std::vector<WORD> glyphs;
    std::vector<int> advances;
    std::vector<GOFFSET> offsets;
};

// Turns a run's characters into glyphs, then into advances and offsets. The analysis is taken by
// value because the fallback below changes it, and placing must use the same one as shaping.
ShapedRun shape(const GdiFace& face, std::wstring_view characters, SCRIPT_ANALYSIS analysis)
{
    ShapedRun shaped{&face, {}, {}, {}};
    const Selected selected(face.dc(), face.font());
    const int count = static_cast<int>(characters.size());
    std::vector<WORD> clusters(characters.size());
    std::vector<SCRIPT_VISATTR> attributes;
    int glyphCount = 0;
    // A first guess with room for scripts that make more glyphs than characters: 10 characters get
    // 31 slots. If that is too few, the loop doubles it and shapes again.
    std::size_t capacity = characters.size() * 3 / 2 + 16;
    for (;;) {
        shaped.glyphs.resize(capacity);
        attributes.resize(capacity);
        HRESULT result = ScriptShape(face.dc(), face.cache(), characters.data(), count, static_cast<int>(capacity),
            &analysis, shaped.glyphs.data(), clusters.data(), attributes.data(), &glyphCount);
        if (result == USP_E_SCRIPT_NOT_IN_FONT) {
            // Shaped by the character map alone, as the face has no rules for the script.
            analysis.eScript = SCRIPT_UNDEFINED;
            result = ScriptShape(face.dc(), face.cache(), characters.data(), count, static_cast<int>(capacity),
                &analysis, shaped.glyphs.data(), clusters.data(), attributes.data(), &glyphCount);
        }
        // Checked after the fallback so that it covers either attempt. A retry keeps the undefined
        // script once that has been chosen.
        if (result == E_OUTOFMEMORY) {
            capacity *= 2;
            continue;
        }
        if (FAILED(result))
            failed("ScriptShape", result);
        break;
    }
    // Cut to the real glyph count first, since the advances and offsets take their sizes from this
    // vector.
    shaped.glyphs.resize(static_cast<std::size_t>(glyphCount));
    shaped.advances.resize(shaped.glyphs.size());
    shaped.offsets.resize(shaped.glyphs.size());
    ABC abc{};
    const HRESULT result = ScriptPlace(face.dc(), face.cache(), shaped.glyphs.data(), glyphCount, attributes.data(),
        &analysis, shaped.advances.data(), shaped.offsets.data(), &abc);
    if (FAILED(result))
        failed("ScriptPlace", result);
    return shaped;
}

} // namespace

// Itemises the line, splits the items by face, orders the runs visually, shapes each one and
// finally places the glyphs from left to right. An empty line has no runs and zero width but still
// carries the first face's ascent.
std::optional<LaidOutLine> GdiGlyphSource::layOutLine(std::u16string_view line, const Font& font, double scale)
{
    const Resolved& resolved = m_state->resolve(font, scale);
    LaidOutLine laidOut;
    laidOut.ascent = resolved.faces.front()->metrics().tmAscent;
    if (line.empty())
        return laidOut;
    const std::wstring_view text = wide(line);
    const std::vector<SCRIPT_ITEM> items = itemise(text);
    const std::vector<Run> runs = runsOf(text, items, resolved.faces);
    // Runs in visual order, by their embedding levels.
    std::vector<BYTE> levels(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        levels[i] = static_cast<BYTE>(items[static_cast<std::size_t>(runs[i].item)].a.s.uBidiLevel);
    std::vector<int> visual(runs.size());
    // Fills visual[i] with the logical index of the run shown at position i. Levels {0, 1, 1, 0}
    // give {0, 2, 1, 3}: the two right-to-left runs trade places.
    const HRESULT ordered = ScriptLayout(static_cast<int>(runs.size()), levels.data(), visual.data(), nullptr);
    if (FAILED(ordered))
        failed("ScriptLayout", ordered);
    std::vector<ShapedRun> shaped;
    shaped.reserve(runs.size());
    for (const int index : visual) {
        const Run& run = runs[static_cast<std::size_t>(index)];
        const GdiFace& face = *resolved.faces[run.face];
        shaped.push_back(
            shape(face, text.substr(static_cast<std::size_t>(run.begin), static_cast<std::size_t>(run.end - run.begin)),
                items[static_cast<std::size_t>(run.item)].a));
        // The ascent grows to the tallest face used. Glyph positions depend on it, so they are
        // computed in a second loop after every run has been seen.
        laidOut.ascent = std::max<double>(laidOut.ascent, face.metrics().tmAscent);
    }
    // Glyphs in each run are in visual order already; offsets are up.
    long long pen = 0;
    for (std::size_t r = 0; r < shaped.size(); ++r) {
        const ShapedRun& run = shaped[r];
        GlyphRun& glyphs = laidOut.runs.emplace_back();
        // `shaped` is in visual order and `runs` in logical order, hence the detour through
        // visual[r]. The shared pointer keeps the face alive after the caches drop it.
        glyphs.face = resolved.faces[runs[static_cast<std::size_t>(visual[r])].face];
        for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
            // Uniscribe's vertical offset points up and the line's y down: with an ascent of 14,
            // an offset of 2 puts the glyph at y 12. Offsets shift the glyph alone and leave the
            // pen where it was.
            glyphs.glyphs.push_back({run.glyphs[g], static_cast<double>(pen + run.offsets[g].du),
                laidOut.ascent - static_cast<double>(run.offsets[g].dv)});
            pen += run.advances[g];
        }
    }
    laidOut.width = static_cast<double>(pen);
    return laidOut;
}

// Runs the whole layout to get the width, so measuring costs as much as laying out.
double GdiGlyphSource::textWidth(std::u16string_view text, const Font& font, double scale)
{
    const std::optional<LaidOutLine> line = layOutLine(text, font, scale);
    return line ? line->width : 0.0;
}

std::uint64_t GdiGlyphSource::generation() const { return m_state->generation; }

void GdiGlyphSource::warn(const std::string& message)
{
    std::fputs(message.c_str(), stderr);
    std::fputc('\n', stderr);
}

// The generation tells outside caches, such as the caption painter's glyphs, to drop what they
// hold, since a key may now stand for a different face. Lines already laid out keep their faces
// through shared pointers.
void GdiGlyphSource::fontsChanged()
{
    ++m_state->generation;
    m_state->fonts.clear();
    m_state->faces.clear();
    m_state->families.clear();
}

std::vector<std::u16string> GdiGlyphSource::families(const Font& font) { return m_state->familiesOf(font.name); }

// Describes the font's first face only, whichever faces a caption's characters end up using.
CaptionMetrics GdiGlyphSource::captionMetrics(const Font& font, double scale)
{
    const GdiFace& face = *m_state->resolve(font, scale).faces.front();
    const TEXTMETRICW& text = face.metrics();
    CaptionMetrics metrics;
    metrics.ascent = text.tmAscent;
    metrics.height = text.tmHeight;
    const Selected selected(face.dc(), face.font());
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    // The size covers the fixed structure without the name strings that can follow it. Zero means
    // the face has no outline metrics.
    if (GetOutlineTextMetricsW(face.dc(), sizeof outline, &outline) != 0) {
        // Positions are up from the baseline, to the stroke's top edge.
        metrics.underlineHeight = std::max(1, static_cast<int>(outline.otmsUnderscoreSize));
        // The sign flips to y down: a position of -2 becomes 2, two pixels below the baseline. A
        // stroke-out position of 5 likewise becomes -5, above it.
        metrics.underlineTop = -outline.otmsUnderscorePosition;
        metrics.strikeOutHeight = std::max(1, static_cast<int>(outline.otmsStrikeoutSize));
        metrics.strikeOutTop = -outline.otmsStrikeoutPosition;
    } else {
        // A face without outline metrics: strokes of a twentieth of the em, a
        // tenth below the baseline and a third of the ascent above it.
        const int stroke = std::max(1, static_cast<int>(face.pixelSize()) / 20);
        // An em of 40 pixels with an ascent of 33 gives strokes 2 high, the underline at 4 and the
        // strike-out at -11. Small fonts still get at least one pixel.
        metrics.underlineHeight = stroke;
        metrics.underlineTop = std::max(1, static_cast<int>(face.pixelSize()) / 10);
        metrics.strikeOutHeight = stroke;
        metrics.strikeOutTop = -text.tmAscent / 3;
    }
    return metrics;
}

// Each installation is given an object declared before it, so the member order in the class must
// stay: members are destroyed in reverse, and an installation ends before the object it was given.
InstalledGdiGlyphSource::InstalledGdiGlyphSource()
    : m_installed(m_source)
    , m_captionsInstalled(m_captions)
{
}

InstalledGdiGlyphSource::~InstalledGdiGlyphSource() = default;

} // namespace text
