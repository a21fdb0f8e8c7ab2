#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace launcher {

// The launcher's whole behaviour: the click handlers of its four buttons and
// of its close image. They keep no state between clicks.
class Commands {
public:
    // What the handlers ask of the forms runtime, every text in UTF-8. The
    // program passes the real one (Form1); tests pass one that records the
    // calls and holds the answers.
    class Runtime {
    public:
        virtual ~Runtime() = default;
        // Modal; the edit field's text on OK, nothing on Cancel.
        virtual std::optional<std::string> InputBox(
            const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
        // Modal; an OK button alone, no icon.
        virtual void MsgBox(const std::string& text, const std::string& title) = 0;
        // Starts the command line with a hidden window in the current working
        // directory and returns at once; the outcome is never looked at.
        virtual void Shell(const std::string& commandLine) = 0;
        // Ends by force the interpreters this program started that still run.
        virtual void endStartedInterpreters() = 0;
        // Ends the program at once.
        virtual void End() = 0;
    };

    // The folder the overlay lies in, asked at each use.
    using ProgramFolder = std::function<std::filesystem::path()>;

    // workingDir: where the exam date file and the start-at-login file are
    // written; empty for the current working directory, where the files are
    // then written by their bare names. startAtLoginFolder: set where the
    // start-at-login file is to be written before it is imported, naming the
    // overlay in that folder (StartAtLoginFile); empty where the interpreter
    // imports the shipped one, which names the overlay bare.
    Commands(Runtime& runtime, std::filesystem::path workingDir, ProgramFolder startAtLoginFolder = {});

    // "开启倒计时": asks for the year, writes the exam date file, starts an
    // overlay. A file that cannot be written raises RunTimeError before
    // anything is started. Cancel changes nothing: the saved year stays and
    // no overlay is started; an empty answer confirmed with OK is written.
    void StylerButton1_Click();
    // "关闭倒计时": ends every running overlay.
    void StylerButton2_Click();
    // "开机自启动": switches starting the overlay at login on, then confirms. A
    // start-at-login file that cannot be written raises RunTimeError before
    // anything is started or confirmed.
    void StylerButton3_Click();
    // "取消自启动": switches it off, then confirms.
    void StylerButton4_Click();
    // The close image: ends the interpreters this launcher started, then the
    // launcher. Overlays and every other process keep running.
    void Picture1_Click();

private:
    Runtime& m_runtime;
    std::filesystem::path m_workingDir;
    ProgramFolder m_startAtLoginFolder;
};

} // namespace launcher
