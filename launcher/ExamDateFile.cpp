/*
 * Writes the exam date line through TextOutput and, on failure, adds what that means for the user
 * before passing the error on.
 */
#include "launcher/ExamDateFile.h"

#include "platform/forms/RunTimeError.h"
#include "platform/forms/TextOutput.h"

namespace launcher {

QString ExamDateFile::lineFor(const QString& answer) { return QStringLiteral("6/7/") + answer; }

void ExamDateFile::write(const std::filesystem::path& folder, const QString& answer)
{
    try {
        forms::TextOutput::printLine(folder / Name, lineFor(answer));
    } catch (forms::RunTimeError& error) {
        error.addContext(QStringLiteral("The exam year was not saved, and the countdown was not started."));
        // Rethrows the caught object itself, so the added context travels with it.
        throw;
    }
}

} // namespace launcher
