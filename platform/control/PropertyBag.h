#pragma once

#include "platform/control/Boolean.h"
#include "platform/raster/Picture.h"
#include "platform/text/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace control {

// The forms runtime's property bag as a control sees it. Keys match without
// regard to case. A read returns the stored value converted to the asked type,
// or the default when the key is absent; a stored value that does not fit the
// type throws PropertyBagError naming the key. A write stores nothing when the
// value equals the default.
class PropertyBag {
public:
    using PictureRef = std::shared_ptr<const raster::Picture>;

    virtual ~PropertyBag() = default;

    virtual std::u16string readText(std::string_view key, std::u16string_view fallback) = 0;
    virtual std::int32_t readInt32(std::string_view key, std::int32_t fallback) = 0;
    virtual std::int16_t readInt16(std::string_view key, std::int16_t fallback) = 0;
    virtual control::Boolean readBoolean(std::string_view key, control::Boolean fallback) = 0;
    virtual text::FontRef readFont(std::string_view key, const text::FontRef& fallback) = 0;
    virtual PictureRef readPicture(std::string_view key, const PictureRef& fallback) = 0;

    virtual void writeText(std::string_view key, std::u16string_view value, std::u16string_view fallback) = 0;
    virtual void writeInt32(std::string_view key, std::int32_t value, std::int32_t fallback) = 0;
    virtual void writeInt16(std::string_view key, std::int16_t value, std::int16_t fallback) = 0;
    virtual void writeBoolean(std::string_view key, control::Boolean value, control::Boolean fallback) = 0;
    virtual void writeFont(std::string_view key, const text::FontRef& value, const text::FontRef& fallback) = 0;
    virtual void writePicture(std::string_view key, const PictureRef& value, const PictureRef& fallback) = 0;
};

} // namespace control
