#pragma once

#include "platform/control/Boolean.h"
#include "platform/control/ControlSite.h"
#include "platform/control/PropertyBag.h"
#include "platform/raster/Colour.h"
#include "platform/text/Font.h"
#include "styled_button/StylerButton.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace styled_button {

// What a property's value is; a colour is kept in a bag as a 32-bit integer.
enum class PropertyKind { Text, Colour, Int32, Int16, Boolean, Font, Picture };

// How a value of a plain kind is read from a bag and written into one.
template <PropertyKind Kind> struct BagSlot;
template <> struct BagSlot<PropertyKind::Colour> {
    static raster::Colour read(control::PropertyBag& bag, std::string_view key, raster::Colour fallback)
    {
        return raster::Colour(static_cast<std::uint32_t>(bag.readInt32(key, stored(fallback))));
    }
    static void write(control::PropertyBag& bag, std::string_view key, raster::Colour value, raster::Colour fallback)
    {
        bag.writeInt32(key, stored(value), stored(fallback));
    }
    static std::int32_t stored(raster::Colour colour) { return static_cast<std::int32_t>(colour.value()); }
};
template <> struct BagSlot<PropertyKind::Int32> {
    static std::int32_t read(control::PropertyBag& bag, std::string_view key, std::int32_t fallback)
    {
        return bag.readInt32(key, fallback);
    }
    static void write(control::PropertyBag& bag, std::string_view key, std::int32_t value, std::int32_t fallback)
    {
        bag.writeInt32(key, value, fallback);
    }
};
template <> struct BagSlot<PropertyKind::Int16> {
    static std::int16_t read(control::PropertyBag& bag, std::string_view key, std::int16_t fallback)
    {
        return bag.readInt16(key, fallback);
    }
    static void write(control::PropertyBag& bag, std::string_view key, std::int16_t value, std::int16_t fallback)
    {
        bag.writeInt16(key, value, fallback);
    }
};
template <> struct BagSlot<PropertyKind::Boolean> {
    static control::Boolean read(control::PropertyBag& bag, std::string_view key, control::Boolean fallback)
    {
        return bag.readBoolean(key, fallback);
    }
    static void write(
        control::PropertyBag& bag, std::string_view key, control::Boolean value, control::Boolean fallback)
    {
        bag.writeBoolean(key, value, fallback);
    }
};

// Each kind of property below sets a new instance's value (initialise),
// reads it from a bag (load) and writes it into one (save) through the
// button's own setter and getter.

// A property of one of the plain kinds: its default (the value both reading
// and writing its key pass as the default, so a stored design leaves out a
// value equal to it), the value of a new instance, and its accessors.
template <class Value, PropertyKind Kind> struct ScalarProperty {
    static constexpr PropertyKind kind = Kind;
    Value fallback;
    Value fresh;
    Value (StylerButton::*get)() const noexcept;
    void (StylerButton::*set)(Value);

    void initialise(StylerButton& button, const control::ControlSite&) const { (button.*set)(fresh); }
    void load(std::string_view key, StylerButton& button, control::PropertyBag& bag, const control::ControlSite&) const
    {
        (button.*set)(BagSlot<Kind>::read(bag, key, fallback));
    }
    void save(
        std::string_view key, const StylerButton& button, control::PropertyBag& bag, const control::ControlSite&) const
    {
        BagSlot<Kind>::write(bag, key, (button.*get)(), fallback);
    }
};

using ColourProperty = ScalarProperty<raster::Colour, PropertyKind::Colour>;
using Int32Property = ScalarProperty<std::int32_t, PropertyKind::Int32>;
using Int16Property = ScalarProperty<std::int16_t, PropertyKind::Int16>;
using BooleanProperty = ScalarProperty<control::Boolean, PropertyKind::Boolean>;

// Text: a new instance takes the host's name for it instead of the default.
struct TextProperty {
    static constexpr PropertyKind kind = PropertyKind::Text;
    std::u16string_view fallback;
    const std::u16string& (StylerButton::*get)() const noexcept;
    void (StylerButton::*set)(std::u16string_view);

    void initialise(StylerButton& button, const control::ControlSite& site) const { (button.*set)(site.ambientName()); }
    void load(std::string_view key, StylerButton& button, control::PropertyBag& bag, const control::ControlSite&) const
    {
        (button.*set)(bag.readText(key, fallback));
    }
    void save(
        std::string_view key, const StylerButton& button, control::PropertyBag& bag, const control::ControlSite&) const
    {
        bag.writeText(key, (button.*get)(), fallback);
    }
};

