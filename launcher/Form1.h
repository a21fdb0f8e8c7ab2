#pragma once

#include "launcher/Commands.h"
#include "platform/forms/Shell.h"
#include "platform/host/ControlForm.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace styled_button {
class StylerButton;
}

namespace launcher {

class ButtonClick;

struct Form1Options {
    // 开机自启动 first writes the start-at-login file naming the overlay in the
    // program folder (StartAtLoginFile): where the system would look for a
    // bare Quillomet.exe nowhere near it. Off where the interpreter's regedit
    // finds the overlay by the bare name itself.
    bool writesStartAtLoginFile = false;
};

// The launcher's one window, built from its stored design on a form a backend
// makes: the background picture, three labels, the close image Picture1 and
// the four styled buttons whose clicks run the Commands. The tab key goes
// through StylerButton1 to StylerButton4 and Picture1; the focus starts on
// StylerButton1.
class Form1 : private Commands::Runtime {
public:
    using Options = Form1Options;

    static constexpr int ButtonCount = 4;

    // make: the backend's form. programFolder: where the interpreter, the
    // pictures and the overlay lie; empty: the program's own folder, wherever
    // it is when a command runs. workingDir: where the exam date file and the
    // start-at-login file are written and the command lines run; empty: the
    // current folder, whatever its name. Both are used as the bytes they hold.
    // Raises DesignError when the built-in design does not fit.
    Form1(const forms::host::MakeControlForm& make, const std::filesystem::path& programFolder,
        const std::filesystem::path& workingDir, Options options = {});
    ~Form1() override;

    // Shows the window at its stored position and makes it the active one.
    void show();

    forms::host::ControlForm& window() { return *m_window; }
    Commands& commands() { return m_commands; }
    // StylerButton1 to StylerButton4 by number.
    styled_button::StylerButton& button(int number);

private:
    std::optional<std::string> InputBox(
        const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    void MsgBox(const std::string& text, const std::string& title) override;
    void Shell(const std::string& commandLine) override;
    void endStartedInterpreters() override;
    void End() override;

    forms::Shell m_shell;
    std::filesystem::path m_workingDir;
    Commands m_commands;
    std::unique_ptr<forms::host::ControlForm> m_window;
    // Destroyed before the window, whose buttons raise them.
    std::vector<std::unique_ptr<ButtonClick>> m_clicks;
};

} // namespace launcher
