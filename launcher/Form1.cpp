#include "launcher/Form1.h"

#include "platform/forms/Runtime.h"
#include "styled_button/StylerButton.h"
#include "styled_button/StylerButtonEvents.h"

namespace launcher {

namespace {

// A file or a built-in resource; each backend keeps the design under this name.
const std::string DesignPath = ":/launcher/Form1.form";

std::string buttonName(int number) { return "StylerButton" + std::to_string(number); }

Commands::ProgramFolder startAtLoginFolder(const std::filesystem::path& programFolder, const Form1Options& options)
{
    if (!options.writesStartAtLoginFile)
        return {};
    return [programFolder] { return programFolder.empty() ? forms::Runtime::programFolder() : programFolder; };
}

} // namespace

// Runs a command when its button raises Click.
class ButtonClick final : public styled_button::StylerButtonEvents {
public:
    explicit ButtonClick(std::function<void()> command)
        : m_command(std::move(command))
    {
    }
    void Click() override { m_command(); }

private:
    std::function<void()> m_command;
};

Form1::Form1(const forms::host::MakeControlForm& make, const std::filesystem::path& programFolder,
    const std::filesystem::path& workingDir, Options options)
    : m_shell(programFolder)
    , m_workingDir(workingDir)
    , m_commands(*this, workingDir, startAtLoginFolder(programFolder, options))
{
    forms::host::ControlHost::Options hostOptions;
    hostOptions.pictureFolder = programFolder;
    m_window = make(DesignPath, hostOptions,
        [](forms::host::ControlHost& host) { host.addKind<styled_button::StylerButton>("StylerButton"); });

    const std::function<void()> commands[ButtonCount] = {
        [this] { m_commands.StylerButton1_Click(); },
        [this] { m_commands.StylerButton2_Click(); },
        [this] { m_commands.StylerButton3_Click(); },
        [this] { m_commands.StylerButton4_Click(); },
    };
    for (int number = 1; number <= ButtonCount; ++number) {
        m_clicks.push_back(std::make_unique<ButtonClick>(commands[number - 1]));
        button(number).setEvents(m_clicks.back().get());
    }
    m_window->setPictureClickHandler("Picture1", [this] { m_commands.Picture1_Click(); });
}

// Defined here because the header only forward-declares ButtonClick, and destroying m_clicks needs
// the complete type.
Form1::~Form1() = default;

void Form1::show() { m_window->show(); }

styled_button::StylerButton& Form1::button(int number)
{
    return m_window->host().control<styled_button::StylerButton>(buttonName(number));
}

std::optional<std::string> Form1::InputBox(
    const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    return m_window->dialogs().inputBox(prompt, title, defaultText);
}

void Form1::MsgBox(const std::string& text, const std::string& title) { m_window->dialogs().messageBox(text, title); }

void Form1::Shell(const std::string& commandLine) { m_shell.run(commandLine, m_workingDir); }

void Form1::endStartedInterpreters() { m_shell.endStartedInterpreters(); }

void Form1::End() { forms::Runtime::end(); }

} // namespace launcher
