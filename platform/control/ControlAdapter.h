#pragma once

#include "platform/control/ControlSite.h"
#include "platform/control/UserControl.h"

namespace control {

// Drives a control class through its handlers: InitProperties,
// ReadProperties, WriteProperties, Terminate, Click, DblClick, GotFocus,
// LostFocus, KeyDown, KeyPress, KeyUp, MouseDown, MouseMove, MouseUp, and the
// timer handler given as Tick (tmrCheck_Timer unless named otherwise), which
// ticks every IntervalMs milliseconds (the control's tmrCheckInterval unless
// given) and is a pure pointer poll when PollsPointer says so (the control's
// tmrCheckPollsPointer unless given; see UserControl::timerPollsPointer). The
// control is built on its site.
template <class Control, void (Control::*Tick)() = &Control::tmrCheck_Timer, int IntervalMs = Control::tmrCheckInterval,
    bool PollsPointer = Control::tmrCheckPollsPointer>
class ControlAdapter final : public UserControl {
public:
    static_assert(IntervalMs >= 1, "a timer interval is at least 1 ms");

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
    void timer() override { (m_control.*Tick)(); }
    int timerInterval() const override { return IntervalMs; }
    bool timerPollsPointer() const override { return PollsPointer; }

private:
    Control m_control;
};

} // namespace control
