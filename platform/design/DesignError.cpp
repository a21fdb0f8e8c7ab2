#include "platform/design/DesignError.h"

namespace forms {

namespace {

QString format(const QString& design, int line, const QString& key, const QString& problem)
{
    QString text = QStringLiteral("%1:%2: ").arg(design).arg(line);
    if (!key.isEmpty())
        text += QStringLiteral("key \"%1\": ").arg(key);
    return text + problem;
}

} // namespace

DesignError::DesignError(const QString& design, int line, const QString& key, const QString& problem)
    : std::runtime_error(format(design, line, key, problem).toStdString())
    , m_design(design)
    , m_line(line)
    , m_key(key)
    , m_problem(problem)
{
}

QString DesignError::message() const { return format(m_design, m_line, m_key, m_problem); }

} // namespace forms
