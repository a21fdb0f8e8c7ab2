/*
 * Carries the start-at-login values of a registry file over to desktop autostart entries.
 * importFile reads the whole document first and changes nothing if it has any error. After that,
 * applyRunValue handles the values one at a time in file order, and a failure neither undoes
 * earlier values nor stops later ones. Content with no counterpart here is reported and ignored
 * without counting as failure, so false means that the file was refused or a value could not be
 * applied.
 */
#include "cmd/RegImporter.h"

#include "cmd/DesktopEntry.h"
#include "platform/process/CommandLine.h"
#include "platform/process/ProgramSearch.h"

#include <system_error>

namespace cmd {

namespace fs = std::filesystem;

namespace {

// Spelled with the full root name, because it is compared with the output of normalizeKeyPath,
// which replaces HKCU.
constexpr std::string_view RunKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string at(const fs::path& file, int line) { return file.string() + ":" + std::to_string(line) + ": "; }

} // namespace

RegImporter::RegImporter(AutostartFolder autostart, std::ostream& diagnostics)
    : m_autostart(std::move(autostart))
    , m_diagnostics(diagnostics)
{
}

bool RegImporter::importFile(const fs::path& regFile)
{
    RegDocument document;
    try {
        document = readRegFile(regFile);
    } catch (const RegFileError& fault) {
        m_diagnostics << "regedit: " << fault.what() << "; nothing was imported\n";
        return false;
    }
    if (!document.errors.empty()) {
        for (const RegSyntaxError& fault : document.errors)
            m_diagnostics << "regedit: " << at(regFile, fault.line) << fault.message << '\n';
        m_diagnostics << "regedit: " << regFile.string() << ": nothing was imported\n";
        return false;
    }

    std::error_code error;
    // Made absolute and, as far as the path exists, freed of links, so entries do not depend on
    // the directory the import was run from. For /opt/app/setup.reg the base is /opt/app.
    const fs::path baseDir = fs::weakly_canonical(fs::absolute(regFile, error), error).parent_path();
    bool complete = true;
    for (const RegKey& key : document.keys) {
        // Tested before deleteKey, so deleting an unrelated key is reported as having no
        // equivalent here.
        if (!process::equalsIgnoringCase(normalizeKeyPath(key.path), RunKey)) {
            m_diagnostics << "regedit: " << at(regFile, key.line) << "the key \"" << key.path
                          << "\" has no equivalent on this system; ignored\n";
            continue;
        }
        if (key.deleteKey) {
            m_diagnostics << "regedit: " << at(regFile, key.line)
                          << "deleting the whole start-at-login key is not supported; delete its values one by "
                             "one (\"NAME\"=-); ignored\n";
            continue;
        }
        for (const RegValue& value : key.values)
            complete = applyRunValue(regFile, baseDir, value) && complete;
    }
    return complete;
}

bool RegImporter::applyRunValue(const fs::path& regFile, const fs::path& baseDir, const RegValue& value)
{
    const std::string where = "regedit: " + at(regFile, value.line);
    if (value.isDefault) {
        m_diagnostics << where << "the default value of the start-at-login key is not used; ignored\n";
        return true;
    }
    // Checked before the kind is looked at, so a deletion needs a usable name as well.
    if (!AutostartFolder::isValidName(value.name) || !isDesktopText(value.name)) {
        m_diagnostics << where << "the value name \"" << value.name << "\" cannot name an autostart entry\n";
        return false;
    }
    try {
        if (value.kind == RegValue::Kind::Delete) {
            m_autostart.remove(value.name);
            return true;
        }
        if (value.kind == RegValue::Kind::Other) {
            m_diagnostics << where << "the value \"" << value.name
                          << "\" is not a string; only string commands start at login; ignored\n";
            return true;
        }

        std::vector<std::string> argv = process::splitCommandLine(value.data);
        if (argv.empty()) {
            m_diagnostics << where << "the value \"" << value.name << "\" holds no command\n";
            return false;
        }
        fs::path program(process::programNameFromImage(argv.front()));
        // Relative programs are taken from the registry file's folder: with base /opt/app, ../tool
        // becomes /opt/tool after lexically_normal, which works on the text alone and does not
        // need the program to exist.
        if (program.is_relative())
            program = baseDir / program;
        program = program.lexically_normal();
        argv.front() = program.string();
        const fs::path workingDir = program.parent_path();
        // Runs after argv.front() was replaced, so the folder names that came from baseDir are
        // checked too, and before the write, so a refused value leaves its entry untouched.
        for (const std::string& text : argv) {
            if (!isDesktopText(text)) {
                m_diagnostics << where << "\"" << text
                              << "\" is not UTF-8 text without control characters, so no autostart entry can hold "
                                 "it\n";
                return false;
            }
        }
        // This and the next check only warn; the entry is still written and the value counts as
        // applied.
        if (program.string().find('%') != std::string::npos)
            m_diagnostics << where << "warning: \"" << program.string()
                          << "\" holds '%'; the entry is written as the desktop entry rules ask, yet some desktops "
                             "(GLib-based ones) cannot start such a path\n";
        if (!process::isExecutableFile(program))
            m_diagnostics << where << "warning: \"" << program.string()
                          << "\" is not an executable file; the entry will start it once it is\n";
        m_autostart.write(value.name, autostartEntryText(value.name, argv, workingDir));
        // Reached only after the write returned; a std::system_error from write or remove is
        // caught here per value, so the remaining values still get their turn.
        return true;
    } catch (const std::system_error& fault) {
        m_diagnostics << where << fault.what() << '\n';
        return false;
    }
}

} // namespace cmd
