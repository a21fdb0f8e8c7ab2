#include "launcher/StartAtLoginFile.h"

#include "platform/process/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using launcher::StartAtLoginFile;

// UTF-16LE with its byte order mark, as the shipped registry files are kept.
std::string utf16le(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The shipped 开机自启动.reg with the value given, written out by hand.
std::string regFile(std::u16string_view value)
{
    return utf16le(std::u16string(u"Windows Registry Editor Version 5.00\r\n"
                                  u"\r\n"
                                  u"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
                                  u"\"Quillomet\"=\"") +
        std::u16string(value) + u"\"\r\n\r\n");
}

// The command line quotes the overlay's path only where it needs it and the
// folder always, each by the Windows command-line rules; the .reg file then
// doubles every backslash and escapes every quote, and nothing else: & % ^
// reach no interpreter.
TEST(StartAtLoginFile, NamesTheOverlayInItsFolderAndTheFolderAsItsArgument)
{
    struct Case {
        const char* what;
        const char* folder; // UTF-8
        const char* commandLine;
        std::u16string_view value; // as the .reg file holds it
    };
    const Case cases[] = {
        {"a plain folder", R"(C:\Quillomet)", R"(C:\Quillomet\Quillomet.exe "C:\Quillomet")",
            uR"(C:\\Quillomet\\Quillomet.exe \"C:\\Quillomet\")"},
        {"spaces", R"(C:\Program Files\Quillomet)",
            R"("C:\Program Files\Quillomet\Quillomet.exe" "C:\Program Files\Quillomet")",
            uR"(\"C:\\Program Files\\Quillomet\\Quillomet.exe\" \"C:\\Program Files\\Quillomet\")"},
        // The folder's own backslash before the closing quote is doubled, so
        // the quote still closes: the argument is C:\ again.
        {"a drive root", R"(C:\)", R"(C:\Quillomet.exe "C:\\")", uR"(C:\\Quillomet.exe \"C:\\\\\")"},
        {"Chinese names with a space", R"(D:\高考 倒计时\程序)",
            R"("D:\高考 倒计时\程序\Quillomet.exe" "D:\高考 倒计时\程序")",
            uR"(\"D:\\高考 倒计时\\程序\\Quillomet.exe\" \"D:\\高考 倒计时\\程序\")"},
        {"& % ^ as they are", R"(E:\a&b %PATH% ^c)", R"("E:\a&b %PATH% ^c\Quillomet.exe" "E:\a&b %PATH% ^c")",
            uR"(\"E:\\a&b %PATH% ^c\\Quillomet.exe\" \"E:\\a&b %PATH% ^c\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StartAtLoginFile::commandLine(c.folder), c.commandLine);
        EXPECT_EQ(StartAtLoginFile::bytes(c.folder), regFile(c.value));
        // The system gives the overlay its path and the folder back.
        const std::string folder = c.folder;
        const std::string overlay = folder + (folder.ends_with('\\') ? "" : "\\") + "Quillomet.exe";
        EXPECT_EQ(process::splitCommandLine(c.commandLine), (std::vector<std::string>{overlay, folder}));
    }
}

TEST(StartAtLoginFile, ChineseFolderNamesAreUtf16Units)
{
    // 高 U+9AD8, 考 U+8003: each one unit, low byte first.
    const std::string bytes = StartAtLoginFile::bytes("C:\\高考");
    const std::string expected = std::string("C\0:\0\\\0\\\0\xD8\x9A\x03\x80\\\0\\\0", 16);
    EXPECT_NE(bytes.find(expected), std::string::npos);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\r\0\n\0\r\0\n\0", 8));
}

} // namespace
