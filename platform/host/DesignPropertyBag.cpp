/*
 * Each read goes through lookup, which finds the value or nested block under a key and records the
 * key in m_read. A key that is absent gives the caller's fallback; one that is present is
 * converted or ends in a DesignBagError. Writes never touch the block being read: they go to
 * m_written and become design statements only when written() is called. firstUnread compares the
 * block with m_read, so its answer means something only after the control has made its reads.
 */
#include "platform/host/DesignPropertyBag.h"

#include "platform/design/DesignError.h"
#include "platform/design/DesignText.h"
#include "platform/design/FontBlock.h"
#include "platform/host/DesignBagError.h"
#include "platform/host/PictureBlock.h"
#include "platform/runtime/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace forms::host {

namespace {

// Goes by the text as written, since the parsed integer no longer tells 0xFFFF from 65535. A text
// shorter than two characters is no problem: substr then gives what there is, which does not
// match.
bool isHex(const DesignValue& value) { return sameIdentifier(value.written.substr(0, 2), "0x"); }

// The block fontFromBlock reads back to the same font: the weight as a
// number, so that weights other than regular and bold survive.
DesignNode fontBlock(const text::Font& font, const std::string& name, const std::string& design)
{
    DesignNode block(design, 0, "Font", name);
    block.addProperty("Name", textValue(runtime::utf8::fromUtf16(font.name)));
    block.addProperty("Size", fractionValue(font.size));
    block.addProperty("Weight", integerValue(font.weight));
    block.addProperty("Italic", booleanValue(font.italic));
    block.addProperty("Underline", booleanValue(font.underline));
    block.addProperty("Strikethrough", booleanValue(font.strikethrough));
    block.addProperty("Charset", integerValue(font.charset));
    return block;
}

} // namespace

// Keeps a pointer to the block, not a copy, and a non-null m_block is what makes the reads look
// anything up. The design name comes from the block, so errors raised here name the same design.
DesignPropertyBag::DesignPropertyBag(const DesignNode& block, std::filesystem::path pictureFolder, PictureCodec& codec)
    : m_block(&block)
    , m_design(block.design())
    , m_pictureFolder(std::move(pictureFolder))
    , m_codec(codec)
{
}

// m_block stays null here, so each read returns its fallback and firstUnread reports nothing.
DesignPropertyBag::DesignPropertyBag(std::string designName, PictureCodec& codec)
    : m_design(std::move(designName))
    , m_codec(codec)
{
}

void DesignPropertyBag::fail(int line, std::string_view key, const std::string& problem) const
{
    throw DesignBagError(m_design, line, std::string(key), problem);
}

// At most one of the two pointers comes back set. Both null means that the key is absent, which
// the readers test before anything else.
DesignPropertyBag::Stored DesignPropertyBag::lookup(std::string_view key)
{
    Stored stored;
    if (!m_block)
        return stored;
    // Recorded before the search, so a key that was asked for counts as read even when it is
    // absent or its value is refused later. It is folded because firstUnread looks it up in folded
    // form.
    m_read.insert(foldedIdentifier(key));
    stored.value = m_block->find(key);
    for (const DesignNode& child : m_block->children()) {
        if (!sameIdentifier(child.name(), key))
            continue;
        if (stored.value || stored.block)
            fail(child.line(), key,
                "given twice (first at line " +
                    std::to_string(stored.value ? stored.value->line : stored.block->line()) + ')');
        stored.block = &child;
    }
    return stored;
}

// Needs one of the two pointers set, which the readers ensure by returning the fallback first. It
// does not return, so callers can use the value after it without another check.
void DesignPropertyBag::wrongKind(const Stored& stored, std::string_view key, const std::string& wanted) const
{
    if (stored.block)
        fail(stored.block->line(), key, "expected " + wanted + ", found a " + stored.block->kind() + " block");
    fail(stored.value->line, key, "expected " + wanted + ", found " + stored.value->written);
}

// hexHigh is the largest unsigned number of the width whose signed range is low to high, so
// hexHigh + 1 is 65536 for 16 bits. The result lies within low to high or is -1 or 0 from a
// boolean, so the callers' narrowing casts lose nothing.
std::int64_t DesignPropertyBag::wholeNumber(const Stored& stored, std::string_view key, const std::string& wanted,
    std::int64_t low, std::int64_t high, std::int64_t hexHigh) const
{
    if (stored.block)
        wrongKind(stored, key, wanted);
    const DesignValue& v = *stored.value;
    if (v.kind == DesignValue::Kind::Boolean)
        return v.boolean ? -1 : 0;
    if (v.kind != DesignValue::Kind::Integer)
        wrongKind(stored, key, wanted);
    // For 16 bits, 0xFFFF is 65535 and gives 65535 - 65536 = -1, and 0x8000 gives -32768. 0x7FFF
    // is not above high and passes unchanged below, while a decimal 65535 is refused by the range
    // check.
    if (isHex(v) && v.integer > high && v.integer <= hexHigh)
        return v.integer - (hexHigh + 1); // the bit pattern, as signed
    if (v.integer < low || v.integer > high) {
        // Room for the 16 digits that a 64-bit number can need, and the terminator.
        char hex[24];
        std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(hexHigh));
        fail(v.line, key,
            v.written + " does not fit " + wanted + " (" + std::to_string(low) + " to " + std::to_string(high) +
                ", or 0x0 to 0x" + hex + ')');
    }
    return v.integer;
}

