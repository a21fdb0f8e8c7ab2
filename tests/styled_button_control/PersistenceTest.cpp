/*
 * Checks how the button's properties get their first values, how they are loaded from a property
 * bag and what is saved to one. Loading goes through the setters, and each reports its change to
 * the site, so the site's list of changes shows the order in which they ran. That order matters,
 * because setting the theme or the caption alignment overwrites properties set before it. The last
 * two tests exercise the bag on its own, its number conversions and its handling of defaults.
 */
#include "platform/control/MemoryPropertyBag.h"
#include "platform/control/PropertyBagError.h"
#include "styled_button/StylerButton.h"
#include "tests/styled_button_control/EventLog.h"
#include "tests/styled_button_control/FakeSite.h"
#include "tests/styled_button_control/StylerButtonProbe.h"

#include <gtest/gtest.h>

using control::MemoryPropertyBag;
using control::PropertyBagError;
using raster::Colour;
using raster::rgb;
using styled_button::StylerButton;
using styled_button::StylerButtonProbe;
using Value = MemoryPropertyBag::Value;

namespace {

// Colours are kept in the bag as plain 32-bit numbers.
std::int32_t stored(Colour colour) { return static_cast<std::int32_t>(colour.value()); }

// The order in which ReadProperties sets the properties, whatever the order of the keys in the
// bag. Theme comes after both disabled colours and CaptionAlignment after both caption offsets, so
// each can replace what was loaded just before. Moving a name here means the loaded result may
// change too.
const std::vector<std::string> LoadOrder = {
    "Caption",
    "CaptionDisableColor",
    "IconDisableColor",
    "CaptionEffectColor",
    "CaptionEffect",
    "CaptionOffsetY",
    "CaptionOffsetX",
    "ShadowOffsetY",
    "ShadowOffsetX",
    "ForeColor",
    "Theme",
    "FocusDottedRect",
    "Enabled",
    "Font",
    "Icon",
    "IconTransparentColour",
    "RoundedValue",
    "CaptionAlignment",
    "IconAlignment",
};

// The button is not initialised here. Its numbers are still zero until a test calls InitProperties
// or ReadProperties, which lets a test tell a property that was never set from one that got its
// default.
struct StylerButtonPersistenceTest : testing::Test {
    FakeSite site;
    StylerButton button{site};
    EventLog events;

