/*
 * Holds a fixed table of property names with the text that describes each, and hands it out as a
 * read-only view.
 */
#include "styled_button/PropertyList.h"

namespace styled_button {

namespace {

// Names, texts and order are the same as in ButtonPropertyTable, so a property added, renamed or
// moved there needs the same change here to keep the two alike.
constexpr PropertyDescription Properties[] = {
    {"CaptionAlignment", "Button Caption Alignment."},
    {"IconAlignment", "Button Icon Alignment."},
    {"Caption", "Button Caption."},
    {"ForeColor", "Button Caption ForeColour."},
    {"CaptionDisableColor", "Button Disabled Caption colour."},
    {"CaptionEffectColor", "If You Apply Caption Effect(Shadow,Engraved,etc).This Colour used in Effect."},
    {"CaptionEffect", "Caption Text Effects (Shadow,Engraved,Outline,Embossed.etc)."},
    {"CaptionOffsetX", "Caption Offset X."},
    {"CaptionOffsetY", "Caption Offset Y."},
    {"ShadowOffsetX", "If You apply Shadow in Captioneffects.Shadow Offset X."},
    {"ShadowOffsetY", "If You apply Shadow in Captioneffects.Shadow Offset Y."},
    {"IconDisableColor", "Button Disabled Icon colour."},
    {"Theme", "Button Themes Styles."},
    {"FocusDottedRect", "Create Button Focus Dotted Rect."},
    {"Enabled", "Button Enabled/Disable."},
    {"Font", "Button Caption Font."},
    {"IconTransparentColour", "Button Icon MASK/TRANSPARENT Colour."},
    {"Icon", "Button Icon."},
    {"RoundedValue", "Button Border Rounded Value."},
};

} // namespace

// The view points at the constant table itself, which lives as long as the program, so callers may
// keep it.
std::span<const PropertyDescription> StylerButtonProperties() noexcept { return Properties; }

} // namespace styled_button
