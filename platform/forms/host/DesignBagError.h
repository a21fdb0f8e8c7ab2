#pragma once

#include "platform/control/PropertyBagError.h"

#include <QString>

namespace forms::host {

// A property bag read from a stored design that cannot give the asked type.
// Besides the key it names the design and the line of the stored value, so
// the host can report it as a DesignError.
class DesignBagError : public control::PropertyBagError {
public:
    DesignBagError(const QString& design, int line, const QString& key, const QString& problem)
        : control::PropertyBagError(
              key.toStdString(), QStringLiteral("%1 (%2, line %3)").arg(problem, design).arg(line).toStdString())
        , m_design(design)
        , m_line(line)
        , m_keyText(key)
        , m_problem(problem)
    {
    }

    const QString& design() const { return m_design; }
    int line() const { return m_line; }
    const QString& keyText() const { return m_keyText; }
    const QString& problem() const { return m_problem; }

private:
    QString m_design;
    int m_line;
    QString m_keyText;
    QString m_problem;
};

} // namespace forms::host
