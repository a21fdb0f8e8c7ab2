#pragma once

#include "platform/forms/Dialogs.h"
#include "platform/forms/FormBody.h"
#include "platform/host/ControlHost.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace forms::host {

// A form of windowed controls that a backend builds from a stored design: the
// form itself (its labels and picture boxes), the host of its user-drawn
// controls and the boxes modal over it, each living as long as the others
// need. What a program written in the core asks of its window.
class ControlForm {
public:
    virtual ~ControlForm() = default;

    virtual FormBody& body() = 0;
    virtual ControlHost& host() = 0;
    virtual Dialogs& dialogs() = 0;
    // The picture box's click rule runs handler; DesignError when the form has
    // no picture box of that name.
    virtual void setPictureClickHandler(std::string_view pictureBox, std::function<void()> handler) = 0;
    // At its stored place, made the active window.
    virtual void show() = 0;
};

// Builds the form from the design at designPath (a file, or a built-in one:
// ":/..."): addKinds registers the kinds of user-drawn control on the host
// before the host builds them, with options. Raises DesignError naming the
// design for one that does not fit.
using MakeControlForm = std::function<std::unique_ptr<ControlForm>(const std::string& designPath,
    const ControlHost::Options& options, const std::function<void(ControlHost&)>& addKinds)>;

} // namespace forms::host
