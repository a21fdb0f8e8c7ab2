// A control's property bag over a stored design: every stored value takes
// every typed read without anything but a bag error naming the key, and what
// a read gave, written to a new design and read back, is the same value.
#include "backends/qt/host/QtPictureCodec.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignNode.h"
#include "platform/design/DesignReader.h"
#include "platform/design/DesignText.h"
#include "platform/host/DesignBagError.h"
#include "platform/host/DesignPropertyBag.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using forms::host::DesignPropertyBag;
// What one typed read gave: the type (the order of readAs) and its value.
struct Value {
    std::size_t type = 0;
    std::int64_t number = 0;
    std::u16string text;
    text::Font font;
    // Compares every field. Those a read does not fill keep their defaults, so two results are
    // equal only if both the type and the value it filled agree.
    friend bool operator==(const Value&, const Value&) = default;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// An empty folder, so a picture file named in a design is never found and
// one that tries to leave it is refused.
const std::filesystem::path& pictureFolder()
{
    static QTemporaryDir folder;
    static const std::filesystem::path path = QFile::encodeName(folder.path()).toStdString();
    return path;
}

const std::u16string TextFallback = u"fallback";
const text::FontRef FontFallback = std::make_shared<text::Font>();

// Gives the value, or nothing if the bag refused the read. An exception of another type is not
// caught and so fails the run.
template <typename Read> std::optional<Value> tryRead(const std::string& key, std::size_t type, Read read)
{
    try {
        Value value;
        value.type = type;
        read(value);
        return value;
    } catch (const forms::host::DesignBagError& error) {
        check(!error.problem().empty());
        // The key text in the error may continue past the key, so only its first key.size()
        // characters are compared, and by identifier rather than byte for byte.
        check(forms::sameIdentifier(error.keyText().substr(0, key.size()), key));
        return std::nullopt;
    }
}

constexpr std::size_t TypeCount = 6;

std::optional<Value> readAs(DesignPropertyBag& bag, const std::string& key, std::size_t type)
{
    switch (type) {
    case 0: return tryRead(key, type, [&](Value& v) { v.number = bag.readInt32(key, 7); });
    case 1: return tryRead(key, type, [&](Value& v) { v.number = bag.readInt16(key, 7); });
    case 2: return tryRead(key, type, [&](Value& v) { v.number = bag.readBoolean(key, control::BooleanFalse); });
    case 3: return tryRead(key, type, [&](Value& v) { v.text = bag.readText(key, TextFallback); });
    // The font is copied out of its reference so that equality later compares the fonts
    // themselves, not pointers.
    case 4: return tryRead(key, type, [&](Value& v) { v.font = *bag.readFont(key, FontFallback); });
    default:
        // Pictures are read for their errors only; writing one back is not a
        // reader's concern.
        tryRead(key, type, [&](Value&) { bag.readPicture(key, nullptr); });
        return std::nullopt;
    }
}

// Counterpart of readAs: the type numbers and fallbacks must match there, so that a value equal to
// its fallback reads back the same even if it is not stored. Type 5, pictures, never arrives,
// because readAs returns nothing for it.
void write(DesignPropertyBag& bag, const std::string& key, const Value& value)
{
    switch (value.type) {
    case 0: bag.writeInt32(key, static_cast<std::int32_t>(value.number), 7); break;
    case 1: bag.writeInt16(key, static_cast<std::int16_t>(value.number), 7); break;
    case 2: bag.writeBoolean(key, static_cast<control::Boolean>(value.number), control::BooleanFalse); break;
    case 3: bag.writeText(key, value.text, TextFallback); break;
    case 4: bag.writeFont(key, std::make_shared<text::Font>(value.font), FontFallback); break;
    }
}

void readBlock(const forms::DesignNode& block)
{
    std::vector<std::string> keys;
    for (const auto& property : block.properties())
        keys.push_back(property.key);
    for (const auto& child : block.children())
        keys.push_back(child.name());

    DesignPropertyBag bag(block, pictureFolder(), forms::host::qtPictureCodec());
    std::vector<std::pair<std::string, Value>> firstReads;
    for (const std::string& key : keys) {
        std::optional<Value> first;
        for (std::size_t type = 0; type < TypeCount; ++type) {
            std::optional<Value> value = readAs(bag, key, type);
            if (value && !first)
                first = std::move(value);
        }
        if (first)
            firstReads.emplace_back(key, std::move(*first));
    }
    bag.firstUnread({"Left", "Top"});

    DesignPropertyBag out(block.design(), forms::host::qtPictureCodec());
    std::vector<std::pair<std::string, Value>> written;
    for (const auto& [key, value] : firstReads) {
        bool seen = false;
        for (const auto& done : written)
            seen = seen || forms::sameIdentifier(done.first, key);
        if (seen)
            continue;
        write(out, key, value);
        written.emplace_back(key, value);
    }
    const std::string text = forms::designText(out.written("Control", "Control1"));
    const forms::DesignNode reread = forms::DesignReader::read(text, block.design());
    DesignPropertyBag back(reread, pictureFolder(), forms::host::qtPictureCodec());
    for (const auto& [key, value] : written) {
        const std::optional<Value> again = readAs(back, key, value.type);
        check(again && *again == value);
    }
}

// Each nested block gets a bag of its own, as if it were a control itself.
void readAll(const forms::DesignNode& block)
{
    readBlock(block);
    for (const auto& child : block.children())
        readAll(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<forms::DesignNode> root;
    try {
        // Bytes that are no design end the run here, since there is nothing to build a bag from.
        root = forms::DesignReader::read(bytes, "Fuzz.form");
    } catch (const forms::DesignError&) {
        return 0;
    }
    readAll(*root);
    return 0;
}
