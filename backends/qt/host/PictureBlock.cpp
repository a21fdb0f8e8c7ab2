/*
 * Converts pictures between three forms: a Picture block of a design, a Qt image and the runtime's
 * own ARGB picture. Reading a block first checks its shape, then takes the picture from base64
 * text or from a file under the picture folder; both ways meet in one size-checked read and one
 * pixel conversion. Writing goes the other way, through PNG, and stores the picture as Data, so a
 * file name the block was read from is not kept.
 */
#include "backends/qt/host/PictureBlock.h"

#include "backends/qt/forms/QtValues.h"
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

QImage readImage(
    QImageReader& reader, const DesignNode& block, int line, const std::string& key, const std::string& what)
{
    const QSize size = reader.size();
    // A size the reader reports is checked before read() decodes the pixels. 4096 a side passes,
    // 4097 does not.
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide)) {
        block.fail(line, key,
            what + " is " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                " pixels; a picture may be at most " + std::to_string(MaxSide) + " x " + std::to_string(MaxSide));
    }
    QImage image = reader.read();
    if (image.isNull())
        block.fail(line, key, what + " cannot be read as a picture: " + reader.errorString().toStdString());
    return image;
}

} // namespace

PictureRef pictureFromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Rows go in from the top without gaps, so the pixel at x, y lands at y * width + x: in a
    // picture 3 wide, x 1, y 2 is element 7.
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
    // Qt leaves the pixels of a new image uninitialised; the loops below set each one.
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
    const std::string& key = block.name();
    if (!block.isKind("Picture"))
        block.fail(block.line(), key, "expected a Picture block, found a " + block.kind() + " block");
    // The error is raised on the child, so it gives the line of the stray block and not that of
    // the picture.
    if (!block.children().empty()) {
        const DesignNode& child = block.children().front();
        child.fail(child.line(), key, "a picture holds no blocks");
    }
    block.expectOnlyKeys({"File", "Data"});
    const DesignValue* file = block.find("File");
    const DesignValue* data = block.find("Data");
    if (file && data)
        block.fail(data->line, key, "give either File or Data, not both");
    if (!file && !data)
        block.fail(block.line(), key, "the picture names no File");

    if (data) {
        // Strict decoding: a character outside the base64 alphabet gives an empty result instead
        // of being skipped, so damaged text and empty text end in the same error.
        const QByteArray bytes = QByteArray::fromBase64(
            QByteArray::fromStdString(block.text("Data")), QByteArray::AbortOnBase64DecodingErrors);
        if (bytes.isEmpty())
            block.fail(data->line, key, "Data is not a picture in base64");
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        return pictureFromImage(readImage(reader, block, data->line, key, "Data"));
    }

    const QString name = toQString(block.text("File"));
    // The design names a picture beside itself; it does not get to point
    // anywhere else on the disk.
    const QString cleaned = QDir::cleanPath(name);
    // The cleaned path shows where the name leads: icons/../star.xpm becomes star.xpm and passes,
    // icons/../../star.xpm becomes ../star.xpm and is refused. The leading colon is tested because
    // Qt takes such a name as one of its resources.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(u'\\') || cleaned == QStringLiteral("..") ||
        cleaned.startsWith(QStringLiteral("../")) || name.startsWith(u':')) {
        block.fail(file->line, key, "File " + file->written + " is not a file name inside the design's folder");
    }
    const QString path = QDir(pictureFolder).filePath(cleaned);
    const std::string shownPath = QDir::toNativeSeparators(path).toStdString();
    if (!QFileInfo(path).isFile())
        block.fail(file->line, key, "the picture file " + shownPath + " does not exist");
    QImageReader reader(path);
    return pictureFromImage(readImage(reader, block, file->line, key, "the picture file " + shownPath));
}

DesignNode pictureBlock(const raster::Picture& picture, const std::string& name, const std::string& design)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imageFromPicture(picture).save(&buffer, "PNG");
    DesignNode block(design, 0, "Picture", name);
    block.addProperty("Data", textValue(png.toBase64().toStdString()));
    return block;
}

} // namespace forms::host
