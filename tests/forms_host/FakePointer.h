#pragma once

#include "backends/qt/forms/PointerSource.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// A pointer the test puts where it likes. The watched window takes every
// point inside its frame unless the test says another window covers it.
//
// By default it follows nothing, as a source that asks each time: the form's
// clock never rests. With `follows` set it behaves as a source that hears of
// every change, provided the test moves and covers through moveTo and cover.
class FakePointer final : public forms::PointerSource {
public:
    void watch(QWidget* topLevel) override
    {
        watched = topLevel;
        changed();
    }
    void unwatch(QWidget* topLevel) override
    {
        if (watched == topLevel)
            watched = nullptr;
        changed();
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
    bool followsChanges() const override { return follows; }

    void moveTo(QPoint global)
    {
        at = global;
        changed();
    }
    void cover(bool on)
    {
        covered = on;
        changed();
    }

    QPoint at;
    bool covered = false;
    bool follows = false;
    QPointer<QWidget> watched;
    std::vector<bool> exactAsked;
    int ticks = 0;
};
