// The start-at-login file as the system's own regedit imports it, under
// wine64: the Run value it leaves is the command line that starts the overlay
// in its folder. Windows only.

#include "launcher/StartAtLoginFile.h"
#include "platform/runtime/Utf8.h"
#include "platform/win32/System.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <shellapi.h>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Runs the command line to its end; its exit status.
DWORD runToEnd(std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(
            nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return ::GetLastError() | 0x80000000u;
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return status;
}

// Removes the value the import made, whatever the test finds.
struct RunValueRemoval {
    ~RunValueRemoval() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, RunKey, L"Quillomet"); }
};

TEST(StartAtLoginImport, RegeditLeavesTheCommandLineThatStartsTheOverlayInItsFolder)
{
    const std::wstring folders[] = {L"C:\\高考 倒计时\\程序", L"C:\\", L"D:\\a&b %PATH% ^c"};
    for (const std::wstring& folder : folders) {
        SCOPED_TRACE(runtime::utf8::fromUtf16(std::u16string(folder.begin(), folder.end())));
        test_support::TempFolder workingDir;
        launcher::StartAtLoginFile::write(workingDir.path(), folder);
        const std::filesystem::path file = workingDir.path() / std::filesystem::path(L"开机自启动.reg");

        const RunValueRemoval removal;
        ASSERT_EQ(runToEnd(L"regedit.exe /s \"" + file.wstring() + L"\""), 0u);
        wchar_t value[1024] = {};
        DWORD size = sizeof value;
        ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, RunKey, L"Quillomet", RRF_RT_REG_SZ, nullptr, value, &size),
            ERROR_SUCCESS);

        int count = 0;
        wchar_t** words = ::CommandLineToArgvW(value, &count);
        ASSERT_TRUE(words);
        const std::vector<std::wstring> split(words, words + count);
        ::LocalFree(words);
        const std::wstring overlay = folder + (folder.ends_with(L'\\') ? L"" : L"\\") + L"Quillomet.exe";
        EXPECT_EQ(split, (std::vector<std::wstring>{overlay, folder}));
    }
}

} // namespace
