// Registry files: any bytes either decode to well-formed UTF-8 or give a
// message; any text parses, faults collected by line, without a crash.
#include "cmd/RegFile.h"
#include "cmd/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void parse(std::string_view text)
{
    const cmd::RegDocument document = cmd::parseRegText(text);
    for (const cmd::RegKey& key : document.keys) {
        check(key.line >= 1);
        cmd::normalizeKeyPath(key.path);
        for (const cmd::RegValue& value : key.values)
            check(value.line >= key.line);
    }
    for (const cmd::RegSyntaxError& error : document.errors)
        check((error.line >= 1 || text.empty()) && !error.message.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    parse(bytes);
    try {
        const std::string text = cmd::decodeRegBytes(bytes);
        check(!cmd::findInvalidUtf8(text));
        parse(text);
    } catch (const std::invalid_argument& error) {
        check(*error.what() != '\0');
    }
    return 0;
}
