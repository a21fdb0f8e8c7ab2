#include "backends/qt/forms/FontResource.h"

#include "platform/files/RegularFile.h"
#include "platform/text/FontTable.h"
#include "platform/text/TextMask.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QtDebug>

#include <cstdint>
#include <optional>
#include <span>

namespace forms {

namespace {

bool refuse(const QString& path, const QString& reason)
{
    qWarning().noquote() << "The font file" << QDir::toNativeSeparators(path)
                         << "could not be registered (" + reason + "); its faces are replaced by the system's.";
    return false;
}

// The glyphs a face can load: the count its "maxp" table claims, but no more
// than its outline index ("loca", entries of 16 or 32 bits as "head" says)
// has entries. A sound index has one entry past the last glyph; one that lacks
// it still locates its last glyph by the end of the outlines, so that glyph is
// checked too. A damaged count may claim 65535 glyphs; each one past the index
// fails to load, and the font engine warns of each.
int outlineCount(const QRawFont& raw)
{
    const QByteArray maxp = raw.fontTable("maxp");
    if (maxp.size() < 6)
        return 0;
    const auto bytesOf = [](const QByteArray& table) {
        return std::span(
            reinterpret_cast<const std::uint8_t*>(table.constData()), static_cast<std::size_t>(table.size()));
    };
    int count = text::FontTable(bytesOf(maxp)).u16(4);
    const QByteArray head = raw.fontTable("head");
    const QByteArray loca = raw.fontTable("loca");
    if (head.size() >= 52 && !loca.isEmpty()) {
        const qsizetype entrySize = text::FontTable(bytesOf(head)).u16(50) == 0 ? 2 : 4;
        count = static_cast<int>(qMin<qsizetype>(count, loca.size() / entrySize));
    }
    return count;
}

// Every glyph of every face the file brought, measured without being rendered:
// a glyph whose ink reaches absurdly far marks a damaged file (see TextMask),
// and the whole file is then refused so that the texts keep one face.
std::optional<QString> damagedGlyph(int id)
{
    constexpr int CheckPixels = 100;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        for (const QString& style : QFontDatabase::styles(family)) {
            QFont font = QFontDatabase::font(family, style, 12);
            font.setPixelSize(CheckPixels);
            font.setStyleStrategy(QFont::NoFontMerging);
            const QRawFont raw = QRawFont::fromFont(font);
            if (!raw.isValid())
                continue;
            const int glyphs = outlineCount(raw);
            for (int index = 0; index < glyphs; ++index) {
                const QRectF bounds = raw.boundingRect(static_cast<quint32>(index));
                if (!bounds.isEmpty() &&
                    !text::TextMask::isPlausibleGlyph(
                        {bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()},
                        CheckPixels)) {
                    return QStringLiteral("glyph %1 of its face %2 %3 is damaged").arg(index).arg(family, style);
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

bool FontResource::add(const std::filesystem::path& file)
{
    const QString path = QFile::decodeName(file.c_str());
    files::Prefix prefix;
    try {
        prefix = files::readRegularFile(file, static_cast<std::size_t>(MaxBytes));
    } catch (const files::ReadError& error) {
        QString reason = QString::fromLocal8Bit(error.what());
        if (reason.endsWith(u'.'))
            reason.chop(1);
        return refuse(path, reason);
    }
    if (!prefix.whole)
        return refuse(
            path, QStringLiteral("it holds more than %1").arg(QString::fromStdString(files::sizeText(MaxBytes))));
    return addData(QByteArray::fromStdString(prefix.bytes), path) >= 0;
}

int FontResource::addData(const QByteArray& bytes, const QString& shownName)
{
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (id < 0) {
        refuse(shownName, QStringLiteral("it holds no font the system can read"));
        return -1;
    }
    if (const std::optional<QString> damage = damagedGlyph(id)) {
        QFontDatabase::removeApplicationFont(id);
        refuse(shownName, *damage);
        return -1;
    }
    return id;
}

} // namespace forms
