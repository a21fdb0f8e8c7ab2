/*
 * Turns the words after the program's name into one action and an exit status. run checks for /c,
 * then picks a built-in by the first word's normalised name or hands the words to runProgram. The
 * built-ins finish their work before returning, while a program is started detached, so its own
 * result never reaches the caller. Normal messages go to m_out and faults to m_err, both
 * references that must outlive the object.
 */
#include "cmd/Interpreter.h"

#include "cmd/RegImporter.h"
#include "cmd/TaskKill.h"
#include "platform/files/RegularFile.h"
#include "platform/process/CommandLine.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/LaunchError.h"
#include "platform/process/ProgramSearch.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace cmd {

namespace fs = std::filesystem;

Interpreter::Interpreter(std::ostream& out, std::ostream& err)
    : m_out(out)
    , m_err(err)
{
}

// Returns the status as well as printing, so run can end with a single return; 1 is also what the
// built-ins give for bad options.
int Interpreter::usage(const std::string& problem)
{
    m_err << "cmd: " << problem << "\nusage: cmd /c PROGRAM [ARGUMENT...]\n"
          << "       cmd /c taskkill [/f] /im NAME\n"
          << "       cmd /c regedit [/s] FILE\n";
    return 1;
}

int Interpreter::run(const std::vector<std::string>& args)
{
    if (args.empty() || !process::equalsIgnoringCase(args.front(), "/c"))
        return usage("only /c is supported");
    if (args.size() < 2)
        return usage("/c needs a command");
    // The size check above guarantees at least one word, so words.front() and begin() + 1 are
    // valid here. For /c taskkill /im x, words is taskkill, /im, x and options is /im, x.
    const std::vector<std::string> words(args.begin() + 1, args.end());
    const std::vector<std::string> options(words.begin() + 1, words.end());
    // The normalised name serves the comparison alone; runProgram receives the words as they were
    // typed.
    const std::string command = process::programNameFromImage(words.front());
    if (process::equalsIgnoringCase(command, "taskkill"))
        return runTaskKill(options);
    if (process::equalsIgnoringCase(command, "regedit"))
        return runRegedit(options);
    return runProgram(words);
}

int Interpreter::runProgram(const std::vector<std::string>& words)
{
    std::error_code error;
    const fs::path workingDir = fs::current_path(error);
    if (error) {
        m_err << "cmd: cannot read the working directory: " << error.message() << '\n';
        return 1;
    }
    // A program of that name in the working folder that cannot be started
    // ends the search: falling back to PATH would silently run another
    // program than the one the user put beside the interpreter.
    const std::string name = process::programNameFromImage(words.front());
    // A name holding a slash already says where to look, so it skips this check and goes straight
    // to findProgram.
    if (!name.empty() && name.find('/') == std::string::npos) {
        const fs::path local = workingDir / name;
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // present and stops the search.
        if (fs::symlink_status(local, error).type() != fs::file_type::not_found && !error &&
            !process::isExecutableFile(local)) {
            const files::Kind kind = files::kindOf(local);
            const std::string what = kind == files::Kind::Regular ? "a file that is not executable"
                : kind == files::Kind::Missing                    ? "a broken link"
                                                                  : std::string(files::kindName(kind));
            m_err << "cmd: \"" << local.string() << "\" is " << what
                  << ", so it cannot be started; no program of that name elsewhere is run in its place\n";
            return CannotStart;
        }
    }
    // The working directory stands first, so its program wins over one of the same name on PATH.
    std::vector<fs::path> searchDirs{workingDir};
    const std::vector<fs::path> onPath = process::pathDirectories(std::getenv("PATH"));
    searchDirs.insert(searchDirs.end(), onPath.begin(), onPath.end());
    const std::optional<fs::path> program = process::findProgram(words.front(), searchDirs, workingDir);
    if (!program) {
        m_err << "cmd: \"" << words.front() << "\" is not a program in \"" << workingDir.string() << "\" or on PATH\n";
        return NotFound;
    }
    std::vector<std::string> argv = words;
    // The new process sees the path that was found as its argv[0], not the word that was typed.
    argv.front() = program->string();
    try {
        process::startDetached(*program, argv, workingDir);
    } catch (const process::LaunchError& fault) {
        m_err << "cmd: " << fault.what() << '\n';
        return NotFound;
    }
    return 0;
}

int Interpreter::runTaskKill(const std::vector<std::string>& options)
{
    bool force = false;
    std::vector<std::string> names;
    // All options are read before any signal is sent, so a bad last option ends nothing. /f holds
    // for all names wherever it stands, and an /im without a following name lands in the error
    // branch.
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (process::equalsIgnoringCase(options[i], "/f")) {
            force = true;
        } else if (process::equalsIgnoringCase(options[i], "/im") && i + 1 < options.size()) {
            names.push_back(options[++i]);
        } else {
            m_err << "taskkill: unknown or incomplete option \"" << options[i] << "\"\n";
            return 1;
        }
    }
    if (names.empty()) {
        m_err << "taskkill: name the processes with /im NAME\n";
        return 1;
    }
    // A name that succeeds leaves status alone, so the last name with trouble decides: one refused
    // and then one not running gives 128, the reverse order gives 1.
    int status = 0;
    for (const std::string& name : names) {
        const KillResult result = killByImageName(name, force ? SIGKILL : SIGTERM, ::getuid(), ::getpid());
        for (const int pid : result.ended)
            m_out << "taskkill: ended \"" << name << "\" (process " << pid << ")\n";
        for (const int pid : result.refused)
            m_err << "taskkill: could not end \"" << name << "\" (process " << pid << ")\n";
        if (result.ended.empty() && result.refused.empty()) {
            m_err << "taskkill: no process \"" << name << "\" of this user is running\n";
            status = NothingMatched;
        } else if (!result.refused.empty()) {
            status = 1;
        }
    }
    return status;
}

int Interpreter::runRegedit(const std::vector<std::string>& options)
{
    std::vector<std::string> files;
    for (const std::string& option : options) {
        if (process::equalsIgnoringCase(option, "/s"))
            continue; // it never asks anything anyway
        files.push_back(option);
    }
    // Whatever is not /s counts as a file, so an unknown option beside a file makes two and is
    // refused.
    if (files.size() != 1) {
        m_err << "regedit: name one registry file: regedit /s FILE\n";
        return 1;
    }
    // std::system_error derives from runtime_error, so a failure to set up the autostart folder is
    // reported here too and becomes status 1.
    try {
        RegImporter importer(AutostartFolder::forCurrentUser(), m_err);
        return importer.importFile(files.front()) ? 0 : 1;
    } catch (const std::runtime_error& fault) {
        m_err << "regedit: " << fault.what() << '\n';
        return 1;
    }
}

} // namespace cmd
