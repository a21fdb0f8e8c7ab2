#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cmd {

// Desktop Entry files (freedesktop.org), as far as autostart entries need them.

// Escapes a string value: backslash, newline, tab and carriage return as
// \\ \n \t \r, and a leading blank as \s.
std::string escapeDesktopValue(std::string_view text);
// Undoes escapeDesktopValue; nothing for a dangling or unknown escape.
std::optional<std::string> unescapeDesktopValue(std::string_view value);

// One argument of an Exec command line: always in double quotes, with ",
// `, $ and \ escaped by a backslash and % doubled, so that no character of it
// can split it, start a field code or reach a shell.
std::string quoteExecArgument(std::string_view argument);

// The text to write after "Exec=": the quoted arguments, string-escaped.
std::string execValue(const std::vector<std::string>& argv);

// Reads the text after "Exec=" back into the argv a desktop would run:
// string escapes undone first, then quoting, then field codes (%% becomes %;
// the file, URL, icon and name codes expand to nothing here). Nothing if the
// value is malformed.
std::optional<std::vector<std::string>> parseExecValue(std::string_view value);

// Whether text can stand in a Desktop Entry value: UTF-8 without control
// characters other than newline, tab and carriage return.
bool isDesktopText(std::string_view text);

// A complete autostart entry that runs argv in workingDir.
std::string autostartEntryText(
    std::string_view name, const std::vector<std::string>& argv, const std::filesystem::path& workingDir);

// The value of a key in the [Desktop Entry] group of an entry's text, still
// escaped; nothing if absent.
std::optional<std::string> desktopEntryValue(std::string_view entryText, std::string_view key);

} // namespace cmd
