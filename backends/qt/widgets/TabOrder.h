#pragma once

#include "platform/forms/TabSequence.h"

#include <QObject>
#include <QWidget>

#include <vector>

namespace forms {

// The one keyboard order of a form's windowed controls, whoever built them:
// the form its picture boxes, the control host its user-drawn controls.
//
// The order is TabSequence's: by tab index, -1 after all others, equal tab
// indexes in the order the controls were added, so a form's own controls come
// before hosted ones of the same index. A control that is destroyed leaves
// the order.
//
// The order belongs to the form window itself (a child object of it), so
// that everything that puts controls on a form finds the same one.
class TabOrder final : public QObject {
    Q_OBJECT
public:
    // The form's order, made on first use.
    static TabOrder& of(QWidget& form);
    // What a tab index sorts by: -1 (none) after every other.
    static int rank(int tabIndex) { return tabRank(tabIndex); }

    void add(QWidget& control, int tabIndex);
    // In tab order.
    std::vector<QWidget*> controls() const { return m_sequence.ordered(); }
    // One past the highest tab index: the place of a control added last.
    int next() const { return m_sequence.nextIndex(); }

    // Makes the tab key go round the controls in this order. Qt's focus chain
    // is a ring through the form, and a ring that already goes round in this
    // order is left alone even where it passes the form before the first.
    void link() const;
    // Gives the focus to the first control that takes it by tab. Given before
    // the window is first shown, it takes effect when the window is activated.
    void focusFirst() const;

private:
    explicit TabOrder(QWidget& form);

    TabSequence<QWidget*> m_sequence;
};

} // namespace forms
