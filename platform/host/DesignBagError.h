#pragma once

#include "platform/control/PropertyBagError.h"

#include <string>

namespace forms::host {

// A property bag read from a stored design that cannot give the asked type.
// Besides the key it names the design and the line of the stored value, so
// the host can report it as a DesignError.
class DesignBagError : public control::PropertyBagError {
public:
    DesignBagError(std::string design, int line, std::string key, std::string problem)
        : control::PropertyBagError(key, problem + " (" + design + ", line " + std::to_string(line) + ')')
        , m_design(std::move(design))
        , m_line(line)
        , m_keyText(std::move(key))
        , m_problem(std::move(problem))
    {
    }

    const std::string& design() const { return m_design; }
    int line() const { return m_line; }
    const std::string& keyText() const { return m_keyText; }
    const std::string& problem() const { return m_problem; }

private:
    std::string m_design;
    int m_line;
    std::string m_keyText;
    std::string m_problem;
};

} // namespace forms::host