// A font object: the default and the new instance's value are the host's font.
struct FontProperty {
    static constexpr PropertyKind kind = PropertyKind::Font;
    const text::FontRef& (StylerButton::*get)() const noexcept;
    void (StylerButton::*set)(text::FontRef);

    void initialise(StylerButton& button, const control::ControlSite& site) const { (button.*set)(site.ambientFont()); }
    void load(
        std::string_view key, StylerButton& button, control::PropertyBag& bag, const control::ControlSite& site) const
    {
        (button.*set)(bag.readFont(key, site.ambientFont()));
    }
    void save(std::string_view key, const StylerButton& button, control::PropertyBag& bag,
        const control::ControlSite& site) const
    {
        bag.writeFont(key, (button.*get)(), site.ambientFont());
    }
};

// A picture object: the default and the new instance's value are no picture.
struct PictureProperty {
    static constexpr PropertyKind kind = PropertyKind::Picture;
    const StylerButton::PictureRef& (StylerButton::*get)() const noexcept;
    void (StylerButton::*set)(StylerButton::PictureRef);

    void initialise(StylerButton& button, const control::ControlSite&) const { (button.*set)(nullptr); }
    void load(std::string_view key, StylerButton& button, control::PropertyBag& bag, const control::ControlSite&) const
    {
        (button.*set)(bag.readPicture(key, nullptr));
    }
    void save(
        std::string_view key, const StylerButton& button, control::PropertyBag& bag, const control::ControlSite&) const
    {
        bag.writePicture(key, (button.*get)(), nullptr);
    }
};

using PropertyAccess = std::variant<TextProperty, ColourProperty, Int32Property, Int16Property, BooleanProperty,
    FontProperty, PictureProperty>;

// One property of the button. Its name is also its key in a bag (matched
// there without regard to case) and the name its change reports carry. The
// steps place it in the three notifications that set or store every
// property, counted from 1: the order matters, because setters overwrite
// what earlier ones set.
struct ButtonProperty {
    std::string_view name;
    int initStep;
    int loadStep;
    int saveStep;
    PropertyAccess access;
    // What a host's property list shows for it.
    std::string_view description;

    constexpr PropertyKind kind() const
    {
        return std::visit([](const auto& access) { return access.kind; }, this->access);
    }
};

