/*
 * Feeds design texts to the reader and checks the tree of blocks it returns or the error it
 * throws. Faults come in two stages: the reader rejects bad syntax, nesting and encoding, while a
 * value of the wrong type or range passes and fails only when a typed read asks for it. Errors of
 * both stages carry the line in the text, so a node has to remember where its values stood. Key
 * names, block kinds and keywords match without regard to case.
 */
#include "platform/design/DesignReader.h"

#include "platform/design/DesignError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace {

using forms::DesignError;
using forms::DesignNode;
using forms::DesignReader;

DesignNode read(std::string_view utf8) { return DesignReader::read(utf8, "test.form"); }

DesignError errorOf(std::string_view utf8)
{
    try {
        read(utf8);
    } catch (const DesignError& error) {
        return error;
    }
    ADD_FAILURE() << "read without error:\n" << utf8;
    return DesignError({}, 0, {}, {});
}

TEST(DesignReader, ReadsNestedBlocksAndEveryKindOfValue)
{
    const DesignNode form = read("\xEF\xBB\xBF# a comment after a byte-order mark\r\n"
                                 "Begin Form Form1\r\n"
                                 "    Left = 3390\r\n"
                                 "    BackColor = 0x8000000F\r\n"
                                 "    Caption = \"距离 \\\"\\\\ \\t\\n\\u00e9\"\r\n"
                                 "    ToolTipText = \"\\ud83d\\ude00\\u0000\"\r\n"
                                 "\r\n"
                                 "    Begin Label Label1\r\n"
                                 "        Index = -3\r\n"
                                 "        Visible = false\r\n"
                                 "        Begin Font\r\n"
                                 "            Size = 26.25\r\n"
                                 "            Bold = TRUE\r\n"
                                 "        End\r\n"
                                 "    End\r\n"
                                 "    begin timer Timer1\r\n"
                                 "    end\r\n"
                                 "End\r\n");
    EXPECT_TRUE(form.isKind("form"));
    EXPECT_EQ(form.name(), "Form1");
    EXPECT_EQ(form.line(), 2);
    EXPECT_EQ(form.int32("left", 0), 3390);
    EXPECT_EQ(form.uint32("BACKCOLOR", 0), 0x8000000Fu);
    EXPECT_EQ(form.text("Caption", {}), "距离 \"\\ \t\né");
    EXPECT_EQ(form.text("ToolTipText"), std::string("\U0001F600", 4) + '\0');
    // Top is not in the text, so the caller's default comes back.
    EXPECT_EQ(form.int32("Top", 77), 77);

    ASSERT_EQ(form.children().size(), 2u);
    const DesignNode& label = form.children()[0];
    EXPECT_EQ(label.name(), "Label1");
    EXPECT_EQ(label.int16("Index", 0), -3);
    EXPECT_FALSE(label.boolean("Visible", true));
    const DesignNode* font = label.child("Font");
    ASSERT_NE(font, nullptr);
    // A block written without a name takes its kind as its name.
    EXPECT_EQ(font->name(), "Font");
    EXPECT_DOUBLE_EQ(font->number("Size", 0), 26.25);
    EXPECT_TRUE(font->boolean("Bold", false));
    EXPECT_TRUE(form.children()[1].isKind("Timer"));
}

struct BadDesign {
    // A plain C string: the text ends at its first zero byte, so a case cannot contain one.
    const char* text;
    int line;
    // A fragment that must occur somewhere in the problem, not the full wording.
    const char* problem;
};

TEST(DesignReader, NamesTheLineAndTheProblem)
{
    const BadDesign cases[] = {
        {"", 1, "no \"Begin\" block"},
        {"# only a comment\n", 1, "no \"Begin\" block"},
        {"Begin Form F\n  Left = 1\n", 2, "of line 1 has no \"End\""},
        {"Begin Form F\nEnd\nEnd\n", 3, "\"End\" without an open block"},
        {"Left = 1\n", 1, "outside any block"},
        {"Begin Form F\nEnd\nBegin Form G\nEnd\n", 3, "second top-level block"},
        {"Begin Form F\n  Caption = \"open\n", 2, "no closing"},
        {"Begin Form F\n  Caption = \"a\\qb\"\nEnd\n", 2, "unknown escape '\\q'"},
        {"Begin Form F\n  Caption = \"a\\u12\"\nEnd\n", 2, "four hexadecimal digits"},
        {"Begin Form F\n  Caption = \"\\u+123\"\nEnd\n", 2, "four hexadecimal digits"},
        {"Begin Form F\n  Caption = \"\xed\xa0\xbd\"\nEnd\n", 1, "not UTF-8"},
        {"Begin Form F\n  Caption = \"a\" x\nEnd\n", 2, "at the end of the line"},
        {"Begin Form F\n  Left 1\nEnd\n", 2, "expected '='"},
        {"Begin Form F\n  Left =\nEnd\n", 2, "no value"},
        {"Begin Form F\n  Left = abc\nEnd\n", 2, "not a value"},
        {"Begin Form F\n  Left = 1.2.3\nEnd\n", 2, "not a number"},
        {"Begin Form F\n  Left = -\nEnd\n", 2, "not a number"},
        {"Begin Form F\n  Left = 99999999999999999999\nEnd\n", 2, "does not fit 64 bits"},
        {"Begin Form F\n  Left = 0x1FFFFFFFFFFFFFFFF\nEnd\n", 2, "fits 63 bits"},
        {"Begin Form F\n  Left = 1\n  left = 2\nEnd\n", 3, "given twice (first at line 2)"},
        {"Begin Form F G H\nEnd\n", 1, "at the end of the line"},
        {"Begin\nEnd\n", 1, "the kind of block"},
        {"Begin Form F\n  3 = 4\nEnd\n", 2, "expected \"Begin\", \"End\" or a key"},
        {"Begin Form F\n\xff\nEnd\n", 1, "not UTF-8"},
    };
    for (const BadDesign& c : cases) {
        const DesignError error = errorOf(c.text);
        EXPECT_EQ(error.line(), c.line) << c.text;
        EXPECT_NE(error.problem().find(c.problem), std::string::npos) << c.text << "\ngave: " << error.message();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the source name.
        EXPECT_EQ(error.message().rfind("test.form:", 0), 0u) << error.message();
    }
}

