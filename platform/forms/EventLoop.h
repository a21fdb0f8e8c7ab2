#pragma once

#include <functional>
#include <memory>
#include <string>

namespace forms {

// The program's one event loop, as a backend runs it: the forms runtime
// (Runtime, Timer) stands on it. Everything it calls back runs on the
// program's one thread, from the loop.
class EventLoop {
public:
    // Offered: the program's windows are described to assistive technology
    // (on Linux through the accessibility bus, which costs a D-Bus connection
    // and its thread). None: a program whose windows hold nothing to read or
    // operate (drawn texts that let every click through) offers nothing.
    enum class Accessibility { Offered, None };

    // A repeating timer of the loop.
    class Ticker {
    public:
        virtual ~Ticker() = default;
        // (Re)starts counting: the first tick comes one interval from now.
        // Ticks are due at whole intervals, not drifting by the slack a
        // coarse timer allows.
        virtual void start(int milliseconds) = 0;
        virtual void stop() = 0;
        virtual bool isActive() const = 0;
    };

    virtual ~EventLoop() = default;

    // Runs step from the loop, after what is running now and what it has
    // already posted.
    virtual void post(std::function<void()> step) = 0;
    virtual std::unique_ptr<Ticker> makeTicker(std::function<void()> tick) = 0;
    // Runs until quit(); returns its status.
    virtual int run(Accessibility accessibility) = 0;
    // Makes run() return status once control is back in the loop.
    virtual void quit(int status) = 0;

    // The program's name, as its boxes and messages name it.
    virtual std::string programName() const = 0;
    // Before another program takes this one's place on screen (the error
    // box): every window of the program goes, and the window system has
    // been told so.
    virtual void hideWindows() = 0;
};

} // namespace forms