// The button's properties in the order of its public interface.
inline constexpr std::array<ButtonProperty, 19> ButtonPropertyTable = {{
    {"CaptionAlignment", 10, 18, 18,
        Int32Property{5, 5, &StylerButton::CaptionAlignment, &StylerButton::setCaptionAlignment},
        "Button Caption Alignment."},
    {"IconAlignment", 17, 19, 19, Int32Property{1, 1, &StylerButton::IconAlignment, &StylerButton::setIconAlignment},
        "Button Icon Alignment."},
    {"Caption", 1, 1, 1, TextProperty{u"", &StylerButton::Caption, &StylerButton::setCaption}, "Button Caption."},
    {"ForeColor", 2, 10, 2,
        ColourProperty{
            raster::rgb(0, 0, 0), raster::rgb(0, 0, 0), &StylerButton::ForeColor, &StylerButton::setForeColor},
        "Button Caption ForeColour."},
    {"CaptionDisableColor", 18, 2, 3,
        ColourProperty{raster::rgb(212, 212, 212), raster::rgb(212, 212, 212), &StylerButton::CaptionDisableColor,
            &StylerButton::setCaptionDisableColor},
        "Button Disabled Caption colour."},
    {"CaptionEffectColor", 15, 4, 4,
        ColourProperty{raster::rgb(200, 200, 200), raster::rgb(255, 255, 255), &StylerButton::CaptionEffectColor,
            &StylerButton::setCaptionEffectColor},
        "If You Apply Caption Effect(Shadow,Engraved,etc).This Colour used in Effect."},
    {"CaptionEffect", 16, 5, 5, Int32Property{1, 1, &StylerButton::CaptionEffect, &StylerButton::setCaptionEffect},
        "Caption Text Effects (Shadow,Engraved,Outline,Embossed.etc)."},
    {"CaptionOffsetX", 11, 7, 6, Int16Property{0, 0, &StylerButton::CaptionOffsetX, &StylerButton::setCaptionOffsetX},
        "Caption Offset X."},
    {"CaptionOffsetY", 12, 6, 7, Int16Property{0, 0, &StylerButton::CaptionOffsetY, &StylerButton::setCaptionOffsetY},
        "Caption Offset Y."},
    {"ShadowOffsetX", 13, 9, 8, Int16Property{2, 2, &StylerButton::ShadowOffsetX, &StylerButton::setShadowOffsetX},
        "If You apply Shadow in Captioneffects.Shadow Offset X."},
    {"ShadowOffsetY", 14, 8, 9, Int16Property{2, 2, &StylerButton::ShadowOffsetY, &StylerButton::setShadowOffsetY},
        "If You apply Shadow in Captioneffects.Shadow Offset Y."},
    {"IconDisableColor", 19, 3, 10,
        ColourProperty{raster::rgb(212, 212, 212), raster::rgb(212, 212, 212), &StylerButton::IconDisableColor,
            &StylerButton::setIconDisableColor},
        "Button Disabled Icon colour."},
    {"Theme", 3, 11, 11, Int32Property{1, 1, &StylerButton::Theme, &StylerButton::setTheme}, "Button Themes Styles."},
    {"FocusDottedRect", 4, 12, 12,
        BooleanProperty{control::BooleanTrue, control::BooleanTrue, &StylerButton::FocusDottedRect,
            &StylerButton::setFocusDottedRect},
        "Create Button Focus Dotted Rect."},
    {"Enabled", 5, 13, 13,
        BooleanProperty{control::BooleanTrue, control::BooleanTrue, &StylerButton::Enabled, &StylerButton::setEnabled},
        "Button Enabled/Disable."},
    {"Font", 6, 14, 14, FontProperty{&StylerButton::Font, &StylerButton::setFont}, "Button Caption Font."},
    {"IconTransparentColour", 8, 16, 16,
        ColourProperty{raster::rgb(255, 0, 255), raster::rgb(255, 0, 255), &StylerButton::IconTransparentColour,
            &StylerButton::setIconTransparentColour},
        "Button Icon MASK/TRANSPARENT Colour."},
    {"Icon", 7, 15, 15, PictureProperty{&StylerButton::Icon, &StylerButton::setIcon}, "Button Icon."},
    {"RoundedValue", 9, 17, 17, Int32Property{5, 5, &StylerButton::RoundedValue, &StylerButton::setRoundedValue},
        "Button Border Rounded Value."},
}};

// The button's properties in the order of its public interface, each with
// its description text.
constexpr std::span<const ButtonProperty> stylerButtonProperties() noexcept { return ButtonPropertyTable; }

// The positions in the table, in the order of one notification's steps.
// Every step from 1 to the table's size must be taken exactly once.
consteval std::array<std::size_t, ButtonPropertyTable.size()> propertyOrder(int ButtonProperty::*step)
{
    std::array<std::size_t, ButtonPropertyTable.size()> order{};
    std::array<bool, ButtonPropertyTable.size()> taken{};
    for (std::size_t at = 0; at < ButtonPropertyTable.size(); ++at) {
        const int value = ButtonPropertyTable[at].*step;
        if (value < 1 || value > int(order.size()) || taken[std::size_t(value - 1)]) {
            throw "every step must be taken exactly once";
        }
        taken[std::size_t(value - 1)] = true;
        order[std::size_t(value - 1)] = at;
    }
    return order;
}

inline constexpr auto InitOrder = propertyOrder(&ButtonProperty::initStep);
inline constexpr auto LoadOrder = propertyOrder(&ButtonProperty::loadStep);
inline constexpr auto SaveOrder = propertyOrder(&ButtonProperty::saveStep);

// The name of the property that `set` is the setter of; a setter missing
// from the table does not compile.
template <class Setter> consteval std::string_view nameOfSetter(Setter set)
{
    for (const ButtonProperty& property : ButtonPropertyTable) {
        const bool found = std::visit(
            [&](const auto& access) {
                if constexpr (std::is_same_v<decltype(access.set), Setter>) {
                    return access.set == set;
                } else {
                    return false;
                }
            },
            property.access);
        if (found) {
            return property.name;
        }
    }
    throw "a setter that is not in the property table";
}

template <auto Setter> inline constexpr std::string_view propertyName = nameOfSetter(Setter);

} // namespace styled_button
