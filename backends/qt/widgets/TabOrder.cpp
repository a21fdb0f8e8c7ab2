/*
 * Keeps one tab sequence per form, which add() fills and link() then turns into Qt's focus chain.
 */
#include "backends/qt/widgets/TabOrder.h"

namespace forms {

TabOrder::TabOrder(QWidget& form)
    : QObject(&form)
{
}

TabOrder& TabOrder::of(QWidget& form)
{
    if (auto* order = form.findChild<TabOrder*>(QString(), Qt::FindDirectChildrenOnly))
        return *order;
    return *new TabOrder(form);
}

void TabOrder::add(QWidget& control, int tabIndex)
{
    m_sequence.add(&control, tabIndex);
    // With this as the context, the connection ends if the order is destroyed before the control.
    connect(&control, &QObject::destroyed, this, [this, gone = &control] { m_sequence.remove(gone); });
}

void TabOrder::link() const
{
    const std::vector<QWidget*> controls = m_sequence.ordered();
    // Controls A, B, C give the pairs A-B and B-C; fewer than two give none.
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void TabOrder::focusFirst() const
{
    const auto first = m_sequence.first([](QWidget* control) { return (control->focusPolicy() & Qt::TabFocus) != 0; });
    if (first)
        (*first)->setFocus(Qt::OtherFocusReason);
}

} // namespace forms
