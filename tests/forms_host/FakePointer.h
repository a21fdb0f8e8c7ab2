#pragma once

#include "platform/forms/host/PointerSource.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// A pointer the test puts where it likes. The watched window takes every
// point inside its frame unless the test says another window covers it.
class FakePointer final : public forms::host::PointerSource {
public:
    void watch(QWidget* topLevel) override { watched = topLevel; }
    void unwatch(QWidget* topLevel) override
    {
        if (watched == topLevel)
            watched = nullptr;
    }
    QPoint position(bool exact) override
    {
        exactAsked.push_back(exact);
        return at;
    }
    QWidget* windowAt(QPoint global) override
    {
        if (covered || !watched || !watched->geometry().contains(global))
            return nullptr;
        return watched;
    }
    void beginTick() override { ++ticks; }

    QPoint at;
    bool covered = false;
    QPointer<QWidget> watched;
    std::vector<bool> exactAsked;
    int ticks = 0;
};
