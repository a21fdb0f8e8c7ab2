#include "launcher/Form1.h"

#include "backends/qt/forms/DesignFile.h"
#include "backends/qt/widgets/PictureBox.h"
#include "backends/qt/widgets/WidgetDialogs.h"
#include "platform/forms/Runtime.h"
#include "styled_button/StylerButton.h"
#include "styled_button/StylerButtonEvents.h"

namespace launcher {

namespace {

const QString DesignPath = QStringLiteral(":/launcher/Form1.form");

std::string buttonName(int number) { return "StylerButton" + std::to_string(number); }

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

Form1::Form1(const std::filesystem::path& programFolder, const std::filesystem::path& workingDir, double scale)
    : m_shell(programFolder)
    , m_workingDir(workingDir)
    , m_commands(*this, workingDir)
{
    const forms::DesignNode design = forms::readDesignFile(DesignPath);
    forms::host::UserControlHost::Options options;
    options.pictureFolder = programFolder;
    m_host = std::make_unique<forms::host::UserControlHost>(options);
    m_host->addKind<styled_button::StylerButton>("StylerButton");
    m_form = std::make_unique<forms::Form>(m_host->formDesign(design), scale);
    m_host->load(*m_form, design);
    m_dialogs = std::make_unique<forms::WidgetDialogs>(m_form.get());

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
    m_form->pictureBox("Picture1").setClickHandler([this] { m_commands.Picture1_Click(); });
}

Form1::~Form1() = default;

void Form1::show()
{
    m_form->show();
    m_form->activateWindow();
}

styled_button::StylerButton& Form1::button(int number)
{
    return m_host->control<styled_button::StylerButton>(buttonName(number));
}

QWidget& Form1::buttonWindow(int number) { return *m_host->window(m_host->hosted(buttonName(number))); }

std::optional<std::string> Form1::InputBox(
    const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    return m_dialogs->inputBox(prompt, title, defaultText);
}

void Form1::MsgBox(const std::string& text, const std::string& title) { m_dialogs->messageBox(text, title); }

void Form1::Shell(const std::string& commandLine) { m_shell.run(commandLine, m_workingDir); }

void Form1::endStartedInterpreters() { m_shell.endStartedInterpreters(); }

void Form1::End() { forms::Runtime::end(); }

} // namespace launcher
