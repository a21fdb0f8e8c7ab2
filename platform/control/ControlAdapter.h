#pragma once

#include "platform/control/ControlSite.h"
#include "platform/control/UserControl.h"

namespace control {

// What a control's one timer does: the handler its ticks run, their interval
// in milliseconds, and whether a tick only polls the pointer (see
// UserControl::timerPollsPointer).
template <class Control> struct ControlTimer {
    void (Control::*tick)();
    int intervalMs;
    bool pollsPointer;
};

// Drives a control class through its handlers: InitProperties,
// ReadProperties, WriteProperties, Terminate, Click, DblClick, GotFocus,
// LostFocus, KeyDown, KeyPress, KeyUp, MouseDown, MouseMove, MouseUp, and its
// timer as Timer says (the control's own timer() unless given). The control
// is built on its site.
template <class Control, ControlTimer<Control> Timer = Control::timer()>
class ControlAdapter final : public UserControl {
public:
    static_assert(Timer.intervalMs >= 1, "a timer interval is at least 1 ms");

    explicit ControlAdapter(control::ControlSite& site)
        : m_control(site)
    {
    }

    Control& control() { return m_control; }

    void initProperties() override { m_control.InitProperties(); }
    void readProperties(control::PropertyBag& bag) override { m_control.ReadProperties(bag); }
    void writeProperties(control::PropertyBag& bag) override { m_control.WriteProperties(bag); }
    void terminate() override { m_control.Terminate(); }

    void click() override { m_control.Click(); }
    void dblClick() override { m_control.DblClick(); }
    void gotFocus() override { m_control.GotFocus(); }
    void lostFocus() override { m_control.LostFocus(); }
    void keyDown(std::int16_t& keyCode, std::int16_t& shift) override { m_control.KeyDown(keyCode, shift); }
    void keyPress(std::int16_t& keyAscii) override { m_control.KeyPress(keyAscii); }
    void keyUp(std::int16_t& keyCode, std::int16_t& shift) override { m_control.KeyUp(keyCode, shift); }
    void mouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override
    {
        m_control.MouseDown(button, shift, x, y);
    }
    void mouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override
    {
        m_control.MouseMove(button, shift, x, y);
    }
    void mouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) override
    {
        m_control.MouseUp(button, shift, x, y);
    }
    void timer() override { (m_control.*Timer.tick)(); }
    int timerInterval() const override { return Timer.intervalMs; }
    bool timerPollsPointer() const override { return Timer.pollsPointer; }

private:
    Control m_control;
};

} // namespace control
