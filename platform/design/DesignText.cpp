#include "platform/design/DesignText.h"

#include "platform/runtime/Utf8.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace forms {

namespace {

void appendEscape(std::string& out, unsigned codeUnit)
{
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04x", codeUnit);
    out += escape;
}

// UTF-8 text as it stands but for the escapes; half of a surrogate pair kept
// alone (generalised UTF-8) goes out as its escape and reads back the same.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (const std::optional<char16_t> half = runtime::utf8::leadingSurrogate(std::string_view(text).substr(i))) {
            appendEscape(out, *half);
            i += 2;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Other control characters would break the line or vanish in an editor.
            if ((c >= 0 && c < 0x20) || c == 0x7F)
                appendEscape(out, static_cast<unsigned>(c));
            else
                out += c;
        }
    }
    out += '"';
    return out;
}

std::string written(const DesignValue& value)
{
    switch (value.kind) {
    case DesignValue::Kind::Text: return quoted(value.text);
    case DesignValue::Kind::Boolean: return value.boolean ? "True" : "False";
    case DesignValue::Kind::Integer:
    case DesignValue::Kind::Fraction: return value.written;
    }
    return value.written;
}

} // namespace

DesignValue textValue(const std::string& text)
{
    DesignValue v;
    v.kind = DesignValue::Kind::Text;
    v.text = text;
    v.written = quoted(text);
    return v;
}

DesignValue integerValue(std::int64_t value, bool hex)
{
    DesignValue v;
    v.kind = DesignValue::Kind::Integer;
    v.integer = value;
    v.fraction = static_cast<double>(value);
    if (hex && value >= 0) {
        char text[24];
        std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
        v.written = text;
    } else {
        v.written = std::to_string(value);
    }
    return v;
}

DesignValue fractionValue(double value)
{
    DesignValue v;
    v.kind = DesignValue::Kind::Fraction;
    v.fraction = value;
    // The shortest plain decimal that reads back to the same double; the
    // reader knows no exponents, and takes a number with a dot as a fraction.
    char text[400];
    for (int decimals = 1; decimals <= 17; ++decimals) {
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        v.written.assign(text, result.ptr);
        double back = 0;
        std::from_chars(text, result.ptr, back);
        if (back == value)
            break;
    }
    return v;
}

DesignValue booleanValue(bool value)
{
    DesignValue v;
    v.kind = DesignValue::Kind::Boolean;
    v.boolean = value;
    v.written = value ? "True" : "False";
    return v;
}

std::string designText(const DesignNode& block, int depth)
{
    const std::string indent(std::size_t(4 * depth), ' ');
    std::string out = indent + "Begin " + block.kind();
    if (block.name() != block.kind())
        out += ' ' + block.name();
    out += '\n';
    for (const DesignNode::Property& p : block.properties())
        out += indent + "    " + p.key + " = " + written(p.value) + '\n';
    for (const DesignNode& child : block.children())
        out += designText(child, depth + 1);
    out += indent + "End\n";
    return out;
}

} // namespace forms
