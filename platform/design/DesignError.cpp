/*
 * Composes the one-line message of a design error and keeps its parts for separate access.
 */
#include "platform/design/DesignError.h"

namespace forms {

namespace {

std::string format(const std::string& design, int line, const std::string& key, const std::string& problem)
{
    std::string text = design + ':' + std::to_string(line) + ": ";
    if (!key.empty())
        text += "key \"" + key + "\": ";
    return text + problem;
}

} // namespace

// The base is initialised first, so format reads the strings before they are moved into the
// members.
DesignError::DesignError(std::string design, int line, std::string key, std::string problem)
    : std::runtime_error(format(design, line, key, problem))
    , m_design(std::move(design))
    , m_line(line)
    , m_key(std::move(key))
    , m_problem(std::move(problem))
{
}

} // namespace forms
