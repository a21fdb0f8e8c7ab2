#pragma once

#include "cmd/AutostartFolder.h"
#include "cmd/RegFile.h"

#include <filesystem>
#include <ostream>

namespace cmd {

// Imports registry files into what this system has in their place. Only the
// start-at-login key HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run
// has one: each string value NAME=COMMAND becomes the autostart entry
// NAME.desktop running COMMAND, and "NAME"=- removes it. Everything else is
// reported and ignored.
//
// A registry file's content is fixed, yet its entry must run the program of
// the folder it is imported from: a relative program in COMMAND ("X.exe" read
// as X) is resolved against the folder that holds the registry file, and the
// entry is written with that absolute path, so importing the file again after
// the folder moved points the entry at the new place. The entry's working
// directory is the program's folder.
//
// A file with any syntax error changes nothing.
class RegImporter {
public:
    RegImporter(AutostartFolder autostart, std::ostream& diagnostics);

    // Returns true if everything the file asks for that this system supports
    // was done. Every fault and every ignored part is reported on the
    // diagnostics stream, naming the file and line.
    bool importFile(const std::filesystem::path& regFile);

private:
    bool applyRunValue(
        const std::filesystem::path& regFile, const std::filesystem::path& baseDir, const RegValue& value);

    AutostartFolder m_autostart;
    std::ostream& m_diagnostics;
};

} // namespace cmd
