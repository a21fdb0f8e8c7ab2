/*
 * Shows an exam countdown as label captions on a colour-keyed window. Construction builds the
 * form, hooks its timer and looks up the countdown labels; load() must follow, as Form_Load makes
 * the background transparent and writes the year captions. Each tick then combines the date file
 * with a clock reading and rewrites the countdown labels.
 */
#include "overlay/Form1.h"

#include "exam_date/ExamDateFile.h"
#include "overlay/Countdown.h"
#include "platform/forms/User32.h"

namespace overlay {

Form1::Form1(const std::filesystem::path& folder, forms::WindowSystem& system, Clock clock, double scale)
    : Form1(folder, folder, system, std::move(clock), scale)
{
}

Form1::Form1(const std::filesystem::path& programFolder, const std::filesystem::path& dateFolder,
    forms::WindowSystem& system, Clock clock, double scale)
    : m_programFolder(programFolder)
    , m_folder(dateFolder)
    , m_clock(std::move(clock))
    , m_form(std::make_unique<forms::LabelForm>(system.readDesign(":/overlay/Form1.form"), system, scale))
{
    // The handler captures this, so the object must keep its address while the timer can fire.
    m_form->timer("Timer1").setTickHandler([this] { Timer1_Timer(); });
    m_dayCopies = copies("Label4", {0, 1, 2, 3});
    m_timeCopies = copies("Label5", {0, 1, 2, 3});
}

void Form1::load()
{
    m_form->load([this] { Form_Load(); });
}

void Form1::Form_Load()
{
    forms::LabelForm& form = *m_form;
    form.hide();
    form.windowSystem().addFont(m_programFolder / "vokFont.ttf");
    form.setBackColor(KeyColour);
    using namespace forms::user32;
    // OR-ing keeps the style bits already set; the layered bit has to be there before the colour
    // key is applied.
    SetWindowLongA(form, GWL_EXSTYLE, GetWindowLongA(form, GWL_EXSTYLE) | static_cast<std::int32_t>(WS_EX_LAYERED));
    SetLayeredWindowAttributes(form, KeyColour, 0, LWA_COLORKEY);
    using exam_date::ExamDateFile;
    const std::string caption = ExamDateFile::yearText(ExamDateFile::read(m_folder).whole) + "高考";
    setCaptions(copies("Label2", {0, 1, 2}), caption);
    setCaptions(copies("Label3", {1}), caption);
    form.show();
}

void Form1::Timer1_Timer()
{
    using exam_date::ExamDateFile;
    // Read again each tick, so an edited date counts from the next one, while the year captions
    // stay as loaded.
    const std::chrono::year_month_day examDate = ExamDateFile::examDate(ExamDateFile::read(m_folder), m_folder);
    const Countdown left = Countdown::until(examDate, m_clock());
    setCaptions(m_dayCopies, Countdown::dayText(left.days));
    setCaptions(m_timeCopies, Countdown::timeText(left));
}

// The pointers are borrowed from m_form and must not outlive it.
Form1::Copies Form1::copies(std::string_view labelName, std::initializer_list<int> indexes) const
{
    Copies labels;
    for (int index : indexes)
        labels.push_back(&m_form->label(labelName, index));
    return labels;
}

void Form1::setCaptions(const Copies& labels, const std::string& caption)
{
    for (forms::Label* label : labels)
        label->setCaption(caption);
}

} // namespace overlay
