#include "platform/files/RegularFile.h"

#include "platform/files/Internal.h"
#include "platform/files/win32/Handle.h"

#include <algorithm>
#include <utility>
#include <winternl.h>

namespace files {

namespace win32 {

HANDLE openExisting(const std::filesystem::path& path, DWORD access)
{
    return ::CreateFileW(path.c_str(), access, ShareAll, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
}

Kind kindOfHandle(HANDLE handle)
{
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK: {
        // A reparse point still there after the open followed links is one
        // the system does not treat as a link (a cloud or deduplicated file):
        // its content reads as a regular file's, so it counts as one.
        FILE_STANDARD_INFO info{};
        if (!::GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info))
            return Kind::Other; // a volume or disk opened by its device name
        return info.Directory ? Kind::Folder : Kind::Regular;
    }
    case FILE_TYPE_CHAR: return Kind::CharacterDevice; // a console, NUL, a serial port
    case FILE_TYPE_PIPE: return Kind::Pipe; // a pipe or a socket
    default: return Kind::Other;
    }
}

} // namespace win32

namespace {

using win32::Handle;

ReadError::Cause causeOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ReadError::Cause::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return ReadError::Cause::Denied;
    default: return ReadError::Cause::Failed;
    }
}

// Reads the file behind handle (INVALID_HANDLE_VALUE: the open failed with
// openError); shown() names the file in a message.
template <typename Shown> Prefix readOpened(HANDLE handle, DWORD openError, std::size_t limit, const Shown& shown)
{
    const Handle file(handle);
    if (!file.valid()) {
        const ReadError::Cause cause = causeOf(openError);
        if (cause == ReadError::Cause::Missing)
            throw ReadError(cause, "The file " + detail::quoted(shown()) + " does not exist.");
        throw ReadError(cause,
            "The file " + detail::quoted(shown()) +
                " could not be opened for reading: " + win32::systemMessage(openError) + ".");
    }
    const Kind kind = win32::kindOfHandle(file.get());
    if (kind != Kind::Regular) {
        throw ReadError(ReadError::Cause::NotRegular,
            detail::quoted(shown()) + " is " + std::string(kindName(kind)) +
                ", not a regular file, so it is not read.");
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        throw ReadError(ReadError::Cause::Failed,
            "The file " + detail::quoted(shown()) +
                " could not be looked at: " + win32::systemMessage(::GetLastError()) + ".");
    }
    const auto hint = static_cast<std::size_t>(size.QuadPart > 0 ? size.QuadPart : 0);
    return detail::readBounded(limit, hint, [&](char* buffer, std::size_t wanted) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, static_cast<DWORD>(wanted), &got, nullptr)) {
            throw ReadError(ReadError::Cause::Failed,
                "The file " + detail::quoted(shown()) +
                    " could not be read: " + win32::systemMessage(::GetLastError()) + ".");
        }
        return static_cast<std::size_t>(got);
    });
}

Prefix readAt(const std::filesystem::path& path, std::size_t limit)
{
    HANDLE handle = win32::openExisting(path, GENERIC_READ);
    const DWORD error = handle == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
    return readOpened(handle, error, limit, [&] { return path; });
}

// True for a name of files below a folder, without a root, a drive, "." or
// "..": a name the system can look up relative to the held folder.
bool isBelow(const std::filesystem::path& name)
{
    if (name.empty() || name.has_root_name() || name.has_root_directory())
        return false;
    return std::none_of(name.begin(), name.end(),
        [](const std::filesystem::path& part) { return part.empty() || part == L"." || part == L".."; });
}

