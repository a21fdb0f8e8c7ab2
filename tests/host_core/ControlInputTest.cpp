#include "platform/host/ControlInput.h"

#include "platform/design/DesignReader.h"
#include "platform/host/ControlHost.h"
#include "tests/forms_host/StandInControl.h"
#include "tests/host_core/FakeControlWindows.h"
#include "tests/host_core/FakePictureCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using forms::host::ControlInput;
using forms::host::Press;
using Log = std::vector<std::string>;

namespace {

struct NowherePointer final : forms::host::ControlPointer {
    raster::Point position(bool) override { return {}; }
    raster::Hwnd controlWindowAt(raster::Point) override { return 0; }
};

// A, 160 x 40, with corners cut off by a 30-pixel ellipse.
constexpr const char* OneControl = R"(Begin Form Form1
    Begin StandIn A
        Left = 300
        Top = 150
        Width = 2400
        Height = 600
        Rounded = 31
    End
End
)";

struct InputFixture {
    InputFixture()
        : host(
              forms::host::ControlHost::Options{"pictures", false}, pointer, codec,
              [this](std::function<void()> tick) { return loop.makeTicker(std::move(tick)); },
              [this] { return loop.now; })
    {
    }
    forms::host::HostedControl& load()
    {
        host.addKind<StandInControl>("StandIn");
        host.load(windows, forms::DesignReader::read(OneControl, "Test.form"));
        control().log.clear();
        return host.hosted("A");
    }
    StandInControl& control() { return host.control<StandInControl>("A"); }

    forms_test::FakeEventLoop& loop = forms_test::eventLoop();
    NowherePointer pointer;
    FakePictureCodec codec;
    forms_test::FakeControlWindows windows;
    forms::host::ControlHost host;
    ControlInput input{load()};
};

// One event of the window, as the window system reports it.
struct Event {
    enum Kind { Down, DoubleDown, Up, Move, Key, Typed, KeyRelease, RepeatedKeyRelease } kind;
    std::int16_t code;
    std::int16_t shift = 0;
    float x = 0;
    float y = 0;
};

void feed(ControlInput& input, const Event& e)
{
    switch (e.kind) {
    case Event::Down: input.press(e.code, e.shift, e.x, e.y); break;
    case Event::DoubleDown: input.press(e.code, e.shift, e.x, e.y, Press::Double); break;
    case Event::Up: input.release(e.code, e.shift, e.x, e.y); break;
    case Event::Move: input.move(e.code, e.shift, e.x, e.y); break;
    case Event::Key: input.keyDown(e.code, e.shift); break;
    case Event::Typed: input.typed(e.code); break;
    case Event::KeyRelease: input.keyUp(e.code, e.shift); break;
    case Event::RepeatedKeyRelease: input.keyUp(e.code, e.shift, true); break;
    }
}

struct Case {
    const char* name;
    std::vector<Event> events;
    Log notifications;
};

} // namespace

