#pragma once

#include <cstdint>
#include <string>

namespace forms {

// One stored value as written in a design: a quoted text, a whole number
// (decimal or 0x hexadecimal), a decimal fraction, or True/False. What type
// the value is read as is up to the reader of the key (DesignNode). Texts are
// UTF-8.
struct DesignValue {
    enum class Kind { Text, Integer, Fraction, Boolean };

    Kind kind = Kind::Text;
    std::string text; // Kind::Text
    std::int64_t integer = 0; // Kind::Integer
    double fraction = 0; // Kind::Fraction (Kind::Integer values too)
    bool boolean = false; // Kind::Boolean
    std::string written; // as it stands in the design, for messages
    int line = 0;
};

} // namespace forms
