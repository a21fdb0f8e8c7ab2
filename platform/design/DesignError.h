#pragma once

#include <QString>

#include <stdexcept>

namespace forms {

// A stored design that cannot be read or does not fit what reads it. Names the
// design, the line and, where there is one, the key.
class DesignError : public std::runtime_error {
public:
    DesignError(const QString& design, int line, const QString& key, const QString& problem);

    QString design() const { return m_design; }
    int line() const { return m_line; }
    QString key() const { return m_key; }
    QString problem() const { return m_problem; }
    // "Form1.form:12: key \"Left\": expected an integer, found \"abc\""
    QString message() const;

private:
    QString m_design;
    int m_line;
    QString m_key;
    QString m_problem;
};

} // namespace forms
