#include "backends/qt/x11/X11PointerWatch.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace forms::host {

namespace {

constexpr std::uint32_t WatchedEvents = XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
constexpr std::uint16_t AnyButton = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3 |
    XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;

// Server pixels to Qt's global coordinates: each screen keeps its top-left
// corner and shrinks by its device pixel ratio.
QPoint toLogical(QPoint native)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        const QRect nativeRect(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize());
        if (nativeRect.contains(native))
            return logical.topLeft() + (QPointF(native - logical.topLeft()) / ratio).toPoint();
    }
    return native;
}

QPoint toNative(QPoint logical)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        if (g.contains(logical))
            return g.topLeft() + (QPointF(logical - g.topLeft()) * screen->devicePixelRatio()).toPoint();
    }
    return logical;
}

struct FreeEvent {
    void operator()(xcb_generic_event_t* event) const { std::free(event); }
};
using UniqueEvent = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

} // namespace

std::unique_ptr<X11PointerWatch> X11PointerWatch::open(const QByteArray& displayName)
{
    int screenNumber = 0;
    return adopt(xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber), screenNumber);
}

std::unique_ptr<X11PointerWatch> X11PointerWatch::adopt(xcb_connection_t* connection, int screenNumber)
{
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11PointerWatch>(new X11PointerWatch(connection, it.data->root));
}

X11PointerWatch::X11PointerWatch(xcb_connection_t* connection, std::uint32_t root)
    : m_connection(connection)
    , m_root(root)
{
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
}

X11PointerWatch::~X11PointerWatch()
{
    delete m_notifier;
    xcb_disconnect(m_connection);
}

void X11PointerWatch::select(std::uint32_t window, std::uint32_t mask)
{
    // A window that is already gone answers with an error event, which
    // readEvents passes over.
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

void X11PointerWatch::watch(QWidget* topLevel)
{
    if (!topLevel ||
        std::any_of(m_watched.begin(), m_watched.end(), [&](const Watched& w) { return w.widget == topLevel; }))
        return;
    const auto window = static_cast<std::uint32_t>(topLevel->winId());
    m_watched.push_back(Watched{topLevel, window});
    select(window, WatchedEvents);
    topLevel->installEventFilter(this);
    if (QWindow* handle = topLevel->windowHandle())
        handle->installEventFilter(this);
    connect(topLevel, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
    // Whether the pointer is already inside, only the server can say.
    m_certain = false;
    changed();
}

void X11PointerWatch::unwatch(QWidget* topLevel)
{
    const auto at =
        std::find_if(m_watched.begin(), m_watched.end(), [&](const Watched& w) { return w.widget == topLevel; });
    if (at == m_watched.end())
        return;
    select(at->window, 0);
    topLevel->removeEventFilter(this);
    if (QWindow* handle = topLevel->windowHandle())
        handle->removeEventFilter(this);
    disconnect(topLevel, &QObject::destroyed, this, nullptr);
    if (m_inside == at->window)
        m_inside = 0;
    m_watched.erase(at);
    m_certain = false;
    changed();
}

void X11PointerWatch::forget(QObject* widget)
{
    std::erase_if(m_watched, [&](const Watched& w) { return w.widget.isNull() || w.widget == widget; });
    m_certain = false;
    changed();
}

bool X11PointerWatch::isWatched(std::uint32_t window) const
{
    return window != 0 &&
        std::any_of(m_watched.begin(), m_watched.end(), [&](const Watched& w) { return w.window == window; });
}

QWidget* X11PointerWatch::widgetOf(std::uint32_t window) const
{
    for (const Watched& w : m_watched) {
        if (window != 0 && w.window == window)
            return w.widget;
    }
    return nullptr;
}

bool X11PointerWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // A motion over one of our windows newer than everything the watch
        // knows, while it holds the pointer to be away from them all: the
        // crossing is late or was lost, and the server's word settles it.
        if (moved(mouse->globalPosition().toPoint(), static_cast<std::uint32_t>(mouse->timestamp())) && m_inside == 0)
            m_certain = false;
        changed();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The press grabs the pointer for this program's connection: until
        // the server reports every button up, only a question tells where it is.
        m_certain = false;
        changed();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        // The grab ends; a modal window starts or stops keeping motions away.
        changed();
        break;
    case QEvent::WinIdChange:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            for (Watched& w : m_watched) {
                if (w.widget == widget) {
                    // Not winId(): while the old window is being destroyed
                    // that would make a new one inside the destruction. A
                    // window made later sends this event again.
                    w.window = static_cast<std::uint32_t>(widget->internalWinId());
                    if (w.window != 0)
                        select(w.window, WatchedEvents);
                    if (QWindow* handle = widget->windowHandle())
                        handle->installEventFilter(this);
                    m_certain = false;
                    changed();
                }
            }
        }
        break;
    default: break;
    }
    return false;
}

void X11PointerWatch::readEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        handle(event);
        std::free(event);
    }
}

void X11PointerWatch::drainQueued()
{
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection)) {
        handle(event);
        std::free(event);
    }
}

