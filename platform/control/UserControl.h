#pragma once

#include "platform/control/PropertyBag.h"

#include <cstdint>

namespace control {

// A user-drawn control as its host drives it: the lifecycle notifications
// and the input notifications, with the arguments the forms runtime passes.
// ControlAdapter makes one of any control class that has the handlers under
// their usual names.
class UserControl {
public:
    virtual ~UserControl() = default;

    virtual void initProperties() = 0;
    virtual void readProperties(control::PropertyBag& bag) = 0;
    virtual void writeProperties(control::PropertyBag& bag) = 0;
    virtual void terminate() = 0;

    virtual void click() = 0;
    virtual void dblClick() = 0;
    virtual void gotFocus() = 0;
    virtual void lostFocus() = 0;
    virtual void keyDown(std::int16_t& keyCode, std::int16_t& shift) = 0;
    virtual void keyPress(std::int16_t& keyAscii) = 0;
    virtual void keyUp(std::int16_t& keyCode, std::int16_t& shift) = 0;
    virtual void mouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) = 0;
    virtual void mouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) = 0;
    virtual void mouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) = 0;
    // One tick of the control's timer.
    virtual void timer() = 0;
    // The interval of the control's timer in milliseconds, at least 1: a
    // constant of the control, which the host ticks the timer at whenever the
    // control switches it on.
    virtual int timerInterval() const = 0;
    // Whether the timer's handler only polls the pointer: on each tick it
    // asks the site's cursorPos and windowFromPoint, and a tick that reports
    // no property change, sets no window region, draws nothing new and leaves
    // its timer on has changed nothing, not even the control's hidden state,
    // as long as the answers were those of the tick before. A host may then
    // leave out ticks until an answer could differ or the control hears of
    // something; they would change nothing either.
    virtual bool timerPollsPointer() const = 0;
};

} // namespace control
