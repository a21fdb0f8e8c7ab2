#include "launcher/Commands.h"

#include "exam_date/ExamDateFile.h"
#include "launcher/StartAtLoginFile.h"

namespace launcher {

Commands::Commands(Runtime& runtime, std::filesystem::path workingDir, ProgramFolder startAtLoginFolder)
    : m_runtime(runtime)
    , m_workingDir(std::move(workingDir))
    , m_startAtLoginFolder(std::move(startAtLoginFolder))
{
}

void Commands::StylerButton1_Click()
{
    const std::optional<std::string> answer = m_runtime.InputBox("请输入你的高考的年份(4位数):", "设置年份", "2012");
    // Cancelling once overwrote the saved year with "6/7/" and started an
    // overlay that ended at its first tick: a cancel is no answer.
    if (!answer)
        return;
    exam_date::ExamDateFile::write(m_workingDir, *answer);
    m_runtime.Shell("cmd /c Quillomet.exe");
}

void Commands::StylerButton2_Click() { m_runtime.Shell("cmd /c taskkill /f /im Quillomet.exe"); }

void Commands::StylerButton3_Click()
{
    if (m_startAtLoginFolder)
        StartAtLoginFile::write(m_workingDir, m_startAtLoginFolder());
    m_runtime.Shell("cmd /c regedit /s 开机自启动.reg");
    m_runtime.MsgBox("已设置开机自启动", "温馨提示");
}

void Commands::StylerButton4_Click()
{
    m_runtime.Shell("cmd /c regedit /s 取消自启动.reg");
    m_runtime.MsgBox("已取消开机自启动", "温馨提示");
}

void Commands::Picture1_Click()
{
    // Not "taskkill /f /im cmd.exe": that would end every command interpreter
    // of the user, with whatever work they were doing.
    m_runtime.endStartedInterpreters();
    m_runtime.End();
}

} // namespace launcher
