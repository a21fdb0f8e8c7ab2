/*
 * Runs the importer on .reg files written into a temporary folder and checks the .desktop entries
 * and messages that result. The fixture keeps two folders apart: one holds the autostart folder
 * the entries go to, the other the .reg files and the programs they name. A test writes a file,
 * calls import, then reads the entry back through the desktop entry parser, so the checks compare
 * argument lists and not raw text. The return value tells whether the import succeeded; a warning
 * can stand in the diagnostics even when it is true.
 */
#include "cmd/RegImporter.h"

#include "cmd/DesktopEntry.h"
#include "tests/support/ProcessTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace process_test;

const std::string Header = "Windows Registry Editor Version 5.00\r\n\r\n";
const std::string RunKey = "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";

class RegImporterTest : public ::testing::Test {
protected:
    // Builds a new importer for each call, so that nothing but the folders on disk carries over
    // from one import to the next.
    bool import(const fs::path& regFile)
    {
        // Without this reset the messages of an earlier import in the same test would satisfy, or
        // spoil, the checks on this one.
        m_diagnostics.str("");
        return cmd::RegImporter(cmd::AutostartFolder(m_config / "autostart"), m_diagnostics).importFile(regFile);
    }

    fs::path entry(const std::string& name) const { return m_config / "autostart" / (name + ".desktop"); }

    // Gives the program and its arguments as separate strings, with the quoting of Exec undone. A
    // missing Exec key and a value that does not parse both come back as an empty list, so compare
    // with the full expected list.
    std::vector<std::string> execOf(const std::string& name) const
    {
        const std::string text = readFile(entry(name));
        const auto exec = cmd::desktopEntryValue(text, "Exec");
        return exec ? cmd::parseExecValue(*exec).value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    }

    std::string diagnostics() const { return m_diagnostics.str(); }

    TempDir m_config;
    TempDir m_app;
    std::ostringstream m_diagnostics;
};

TEST_F(RegImporterTest, WritesAndRemovesEntriesFromEitherEncoding)
{
    const std::string on = Header + RunKey + "\"Quillomet\"=\"Quillomet.exe\"\r\n";
    const std::string off = Header + RunKey + "\"Quillomet\"=-\r\n";
    // The lambdas capture nothing and therefore convert to plain function pointers, which lets one
    // array hold them all.
    const std::pair<const char*, std::string (*)(const std::string&)> encodings[] = {
        {"UTF-16LE", [](const std::string& text) { return utf16le(text); }},
        {"UTF-8", [](const std::string& text) { return text; }},
        {"UTF-8 with BOM", [](const std::string& text) { return "\xEF\xBB\xBF" + text; }},
    };
    // The copy has no .exe ending although the registry value says Quillomet.exe: the entry has to
    // name the file without it. The program must exist here, because a missing one brings a
    // warning and the diagnostics are expected to be empty.
    copyExecutable(probeProgram(), m_app / "Quillomet");
    for (const auto& [encoding, encode] : encodings) {
        writeFile(m_app / "on.reg", encode(on));
        writeFile(m_app / "off.reg", encode(off));
        ASSERT_TRUE(import(m_app / "on.reg")) << encoding << ": " << diagnostics();
        EXPECT_EQ(diagnostics(), "") << encoding;
        EXPECT_EQ(execOf("Quillomet"), std::vector<std::string>{(m_app / "Quillomet").string()}) << encoding;
        EXPECT_EQ(cmd::desktopEntryValue(readFile(entry("Quillomet")), "Path"), m_app.path().string());
        ASSERT_TRUE(import(m_app / "off.reg")) << encoding << ": " << diagnostics();
        EXPECT_FALSE(fs::exists(entry("Quillomet"))) << encoding;
    }
    // The last round of the loop has already removed the entry, so this import finds nothing to
    // delete.
    EXPECT_TRUE(import(m_app / "off.reg")) << "removing an entry that is not there is no fault";
}

TEST_F(RegImporterTest, KeepsCommandArgumentsAndAbsolutePrograms)
{
    // Once the C++ escapes are gone the file holds \"two words\" inside the value; undoing the
    // registry's own escapes leaves plain quotes, which keep the two words together as one
    // argument. The absolute path loses its .exe but is not put under the folder of the .reg file.
    writeFile(m_app / "a.reg",
        Header + RunKey +
            "\"Args\"=\"Quillomet.exe --quiet \\\"two words\\\"\"\r\n"
            "\"Absolute\"=\"/usr/bin/true.exe\"\r\n");
    ASSERT_TRUE(import(m_app / "a.reg")) << diagnostics();
    EXPECT_EQ(execOf("Args"), (std::vector<std::string>{(m_app / "Quillomet").string(), "--quiet", "two words"}));
    EXPECT_EQ(execOf("Absolute"), std::vector<std::string>{"/usr/bin/true"});
    EXPECT_NE(diagnostics().find("not an executable file"), std::string::npos)
        << "a missing program is worth a warning: " << diagnostics();
}

