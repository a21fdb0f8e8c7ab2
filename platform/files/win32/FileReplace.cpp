#include "platform/files/FileReplace.h"

#include "platform/files/Internal.h"
#include "platform/files/RegularFile.h"
#include "platform/files/win32/Handle.h"

#include <algorithm>

namespace files {

namespace fs = std::filesystem;

namespace {

using win32::Handle;

WriteError::Cause causeOf(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return WriteError::Cause::Denied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return WriteError::Cause::DiskFull;
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return WriteError::Cause::DeviceIo;
    default: return WriteError::Cause::Failed;
    }
}

WriteError failure(DWORD error, bool kept, const std::string& message)
{
    return WriteError(causeOf(error), static_cast<int>(error), kept, message);
}

// Writes every byte from the handle's position, going on after a short
// write; returns 0, or the error of the write that failed.
DWORD writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), wanted, &written, nullptr))
            return ::GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return 0;
}

struct Temporary {
    HANDLE handle = INVALID_HANDLE_VALUE;
    fs::path path;
    DWORD error = 0; // why none could be made
};

Temporary makeTemporary(const fs::path& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        Temporary temporary;
        temporary.path = detail::temporaryBeside(target);
        // CREATE_NEW makes a file of its own, never one that is there (nor a
        // link's target); no sharing until it is renamed into place.
        temporary.handle = ::CreateFileW(
            temporary.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (temporary.handle != INVALID_HANDLE_VALUE)
            return temporary;
        temporary.error = ::GetLastError();
        if (temporary.error != ERROR_FILE_EXISTS && temporary.error != ERROR_ALREADY_EXISTS)
            return temporary;
    }
    return Temporary{INVALID_HANDLE_VALUE, {}, ERROR_FILE_EXISTS};
}

WriteError notRegular(const fs::path& path, Kind kind)
{
    return WriteError(WriteError::Cause::NotRegular, 0, true,
        detail::quotedFromHere(path) + " is " + std::string(kindName(kind)) +
            ", not a regular file, so it was not written and nothing "
            "was replaced.");
}

void writeInPlace(const fs::path& path, std::string_view bytes)
{
    const Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, win32::ShareAll, nullptr, OPEN_EXISTING,
        SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        throw failure(error, true,
            "The file " + detail::quotedFromHere(path) + " could not be written: " + win32::systemMessage(error) +
                ". Its folder must let a new file be made in it, or the file itself must be writable.");
    }
    const Kind kind = win32::kindOfHandle(file.get());
    if (kind != Kind::Regular)
        throw notRegular(path, kind);
    // The new bytes go over the old ones before anything is cut off, so a
    // write refused at once (a full disk) leaves the old content whole.
    DWORD error = writeAll(file.get(), bytes);
    const char* step = "write";
    if (error == 0 && !::SetEndOfFile(file.get())) {
        error = ::GetLastError();
        step = "truncate";
    }
    if (error == 0 && !::FlushFileBuffers(file.get())) {
        error = ::GetLastError();
        step = "sync";
    }
    if (error != 0) {
        throw failure(error, false,
            "The file " + detail::quotedFromHere(path) + " could not be written in place (" + step +
                "): " + win32::systemMessage(error) + ". It may hold part of the new content.");
    }
}

// Moves from over to, replacing it. Windows refuses to replace a file while
// any program has it open, even one that shares it for deletion: a reader of
// the old content for a moment (the overlay's tick, a virus scanner) would
// make the write fail. So a refused rename is tried again, every 10 ms for
// up to two seconds, before it counts as failed.
DWORD renameOver(const fs::path& from, const fs::path& to)
{
    constexpr int Attempts = 200;
    constexpr DWORD PauseMs = 10;
    DWORD error = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        error = ::GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
            break;
        ::Sleep(PauseMs);
    }
    return error;
}

} // namespace

void replaceFile(const fs::path& path, std::string_view bytes, const ReplaceOptions& options)
{
    const Kind kind = kindOf(path);
    if (kind != Kind::Missing && kind != Kind::Regular)
        throw notRegular(path, kind);
    const bool exists = kind == Kind::Regular;

    Temporary temporary = makeTemporary(path);
    if (temporary.handle == INVALID_HANDLE_VALUE) {
        const DWORD error = temporary.error;
        if (options.inPlaceWhereFolderRefuses && exists && error == ERROR_ACCESS_DENIED)
            return writeInPlace(path, bytes);
        throw failure(error, true,
            "The file " + detail::quotedFromHere(path) + " could not be written: no new file can be made beside it (" +
                win32::systemMessage(error) + "). Its old content is kept.");
    }

    Handle file(temporary.handle);
    DWORD error = writeAll(file.get(), bytes);
    if (error == 0 && !::FlushFileBuffers(file.get()))
        error = ::GetLastError();
    if (error == 0 && !file.close())
        error = ::GetLastError();
    // Only the owner's write bit means anything here: without it the file is
    // read-only. A read-only file can still be renamed.
    const bool readOnly = options.mode && (*options.mode & 0200) == 0;
    if (error == 0 && readOnly && !::SetFileAttributesW(temporary.path.c_str(), FILE_ATTRIBUTE_READONLY))
        error = ::GetLastError();
    // One rename, for a new file and an old one alike; write-through returns
    // once the rename is on the disk, as the folder's sync does on POSIX.
    if (error == 0)
        error = renameOver(temporary.path, path);
    if (error != 0) {
        if (file.valid())
            file.close();
        // A read-only file cannot be removed: the attribute goes first.
        std::string left;
        if (!::SetFileAttributesW(temporary.path.c_str(), FILE_ATTRIBUTE_NORMAL) ||
            !::DeleteFileW(temporary.path.c_str())) {
            left = " The temporary file " + detail::quotedFromHere(temporary.path) +
                " could not be removed: " + win32::systemMessage(::GetLastError()) + ".";
        }
        throw failure(error, true,
            "The file " + detail::quotedFromHere(path) + " could not be written: " + win32::systemMessage(error) +
                ". Its old content is kept." + left);
    }
}

} // namespace files
