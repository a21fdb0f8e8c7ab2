#pragma once

#include "platform/forms/WindowSystem.h"

#include <memory>

class QWindow;

namespace forms {

// A form's native window on Qt (NativeSurface): the X11 kind on xcb, where
// the shape is the window's input and bounding shape; elsewhere Qt's window
// mask stands in, and keeping off the taskbar has no portable form, so it
// does nothing. The window must exist natively (winId() called) and not yet
// be shown. keepPicture asks for a window whose picture the window system
// keeps; only a window that nothing else paints (no child widgets) may ask.
std::unique_ptr<NativeSurface> makeNativeSurface(QWindow* window, bool keepPicture = false);

// WindowSystem::wantsAlpha on Qt.
bool nativeWindowsWantAlpha();

} // namespace forms
