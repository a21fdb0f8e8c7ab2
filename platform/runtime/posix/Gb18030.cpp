#include "platform/runtime/Gb18030.h"

#include "platform/runtime/Utf8.h"

#include <cerrno>
#include <iconv.h>

namespace runtime {

std::string gb18030ToUtf8(std::string_view bytes)
{
    const iconv_t converter = iconv_open("UTF-8", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return utf8::encode(utf8::decode(bytes));
    std::string text;
    // A GB18030 character of one to four bytes takes at most four in UTF-8,
    // and U+FFFD for one byte three.
    std::string buffer(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        text.append(buffer.data(), buffer.size() - outLeft);
        if (done != static_cast<std::size_t>(-1))
            break;
        if (error == E2BIG)
            continue;
        // EILSEQ: not a sequence here; EINVAL: one cut short at the end.
        utf8::append(text, 0xFFFD);
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    return text;
}

} // namespace runtime
