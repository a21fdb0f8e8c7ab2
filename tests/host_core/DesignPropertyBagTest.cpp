#include "platform/host/DesignPropertyBag.h"

#include "platform/design/DesignReader.h"
#include "platform/design/DesignText.h"
#include "platform/host/Base64.h"
#include "platform/host/DesignBagError.h"
#include "tests/host_core/FakePictureCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using forms::DesignNode;
using forms::DesignReader;
using forms::host::DesignBagError;
using forms::host::DesignPropertyBag;

namespace {

// A folder of its own under the system's temporary folder, removed at the end.
struct PictureFolder {
    explicit PictureFolder(const std::filesystem::path& name)
        : path(std::filesystem::temp_directory_path() / name)
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~PictureFolder() { std::filesystem::remove_all(path); }
    void put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    std::filesystem::path path;
};

std::filesystem::path utf8Path(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(forms::host::toBase64(bytes), text);
        EXPECT_EQ(forms::host::fromBase64(text), bytes) << text;
    }
    EXPECT_EQ(forms::host::fromBase64("Zm8"), "fo") << "padding left out";
    EXPECT_EQ(forms::host::toBase64(std::string("\xFF\xFE\x00", 3)), "//4A");
    for (const char* bad : {"%%%", "Zm9v!", "Z", "Zm9vY", "Zg=", "Z===", "Zg==Zg=="})
        EXPECT_FALSE(forms::host::fromBase64(bad)) << bad;
}

// Every kind of value written, saved as design text, read again and read
// back: the values themselves, defaults left out, a picture as its bytes.
TEST(DesignPropertyBagCore, WhatIsWrittenReadsBackThroughTheDesignText)
{
    FakePictureCodec codec;
    DesignPropertyBag out("Saved.form", codec);
    const auto hostFont = std::make_shared<text::Font>();
    const text::Font captionFont{u"宋体", 10.5f, 600, true, true, false, 134};
    const std::vector<std::uint32_t> pixels{0xFF112233u, 0x00000000u, 0x80FFFFFFu, 0xFF000000u, 0x01020304u, 0u};
    out.writeText("Caption", u"开启\"倒计时\"\r\n", u"");
    out.writeText("Tag", u"same", u"same");
    out.writeInt32("BackColor", static_cast<std::int32_t>(0x8000000Fu), 0);
    out.writeInt32("Smallest", -2147483647 - 1, 0);
    out.writeInt16("CaptionOffsetX", -32768, 0);
    out.writeInt16("Unchanged", 2, 2);
    out.writeBoolean("Enabled", control::BooleanFalse, control::BooleanTrue);
    out.writeBoolean("Odd", 5, 0);
    out.writeFont("Font", std::make_shared<text::Font>(), hostFont);
    out.writeFont("CaptionFont", std::make_shared<text::Font>(captionFont), hostFont);
    out.writePicture("Icon", std::make_shared<const raster::Picture>(3, 2, pixels), nullptr);

    const std::string text = forms::designText(out.written("StylerButton", "StylerButton1"));
    EXPECT_NE(text.find("BackColor = 0x8000000F"), std::string::npos) << "a colour as its bit pattern: " << text;
    for (const char* leftOut : {"Tag", "Unchanged", "Begin Font Font"})
        EXPECT_EQ(text.find(leftOut), std::string::npos) << leftOut << " equals its default: " << text;

    const DesignNode reread = DesignReader::read(text, "Saved.form");
    DesignPropertyBag in(reread, {}, codec);
    EXPECT_EQ(in.readText("caption", u""), u"开启\"倒计时\"\r\n");
    EXPECT_EQ(in.readText("Tag", u"fallback"), u"fallback");
    EXPECT_EQ(in.readInt32("BackColor", 0), static_cast<std::int32_t>(0x8000000Fu));
    EXPECT_EQ(in.readInt32("Smallest", 0), -2147483647 - 1);
    EXPECT_EQ(in.readInt16("CaptionOffsetX", 0), -32768);
    EXPECT_EQ(in.readBoolean("Enabled", -1), control::BooleanFalse);
    EXPECT_EQ(in.readInt32("Odd", 0), 5) << "a boolean other than True and False keeps its number";
    EXPECT_EQ(in.readFont("Font", hostFont), hostFont);
    EXPECT_EQ(*in.readFont("CaptionFont", nullptr), captionFont);
    const auto icon = in.readPicture("Icon", nullptr);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width(), 3);
    ASSERT_EQ(icon->height(), 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(icon->argb(i % 3, i / 3), pixels[static_cast<std::size_t>(i)]) << "pixel " << i;
    EXPECT_FALSE(in.firstUnread({}));
}

