/*
 * Builds two hosted buttons from a design on a plain form's window and checks the result against
 * Win32 itself. The design text is read into a node, the host loads it onto the form's control
 * windows, and showing the form activates it. Place, parent, caption, tab order, focus and font
 * are then compared with a table worked out by hand from the same twips. Last, the form is
 * destroyed while the host still lives, to check that no button keeps a window.
 */
#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/host/Win32ControlWindows.h"
#include "backends/win32/host/Win32UserControlHost.h"
#include "platform/design/DesignReader.h"
#include "styled_button/StylerButton.h"
#include "tests/win32_host/PlainForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using forms::host::Win32UserControlHost;
using styled_button::StylerButton;

namespace {

// Two buttons, the second first in the tab order; in twips, 15 to the pixel.
constexpr const char* Design = R"(Begin Form Form1
    Begin Font
        Name = "Arial"
        Size = 9
    End
    Begin StylerButton StylerButton1
        Left = 360
        Top = 300
        Width = 2535
        Height = 615
        TabIndex = 1
        Caption = "One"
    End
    Begin StylerButton StylerButton2
        Left = 360
        Top = 1200
        Width = 1800
        Height = 450
        TabIndex = 0
        Caption = "Two"
    End
End
)";

// What one button should come to: bounds holds edges, not a size, in pixels of the form's client
// area.
struct Placed {
    const char* name;
    raster::Rect bounds;
    const char16_t* caption;
};
// Kept in the design's order, not the tab order. The right edge is the sum divided once: (360 +
// 2535) / 15 = 193, so the first button is 193 - 24 = 169 pixels wide.
constexpr Placed Buttons[] = {
    {"StylerButton1", {360 / 15, 300 / 15, (360 + 2535) / 15, (300 + 615) / 15}, u"One"},
    {"StylerButton2", {360 / 15, 1200 / 15, (360 + 1800) / 15, (1200 + 450) / 15}, u"Two"},
};

TEST(Win32UserControlHostTest, ADesignsButtonsAreBuiltOnTheFormsControlWindows)
{
    forms::win32::start("Win32UserControlHostTest");
    PlainForm form(FormLeft, FormTop);
    forms::host::Win32ControlWindows windows(form.window);
    // Declared outside the host's block so that the handles can still be tested once the host is
    // gone.
    std::vector<HWND> native;
    {
        Win32UserControlHost host;
        host.addKind<StylerButton>("StylerButton");
        const forms::DesignNode design = forms::DesignReader::read(Design, "Test.form");
        EXPECT_TRUE(host.formDesign(design).children().empty()) << "the buttons and the font are the host's";
        host.load(windows, design);
        form.show();

        for (const Placed& placed : Buttons) {
            SCOPED_TRACE(placed.name);
            const HWND window = Win32UserControlHost::window(host.hosted(placed.name));
            ASSERT_NE(window, nullptr);
            native.push_back(window);
            EXPECT_EQ(::GetParent(window), form.window);
            RECT screen{};
            ASSERT_TRUE(::GetWindowRect(window, &screen));
            // The form is a popup without a border, so its client area starts at its own corner:
            // the first button's left is 100 + 24 = 124 on the screen.
            EXPECT_EQ(screen.left, FormLeft + placed.bounds.left);
            EXPECT_EQ(screen.top, FormTop + placed.bounds.top);
            EXPECT_EQ(screen.right - screen.left, placed.bounds.width());
            EXPECT_EQ(screen.bottom - screen.top, placed.bounds.height());
            EXPECT_EQ(host.control<StylerButton>(placed.name).Caption(), placed.caption);
        }
        const std::vector<forms::host::HostedControl*> order = host.core().tabOrder();
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(order[0], &host.hosted("StylerButton2"));
        EXPECT_EQ(order[1], &host.hosted("StylerButton1"));
        // native follows the table, so index 1 is StylerButton2, whose TabIndex is 0.
        EXPECT_EQ(::GetFocus(), native[1]) << "the first in the tab order has the focus";
        ASSERT_TRUE(host.core().ambientFont());
        EXPECT_EQ(host.core().ambientFont()->name, u"Arial");

        ::DestroyWindow(form.window);
        // Destroying a parent window destroys its children too, so the host must answer null here,
        // not a stale handle.
        for (const Placed& placed : Buttons)
            EXPECT_EQ(Win32UserControlHost::window(host.hosted(placed.name)), nullptr) << placed.name;
    }
    for (const HWND window : native)
        EXPECT_FALSE(::IsWindow(window));
}

} // namespace
