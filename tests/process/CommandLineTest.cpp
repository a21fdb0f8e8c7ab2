#include "platform/process/CommandLine.h"

#include "platform/process/ProgramSearch.h"
#include "tests/support/ProcessTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace process_test;
using process::findProgram;
using process::splitCommandLine;

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

TEST(CommandLine, SplitsLikeTheWindowsRuntime)
{
    const SplitCase cases[] = {
        {"cmd /c Quillomet.exe", {"cmd", "/c", "Quillomet.exe"}},
        {"  cmd\t/c   regedit /s 开机自启动.reg  ", {"cmd", "/c", "regedit", "/s", "开机自启动.reg"}},
        {"", {}},
        {"   ", {}},
        {R"(a "b c" d)", {"a", "b c", "d"}},
        {R"("")", {""}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("a ""quoted"" word")", {R"(a "quoted" word)"}},
        {R"(C:\dir\file)", {R"(C:\dir\file)"}},
        {R"(a\\b)", {R"(a\\b)"}},
        {R"(a\"b)", {R"(a"b)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"("a\\" b)", {R"(a\)", "b"}},
        {R"("unterminated quote)", {"unterminated quote"}},
        {R"($(rm -rf ~) `id` ; | &)", {"$(rm", "-rf", "~)", "`id`", ";", "|", "&"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

TEST(CommandLine, ImageNameExeNamesTheProgram)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Quillomet.exe", "Quillomet"},
        {"cmd.EXE", "cmd"},
        {"taskkill.Exe", "taskkill"},
        {"Quillomet", "Quillomet"},
        {".exe", ".exe"},
        {"a.exe.exe", "a.exe"},
        {"a.exes", "a.exes"},
        {"", ""},
    };
    for (const auto& [image, program] : cases)
        EXPECT_EQ(process::programNameFromImage(image), program) << image;
}

TEST(ProgramSearch, PathSkipsEmptyAndRelativeEntries)
{
    EXPECT_EQ(
        process::pathDirectories("/usr/bin::bin:./x:/opt/b in/"), (std::vector<fs::path>{"/usr/bin", "/opt/b in/"}));
    EXPECT_EQ(process::pathDirectories(""), std::vector<fs::path>{});
    EXPECT_FALSE(process::pathDirectories(nullptr).empty());
}

TEST(ProgramSearch, FindsExecutableFilesInOrder)
{
    TempDir first, second, work;
    copyExecutable(probeProgram(), first / "both");
    copyExecutable(probeProgram(), second / "both");
    copyExecutable(probeProgram(), second / "onlyInSecond");
    writeFile(first / "notExecutable", "data");
    writeFile(second / "notExecutable", "data");
    fs::permissions(second / "notExecutable", fs::perms::owner_all);
    fs::create_directory(first / "aFolder");
    fs::permissions(first / "aFolder", fs::perms::owner_all);
    copyExecutable(probeProgram(), work / "local");

    const std::vector<fs::path> dirs{first.path(), second.path()};
    EXPECT_EQ(findProgram("both", dirs, work.path()), first / "both");
    EXPECT_EQ(findProgram("both.exe", dirs, work.path()), first / "both");
    EXPECT_EQ(findProgram("onlyInSecond.EXE", dirs, work.path()), second / "onlyInSecond");
    EXPECT_EQ(findProgram("notExecutable", dirs, work.path()), second / "notExecutable")
        << "a non-executable file earlier in the search must not hide an executable one";
    EXPECT_EQ(findProgram("aFolder", {first.path()}, work.path()), std::nullopt);
    EXPECT_EQ(findProgram("missing", dirs, work.path()), std::nullopt);
    EXPECT_EQ(findProgram("", dirs, work.path()), std::nullopt);
    // A word with a slash is a path from the working directory, never searched.
    EXPECT_EQ(findProgram("./local", dirs, work.path()), work / "local");
    EXPECT_EQ(findProgram("./both", dirs, work.path()), std::nullopt);
    EXPECT_EQ(findProgram((second / "both").string(), {}, work.path()), second / "both");
}

} // namespace
