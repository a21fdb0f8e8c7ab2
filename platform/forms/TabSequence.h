#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace forms {

// What a tab index sorts by: -1 (none) after every other.
constexpr int tabRank(int tabIndex) { return tabIndex < 0 ? std::numeric_limits<int>::max() : tabIndex; }

// The keyboard order of a form's windowed controls, over whatever stands for
// a control (a window's handle, a widget's address): compared by ==, copied
// freely, never looked into.
//
// Controls go by tab index, lowest first; those without one (-1) follow all
// the others. Equal tab indexes keep the order in which the controls were
// added. Which controls the tab key stops at is the caller's to say, when it
// asks, since a window may change that while it lives.
template <typename Control> class TabSequence {
public:
    void add(Control control, int tabIndex)
    {
        const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), tabRank(tabIndex),
            [](int rank, const Entry& entry) { return rank < tabRank(entry.tabIndex); });
        m_entries.insert(at, Entry{std::move(control), tabIndex});
    }
    // Every entry of the control leaves; the others keep their order.
    void remove(const Control& control)
    {
        std::erase_if(m_entries, [&](const Entry& entry) { return entry.control == control; });
    }

    // In tab order.
    std::vector<Control> ordered() const
    {
        std::vector<Control> controls;
        controls.reserve(m_entries.size());
        for (const Entry& entry : m_entries)
            controls.push_back(entry.control);
        return controls;
    }
    // One past the highest tab index, 0 when none has one: the place of a
    // control added last.
    int nextIndex() const
    {
        int next = 0;
        for (const Entry& entry : m_entries)
            next = std::max(next, entry.tabIndex + 1);
        return next;
    }

    // The first control that stops(control) accepts.
    template <typename Stops> std::optional<Control> first(Stops stops) const
    {
        for (const Entry& entry : m_entries) {
            if (stops(entry.control))
                return entry.control;
        }
        return std::nullopt;
    }
    // Where the tab key goes from `from`: the next control that stops(control)
    // accepts, going round from the last to the first, and back to `from`
    // itself when no other is accepted. From a control not in the order, the
    // first one accepted. Nothing when none is.
    template <typename Stops> std::optional<Control> nextAfter(const Control& from, Stops stops) const
    {
        const auto at =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.control == from; });
        if (at == m_entries.end())
            return first(stops);
        const std::size_t start = std::size_t(at - m_entries.begin());
        for (std::size_t step = 1; step <= m_entries.size(); ++step) {
            const Control& control = m_entries[(start + step) % m_entries.size()].control;
            if (stops(control))
                return control;
        }
        return std::nullopt;
    }

private:
    struct Entry {
        Control control;
        int tabIndex;
    };
    std::vector<Entry> m_entries;
};

} // namespace forms
