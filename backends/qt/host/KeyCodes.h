#pragma once

#include "platform/host/ControlInput.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <vector>

// How the host turns Qt's key and mouse events into the arguments its
// controls receive: the key codes, Shift masks, character codes and button
// numbers of the forms runtime.
namespace forms::host {

// The virtual key code of a key (space 32, Enter 13, A to Z 65 to 90, F1
// 112, ...), as a US keyboard gives it: shifted symbols have the code of
// their key ('!' is 49). Keys of the numeric keypad have their own codes.
// 0 for a key that has none.
std::int16_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The Shift argument of a key or mouse event. For the key event of a modifier
// key itself the mask is the state after the event: pressing Shift gives 1,
// releasing it 0.
std::int16_t shiftMask(Qt::KeyboardModifiers modifiers, int qtKey = 0, bool pressed = true);

// The character codes a key press types, one per UTF-16 unit: printable
// characters, and control characters such as Backspace 8, Enter 13, Escape
// 27 and Ctrl with a letter 1 to 26. Keys that type nothing (arrows, Delete,
// F1) give none.
std::vector<std::int16_t> typedCharacters(const QString& text);

// 1, 2 or 4 for the left, right and middle button; 0 for any other.
std::int16_t mouseButtonCode(Qt::MouseButton button);
// The buttons held, as the sum of their codes.
std::int16_t mouseButtonsMask(Qt::MouseButtons buttons);

} // namespace forms::host
