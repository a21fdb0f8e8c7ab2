/*
 * Holds one parsed block as a list of keyed values and a list of child blocks, and answers typed
 * questions about them. Each typed read searches for the key, gives the fallback when it is absent
 * and raises an error at the value's own line when its kind or range is wrong. The integer reads
 * share one range check and differ in the limits they pass. Blocks are filled through addProperty,
 * which refuses a repeated key, and addChild.
 */
#include "platform/design/DesignNode.h"

#include "platform/design/DesignError.h"

#include <algorithm>
#include <limits>

namespace forms {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

} // namespace

bool sameIdentifier(std::string_view a, std::string_view b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string foldedIdentifier(std::string_view identifier)
{
    std::string folded(identifier);
    std::transform(folded.begin(), folded.end(), folded.begin(), lowerAscii);
    return folded;
}

std::string indexedName(std::string_view name, int index)
{
    // Index 0 is a real array element and gives "Label4(0)"; a negative index gives "Label4".
    return index < 0 ? std::string(name) : std::string(name) + '(' + std::to_string(index) + ')';
}

// m_name may copy m_kind, so m_kind must stay declared before it in the class: members are
// initialised in declaration order, whatever the order of this list.
DesignNode::DesignNode(std::string design, int line, std::string kind, std::string name)
    : m_design(std::move(design))
    , m_line(line)
    , m_kind(std::move(kind))
    , m_name(name.empty() ? m_kind : std::move(name))
{
}

const DesignValue* DesignNode::find(std::string_view key) const
{
    for (const Property& p : m_properties) {
        if (sameIdentifier(p.key, key))
            return &p.value;
    }
    return nullptr;
}

void DesignNode::fail(int line, std::string key, std::string problem) const
{
    throw DesignError(m_design, line, std::move(key), std::move(problem));
}

std::string DesignNode::text(std::string_view key, std::string_view fallback) const
{
    const DesignValue* v = find(key);
    if (!v)
        return std::string(fallback);
    if (v->kind != DesignValue::Kind::Text)
        fail(v->line, std::string(key), "expected a quoted text, found " + v->written);
    return v->text;
}

// The key must be present: the callers test has(key) first and deal with the fallback themselves.
std::int64_t DesignNode::integerIn(
    std::string_view key, std::int64_t low, std::int64_t high, const char* typeName) const
{
    const DesignValue* v = find(key);
    if (v->kind != DesignValue::Kind::Integer)
        fail(v->line, std::string(key), "expected a whole number, found " + v->written);
    if (v->integer < low || v->integer > high) {
        fail(v->line, std::string(key),
            v->written + " does not fit a " + typeName + " (" + std::to_string(low) + " to " + std::to_string(high) +
                ")");
    }
    return v->integer;
}

std::int32_t DesignNode::int32(std::string_view key, std::int32_t fallback) const
{
    if (!has(key))
        return fallback;
    return static_cast<std::int32_t>(integerIn(
        key, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "32-bit integer"));
}

std::int16_t DesignNode::int16(std::string_view key, std::int16_t fallback) const
{
    if (!has(key))
        return fallback;
    return static_cast<std::int16_t>(integerIn(
        key, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), "16-bit integer"));
}

std::uint32_t DesignNode::uint32(std::string_view key, std::uint32_t fallback) const
{
    if (!has(key))
        return fallback;
    // 0x8000000F is 2147483663, above the signed 32-bit maximum of 2147483647 but within this
    // range, while -1 is refused.
    return static_cast<std::uint32_t>(
        integerIn(key, 0, std::numeric_limits<std::uint32_t>::max(), "32-bit unsigned value"));
}

std::int32_t DesignNode::intInRange(
    std::string_view key, std::int32_t fallback, std::int32_t low, std::int32_t high) const
{
    if (!has(key))
        return fallback;
    // The fallback has returned before this check, so it may lie outside [low, high].
    return static_cast<std::int32_t>(integerIn(key, low, high, "value of this key"));
}

double DesignNode::number(std::string_view key, double fallback) const
{
    const DesignValue* v = find(key);
    if (!v)
        return fallback;
    if (v->kind != DesignValue::Kind::Integer && v->kind != DesignValue::Kind::Fraction)
        fail(v->line, std::string(key), "expected a number, found " + v->written);
    // Whole numbers are read from this field too, so whoever builds an Integer value must fill it
    // as well: 12 has to carry 12.0.
    return v->fraction;
}

bool DesignNode::boolean(std::string_view key, bool fallback) const
{
    const DesignValue* v = find(key);
    if (!v)
        return fallback;
    if (v->kind != DesignValue::Kind::Boolean)
        fail(v->line, std::string(key), "expected True or False, found " + v->written);
    return v->boolean;
}

const DesignNode* DesignNode::child(std::string_view kind) const
{
    const DesignNode* found = nullptr;
    for (const DesignNode& c : m_children) {
        if (!c.isKind(kind))
            continue;
        // The search goes on after a match so that a second block of the kind is noticed; the
        // error is raised on that second block to carry its line.
        if (found)
            c.fail(c.line(), {}, "a second \"" + c.kind() + "\" block in \"" + m_name + '"');
        found = &c;
    }
    return found;
}

void DesignNode::expectOnlyKeys(std::initializer_list<std::string_view> keys) const
{
    for (const Property& p : m_properties) {
        if (std::none_of(keys.begin(), keys.end(), [&](std::string_view k) { return sameIdentifier(p.key, k); }))
            fail(p.value.line, p.key, "not a property of a " + m_kind);
    }
}

void DesignNode::addProperty(std::string key, DesignValue value)
{
    // Looking first keeps keys unique, so "left" after "Left" is refused and find has one possible
    // match.
    if (const DesignValue* earlier = find(key))
        fail(value.line, key, "given twice (first at line " + std::to_string(earlier->line) + ')');
    m_properties.push_back(Property{std::move(key), std::move(value)});
}

DesignNode& DesignNode::addChild(DesignNode child)
{
    m_children.push_back(std::move(child));
    // The reference holds until the next child is added to this node, which may move the vector's
    // elements.
    return m_children.back();
}

} // namespace forms
