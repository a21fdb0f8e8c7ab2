#include "platform/forms/LabelForm.h"

#include "platform/forms/DesignNode.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRasterWindow>

namespace forms {

// Painted by Qt only where the window system does not keep the picture.
class LabelForm::Window : public QRasterWindow {
public:
    explicit Window(LabelForm& form)
        : m_form(form)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_form.paint(painter, event->rect());
    }

private:
    LabelForm& m_form;
};

LabelForm::LabelForm(const DesignNode& design, double scale)
    : FormBody(design, scale)
    , m_window(std::make_unique<Window>(*this))
{
    for (const DesignNode* child : otherChildren())
        refuseChild(*child);
    m_window->setObjectName(designName());
    m_window->setFlags(designFlags());
    // What Qt's widgets set for a widget shown without activation.
    if (showsWithoutActivating())
        m_window->setProperty("_q_showWithoutActivating", true);
    m_window->setTitle(caption());
    m_window->setGeometry(logicalRect());
    m_window->setMinimumSize(logicalRect().size());
    m_window->setMaximumSize(logicalRect().size());
    if (!icon().isNull())
        m_window->setIcon(icon());
}

LabelForm::~LabelForm() = default;

void LabelForm::show()
{
    if (m_window->isVisible())
        return;
    const bool first = !m_window->handle();
    prepareShow();
    m_window->show();
    // The icon went to the window system with the window; the pixmap cache
    // that keeps its scaled copies would wake the program every 30 seconds
    // to age them, for as long as it runs.
    if (first)
        QPixmapCache::clear();
}

void LabelForm::hide() { m_window->hide(); }

bool LabelForm::isVisible() const { return m_window->isVisible(); }

QWindow& LabelForm::window() { return *m_window; }

QWindow* LabelForm::createNative(bool alpha)
{
    if (alpha) {
        QSurfaceFormat format = m_window->format();
        format.setAlphaBufferSize(8);
        m_window->setFormat(format);
    }
    m_window->create();
    return m_window.get();
}

void LabelForm::repaintPart(const QRect& logical) { m_window->update(logical); }

void LabelForm::setOpacity(double opacity) { m_window->setOpacity(opacity); }

} // namespace forms
