#pragma once

// The system's headers as this backend takes them: wide-character calls,
// no min and max macros.
#include "platform/win32/System.h"

#include <cstdint>
#include <string>
#include <utility>

namespace forms::win32 {

// A COM interface pointer that releases what it holds.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept
        : m_pointer(std::exchange(other.m_pointer, nullptr))
    {
    }
    ComPtr& operator=(ComPtr&&) = delete;
    ~ComPtr()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    T* operator->() const { return m_pointer; }
    T* get() const { return m_pointer; }
    // For a call that hands out a new reference.
    T** put()
    {
        if (m_pointer)
            m_pointer->Release();
        m_pointer = nullptr;
        return &m_pointer;
    }

private:
    T* m_pointer = nullptr;
};

// The name of a resource built into the program for a path the programs use
// as a built-in one (":/overlay/Form1.form" is "overlay/Form1.form"); empty
// for a path of a file.
std::wstring resourceName(const std::string& path);

// The bytes of an RCDATA resource of this program; empty with found false
// when it has none of that name.
struct ResourceBytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    bool found = false;
};
ResourceBytes rcdata(const std::wstring& name);

// The text of a failed COM call (an HRESULT), in UTF-8.
std::string comMessage(HRESULT result);

} // namespace forms::win32
