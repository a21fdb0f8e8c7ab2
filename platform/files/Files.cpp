#include "platform/files/Internal.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace files {

namespace {

struct Named {
    Kind kind;
    std::string_view name;
};

constexpr Named Names[] = {
    {Kind::Missing, "missing"},
    {Kind::Regular, "a regular file"},
    {Kind::Folder, "a folder"},
    {Kind::Pipe, "a pipe (FIFO)"},
    {Kind::CharacterDevice, "a device"},
    {Kind::BlockDevice, "a block device"},
    {Kind::Socket, "a socket"},
    {Kind::Other, "not a regular file"},
};

} // namespace

std::string_view kindName(Kind kind)
{
    for (const Named& n : Names) {
        if (n.kind == kind)
            return n.name;
    }
    return "not a regular file";
}

std::string sizeText(std::size_t bytes)
{
    constexpr std::pair<std::size_t, std::string_view> Units[] = {
        {1u << 30, "GiB"}, {1u << 20, "MiB"}, {1u << 10, "KiB"}};
    for (const auto& [size, unit] : Units) {
        if (bytes >= size && bytes % size == 0)
            return std::to_string(bytes / size) + " " + std::string(unit);
    }
    return std::to_string(bytes) + " bytes";
}

std::string shownPath(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

namespace detail {

std::string quoted(const std::filesystem::path& path) { return "\"" + shownPath(path) + "\""; }

std::string quotedFromHere(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path shown = path.is_relative() ? std::filesystem::current_path(error) / path : path;
    return quoted(error ? path : shown);
}

std::filesystem::path temporaryBeside(const std::filesystem::path& target)
{
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::minstd_rand generator(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ (std::random_device()() << 16)));
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = Letters[generator() % Letters.size()];
    std::filesystem::path name(".");
    name += target.filename().native();
    name += "." + suffix;
    return (target.has_parent_path() ? target.parent_path() : std::filesystem::path(".")) / name;
}

Prefix readBounded(std::size_t limit, std::size_t size, const std::function<std::size_t(char*, std::size_t)>& read)
{
    // One byte past the limit tells a file of exactly limit bytes from a
    // longer one. Read in chunks until a read returns nothing: the size the
    // file reports is not trusted (a file may grow, or report 0 as the files
    // of /proc do). Only a read that came back short holding exactly that size
    // ends it sooner: the file had that size when looked at and no more when
    // read, so a file read once a second costs one read, not two.
    Prefix prefix;
    char chunk[64 * 1024];
    while (prefix.bytes.size() <= limit) {
        const std::size_t wanted = std::min(sizeof chunk, limit + 1 - prefix.bytes.size());
        const std::size_t n = read(chunk, wanted);
        if (n == 0)
            break;
        prefix.bytes.append(chunk, n);
        if (n < wanted && size != 0 && prefix.bytes.size() == size)
            break;
    }
    prefix.whole = prefix.bytes.size() <= limit;
    if (!prefix.whole)
        prefix.bytes.resize(limit);
    return prefix;
}

} // namespace detail

} // namespace files
