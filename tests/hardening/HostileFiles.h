#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hostile {

namespace fs = std::filesystem;

// A thing put in the place of a file a program reads or writes.
struct Hostile {
    const char* name;
    std::function<void(const fs::path& at)> make;
    // What a refusal must say it is ("a pipe (FIFO)", ...); empty for a
    // regular file that is simply too big.
    std::string kind;
};

// The hostile files that once made readers hang, spin or eat memory: a pipe
// with no writer, a link to an endless device, a folder, and two regular
// files that begin with good content but run past the reader's bound: one
// written out (bloated), one a hole of 1 GiB (sparse, costing no disk).
std::vector<Hostile> hostileFiles(const std::string& goodHead, std::size_t bound);

// A character device that reads without end (as /dev/zero does) for a link
// to point at. Made in folder where the system lets the test make device
// nodes, so that a writer that wrongly replaced it could harm nothing else;
// otherwise the system's own, which only root could replace.
fs::path endlessDevice(const fs::path& folder);

} // namespace hostile
