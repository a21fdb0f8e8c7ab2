#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace forms {

// A failure that ends the program: a handler that hits one stops, the error
// box names it and its cause, and the process exits with the error's number as
// its status. The numbers are the runtime's long-standing ones, so a script
// can tell the causes apart.
class RunTimeError : public std::runtime_error {
public:
    enum Number {
        OutOfMemory = 7,
        TypeMismatch = 13,
        InternalError = 51,
        FileNotFound = 53,
        DeviceIoError = 57,
        DiskFull = 61,
        PermissionDenied = 70,
        PathFileAccessError = 75,
    };

    // cause: one or more sentences in plain words, naming the file or the
    // text at fault.
    RunTimeError(Number number, const QString& cause);

    Number number() const { return m_number; }
    // Short name of the error, in English and Chinese.
    QString description() const;
    QString cause() const { return m_cause; }
    // Further lines of context added by the handlers the error passed through.
    const QStringList& context() const { return m_context; }
    void addContext(const QString& line) { m_context.append(line); }
    // The whole text the error box shows.
    QString message() const;

private:
    Number m_number;
    QString m_cause;
    QStringList m_context;
};

// A text quoted for a message: line breaks and other control characters become
// visible escapes, and a long text is cut.
QString quotedForMessage(QStringView text);

} // namespace forms
