// Interim: replaced by the text masks' own core.
#include "platform/forms/TextMask.h"
#include "platform/forms/TextWrap.h"
#include "platform/text/QtFont.h"
#include "platform/text/TextMask.h"
#include "platform/text/TextWrap.h"

#include <map>

namespace text {

namespace {

std::map<const CoverageImage*, std::shared_ptr<const QImage>>& images()
{
    static std::map<const CoverageImage*, std::shared_ptr<const QImage>> kept;
    return kept;
}

std::shared_ptr<const CoverageImage> wrap(const std::shared_ptr<const QImage>& image)
{
    std::vector<std::uint8_t> bits(image->constBits(), image->constBits() + image->sizeInBytes());
    auto mask = std::make_shared<const CoverageImage>(image->width(), image->height(), image->bytesPerLine(), bits);
    images()[mask.get()] = image;
    return mask;
}

QString toQ(std::u16string_view s) { return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size())); }

} // namespace

std::shared_ptr<const CoverageImage> TextMask::render(std::u16string_view caption, const Font& font, double scale)
{
    return wrap(forms::TextMask::render(toQ(caption), toQFont(font, scale)));
}

TextMask::Change TextMask::change(
    const std::shared_ptr<const CoverageImage>& before, std::u16string_view caption, const Font& font, double scale)
{
    forms::TextMask::Change c = forms::TextMask::change(images()[before.get()], toQ(caption), toQFont(font, scale));
    return {wrap(c.mask),
        {c.changed.x(), c.changed.y(), c.changed.x() + c.changed.width(), c.changed.y() + c.changed.height()}};
}

std::u16string wrapText(std::u16string_view text, const Font& font, double scale, std::int32_t width)
{
    return forms::wrapText(toQ(text), toQFont(font, scale), width).toStdU16String();
}

} // namespace text
