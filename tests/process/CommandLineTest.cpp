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
    // Backslashes are literal unless a run of them meets a quote; then each pair gives one
    // backslash and an odd one left over makes the quote literal. So three backslashes and a quote
    // give one backslash and a quote, while two before a closing quote give one backslash and end
    // the quoted part. A doubled quote inside quotes gives one quote, and shell characters such as
    // $( or | have no meaning.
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

// Joined words split back into the same words; what the joined line looks
// like follows the rules of CommandLineToArgvW, which the probe applies to it
// on Windows (TaskLauncherTest).
TEST(CommandLine, JoinsWordsThatSplitBackUnchanged)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"cmd", "/c", "Quillomet.exe"}, R"(cmd /c Quillomet.exe)"},
        {{"a b", "", "tab\there"}, "\"a b\" \"\" \"tab\there\""},
        {{R"(say "hi")"}, R"("say \"hi\"")"},
        {{R"(C:\dir\)", R"(C:\a b\)"}, R"(C:\dir\ "C:\a b\\")"},
        {{R"(a\"b)", R"(a\\"b)"}, R"("a\\\"b" "a\\\\\"b")"},
        {{R"(back\\slashes\ inside)"}, R"("back\\slashes\ inside")"},
        {{"开机自启动.reg", "$(rm -rf ~)"}, R"x(开机自启动.reg "$(rm -rf ~)")x"},
        {{}, ""},
    };
    for (const auto& [words, line] : cases) {
        EXPECT_EQ(process::joinCommandLine(words), line);
        EXPECT_EQ(splitCommandLine(process::joinCommandLine(words)), words) << line;
    }
}

// Quoted whatever it holds, by the same rules, so it still splits back.
TEST(CommandLine, QuotesAWordThatNeedsNoQuotes)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\Quillomet)", R"("C:\Quillomet")"},
        {R"(C:\)", R"("C:\\")"},
        {R"(a\"b)", R"("a\\\"b")"},
        {"", R"("")"},
    };
    for (const auto& [word, quoted] : cases) {
        EXPECT_EQ(process::quoteWord(word), quoted);
        EXPECT_EQ(splitCommandLine(std::string("program ") + quoted), (std::vector<std::string>{"program", word}));
    }
}

TEST(CommandLine, ImageNameExeNamesTheProgram)
{
    // One .exe is cut off, in upper or lower case, and only if a name remains before it.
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
#ifdef _WIN32
    // An entry counts only with both a drive and a root: \rootless lacks the first and E:relative
    // the second, so both would depend on the current drive or folder.
    EXPECT_EQ(process::pathDirectories(R"(C:\bin;;bin;.\x;\rootless;D:\b in\;E:relative)"),
        (std::vector<fs::path>{R"(C:\bin)", R"(D:\b in\)"}));
    EXPECT_EQ(process::pathDirectories(nullptr), std::vector<fs::path>{});
#else
    EXPECT_EQ(
        process::pathDirectories("/usr/bin::bin:./x:/opt/b in/"), (std::vector<fs::path>{"/usr/bin", "/opt/b in/"}));
    // A null list, as for an unset variable, falls back to some default folders here, unlike an
    // empty string, which gives none.
    EXPECT_FALSE(process::pathDirectories(nullptr).empty());
#endif
    EXPECT_EQ(process::pathDirectories(""), std::vector<fs::path>{});
}

TEST(ProgramSearch, FindsProgramsInOrder)
{
    TempDir first, second, work;
    copyExecutable(probeProgram(), first / programFile("both"));
    // The same name in both folders shows which one wins; the order of dirs decides.
    copyExecutable(probeProgram(), second / programFile("both"));
    copyExecutable(probeProgram(), second / programFile("onlyInSecond"));
    fs::create_directory(first / programFile("aFolder"));
    copyExecutable(probeProgram(), work / programFile("local"));

    const std::vector<fs::path> dirs{first.path(), second.path()};
    EXPECT_EQ(findProgram("both", dirs, work.path()), first / programFile("both"));
    EXPECT_EQ(findProgram("both.exe", dirs, work.path()), first / programFile("both"));
    EXPECT_EQ(findProgram("onlyInSecond", dirs, work.path()), second / programFile("onlyInSecond"));
    EXPECT_EQ(findProgram("aFolder", dirs, work.path()), std::nullopt);
    EXPECT_EQ(findProgram("missing", dirs, work.path()), std::nullopt);
    EXPECT_EQ(findProgram("", dirs, work.path()), std::nullopt);
    // A word with a directory separator is a path from the working directory,
    // never searched.
    EXPECT_EQ(findProgram("./local", dirs, work.path()), work / programFile("local"));
    // The name does exist in both search folders, so finding nothing proves that there is no
    // fallback to them.
    EXPECT_EQ(findProgram("./both", dirs, work.path()), std::nullopt);
    EXPECT_EQ(findProgram((second / programFile("both")).string(), {}, work.path()), second / programFile("both"));
#ifdef _WIN32
    EXPECT_EQ(findProgram(R"(.\local)", dirs, work.path()), work / programFile("local"));
#else
    EXPECT_EQ(findProgram("onlyInSecond.EXE", dirs, work.path()), second / "onlyInSecond");
    writeFile(first / "notExecutable", "data");
    writeFile(second / "notExecutable", "data");
    // Only the later file gets the execute permission, so the lookup has to pass over the first
    // match by name and go on.
    fs::permissions(second / "notExecutable", fs::perms::owner_all);
    // On a folder the execute bit means that it may be entered, so a test of permissions alone
    // would take this one for a program.
    fs::permissions(first / "aFolder", fs::perms::owner_all);
    EXPECT_EQ(findProgram("notExecutable", dirs, work.path()), second / "notExecutable")
        << "a non-executable file earlier in the search must not hide an executable one";
    EXPECT_EQ(findProgram("aFolder", {first.path()}, work.path()), std::nullopt);
#endif
}

} // namespace
