#pragma once

#include "platform/host/PictureCodec.h"

namespace forms::host {

// Pictures through WIC, the system's image library: every format it has a
// decoder for (BMP, PNG, ICO, GIF, JPEG, TIFF...), from files and from
// pictures built into the program (a path ":/a/b" names the RCDATA resource
// "a/b", as the window system's do). Needs COM joined on the thread, as
// forms::win32::start() does.
class Win32PictureCodec final : public PictureCodec {
public:
    bool isFile(const std::filesystem::path& file) override;
    PictureRef readFile(const std::filesystem::path& file, int maxSide) override;
    PictureRef decode(std::string_view bytes, int maxSide) override;
    std::string encodePng(const raster::Picture& picture) override;
};

// The program's one codec on Win32.
PictureCodec& win32PictureCodec();

} // namespace forms::host
