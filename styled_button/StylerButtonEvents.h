#pragma once

#include <cstdint>

namespace styled_button {

// The events a StylerButton raises, in the order of its public interface. A
// host derives from this and overrides what it handles; the rest do nothing.
//
// The key and mouse events receive the very variables the button was given,
// by reference: a handler may change them, and the button acts on the changed
// value afterwards (a KeyPress handler that sets KeyAscii to 0 keeps Enter
// from raising Click; a KeyDown handler that sets KeyCode to 0 keeps the space
// bar from pressing the button). MouseEnters and MouseLeaves get the pointer's
// screen position in pixels, by value.
class StylerButtonEvents {
public:
    virtual ~StylerButtonEvents() = default;

    virtual void Click() { }
    virtual void DoubleClick() { }
    virtual void KeyDown(std::int16_t& /*KeyCode*/, std::int16_t& /*Shift*/) { }
    virtual void KeyPress(std::int16_t& /*KeyAscii*/) { }
    virtual void KeyUp(std::int16_t& /*KeyCode*/, std::int16_t& /*Shift*/) { }
    virtual void MouseDown(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*X*/, float& /*Y*/) { }
    virtual void MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*X*/, float& /*Y*/) { }
    virtual void MouseUp(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*X*/, float& /*Y*/) { }
    virtual void MouseEnters(std::int32_t /*X*/, std::int32_t /*Y*/) { }
    virtual void MouseLeaves(std::int32_t /*X*/, std::int32_t /*Y*/) { }
};

} // namespace styled_button