TEST_F(RegImporterTest, OtherKeysAndValueKindsAreReportedAndIgnored)
{
    writeFile(m_app / "mixed.reg",
        Header +
            "[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
            "\"X\"=\"y\"\r\n" +
            RunKey +
            "\"Number\"=dword:00000001\r\n"
            "@=\"default\"\r\n"
            "\"Quillomet\"=\"Quillomet\"\r\n"
            "[-HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n");
    fs::create_directories(m_config / "autostart");
    writeFile(entry("Unrelated"), "[Desktop Entry]\n");
    ASSERT_TRUE(import(m_app / "mixed.reg")) << diagnostics();
    const std::string messages = diagnostics();
    const fs::path file = m_app / "mixed.reg";
    for (const int line : {3, 6, 7, 9})
        EXPECT_NE(messages.find(file.string() + ":" + std::to_string(line) + ":"), std::string::npos)
            << "line " << line << " not reported in:\n"
            << messages;
    EXPECT_NE(messages.find("HKEY_LOCAL_MACHINE\\Software\\Other"), std::string::npos) << messages;
    EXPECT_TRUE(fs::exists(entry("Quillomet")));
    EXPECT_FALSE(fs::exists(entry("Number")));
    EXPECT_TRUE(fs::exists(entry("Unrelated"))) << "deleting the whole key must not wipe the autostart folder";
}

TEST_F(RegImporterTest, AFaultyFileChangesNothing)
{
    fs::create_directories(m_config / "autostart");
    writeFile(entry("Quillomet"), "previous");
    writeFile(m_app / "bad.reg", Header + RunKey + "\"Quillomet\"=-\r\n\"New\"=\"New.exe\"\r\n\"Cut\"=\"Quill");
    EXPECT_FALSE(import(m_app / "bad.reg"));
    EXPECT_NE(diagnostics().find((m_app / "bad.reg").string() + ":6:"), std::string::npos) << diagnostics();
    EXPECT_NE(diagnostics().find("nothing was imported"), std::string::npos) << diagnostics();
    EXPECT_EQ(readFile(entry("Quillomet")), "previous");
    EXPECT_FALSE(fs::exists(entry("New")));
}

TEST_F(RegImporterTest, ValueNamesCannotLeaveTheAutostartFolder)
{
    fs::create_directories(m_config / "autostart");
    // Joined to the folder unchecked, "../escape" would become escape.desktop beside autostart,
    // and "a/b" would need a folder named a. Unlike a syntax fault, a refused name does not stop
    // the rest: the import returns false, but the last value is still written.
    writeFile(m_app / "names.reg",
        Header + RunKey +
            "\"../escape\"=\"Quillomet\"\r\n"
            "\"a/b\"=\"Quillomet\"\r\n"
            "\"..\"=\"Quillomet\"\r\n"
            "\"\"=\"Quillomet\"\r\n"
            "\"Fine 高考\"=\"Quillomet\"\r\n");
    EXPECT_FALSE(import(m_app / "names.reg"));
    EXPECT_NE(diagnostics().find("cannot name an autostart entry"), std::string::npos) << diagnostics();
    EXPECT_FALSE(fs::exists(m_config / "escape.desktop"));
    EXPECT_FALSE(fs::exists(m_config / "autostart" / "a"));
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(m_config / "autostart"))
        names.push_back(file.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Fine 高考.desktop"}) << "and no temporary file is left";
}

TEST_F(RegImporterTest, FollowsTheFolderItIsImportedFrom)
{
    const fs::path first = m_app / "first place";
    const fs::path moved = m_app / "moved here";
    fs::create_directory(first);
    writeFile(first / "on.reg", utf16le(Header + RunKey + "\"Quillomet\"=\"Quillomet.exe\"\r\n"));
    ASSERT_TRUE(import(first / "on.reg")) << diagnostics();
    EXPECT_EQ(execOf("Quillomet"), std::vector<std::string>{(first / "Quillomet").string()});
    // The same bytes are imported from a new path, so the changed Exec can come only from where
    // the file lies. The second import also shows that an existing entry is replaced.
    fs::rename(first, moved);
    ASSERT_TRUE(import(moved / "on.reg")) << diagnostics();
    EXPECT_EQ(execOf("Quillomet"), std::vector<std::string>{(moved / "Quillomet").string()});
}

TEST_F(RegImporterTest, PercentInTheFolderIsWrittenFaithfullyWithAWarning)
{
    // In an Exec value a percent sign starts a field code, and %f stands for a file. The folder
    // name must therefore be escaped when written, and it has to read back unchanged.
    const fs::path folder = m_app / "100% %f";
    fs::create_directory(folder);
    writeFile(folder / "on.reg", Header + RunKey + "\"Quillomet\"=\"Quillomet\"\r\n");
    ASSERT_TRUE(import(folder / "on.reg")) << diagnostics();
    EXPECT_EQ(execOf("Quillomet"), std::vector<std::string>{(folder / "Quillomet").string()});
    EXPECT_NE(diagnostics().find("holds '%'"), std::string::npos) << diagnostics();
}

TEST_F(RegImporterTest, RefusesAFolderNameNoEntryCanHold)
{
    // A lone E9 byte is legal in a Linux file name but is not valid UTF-8, so the path cannot be
    // put into an entry.
    const fs::path folder = m_app / "latin1-\xE9";
    fs::create_directory(folder);
    writeFile(folder / "on.reg", Header + RunKey + "\"Quillomet\"=\"Quillomet\"\r\n");
    EXPECT_FALSE(import(folder / "on.reg"));
    EXPECT_NE(diagnostics().find("not UTF-8"), std::string::npos) << diagnostics();
    EXPECT_FALSE(fs::exists(entry("Quillomet")));
}

TEST_F(RegImporterTest, MissingAndUndecodableFilesAreNamed)
{
    // Dropping the first two bytes removes the byte-order mark, leaving UTF-16 text that does not
    // announce itself.
    writeFile(m_app / "utf16-no-bom.reg", utf16le(Header).substr(2));
    for (const char* name : {"missing.reg", "utf16-no-bom.reg"}) {
        EXPECT_FALSE(import(m_app / name));
        EXPECT_NE(diagnostics().find((m_app / name).string()), std::string::npos) << diagnostics();
    }
}

} // namespace