// Opens name in the held folder itself, as openat does on POSIX: the folder
// handle is the root of the name, so a folder renamed or moved is followed
// (also under Wine, whose final path of a handle stays the one it was opened
// by) and no path is built in between. Shares, follows links and keeps a
// pipe's server from acting as this user, as openExisting does.
HANDLE openIn(HANDLE folder, const std::filesystem::path& name, DWORD& error)
{
    std::wstring text = name.native();
    std::replace(text.begin(), text.end(), L'/', L'\\');
    UNICODE_STRING ntName{};
    ntName.Buffer = text.data();
    ntName.Length = static_cast<USHORT>(text.size() * sizeof(wchar_t));
    ntName.MaximumLength = ntName.Length;
    SECURITY_QUALITY_OF_SERVICE quality{};
    quality.Length = sizeof quality;
    quality.ImpersonationLevel = SecurityIdentification;
    quality.ContextTrackingMode = SECURITY_STATIC_TRACKING;
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &ntName, OBJ_CASE_INSENSITIVE, folder, nullptr);
    attributes.SecurityQualityOfService = &quality;
    IO_STATUS_BLOCK io{};
    HANDLE handle = INVALID_HANDLE_VALUE;
    const NTSTATUS status = ::NtCreateFile(&handle, GENERIC_READ | SYNCHRONIZE, &attributes, &io, nullptr, 0,
        win32::ShareAll, FILE_OPEN, FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT, nullptr, 0);
    if (status < 0) {
        error = ::RtlNtStatusToDosError(status);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

HANDLE openFolder(const std::filesystem::path& path)
{
    // Attributes only: enough to ask where the folder is, and holding it
    // keeps no one from renaming, moving or removing it.
    HANDLE handle = win32::openExisting(path.empty() ? std::filesystem::path(L".") : path, FILE_READ_ATTRIBUTES);
    if (handle != INVALID_HANDLE_VALUE && win32::kindOfHandle(handle) != Kind::Folder) {
        ::CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

HANDLE handleOf(std::intptr_t stored) { return reinterpret_cast<HANDLE>(stored); }

} // namespace

Kind kindOf(const std::filesystem::path& path)
{
    const Handle handle(win32::openExisting(path, FILE_READ_ATTRIBUTES));
    return handle.valid() ? win32::kindOfHandle(handle.get()) : Kind::Missing;
}

Prefix readRegularFile(const std::filesystem::path& path, std::size_t limit) { return readAt(path, limit); }

Folder::Folder(const std::filesystem::path& path)
    : m_path(path)
    , m_handle(reinterpret_cast<std::intptr_t>(openFolder(path)))
{
}

Folder::Folder(Folder&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_handle(std::exchange(other.m_handle, reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)))
{
}

Folder::~Folder()
{
    if (handleOf(m_handle) != INVALID_HANDLE_VALUE)
        ::CloseHandle(handleOf(m_handle));
}

std::filesystem::path Folder::path() const
{
    if (handleOf(m_handle) == INVALID_HANDLE_VALUE)
        return m_path;
    std::wstring now(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handleOf(m_handle), now.data(), static_cast<DWORD>(now.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return m_path;
        if (length < now.size()) {
            now.resize(length);
            break;
        }
        now.resize(length); // the size needed, the closing null included
    }
    // The answer has the \\?\ form. A path short enough for every call and
    // every message is given as a user writes it; a longer one keeps the form
    // that lets the calls reach it.
    constexpr std::wstring_view Unc = L"\\\\?\\UNC\\", Local = L"\\\\?\\";
    if (now.size() < MAX_PATH) {
        if (now.starts_with(Unc))
            return L"\\\\" + now.substr(Unc.size());
        if (now.starts_with(Local))
            return now.substr(Local.size());
    }
    return now;
}

Prefix readRegularFile(const Folder& folder, const std::filesystem::path& name, std::size_t limit)
{
    if (handleOf(folder.m_handle) == INVALID_HANDLE_VALUE || !isBelow(name))
        return readAt(folder.path() / name, limit);
    DWORD error = 0;
    HANDLE handle = openIn(handleOf(folder.m_handle), name, error);
    return readOpened(handle, error, limit, [&] { return folder.path() / name; });
}

} // namespace files
