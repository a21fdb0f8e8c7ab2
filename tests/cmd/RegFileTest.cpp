/*
 * Checks how registry files are read, stage by stage: decodeRegBytes turns raw bytes into UTF-8
 * text, parseRegText turns text into keys and values, and readRegFile starts from a file on disk.
 * The stages report faults differently. Decoding throws std::invalid_argument, parsing returns a
 * document that lists its errors with line numbers, and reading throws RegFileError with the
 * file's path in the message. Most expectations on messages look for a fragment, so the wording
 * around it may change.
 */
#include "cmd/RegFile.h"

#include "tests/support/ProcessTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace process_test;
using cmd::RegValue;

const std::string Header = "Windows Registry Editor Version 5.00\r\n";

TEST(RegFile, DecodesUtf16LeAndUtf8)
{
    // The emoji lies outside the 16-bit range: UTF-16 stores it as a surrogate pair, which must
    // come back as one four-byte UTF-8 character.
    const std::string text = Header + "\"高考\"=\"倒计时 😀\"\r\n";
    EXPECT_EQ(cmd::decodeRegBytes(utf16le(text)), text);
    // The UTF-8 byte order mark is optional and does not show up in the decoded text.
    EXPECT_EQ(cmd::decodeRegBytes("\xEF\xBB\xBF" + text), text);
    EXPECT_EQ(cmd::decodeRegBytes(text), text);
}

TEST(RegFile, RejectsBytesThatAreNotRegistryText)
{
    const std::string utf16 = utf16le(Header);
    // The explicit lengths keep the NUL bytes that a plain literal would end at. In the broken
    // UTF-16 case the high surrogate D800 is followed by 0041 instead of a low surrogate. The last
    // case holds a lone E9, which opens a three-byte UTF-8 sequence that the quote after it
    // breaks.
    const std::pair<std::string, const char*> cases[] = {
        {"", "is empty"},
        {utf16.substr(0, utf16.size() - 1), "cut off"},
        {utf16.substr(2), "without its byte order mark"},
        {"\xFE\xFF" + std::string("\0W", 2), "big-endian"},
        {"\xFF\xFE" + std::string("\x00\xD8\x41\x00", 4), "broken UTF-16"},
        {Header + "\"a\"=\"caf\xE9\"\r\n", "invalid byte on line 2"},
    };
    for (const auto& [bytes, expected] : cases) {
        try {
            cmd::decodeRegBytes(bytes);
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << expected;
        } catch (const std::invalid_argument& fault) {
            EXPECT_NE(std::string(fault.what()).find(expected), std::string::npos) << fault.what();
        }
    }
}

