#pragma once

#include <cstdint>

namespace forms::host {

class HostedControl;

// The Shift argument of the key and mouse notifications: the sum of the
// modifiers held.
inline constexpr std::int16_t ShiftMask = 1;
inline constexpr std::int16_t CtrlMask = 2;
inline constexpr std::int16_t AltMask = 4;

// The Button argument: one button's code for a press or a release, the sum of
// the buttons held for a move.
inline constexpr std::int16_t LeftButton = 1;
inline constexpr std::int16_t RightButton = 2;
inline constexpr std::int16_t MiddleButton = 4;

// How a press is counted: the window system tells the second press of a
// double click (its own time and distance rule) from a plain one.
enum class Press { Single, Double };

// The rules that turn one control window's input into its control's
// notifications, the same on every window system: the window feeds it the
// events it gets, with positions in the control's pixels (the window's own),
// the Shift mask and the control's key and character codes.
//
// Mouse: a left press and release make MouseDown, MouseUp and then Click when
// the release lies in the window and its region (as the control has set it by
// then, MouseUp may change it) and that press was a single one. A left double
// click (press, release, Double press, release) makes MouseDown, MouseUp,
// Click, DblClick, MouseUp: the Double press raises no MouseDown and its
// release no Click. A Double press of another button counts as a press.
// Presses and releases of a button other than these three (code 0) reach the
// control not at all; moves always do, with the buttons held.
//
// Keys: KeyDown, then KeyPress for each character the key types, KeyUp on
// release. A held key repeats KeyDown and KeyPress alone: a release the
// window system marks as a repetition is dropped.
class ControlInput {
public:
    explicit ControlInput(HostedControl& site)
        : m_site(site)
    {
    }

    void press(std::int16_t button, std::int16_t shift, float x, float y, Press count = Press::Single);
    void release(std::int16_t button, std::int16_t shift, float x, float y);
    void move(std::int16_t buttons, std::int16_t shift, float x, float y);

    void keyDown(std::int16_t keyCode, std::int16_t shift);
    // One character the key typed, after its keyDown.
    void typed(std::int16_t character);
    void keyUp(std::int16_t keyCode, std::int16_t shift, bool repeated = false);

    // Whether the window should hold the pointer (capture it) so that moves
    // and releases outside still reach it: from the press of a button until
    // every button pressed in it is released.
    bool holdsPointer() const { return m_held != 0; }

private:
    // Whether a point of the window, rounded to its pixel, lies in the window
    // and its region.
    bool hits(float x, float y) const;

    HostedControl& m_site;
    std::int16_t m_held = 0;
    // A left press is pending that a release may make a Click of.
    bool m_clickPending = false;
};

} // namespace forms::host
