#include "backends/win32/dialogs/Win32Dialogs.h"

#include "platform/forms/Runtime.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <vector>

namespace forms {

namespace {

constexpr int kPromptId = 100;
constexpr int kEditId = 101;
// EndDialog's result when the dialog could not be set up; never IDOK or IDCANCEL.
constexpr INT_PTR kSetUpFailed = 0x7fff;

std::runtime_error systemFailure(const char* what, DWORD error)
{
    return std::runtime_error(std::string(what) + ": " + win32::systemMessage(error));
}

// A DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items, in the words the system
// reads: each item starts on a DWORD boundary, a class is an atom (0xFFFF,
// then its number), a text a NUL-terminated UTF-16 string.
class DialogTemplate {
public:
    struct Box {
        short x, y, cx, cy;
    };

    DialogTemplate(DWORD style, Box box, const std::wstring& title, WORD points, const wchar_t* face)
    {
        word(1); // dlgVer
        word(0xFFFF); // signature: the extended template
        dword(0); // helpID
        dword(0); // exStyle
        dword(style);
        m_countAt = m_words.size();
        word(0); // cDlgItems, counted by item()
        rectangle(box);
        word(0); // no menu
        word(0); // the system's dialog class
        text(title);
        word(points);
        word(FW_NORMAL);
        word(MAKEWORD(FALSE, DEFAULT_CHARSET)); // italic, then the character set
        text(face);
    }

    // cls: the atom of a system class (0x0080 button, 0x0081 edit, 0x0082 static).
    void item(WORD cls, int id, DWORD style, DWORD exStyle, Box box, const std::wstring& caption)
    {
        if (m_words.size() % 2 != 0)
            word(0);
        dword(0); // helpID
        dword(exStyle);
        dword(WS_CHILD | WS_VISIBLE | style);
        rectangle(box);
        dword(DWORD(id));
        word(0xFFFF);
        word(cls);
        text(caption);
        word(0); // no creation data
        ++m_words[m_countAt];
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void word(WORD value) { m_words.push_back(value); }
    void dword(DWORD value)
    {
        word(LOWORD(value));
        word(HIWORD(value));
    }
    void rectangle(Box box)
    {
        for (const short value : {box.x, box.y, box.cx, box.cy})
            word(WORD(value));
    }
    // Up to the first NUL, which the system takes for the end of the text.
    void text(const std::wstring& value)
    {
        for (const wchar_t c : value) {
            if (c == L'\0')
                break;
            word(WORD(c));
        }
        word(0);
    }

    std::vector<WORD> m_words;
    std::size_t m_countAt = 0;
};

struct InputState {
    explicit InputState(const std::wstring& text)
        : defaultText(text)
    {
    }
    const std::wstring& defaultText;
    std::wstring answer;
    DWORD error = 0;
    const char* failed = nullptr;
    std::exception_ptr exception;
};

INT_PTR CALLBACK inputProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<InputState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    // Nothing may unwind through the system's dialog loop: an exception ends
    // the dialog and is thrown again once DialogBoxIndirectParamW returns.
    try {
        switch (message) {
        case WM_INITDIALOG: {
            state = reinterpret_cast<InputState*>(lParam);
            ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            if (!::SetDlgItemTextW(dialog, kEditId, state->defaultText.c_str())) {
                state->error = ::GetLastError();
                state->failed = "the input box's field cannot be filled";
                ::EndDialog(dialog, kSetUpFailed);
                return TRUE;
            }
            // The default text selected, so that typing replaces it.
            const HWND edit = ::GetDlgItem(dialog, kEditId);
            ::SendMessageW(edit, EM_SETSEL, 0, -1);
            ::SetFocus(edit);
            return FALSE; // the focus is set
        }
        case WM_COMMAND:
            if (!state)
                return FALSE;
            if (LOWORD(wParam) == IDOK) {
                const HWND edit = ::GetDlgItem(dialog, kEditId);
                std::wstring text(std::size_t(::GetWindowTextLengthW(edit)) + 1, L'\0');
                text.resize(std::size_t(::GetWindowTextW(edit, text.data(), int(text.size()))));
                state->answer = std::move(text);
                ::EndDialog(dialog, IDOK);
                return TRUE;
            }
            // Cancel, Escape, and closing the box: DefDlgProc turns the last
            // two into IDCANCEL.
            if (LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
        }
    } catch (...) {
        if (state)
            state->exception = std::current_exception();
        ::EndDialog(dialog, kSetUpFailed);
        return TRUE;
    }
}

} // namespace

std::optional<std::string> Win32Dialogs::inputBox(
    const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    Runtime::runDeferredSteps();
    // In dialog units (a quarter of the font's mean width, an eighth of its
    // height): the prompt at the top left, OK and Cancel at the right, the
    // field across the bottom. The field comes first after the prompt, so the
    // tab order is field, OK, Cancel.
    DialogTemplate dialog(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, {0, 0, 262, 92},
        win32::toWide(title), 9, L"MS Shell Dlg");
    // SS_NOPREFIX: an ampersand in the prompt is shown, never taken for a mnemonic.
    dialog.item(0x0082, kPromptId, SS_LEFT | SS_NOPREFIX, 0, {7, 7, 190, 60}, win32::toWide(prompt));
    dialog.item(
        0x0081, kEditId, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE, {7, 71, 248, 14}, L"");
    dialog.item(0x0080, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, {205, 7, 50, 14}, L"确定");
    dialog.item(0x0080, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 0, {205, 25, 50, 14}, L"取消");

    const std::wstring defaultWide = win32::toWide(defaultText);
    InputState state(defaultWide);
    ::SetLastError(0);
    const INT_PTR result = ::DialogBoxIndirectParamW(
        ::GetModuleHandleW(nullptr), dialog.get(), m_owner, inputProc, reinterpret_cast<LPARAM>(&state));
    if (state.exception)
        std::rethrow_exception(state.exception);
    if (state.failed)
        throw systemFailure(state.failed, state.error);
    if (result == IDOK)
        return win32::toUtf8(state.answer);
    if (result == IDCANCEL)
        return std::nullopt;
    // -1, or 0 for an owner that is not a window.
    throw systemFailure("the input box cannot be shown", result == 0 ? ERROR_INVALID_WINDOW_HANDLE : ::GetLastError());
}

void Win32Dialogs::messageBox(const std::string& text, const std::string& title)
{
    Runtime::runDeferredSteps();
    if (::MessageBoxW(m_owner, win32::toWide(text).c_str(), win32::toWide(title).c_str(), MB_OK) == 0)
        throw systemFailure("the message box cannot be shown", ::GetLastError());
}

} // namespace forms
