#pragma once

#include "platform/design/DesignNode.h"
#include "platform/host/PictureCodec.h"

#include <filesystem>
#include <string>

// A picture object as a stored design holds it, in a block of kind Picture
// named after the key it is stored under:
//
//     Begin Picture Icon
//         File = "star.xpm"        a picture file (BMP, PNG, ICO, XPM, JPEG...)
//     End
//
// or, for a picture that has no file, Data = "..." with the picture as PNG in
// base64. A file name is relative to the picture folder the host was given
// (the design's own folder, or the program's) and may not leave it.
namespace forms::host {

// Pictures larger than this on a side are not icons; refusing them keeps a
// damaged or hostile design from making the program allocate gigabytes.
constexpr int MaxPictureSide = 4096;

// Raises DesignError naming the design, line and key of a picture that cannot
// be read. The folder is used as the bytes it is; the file name is UTF-8.
PictureRef pictureFromBlock(const DesignNode& block, const std::filesystem::path& pictureFolder, PictureCodec& codec);
DesignNode pictureBlock(
    const raster::Picture& picture, const std::string& name, const std::string& design, PictureCodec& codec);

} // namespace forms::host
