/*
 * Translates Qt's key, modifier, text and button values into the 16-bit codes and masks that
 * ControlWindow passes to a control's input. The functions keep no state: results depend only on
 * the arguments and two constant tables. A key press uses three of them, for the key's code, the
 * modifiers and the characters typed.
 */
#include "backends/qt/host/KeyCodes.h"

#include <array>
#include <utility>

namespace forms::host {

namespace {

struct KeyPair {
    int qtKey;
    std::int16_t code;
};

// Searched from the top; several Qt keys may share a code. Qt names a key by the character it
// gives, so Shift+1 on a US keyboard arrives as Key_Exclam and has to lead back to 49, the code of
// the plain 1.
constexpr std::array KeyTable = {
    KeyPair{Qt::Key_Backspace, 8},
    KeyPair{Qt::Key_Tab, 9},
    KeyPair{Qt::Key_Backtab, 9},
    KeyPair{Qt::Key_Clear, 12},
    KeyPair{Qt::Key_Return, 13},
    KeyPair{Qt::Key_Enter, 13},
    KeyPair{Qt::Key_Shift, 16},
    KeyPair{Qt::Key_Control, 17},
    KeyPair{Qt::Key_Alt, 18},
    KeyPair{Qt::Key_AltGr, 18},
    KeyPair{Qt::Key_Pause, 19},
    KeyPair{Qt::Key_CapsLock, 20},
    KeyPair{Qt::Key_Escape, 27},
    KeyPair{Qt::Key_Space, 32},
    KeyPair{Qt::Key_PageUp, 33},
    KeyPair{Qt::Key_PageDown, 34},
    KeyPair{Qt::Key_End, 35},
    KeyPair{Qt::Key_Home, 36},
    KeyPair{Qt::Key_Left, 37},
    KeyPair{Qt::Key_Up, 38},
    KeyPair{Qt::Key_Right, 39},
    KeyPair{Qt::Key_Down, 40},
    KeyPair{Qt::Key_Select, 41},
    KeyPair{Qt::Key_Print, 44},
    KeyPair{Qt::Key_Insert, 45},
    KeyPair{Qt::Key_Delete, 46},
    KeyPair{Qt::Key_Help, 47},
    KeyPair{Qt::Key_Meta, 91},
    KeyPair{Qt::Key_Super_L, 91},
    KeyPair{Qt::Key_Super_R, 92},
    KeyPair{Qt::Key_Menu, 93},
    KeyPair{Qt::Key_NumLock, 144},
    KeyPair{Qt::Key_ScrollLock, 145},
    // Shifted digits on a US keyboard.
    KeyPair{Qt::Key_ParenRight, 48},
    KeyPair{Qt::Key_Exclam, 49},
    KeyPair{Qt::Key_At, 50},
    KeyPair{Qt::Key_NumberSign, 51},
    KeyPair{Qt::Key_Dollar, 52},
    KeyPair{Qt::Key_Percent, 53},
    KeyPair{Qt::Key_AsciiCircum, 54},
    KeyPair{Qt::Key_Ampersand, 55},
    KeyPair{Qt::Key_Asterisk, 56},
    KeyPair{Qt::Key_ParenLeft, 57},
    // Punctuation keys, plain and shifted.
    KeyPair{Qt::Key_Semicolon, 186},
    KeyPair{Qt::Key_Colon, 186},
    KeyPair{Qt::Key_Equal, 187},
    KeyPair{Qt::Key_Plus, 187},
    KeyPair{Qt::Key_Comma, 188},
    KeyPair{Qt::Key_Less, 188},
    KeyPair{Qt::Key_Minus, 189},
    KeyPair{Qt::Key_Underscore, 189},
    KeyPair{Qt::Key_Period, 190},
    KeyPair{Qt::Key_Greater, 190},
    KeyPair{Qt::Key_Slash, 191},
    KeyPair{Qt::Key_Question, 191},
    KeyPair{Qt::Key_QuoteLeft, 192},
    KeyPair{Qt::Key_AsciiTilde, 192},
    KeyPair{Qt::Key_BracketLeft, 219},
    KeyPair{Qt::Key_BraceLeft, 219},
    KeyPair{Qt::Key_Backslash, 220},
    KeyPair{Qt::Key_Bar, 220},
    KeyPair{Qt::Key_BracketRight, 221},
    KeyPair{Qt::Key_BraceRight, 221},
    KeyPair{Qt::Key_Apostrophe, 222},
    KeyPair{Qt::Key_QuoteDbl, 222},
};

// Searched before KeyTable when the keypad modifier is set, since these keys have codes of their
// own there: plus is 107 on the keypad and 187 elsewhere.
constexpr std::array KeypadTable = {
    KeyPair{Qt::Key_Asterisk, 106},
    KeyPair{Qt::Key_Plus, 107},
    KeyPair{Qt::Key_Minus, 109},
    KeyPair{Qt::Key_Period, 110},
    KeyPair{Qt::Key_Comma, 110},
    KeyPair{Qt::Key_Slash, 111},
};

} // namespace

// Gives 0 for a key that no range or table knows.
std::int16_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Digit 5 gives 48 + 5 = 53 in the main row and 96 + 5 = 101 on the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::int16_t>((keypad ? 96 : 48) + (qtKey - Qt::Key_0));
    // Qt's letter keys have the values of the capitals, 65 to 90, with or without Shift, and these
    // serve as the codes unchanged.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::int16_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::int16_t>(112 + (qtKey - Qt::Key_F1));
    // A keypad key missing from KeypadTable, such as Enter or Home, falls through to KeyTable.
    if (keypad) {
        for (const KeyPair& k : KeypadTable) {
            if (k.qtKey == qtKey)
                return k.code;
        }
    }
    for (const KeyPair& k : KeyTable) {
        if (k.qtKey == qtKey)
            return k.code;
    }
    return 0;
}

// In a modifier key's own event, pressed decides its bit, because Qt's modifiers may still show
// the state before the event: releasing Shift with ShiftModifier set gives no ShiftMask.
std::int16_t shiftMask(Qt::KeyboardModifiers modifiers, int qtKey, bool pressed)
{
    const auto held = [&](Qt::KeyboardModifier modifier, int key) {
        if (qtKey == key)
            return pressed;
        return modifiers.testFlag(modifier);
    };
    std::int16_t mask = 0;
    if (held(Qt::ShiftModifier, Qt::Key_Shift))
        mask |= ShiftMask;
    if (held(Qt::ControlModifier, Qt::Key_Control))
        mask |= CtrlMask;
    if (held(Qt::AltModifier, Qt::Key_Alt))
        mask |= AltMask;
    return mask;
}

// Gives one code for each UTF-16 unit kept, so a character beyond U+FFFF gives two. Units from
// 0x8000 turn negative: 0xFF21 becomes 65313 - 65536 = -223.
std::vector<std::int16_t> typedCharacters(const QString& text)
{
    std::vector<std::int16_t> codes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Delete types DEL on X11 but nothing on the keyboards the codes come from.
        if (u == 0 || u == 0x7F)
            continue;
        codes.push_back(static_cast<std::int16_t>(u));
    }
    return codes;
}

std::int16_t mouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

std::int16_t mouseButtonsMask(Qt::MouseButtons buttons)
{
    std::int16_t mask = 0;
    // Buttons other than these three add nothing to the mask.
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons.testFlag(b))
            mask |= mouseButtonCode(b);
    }
    return mask;
}

} // namespace forms::host
