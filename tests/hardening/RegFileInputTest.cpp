#include "cmd/AutostartFolder.h"
#include "cmd/RegImporter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct BadRegFile {
    const char* name;
    std::string bytes; // nothing: a folder of that name
    bool isFolder = false;
};

// A registry file the importer cannot read changes nothing: the entry written
// by an earlier import stays, no new one appears, and the report names the file.
TEST(RegFileInput, UnreadableRegistryFilesLeaveTheAutostartEntriesAsTheyWere)
{
    const std::string runKey = "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";
    const BadRegFile cases[] = {
        {"empty", ""},
        {"folder", "", true},
        // The program's own file as an older editor saves it: the ANSI code
        // page (GB2312 here) under the "REGEDIT4" header.
        {"gb2312", "REGEDIT4\r\n\r\n" + runKey + "\"\xbf\xaa\xbb\xfa\"=\"Quillomet.exe\"\r\n"},
        // UTF-16 cut short inside a value: decodes, but the line never ends.
        {"utf16 cut",
            std::string("\xff\xfe", 2) +
                [&] {
                    std::string utf16;
                    for (char c : "Windows Registry Editor Version 5.00\r\n\r\n" + runKey + "\"New\"=\"New.e")
                        utf16 += std::string{c, '\0'};
                    return utf16;
                }()},
    };
    for (const BadRegFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        QTemporaryDir config;
        QTemporaryDir app;
        const cmd::AutostartFolder autostart(fs::path(config.path().toStdString()) / "autostart");
        autostart.write("Quillomet", "previous");
        const fs::path regFile = fs::path(app.path().toStdString()) / "bad.reg";
        if (bad.isFolder) {
            fs::create_directory(regFile);
        } else {
            std::ofstream(regFile, std::ios::binary) << bad.bytes;
        }

        std::ostringstream diagnostics;
        EXPECT_FALSE(cmd::RegImporter(autostart, diagnostics).importFile(regFile));
        EXPECT_NE(diagnostics.str().find(regFile.string()), std::string::npos) << diagnostics.str();
        EXPECT_EQ(readAll(autostart.entryPath("Quillomet")), "previous");
        EXPECT_FALSE(fs::exists(autostart.entryPath("New")));
        EXPECT_EQ(std::distance(fs::directory_iterator(autostart.dir()), fs::directory_iterator()), 1);
    }
}

} // namespace
