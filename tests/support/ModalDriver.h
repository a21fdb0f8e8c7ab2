#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Acts on the next modal dialog once it is open, from inside its own event
// loop: the code under test opens it and waits, as a user's program would.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget&)> act)
        : m_act(std::move(act))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            m_poll.stop();
            m_seen = true;
            m_act(*modal);
        });
        m_poll.start();
    }

    bool seen() const { return m_seen; }

private:
    std::function<void(QWidget&)> m_act;
    QTimer m_poll;
    bool m_seen = false;
};
