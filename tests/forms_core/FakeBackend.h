#pragma once

#include "platform/forms/EventLoop.h"
#include "platform/forms/FormBody.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A backend held by the tests: an event loop that runs what it was given only
// when told, tickers that tick when told or as the loop's own time is moved
// on, and a window system whose windows and native surfaces record what the
// forms hand them.
namespace forms_test {

class FakeEventLoop final : public forms::EventLoop {
public:
    using Clock = std::chrono::steady_clock;

    class FakeTicker final : public Ticker {
    public:
        FakeTicker(FakeEventLoop& loop, std::function<void()> tick)
            : tick(std::move(tick))
            , m_loop(loop)
        {
            m_loop.m_tickers.push_back(this);
        }
        ~FakeTicker() override { std::erase(m_loop.m_tickers, this); }
        void start(int milliseconds) override
        {
            interval = milliseconds;
            active = true;
            due = m_loop.now + std::chrono::milliseconds(milliseconds);
        }
        void stop() override
        {
            interval = 0;
            active = false;
        }
        bool isActive() const override { return active; }

        // The wait it was last started for; 0 when stopped.
        int interval = 0;
        bool active = false;
        // When it ticks next, on the loop's time.
        Clock::time_point due;
        const std::function<void()> tick;

    private:
        FakeEventLoop& m_loop;
    };

    void post(std::function<void()> step) override { m_posted.push_back(std::move(step)); }
    std::unique_ptr<Ticker> makeTicker(std::function<void()> tick) override
    {
        return std::make_unique<FakeTicker>(*this, std::move(tick));
    }
    int run(Accessibility) override
    {
        processEvents();
        return quitStatus.value_or(0);
    }
    void quit(int status) override { quitStatus = status; }
    std::string programName() const override { return "test"; }
    void hideWindows() override { ++windowsHidden; }

    // Runs what was posted, and what that posts, in order.
    void processEvents()
    {
        while (!m_posted.empty()) {
            std::function<void()> step = std::move(m_posted.front());
            m_posted.pop_front();
            step();
        }
    }
    // Every active ticker whose interval is `milliseconds` ticks once.
    void tickEvery(int milliseconds)
    {
        const std::vector<FakeTicker*> due = m_tickers;
        for (FakeTicker* ticker : due) {
            if (ticker->interval == milliseconds)
                ticker->tick();
        }
    }
    const std::vector<FakeTicker*>& tickers() const { return m_tickers; }
    // Moves the loop's time on by `by`, ticking each active ticker when it
    // falls due on the way, the earliest first (the first made of those due
    // together); one not started again meanwhile repeats its interval, but
    // one started for no wait, which ticks once.
    void advance(Clock::duration by)
    {
        const Clock::time_point end = now + by;
        for (;;) {
            FakeTicker* next = nullptr;
            for (FakeTicker* ticker : m_tickers) {
                if (ticker->active && ticker->due <= end && (!next || ticker->due < next->due))
                    next = ticker;
            }
            if (!next)
                break;
            now = next->due;
            next->due += std::chrono::milliseconds(next->interval);
            const Clock::time_point repeat = next->due;
            next->tick();
            // One started for no wait ticks once, not on and on.
            if (std::find(m_tickers.begin(), m_tickers.end(), next) != m_tickers.end() && next->interval == 0 &&
                next->due == repeat)
                next->active = false;
        }
        now = end;
    }

