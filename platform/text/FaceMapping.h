#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Which installed faces draw a font a stored design names: the same rules for
// every backend, on what the backend's font engine knows of its faces.
namespace text {

// The installed faces, as a font engine sees them.
class FaceCatalogue {
public:
    virtual ~FaceCatalogue() = default;
    // Whether a family of this name is installed, names compared as the
    // engine compares them.
    virtual bool installed(std::u16string_view family) const = 0;
    virtual bool hasChineseGlyphs(std::u16string_view family) const = 0;
    // The installed families with Chinese glyphs, in the engine's own order.
    virtual std::vector<std::u16string> chineseFamilies() const = 0;
    // The face to draw with when no installed face has Chinese glyphs; the
    // catalogue tells the user once that captions will show boxes.
    virtual std::u16string withoutChineseFace() const = 0;
};

// The faces a font named `name` is drawn with, first choice first: the face
// itself when installed, else its installed equivalent (宋体 and SimSun to a
// Song face, 黑体 to a Hei face, Tahoma to a sans face, ...; names of the
// original platform compared without regard to ASCII case). When that face
// has no Chinese glyphs, or none was found, a Chinese face follows it (or
// stands alone): `ownSongFaces` first (an engine's own names of the Song face,
// where it has them), then the installed Song equivalents, then the first
// family the catalogue lists as covering Chinese.
std::vector<std::u16string> resolveFamilies(
    std::u16string_view name, const FaceCatalogue& catalogue, std::span<const std::u16string_view> ownSongFaces = {});

} // namespace text
