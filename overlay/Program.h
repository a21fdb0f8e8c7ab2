#pragma once

#include "platform/forms/WindowSystem.h"

#include <filesystem>
#include <vector>

namespace overlay {

// The overlay's run on the window system a backend started, with its event
// loop handed to the forms runtime and a glyph source installed: its form,
// the load, the event loop; returns the exit status (a run-time error's
// number, 1 when the built-in design is damaged).
//
// arguments: the program's arguments after its name, as the system gave
// them. None: the exam date file is read in the program's folder. One: a
// folder to change to before anything is shown, where the date file is read
// (the font file stays beside the program); a folder that cannot be entered,
// or more than one argument, is reported on standard error, naming it, and
// the run ends with status 1 before the form is made, so nothing shows.
int run(forms::WindowSystem& system, const std::vector<std::filesystem::path>& arguments = {});

} // namespace overlay
