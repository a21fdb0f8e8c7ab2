#pragma once

// What the Windows implementation's two files share; not for callers.

#include "platform/files/RegularFile.h"
#include "platform/win32/System.h"

namespace files::win32 {

using ::win32::Handle;
using ::win32::systemMessage;

// Sharing read, write and delete: another program may read, write, rename or
// replace the file while it is held, as on POSIX.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens what path names, following links, for the access asked for. Backup
// semantics let a folder be opened too, so that it is told apart by its kind
// rather than refused as access denied; the security flags keep the server of
// a named pipe from acting as this user.
HANDLE openExisting(const std::filesystem::path& path, DWORD access);

// The kind of what an open handle names.
Kind kindOfHandle(HANDLE handle);

} // namespace files::win32
