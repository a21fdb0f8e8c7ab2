/*
 * Answers pointer questions with live Qt queries, but names a top-level window only if it is on
 * the watched list.
 */
#include "backends/qt/host/QtPointerSource.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

namespace forms::host {

void QtPointerSource::watch(QWidget* topLevel) { m_watched.emplace_back(topLevel); }

void QtPointerSource::unwatch(QWidget* topLevel)
{
    // Entries whose window has been destroyed go too, as does each repeat of topLevel.
    std::erase_if(m_watched, [&](const QPointer<QWidget>& w) { return w.isNull() || w == topLevel; });
}

QPoint QtPointerSource::position(bool) { return QCursor::pos(); }

QWidget* QtPointerSource::windowAt(QPoint global)
{
    QWidget* top = QApplication::topLevelAt(global);
    const bool watched =
        std::any_of(m_watched.begin(), m_watched.end(), [&](const QPointer<QWidget>& w) { return w == top; });
    return watched ? top : nullptr;
}

} // namespace forms::host
