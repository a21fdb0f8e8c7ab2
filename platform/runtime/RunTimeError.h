#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// A failure that ends the program: a handler that hits one stops, the error
// box names it and its cause, and the process exits with the error's number as
// its status. The numbers are the runtime's long-standing ones, so a script
// can tell the causes apart. Every text is UTF-8.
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
    RunTimeError(Number number, const std::string& cause);

    Number number() const { return m_number; }
    // Short name of the error, in English and Chinese.
    std::string description() const;
    const std::string& cause() const { return m_cause; }
    // Adds a further line of context, as a handler the error passes through does.
    void addContext(std::string line) { m_context.push_back(std::move(line)); }
    // The cause and then the lines of context, one a line.
    std::string details() const;
    // The whole text the error box shows.
    std::string message() const;

private:
    Number m_number;
    std::string m_cause;
    std::vector<std::string> m_context;
};

// A text quoted for a message: line breaks and other control characters become
// visible escapes, and a text of more than 80 characters is cut.
std::string quotedForMessage(std::string_view text);

} // namespace runtime
