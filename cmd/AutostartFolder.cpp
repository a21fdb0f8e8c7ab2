#include "cmd/AutostartFolder.h"

#include "platform/files/FileReplace.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace cmd {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(int error, const std::string& what)
{
    throw std::system_error(error, std::generic_category(), what);
}

// Creates dir and its missing parents, private to the user as the base
// directory rules ask for directories they create.
void makeDirectories(const fs::path& dir)
{
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            fail(errno, "cannot create the folder \"" + partial.string() + "\"");
    }
    struct stat info { };
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        fail(ENOTDIR, "cannot use \"" + dir.string() + "\" as a folder");
}

fs::path configHome()
{
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && fs::path(configured).is_absolute())
        return configured;
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".config";
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && fs::path(user->pw_dir).is_absolute())
        return fs::path(user->pw_dir) / ".config";
    throw std::runtime_error("cannot find the autostart folder: neither XDG_CONFIG_HOME nor a home folder is known");
}

} // namespace

AutostartFolder::AutostartFolder(fs::path dir)
    : m_dir(std::move(dir))
{
}

AutostartFolder AutostartFolder::forCurrentUser() { return AutostartFolder(configHome() / "autostart"); }

bool AutostartFolder::isValidName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
        name.find('\0') == std::string_view::npos && name.size() <= 200;
}

fs::path AutostartFolder::entryPath(std::string_view name) const { return m_dir / (std::string(name) + ".desktop"); }

void AutostartFolder::write(std::string_view name, std::string_view content) const
{
    const fs::path target = entryPath(name);
    makeDirectories(m_dir);
    // The temporary file's dot name does not end in .desktop: a session never
    // reads it, even if the writer is killed before it is renamed.
    try {
        files::replaceFile(target, content, files::ReplaceOptions{.mode = 0644, .inPlaceWhereFolderRefuses = false});
    } catch (const files::WriteError& error) {
        // Something other than a regular file in the entry's place stays.
        fail(error.error() != 0 ? error.error() : EEXIST, "cannot write \"" + target.string() + "\"");
    }
}

bool AutostartFolder::remove(std::string_view name) const
{
    const fs::path target = entryPath(name);
    if (::unlink(target.c_str()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    fail(errno, "cannot remove \"" + target.string() + "\"");
}

} // namespace cmd
