#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace text {

// Big-endian reads of a font table that fail softly: past the end, ok turns
// false and the read gives 0. The table only views the bytes, which must
// outlive it.
class FontTable {
public:
    explicit FontTable(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    bool ok() const { return m_ok; }
    std::int64_t size() const { return static_cast<std::int64_t>(m_bytes.size()); }
    std::uint16_t u16(std::int64_t at)
    {
        if (at < 0 || at + 2 > size())
            return fail();
        const std::uint8_t* b = m_bytes.data() + at;
        return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
    }
    std::uint32_t u32(std::int64_t at) { return static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2); }

private:
    std::uint16_t fail()
    {
        m_ok = false;
        return 0;
    }
    std::span<const std::uint8_t> m_bytes;
    bool m_ok = true;
};

} // namespace text
