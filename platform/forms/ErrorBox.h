#pragma once

#include "platform/forms/RunTimeError.h"

namespace forms {

// The standard run-time error box: a modal message box titled with the
// program's name that names the error and its cause. It returns once the user
// has closed it.
class ErrorBox {
public:
    static void show(const RunTimeError& error);
};

} // namespace forms
