#pragma once

#include "platform/design/DesignNode.h"
#include "platform/raster/Picture.h"

#include <QImage>
#include <QString>

#include <memory>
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

using PictureRef = std::shared_ptr<const raster::Picture>;

// Raises DesignError naming the design, line and key of a picture that cannot
// be read.
PictureRef pictureFromBlock(const DesignNode& block, const QString& pictureFolder);
DesignNode pictureBlock(const raster::Picture& picture, const std::string& name, const std::string& design);

// Straight (not premultiplied) ARGB pixels of any image; a null image gives
// an empty reference.
PictureRef pictureFromImage(const QImage& image);
QImage imageFromPicture(const raster::Picture& picture);

} // namespace forms::host
