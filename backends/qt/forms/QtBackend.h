#pragma once

#include "platform/forms/EventLoop.h"
#include "platform/forms/WindowSystem.h"

class QPainter;
class QRect;
class QWindow;

namespace forms {
class FormBody;
class LabelForm;
} // namespace forms

// The forms runtime on Qt: its event loop, its window system and the windows
// of forms of labels.
namespace forms::qt {

// Before the application object exists: picks Qt's X11 backend unless the
// user named a backend (QT_QPA_PLATFORM) or no X display is known. Only X11
// keeps a window at its stored position, shapes it and keeps it off the
// taskbar; in a Wayland session the programs run through XWayland, and Qt
// neither tries nor warns about a Wayland plugin.
void preferX11();

// Before the application object exists: if the toolkit cannot start at all
// (no display to connect to, none named, no platform plugin), the program
// ends with status 1 after the toolkit's reason and a line of its own on
// stderr, instead of an abort (status 134, a core dump, and advice to
// reinstall). Once start() has run, a fatal toolkit error aborts as usual.
void endCleanlyIfNoWindowSystem(const char* program);

// Once the application object exists: hands the forms runtime Qt's event loop
// and returns the window system the program's forms are made on. Called
// again, it returns the same one.
WindowSystem& start();
// The same window system, without touching the event loop.
WindowSystem& windowSystem();

// The Qt window that shows a form of labels (made on start()'s system).
QWindow& windowOf(LabelForm& form);

// Paints the window's part logical (logical pixels) from the form's frame.
void paintForm(QPainter& painter, const FormBody& form, const QRect& logical);

} // namespace forms::qt
