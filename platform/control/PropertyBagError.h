#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace control {

// A property bag read that cannot give the asked type: the stored value is of
// another kind, or does not fit (a 16-bit value stored as 70000, say). The
// message names the key and what was wrong with its value.
class PropertyBagError : public std::runtime_error {
public:
    PropertyBagError(std::string_view key, const std::string& problem)
        : std::runtime_error("Property \"" + std::string(key) + "\": " + problem)
        , m_key(key)
    {
    }

    const std::string& key() const noexcept { return m_key; }

private:
    std::string m_key;
};

} // namespace control
