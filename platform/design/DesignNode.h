#pragma once

#include "platform/design/DesignValue.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace forms {

// One "Begin Kind [Name] ... End" block of a stored design: a form, a control
// or an object value such as a font. Keys and kinds match without regard to
// case. Typed reads raise DesignError naming the design, line and key when a
// stored value does not fit the type asked for.
class DesignNode {
public:
    struct Property {
        QString key;
        DesignValue value;
    };

    DesignNode(QString design, int line, QString kind, QString name);

    const QString& design() const { return m_design; }
    int line() const { return m_line; }
    const QString& kind() const { return m_kind; }
    // The name after the kind; a block without one is named by its kind.
    const QString& name() const { return m_name; }
    bool isKind(QStringView kind) const;

    const std::vector<Property>& properties() const { return m_properties; }
    const std::vector<DesignNode>& children() const { return m_children; }

    const DesignValue* find(QStringView key) const;
    bool has(QStringView key) const { return find(key) != nullptr; }

    QString text(QStringView key, const QString& fallback) const;
    std::int32_t int32(QStringView key, std::int32_t fallback) const;
    std::int16_t int16(QStringView key, std::int16_t fallback) const;
    // 32 bits read as unsigned, for colours such as 0x8000000F.
    std::uint32_t uint32(QStringView key, std::uint32_t fallback) const;
    // Either a whole number or a decimal fraction.
    double number(QStringView key, double fallback) const;
    bool boolean(QStringView key, bool fallback) const;
    // A whole number that must lie in [low, high].
    std::int32_t intInRange(QStringView key, std::int32_t fallback, std::int32_t low, std::int32_t high) const;

    // The single child block of this kind, or nullptr.
    const DesignNode* child(QStringView kind) const;

    // Raises DesignError for the first key that is not among the given ones,
    // so a misspelt key does not pass unnoticed.
    void expectOnlyKeys(std::initializer_list<QStringView> keys) const;

    [[noreturn]] void fail(int line, const QString& key, const QString& problem) const;

    void addProperty(QString key, DesignValue value);
    DesignNode& addChild(DesignNode child);

private:
    std::int64_t integerIn(QStringView key, std::int64_t low, std::int64_t high, const char* typeName) const;

    QString m_design;
    int m_line;
    QString m_kind;
    QString m_name;
    std::vector<Property> m_properties;
    std::vector<DesignNode> m_children;
};

} // namespace forms
