#pragma once

#include "platform/control/MemoryPropertyBag.h"
#include "platform/control/PropertyBag.h"
#include "platform/design/DesignNode.h"
#include "platform/host/PictureCodec.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace forms::host {

// A control's property bag kept in a stored design: the values of the
// control's block, and its nested Font and Picture blocks (design/FontBlock.h,
// PictureBlock.h) named after their keys.
//
//     Begin StylerButton StylerButton1
//         Left = 360                  (the host's own keys: place, size,
//         TabIndex = 0                 tab index; the control never sees them)
//         Caption = "开启倒计时"         text
//         ForeColor = 0x00FFFFFF       32-bit integer
//         CaptionOffsetX = 4           16-bit integer
//         Enabled = False              boolean
//         Begin Font                   font object under the key "Font"
//             Name = "宋体"
//             Size = 15
//         End
//         Begin Picture Icon           picture object under the key "Icon"
//             File = "star.xpm"
//         End
//     End
//
// Keys match without regard to case. A read converts the stored value: a
// 32-bit read takes a whole number from -2147483648 to 2147483647, or a
// hexadecimal one up to 0xFFFFFFFF as its bit pattern (system colours such as
// 0x8000000F); a 16-bit read -32768 to 32767, or hexadecimal up to 0xFFFF;
// True and False read as -1 and 0, and a boolean read takes a whole number as
// False for 0 and True otherwise. A stored value of another kind, or one that
// does not fit, raises DesignBagError naming the design, line and key.
//
// Writes collect in memory (leaving out values equal to their default) and
// come out as design statements through written().
class DesignPropertyBag final : public control::PropertyBag {
public:
    // Reads `block`; picture files are looked for in pictureFolder (used as
    // the bytes it is) and read by codec. The block and codec must outlive
    // the bag.
    DesignPropertyBag(const DesignNode& block, std::filesystem::path pictureFolder, PictureCodec& codec);
    // An empty bag that collects writes, for a design of this name; pictures
    // are written as PNG by codec.
    DesignPropertyBag(std::string designName, PictureCodec& codec);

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

    // The first value or block of the read block that no read asked for and
    // whose key is not among `ownKeys`; nullptr when every one was read. A
    // host calls it after the load notification to catch a misspelt key.
    struct Unread {
        std::string key;
        int line = 0;
    };
    std::optional<Unread> firstUnread(std::initializer_list<std::string_view> ownKeys) const;

    // What the writes stored, in the order of their first write, as values
    // and blocks of a block of this kind and name.
    DesignNode written(const std::string& kind, const std::string& name) const;

private:
    struct Stored {
        const DesignValue* value = nullptr;
        const DesignNode* block = nullptr;
    };
    // The value or block under the key, remembered as read.
    Stored lookup(std::string_view key);
    [[noreturn]] void fail(int line, std::string_view key, const std::string& problem) const;
    [[noreturn]] void wrongKind(const Stored& stored, std::string_view key, const std::string& wanted) const;
    std::int64_t wholeNumber(const Stored& stored, std::string_view key, const std::string& wanted, std::int64_t low,
        std::int64_t high, std::int64_t hexHigh) const;

    const DesignNode* m_block = nullptr;
    std::string m_design;
    std::filesystem::path m_pictureFolder;
    PictureCodec& m_codec;
    std::set<std::string> m_read; // lower case
    control::MemoryPropertyBag m_written;
};

} // namespace forms::host
