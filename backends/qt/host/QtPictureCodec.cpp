/*
 * Reads pictures from files or memory and writes them as PNG through Qt. Both ways of reading end
 * in readImage, which refuses an oversized picture, raises an error for one Qt cannot decode, and
 * converts the rest to the runtime's ARGB pixels; encodePng turns a picture back into a Qt image
 * first. The codec has no state, so one instance serves the program.
 */
#include "backends/qt/host/QtPictureCodec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace forms::host {

namespace {

PictureRef readImage(QImageReader& reader, int maxSide)
{
    const QSize size = reader.size();
    // Too large has its own exception, apart from the runtime_error for unreadable data, so a
    // caller can tell the two cases apart. A side equal to maxSide passes.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        throw PictureCodec::TooLarge(size.width(), size.height());
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(reader.errorString().toStdString());
    return pictureFromImage(image);
}

} // namespace

bool QtPictureCodec::isFile(const std::filesystem::path& file)
{
    return QFileInfo(QFile::decodeName(file.c_str())).isFile();
}

PictureRef QtPictureCodec::readFile(const std::filesystem::path& file, int maxSide)
{
    QImageReader reader(QFile::decodeName(file.c_str()));
    return readImage(reader, maxSide);
}

PictureRef QtPictureCodec::decode(std::string_view bytes, int maxSide)
{
    QBuffer buffer;
    // setData copies the bytes and takes their length, so the view needs no closing zero. The
    // reader opens the buffer itself.
    buffer.setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QImageReader reader(&buffer);
    return readImage(reader, maxSide);
}

std::string QtPictureCodec::encodePng(const raster::Picture& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!imageFromPicture(picture).save(&buffer, "PNG"))
        throw std::runtime_error("a picture could not be written as PNG");
    return png.toStdString();
}

PictureCodec& qtPictureCodec()
{
    static QtPictureCodec codec;
    return codec;
}

PictureRef pictureFromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    // Widened before multiplying, so the product is not computed in int.
    pixels.reserve(static_cast<std::size_t>(argb.width()) * static_cast<std::size_t>(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        // constScanLine, unlike scanLine, does not make Qt copy pixels the image shares with
        // another.
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        pixels.insert(pixels.end(), row, row + argb.width());
    }
    return std::make_shared<const raster::Picture>(argb.width(), argb.height(), std::move(pixels));
}

QImage imageFromPicture(const raster::Picture& picture)
{
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = picture.argb(x, y);
    }
    return image;
}

} // namespace forms::host
