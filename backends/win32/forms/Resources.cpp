#include "backends/win32/forms/Win32Api.h"

#include <cstdio>

namespace forms::win32 {

std::wstring resourceName(const std::string& path)
{
    if (path.size() < 3 || path.compare(0, 2, ":/") != 0)
        return {};
    return ::win32::toWide(path.substr(2));
}

ResourceBytes rcdata(const std::wstring& name)
{
    HMODULE program = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(program, name.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found)
        return {};
    HGLOBAL loaded = ::LoadResource(program, found);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<const std::uint8_t*>(data), std::size_t(::SizeofResource(program, found)), true};
}

std::string comMessage(HRESULT result)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    return ::win32::systemMessage(static_cast<DWORD>(result)) + " (" + code + ")";
}

} // namespace forms::win32
