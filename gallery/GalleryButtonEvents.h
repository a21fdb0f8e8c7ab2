/*
 * Declares a listener that knows nothing of where its lines go: the public overrides pass event
 * name and arguments to the private record(), which calls the function held in m_record.
 */
#pragma once

#include "styled_button/StylerButtonEvents.h"

#include <QString>

#include <functional>

namespace gallery {

// Writes down every event of one button as a line: its name, the event and
// the arguments, such as "Theme1Normal MouseEnters 320 210".
class GalleryButtonEvents final : public styled_button::StylerButtonEvents {
public:
    using Record = std::function<void(const QString& line)>;

    // record must hold a function, as it is called without a check; onClick may stay empty, and a
    // click is then only written down.
    GalleryButtonEvents(QString name, Record record, std::function<void()> onClick = {});

    void Click() override;
    void DoubleClick() override;
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyPress(std::int16_t& KeyAscii) override;
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseEnters(std::int32_t X, std::int32_t Y) override;
    void MouseLeaves(std::int32_t X, std::int32_t Y) override;

private:
    void record(const QString& event, const QList<double>& arguments);

    QString m_name;
    Record m_record;
    // Run by Click() after the line is recorded; skipped when empty.
    std::function<void()> m_onClick;
};

} // namespace gallery
