#pragma once

#include "platform/forms/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace forms {

// The boxes on Qt's widgets (InputBox, MessageBox), modal over a window.
class WidgetDialogs final : public Dialogs {
public:
    explicit WidgetDialogs(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    std::optional<std::string> inputBox(
        const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    void messageBox(const std::string& text, const std::string& title) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace forms
