// The pointer watch when a crossing falls between the server taking up its
// question and the watch reading the answer: the server then sends the answer
// and the crossing back to back, and one read takes both in. The watch's
// connection runs through a relay that holds what the server sends from the
// moment the watch asks: once the answer is in, it moves the pointer from
// outside the watched window into it, waits for the EnterNotify, and hands the
// answer and the crossing on in one write. So the race is run the same way
// every time.
//
//   pointer_watch_race   (on $DISPLAY, a local server with no other window)
//
// Prints one line per check, "ok <what>" or "FAIL <what>: <detail>", and exits
// with 1 when any check failed.

#include "backends/qt/x11/X11PointerWatch.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr QPoint Outside(5, 5);
constexpr QRect Watched(100, 100, 200, 100);
constexpr QPoint Inside(150, 150);

int failures = 0;

void check(bool ok, const char* what, const std::string& detail = {})
{
    if (ok) {
        std::printf("ok %s\n", what);
    } else {
        std::printf("FAIL %s: %s\n", what, detail.c_str());
        ++failures;
    }
    std::fflush(stdout);
}

[[noreturn]] void fail(const std::string& why)
{
    std::printf("FAIL setup: %s\n", why.c_str());
    std::exit(1);
}

std::string describe(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void sync(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void warp(xcb_connection_t* connection, xcb_window_t root, QPoint to)
{
    xcb_warp_pointer(
        connection, XCB_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(to.x()), static_cast<std::int16_t>(to.y()));
    sync(connection);
}

// The server's messages are 32 bytes, replies and generic events 32 more per
// unit of their length field; 0 while the first one is not all in.
std::size_t messageSize(const std::vector<std::uint8_t>& data, std::size_t at)
{
    if (data.size() - at < 32)
        return 0;
    const std::uint8_t type = data[at] & 0x7F;
    std::uint32_t units = 0;
    if (type == 1 || type == 35)
        std::memcpy(&units, &data[at + 4], sizeof units);
    const std::size_t size = 32 + std::size_t{units} * 4;
    return data.size() - at >= size ? size : 0;
}

// Passes bytes between the watch's end of a socket pair and the server. While
// holding, it keeps the server's bytes until a reply and an EnterNotify after
// it are in, moving the pointer in once the reply has come.
class Relay {
public:
    Relay(int client, int server, xcb_connection_t* mover, xcb_window_t root)
        : m_client(client)
        , m_server(server)
        , m_mover(mover)
        , m_root(root)
        , m_thread([this] { run(); })
    {
    }
    ~Relay()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_server);
        ::close(m_client);
    }

    void hold() { m_holding = true; }
    bool raced() const { return m_raced; }

private:
    void run()
    {
        std::vector<std::uint8_t> held;
        std::uint8_t buffer[4096];
        while (!m_stop) {
            pollfd fds[2] = {{m_client, POLLIN, 0}, {m_server, POLLIN, 0}};
            if (::poll(fds, 2, 50) <= 0)
                continue;
            if (fds[0].revents) {
                const ssize_t n = ::read(m_client, buffer, sizeof buffer);
                if (n <= 0 || !writeAll(m_server, buffer, static_cast<std::size_t>(n)))
                    return;
            }
            if (fds[1].revents) {
                const ssize_t n = ::read(m_server, buffer, sizeof buffer);
                if (n <= 0)
                    return;
                if (!m_holding) {
                    if (!writeAll(m_client, buffer, static_cast<std::size_t>(n)))
                        return;
                    continue;
                }
                held.insert(held.end(), buffer, buffer + n);
                if (answeredThenCrossed(held)) {
                    m_raced = true;
                    m_holding = false;
                    if (!writeAll(m_client, held.data(), held.size()))
                        return;
                    held.clear();
                }
            }
        }
    }

    bool answeredThenCrossed(const std::vector<std::uint8_t>& held)
    {
        bool answered = false;
        for (std::size_t at = 0, size; (size = messageSize(held, at)) != 0; at += size) {
            const std::uint8_t type = held[at] & 0x7F;
            if (type == 1 && !answered) {
                answered = true;
                if (!m_moved) {
                    m_moved = true;
                    warp(m_mover, m_root, Inside);
                }
            } else if (type == XCB_ENTER_NOTIFY && answered) {
                return true;
            }
        }
        return false;
    }

    int m_client;
    int m_server;
    xcb_connection_t* m_mover;
    xcb_window_t m_root;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_raced{false};
    bool m_moved = false;
    std::thread m_thread;
};

int connectToServer(int display)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", display);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        fail(std::string("cannot reach ") + address.sun_path + ": " + std::strerror(errno));
    return fd;
}

class Heard final : public forms::PointerSource::Listener {
public:
    void pointerChanged() override { ++count; }
    int count = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);

    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen) || (host && *host))
        fail("$DISPLAY is not a local display");
    std::free(host);

    xcb_connection_t* mover = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(mover))
        fail("cannot open $DISPLAY");
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(mover));
    for (int i = 0; i < screen && roots.rem; ++i)
        xcb_screen_next(&roots);
    const xcb_window_t root = roots.data->root;
    warp(mover, root, Outside);

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(Watched);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        application.processEvents(QEventLoop::WaitForMoreEvents);
    sync(mover);

    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        fail(std::string("socketpair: ") + std::strerror(errno));
    Relay relay(pair[1], connectToServer(display), mover, root);
    xcb_connection_t* relayed = xcb_connect_to_fd(pair[0], nullptr);
    std::unique_ptr<forms::host::X11PointerWatch> watch = forms::host::X11PointerWatch::adopt(relayed, screen);
    if (!watch)
        fail("no watch on the relayed connection");
    Heard heard;
    watch->addListener(heard);
    watch->watch(&window);
    // The window's events are selected and nothing of the server's is on its
    // way when the relay starts holding.
    sync(relayed);

    relay.hold();
    watch->beginTick();
    const QPoint first = watch->position(true);
    check(relay.raced(), "the answer and the crossing came in one write");
    check(first == Inside, "the position is the crossing's, newer than the answer", describe(first));
    check(watch->windowAt(first) == &window, "the crossing put the pointer in the window");

    // The next tick answers from what the watch now holds, with no question.
    const int queries = watch->serverQueries();
    const int changes = heard.count;
    watch->beginTick();
    const QPoint next = watch->position(false);
    check(next == Inside, "the next tick's position", describe(next));
    check(watch->windowAt(next) == &window, "the next tick still finds the window under the pointer");
    check(watch->followsChanges(), "the watch vouches for its answers");
    check(watch->serverQueries() == queries, "the next tick asked the server nothing",
        std::to_string(watch->serverQueries() - queries) + " questions");
    check(heard.count == changes, "nothing changed between the ticks");

    watch->removeListener(heard);
    xcb_disconnect(mover);
    return failures == 0 ? 0 : 1;
}
