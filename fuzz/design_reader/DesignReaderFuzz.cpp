// Stored designs: any bytes either read to blocks or give a DesignError; a
// design that reads is written back to text that reads to the same blocks,
// and every stored value takes every typed read without anything but
// DesignError.
#include "platform/design/DesignError.h"
#include "platform/design/DesignNode.h"
#include "platform/design/DesignReader.h"
#include "platform/design/DesignText.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename Read> void tryRead(Read read)
{
    try {
        read();
    } catch (const forms::DesignError& error) {
        check(!error.message().isEmpty());
    }
}

void readEveryValue(const forms::DesignNode& node, int depth)
{
    check(depth <= forms::DesignReader::MaxDepth);
    for (const auto& property : node.properties()) {
        const QString& key = property.key;
        check(node.find(key) != nullptr);
        tryRead([&] { node.text(key, {}); });
        tryRead([&] { node.int32(key, 0); });
        tryRead([&] { node.int16(key, 0); });
        tryRead([&] { node.uint32(key, 0); });
        tryRead([&] { node.number(key, 0); });
        tryRead([&] { node.boolean(key, false); });
        tryRead([&] { node.intInRange(key, 0, -15, 15); });
    }
    tryRead([&] { node.expectOnlyKeys({u"Left", u"Top"}); });
    for (const auto& child : node.children()) {
        tryRead([&] { node.child(child.kind()); });
        readEveryValue(child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = QStringLiteral("Fuzz.form");
    std::optional<forms::DesignNode> root;
    try {
        root = forms::DesignReader::read(bytes, name);
    } catch (const forms::DesignError& error) {
        check(error.design() == name);
        check(!error.message().isEmpty());
        return 0;
    }
    readEveryValue(*root, 1);
    const QString text = forms::designText(*root);
    const forms::DesignNode again = forms::DesignReader::read(text.toUtf8(), name);
    check(forms::designText(again) == text);
    return 0;
}