std::u16string DesignPropertyBag::readText(std::string_view key, std::u16string_view fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return std::u16string(fallback);
    // No conversion from other kinds: a number without quotes is an error here, not its digits as
    // text.
    if (stored.block || stored.value->kind != DesignValue::Kind::Text)
        wrongKind(stored, key, "a quoted text");
    return runtime::utf8::toUtf16(stored.value->text);
}

std::int32_t DesignPropertyBag::readInt32(std::string_view key, std::int32_t fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    return static_cast<std::int32_t>(
        wholeNumber(stored, key, "a 32-bit integer", std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::uint32_t>::max()));
}

std::int16_t DesignPropertyBag::readInt16(std::string_view key, std::int16_t fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    return static_cast<std::int16_t>(
        wholeNumber(stored, key, "a 16-bit integer", std::numeric_limits<std::int16_t>::min(),
            std::numeric_limits<std::int16_t>::max(), std::numeric_limits<std::uint16_t>::max()));
}

control::Boolean DesignPropertyBag::readBoolean(std::string_view key, control::Boolean fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    if (!stored.block && stored.value->kind == DesignValue::Kind::Boolean)
        return control::toBoolean(stored.value->boolean);
    // The full 32-bit range is accepted, so 2 and 0xFFFFFFFF both read as True. A text or a block
    // is refused with "True or False" as the wanted kind.
    const std::int64_t number = wholeNumber(stored, key, "True or False", std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::uint32_t>::max());
    return control::toBoolean(number != 0);
}

text::FontRef DesignPropertyBag::readFont(std::string_view key, const text::FontRef& fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    // The test for a missing block comes first, as a plain value under the key leaves the pointer
    // null.
    if (!stored.block || !stored.block->isKind("Font"))
        wrongKind(stored, key, "a Font block");
    try {
        return std::make_shared<text::Font>(fontFromBlock(*stored.block));
    } catch (const DesignError& error) {
        // The key inside the block is joined to the bag's key, so a problem with Size under Font
        // is reported as Font.Size, at the line within the block.
        throw DesignBagError(error.design(), error.line(), std::string(key) + '.' + error.key(), error.problem());
    }
}

control::PropertyBag::PictureRef DesignPropertyBag::readPicture(std::string_view key, const PictureRef& fallback)
{
    const Stored stored = lookup(key);
    if (!stored.value && !stored.block)
        return fallback;
    if (!stored.block || !stored.block->isKind("Picture"))
        wrongKind(stored, key, "a Picture block");
    try {
        return pictureFromBlock(*stored.block, m_pictureFolder, m_codec);
    } catch (const DesignError& error) {
        // pictureFromBlock reports its own problems under the block's name, which is this key
        // already, so nothing is joined on as it is for a font.
        throw DesignBagError(error.design(), error.line(), std::string(key), error.problem());
    }
}

// As with the other writes, the value goes to m_written alone; a later read from this bag does not
// see it.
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

std::optional<DesignPropertyBag::Unread> DesignPropertyBag::firstUnread(
    std::initializer_list<std::string_view> ownKeys) const
{
    if (!m_block)
        return std::nullopt;
    const auto known = [&](const std::string& key) {
        return m_read.count(foldedIdentifier(key)) ||
            std::any_of(ownKeys.begin(), ownKeys.end(), [&](std::string_view own) { return sameIdentifier(key, own); });
    };
    std::optional<Unread> first;
    const auto consider = [&](const std::string& key, int line) {
        if (!known(key) && (!first || line < first->line))
            first = Unread{key, line};
    };
    for (const DesignNode::Property& p : m_block->properties())
        consider(p.key, p.value.line);
    for (const DesignNode& child : m_block->children())
        consider(child.name(), child.line());
    return first;
}

// Builds a new block on each call and leaves m_written as it is, so it can be called again after
// further writes.
DesignNode DesignPropertyBag::written(const std::string& kind, const std::string& name) const
{
    using Kind = control::MemoryPropertyBag::Kind;
    DesignNode block(m_design, 0, kind, name);
    for (const auto& entry : m_written.entries()) {
        const std::string key(entry.key);
        const auto& v = entry.value;
        switch (v.kind) {
        case Kind::Text: block.addProperty(key, textValue(runtime::utf8::fromUtf16(v.string))); break;
        // The test finds "colo" anywhere in the folded key, so BackColor and ForeColour both
        // match. The cast to unsigned yields the bit pattern: -2147483633 becomes 0x8000000F,
        // which readInt32 turns back into -2147483633.
        case Kind::Int32:
            // Colours read best as their hexadecimal bit pattern.
            block.addProperty(key,
                foldedIdentifier(key).find("colo") != std::string::npos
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
        // As for a font, an empty reference writes nothing.
        case Kind::Picture:
            if (v.picture)
                block.addChild(pictureBlock(*v.picture, key, m_design, m_codec));
            break;
        }
    }
    return block;
}

} // namespace forms::host
