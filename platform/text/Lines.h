#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// Every line of text, in order: CR LF, LF and CR each end one, and the text
// after the last break (perhaps empty) is a line too, so "" is one empty line
// and "a\r\n" is "a" and "".
template <typename Visit> void forEachLine(std::u16string_view text, Visit&& visit)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            visit(text.substr(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    visit(text.substr(start));
}

} // namespace text
