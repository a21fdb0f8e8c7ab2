#include "cmd/DesktopEntry.h"

#include "tests/support/ProcessTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace process_test;
using cmd::execValue;
using cmd::parseExecValue;

// Folder names that would change what runs if a quote or escape were missing.
const std::vector<std::string> HostileTexts = {
    "/home/user/plain/Quillomet",
    "/home/user/with space/Quillomet",
    "/home/user/\"quoted\"/Quillomet",
    "/home/user/it's/Quillomet",
    "/home/user/$HOME/Quillomet",
    "/home/user/${HOME}/Quillomet",
    "/home/user/`id`/Quillomet",
    "/home/user/$(id)/Quillomet",
    "/home/user/back\\slash/Quillomet",
    "/home/user/trailing\\",
    "/home/user/\\\\double\\\"/Quillomet",
    "/home/user/高考 倒计时/Quillomet",
    "/home/user/100%/%f %u %%/Quillomet",
    "/home/user/; rm -rf ~ &|<>*?#()~/Quillomet",
    "/home/user/tab\there/new\nline/cr\r/Quillomet",
    " leading blank",
    "",
};

TEST(DesktopEntry, ExecOfHostileTextsReadsBackUnchanged)
{
    for (const std::string& text : HostileTexts) {
        const std::vector<std::string> argv{text, "--flag", text};
        const std::string value = execValue(argv);
        EXPECT_EQ(value.find('\n'), std::string::npos) << "an entry line must stay one line: " << value;
        EXPECT_EQ(parseExecValue(value), argv) << value;
    }
}

TEST(DesktopEntry, ExecQuotesThenEscapesTheValue)
{
    // Worked out by hand: the argument is quoted with \ before " ` $ \ and %
    // doubled; then each backslash of the line is doubled for the string value.
    EXPECT_EQ(execValue({R"(/a b/$x`y"z\w%/Q)"}), R"("/a b/\\$x\\`y\\"z\\\\w%%/Q")");
    EXPECT_EQ(execValue({"/opt/高考/Quillomet", "-v"}), R"("/opt/高考/Quillomet" "-v")");
    EXPECT_EQ(execValue({"/x\ny"}), R"("/x\ny")");
}

TEST(DesktopEntry, ExecReaderFollowsTheEntryRules)
{
    using Argv = std::vector<std::string>;
    const std::pair<const char*, Argv> valid[] = {
        {"prog", {"prog"}},
        {"prog  arg1 \"two words\"", {"prog", "arg1", "two words"}},
        {R"("a\\\\b")", {R"(a\b)"}},
        {R"("\\$HOME")", {"$HOME"}},
        {"prog %U", {"prog"}},
        {"prog %f -x %i %c %k", {"prog", "-x"}},
        {"prog 100%%", {"prog", "100%"}},
        {"prog \"\"", {"prog", ""}},
    };
    for (const auto& [value, argv] : valid)
        EXPECT_EQ(parseExecValue(value), argv) << value;

    const char* invalid[] = {
        "", // no program
        "   ", // no program
        "%U", // a field code alone is no program
        "\"unterminated", // quote never closed
        "\"a\"b", // quoted arguments are quoted whole
        "prog $HOME", // $ only inside quotes
        "prog it's", // ' only inside quotes
        "prog `id`", // ` only inside quotes
        R"("a\\qb")", // only " ` $ \ may be escaped inside quotes
        "prog 50%", // a lone % is no field code
        "prog %z", // unknown field code
        "prog a%fb", // a file code stands alone
        "prog \\", // dangling string escape
        "prog \\x", // unknown string escape
    };
    for (const char* value : invalid)
        EXPECT_EQ(parseExecValue(value), std::nullopt) << value;
}

TEST(DesktopEntry, ValueEscapesRoundTrip)
{
    for (const std::string& text : HostileTexts)
        EXPECT_EQ(cmd::unescapeDesktopValue(cmd::escapeDesktopValue(text)), text);
    EXPECT_EQ(cmd::escapeDesktopValue(" a\\b\n"), "\\sa\\\\b\\n");
}

TEST(DesktopEntry, OnlyUtf8WithoutControlCharactersIsEntryText)
{
    EXPECT_TRUE(cmd::isDesktopText("高考 tab\there\nnewline"));
    EXPECT_FALSE(cmd::isDesktopText("bad\xFFutf8"));
    EXPECT_FALSE(cmd::isDesktopText("\xE9\xAB")); // cut-off character
    EXPECT_FALSE(cmd::isDesktopText(std::string("nul\0inside", 10)));
    EXPECT_FALSE(cmd::isDesktopText("bell\a"));
    EXPECT_FALSE(cmd::isDesktopText("\xED\xA0\x80")); // a surrogate, not a character
}

TEST(DesktopEntry, AutostartEntryHoldsTheCommandAndFolder)
{
    const std::string text = cmd::autostartEntryText("Quillomet", {"/d ir/Quillomet"}, "/d ir");
    EXPECT_TRUE(text.starts_with("[Desktop Entry]\n"));
    EXPECT_EQ(cmd::desktopEntryValue(text, "Type"), "Application");
    EXPECT_EQ(cmd::desktopEntryValue(text, "Name"), "Quillomet");
    EXPECT_EQ(parseExecValue(*cmd::desktopEntryValue(text, "Exec")), std::vector<std::string>{"/d ir/Quillomet"});
    EXPECT_EQ(cmd::unescapeDesktopValue(*cmd::desktopEntryValue(text, "Path")), "/d ir");
    EXPECT_EQ(cmd::desktopEntryValue(text, "Hidden"), std::nullopt);
}

} // namespace
