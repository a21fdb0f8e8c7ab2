#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cmd {

// Registry files in the format headed "Windows Registry Editor Version 5.00":
//
//   Windows Registry Editor Version 5.00
//   ; comment
//   [HKEY_CURRENT_USER\Some\Key]
//   "Name"="text with \\ and \" escaped"
//   @="the key's default value"
//   "Gone"=-
//   "Number"=dword:0000002a
//   "Bytes"=hex:01,02,03
//   [-HKEY_CURRENT_USER\Deleted\Key]
//
// Typed data (dword:, hex:) may go on over several lines, each but the last
// ending in a backslash. The file is UTF-16LE with a byte order mark, or
// UTF-8 with or without one.

struct RegValue {
    enum class Kind { String, Delete, Other };
    int line = 0;
    bool isDefault = false; // the key's default value, written @
    std::string name;
    Kind kind = Kind::String;
    std::string data; // the string for Kind::String, the raw text for Kind::Other
};

struct RegKey {
    int line = 0;
    std::string path; // as written between the brackets
    bool deleteKey = false; // [-path]
    std::vector<RegValue> values;
};

struct RegSyntaxError {
    int line = 0;
    std::string message;
};

struct RegDocument {
    std::vector<RegKey> keys;
    std::vector<RegSyntaxError> errors;
};

// Thrown for a file that is not registry text at all; the message names the file.
class RegFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's text as UTF-8, from its bytes. Throws std::invalid_argument
// describing the fault (wrong or broken encoding, truncation, emptiness).
std::string decodeRegBytes(std::string_view bytes);

// Parses decoded text. Faults are collected with their line numbers.
RegDocument parseRegText(std::string_view text);

// The most readRegFile reads: every real exported file fits many times over,
// and a hostile one (a huge or sparse file) costs no more than this.
constexpr std::size_t MaxRegFileBytes = 16 * 1024 * 1024;

// Reads, decodes and parses a file. Throws RegFileError naming the file if it
// cannot be read or decoded, is not a regular file (a folder, a pipe or a
// device is refused without reading or waiting) or holds more than
// MaxRegFileBytes; syntax errors are left in the document.
RegDocument readRegFile(const std::filesystem::path& file);

// A key path with its root spelled out (HKCU becomes HKEY_CURRENT_USER),
// single backslashes and no trailing one, for comparing case-insensitively.
std::string normalizeKeyPath(std::string_view path);

} // namespace cmd