    // The loop's own time, which advance() moves on.
    Clock::time_point now;
    std::optional<int> quitStatus;
    int windowsHidden = 0;

private:
    std::deque<std::function<void()>> m_posted;
    std::vector<FakeTicker*> m_tickers;
};

// Every call the form makes of its native window, in order, with what it
// handed over.
struct SurfaceCall {
    std::string what; // "shape", "change", "store", "fill", "show"
    std::vector<raster::Rect> rects; // the shape, or removed then added
    std::vector<std::uint32_t> pixels; // what was stored, row by row
    raster::Rect rect; // stored at / shown
    std::uint32_t fill = 0;
};

class FakeSurface final : public forms::NativeSurface {
public:
    FakeSurface(std::vector<SurfaceCall>& calls, bool keepsPicture, bool alpha)
        : m_calls(calls)
    {
        setKeepsPicture(keepsPicture);
        setSeeThroughByAlpha(alpha);
    }
    void keepOffTaskbar() override { m_calls.push_back(named("off taskbar")); }
    void takeNoFocus() override { m_calls.push_back(named("no focus")); }
    void setShape(std::span<const raster::Rect> shape) override
    {
        SurfaceCall call = named("shape");
        call.rects.assign(shape.begin(), shape.end());
        m_calls.push_back(call);
    }
    void changeShape(std::span<const raster::Rect> removed, std::span<const raster::Rect> added) override
    {
        SurfaceCall call = named("change");
        call.rects.assign(removed.begin(), removed.end());
        call.rects.insert(call.rects.end(), added.begin(), added.end());
        m_calls.push_back(call);
    }
    void storePicture(const compose::PixelView& part, raster::Point at) override
    {
        SurfaceCall call = named("store");
        for (std::int32_t y = 0; y < part.height; ++y)
            call.pixels.insert(
                call.pixels.end(), part.bits + y * part.stride, part.bits + y * part.stride + part.width);
        call.rect = {at.x, at.y, at.x + part.width, at.y + part.height};
        m_calls.push_back(call);
    }
    void fillPicture(std::uint32_t pixel) override
    {
        SurfaceCall call = named("fill");
        call.fill = pixel;
        m_calls.push_back(call);
    }
    void showPicture(raster::Rect rect) override
    {
        SurfaceCall call = named("show");
        call.rect = rect;
        m_calls.push_back(call);
    }
    void setColourKey(std::optional<std::uint32_t> key) override { keys.push_back(key); }
    // A compositor starts or stops.
    void seeThroughBecomes(bool alpha) { setSeeThroughByAlpha(alpha); }

    // Every colour key the form told, in order; apart from calls, whose order
    // the key does not take part in.
    std::vector<std::optional<std::uint32_t>> keys;

private:
    static SurfaceCall named(const char* what)
    {
        SurfaceCall call;
        call.what = what;
        return call;
    }

    std::vector<SurfaceCall>& m_calls;
};

class FakeWindowSystem;

class FakeLabelWindow final : public forms::LabelWindow {
public:
    explicit FakeLabelWindow(FakeWindowSystem& system)
        : m_system(system)
    {
    }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    bool isVisible() const override { return visible; }
    std::unique_ptr<forms::NativeSurface> createNative(bool alpha, bool keepPicture) override;
    void repaint(raster::Rect logical) override { repaints.push_back(logical); }
    void setOpacity(double value) override { opacity = value; }

    bool visible = false;
    std::optional<bool> createdWithAlpha;
    std::vector<raster::Rect> repaints;
    double opacity = 1;
    FakeSurface* surface = nullptr;

private:
    FakeWindowSystem& m_system;
};

class FakeWindowSystem final : public forms::WindowSystem {
public:
    double scaleAt(raster::Point) const override { return screenScale; }
    bool wantsAlpha() const override { return compositor; }
    forms::PictureImage readPicture(const std::string& path, std::int32_t, std::int32_t, double) override
    {
        const auto found = pictures.find(path);
        if (found == pictures.end())
            throw std::runtime_error("no such picture");
        return found->second;
    }
    std::unique_ptr<forms::WindowIcon> readIcon(const std::string& path) override
    {
        if (path != "icon.ico")
            return nullptr;
        return std::make_unique<forms::WindowIcon>();
    }
    bool addFont(const std::filesystem::path&) override { return true; }
    forms::DesignNode readDesign(const std::string&) override { throw std::logic_error("not used"); }
    std::unique_ptr<forms::LabelWindow> makeLabelWindow(forms::FormBody&) override
    {
        auto window = std::make_unique<FakeLabelWindow>(*this);
        lastWindow = window.get();
        return window;
    }

    double screenScale = 1;
    // Whether a compositor draws the screen: windows get an alpha channel and
    // are seen through by it.
    bool compositor = false;
    // Whether the windows' pictures are kept by the window system.
    bool keepsPictures = true;
    std::map<std::string, forms::PictureImage> pictures;
    std::vector<SurfaceCall> calls;
    FakeLabelWindow* lastWindow = nullptr;
};

inline std::unique_ptr<forms::NativeSurface> FakeLabelWindow::createNative(bool alpha, bool keepPicture)
{
    createdWithAlpha = alpha;
    auto made = std::make_unique<FakeSurface>(m_system.calls, keepPicture && m_system.keepsPictures, alpha);
    surface = made.get();
    return made;
}

// The program's one event loop in a test program, handed to the run-time.
inline FakeEventLoop& eventLoop()
{
    static FakeEventLoop loop;
    forms::Runtime::setEventLoop(loop);
    return loop;
}

} // namespace forms_test
