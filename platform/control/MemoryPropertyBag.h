#pragma once

#include "platform/control/PropertyBag.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace control {

// A property bag held in memory: a list of typed values under keys that match
// without regard to (ASCII) case. A host fills one from a stored design and
// hands it to a control's load notification, or hands an empty one to the save
// notification and stores what it holds afterwards; tests use it directly.
//
// Reads convert between the three numeric kinds (32-bit, 16-bit, boolean):
// a 16-bit read of a value outside -32768 to 32767 fails, and a boolean read
// of a number gives False for 0 and True for anything else (a stored boolean
// comes back exactly as stored). Every other change of kind fails. Failures
// throw PropertyBagError naming the key.
//
// A write whose value equals its default stores nothing and removes what the
// bag held under that key, so the bag shows exactly the values that differ
// from their defaults. Fonts count as equal when they are the same object or
// both empty or have equal attributes; pictures when they are the same object
// or both empty.
class MemoryPropertyBag final : public PropertyBag {
public:
    enum class Kind { Text, Int32, Int16, Boolean, Font, Picture };

    struct Value {
        Kind kind = Kind::Int32;
        std::u16string string; // Text
        std::int32_t number = 0; // Int32, Int16, Boolean
        text::FontRef font; // Font
        PictureRef picture; // Picture

        static Value text(std::u16string value) { return {Kind::Text, std::move(value), 0, {}, {}}; }
        static Value int32(std::int32_t value) { return {Kind::Int32, {}, value, {}, {}}; }
        static Value int16(std::int16_t value) { return {Kind::Int16, {}, value, {}, {}}; }
        static Value boolean(control::Boolean value) { return {Kind::Boolean, {}, value, {}, {}}; }
        static Value fontObject(text::FontRef value) { return {Kind::Font, {}, 0, std::move(value), {}}; }
        static Value pictureObject(PictureRef value) { return {Kind::Picture, {}, 0, {}, std::move(value)}; }
    };

    struct Entry {
        std::string key; // as first written
        Value value;
    };

    // Stores `value` under `key`; an entry whose key differs only in case is
    // replaced and keeps its place.
    void set(std::string_view key, Value value);
    // The value under `key`, or nullptr.
    const Value* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Entries in the order their keys were first written.
    const std::vector<Entry>& entries() const noexcept { return m_entries; }
    std::size_t size() const noexcept { return m_entries.size(); }

    std::u16string readText(std::string_view key, std::u16string_view fallback) override;
    std::int32_t readInt32(std::string_view key, std::int32_t fallback) override;
    std::int16_t readInt16(std::string_view key, std::int16_t fallback) override;
    control::Boolean readBoolean(std::string_view key, control::Boolean fallback) override;
    text::FontRef readFont(std::string_view key, const text::FontRef& fallback) override;
    PictureRef readPicture(std::string_view key, const PictureRef& fallback) override;

    void writeText(std::string_view key, std::u16string_view value, std::u16string_view fallback) override;
    void writeInt32(std::string_view key, std::int32_t value, std::int32_t fallback) override;
    void writeInt16(std::string_view key, std::int16_t value, std::int16_t fallback) override;
    void writeBoolean(std::string_view key, control::Boolean value, control::Boolean fallback) override;
    void writeFont(std::string_view key, const text::FontRef& value, const text::FontRef& fallback) override;
    void writePicture(std::string_view key, const PictureRef& value, const PictureRef& fallback) override;

private:
    std::vector<Entry>::iterator locate(std::string_view key);
    std::vector<Entry>::const_iterator locate(std::string_view key) const;
    void erase(std::string_view key);
    // The stored number for a numeric read; throws for any other kind.
    std::int32_t storedNumber(std::string_view key, const Value& value, const char* wanted) const;

    std::vector<Entry> m_entries;
};

} // namespace control
