#pragma once

#include "backends/qt/host/UserControlHost.h"
#include "backends/qt/widgets/Form.h"
#include "launcher/Commands.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Shell.h"

#include <QString>

#include <memory>
#include <vector>

namespace styled_button {
class StylerButton;
}

namespace launcher {

class ButtonClick;

// The launcher's one window, built from its stored design: the background
// picture, three labels, the close image Picture1 and the four styled buttons
// whose clicks run the Commands. The tab key goes through StylerButton1 to
// StylerButton4 and Picture1; the focus starts on StylerButton1.
class Form1 : private Commands::Runtime {
public:
    static constexpr int ButtonCount = 4;

    // programFolder: where the interpreter lies; empty: the program's own
    // folder, wherever it is when a command runs. workingDir: where the exam
    // date file is written and the command lines run; empty: the current
    // folder, whatever its name. Both are used as the bytes they hold. scale:
    // device pixels per 96 dpi pixel; 0 for the screen's.
    Form1(const std::filesystem::path& programFolder, const std::filesystem::path& workingDir, double scale = 0);
    ~Form1() override;

    // Shows the window at its stored position and makes it the active one.
    void show();

    forms::Form& form() { return *m_form; }
    Commands& commands() { return m_commands; }
    // StylerButton1 to StylerButton4 by number.
    styled_button::StylerButton& button(int number);
    QWidget& buttonWindow(int number);

private:
    std::optional<std::string> InputBox(
        const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    void MsgBox(const std::string& text, const std::string& title) override;
    void Shell(const std::string& commandLine) override;
    void endStartedInterpreters() override;
    void End() override;

    forms::Shell m_shell;
    // Over the form, once it exists.
    std::unique_ptr<forms::Dialogs> m_dialogs;
    std::filesystem::path m_workingDir;
    Commands m_commands;
    std::unique_ptr<forms::Form> m_form;
    // Destroyed before the form, as the host must be.
    std::unique_ptr<forms::host::UserControlHost> m_host;
    std::vector<std::unique_ptr<ButtonClick>> m_clicks;
};

} // namespace launcher
