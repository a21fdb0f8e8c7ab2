// Stored designs: any bytes either read to blocks or give a DesignError; a
// design that reads is written back to text that reads to the same blocks,
// and every stored value takes every typed read without anything but
// DesignError.
#include "platform/design/DesignError.h"
#include "platform/design/DesignNode.h"
#include "platform/design/DesignReader.h"
#include "platform/design/DesignText.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Only a DesignError counts as a refusal, and it must carry a message. Any other exception passes
// through and ends the run as a failure.
template <typename Read> void tryRead(Read read)
{
    try {
        read();
    } catch (const forms::DesignError& error) {
        check(!error.message().empty());
    }
}

// Walks the tree depth first and tries each typed read on each property, whatever its value looks
// like, so reads of the wrong type are exercised as well. The depth starts at 1 for the root,
// which makes the check hold the reader to its own nesting limit.
void readEveryValue(const forms::DesignNode& node, int depth)
{
    check(depth <= forms::DesignReader::MaxDepth);
    for (const auto& property : node.properties()) {
        const std::string& key = property.key;
        check(node.find(key) != nullptr);
        tryRead([&] { node.text(key, {}); });
        tryRead([&] { node.int32(key, 0); });
        tryRead([&] { node.int16(key, 0); });
        tryRead([&] { node.uint32(key, 0); });
        tryRead([&] { node.number(key, 0); });
        tryRead([&] { node.boolean(key, false); });
        tryRead([&] { node.intInRange(key, 0, -15, 15); });
    }
    tryRead([&] { node.expectOnlyKeys({"Left", "Top"}); });
    for (const auto& child : node.children()) {
        tryRead([&] { node.child(child.kind()); });
        readEveryValue(child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = "Fuzz.form";
    std::optional<forms::DesignNode> root;
    try {
        root = forms::DesignReader::read(bytes, name);
    } catch (const forms::DesignError& error) {
        check(error.design() == name);
        check(!error.message().empty());
        return 0;
    }
    readEveryValue(*root, 1);
    const std::string text = forms::designText(*root);
    // Deliberately outside any try: text written from a design that was read has to be readable,
    // so a DesignError here is a failure.
    const forms::DesignNode again = forms::DesignReader::read(text, name);
    // The trees are compared through their text: writing the reread design must give the same
    // bytes again.
    check(forms::designText(again) == text);
    return 0;
}
