#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cmd {

// The command interpreter run as "cmd /c PROGRAM ARGUMENTS...".
//
// The words after /c arrive already split (argv); they are not joined and
// split again, so a quoted file name stays one word. Built in, and taken
// before any program of that name:
//   taskkill [/f] /im NAME [/im NAME...]  end every process of this user whose
//                                         image name is NAME; /f ends it by
//                                         force, else it is asked to end.
//                                         Never the interpreter itself.
//   regedit [/s] FILE                     import a registry file.
// Anything else names a program, looked for in the working directory and
// then on PATH ("X.exe" names X), and started detached: the interpreter does
// not wait for it and it outlives the interpreter. Something of that name in
// the working directory that cannot be started (a folder, a file without
// execute permission) is reported, never passed over for one on PATH.
class Interpreter {
public:
    Interpreter(std::ostream& out, std::ostream& err);

    // args: the words after the interpreter's own name. Returns the exit status.
    int run(const std::vector<std::string>& args);

    static constexpr int CannotStart = 126; // the working directory's program cannot be started
    static constexpr int NotFound = 127; // no such program
    static constexpr int NothingMatched = 128; // taskkill found no process

private:
    int runProgram(const std::vector<std::string>& words);
    int runTaskKill(const std::vector<std::string>& options);
    int runRegedit(const std::vector<std::string>& options);
    int usage(const std::string& problem);

    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace cmd