TEST(DesignReader, LimitsNesting)
{
    std::string deep;
    // The loop includes MaxDepth and so opens one block more than allowed, one per line; the error
    // belongs to the last. No block is closed, so the depth must be checked on the way down,
    // before the missing "End" could be reported.
    for (int i = 0; i <= DesignReader::MaxDepth; ++i)
        deep += "Begin Box B\n";
    const DesignError error = errorOf(deep);
    EXPECT_EQ(error.line(), DesignReader::MaxDepth + 1);
    EXPECT_NE(error.problem().find("nest deeper"), std::string::npos);
}

struct BadRead {
    const char* value;
    // The typed read to try. Its result is dropped, since it is expected to throw.
    std::function<void(const DesignNode&)> read;
    const char* problem;
};

TEST(DesignNode, TypedReadsNameTheKeyAndRefuseWhatDoesNotFit)
{
    // The values sit just outside their ranges: 16 bits end at -32768 and 32 bits at 2147483647.
    // -1 must be refused as unsigned and not wrap to 4294967295, and 1.5 must not be cut to 1.
    const BadRead cases[] = {
        {"40000", [](const DesignNode& n) { n.int16("Value", 0); }, "does not fit a 16-bit integer"},
        {"-32769", [](const DesignNode& n) { n.int16("Value", 0); }, "does not fit a 16-bit integer"},
        {"2147483648", [](const DesignNode& n) { n.int32("Value", 0); }, "does not fit a 32-bit integer"},
        {"-1", [](const DesignNode& n) { n.uint32("Value", 0); }, "does not fit a 32-bit unsigned value"},
        {"\"12\"", [](const DesignNode& n) { n.int32("Value", 0); }, "expected a whole number"},
        {"1.5", [](const DesignNode& n) { n.int32("Value", 0); }, "expected a whole number"},
        {"12", [](const DesignNode& n) { n.text("Value", {}); }, "expected a quoted text"},
        {"1", [](const DesignNode& n) { n.boolean("Value", false); }, "expected True or False"},
        {"True", [](const DesignNode& n) { n.number("Value", 0); }, "expected a number"},
    };
    for (const BadRead& c : cases) {
        const DesignNode node = read(std::string("Begin Box B\n\n  value = ") + c.value + "\nEnd\n");
        try {
            c.read(node);
            ADD_FAILURE() << c.value << " was read";
        } catch (const DesignError& error) {
            EXPECT_EQ(error.line(), 3) << c.value;
            EXPECT_EQ(error.key(), "Value") << c.value;
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.message();
        }
    }
    // The outermost values that still fit, so that a range check which is one too strict fails
    // here.
    const DesignNode edges = read("Begin Box B\n  Small = -32768\n  Big = 2147483647\n  Colour = 0xFFFFFFFF\nEnd\n");
    EXPECT_EQ(edges.int16("Small", 0), -32768);
    EXPECT_EQ(edges.int32("Big", 0), 2147483647);
    EXPECT_EQ(edges.uint32("Colour", 0), 0xFFFFFFFFu);
}

TEST(DesignNode, UnknownKeysAreReported)
{
    const DesignNode node = read("Begin Label L\n  Left = 1\n  Lfet = 2\nEnd\n");
    try {
        // Top is allowed but absent, which is no error; only a key outside the list is, and it is
        // named as spelled in the text.
        node.expectOnlyKeys({"Left", "Top"});
        FAIL() << "no error";
    } catch (const DesignError& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_EQ(error.key(), "Lfet");
    }
}

} // namespace