void X11PointerWatch::handle(const void* raw)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(raw);
    switch (event->response_type & 0x7F) {
    case XCB_ENTER_NOTIFY: {
        const auto* e = static_cast<const xcb_enter_notify_event_t*>(raw);
        moved(toLogical(QPoint(e->root_x, e->root_y)), e->time);
        m_inside = e->event;
        break;
    }
    case XCB_LEAVE_NOTIFY: {
        const auto* e = static_cast<const xcb_leave_notify_event_t*>(raw);
        moved(toLogical(QPoint(e->root_x, e->root_y)), e->time);
        // Into a window inside this one is still inside it.
        if (e->detail == XCB_NOTIFY_DETAIL_INFERIOR)
            m_inside = e->event;
        else if (m_inside == e->event)
            m_inside = 0;
        break;
    }
    default:
        // Errors for windows that went away before we let go of them.
        return;
    }
    m_handedValid = false;
    changed();
}

bool X11PointerWatch::moved(QPoint position, std::uint32_t time)
{
    // Qt's motions and this connection's crossings arrive by different
    // sockets; the server's clock puts them in order (and wraps after 49 days).
    if (m_timed && static_cast<std::int32_t>(time - m_positionTime) < 0)
        return false;
    m_position = position;
    m_positionTime = time;
    m_timed = true;
    m_handedValid = false;
    return true;
}

bool X11PointerWatch::knowsMotion() const
{
    // Qt passes no motion to a window that a modal window blocks.
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal)
        return true;
    return std::any_of(m_watched.begin(), m_watched.end(),
        [&](const Watched& w) { return w.widget && w.widget->windowHandle() == modal; });
}

void X11PointerWatch::query()
{
    ++m_serverQueries;
    readEvents();
    const xcb_query_pointer_cookie_t asked = xcb_query_pointer(m_connection, m_root);
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(m_connection, asked, nullptr);
    if (!reply) {
        // The connection broke; nothing more will come of it.
        m_certain = false;
        m_inside = 0;
        return;
    }
    const QPoint native(reply->root_x, reply->root_y);
    const bool buttonHeld = (reply->mask & AnyButton) != 0;
    std::uint32_t window = reply->same_screen ? reply->child : 0;
    std::free(reply);
    // Down from the top-level window (or its frame) under the pointer to a
    // watched one, if the pointer is in one.
    for (int depth = 0; window != 0 && !isWatched(window) && depth < 8; ++depth) {
        xcb_query_pointer_reply_t* inner =
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, window), nullptr);
        window = inner ? inner->child : 0;
        std::free(inner);
    }
    // Waiting for the answers read whatever else the server had sent, in
    // order: the events it made before it took up the question are older than
    // the answer, the rest newer. An event carries the number of the last
    // request the server had taken up, so an event numbered like the question
    // or later came after it and must be applied on top of the answer: a
    // crossing in that gap is in no later read, and no later event corrects
    // the answer until the pointer crosses again.
    std::vector<UniqueEvent> newer;
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection)) {
        UniqueEvent owned(event);
        if (static_cast<std::int32_t>(event->full_sequence - asked.sequence) >= 0)
            newer.push_back(std::move(owned));
        else
            handle(event);
    }
    const QPoint position = toLogical(native);
    const std::uint32_t inside = isWatched(window) ? window : 0;
    const bool news = position != m_position || inside != m_inside;
    m_position = position;
    m_inside = inside;
    m_certain = !buttonHeld;
    m_fresh = true;
    if (news)
        changed();
    for (const UniqueEvent& event : newer)
        handle(event.get());
}

void X11PointerWatch::beginTick()
{
    m_fresh = false;
    m_unfollowed = false;
}

bool X11PointerWatch::followsChanges() const { return m_certain && !m_unfollowed && (m_inside == 0 || knowsMotion()); }

QPoint X11PointerWatch::position(bool exact)
{
    const bool known = m_certain && (m_inside == 0 ? !exact : knowsMotion());
    if (!known && !m_fresh)
        query();
    // Away from our windows no event tells where the pointer goes next.
    if (exact && m_inside == 0)
        m_unfollowed = true;
    m_handed = m_position;
    m_handedValid = true;
    return m_handed;
}

QWidget* X11PointerWatch::windowAt(QPoint global)
{
    if (m_handedValid && global == m_handed && (m_fresh || (m_certain && (m_inside == 0 || knowsMotion()))))
        return widgetOf(m_inside);
    // Some other point: find the window that takes it, from the top down. No
    // event tells when that answer changes.
    ++m_serverQueries;
    m_unfollowed = true;
    const QPoint native = toNative(global);
    std::uint32_t parent = m_root;
    for (int depth = 0; depth < 8; ++depth) {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(m_connection,
            xcb_translate_coordinates(m_connection, m_root, parent, static_cast<std::int16_t>(native.x()),
                static_cast<std::int16_t>(native.y())),
            nullptr);
        const std::uint32_t child = reply && reply->same_screen ? reply->child : 0;
        std::free(reply);
        if (child == 0)
            break;
        if (isWatched(child)) {
            drainQueued();
            return widgetOf(child);
        }
        parent = child;
    }
    drainQueued();
    return nullptr;
}

} // namespace forms::host
