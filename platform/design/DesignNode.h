#pragma once

#include "platform/design/DesignValue.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Whether two keys, kinds or names are the same: they are identifiers of
// ASCII letters, digits and underscores, which match without regard to case.
bool sameIdentifier(std::string_view a, std::string_view b);
// The identifier in lower case: equal for every spelling sameIdentifier
// takes as the same.
std::string foldedIdentifier(std::string_view identifier);
// A control's name as messages show it: "Label4(2)" for one in a control
// array (index 0 or more), the bare name otherwise.
std::string indexedName(std::string_view name, int index);

// One "Begin Kind [Name] ... End" block of a stored design: a form, a control
// or an object value such as a font. Keys and kinds match without regard to
// case. Typed reads raise DesignError naming the design, line and key when a
// stored value does not fit the type asked for. Texts are UTF-8.
class DesignNode {
public:
    struct Property {
        std::string key;
        DesignValue value;
    };

    DesignNode(std::string design, int line, std::string kind, std::string name);

    const std::string& design() const { return m_design; }
    int line() const { return m_line; }
    const std::string& kind() const { return m_kind; }
    // The name after the kind; a block without one is named by its kind.
    const std::string& name() const { return m_name; }
    bool isKind(std::string_view kind) const { return sameIdentifier(m_kind, kind); }

    const std::vector<Property>& properties() const { return m_properties; }
    const std::vector<DesignNode>& children() const { return m_children; }

    const DesignValue* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }

    std::string text(std::string_view key, std::string_view fallback = {}) const;
    std::int32_t int32(std::string_view key, std::int32_t fallback) const;
    std::int16_t int16(std::string_view key, std::int16_t fallback) const;
    // 32 bits read as unsigned, for colours such as 0x8000000F.
    std::uint32_t uint32(std::string_view key, std::uint32_t fallback) const;
    // Either a whole number or a decimal fraction.
    double number(std::string_view key, double fallback) const;
    bool boolean(std::string_view key, bool fallback) const;
    // A whole number that must lie in [low, high].
    std::int32_t intInRange(std::string_view key, std::int32_t fallback, std::int32_t low, std::int32_t high) const;

    // The single child block of this kind, or nullptr.
    const DesignNode* child(std::string_view kind) const;

    // Raises DesignError for the first key that is not among the given ones,
    // so a misspelt key does not pass unnoticed.
    void expectOnlyKeys(std::initializer_list<std::string_view> keys) const;

    [[noreturn]] void fail(int line, std::string key, std::string problem) const;

    void addProperty(std::string key, DesignValue value);
    DesignNode& addChild(DesignNode child);

private:
    std::int64_t integerIn(std::string_view key, std::int64_t low, std::int64_t high, const char* typeName) const;

    std::string m_design;
    int m_line;
    std::string m_kind;
    std::string m_name;
    std::vector<Property> m_properties;
    std::vector<DesignNode> m_children;
};

} // namespace forms
