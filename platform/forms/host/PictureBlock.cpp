/*
 * Converts pictures between a design's Picture block, a QImage and the controls' own
 * raster::Picture. Reading accepts either a File beside the design or base64 Data, decodes it
 * through readImage, which enforces the size limit, and copies the pixels out in pictureFromImage.
 * Writing goes the other way through imageFromPicture and always produces Data, so a picture that
 * was read from a file is stored inside the design afterwards.
 */
#include "platform/forms/host/PictureBlock.h"

#include "platform/design/DesignText.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace forms::host {

namespace {

// Pictures larger than this are not icons; refusing them keeps a damaged
// or hostile design from making the program allocate gigabytes.
constexpr int MaxSide = 4096;

// The size is asked for before the pixels are decoded, so a picture that states too large a size
// is refused before memory is taken for it. A side of 4096 passes, one of 4097 does not.
QImage readImage(QImageReader& reader, const DesignNode& block, int line, const QString& key, const QString& what)
{
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide)) {
        block.fail(line, key,
            QStringLiteral("%1 is %2 x %3 pixels; a picture may be at most %4 x %4")
                .arg(what)
                .arg(size.width())
                .arg(size.height())
                .arg(MaxSide));
    }
    QImage image = reader.read();
    if (image.isNull())
        block.fail(line, key, QStringLiteral("%1 cannot be read as a picture: %2").arg(what, reader.errorString()));
    return image;
}

} // namespace

// A null image gives an empty reference. Otherwise the pixels are 32-bit ARGB with colour not
// premultiplied by alpha, row after row from the top, width times height in all.
PictureRef pictureFromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(argb.width()) * static_cast<std::size_t>(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        pixels.insert(pixels.end(), row, row + argb.width());
    }
    return std::make_shared<const raster::Picture>(argb.width(), argb.height(), std::move(pixels));
}

QImage imageFromPicture(const raster::Picture& picture)
{
    // A new QImage has undefined content, so the loops must set every pixel.
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = picture.argb(x, y);
    }
    return image;
}

PictureRef pictureFromBlock(const DesignNode& block, const QString& pictureFolder)
{
    const QString key = block.name();
    if (!block.isKind(u"Picture"))
        block.fail(block.line(), key, QStringLiteral("expected a Picture block, found a %1 block").arg(block.kind()));
    if (!block.children().empty()) {
        const DesignNode& child = block.children().front();
        child.fail(child.line(), key, QStringLiteral("a picture holds no blocks"));
    }
    block.expectOnlyKeys({u"File", u"Data"});
    const DesignValue* file = block.find(u"File");
    const DesignValue* data = block.find(u"Data");
    if (file && data)
        block.fail(data->line, key, QStringLiteral("give either File or Data, not both"));
    if (!file && !data)
        block.fail(block.line(), key, QStringLiteral("the picture names no File"));

    if (data) {
        const QString text = block.text(u"Data", QString());
        // Decoding stops at the first bad character and then gives an empty array, so the one
        // check below covers both empty and malformed text.
        const QByteArray bytes = QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (bytes.isEmpty())
            block.fail(data->line, key, QStringLiteral("Data is not a picture in base64"));
        // The reader works on this buffer without owning it, so the buffer is declared first and
        // outlives it.
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        return pictureFromImage(readImage(reader, block, data->line, key, QStringLiteral("Data")));
    }

    const QString name = block.text(u"File", QString());
    // The design names a picture beside itself; it does not get to point
    // anywhere else on the disk.
    const QString cleaned = QDir::cleanPath(name);
    // The cleaned path shows whether the name leaves the folder: "icons/../a.png" becomes "a.png"
    // and is accepted, "icons/../../a.png" becomes "../a.png" and is refused. A leading colon
    // would name a Qt resource instead of a file.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(u'\\') || cleaned == QStringLiteral("..") ||
        cleaned.startsWith(QStringLiteral("../")) || name.startsWith(u':')) {
        block.fail(file->line, key,
            QStringLiteral("File %1 is not a file name inside the design's folder").arg(file->written));
    }
    const QString path = QDir(pictureFolder).filePath(cleaned);
    // A folder of that name is refused too.
    if (!QFileInfo(path).isFile())
        block.fail(
            file->line, key, QStringLiteral("the picture file %1 does not exist").arg(QDir::toNativeSeparators(path)));
    QImageReader reader(path);
    return pictureFromImage(readImage(
        reader, block, file->line, key, QStringLiteral("the picture file %1").arg(QDir::toNativeSeparators(path))));
}

// PNG keeps every pixel and its alpha exactly, so pictureFromBlock gets the same picture back from
// Data.
DesignNode pictureBlock(const raster::Picture& picture, const QString& name, const QString& design)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imageFromPicture(picture).save(&buffer, "PNG");
    DesignNode block(design, 0, QStringLiteral("Picture"), name);
    block.addProperty(QStringLiteral("Data"), textValue(QString::fromLatin1(png.toBase64())));
    return block;
}

} // namespace forms::host
