/*
 * Turns each event into one line of text, kept in the order raised, so a test can compare a whole
 * run with a list of strings. Every override logs first, from the arguments as they arrived, and
 * the logging step then runs onEvent. Only after that do KeyDown, KeyPress and MouseDown call
 * their own hook, which may change the arguments. The log therefore shows the values before a hook
 * changed them.
 */
#pragma once

#include "styled_button/StylerButtonEvents.h"

#include <functional>
#include <string>
#include <vector>

// Writes down every event with its arguments, and lets a test act as the
// host's handler (and change the by-reference arguments).
class EventLog final : public styled_button::StylerButtonEvents {
public:
    std::vector<std::string> events;
    std::function<void()> onEvent; // runs inside every event, after logging
    // This hook and the two below may stay empty and are then skipped. They get the caller's own
    // references, so what they assign reaches the button that raised the event.
    std::function<void(std::int16_t&)> onKeyPress;
    std::function<void(std::int16_t&, std::int16_t&)> onKeyDown;
    std::function<void(std::int16_t&, std::int16_t&, float&, float&)> onMouseDown;

    void Click() override { log("Click"); }
    void DoubleClick() override { log("DoubleClick"); }
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override
    {
        log("KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
        if (onKeyDown) {
            onKeyDown(KeyCode, Shift);
        }
    }
    void KeyPress(std::int16_t& KeyAscii) override
    {
        log("KeyPress " + std::to_string(KeyAscii));
        if (onKeyPress) {
            onKeyPress(KeyAscii);
        }
    }
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override
    {
        log("KeyUp " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override
    {
        log(mouse("MouseDown", Button, Shift, X, Y));
        if (onMouseDown) {
            onMouseDown(Button, Shift, X, Y);
        }
    }
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override
    {
        log(mouse("MouseMove", Button, Shift, X, Y));
    }
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override
    {
        log(mouse("MouseUp", Button, Shift, X, Y));
    }
    void MouseEnters(std::int32_t X, std::int32_t Y) override
    {
        log("MouseEnters " + std::to_string(X) + " " + std::to_string(Y));
    }
    void MouseLeaves(std::int32_t X, std::int32_t Y) override
    {
        log("MouseLeaves " + std::to_string(X) + " " + std::to_string(Y));
    }

private:
    // Casting to int cuts the fraction off, so 20.0f is logged as "20" and not "20.000000":
    // "MouseDown 2 0 20 10".
    static std::string mouse(const char* name, std::int16_t button, std::int16_t shift, float x, float y)
    {
        return std::string(name) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
            std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    }
    // The line is stored before onEvent runs, so the callback finds its own event at the back of
    // the list.
    void log(std::string event)
    {
        events.push_back(std::move(event));
        if (onEvent) {
            onEvent();
        }
    }
};
