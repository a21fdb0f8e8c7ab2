#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace process {

// Splits a command line into words the way the Windows C runtime does, so
// that command lines written for the interpreter keep their meaning:
// blanks and tabs separate words; double quotes group (and are removed);
// inside quotes a doubled quote "" is a literal quote; 2n backslashes before
// a quote give n backslashes and the quote groups, 2n+1 give n backslashes
// and a literal quote; any other backslash is literal.
// The words are handed to the program as they are: nothing is expanded and
// no shell ever sees them.
std::vector<std::string> splitCommandLine(std::string_view line);

// The inverse: a command line that splitCommandLine, the Windows C runtime
// and CommandLineToArgvW all split into exactly these words. A word that is
// not empty and holds no blank, tab, line feed, vertical tab or quote stands
// as it is; any other is quoted, each quote in it escaped with a backslash,
// and the backslashes just before an escaped quote or the closing quote
// doubled. (The first word is split by a rule of its own, quotes without
// escapes, which agrees for any name of a file: no such name holds a quote.)
std::string joinCommandLine(const std::vector<std::string>& words);

// One word as joinCommandLine quotes it, also where it needs no quotes: for a
// command line that names its argument quoted whatever it holds.
std::string quoteWord(std::string_view word);

// An image name "X.exe" (any letter case of the suffix) names the program X on
// POSIX, where programs have no suffix; any other name stands for itself.
std::string programNameFromImage(std::string_view imageName);

// ASCII-only case folding, for option words and registry key names.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace process
