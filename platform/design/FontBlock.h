#pragma once

#include "platform/design/DesignNode.h"
#include "platform/text/Font.h"

// A font object as a stored design holds it, in a block of kind Font named
// after the key it is stored under ("Begin Font" alone is the key Font): a
// label's font, a form's font, and a font in a control's property bag.
//
//     Begin Font
//         Name = "宋体"
//         Size = 15                points: above 0, at most 3072
//         Weight = 400             0 to 1000; or Bold = True for 700
//         Italic = False
//         Underline = False
//         Strikethrough = False
//         Charset = 134            0 to 255 (134: GB2312)
//     End
//
// Keys left out take text::Font's defaults.
namespace forms {

// Raises DesignError naming the design, line and key of a value that does
// not fit.
text::Font fontFromBlock(const DesignNode& block);

} // namespace forms
