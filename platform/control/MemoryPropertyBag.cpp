/*
 * Keeps typed values in a flat list searched from the front, with keys compared after folding
 * ASCII capitals. Reads look the key up through find, return the caller's default when it is
 * absent, and otherwise check the stored kind before handing the value out. Writes compare the
 * value with the default first, then either erase the entry or pass a tagged Value to set. Since a
 * value equal to its default leaves no entry, a later read must be given the same default to
 * return it.
 */
#include "platform/control/MemoryPropertyBag.h"

#include "platform/control/PropertyBagError.h"

#include <algorithm>
#include <limits>

namespace control {

namespace {

// The size test comes first because std::equal takes no end for b here and would read past a
// shorter one.
bool sameKey(std::string_view a, std::string_view b) noexcept
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
        std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

const char* kindName(MemoryPropertyBag::Kind kind) noexcept
{
    switch (kind) {
    case MemoryPropertyBag::Kind::Text: return "text";
    case MemoryPropertyBag::Kind::Int32: return "a 32-bit integer";
    case MemoryPropertyBag::Kind::Int16: return "a 16-bit integer";
    case MemoryPropertyBag::Kind::Boolean: return "a boolean";
    case MemoryPropertyBag::Kind::Font: return "a font";
    case MemoryPropertyBag::Kind::Picture: return "a picture";
    }
    return "an unknown kind";
}

// A picture asked for as text, for instance, is reported as "the stored value is a picture, not
// text", after the key.
[[noreturn]] void wrongKind(std::string_view key, MemoryPropertyBag::Kind stored, const char* wanted)
{
    throw PropertyBagError(key, std::string("the stored value is ") + kindName(stored) + ", not " + wanted);
}

// The first test settles the same object and two empty references; both must then be known to be
// set before the attributes are compared through them.
bool equalFonts(const text::FontRef& a, const text::FontRef& b) noexcept { return a == b || (a && b && *a == *b); }

} // namespace

std::vector<MemoryPropertyBag::Entry>::iterator MemoryPropertyBag::locate(std::string_view key)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return sameKey(e.key, key); });
}

std::vector<MemoryPropertyBag::Entry>::const_iterator MemoryPropertyBag::locate(std::string_view key) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return sameKey(e.key, key); });
}

void MemoryPropertyBag::set(std::string_view key, Value value)
{
    const auto at = locate(key);
    if (at != m_entries.end()) {
        // Just the value is replaced, so the entry keeps the spelling its key had when it was
        // added.
        at->value = std::move(value);
    } else {
        m_entries.push_back({std::string(key), std::move(value)});
    }
}

const MemoryPropertyBag::Value* MemoryPropertyBag::find(std::string_view key) const
{
    const auto at = locate(key);
    // The pointer leads into m_entries, so adding or erasing an entry can leave it dangling.
    return at != m_entries.end() ? &at->value : nullptr;
}

void MemoryPropertyBag::erase(std::string_view key)
{
    const auto at = locate(key);
    if (at != m_entries.end()) {
        m_entries.erase(at);
    }
}

// Shared by the three numeric reads. It checks the kind alone and leaves the range to readInt16;
// `wanted` serves to word the error.
std::int32_t MemoryPropertyBag::storedNumber(std::string_view key, const Value& value, const char* wanted) const
{
    if (value.kind != Kind::Int32 && value.kind != Kind::Int16 && value.kind != Kind::Boolean) {
        wrongKind(key, value.kind, wanted);
    }
    return value.number;
}

std::u16string MemoryPropertyBag::readText(std::string_view key, std::u16string_view fallback)
{
    const Value* value = find(key);
    if (!value) {
        return std::u16string(fallback);
    }
    if (value->kind != Kind::Text) {
        wrongKind(key, value->kind, "text");
    }
    return value->string;
}

std::int32_t MemoryPropertyBag::readInt32(std::string_view key, std::int32_t fallback)
{
    const Value* value = find(key);
    return value ? storedNumber(key, *value, "a 32-bit integer") : fallback;
}

std::int16_t MemoryPropertyBag::readInt16(std::string_view key, std::int16_t fallback)
{
    const Value* value = find(key);
    if (!value) {
        return fallback;
    }
    // The number is fetched at full width first, so a stored 70000 is refused below instead of
    // wrapping to 4464 in the cast.
    const std::int32_t number = storedNumber(key, *value, "a 16-bit integer");
    if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max()) {
        throw PropertyBagError(
            key, "the stored value " + std::to_string(number) + " does not fit a 16-bit integer (-32768 to 32767)");
    }
    return static_cast<std::int16_t>(number);
}

control::Boolean MemoryPropertyBag::readBoolean(std::string_view key, control::Boolean fallback)
{
    const Value* value = find(key);
    if (!value) {
        return fallback;
    }
    const std::int32_t number = storedNumber(key, *value, "a boolean");
    if (value->kind == Kind::Boolean) {
        return static_cast<control::Boolean>(number);
    }
    return number != 0 ? control::BooleanTrue : control::BooleanFalse;
}

text::FontRef MemoryPropertyBag::readFont(std::string_view key, const text::FontRef& fallback)
{
    const Value* value = find(key);
    if (!value) {
        return fallback;
    }
    if (value->kind != Kind::Font) {
        wrongKind(key, value->kind, "a font");
    }
    // This may be an empty reference: an entry that holds an empty font wins over the fallback.
    return value->font;
}

PropertyBag::PictureRef MemoryPropertyBag::readPicture(std::string_view key, const PictureRef& fallback)
{
    const Value* value = find(key);
    if (!value) {
        return fallback;
    }
    if (value->kind != Kind::Picture) {
        wrongKind(key, value->kind, "a picture");
    }
    return value->picture;
}

void MemoryPropertyBag::writeText(std::string_view key, std::u16string_view value, std::u16string_view fallback)
{
    if (value == fallback) {
        erase(key);
    } else {
        set(key, Value::text(std::u16string(value)));
    }
}

void MemoryPropertyBag::writeInt32(std::string_view key, std::int32_t value, std::int32_t fallback)
{
    // Skipping the write would not be enough: with 5 stored and 0 written as the default, the old
    // 5 would still be read back.
    if (value == fallback) {
        erase(key);
    } else {
        set(key, Value::int32(value));
    }
}

void MemoryPropertyBag::writeInt16(std::string_view key, std::int16_t value, std::int16_t fallback)
{
    if (value == fallback) {
        erase(key);
    } else {
        set(key, Value::int16(value));
    }
}

void MemoryPropertyBag::writeBoolean(std::string_view key, control::Boolean value, control::Boolean fallback)
{
    if (value == fallback) {
        erase(key);
    } else {
        set(key, Value::boolean(value));
    }
}

void MemoryPropertyBag::writeFont(std::string_view key, const text::FontRef& value, const text::FontRef& fallback)
{
    // An empty font against a default that is set counts as a difference, so the empty reference
    // is stored and comes back as such.
    if (equalFonts(value, fallback)) {
        erase(key);
    } else {
        set(key, Value::fontObject(value));
    }
}

void MemoryPropertyBag::writePicture(std::string_view key, const PictureRef& value, const PictureRef& fallback)
{
    if (value == fallback) {
        erase(key);
    } else {
        set(key, Value::pictureObject(value));
    }
}

} // namespace control