    void SetUp() override { button.setEvents(&events); }
};

// Theme is set early and the two disabled colours last, so their default (212, 212, 212) stands.
// Loading runs the other way round and ends with the theme's colours instead.
TEST_F(StylerButtonPersistenceTest, InitialiseSetsEveryPropertyInOrderAndEndsWithTheDefaultDisabledColours)
{
    button.InitProperties();

    EXPECT_EQ(site.changes,
        (std::vector<std::string>{"Caption", "ForeColor", "Theme", "FocusDottedRect", "Enabled", "Font", "Icon",
            "IconTransparentColour", "RoundedValue", "CaptionAlignment", "CaptionOffsetX", "CaptionOffsetY",
            "ShadowOffsetX", "ShadowOffsetY", "CaptionEffectColor", "CaptionEffect", "IconAlignment",
            "CaptionDisableColor", "IconDisableColor"}));
    // One region per redraw and one redraw per property: 19 setters, 19 redraws.
    EXPECT_EQ(site.window.regionsInstalled, 19);
    EXPECT_EQ(button.Caption(), u"StylerButton1");
    EXPECT_EQ(button.ForeColor(), rgb(0, 0, 0));
    EXPECT_EQ(button.Theme(), 1);
    EXPECT_EQ(button.FocusDottedRect(), -1);
    EXPECT_EQ(button.Enabled(), -1);
    // Compares pointers: the button shares the host's font object and does not hold a copy.
    EXPECT_EQ(button.Font().get(), site.font.get());
    EXPECT_EQ(button.Icon(), nullptr);
    EXPECT_EQ(button.IconTransparentColour(), rgb(255, 0, 255));
    EXPECT_EQ(button.RoundedValue(), 5);
    EXPECT_EQ(button.CaptionAlignment(), 5);
    EXPECT_EQ(button.CaptionOffsetX(), 0);
    EXPECT_EQ(button.CaptionOffsetY(), 0);
    EXPECT_EQ(button.ShadowOffsetX(), 2);
    EXPECT_EQ(button.ShadowOffsetY(), 2);
    EXPECT_EQ(button.CaptionEffectColor(), rgb(255, 255, 255));
    EXPECT_EQ(button.CaptionEffect(), 1);
    EXPECT_EQ(button.IconAlignment(), 1);
    EXPECT_EQ(button.CaptionDisableColor(), rgb(212, 212, 212));
    EXPECT_EQ(button.IconDisableColor(), rgb(212, 212, 212));
    EXPECT_EQ(site.timerSwitches, std::vector<bool>{true});
    EXPECT_TRUE(events.events.empty());
}

// The defaults for loading differ from those of InitProperties in two places: the caption is empty
// instead of the host's name for the control, and the effect colour is (200, 200, 200) instead of
// white. The disabled colours start at their own default and are then replaced by those of theme
// 1, (183, 182, 186).
TEST_F(StylerButtonPersistenceTest, EmptyBagLoadsTheDefaultsWithTheFirstThemesDisabledColours)
{
    MemoryPropertyBag bag;
    button.ReadProperties(bag);

    EXPECT_EQ(site.changes, LoadOrder);
    EXPECT_EQ(site.window.regionsInstalled, 19);
    EXPECT_EQ(button.Caption(), u"");
    EXPECT_EQ(button.CaptionEffectColor(), rgb(200, 200, 200));
    EXPECT_EQ(button.CaptionDisableColor(), rgb(183, 182, 186));
    EXPECT_EQ(button.IconDisableColor(), rgb(183, 182, 186));
    EXPECT_EQ(button.ForeColor(), rgb(0, 0, 0));
    EXPECT_EQ(button.CaptionEffect(), 1);
    EXPECT_EQ(button.CaptionOffsetX(), 0);
    EXPECT_EQ(button.CaptionOffsetY(), 0);
    EXPECT_EQ(button.ShadowOffsetX(), 2);
    EXPECT_EQ(button.ShadowOffsetY(), 2);
    EXPECT_EQ(button.Theme(), 1);
    EXPECT_EQ(button.FocusDottedRect(), -1);
    EXPECT_EQ(button.Enabled(), -1);
    EXPECT_EQ(button.Font().get(), site.font.get());
    EXPECT_EQ(site.surface().font().get(), site.font.get());
    EXPECT_EQ(button.Icon(), nullptr);
    EXPECT_EQ(button.IconTransparentColour(), rgb(255, 0, 255));
    EXPECT_EQ(button.RoundedValue(), 5);
    EXPECT_EQ(button.CaptionAlignment(), 5);
    EXPECT_EQ(button.IconAlignment(), 1);
    EXPECT_EQ(site.timerSwitches, std::vector<bool>{true});
}

// Keys are found whatever their case. A key that belongs to no property, such as _extentx, does no
// harm and stays in the bag.
TEST_F(StylerButtonPersistenceTest, LowerCaseKeysLoadAsTheirProperties)
{
    MemoryPropertyBag bag;
    bag.set("_extentx", Value::int32(2540));
    bag.set("caption", Value::text(u"开启倒计时"));
    bag.set("forecolor", Value::int32(stored(rgb(255, 255, 255))));
    bag.set("theme", Value::int32(3));
    bag.set("enabled", Value::boolean(control::BooleanFalse));
    bag.set("roundedvalue", Value::int32(11));
    bag.set("captionalignment", Value::int32(8));
    bag.set("ICONALIGNMENT", Value::int32(2));

    button.ReadProperties(bag);

    EXPECT_EQ(button.Caption(), u"开启倒计时");
    EXPECT_EQ(button.ForeColor(), rgb(255, 255, 255));
    EXPECT_EQ(button.Theme(), 3);
    EXPECT_EQ(button.Enabled(), 0);
    EXPECT_EQ(button.RoundedValue(), 11);
    EXPECT_EQ(button.CaptionAlignment(), 8);
    EXPECT_EQ(button.IconAlignment(), 2);
    EXPECT_TRUE(bag.contains("_extentx"));
}

// The keys to store and the properties that a later setter may overwrite. Whatever a case does not
// store loads as its default.
struct LoadCase {
    const char* name;
    std::vector<std::pair<std::string, Value>> stored;
    std::int16_t captionOffsetX, captionOffsetY;
    Colour captionDisable, iconDisable;
    control::Boolean enabled;
};

// With offsets 4 and 3 stored, CaptionAlignment is still set after them, from its default, and
// puts both back to 0. Theme 2 replaces a stored (10, 20, 30) although the case lists it first,
// because the load order decides. Theme 7 has no disabled colours to impose, so the stored caption
// colour and the default icon colour (212, 212, 212) both survive.
TEST_F(StylerButtonPersistenceTest, LaterKeysOverwriteEarlierOnesThroughTheirSetters)
{
    const LoadCase cases[] = {
        {"offsets are reset by the alignment read after them",
            {{"CaptionOffsetX", Value::int16(4)}, {"CaptionOffsetY", Value::int16(3)}}, 0, 0, rgb(183, 182, 186),
            rgb(183, 182, 186), -1},
        {"theme 2 replaces the stored disabled colours",
            {{"Theme", Value::int32(2)}, {"CaptionDisableColor", Value::int32(stored(rgb(10, 20, 30)))}}, 0, 0,
            rgb(154, 182, 200), rgb(161, 189, 207), -1},
        {"theme 7 keeps them",
            {{"Theme", Value::int32(7)}, {"CaptionDisableColor", Value::int32(stored(rgb(10, 20, 30)))}}, 0, 0,
            rgb(10, 20, 30), rgb(212, 212, 212), -1},
        {"a disabled button still gets its theme's colours",
            {{"Enabled", Value::boolean(0)}, {"Theme", Value::int32(3)},
                {"IconDisableColor", Value::int32(stored(rgb(1, 1, 1)))}},
            0, 0, rgb(183, 182, 186), rgb(178, 178, 178), 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new site and button for each case, so that nothing set by one case can pass for a
        // result of the next.
        FakeSite freshSite;
        StylerButton fresh(freshSite);
        MemoryPropertyBag bag;
        for (const auto& [key, value] : c.stored) {
            bag.set(key, value);
        }
        fresh.ReadProperties(bag);
        EXPECT_EQ(fresh.CaptionOffsetX(), c.captionOffsetX);
        EXPECT_EQ(fresh.CaptionOffsetY(), c.captionOffsetY);
        EXPECT_EQ(fresh.CaptionDisableColor(), c.captionDisable);
        EXPECT_EQ(fresh.IconDisableColor(), c.iconDisable);
        EXPECT_EQ(fresh.Enabled(), c.enabled);
    }
}

// Two properties are stored although nobody touched them, because InitProperties starts them at
// other values than the defaults used for saving: the caption is the control's name rather than
// empty, and the effect colour is white rather than (200, 200, 200). Leaving them out would make a
// later load come up with different values.
TEST_F(StylerButtonPersistenceTest, SaveOfAnUntouchedInstanceStoresOnlyWhatDiffersFromTheDefaults)
{
    button.InitProperties();
    site.changes.clear();
    const int redraws = site.window.regionsInstalled;

    MemoryPropertyBag bag;
    button.WriteProperties(bag);

    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag.entries()[0].key, "Caption");
    EXPECT_EQ(bag.entries()[0].value.string, u"StylerButton1");
    EXPECT_EQ(bag.entries()[1].key, "CaptionEffectColor");
    EXPECT_EQ(bag.entries()[1].value.number, stored(rgb(255, 255, 255)));
    // Saving only reads the properties: it reports no change and redraws nothing.
    EXPECT_TRUE(site.changes.empty());
    EXPECT_EQ(site.window.regionsInstalled, redraws);

    // A font other than the host's is stored; so is an icon.
    auto ownFont = std::make_shared<text::Font>();
    // The weight makes this font differ from the host's. A separate object with equal attributes
    // would count as the default and be left out.
    ownFont->weight = 700;
    button.setFont(ownFont);
    const auto icon = std::make_shared<const raster::Picture>(1, 1, std::vector<std::uint32_t>{0xFF000000u});
    button.setIcon(icon);
    button.WriteProperties(bag);
    ASSERT_NE(bag.find("Font"), nullptr);
    EXPECT_EQ(bag.find("Font")->font.get(), ownFont.get());
    ASSERT_NE(bag.find("Icon"), nullptr);
    EXPECT_EQ(bag.find("Icon")->picture.get(), icon.get());
}

// What counts is the value, not whether it was set: theme 1 and rounding 5 are assigned explicitly
// here and still left out, since they equal the defaults.
TEST_F(StylerButtonPersistenceTest, SaveLeavesOutEveryDefaultAndWritesTheRestInItsOrder)
{
    button.InitProperties();
    button.setTheme(1);
    button.setRoundedValue(5);
    MemoryPropertyBag defaults;
    button.WriteProperties(defaults);
    EXPECT_FALSE(defaults.contains("Theme"));
    EXPECT_FALSE(defaults.contains("RoundedValue"));
    EXPECT_FALSE(defaults.contains("Icon"));

    button.setCaption(u"x");
    button.setForeColor(rgb(1, 0, 0));
    button.setCaptionDisableColor(rgb(2, 0, 0));
    button.setCaptionEffectColor(rgb(3, 0, 0));
    button.setCaptionEffect(4);
    button.setCaptionOffsetX(5);
    button.setCaptionOffsetY(6);
    button.setShadowOffsetX(7);
    button.setShadowOffsetY(8);
    button.setIconDisableColor(rgb(9, 0, 0));
    button.setTheme(3);
    button.setFocusDottedRect(0);
    button.setEnabled(0);
    auto font = std::make_shared<text::Font>();
    font->italic = true;
    button.setFont(font);
    button.setIcon(std::make_shared<const raster::Picture>(1, 1, std::vector<std::uint32_t>{0xFF000000u}));
    button.setIconTransparentColour(rgb(0, 255, 0));
    button.setRoundedValue(12);
    button.setIconAlignment(2);
    // Last, so that the offsets above stay: a caption alignment resets them.
    MemoryPropertyBag bag;
    button.WriteProperties(bag);
    std::vector<std::string> keys;
    for (const auto& entry : bag.entries()) {
        keys.push_back(entry.key);
    }
    // 18 of the 19 properties. CaptionAlignment was never changed from its default of 5, so it has
    // no entry. The order is that of saving, which is not the order of loading.
    EXPECT_EQ(keys,
        (std::vector<std::string>{"Caption", "ForeColor", "CaptionDisableColor", "CaptionEffectColor", "CaptionEffect",
            "CaptionOffsetX", "CaptionOffsetY", "ShadowOffsetX", "ShadowOffsetY", "IconDisableColor", "Theme",
            "FocusDottedRect", "Enabled", "Font", "Icon", "IconTransparentColour", "RoundedValue", "IconAlignment"}));
    // The kind is part of what is saved: a stored boolean is read back as it is, while another
    // number read as a boolean becomes 0 or -1.
    EXPECT_EQ(bag.find("CaptionOffsetX")->kind, MemoryPropertyBag::Kind::Int16);
    EXPECT_EQ(bag.find("Enabled")->kind, MemoryPropertyBag::Kind::Boolean);
    EXPECT_EQ(bag.find("Theme")->kind, MemoryPropertyBag::Kind::Int32);
}

// The offset 4 does reach the bag, but loading sets the caption alignment afterwards, which puts
// the offset back to 0. Nothing resets the shadow offset, so its 3 survives.
TEST_F(StylerButtonPersistenceTest, SaveThenLoadKeepsTheValuesButNotTheCaptionOffsets)
{
    button.InitProperties();
    button.setCaption(u"关闭倒计时");
    button.setTheme(2);
    button.setForeColor(rgb(0, 0, 128));
    button.setCaptionOffsetX(4);
    button.setShadowOffsetX(3);
    MemoryPropertyBag bag;
    button.WriteProperties(bag);
    EXPECT_EQ(bag.find("CaptionOffsetX")->number, 4);

    FakeSite otherSite;
    StylerButton copy(otherSite);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.Caption(), u"关闭倒计时");
    EXPECT_EQ(copy.Theme(), 2);
    EXPECT_EQ(copy.ForeColor(), rgb(0, 0, 128));
    EXPECT_EQ(copy.ShadowOffsetX(), 3);
    EXPECT_EQ(copy.CaptionOffsetX(), 0);
}