// The folder is used as the bytes it is, whatever they are as text; the file
// name is the design's UTF-8 and may lie in a folder below.
TEST(DesignPropertyBagCore, PicturesComeFromFilesInThePictureFolder)
{
    std::vector<std::filesystem::path> folders{utf8Path("quillomet 图片 host-core")};
#ifndef _WIN32
    folders.emplace_back("quillomet-\xB8\xDF\xBF\xBC-gbk"); // 高考 in GBK: not UTF-8
#endif
    FakePictureCodec codec;
    for (const std::filesystem::path& name : folders) {
        const PictureFolder folder(name);
        std::filesystem::create_directories(folder.path / utf8Path("图标"));
        std::ofstream(folder.path / utf8Path("图标") / "star.pic", std::ios::binary)
            << FakePictureCodec::bytesOf(1, 1, {0xFFABCDEFu});
        const DesignNode block = DesignReader::read(
            "Begin B\n  Begin Picture Icon\n    File = \"./图标/star.pic\"\n  End\nEnd\n", "Bag.form");
        DesignPropertyBag bag(block, folder.path, codec);
        const auto picture = bag.readPicture("Icon", nullptr);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->argb(0, 0), 0xFFABCDEFu);
    }
}

namespace {

struct BadPicture {
    const char* name;
    const char* statements; // inside "Begin Picture Icon", from line 3
    int line;
    const char* problem;
};

class DesignPropertyBagPictureErrors : public ::testing::TestWithParam<BadPicture> { };

} // namespace

TEST_P(DesignPropertyBagPictureErrors, NameTheDesignLineAndKey)
{
    const BadPicture& c = GetParam();
    const PictureFolder folder(std::string("quillomet-host-core-bad-picture-") + c.name);
    folder.put("huge.pic", FakePictureCodec::bytesOf(5000, 1, {}));
    folder.put("broken.pic", "PNG?");
    std::filesystem::create_directories(folder.path / "inner");
    FakePictureCodec codec;
    const DesignNode block =
        DesignReader::read(std::string("Begin B\n  Begin Picture Icon\n") + c.statements + "  End\nEnd\n", "Bag.form");
    DesignPropertyBag bag(block, folder.path, codec);
    try {
        bag.readPicture("Icon", nullptr);
        FAIL() << "no error for " << c.name;
    } catch (const DesignBagError& error) {
        EXPECT_EQ(error.design(), "Bag.form");
        EXPECT_EQ(error.line(), c.line) << error.what();
        EXPECT_EQ(error.keyText(), "Icon") << error.what();
        EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignPropertyBagPictureErrors,
    ::testing::Values(BadPicture{"climbs_out", "    File = \"inner/../../x.pic\"\n", 3, "not a file name inside"},
        BadPicture{"absolute", "    File = \"/etc/passwd\"\n", 3, "not a file name inside"},
        BadPicture{"backslash", "    File = \"inner\\\\x.pic\"\n", 3, "not a file name inside"},
        BadPicture{"resource", "    File = \":/x.pic\"\n", 3, "not a file name inside"},
        BadPicture{"empty", "    File = \"\"\n", 3, "not a file name inside"},
        BadPicture{"missing", "\n    File = \"none.pic\"\n", 4, "does not exist"},
        BadPicture{"a_folder", "    File = \"inner\"\n", 3, "does not exist"},
        BadPicture{"too_large", "    File = \"huge.pic\"\n", 3, "is 5000 x 1 pixels; a picture may be at most 4096"},
        BadPicture{"unreadable", "    File = \"broken.pic\"\n", 3, "cannot be read as a picture: not a test picture"},
        BadPicture{"data_not_base64", "    Data = \"UElD%\"\n", 3, "Data is not a picture in base64"},
        BadPicture{"data_unreadable", "    Data = \"UE5HPw==\"\n", 3, "Data cannot be read as a picture"},
        BadPicture{"file_and_data", "    File = \"x.pic\"\n    Data = \"UElD\"\n", 4, "either File or Data"},
        BadPicture{"neither", "    Name = \"x\"\n", 3, "not a property"}),
    [](const auto& info) { return std::string(info.param.name); });
