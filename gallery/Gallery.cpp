#include "gallery/Gallery.h"

#include <QFile>

#include <cstdio>

namespace gallery {

namespace {

constexpr int LogLines = 6;

forms::host::UserControlHost::Options hostOptions(const QString& pictureFolder)
{
    forms::host::UserControlHost::Options options;
    options.pictureFolder = QFile::encodeName(pictureFolder).toStdString();
    return options;
}

} // namespace

Gallery::Gallery(const forms::DesignNode& design, const QString& pictureFolder, bool logToStdout)
    : m_logToStdout(logToStdout)
    , m_host(hostOptions(pictureFolder))
{
    m_host.addKind<styled_button::StylerButton>(ButtonKind);
    m_form = std::make_unique<forms::Form>(m_host.formDesign(design));
    for (forms::Label* label : m_form->labels()) {
        if (forms::sameIdentifier(label->name(), "EventLog"))
            m_log = label;
    }
    m_host.load(*m_form, design);

    for (const auto& hosted : m_host.controls()) {
        auto& button = m_host.control<styled_button::StylerButton>(hosted->name(), hosted->index());
        const bool toggles = forms::sameIdentifier(hosted->name(), "ToggleEnabled");
        auto onClick = toggles ? std::function<void()>([this] { toggleEnabled(); }) : std::function<void()>();
        m_events.push_back(std::make_unique<GalleryButtonEvents>(
            QString::fromStdString(hosted->name()), [this](const QString& line) { record(line); }, std::move(onClick)));
        // The button gets a raw pointer; m_events owns the listener, and a growing vector moves
        // only the unique_ptr, so the address stays good.
        button.setEvents(m_events.back().get());
        // Tested once, at load: a button that starts enabled never joins the list, so toggling
        // leaves it alone.
        if (button.Enabled() == control::BooleanFalse)
            m_switchable.push_back(&button);
    }
}

void Gallery::show()
{
    m_form->show();
    // Without a window manager nobody else gives the window the focus.
    m_form->activateWindow();
}

void Gallery::record(const QString& line)
{
    if (m_logToStdout) {
        std::fputs(line.toUtf8().append('\n').constData(), stdout);
        std::fflush(stdout);
    }
    if (!m_log)
        return;
    // Moves flood the log; the on-screen lines keep the rest.
    if (line.contains(QStringLiteral(" MouseMove ")))
        return;
    m_recent.append(line);
    while (m_recent.size() > LogLines)
        m_recent.removeFirst();
    m_log->setCaption(m_recent.join(u'\n').toStdString());
}

void Gallery::toggleEnabled()
{
    for (styled_button::StylerButton* button : m_switchable)
        button->setEnabled(button->Enabled() == control::BooleanFalse ? control::BooleanTrue : control::BooleanFalse);
}

} // namespace gallery