TEST(RegFile, ParsesKeysAndValues)
{
    const std::string text = "\r\n" + Header +
        "; a comment\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
        "\"Quillomet\"=\"Quillomet.exe\"\r\n"
        "  \"With \\\"quotes\\\" and \\\\\" = \"C:\\\\Program Files\\\\x.exe \\\"arg\\\"\"  ; trailing note\r\n"
        "\"Gone\"=-\r\n"
        "@=\"default\"\r\n"
        "\"Number\"=dword:0000002a\n"
        "\"Bytes\"=hex(2):41,00,\\\n"
        "   42,00\r\n"
        "[-HKCU\\Software\\Old]\r\n"
        "\"Empty\"=\"\"";
    const cmd::RegDocument document = cmd::parseRegText(text);
    // The message is built only when the assertion fails, and then the list has a first element.
    ASSERT_TRUE(document.errors.empty()) << document.errors.front().line << ": " << document.errors.front().message;
    ASSERT_EQ(document.keys.size(), 2u);

    const cmd::RegKey& run = document.keys[0];
    EXPECT_EQ(run.line, 5);
    EXPECT_FALSE(run.deleteKey);
    EXPECT_EQ(run.path, "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    // Six values from seven lines, because the hex value continues on a second line.
    ASSERT_EQ(run.values.size(), 6u);
    EXPECT_EQ(run.values[0].name, "Quillomet");
    EXPECT_EQ(run.values[0].data, "Quillomet.exe");
    EXPECT_EQ(run.values[0].line, 6);
    EXPECT_EQ(run.values[1].name, "With \"quotes\" and \\");
    EXPECT_EQ(run.values[1].data, "C:\\Program Files\\x.exe \"arg\"");
    EXPECT_EQ(run.values[2].kind, RegValue::Kind::Delete);
    EXPECT_TRUE(run.values[3].isDefault);
    EXPECT_EQ(run.values[3].data, "default");
    EXPECT_EQ(run.values[4].kind, RegValue::Kind::Other);
    EXPECT_EQ(run.values[5].kind, RegValue::Kind::Other);
    // Joined across the line break: the trailing backslash and the next line's indent are gone,
    // and the data stays text instead of being converted to bytes.
    EXPECT_EQ(run.values[5].data, "hex(2):41,00,42,00");

    const cmd::RegKey& old = document.keys[1];
    // The leading minus becomes this flag and is not part of the path; values below such a key are
    // still collected.
    EXPECT_TRUE(old.deleteKey);
    EXPECT_EQ(cmd::normalizeKeyPath(old.path), "HKEY_CURRENT_USER\\Software\\Old");
    ASSERT_EQ(old.values.size(), 1u);
    // An empty string is a value like any other, not a deletion.
    EXPECT_EQ(old.values[0].data, "");
}

TEST(RegFile, ReportsEachFaultWithItsLine)
{
    const std::pair<std::string, std::pair<int, const char*>> cases[] = {
        {"", {0, "header"}},
        {"Windows Registry Ed", {1, "header"}},
        {"REGEDIT4\r\n", {1, "REGEDIT4"}},
        {Header + "\"a\"=\"b\"\r\n", {2, "before any [key]"}},
        {Header + "[HKEY_CURRENT_USER\\Soft", {2, "not closed"}},
        {Header + "[]\r\n", {2, "empty"}},
        {Header + "[HKCU\\A]\r\n\"Quillomet\"=\"Quillo", {3, "closing quote"}},
        {Header + "[HKCU\\A]\r\n\"Quillo", {3, "closing quote"}},
        {Header + "[HKCU\\A]\r\n\"a\" \"b\"\r\n", {3, "'='"}},
        {Header + "[HKCU\\A]\r\n\"a\"=\"b\" c\r\n", {3, "after the string"}},
        {Header + "[HKCU\\A]\r\n\"a\"=dword:2a\r\n", {3, "dword"}},
        {Header + "[HKCU\\A]\r\n\"a\"=hex:1,2\r\n", {3, "hex"}},
        {Header + "[HKCU\\A]\r\n\"a\"=b\r\n", {3, "string"}},
        {Header + "[HKCU\\A]\r\ngarbage\r\n", {3, "expected"}},
    };
    for (const auto& [text, expected] : cases) {
        const cmd::RegDocument document = cmd::parseRegText(text);
        // One fault must give exactly one error, without follow-up errors; this also guards the
        // index below.
        ASSERT_EQ(document.errors.size(), 1u) << text;
        EXPECT_EQ(document.errors[0].line, expected.first) << text;
        EXPECT_NE(document.errors[0].message.find(expected.second), std::string::npos) << document.errors[0].message;
    }
}

TEST(RegFile, NormalizesKeyPaths)
{
    // The short root name is expanded whatever its case, doubled backslashes shrink to one and a
    // trailing one is dropped.
    EXPECT_EQ(cmd::normalizeKeyPath("HKCU\\Software\\\\X\\"), "HKEY_CURRENT_USER\\Software\\X");
    EXPECT_EQ(cmd::normalizeKeyPath("hkcu\\A"), "HKEY_CURRENT_USER\\A");
    EXPECT_EQ(cmd::normalizeKeyPath("HKEY_LOCAL_MACHINE\\A"), "HKEY_LOCAL_MACHINE\\A");
}

TEST(RegFile, ReadingNamesTheFile)
{
    TempDir dir;
    // A byte order mark and half a code unit, so decoding fails with the same reason as in the
    // test of raw bytes.
    writeFile(dir / "broken.reg", "\xFF\xFE\x57");
    const std::pair<fs::path, const char*> cases[] = {
        {dir / "missing.reg", "does not exist"},
        {dir / "broken.reg", "cut off"},
    };
    for (const auto& [file, reason] : cases) {
        try {
            cmd::readRegFile(file);
            ADD_FAILURE() << file;
        } catch (const cmd::RegFileError& fault) {
            const std::string message = fault.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(reason), std::string::npos) << message;
        }
    }
}

} // namespace
