#pragma once

#include "platform/design/DesignNode.h"

#include <string>
#include <string_view>

namespace forms {

// Reads a stored design: UTF-8 text, one statement a line, indentation free.
//
//     # a comment
//     Begin Form Form1
//         Left = 3390                 whole numbers, decimal or 0x hexadecimal
//         BackColor = 0x0000FF00
//         Caption = "距离\t\"x\"\n"    quoted text; escapes \" \\ \n \r \t \uXXXX
//         Enabled = True              True or False
//         Begin Label Label1          a block: kind, then an optional name
//             Index = 0
//             Begin Font              an object value, named by its kind
//                 Size = 26.25        decimal fractions
//             End
//         End
//     End
//
// A design holds exactly one top-level block. Blocks nest at most MaxDepth
// deep. A \u escape names a UTF-16 code unit: a character beyond U+FFFF is
// written as its two halves, one escape each; half of a pair alone is kept in
// the text as generalised UTF-8 (runtime::utf8::toUtf16), so that any UTF-16
// text a control stores reads back as it was. Every problem raises
// DesignError with the design's name and the line.
class DesignReader {
public:
    static constexpr int MaxDepth = 16;

    static DesignNode read(std::string_view utf8, const std::string& designName);
};

} // namespace forms
