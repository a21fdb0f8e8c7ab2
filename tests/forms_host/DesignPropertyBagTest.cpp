/*
 * Checks the bag through which a control reads its properties from a design block and writes them
 * back. Reading tests parse a design text, wrap the block in a bag and ask for typed values, each
 * with a default for a key that is absent; a value of the wrong kind or range raises a
 * DesignBagError with its place in the design. Writing tests fill a second kind of bag, turn it
 * into a node and then text, and parse that text again, so a value has to survive the whole round
 * trip. The block is declared ahead of its bag and stays alive while the bag is read.
 */
#include "platform/host/DesignPropertyBag.h"

#include "backends/qt/host/QtPictureCodec.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"
#include "platform/design/DesignText.h"
#include "platform/host/DesignBagError.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using forms::DesignNode;
using forms::DesignReader;
using forms::host::DesignBagError;
using forms::host::DesignPropertyBag;

namespace {

DesignNode design(const char* text) { return DesignReader::read(text, "Bag.form"); }

} // namespace

TEST(DesignPropertyBag, ReadsEachTypeWithKeysInAnyCase)
{
    // In this raw string the backslash sequences reach the design reader as written, so it is the
    // reader that turns \t and \" into a tab and a quote.
    const DesignNode block = design(R"(Begin StylerButton B
    caption = "开启\t\"倒计时\""
    FORECOLOR = 0x00FFFFFF
    System = 0x8000000F
    AllBits = 0xFFFFFFFF
    Negative = -5
    captionoffsetx = 4
    Short16 = 0xFFFF
    Enabled = False
    Shown = True
    FromNumber = 7
    Zero = 0
    Begin Font font
        Name = "宋体"
        Size = 10.5
        Weight = 700
        Italic = True
        Underline = True
        Strikethrough = True
        Charset = 134
    End
End
)");
    // The second argument is the folder picture files are looked up in; it is empty here because
    // this block names no picture.
    DesignPropertyBag bag(block, {}, forms::host::qtPictureCodec());
    EXPECT_EQ(bag.readText("Caption", u"x"), u"开启\t\"倒计时\"");
    EXPECT_EQ(bag.readInt32("ForeColor", 0), 0x00FFFFFF);
    // A hexadecimal number is taken as a bit pattern of the full width, so 0x8000000F and
    // 0xFFFFFFFF come out negative. The decimal 2147483648 is refused as too large, as one of the
    // bad reads below shows.
    EXPECT_EQ(bag.readInt32("System", 0), static_cast<std::int32_t>(0x8000000Fu));
    EXPECT_EQ(bag.readInt32("AllBits", 0), -1);
    EXPECT_EQ(bag.readInt32("Negative", 0), -5);
    EXPECT_EQ(bag.readInt16("CaptionOffsetX", 0), 4);
    // The pattern rule holds for the 16-bit width too: 0xFFFF is -1, while 0x10000 needs a 17th
    // bit and is refused.
    EXPECT_EQ(bag.readInt16("Short16", 0), -1);
    // True is -1 and False is 0, and a number other than 0 reads as -1, as 7 does. Each default is
    // the opposite of the expected answer, so a read that missed its key would not pass.
    EXPECT_EQ(bag.readBoolean("Enabled", -1), 0);
    EXPECT_EQ(bag.readBoolean("Shown", 0), -1);
    EXPECT_EQ(bag.readBoolean("FromNumber", 0), -1);
    EXPECT_EQ(bag.readBoolean("Zero", -1), 0);
    EXPECT_EQ(bag.readInt32("Shown", 0), -1);
    const text::FontRef font = bag.readFont("Font", nullptr);
    ASSERT_TRUE(font);
    EXPECT_EQ(*font, (text::Font{u"宋体", 10.5f, 700, true, true, true, 134}));
}

TEST(DesignPropertyBag, AbsentKeysGiveTheDefaultObjectItself)
{
    const DesignNode block = design("Begin StylerButton B\nEnd\n");
    DesignPropertyBag bag(block, {}, forms::host::qtPictureCodec());
    const auto hostFont = std::make_shared<text::Font>();
    // Comparing shared pointers compares addresses: the caller must get its own font object back,
    // not an equal copy.
    EXPECT_EQ(bag.readFont("Font", hostFont), hostFont);
    EXPECT_EQ(bag.readText("Caption", u"fallback"), u"fallback");
    EXPECT_EQ(bag.readInt32("Theme", 1), 1);
    EXPECT_EQ(bag.readPicture("Icon", nullptr), nullptr);
}

