/*
 * Turns each button event into one text line and hands it to the callback given at construction.
 * The handlers convert their arguments to double and go through record(), which puts them after
 * the button's name and the event. Arguments that arrive by reference are only read, so the sender
 * finds them unchanged. Click alone does more: it also runs the optional second callback.
 */
#include "gallery/GalleryButtonEvents.h"

#include <QStringList>

namespace gallery {

GalleryButtonEvents::GalleryButtonEvents(QString name, Record record, std::function<void()> onClick)
    : m_name(std::move(name))
    , m_record(std::move(record))
    , m_onClick(std::move(onClick))
{
}

void GalleryButtonEvents::record(const QString& event, const QList<double>& arguments)
{
    // QString::number keeps six significant digits: 12.5 stays "12.5", but 1234567 becomes
    // "1.23457e+06".
    QStringList parts{m_name, event};
    for (double a : arguments)
        parts << QString::number(a);
    // Gallery filters on " MouseMove " with both blanks, so the separator and the order of the
    // parts matter.
    m_record(parts.join(u' '));
}

void GalleryButtonEvents::Click()
{
    // Logged first, so the click's line precedes any line the callback causes.
    record(QStringLiteral("Click"), {});
    if (m_onClick)
        m_onClick();
}

void GalleryButtonEvents::DoubleClick() { record(QStringLiteral("DoubleClick"), {}); }

void GalleryButtonEvents::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift)
{
    record(QStringLiteral("KeyDown"), {double(KeyCode), double(Shift)});
}

void GalleryButtonEvents::KeyPress(std::int16_t& KeyAscii) { record(QStringLiteral("KeyPress"), {double(KeyAscii)}); }

void GalleryButtonEvents::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift)
{
    record(QStringLiteral("KeyUp"), {double(KeyCode), double(Shift)});
}

void GalleryButtonEvents::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    record(QStringLiteral("MouseDown"), {double(Button), double(Shift), double(X), double(Y)});
}

void GalleryButtonEvents::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    record(QStringLiteral("MouseMove"), {double(Button), double(Shift), double(X), double(Y)});
}

void GalleryButtonEvents::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y)
{
    record(QStringLiteral("MouseUp"), {double(Button), double(Shift), double(X), double(Y)});
}

void GalleryButtonEvents::MouseEnters(std::int32_t X, std::int32_t Y)
{
    record(QStringLiteral("MouseEnters"), {double(X), double(Y)});
}

void GalleryButtonEvents::MouseLeaves(std::int32_t X, std::int32_t Y)
{
    record(QStringLiteral("MouseLeaves"), {double(X), double(Y)});
}

} // namespace gallery
