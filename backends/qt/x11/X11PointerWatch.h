#pragma once

#include "backends/qt/forms/PointerSource.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

namespace forms::host {

// Follows the pointer over the program's windows from what the X server sends
// anyway: EnterNotify and LeaveNotify of every watched top-level window on a
// connection of this watch's own, and the pointer motions Qt receives for
// those windows. So, with no round trip:
//
// - while the pointer is in a watched window, its position is that of the
//   latest motion or crossing (by the server's timestamps, as the two come by
//   different connections), and that window is the one under it: the server
//   sends LeaveNotify the moment another window, of any program, comes
//   between;
// - while it is in none, no watched window is under it, and the position is
//   where it left, good enough for a caller that does not need it (exact =
//   false); a caller that does gets a fresh one.
//
// Where events stop telling the whole story, the server is asked instead, once
// per tick: at the start, after a window is unwatched, after Qt reports a
// motion over a watched window that the crossings have not put the pointer in
// (a crossing late or lost), while a modal window keeps Qt from passing on
// motions over the others, and from a mouse button press in a watched window
// until the server reports no button held (during a press the program holds
// the pointer grabbed, and other clients, this connection among them, hear of
// no crossing). While another program holds the pointer grabbed (its drag,
// its open menu) the server reports crossings to that program only, so the
// watch counts the pointer as away from our windows until that grab ends.
//
// Every event that may change an answer is reported to the listeners, so a
// poll that got the same answers on its last tick need not ask again until
// one comes (followsChanges).
//
// Positions are in Qt's global coordinates; the server's are converted with
// the screens' device pixel ratios.
class X11PointerWatch final : public QObject, public PointerSource {
public:
    // nullptr when the display cannot be opened.
    static std::unique_ptr<X11PointerWatch> open(const QByteArray& displayName);
    // A watch on a connection already made (to screen `screenNumber`), which
    // it takes over; nullptr, the connection closed, when it is broken or has
    // no such screen.
    static std::unique_ptr<X11PointerWatch> adopt(xcb_connection_t* connection, int screenNumber);
    ~X11PointerWatch() override;

    void watch(QWidget* topLevel) override;
    void unwatch(QWidget* topLevel) override;
    QPoint position(bool exact) override;
    QWidget* windowAt(QPoint global) override;
    void beginTick() override;
    bool followsChanges() const override;

    // How many times the server has been asked; for tests and measurements.
    int serverQueries() const { return m_serverQueries; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        QPointer<QWidget> widget;
        std::uint32_t window = 0;
    };

    X11PointerWatch(xcb_connection_t* connection, std::uint32_t root);
    void readEvents();
    void drainQueued();
    void handle(const void* event);
    // A position the server reported at `time` (its milliseconds), unless a
    // later one is known; whether it was taken.
    bool moved(QPoint position, std::uint32_t time);
    bool knowsMotion() const;
    void select(std::uint32_t window, std::uint32_t mask);
    // Asks the server where the pointer is and which watched window it is in.
    void query();
    QWidget* widgetOf(std::uint32_t window) const;
    bool isWatched(std::uint32_t window) const;
    void forget(QObject* widget);

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    QSocketNotifier* m_notifier = nullptr;
    std::vector<Watched> m_watched;

    // What the events say: the watched window the pointer is in (0: none) and
    // the pointer's last known position, with the server time it was seen.
    bool m_certain = false;
    std::uint32_t m_inside = 0;
    QPoint m_position;
    std::uint32_t m_positionTime = 0;
    bool m_timed = false;

    // The server's answer during the current tick.
    bool m_fresh = false;
    // Whether this tick was given an answer that no event would correct: the
    // exact position away from our windows, or the window at another point.
    bool m_unfollowed = false;
    // The position last handed out, which windowAt may answer from state.
    QPoint m_handed;
    bool m_handedValid = false;

    int m_serverQueries = 0;
};

} // namespace forms::host
