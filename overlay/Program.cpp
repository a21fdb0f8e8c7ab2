#include "overlay/Program.h"

#include "overlay/Form1.h"
#include "platform/design/DesignError.h"
#include "platform/forms/Runtime.h"
#include "platform/runtime/LocalClock.h"

#include <cstdio>
#include <memory>

namespace overlay {

int run(forms::WindowSystem& system)
{
    std::unique_ptr<Form1> form;
    try {
        return forms::Runtime::exec(
            [&] {
                form = std::make_unique<Form1>(forms::Runtime::programFolder(), system, runtime::localNow);
                form->load();
            },
            // Outlined texts that every click passes through: nothing for a
            // screen reader to read or operate.
            forms::Runtime::Accessibility::None);
    } catch (const forms::DesignError& error) {
        std::fprintf(stderr, "Quillomet: the built-in window design is damaged: %s\n", error.what());
        return 1;
    }
}

} // namespace overlay
