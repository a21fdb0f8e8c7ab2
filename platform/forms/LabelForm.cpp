#include "platform/forms/LabelForm.h"

#include "platform/design/DesignNode.h"

#include <QBackingStore>
#include <QExposeEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QWindow>

#include <utility>

namespace forms {

// Where the window system keeps the picture (see NativeWindow), Qt never
// paints the window, and the window has no backing store: a second copy of
// the whole frame, which a QRasterWindow would allocate and fill at its first
// exposure. Otherwise the first paint makes one.
class LabelForm::Window : public QWindow {
public:
    explicit Window(LabelForm& form)
        : m_form(form)
    {
        setSurfaceType(QSurface::RasterSurface);
    }

    void repaint(const QRegion& logical)
    {
        m_pending += logical;
        requestUpdate();
    }

protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed()) {
            m_pending = QRegion();
            paint(QRect(QPoint(0, 0), size()));
        }
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QWindow::event(event);
        if (isExposed())
            paint(std::exchange(m_pending, QRegion()));
        return true;
    }

private:
    void paint(const QRegion& logical)
    {
        if (logical.isEmpty() || !m_form.paintedByQt())
            return;
        if (!m_store)
            m_store = std::make_unique<QBackingStore>(this);
        if (m_store->size() != size())
            m_store->resize(size());
        m_store->beginPaint(logical);
        {
            QPainter painter(m_store->paintDevice());
            for (const QRect& r : logical)
                m_form.paint(painter, r);
        }
        m_store->endPaint();
        m_store->flush(logical);
    }

    LabelForm& m_form;
    QRegion m_pending;
    std::unique_ptr<QBackingStore> m_store;
};

LabelForm::LabelForm(const DesignNode& design, double scale)
    : FormBody(design, scale)
    , m_window(std::make_unique<Window>(*this))
{
    for (const DesignNode* child : otherChildren())
        refuseChild(*child);
    m_window->setObjectName(designName());
    m_window->setFlags(designFlags());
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

void LabelForm::repaintPart(const QRect& logical) { m_window->repaint(logical); }

void LabelForm::setOpacity(double opacity) { m_window->setOpacity(opacity); }

} // namespace forms