// 70000 does not fit into 16 bits, whose largest value is 32767. ShadowOffsetY is the eighth key
// read, so seven changes have been reported by then and those properties keep their new values.
// ForeColor is stored correctly but comes later in the order, so it is never reached. The timer is
// not switched at all.
TEST_F(StylerButtonPersistenceTest, BadStoredValueStopsTheLoadAtItsKeyWithThePollLeftOff)
{
    MemoryPropertyBag bag;
    bag.set("Caption", Value::text(u"开机自启动"));
    bag.set("ShadowOffsetY", Value::int32(70000));
    bag.set("ForeColor", Value::int32(stored(rgb(9, 9, 9))));
    try {
        button.ReadProperties(bag);
        FAIL() << "the load went through";
    } catch (const PropertyBagError& error) {
        EXPECT_EQ(error.key(), "ShadowOffsetY");
        EXPECT_NE(std::string(error.what()).find("ShadowOffsetY"), std::string::npos);
    }
    EXPECT_EQ(button.Caption(), u"开机自启动");
    EXPECT_EQ(button.CaptionOffsetX(), 0);
    EXPECT_EQ(button.ShadowOffsetX(), 0); // after the failing key: never set
    EXPECT_EQ(button.ForeColor(), Colour(0));
    EXPECT_EQ(button.Theme(), 0);
    EXPECT_EQ(site.changes.size(), 7u);
    EXPECT_TRUE(site.timerSwitches.empty());

    FakeSite otherSite;
    StylerButton other(otherSite);
    MemoryPropertyBag wrongKind;
    // Text is not converted to a number, even when it reads like one. Enabled is loaded after
    // Theme and so remains 0.
    wrongKind.set("theme", Value::text(u"2"));
    EXPECT_THROW(other.ReadProperties(wrongKind), PropertyBagError);
    EXPECT_EQ(other.Theme(), 0);
    EXPECT_EQ(other.Enabled(), 0);
    EXPECT_TRUE(otherSite.timerSwitches.empty());
}

