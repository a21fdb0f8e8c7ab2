/*
 * Checks the translation of Qt input into the numeric codes handed to controls: keys, modifier
 * masks, typed characters and mouse buttons. Each function is called directly with Qt values, so
 * no window or event loop is needed.
 */
#include "backends/qt/host/KeyCodes.h"

#include <gtest/gtest.h>

using namespace forms::host;

TEST(KeyCodes, VirtualKeyCodesOfAUsKeyboard)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::int16_t code;
    };
    // A shifted character goes back to the key that carries it: Exclam gives 49, the 1 key, and
    // ParenRight gives 48 even without a Shift modifier. The keypad modifier selects separate
    // codes, so 7 becomes 96 + 7 = 103 and Asterisk is 106 there but 56, the 8 key, with Shift.
    // Keys without a code give 0.
    const Case cases[] = {
        {Qt::Key_Space, {}, 32},
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_A, {}, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, {}, 48},
        {Qt::Key_7, Qt::KeypadModifier, 103},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_ParenRight, {}, 48},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F12, {}, 123},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_Tab, {}, 9},
        {Qt::Key_Backspace, {}, 8},
        {Qt::Key_Delete, {}, 46},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_Shift, {}, 16},
        {Qt::Key_Control, {}, 17},
        {Qt::Key_Alt, {}, 18},
        {Qt::Key_Semicolon, {}, 186},
        {Qt::Key_Colon, Qt::ShiftModifier, 186},
        {Qt::Key_Minus, {}, 189},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
        {Qt::Key_Asterisk, Qt::ShiftModifier, 56},
        {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 222},
        {Qt::Key_unknown, {}, 0},
        {Qt::Key_VolumeUp, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyCode(c.key, c.modifiers), c.code) << "Qt key 0x" << std::hex << c.key;
}

TEST(KeyCodes, ShiftMaskCountsAModifierKeyAsHeldWhilePressed)
{
    EXPECT_EQ(shiftMask(Qt::NoModifier), 0);
    // Shift counts 1, Control 2 and Alt 4; the keypad and Meta modifiers add nothing.
    EXPECT_EQ(shiftMask(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(shiftMask(Qt::ControlModifier | Qt::KeypadModifier | Qt::MetaModifier), 2);
    EXPECT_EQ(shiftMask(Qt::NoModifier, Qt::Key_Shift, true), 1);
    // On release the key's own bit is dropped even if the modifiers still contain it; on a press
    // it is added.
    EXPECT_EQ(shiftMask(Qt::ShiftModifier, Qt::Key_Shift, false), 0);
    EXPECT_EQ(shiftMask(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_Alt, false), 1);
    EXPECT_EQ(shiftMask(Qt::ShiftModifier, Qt::Key_Control, true), 3);
}

TEST(KeyCodes, TypedCharactersLeaveOutDeleteAndKeepControlCharacters)
{
    EXPECT_EQ(typedCharacters(QStringLiteral("\r")), std::vector<std::int16_t>{13});
    EXPECT_EQ(typedCharacters(QStringLiteral("a")), std::vector<std::int16_t>{97});
    EXPECT_EQ(typedCharacters(QString(QChar(1))), std::vector<std::int16_t>{1});
    EXPECT_EQ(typedCharacters(QStringLiteral("\x1b")), std::vector<std::int16_t>{27});
    EXPECT_EQ(typedCharacters(QStringLiteral("\x7f")), std::vector<std::int16_t>{});
    EXPECT_EQ(typedCharacters(QString()), std::vector<std::int16_t>{});
    // The code unit 0x9AD8 is 39640, beyond the 16-bit signed range, so it arrives as -25896.
    EXPECT_EQ(typedCharacters(QStringLiteral("高")), std::vector<std::int16_t>{static_cast<std::int16_t>(0x9AD8)});
}

TEST(KeyCodes, MouseButtons)
{
    EXPECT_EQ(mouseButtonCode(Qt::LeftButton), 1);
    EXPECT_EQ(mouseButtonCode(Qt::RightButton), 2);
    EXPECT_EQ(mouseButtonCode(Qt::MiddleButton), 4);
    EXPECT_EQ(mouseButtonCode(Qt::BackButton), 0);
    // Left 1 and middle 4 add up to 5; the back button has no code and contributes 0.
    EXPECT_EQ(mouseButtonsMask(Qt::LeftButton | Qt::MiddleButton | Qt::BackButton), 5);
}