TEST(DesignPropertyBag, FontKeysLeftOutTakeTheDefaultsAndBoldMeans700)
{
    const DesignNode block = design("Begin B\n Begin Font\n  Bold = True\n End\nEnd\n");
    DesignPropertyBag bag(block, {}, forms::host::qtPictureCodec());
    text::Font expected;
    expected.weight = 700;
    EXPECT_EQ(*bag.readFont("font", nullptr), expected);
}

struct BadRead {
    const char* name;
    const char* design;
    char type; // t text, i int32, s int16, b boolean, f font, p picture
    const char* key;
    // Counted from 1 at the block's Begin. A fault inside a nested block gives the line of the
    // inner key, and a missing File gives the line where the Picture block begins.
    int line;
    const char* problem; // part of the message
};

class DesignPropertyBagErrors : public ::testing::TestWithParam<BadRead> { };

TEST_P(DesignPropertyBagErrors, NameTheDesignLineAndKey)
{
    const BadRead& c = GetParam();
    const DesignNode block = design(c.design);
    // The folder does not exist, so star.png cannot be found in it. A name that leads out of the
    // folder is refused for its form instead, which is why ../star.png reports "not a file name
    // inside" and not "does not exist".
    DesignPropertyBag bag(block, "/nonexistent-pictures", forms::host::qtPictureCodec());
    try {
        switch (c.type) {
        case 't': bag.readText(c.key, u""); break;
        case 'i': bag.readInt32(c.key, 0); break;
        case 's': bag.readInt16(c.key, 0); break;
        case 'b': bag.readBoolean(c.key, 0); break;
        case 'f': bag.readFont(c.key, nullptr); break;
        case 'p': bag.readPicture(c.key, nullptr); break;
        }
        // Reached when the read returned normally; the value it gave is of no interest here.
        FAIL() << "no error for " << c.name;
    } catch (const DesignBagError& error) {
        EXPECT_EQ(error.design(), "Bag.form") << c.name;
        EXPECT_EQ(error.line(), c.line) << c.name;
        // The key text may go on after the key that was asked for, so only its beginning is
        // compared. Case is ignored because a read may ask for "theme" where the design says
        // Theme.
        EXPECT_TRUE(forms::sameIdentifier(error.keyText().substr(0, std::strlen(c.key)), c.key)) << c.name;
        EXPECT_NE(error.problem().find(c.problem), std::string::npos) << c.name << ": " << error.what();
        EXPECT_NE(std::string(error.what()).find("line " + std::to_string(c.line)), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignPropertyBagErrors,
    ::testing::Values(
        BadRead{"number for text", "Begin B\n  Caption = 12\nEnd\n", 't', "Caption", 2, "expected a quoted text"},
        BadRead{"text for number", "Begin B\n\n  Theme = \"1\"\nEnd\n", 'i', "theme", 3, "expected a 32-bit integer"},
        BadRead{"fraction for number", "Begin B\n  Theme = 1.5\nEnd\n", 'i', "Theme", 2, "expected a 32-bit integer"},
        BadRead{"beyond 32 bits", "Begin B\n  Theme = 4294967296\nEnd\n", 'i', "Theme", 2, "does not fit"},
        BadRead{"decimal beyond signed", "Begin B\n  Theme = 2147483648\nEnd\n", 'i', "Theme", 2, "does not fit"},
        BadRead{"beyond 16 bits", "Begin B\n  CaptionOffsetX = 70000\nEnd\n", 's', "CaptionOffsetX", 2, "does not fit"},
        BadRead{"hex beyond 16 bits", "Begin B\n  CaptionOffsetX = 0x10000\nEnd\n", 's', "CaptionOffsetX", 2,
            "does not fit"},
        BadRead{"text for boolean", "Begin B\n  Enabled = \"yes\"\nEnd\n", 'b', "Enabled", 2, "expected True or False"},
        BadRead{
            "block for text", "Begin B\n  Begin Font Caption\n  End\nEnd\n", 't', "Caption", 2, "found a Font block"},
        BadRead{"value for font", "Begin B\n  Font = \"宋体\"\nEnd\n", 'f', "Font", 2, "expected a Font block"},
        BadRead{"picture block for font", "Begin B\n  Begin Picture Font\n  End\nEnd\n", 'f', "Font", 2,
            "expected a Font block"},
        BadRead{"font size zero", "Begin B\n  Begin Font\n    Size = 0\n  End\nEnd\n", 'f', "Font", 3, "font size"},
        BadRead{"font unknown key", "Begin B\n  Begin Font\n    Colour = 1\n  End\nEnd\n", 'f', "Font", 3,
            "not a property"},
        BadRead{"font weight and bold", "Begin B\n  Begin Font\n    Weight = 400\n    Bold = True\n  End\nEnd\n", 'f',
            "Font", 4, "either Weight or Bold"},
        BadRead{"charset out of range", "Begin B\n  Begin Font\n    Charset = 300\n  End\nEnd\n", 'f', "Font", 3,
            "does not fit"},
        BadRead{"missing picture file", "Begin B\n  Begin Picture Icon\n    File = \"star.png\"\n  End\nEnd\n", 'p',
            "Icon", 3, "does not exist"},
        BadRead{"picture outside the folder", "Begin B\n  Begin Picture Icon\n    File = \"../star.png\"\n  End\nEnd\n",
            'p', "Icon", 3, "not a file name inside"},
        BadRead{"absolute picture path", "Begin B\n  Begin Picture Icon\n    File = \"/etc/passwd\"\n  End\nEnd\n", 'p',
            "Icon", 3, "not a file name inside"},
        BadRead{"picture without file", "Begin B\n  Begin Picture Icon\n  End\nEnd\n", 'p', "Icon", 2, "names no File"},
        BadRead{"picture data not base64", "Begin B\n  Begin Picture Icon\n    Data = \"%%%\"\n  End\nEnd\n", 'p',
            "Icon", 3, "not a picture"},
        BadRead{"key twice", "Begin B\n  Font = 1\n  Begin Font\n  End\nEnd\n", 'f', "Font", 3, "given twice"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and wants them
        // unique, so two case names must differ in more than punctuation: "beyond 16 bits" becomes
        // beyond_16_bits. The cast matters because isalnum is undefined for a negative char.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

TEST(DesignPropertyBag, PicturesComeFromFilesBesideTheDesign)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Saved as PNG, which is lossless and keeps alpha, so exact pixels can be expected back. The
    // colour 12, 34, 56 is 0C, 22, 38 in hexadecimal, giving 0xFF0C2238.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgb(255, 0, 255));
    image.setPixel(1, 0, qRgb(12, 34, 56));
    image.setPixel(2, 1, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("icon.png"))));

    const DesignNode block = design("Begin B\n  Begin Picture Icon\n    File = \"icon.png\"\n  End\nEnd\n");
    DesignPropertyBag bag(block, QFile::encodeName(folder.path()).toStdString(), forms::host::qtPictureCodec());
    const auto picture = bag.readPicture("icon", nullptr);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->argb(0, 0), 0xFFFF00FFu);
    EXPECT_EQ(picture->argb(1, 0), 0xFF0C2238u);
    // Only the alpha is compared, since the colour of a fully see-through pixel has no visible
    // effect.
    EXPECT_EQ(picture->argb(2, 1) >> 24, 0u);
}

TEST(DesignPropertyBag, WritesLeaveOutDefaultsAndReadBackThroughTheDesignText)
{
    DesignPropertyBag out("Saved.form", forms::host::qtPictureCodec());
    const auto hostFont = std::make_shared<text::Font>();
    // A separate object with the same contents as hostFont. Writing it must leave the key out, so
    // writes compare fonts by value, not by address.
    const auto sameAsHost = std::make_shared<text::Font>();
    out.writeText("Caption", u"关闭\"倒计时\"\n", u"");
    out.writeText("Tag", u"", u"");
    out.writeInt32("ForeColor", 0x00FFFFFF, 0);
    out.writeInt32("Theme", 1, 1);
    // The lowest 32-bit integer is written as a difference because 2147483648 does not fit an int,
    // and the minus sign would be applied only afterwards.
    out.writeInt32("Big", -2147483647 - 1, 0);
    out.writeInt16("CaptionOffsetX", -3, 0);
    out.writeInt16("ShadowOffsetX", 2, 2);
    out.writeBoolean("Enabled", control::BooleanFalse, control::BooleanTrue);
    out.writeBoolean("FocusDottedRect", control::BooleanTrue, control::BooleanTrue);
    out.writeBoolean("Odd", 1, 0);
    out.writeFont("Font", sameAsHost, hostFont);
    out.writeFont("CaptionFont",
        std::make_shared<text::Font>(text::Font{u"Pelmora", 26.25f, 700, true, false, true, 0}), hostFont);
    out.writePicture("Icon", nullptr, nullptr);
    const auto picture =
        std::make_shared<const raster::Picture>(2, 1, std::vector<std::uint32_t>{0xFF112233u, 0x00000000u});
    out.writePicture("Other", picture, nullptr);

    const DesignNode written = out.written("StylerButton", "StylerButton1");
    const std::string text = forms::designText(written);
    std::vector<std::string> keys;
    for (const auto& p : written.properties())
        keys.push_back(p.key);
    // Tag, Theme, ShadowOffsetX and FocusDottedRect equal their defaults and are missing.
    // CaptionFont and Other are missing for another reason: they are stored as blocks, not as
    // properties. The rest keep the order in which they were written.
    EXPECT_EQ(keys, (std::vector<std::string>{"Caption", "ForeColor", "Big", "CaptionOffsetX", "Enabled", "Odd"}));
    EXPECT_NE(text.find("ForeColor = 0x00FFFFFF"), std::string::npos) << text;
    EXPECT_EQ(text.find("Begin Font\n"), std::string::npos) << "a font equal to the host's is left out";

    const DesignNode reread = DesignReader::read(text, "Saved.form");
    // This bag has no picture folder, so the pixels of Other have to come from the design text
    // itself.
    DesignPropertyBag in(reread, {}, forms::host::qtPictureCodec());
    EXPECT_EQ(in.readText("Caption", u""), u"关闭\"倒计时\"\n");
    EXPECT_EQ(in.readInt32("ForeColor", 0), 0x00FFFFFF);
    EXPECT_EQ(in.readInt32("Big", 0), -2147483647 - 1);
    EXPECT_EQ(in.readInt16("CaptionOffsetX", 0), -3);
    EXPECT_EQ(in.readBoolean("Enabled", -1), 0);
    // The number 1 is stored as it is and not turned into True: read as a boolean it gives -1,
    // read as an integer it is still 1.
    EXPECT_EQ(in.readBoolean("Odd", 0), -1);
    EXPECT_EQ(in.readInt32("Odd", 0), 1);
    EXPECT_EQ(*in.readFont("CaptionFont", nullptr), (text::Font{u"Pelmora", 26.25f, 700, true, false, true, 0}));
    const auto back = in.readPicture("Other", nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->argb(0, 0), 0xFF112233u);
    EXPECT_EQ(back->argb(1, 0) >> 24, 0u);
}

// Saved designs are UTF-8, which has no form for half of a surrogate pair: a
// text holding one must still read back exactly as it was written.
TEST(DesignPropertyBag, TextsWithHalfACharacterReadBackExactly)
{
    const std::u16string cases[] = {
        u"\U0001F600 whole pair",
        std::u16string(u"lone high \xD83D") + u" then text",
        std::u16string(u"lone low \xDE00"),
        std::u16string(u"\xDE00\xD83D reversed pair"),
        std::u16string(u"ends high \xDA98"),
        u"\\uDA98 already escaped",
    };
    for (const std::u16string& caption : cases) {
        DesignPropertyBag out("Saved.form", forms::host::qtPictureCodec());
        out.writeText("Caption", caption, u"");
        const std::string text = forms::designText(out.written("B", "B1"));
        const DesignNode reread = DesignReader::read(text, "Saved.form");
        DesignPropertyBag in(reread, {}, forms::host::qtPictureCodec());
        EXPECT_EQ(in.readText("Caption", u""), caption) << text;
    }
}

TEST(DesignPropertyBag, TellsWhichStoredKeyNoReadAskedFor)
{
    const DesignNode block =
        design("Begin B\n  Left = 1\n  Caption = \"a\"\n  Captoin = \"b\"\n  Begin Font Fnot\n  End\nEnd\n");
    DesignPropertyBag bag(block, {}, forms::host::qtPictureCodec());
    bag.readText("caption", u"");
    const auto unread = bag.firstUnread({"Left"});
    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->key, "Captoin");
    EXPECT_EQ(unread->line, 4);
    bag.readText("Captoin", u"");
    // The bag remembers its reads, so the answer moves on after each one and is final only once
    // the control has read everything. Nested blocks count as well: the Font block named Fnot is
    // next.
    EXPECT_EQ(bag.firstUnread({"Left"})->key, "Fnot");
}
