/*
 * Puts a FormBody on screen as a QWidget. The constructor takes the window's name, flags, title,
 * size and icon from the body, builds picture boxes from the child blocks the body left over, and
 * enters them in the tab order. Going from hidden to shown first runs the body's prepareShow, and
 * paint events are passed to the body's paint.
 */
#include "platform/forms/Form.h"

#include "platform/design/DesignError.h"
#include "platform/design/DesignNode.h"
#include "platform/forms/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace forms {

Form::Form(const DesignNode& design, double scale)
    : FormBody(design, scale)
{
    setObjectName(designName());
    setWindowFlags(designFlags());
    setWindowTitle(caption());
    // The form paints every pixel itself from its frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(logicalRect());
    setFixedSize(logicalRect().size());
    if (!icon().isNull())
        setWindowIcon(icon());

    for (const DesignNode* child : otherChildren()) {
        if (!child->isKind("PictureBox"))
            refuseChild(*child);
        // Checked before the box is built, so that a name leads pictureBox to one box at most.
        for (const PictureBox* other : m_pictureBoxes) {
            if (sameIdentifier(other->objectName().toStdString(), child->name()))
                child->fail(child->line(), {}, "a second picture box \"" + child->name() + '"');
        }
        m_pictureBoxes.push_back(new PictureBox(*child, this));
    }
    TabOrder& order = tabOrder();
    for (PictureBox* box : m_pictureBoxes)
        order.add(*box, box->tabIndex());
    order.link();
    order.focusFirst();
}

Form::~Form() = default;

// Walks the shared tab order and keeps what is also in m_pictureBoxes, so controls added by a host
// are passed over.
std::vector<PictureBox*> Form::pictureBoxes()
{
    std::vector<PictureBox*> boxes;
    for (QWidget* control : tabOrder().controls()) {
        const auto box = std::find(m_pictureBoxes.begin(), m_pictureBoxes.end(), control);
        if (box != m_pictureBoxes.end())
            boxes.push_back(*box);
    }
    return boxes;
}

PictureBox& Form::pictureBox(std::string_view name)
{
    for (PictureBox* p : m_pictureBoxes) {
        if (sameIdentifier(p->objectName().toStdString(), name))
            return *p;
    }
    throw DesignError(objectName().toStdString(), 0, {}, "the form has no picture box " + std::string(name));
}

QWindow* Form::createNative(bool alpha)
{
    // Must come before winId, which creates the native window; its alpha channel is settled at
    // that moment.
    if (alpha)
        setAttribute(Qt::WA_TranslucentBackground);
    winId();
    return windowHandle();
}

bool Form::holdsControls() const { return !findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty(); }

void Form::setVisible(bool visible)
{
    // Showing a form that is already visible skips this, as later changes reach it through
    // flushChanges.
    if (visible && !isVisible())
        prepareShow();
    QWidget::setVisible(visible);
}

void Form::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paint(painter, event->rect());
}

} // namespace forms
