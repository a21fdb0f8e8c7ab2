/*
 * Reads a control's properties from a stored design block and gathers the ones it writes into a
 * new block. Each read goes through lookup, which notes the key in m_read, then checks the kind of
 * what is stored and throws a DesignBagError with its line when it does not fit. Once the control
 * has read its properties, firstUnread uses those notes to find a key that was not asked for. The
 * writes go to m_written, a separate bag in memory that the reads do not look at, and written
 * turns that into a DesignNode.
 */
#include "platform/forms/host/DesignPropertyBag.h"

#include "platform/design/DesignError.h"
#include "platform/design/DesignText.h"
#include "platform/design/FontBlock.h"
#include "platform/forms/host/DesignBagError.h"
#include "platform/forms/host/PictureBlock.h"

#include <limits>

namespace forms::host {

namespace {

// The view need not end in a null character, so its length is passed along.
QString keyText(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }

// Looks at the text as written, because the parsed integer no longer tells 0xFFFF from 65535.
bool isHex(const DesignValue& value) { return value.written.startsWith(u"0x", Qt::CaseInsensitive); }

// The block fontFromBlock reads back to the same font: the weight as a
// number, so that weights other than regular and bold survive.
DesignNode fontBlock(const text::Font& font, const QString& name, const QString& design)
{
    DesignNode block(design, 0, QStringLiteral("Font"), name);
    block.addProperty(QStringLiteral("Name"), textValue(QString::fromStdU16String(font.name)));
    block.addProperty(QStringLiteral("Size"), fractionValue(font.size));
    block.addProperty(QStringLiteral("Weight"), integerValue(font.weight));
    block.addProperty(QStringLiteral("Italic"), booleanValue(font.italic));
    block.addProperty(QStringLiteral("Underline"), booleanValue(font.underline));
    block.addProperty(QStringLiteral("Strikethrough"), booleanValue(font.strikethrough));
    block.addProperty(QStringLiteral("Charset"), integerValue(font.charset));
    return block;
}

} // namespace

// The bag keeps only a pointer to the block, and lookup hands out pointers into it, so the block
// must outlive the bag and stay unchanged while it is read.
DesignPropertyBag::DesignPropertyBag(const DesignNode& block, QString pictureFolder)
    : m_block(&block)
    , m_design(block.design())
    , m_pictureFolder(std::move(pictureFolder))
{
}

// Without a block every read returns its fallback and firstUnread finds nothing; the name is used
// for the blocks that written makes.
DesignPropertyBag::DesignPropertyBag(QString designName)
    : m_design(std::move(designName))
{
}

void DesignPropertyBag::fail(int line, std::string_view key, const QString& problem) const
{
    throw DesignBagError(m_design, line, keyText(key), problem);
}

// Finds a key among the block's properties and its child blocks, ignoring case. At most one of
// value and block is set in the result, and neither when the key is absent. The key counts as read
// even then, and also when the caller goes on to reject what was found.
DesignPropertyBag::Stored DesignPropertyBag::lookup(std::string_view key)
{
    Stored stored;
    if (!m_block)
        return stored;
    const QString name = keyText(key);
    m_read.insert(name.toLower());
    stored.value = m_block->find(name);
    for (const DesignNode& child : m_block->children()) {
        if (child.name().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A block clashes with a property of the same name as well as with an earlier block.
        // Without this check one of the two would be ignored silently.
        if (stored.value || stored.block)
            fail(child.line(), key,
                QStringLiteral("given twice (first at line %1)")
                    .arg(stored.value ? stored.value->line : stored.block->line()));
        stored.block = &child;
    }
    return stored;
}

// Does not return. Either the block or the value must be set, since the value is used unchecked
// when there is no block.
void DesignPropertyBag::wrongKind(const Stored& stored, std::string_view key, const QString& wanted) const
{
    if (stored.block)
        fail(stored.block->line(), key,
            QStringLiteral("expected %1, found a %2 block").arg(wanted, stored.block->kind()));
    fail(stored.value->line, key, QStringLiteral("expected %1, found %2").arg(wanted, stored.value->written));
}

// Gives the stored number within low to high, the signed range of the wanted type; hexHigh is the
// largest unsigned number of the same width. The caller must have ruled out an absent key.
std::int64_t DesignPropertyBag::wholeNumber(const Stored& stored, std::string_view key, const QString& wanted,
    std::int64_t low, std::int64_t high, std::int64_t hexHigh) const
{
    if (stored.block)
        wrongKind(stored, key, wanted);
    const DesignValue& v = *stored.value;
    // The word True reads as -1 and False as 0, so a number property accepts either.
    if (v.kind == DesignValue::Kind::Boolean)
        return v.boolean ? -1 : 0;
    if (v.kind != DesignValue::Kind::Integer)
        wrongKind(stored, key, wanted);
    // For 16 bits high is 32767 and hexHigh 65535: 0xFFFF gives 65535 - 65536 = -1 and 0x8000
    // gives -32768, while 0x7FFF is not above high and stays 32767. Written in decimal, 65535 is
    // refused by the range check below.
    if (isHex(v) && v.integer > high && v.integer <= hexHigh)
        return v.integer - (hexHigh + 1); // the bit pattern, as signed
    if (v.integer < low || v.integer > high) {
        fail(v.line, key,
            QStringLiteral("%1 does not fit %2 (%3 to %4, or 0x0 to 0x%5)")
                .arg(v.written, wanted)
                .arg(low)
                .arg(high)
                .arg(QString::number(hexHigh, 16).toUpper()));
    }
    return v.integer;
}

std::u16string DesignPropertyBag::readText(std::string_view key, std::u16string_view fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return std::u16string(fallback);
    if (stored.block || stored.value->kind != DesignValue::Kind::Text)
        wrongKind(stored, key, QStringLiteral("a quoted text"));
    return stored.value->text.toStdU16String();
}

std::int32_t DesignPropertyBag::readInt32(std::string_view key, std::int32_t fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    // The cast loses nothing, as wholeNumber returns only numbers within the two limits or throws.
    return static_cast<std::int32_t>(
        wholeNumber(stored, key, QStringLiteral("a 32-bit integer"), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::uint32_t>::max()));
}

std::int16_t DesignPropertyBag::readInt16(std::string_view key, std::int16_t fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    return static_cast<std::int16_t>(
        wholeNumber(stored, key, QStringLiteral("a 16-bit integer"), std::numeric_limits<std::int16_t>::min(),
            std::numeric_limits<std::int16_t>::max(), std::numeric_limits<std::uint16_t>::max()));
}

control::Boolean DesignPropertyBag::readBoolean(std::string_view key, control::Boolean fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    if (!stored.block && stored.value->kind == DesignValue::Kind::Boolean)
        return control::toBoolean(stored.value->boolean);
    // Numbers are accepted as well, and any other than 0 is true: 1, -1 and 0xFFFFFFFF all read as
    // true. A text or a fraction is refused.
    const std::int64_t number =
        wholeNumber(stored, key, QStringLiteral("True or False"), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::uint32_t>::max());
    return control::toBoolean(number != 0);
}

// An absent key returns the caller's own reference, so the font is then shared with the fallback;
// a stored block makes a new font.
text::FontRef DesignPropertyBag::readFont(std::string_view key, const text::FontRef& fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    if (!stored.block || !stored.block->isKind(u"Font"))
        wrongKind(stored, key, QStringLiteral("a Font block"));
    try {
        return std::make_shared<text::Font>(fontFromBlock(*stored.block));
    } catch (const DesignError& error) {
        // Turned into the exception the other reads throw, so a control meets one type whatever it
        // reads. The key gets the inner one appended: a bad Size in the block Font is reported as
        // Font.Size.
        throw DesignBagError(error.design(), error.line(), keyText(key) + u'.' + error.key(), error.problem());
    }
}

control::PropertyBag::PictureRef DesignPropertyBag::readPicture(std::string_view key, const PictureRef& fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    if (!stored.block || !stored.block->isKind(u"Picture"))
        wrongKind(stored, key, QStringLiteral("a Picture block"));
    try {
        return pictureFromBlock(*stored.block, m_pictureFolder);
    } catch (const DesignError& error) {
        // Translated as for fonts, but under the asked key alone.
        throw DesignBagError(error.design(), error.line(), keyText(key), error.problem());
    }
}

// This and the other writes leave the block being read untouched; the value and its fallback go on
// to m_written, and written later stores the entries found there.
void DesignPropertyBag::writeText(std::string_view key, std::u16string_view value, std::u16string_view fallback)
{
    m_written.writeText(key, value, fallback);
}

void DesignPropertyBag::writeInt32(std::string_view key, std::int32_t value, std::int32_t fallback)
{
    m_written.writeInt32(key, value, fallback);
}

void DesignPropertyBag::writeInt16(std::string_view key, std::int16_t value, std::int16_t fallback)
{
    m_written.writeInt16(key, value, fallback);
}

void DesignPropertyBag::writeBoolean(std::string_view key, control::Boolean value, control::Boolean fallback)
{
    m_written.writeBoolean(key, value, fallback);
}

void DesignPropertyBag::writeFont(std::string_view key, const text::FontRef& value, const text::FontRef& fallback)
{
    m_written.writeFont(key, value, fallback);
}

void DesignPropertyBag::writePicture(std::string_view key, const PictureRef& value, const PictureRef& fallback)
{
    m_written.writePicture(key, value, fallback);
}

// Finds the unread key that stands first in the design, or nothing. It is meaningful only after
// the control has read its properties, since until then their keys still count as unread. ownKeys
// are those the caller handles itself, compared without regard to case.
std::optional<DesignPropertyBag::Unread> DesignPropertyBag::firstUnread(
    std::initializer_list<QStringView> ownKeys) const
{
    if (!m_block)
        return std::nullopt;
    const auto known = [&](const QString& key) {
        if (m_read.count(key.toLower()))
            return true;
        for (QStringView own : ownKeys) {
            if (key.compare(own, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    std::optional<Unread> first;
    const auto consider = [&](const QString& key, int line) {
        if (!known(key) && (!first || line < first->line))
            first = Unread{key, line};
    };
    for (const DesignNode::Property& p : m_block->properties())
        consider(p.key, p.value.line);
    for (const DesignNode& child : m_block->children())
        consider(child.name(), child.line());
    return first;
}

// Builds the block from the entries in m_written, in their order. Plain values become properties,
// fonts and pictures become child blocks named after their key. The bag is not changed, so it can
// be called again.
DesignNode DesignPropertyBag::written(const QString& kind, const QString& name) const
{
    using Kind = control::MemoryPropertyBag::Kind;
    DesignNode block(m_design, 0, kind, name);
    for (const auto& entry : m_written.entries()) {
        const QString key = keyText(entry.key);
        const auto& v = entry.value;
        switch (v.kind) {
        case Kind::Text: block.addProperty(key, textValue(QString::fromStdU16String(v.string))); break;
        case Kind::Int32:
            // Colours read best as their hexadecimal bit pattern.
            block.addProperty(key,
                key.contains(QStringLiteral("colo"), Qt::CaseInsensitive)
                    ? integerValue(static_cast<std::uint32_t>(v.number), true)
                    : integerValue(v.number));
            break;
        case Kind::Int16: block.addProperty(key, integerValue(v.number)); break;
        case Kind::Boolean:
            // A boolean other than True and False keeps its number.
            block.addProperty(key,
                v.number == control::BooleanTrue || v.number == control::BooleanFalse ? booleanValue(v.number != 0)
                                                                                      : integerValue(v.number));
            break;
        case Kind::Font:
            // An empty font reference has no stored form; left out, it reads
            // back as the default.
            if (v.font)
                block.addChild(fontBlock(*v.font, key, m_design));
            break;
        case Kind::Picture:
            // As with fonts, an empty picture is left out and reads back as the default.
            if (v.picture)
                block.addChild(pictureBlock(*v.picture, key, m_design));
            break;
        }
    }
    return block;
}

} // namespace forms::host
