#pragma once

#include "platform/host/PictureCodec.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

// Pictures in a format of the tests' own, so the core's handling of picture
// blocks is checked without an image library: "PIC w h" and then each pixel
// as eight hexadecimal digits, all separated by spaces.
class FakePictureCodec final : public forms::host::PictureCodec {
public:
    static std::string bytesOf(int width, int height, const std::vector<std::uint32_t>& argb)
    {
        std::string bytes = "PIC " + std::to_string(width) + ' ' + std::to_string(height);
        for (std::uint32_t pixel : argb) {
            char word[10];
            std::snprintf(word, sizeof word, " %08X", static_cast<unsigned>(pixel));
            bytes += word;
        }
        return bytes;
    }

    bool isFile(const std::filesystem::path& file) override
    {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error);
    }

    forms::host::PictureRef readFile(const std::filesystem::path& file, int maxSide) override
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot open");
        return decode(std::string(std::istreambuf_iterator<char>(in), {}), maxSide);
    }

    forms::host::PictureRef decode(std::string_view bytes, int maxSide) override
    {
        std::istringstream in{std::string(bytes)};
        std::string magic;
        int width = 0;
        int height = 0;
        if (!(in >> magic >> width >> height) || magic != "PIC" || width < 1 || height < 1)
            throw std::runtime_error("not a test picture");
        if (width > maxSide || height > maxSide)
            throw TooLarge(width, height);
        std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (std::uint32_t& pixel : argb) {
            if (!(in >> std::hex >> pixel))
                throw std::runtime_error("pixels missing");
        }
        return std::make_shared<const raster::Picture>(width, height, std::move(argb));
    }

    std::string encodePng(const raster::Picture& picture) override
    {
        std::vector<std::uint32_t> argb;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                argb.push_back(picture.argb(x, y));
        }
        return bytesOf(picture.width(), picture.height(), argb);
    }
};
