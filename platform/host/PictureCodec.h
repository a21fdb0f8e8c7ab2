#pragma once

#include "platform/raster/Picture.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace forms::host {

using PictureRef = std::shared_ptr<const raster::Picture>;

// What a window system's image library does for the pictures a stored design
// holds: reading picture files and the bytes of one, and writing a picture as
// PNG. Pixels are straight (not premultiplied) 0xAARRGGBB.
class PictureCodec {
public:
    // A picture whose header states a size beyond the limit it was read with;
    // thrown before any pixel is decoded.
    class TooLarge : public std::runtime_error {
    public:
        TooLarge(int width, int height)
            : std::runtime_error("picture too large")
            , width(width)
            , height(height)
        {
        }
        int width;
        int height;
    };

    virtual ~PictureCodec() = default;

    // Whether the path names a file to read: a regular file, or one the
    // program carries built in where the system has such (Qt's resources,
    // named from ":/"). The path is used as the bytes it is.
    virtual bool isFile(const std::filesystem::path& file) = 0;

    // A picture file of any format the system reads (BMP, PNG, ICO, XPM,
    // JPEG...), its path used as the bytes it is. Throws TooLarge for one
    // wider or higher than maxSide, std::runtime_error with the reason for one
    // that cannot be read.
    virtual PictureRef readFile(const std::filesystem::path& file, int maxSide) = 0;
    // The same for a picture file's bytes held in memory.
    virtual PictureRef decode(std::string_view bytes, int maxSide) = 0;
    // The picture as the bytes of a PNG file.
    virtual std::string encodePng(const raster::Picture& picture) = 0;
};

} // namespace forms::host
