#pragma once

#include "platform/win32/System.h"

#include <stdexcept>

inline constexpr int TwipsPerPixel = 15;
// The place on the screen of the tests' forms.
inline constexpr int FormLeft = 100;
inline constexpr int FormTop = 50;

// A at 300, 150 twips, 2400 x 600, its region's corners ellipses of 30 (its
// Rounded - 1); B below it. A comes first in the tab order.
inline constexpr const char* TwoStandIns = R"(Begin Form Form1
    Begin StandIn A
        Left = 300
        Top = 150
        Width = 2400
        Height = 600
        TabIndex = 0
        Rounded = 31
    End
    Begin StandIn B
        Left = 300
        Top = 900
        Width = 1800
        Height = 450
        TabIndex = 1
    End
End
)";

// Every message the thread has, the system's own among them.
inline void pump()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&message);
}

// A plain top-level window at (left, top), 400 x 300, destroyed with the
// object unless the test destroyed it first.
struct PlainForm {
    PlainForm(int left, int top)
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuillometHostTestForm";
        if (!::RegisterClassExW(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw std::runtime_error("the form's class: " + ::win32::systemMessage(::GetLastError()));
        window = ::CreateWindowExW(0, windowClass.lpszClassName, L"Host test", WS_POPUP, left, top, 400, 300, nullptr,
            nullptr, windowClass.hInstance, nullptr);
        if (!window)
            throw std::runtime_error("the form: " + ::win32::systemMessage(::GetLastError()));
    }
    ~PlainForm()
    {
        if (::IsWindow(window))
            ::DestroyWindow(window);
    }
    PlainForm(const PlainForm&) = delete;
    PlainForm& operator=(const PlainForm&) = delete;

    // Shown and made the active window, as a form's show does.
    void show()
    {
        ::ShowWindow(window, SW_SHOW);
        ::SetActiveWindow(window);
        ::UpdateWindow(window);
        pump();
    }

    HWND window;
};
