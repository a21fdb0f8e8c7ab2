/*
 * Puts a form body on a window obtained from the window system: the constructor rejects
 * unsupported children before making the window, and showing, repainting and opacity calls then
 * pass through to it.
 */
#include "platform/forms/LabelForm.h"

#include "platform/design/DesignNode.h"

namespace forms {

LabelForm::LabelForm(const DesignNode& design, WindowSystem& system, double scale)
    : FormBody(design, system, scale)
{
    for (const DesignNode* child : otherChildren())
        refuseChild(*child);
    m_window = system.makeLabelWindow(*this);
}

LabelForm::~LabelForm() = default;

void LabelForm::show()
{
    // A form already visible returns here, so prepareShow() runs only ahead of a change from
    // hidden to shown.
    if (m_window->isVisible())
        return;
    prepareShow();
    m_window->show();
}

void LabelForm::hide() { m_window->hide(); }

bool LabelForm::isVisible() const { return m_window->isVisible(); }

std::unique_ptr<NativeSurface> LabelForm::createNative(bool alpha, bool keepPicture)
{
    return m_window->createNative(alpha, keepPicture);
}

void LabelForm::repaintPart(raster::Rect logical) { m_window->repaint(logical); }

void LabelForm::setOpacity(double opacity) { m_window->setOpacity(opacity); }

} // namespace forms
