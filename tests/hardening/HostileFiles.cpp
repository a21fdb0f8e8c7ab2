/*
 * Builds the obstacles that the reader and writer tests put in a file's place. Each entry pairs a
 * maker, run later on a path the test chooses, with the words a refusal must contain, so one loop
 * can cover them all.
 */
#include "tests/hardening/HostileFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace hostile {

namespace {

void writeFile(const fs::path& at, const std::string& bytes) { std::ofstream(at, std::ios::binary) << bytes; }

} // namespace

fs::path endlessDevice(const fs::path& folder)
{
    const fs::path node = folder / "zero-device";
    // A node already in the folder is reused, as a second mknod on that name would fail.
    if (fs::exists(node) || ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        return node;
    if (::geteuid() == 0)
        ADD_FAILURE() << "root could not make a device node in " << folder << "; the system's would be at risk";
    return "/dev/zero";
}

std::vector<Hostile> hostileFiles(const std::string& goodHead, std::size_t bound)
{
    // The bloated file ends one byte past the bound: a head of 10 bytes and a bound of 65536 give
    // 65527 spaces, 65537 bytes in all. The head must not exceed bound + 1, or the unsigned
    // subtraction wraps.
    return {
        {"fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }, "a pipe (FIFO)"},
        {"device link", [](const fs::path& at) { fs::create_symlink(endlessDevice(at.parent_path()), at); },
            "a device"},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, "a folder"},
        {"bloated",
            [goodHead, bound](
                const fs::path& at) { writeFile(at, goodHead + std::string(bound + 1 - goodHead.size(), ' ')); },
            ""},
        {"sparse",
            [goodHead](const fs::path& at) {
                writeFile(at, goodHead);
                fs::resize_file(at, std::uintmax_t(1) << 30);
            },
            ""},
    };
}

} // namespace hostile