TEST(ControlInputRules, EventSequencesGiveTheControlsNotificationsInOrder)
{
    using E = Event;
    const std::vector<Case> cases = {
        {"a left press and release inside are a click", {{E::Down, 1, 1, 30, 12}, {E::Up, 1, 1, 30, 12}},
            {"MouseDown 1 1 30 12", "MouseUp 1 1 30 12", "Click"}},
        {"the double press of a double click is DblClick alone, its release no click",
            {{E::Down, 1, 0, 40, 20}, {E::Up, 1, 0, 40, 20}, {E::DoubleDown, 1, 0, 40, 20}, {E::Up, 1, 0, 40, 20}},
            {"MouseDown 1 0 40 20", "MouseUp 1 0 40 20", "Click", "DblClick", "MouseUp 1 0 40 20"}},
        {"a press after a double click is a single one again",
            {{E::DoubleDown, 1, 0, 40, 20}, {E::Up, 1, 0, 40, 20}, {E::Down, 1, 0, 40, 20}, {E::Up, 1, 0, 40, 20}},
            {"DblClick", "MouseUp 1 0 40 20", "MouseDown 1 0 40 20", "MouseUp 1 0 40 20", "Click"}},
        {"a release outside the window is no click", {{E::Down, 1, 0, 40, 20}, {E::Up, 1, 0, 280, 190}},
            {"MouseDown 1 0 40 20", "MouseUp 1 0 280 190"}},
        {"a release in a cut-off corner is no click", {{E::Down, 1, 0, 40, 20}, {E::Up, 1, 0, 2, 2}},
            {"MouseDown 1 0 40 20", "MouseUp 1 0 2 2"}},
        {"a release is taken to its nearest pixel: 159.4 is the last column",
            {{E::Down, 1, 0, 40, 20}, {E::Up, 1, 0, 159.4f, 20}},
            {"MouseDown 1 0 40 20", "MouseUp 1 0 159 20", "Click"}},
        {"a release is taken to its nearest pixel: 159.6 is beyond the window",
            {{E::Down, 1, 0, 40, 20}, {E::Up, 1, 0, 159.6f, 20}}, {"MouseDown 1 0 40 20", "MouseUp 1 0 159 20"}},
        {"a release with no left press before it is no click", {{E::Up, 1, 0, 40, 20}}, {"MouseUp 1 0 40 20"}},
        {"right and middle buttons press and release without a click",
            {{E::Down, 2, 0, 40, 20}, {E::Up, 2, 0, 40, 20}, {E::Down, 4, 2, 40, 20}, {E::Up, 4, 2, 40, 20}},
            {"MouseDown 2 0 40 20", "MouseUp 2 0 40 20", "MouseDown 4 2 40 20", "MouseUp 4 2 40 20"}},
        {"a double press of another button is a press",
            {{E::Down, 2, 0, 40, 20}, {E::Up, 2, 0, 40, 20}, {E::DoubleDown, 2, 0, 40, 20}, {E::Up, 2, 0, 40, 20}},
            {"MouseDown 2 0 40 20", "MouseUp 2 0 40 20", "MouseDown 2 0 40 20", "MouseUp 2 0 40 20"}},
        {"another button held during a left click leaves the click",
            {{E::Down, 1, 0, 40, 20}, {E::Down, 2, 0, 40, 20}, {E::Up, 2, 0, 40, 20}, {E::Up, 1, 0, 40, 20}},
            {"MouseDown 1 0 40 20", "MouseDown 2 0 40 20", "MouseUp 2 0 40 20", "MouseUp 1 0 40 20", "Click"}},
        {"buttons without a code reach the control not at all", {{E::Down, 0, 0, 40, 20}, {E::Up, 0, 0, 40, 20}}, {}},
        {"moves carry the buttons held, also with none and outside",
            {{E::Move, 0, 0, 10, 10}, {E::Move, 3, 1, 300, -5}}, {"MouseMove 0 0 10 10", "MouseMove 3 1 300 -5"}},
        {"a key gives KeyDown, KeyPress for each character, then KeyUp",
            {{E::Key, 65, 1}, {E::Typed, 65}, {E::KeyRelease, 65, 1}}, {"KeyDown 65 1", "KeyPress 65", "KeyUp 65 1"}},
        {"a key that types nothing gives KeyDown and KeyUp", {{E::Key, 116, 0}, {E::KeyRelease, 116, 0}},
            {"KeyDown 116 0", "KeyUp 116 0"}},
        {"a held key repeats KeyDown and KeyPress alone",
            {{E::Key, 32, 0}, {E::Typed, 32}, {E::RepeatedKeyRelease, 32, 0}, {E::Key, 32, 0}, {E::Typed, 32},
                {E::KeyRelease, 32, 0}},
            {"KeyDown 32 0", "KeyPress 32", "KeyDown 32 0", "KeyPress 32", "KeyUp 32 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputFixture f;
        for (const Event& e : c.events)
            feed(f.input, e);
        EXPECT_EQ(f.control().log, c.notifications);
    }
}

TEST(ControlInputRules, TheClickTakesTheRegionTheControlLeavesAfterMouseUp)
{
    InputFixture f;
    // The control cuts its window down to the left half when the button comes up.
    f.control().onMouseUp = [&] {
        raster::SetWindowRgn(
            f.host.hosted("A").window()->handle(), raster::CreateRoundRectRgn(0, 0, 80, 40, 0, 0), true);
    };
    f.input.press(1, 0, 40, 20);
    f.input.release(1, 0, 100, 20);
    f.input.press(1, 0, 40, 20);
    f.input.release(1, 0, 60, 20);
    EXPECT_EQ(f.control().log,
        (Log{"MouseDown 1 0 40 20", "MouseUp 1 0 100 20", "MouseDown 1 0 40 20", "MouseUp 1 0 60 20", "Click"}));
}

TEST(ControlInputRules, ThePointerIsHeldFromAPressUntilEveryButtonIsReleased)
{
    InputFixture f;
    std::vector<bool> held;
    const auto look = [&] { held.push_back(f.input.holdsPointer()); };
    look();
    f.input.press(1, 0, 40, 20);
    look();
    f.input.press(2, 0, 40, 20);
    f.input.release(1, 0, 300, 20);
    look();
    f.input.release(2, 0, 300, 20);
    look();
    f.input.press(0, 0, 40, 20);
    look();
    f.input.press(1, 0, 40, 20, Press::Double);
    look();
    f.input.release(1, 0, 40, 20);
    look();
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, false, false, true, false}));
}
