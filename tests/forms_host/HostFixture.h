#pragma once

#include "backends/qt/host/UserControlHost.h"
#include "platform/design/DesignReader.h"
#include "tests/forms_host/FakePointer.h"
#include "tests/forms_host/StandInControl.h"

#include <QWidget>

#include <memory>

// A plain form at (100, 50) holding the stand-in controls of a design.
struct HostFixture {
    explicit HostFixture(const char* designText, bool userMode = true)
        : pointer(std::make_shared<FakePointer>())
        , design(forms::DesignReader::read(designText, "Test.form"))
    {
        // The fixed origin makes screen coordinates predictable: form point (20, 10) is global
        // (120, 60).
        form.setGeometry(100, 50, 400, 300);
        host = std::make_unique<forms::host::UserControlHost>(
            forms::host::UserControlHost::Options{{}, userMode, pointer});
        host->addKind<StandInControl>("StandIn");
    }

    void load() { host->load(form, design); }

    StandInControl& control(std::string_view name) { return host->control<StandInControl>(name); }
    forms::host::ControlWindow& window(std::string_view name) { return *host->window(host->hosted(name)); }
    raster::Hwnd hwnd(std::string_view name) { return window(name).handle(); }

    std::shared_ptr<FakePointer> pointer;
    forms::DesignNode design;
    QWidget form;
    // Declared last, so it is destroyed first, while the form and the pointer it was given still
    // exist.
    std::unique_ptr<forms::host::UserControlHost> host;
};

// Two controls: A at (20, 10) 160 x 40 with TabIndex 1, B at (20, 60) 120 x 30
// with TabIndex 0; the form's font is 宋体 12 pt.
inline constexpr const char* TwoControls = R"(Begin Form Form1
    Begin Font
        Name = "宋体"
        Size = 12
    End
    Begin StandIn A
        Left = 300
        Top = 150
        Width = 2400
        Height = 600
        TabIndex = 1
        Caption = "first"
        Rounded = 31
    End
    Begin StandIn B
        Left = 300
        Top = 900
        Width = 1800
        Height = 450
        TabIndex = 0
        Caption = "second"
    End
End
)";
