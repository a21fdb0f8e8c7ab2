#pragma once

#include <string>
#include <string_view>

namespace runtime {

// GB18030 text as UTF-8, by the system's own converter; a byte that begins no
// valid sequence becomes U+FFFD, and decoding goes on after it.
std::string gb18030ToUtf8(std::string_view bytes);

} // namespace runtime
