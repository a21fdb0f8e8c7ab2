#pragma once

#include "backends/qt/forms/PointerSource.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace forms::host {

// Asks Qt every time: QCursor::pos() and the top-level window at a point.
// Portable, and on X11 a round trip to the server per question.
class QtPointerSource final : public PointerSource {
public:
    void watch(QWidget* topLevel) override;
    void unwatch(QWidget* topLevel) override;
    QPoint position(bool exact) override;
    QWidget* windowAt(QPoint global) override;

private:
    std::vector<QPointer<QWidget>> m_watched;
};

} // namespace forms::host
