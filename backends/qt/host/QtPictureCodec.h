#pragma once

#include "platform/host/PictureCodec.h"

#include <QImage>

namespace forms::host {

// Pictures through Qt's image readers and writers.
class QtPictureCodec final : public PictureCodec {
public:
    bool isFile(const std::filesystem::path& file) override;
    PictureRef readFile(const std::filesystem::path& file, int maxSide) override;
    PictureRef decode(std::string_view bytes, int maxSide) override;
    std::string encodePng(const raster::Picture& picture) override;
};

// The program's one codec on Qt.
PictureCodec& qtPictureCodec();

// Straight (not premultiplied) ARGB pixels of any image; a null image gives
// an empty reference.
PictureRef pictureFromImage(const QImage& image);
QImage imageFromPicture(const raster::Picture& picture);

} // namespace forms::host
