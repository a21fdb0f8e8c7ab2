#include "backends/qt/widgets/TabOrder.h"

#include <algorithm>
#include <limits>

namespace forms {

TabOrder::TabOrder(QWidget& form)
    : QObject(&form)
{
}

int TabOrder::rank(int tabIndex) { return tabIndex < 0 ? std::numeric_limits<int>::max() : tabIndex; }

TabOrder& TabOrder::of(QWidget& form)
{
    if (auto* order = form.findChild<TabOrder*>(QString(), Qt::FindDirectChildrenOnly))
        return *order;
    return *new TabOrder(form);
}

void TabOrder::add(QWidget& control, int tabIndex)
{
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), rank(tabIndex),
        [](int key, const Entry& entry) { return key < rank(entry.tabIndex); });
    m_entries.insert(at, Entry{&control, tabIndex});
    connect(&control, &QObject::destroyed, this, [this, gone = &control] {
        std::erase_if(m_entries, [gone](const Entry& entry) { return entry.control == gone; });
    });
}

std::vector<QWidget*> TabOrder::controls() const
{
    std::vector<QWidget*> controls;
    for (const Entry& entry : m_entries)
        controls.push_back(entry.control);
    return controls;
}

int TabOrder::next() const
{
    int next = 0;
    for (const Entry& entry : m_entries)
        next = std::max(next, entry.tabIndex + 1);
    return next;
}

void TabOrder::link() const
{
    for (std::size_t i = 1; i < m_entries.size(); ++i)
        QWidget::setTabOrder(m_entries[i - 1].control, m_entries[i].control);
}

void TabOrder::focusFirst() const
{
    const auto first = std::find_if(m_entries.begin(), m_entries.end(),
        [](const Entry& entry) { return (entry.control->focusPolicy() & Qt::TabFocus) != 0; });
    if (first != m_entries.end())
        first->control->setFocus(Qt::OtherFocusReason);
}

} // namespace forms
