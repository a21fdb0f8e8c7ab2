#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace raster {

// Handles are 32-bit integers, as the public signatures of the button need
// (DrawGradientFourColour takes its device context as one). 0 is never a handle.
using Hdc = std::int32_t;
using Hrgn = std::int32_t;
using Hwnd = std::int32_t;

enum class HandleKind : std::uint32_t { DeviceContext = 1, Region = 2, Window = 3 };

// Maps handles of one kind to objects. A handle carries its kind, so a region
// handle passed as a device context names nothing, and a generation, so a
// handle that outlived its object names nothing either. Lookups are a few
// instructions: drawing code looks a handle up once per scan line.
//
// Layout: bit 31 clear, bits 27-30 kind, bits 16-26 generation, bits 0-15
// slot + 1. Like the surfaces they name, tables are used from the UI thread only.
template <typename Stored, HandleKind Kind> class HandleTable {
public:
    // Returns 0 when all 65535 slots are taken.
    std::int32_t insert(Stored object)
    {
        std::uint32_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else if (m_slots.size() < MaxSlots) {
            slot = static_cast<std::uint32_t>(m_slots.size());
            m_slots.push_back({});
        } else {
            return 0;
        }
        m_slots[slot].object = std::move(object);
        m_slots[slot].live = true;
        return handleOf(slot, m_slots[slot].generation);
    }

    Stored* find(std::int32_t handle) noexcept
    {
        const std::uint32_t slot = slotOf(handle);
        return slot < m_slots.size() ? &m_slots[slot].object : nullptr;
    }

    // Removes the object and hands it back; the handle names nothing afterwards.
    Stored take(std::int32_t handle)
    {
        const std::uint32_t slot = slotOf(handle);
        if (slot >= m_slots.size()) {
            return Stored{};
        }
        Entry& entry = m_slots[slot];
        Stored object = std::move(entry.object);
        entry.object = Stored{};
        entry.live = false;
        entry.generation = (entry.generation + 1) & GenerationMask;
        m_free.push_back(slot);
        return object;
    }

private:
    static constexpr std::uint32_t MaxSlots = 0xFFFF;
    static constexpr std::uint32_t GenerationMask = 0x7FF;

    struct Entry {
        Stored object{};
        std::uint32_t generation = 0;
        bool live = false;
    };

    static std::int32_t handleOf(std::uint32_t slot, std::uint32_t generation) noexcept
    {
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(Kind) << 27) | (generation << 16) | (slot + 1));
    }

    // Slot index of a live handle, or a value past the end.
    std::uint32_t slotOf(std::int32_t handle) const noexcept
    {
        const auto bits = static_cast<std::uint32_t>(handle);
        const std::uint32_t slot = (bits & 0xFFFFu) - 1;
        if ((bits >> 27) != static_cast<std::uint32_t>(Kind) || slot >= m_slots.size() || !m_slots[slot].live ||
            m_slots[slot].generation != ((bits >> 16) & GenerationMask)) {
            return 0xFFFFFFFFu;
        }
        return slot;
    }

    std::vector<Entry> m_slots;
    std::vector<std::uint32_t> m_free;
};

} // namespace raster
