#pragma once

#include <stdexcept>
#include <string>

namespace forms {

// A stored design that cannot be read or does not fit what reads it. Names the
// design, the line and, where there is one, the key. Texts are UTF-8.
class DesignError : public std::runtime_error {
public:
    DesignError(std::string design, int line, std::string key, std::string problem);

    const std::string& design() const { return m_design; }
    int line() const { return m_line; }
    const std::string& key() const { return m_key; }
    const std::string& problem() const { return m_problem; }
    // "Form1.form:12: key \"Left\": expected an integer, found \"abc\""
    std::string message() const { return what(); }

private:
    std::string m_design;
    int m_line;
    std::string m_key;
    std::string m_problem;
};

} // namespace forms
