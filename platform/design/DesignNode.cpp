#include "platform/design/DesignNode.h"

#include "platform/design/DesignError.h"

#include <limits>

namespace forms {

DesignNode::DesignNode(QString design, int line, QString kind, QString name)
    : m_design(std::move(design))
    , m_line(line)
    , m_kind(std::move(kind))
    , m_name(name.isEmpty() ? m_kind : std::move(name))
{
}

bool DesignNode::isKind(QStringView kind) const { return m_kind.compare(kind, Qt::CaseInsensitive) == 0; }

const DesignValue* DesignNode::find(QStringView key) const
{
    for (const Property& p : m_properties) {
        if (p.key.compare(key, Qt::CaseInsensitive) == 0)
            return &p.value;
    }
    return nullptr;
}

void DesignNode::fail(int line, const QString& key, const QString& problem) const
{
    throw DesignError(m_design, line, key, problem);
}

QString DesignNode::text(QStringView key, const QString& fallback) const
{
    const DesignValue* v = find(key);
    if (!v)
        return fallback;
    if (v->kind != DesignValue::Kind::Text)
        fail(v->line, key.toString(), QStringLiteral("expected a quoted text, found %1").arg(v->written));
    return v->text;
}

std::int64_t DesignNode::integerIn(QStringView key, std::int64_t low, std::int64_t high, const char* typeName) const
{
    const DesignValue* v = find(key);
    if (v->kind != DesignValue::Kind::Integer)
        fail(v->line, key.toString(), QStringLiteral("expected a whole number, found %1").arg(v->written));
    if (v->integer < low || v->integer > high) {
        fail(v->line, key.toString(),
            QStringLiteral("%1 does not fit a %2 (%3 to %4)")
                .arg(v->written, QString::fromLatin1(typeName))
                .arg(low)
                .arg(high));
    }
    return v->integer;
}

std::int32_t DesignNode::int32(QStringView key, std::int32_t fallback) const
{
    if (!has(key))
        return fallback;
    return static_cast<std::int32_t>(integerIn(
        key, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "32-bit integer"));
}

std::int16_t DesignNode::int16(QStringView key, std::int16_t fallback) const
{
    if (!has(key))
        return fallback;
    return static_cast<std::int16_t>(integerIn(
        key, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), "16-bit integer"));
}

std::uint32_t DesignNode::uint32(QStringView key, std::uint32_t fallback) const
{
    if (!has(key))
        return fallback;
    return static_cast<std::uint32_t>(
        integerIn(key, 0, std::numeric_limits<std::uint32_t>::max(), "32-bit unsigned value"));
}

std::int32_t DesignNode::intInRange(QStringView key, std::int32_t fallback, std::int32_t low, std::int32_t high) const
{
    if (!has(key))
        return fallback;
    return static_cast<std::int32_t>(integerIn(key, low, high, "value of this key"));
}

double DesignNode::number(QStringView key, double fallback) const
{
    const DesignValue* v = find(key);
    if (!v)
        return fallback;
    if (v->kind != DesignValue::Kind::Integer && v->kind != DesignValue::Kind::Fraction)
        fail(v->line, key.toString(), QStringLiteral("expected a number, found %1").arg(v->written));
    return v->fraction;
}

bool DesignNode::boolean(QStringView key, bool fallback) const
{
    const DesignValue* v = find(key);
    if (!v)
        return fallback;
    if (v->kind != DesignValue::Kind::Boolean)
        fail(v->line, key.toString(), QStringLiteral("expected True or False, found %1").arg(v->written));
    return v->boolean;
}

const DesignNode* DesignNode::child(QStringView kind) const
{
    const DesignNode* found = nullptr;
    for (const DesignNode& c : m_children) {
        if (!c.isKind(kind))
            continue;
        if (found)
            c.fail(c.line(), QString(), QStringLiteral("a second \"%1\" block in \"%2\"").arg(c.kind(), m_name));
        found = &c;
    }
    return found;
}

void DesignNode::expectOnlyKeys(std::initializer_list<QStringView> keys) const
{
    for (const Property& p : m_properties) {
        bool known = false;
        for (QStringView k : keys)
            known = known || p.key.compare(k, Qt::CaseInsensitive) == 0;
        if (!known)
            fail(p.value.line, p.key, QStringLiteral("not a property of a %1").arg(m_kind));
    }
}

void DesignNode::addProperty(QString key, DesignValue value)
{
    if (const DesignValue* earlier = find(key))
        fail(value.line, key, QStringLiteral("given twice (first at line %1)").arg(earlier->line));
    m_properties.push_back(Property{std::move(key), std::move(value)});
}

DesignNode& DesignNode::addChild(DesignNode child)
{
    m_children.push_back(std::move(child));
    return m_children.back();
}

} // namespace forms
