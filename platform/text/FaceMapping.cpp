/*
 * Turns the font name of a stored design into the one or two family names it is drawn with.
 * resolveFamilies first has installedFace look for the named face or a listed substitute, and
 * brings in chineseFace when that finds nothing or a face without Chinese glyphs. The tables are
 * constant and whatever depends on the system is asked of the catalogue passed in, so nothing is
 * remembered between calls.
 */
#include "platform/text/FaceMapping.h"

#include <algorithm>
#include <array>

namespace text {

namespace {

using Faces = std::array<std::u16string_view, 5>;

// Installed equivalents, best first, of the faces a stored design may name.
constexpr Faces SongFaces = {
    u"AR PL UMing CN", u"Noto Serif CJK SC", u"Source Han Serif SC", u"AR PL SungtiL GB", u"AR PL UMing TW"};
constexpr Faces HeiFaces = {
    u"Noto Sans CJK SC", u"Source Han Sans SC", u"WenQuanYi Zen Hei", u"WenQuanYi Micro Hei", u"Droid Sans Fallback"};
// Shorter lists are filled up to the common length of five with empty names, which installed()
// passes over.
constexpr Faces KaiFaces = {u"AR PL UKai CN", u"LXGW WenKai", u"AR PL KaitiM GB", u"AR PL UMing CN", u""};
constexpr Faces SansFaces = {u"DejaVu Sans", u"Liberation Sans", u"Nimbus Sans", u"Noto Sans", u""};
constexpr Faces SerifFaces = {u"Liberation Serif", u"DejaVu Serif", u"Nimbus Roman", u"Noto Serif", u""};
constexpr Faces MonoFaces = {u"Liberation Mono", u"DejaVu Sans Mono", u"Nimbus Mono PS", u"Noto Mono", u""};

struct Substitute {
    std::u16string_view face;
    const Faces* installed;
};

constexpr std::array Substitutes = {
    Substitute{u"宋体", &SongFaces},
    Substitute{u"SimSun", &SongFaces},
    Substitute{u"新宋体", &SongFaces},
    Substitute{u"NSimSun", &SongFaces},
    Substitute{u"仿宋", &SongFaces},
    Substitute{u"FangSong", &SongFaces},
    Substitute{u"仿宋_GB2312", &SongFaces},
    Substitute{u"FangSong_GB2312", &SongFaces},
    Substitute{u"黑体", &HeiFaces},
    Substitute{u"SimHei", &HeiFaces},
    Substitute{u"微软雅黑", &HeiFaces},
    Substitute{u"Microsoft YaHei", &HeiFaces},
    Substitute{u"等线", &HeiFaces},
    Substitute{u"DengXian", &HeiFaces},
    Substitute{u"楷体", &KaiFaces},
    Substitute{u"KaiTi", &KaiFaces},
    Substitute{u"楷体_GB2312", &KaiFaces},
    Substitute{u"KaiTi_GB2312", &KaiFaces},
    Substitute{u"MS Sans Serif", &SansFaces},
    Substitute{u"Microsoft Sans Serif", &SansFaces},
    Substitute{u"Tahoma", &SansFaces},
    Substitute{u"Arial", &SansFaces},
    Substitute{u"Segoe UI", &SansFaces},
    Substitute{u"Verdana", &SansFaces},
    Substitute{u"MS Serif", &SerifFaces},
    Substitute{u"Times New Roman", &SerifFaces},
    Substitute{u"Courier New", &MonoFaces},
    Substitute{u"Courier", &MonoFaces},
};

char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Only A to Z are folded, so "simsun" equals "SimSun" while Chinese characters must match exactly.
// Names of different lengths are never equal.
bool sameName(std::u16string_view a, std::u16string_view b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) { return foldAscii(x) == foldAscii(y); });
}

bool installed(const FaceCatalogue& catalogue, std::u16string_view family)
{
    return !family.empty() && catalogue.installed(family);
}

// A candidate must be installed and also have Chinese glyphs, since a matching name alone does not
// prove coverage.
std::u16string chineseFace(const FaceCatalogue& catalogue, std::span<const std::u16string_view> ownSongFaces)
{
    for (const std::span<const std::u16string_view> candidates :
        {ownSongFaces, std::span<const std::u16string_view>(SongFaces)}) {
        for (const std::u16string_view family : candidates) {
            if (installed(catalogue, family) && catalogue.hasChineseGlyphs(family))
                return std::u16string(family);
        }
    }
    // Reached only when no listed Song face will do. withoutChineseFace() is called only if this
    // list is empty, because it warns the user.
    const std::vector<std::u16string> covering = catalogue.chineseFamilies();
    return covering.empty() ? catalogue.withoutChineseFace() : covering.front();
}

// Gives an empty string when neither the name nor a substitute is installed. With only Noto Serif
// CJK SC installed, "SIMSUN" matches the SimSun entry, AR PL UMing CN is passed over and "Noto
// Serif CJK SC" is returned.
std::u16string installedFace(std::u16string_view name, const FaceCatalogue& catalogue)
{
    // The exact face wins over its substitutes, so the table matters only for names the catalogue
    // does not have.
    if (installed(catalogue, name))
        return std::u16string(name);
    for (const Substitute& substitute : Substitutes) {
        if (!sameName(name, substitute.face))
            continue;
        for (const std::u16string_view family : *substitute.installed) {
            if (installed(catalogue, family))
                return std::u16string(family);
        }
    }
    return {};
}

} // namespace

std::vector<std::u16string> resolveFamilies(
    std::u16string_view name, const FaceCatalogue& catalogue, std::span<const std::u16string_view> ownSongFaces)
{
    std::u16string face = installedFace(name, catalogue);
    if (!face.empty() && catalogue.hasChineseGlyphs(face))
        return {std::move(face)};
    // An unknown or empty name ends here with the Chinese face alone. Tahoma drawn by DejaVu Sans
    // goes on to the pair below if that face lacks Chinese glyphs.
    if (face.empty())
        return {chineseFace(catalogue, ownSongFaces)};
    // A Latin face keeps its own look for Latin text; Chinese comes from the
    // second face instead of from whatever the engine would pick.
    return {std::move(face), chineseFace(catalogue, ownSongFaces)};
}

} // namespace text