// The timer is switched off explicitly, not merely left alone: the list holds one false instead of
// being empty.
TEST_F(StylerButtonPersistenceTest, InAFormDesignerThePollStaysOff)
{
    site.userMode = false;
    button.InitProperties();
    EXPECT_EQ(site.timerSwitches, std::vector<bool>{false});

    FakeSite otherSite;
    otherSite.userMode = false;
    StylerButton other(otherSite);
    MemoryPropertyBag bag;
    other.ReadProperties(bag);
    EXPECT_EQ(otherSite.timerSwitches, std::vector<bool>{false});
}

// Each flag is raised by its own route first: the tick sets mouseOver, GotFocus sets the focus
// flag and the space bar sets pressed. The ASSERT lines make sure of that, since otherwise the
// zeros after Terminate would prove nothing. Terminate raises no MouseLeaves, although the pointer
// was over the button.
TEST_F(StylerButtonPersistenceTest, TerminateClearsTheFlagsAndStopsThePollWithoutRedrawing)
{
    button.InitProperties();
    site.pointAt(80, 20);
    button.tmrCheck_Timer();
    button.GotFocus();
    std::int16_t key = 32, shift = 0;
    button.KeyDown(key, shift);
    ASSERT_EQ(StylerButtonProbe::mouseOver(button), -1);
    ASSERT_EQ(StylerButtonProbe::hasFocus(button), -1);
    ASSERT_EQ(StylerButtonProbe::pressed(button), -1);
    events.events.clear();
    const int redraws = site.window.regionsInstalled;

    button.Terminate();

    EXPECT_EQ(StylerButtonProbe::mouseOver(button), 0);
    EXPECT_EQ(StylerButtonProbe::hasFocus(button), 0);
    EXPECT_EQ(StylerButtonProbe::pressed(button), 0);
    EXPECT_FALSE(site.timer);
    EXPECT_EQ(site.window.regionsInstalled, redraws);
    EXPECT_TRUE(events.events.empty());
    // The surface is erased to its background colour.
    EXPECT_EQ(site.imageSurface().image().pixel(80, 20), FakeSite::Sentinel);
}

