#pragma once

#include "platform/forms/WindowSystem.h"

#include <string>

namespace forms {
class LabelForm;
} // namespace forms

// The forms runtime on Win32: a message loop, the window system (monitors by
// their DPI, pictures through WIC, icons, private fonts, designs built into
// the program as resources) and the windows of forms of labels.
namespace forms::win32 {

// Once, before the first window: makes the process per-monitor DPI aware
// where the system can be told so at run time, joins COM for the picture
// readers, hands the forms runtime the message loop of this thread, and
// returns the window system the program's forms are made on. programName is
// what boxes and messages call the program. Called again, it returns the
// same window system. Throws std::runtime_error when the loop's window
// cannot be made.
WindowSystem& start(const std::string& programName);

// The native window of a form of labels made on start()'s system; nullptr
// before its first show. For tests that look at the window.
void* nativeWindowOf(LabelForm& form);

} // namespace forms::win32
