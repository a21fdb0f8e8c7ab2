#include "platform/runtime/Gb18030.h"

#include <climits>
#include <windows.h>

namespace runtime {

namespace {

// GB18030 where the system has it; else GBK, the code page of simplified
// Chinese Windows, which reads GB18030's one- and two-byte forms (all of
// GB2312) the same.
UINT chineseCodePage()
{
    constexpr UINT Gb18030 = 54936;
    constexpr UINT Gbk = 936;
    return IsValidCodePage(Gb18030) ? Gb18030 : Gbk;
}

} // namespace

std::string gb18030ToUtf8(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > INT_MAX / 2)
        return {};
    const UINT codePage = chineseCodePage();
    const int inLength = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS a byte that begins no character becomes a
    // replacement character and decoding goes on.
    const int wideLength = MultiByteToWideChar(codePage, 0, bytes.data(), inLength, nullptr, 0);
    if (wideLength <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), inLength, wide.data(), wideLength);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
    return text;
}

} // namespace runtime