// Any number other than 0 reads as the boolean -1, so -2 does too, but a stored boolean of 1 stays
// 1. A number too large for the type asked for throws, as 40000 does for 16 bits, instead of being
// cut down. Only a missing key gives the default; a key holding the wrong kind throws.
TEST(MemoryPropertyBagTest, ReadsConvertBetweenNumbersOnly)
{
    MemoryPropertyBag bag;
    bag.set("Small", Value::int16(-2));
    bag.set("Large", Value::int32(40000));
    bag.set("Flag", Value::boolean(1));
    bag.set("Text", Value::text(u"5"));
    bag.set("Face", Value::fontObject(std::make_shared<text::Font>()));

    EXPECT_EQ(bag.readInt32("small", 0), -2);
    EXPECT_EQ(bag.readBoolean("SMALL", 0), -1);
    EXPECT_EQ(bag.readBoolean("flag", 0), 1); // a stored boolean comes back as stored
    EXPECT_EQ(bag.readInt16("Missing", 7), 7);
    EXPECT_THROW(bag.readInt16("Large", 0), PropertyBagError);
    EXPECT_THROW(bag.readInt32("Text", 0), PropertyBagError);
    EXPECT_THROW(bag.readText("Small", u""), PropertyBagError);
    EXPECT_THROW(bag.readPicture("Face", nullptr), PropertyBagError);
    EXPECT_THROW(bag.readFont("Text", nullptr), PropertyBagError);
}

TEST(MemoryPropertyBagTest, WritesLeaveOutDefaultsAndReplaceKeysOfAnyCase)
{
    MemoryPropertyBag bag;
    bag.set("roundedvalue", Value::int32(9));
    bag.writeInt32("RoundedValue", 12, 5);
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag.readInt32("RoundedValue", 0), 12);

    // Writing the default removes the entry already there. If the old 12 stayed, the next load
    // would bring it back in place of 5.
    bag.writeInt32("RoundedValue", 5, 5);
    EXPECT_EQ(bag.size(), 0u);

    const auto hostFont = std::make_shared<text::Font>();
    // A copy of the host's font, so the two pointers differ and only the attributes can match.
    bag.writeFont("Font", std::make_shared<text::Font>(*hostFont), hostFont);
    EXPECT_FALSE(bag.contains("Font")); // equal attributes count as the default
    bag.writePicture("Icon", nullptr, nullptr);
    EXPECT_FALSE(bag.contains("Icon"));
    bag.writeText("Caption", u"", u"");
    EXPECT_FALSE(bag.contains("Caption"));
}

} // namespace
