#pragma once

#include "platform/files/RegularFile.h"
#include "platform/forms/LabelForm.h"
#include "platform/runtime/LocalClock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overlay {

// The overlay's one window: the top line with the exam year, the day count
// and the time left, over a colour-keyed background so that only the outlined
// texts show on the desktop.
class Form1 {
public:
    // One reading of the local wall clock.
    using Clock = std::function<runtime::LocalTime()>;

    static constexpr raster::Colour KeyColour{0x0000FF00u};

    // folder: where the program, its font file and the exam date file lie;
    // held open, so that the date file is still found once the folder is
    // renamed or moved. scale: device pixels per 96 dpi pixel; 0 for the
    // screen's.
    // system: the window system the form is made on.
    Form1(const std::filesystem::path& folder, forms::WindowSystem& system, Clock clock, double scale = 0);
    // The same with the exam date file in a folder of its own, held open as
    // above; the font file stays in programFolder.
    Form1(const std::filesystem::path& programFolder, const std::filesystem::path& dateFolder,
        forms::WindowSystem& system, Clock clock, double scale = 0);

    // Loads the form: runs Form_Load, then Timer1 starts.
    void load();

    void Form_Load();
    void Timer1_Timer();

    forms::LabelForm& form() { return *m_form; }

private:
    // The copies of one text: a white one over coloured ones that show as
    // its outline.
    using Copies = std::vector<forms::Label*>;

    Copies copies(std::string_view labelName, std::initializer_list<int> indexes) const;
    static void setCaptions(const Copies& labels, const std::string& caption);

    std::filesystem::path m_programFolder;
    files::Folder m_folder;
    Clock m_clock;
    std::unique_ptr<forms::LabelForm> m_form;
    // Found once: the timer sets them every second.
    Copies m_dayCopies;
    Copies m_timeCopies;
};

} // namespace overlay
