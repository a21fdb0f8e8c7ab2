#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cmd {

// The XDG autostart folder ($XDG_CONFIG_HOME/autostart, ~/.config/autostart
// by default): NAME.desktop there is started when the user logs in.
class AutostartFolder {
public:
    explicit AutostartFolder(std::filesystem::path dir);

    // The current user's folder. A relative XDG_CONFIG_HOME is ignored, as the
    // base directory rules ask. Throws std::runtime_error if no home is known.
    static AutostartFolder forCurrentUser();

    // Whether name can name an entry: a non-empty file name without slashes
    // that is not "." or "..".
    static bool isValidName(std::string_view name);

    const std::filesystem::path& dir() const { return m_dir; }
    std::filesystem::path entryPath(std::string_view name) const;

    // Replaces NAME.desktop atomically, mode 0644 (files::replaceFile: a
    // failed write, on a full disk too, leaves the old entry as it was),
    // creating the folder if needed. Throws std::system_error naming the file.
    void write(std::string_view name, std::string_view content) const;

    // Removes NAME.desktop. Returns false if there was none; throws
    // std::system_error naming the file on any other failure.
    bool remove(std::string_view name) const;

private:
    std::filesystem::path m_dir;
};

} // namespace cmd
