/*
 * Turns a stored design into a fixed-size top-level Qt widget. The constructor applies the form's
 * look to the window, builds a picture box from each accepted child block and then links the boxes
 * into the tab order. Afterwards the overrides give the form body its widget operations, while
 * showing and painting go back to the body's data.
 */
#include "backends/qt/widgets/Form.h"

#include "backends/qt/forms/NativeWindow.h"
#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/forms/QtValues.h"
#include "backends/qt/forms/QtWindowSystem.h"
#include "backends/qt/widgets/PictureBox.h"
#include "platform/design/DesignError.h"
#include "platform/design/DesignNode.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace forms {

Form::Form(const DesignNode& design, double scale)
    : FormBody(design, qt::windowSystem(), scale)
{
    const Look& form = look();
    setObjectName(toQString(form.name));
    setWindowFlags(qt::windowFlags(*this));
    setWindowTitle(toQString(form.caption));
    // The form paints every pixel itself from its frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(toQRect(form.rect));
    setFixedSize(toQRect(form.rect).size());
    if (!qt::iconOf(*this).isNull())
        setWindowIcon(qt::iconOf(*this));

    for (const DesignNode* child : otherChildren()) {
        if (!child->isKind("PictureBox"))
            refuseChild(*child);
        // Names must differ, because pictureBox returns the first match and would never reach a
        // second.
        for (const PictureBox* other : m_pictureBoxes) {
            if (sameIdentifier(other->objectName().toStdString(), child->name()))
                child->fail(child->line(), {}, "a second picture box \"" + child->name() + '"');
        }
        m_pictureBoxes.push_back(new PictureBox(*child, this));
    }
    TabOrder& order = tabOrder();
    for (PictureBox* box : m_pictureBoxes)
        order.add(*box, box->tabIndex());
    // Linking comes after every box is added, and the first focus is chosen from the linked order.
    order.link();
    order.focusFirst();
}

Form::~Form() = default;

std::vector<PictureBox*> Form::pictureBoxes()
{
    std::vector<PictureBox*> boxes;
    // The tab order can also hold controls a host added, which are skipped: box A, hosted control
    // U, box B gives A, B.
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

std::unique_ptr<NativeSurface> Form::createNative(bool alpha, bool keepPicture)
{
    // Must precede winId, because the native window gets its alpha channel when it is created.
    if (alpha)
        setAttribute(Qt::WA_TranslucentBackground);
    // Forces the native window into being; before that, windowHandle can return null.
    winId();
    return makeNativeSurface(windowHandle(), keepPicture);
}

void Form::repaintPart(raster::Rect logical) { update(toQRect(logical)); }

bool Form::holdsControls() const { return !findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty(); }

void Form::setVisible(bool visible)
{
    // Preparation runs only on the step from hidden to visible, before Qt shows the window;
    // showing a visible form again skips it.
    if (visible && !isVisible())
        prepareShow();
    QWidget::setVisible(visible);
}

void Form::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    qt::paintForm(painter, *this, event->rect());
}

} // namespace forms
