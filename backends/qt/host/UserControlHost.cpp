/*
 * Joins the core control host to Qt: it supplies windows, pointer, clock timers and picture codec,
 * and passes design loading and control creation on to the core. Each form has one window set,
 * made on first use and kept, but the pointer source watches just one top-level window for this
 * host, that of the latest form built on.
 */
#include "backends/qt/host/UserControlHost.h"

#include "backends/qt/forms/QtValues.h"
#include "backends/qt/host/QtPictureCodec.h"
#include "backends/qt/host/SharedPointerSource.h"

#include <algorithm>

namespace forms::host {

UserControlHost::UserControlHost()
    : UserControlHost(Options{})
{
}

UserControlHost::UserControlHost(Options options)
    : m_pointer(options.pointer ? options.pointer : sharedPointerSource())
    , m_controlPointer(m_pointer)
    , m_clockEvents([this] {
        // m_core is still empty while the core is being built, and reset() empties it before the
        // core is destroyed, so a wake at either time does nothing.
        if (m_core)
            m_core->clock().wake();
    })
    , m_core(std::make_unique<ControlHost>(ControlHost::Options{std::move(options.pictureFolder), options.userMode},
          m_controlPointer, qtPictureCodec(),
          [this](std::function<void()> tick) { return m_clockEvents.makeTicker(std::move(tick)); }))
{
}

UserControlHost::~UserControlHost()
{
    // The controls hear of their end while the pointer still watches.
    m_core.reset();
    if (m_watched)
        m_pointer->unwatch(m_watched);
}

QtControlWindows& UserControlHost::windowsOf(QWidget& form)
{
    // A set whose form has been destroyed holds a null pointer, so it cannot match a new form at
    // the same address.
    const auto known =
        std::find_if(m_forms.begin(), m_forms.end(), [&](const auto& windows) { return windows->form() == &form; });
    if (known != m_forms.end())
        return **known;
    m_forms.push_back(std::make_unique<QtControlWindows>(form));
    return *m_forms.back();
}

void UserControlHost::watch(QWidget& form)
{
    QWidget* top = form.window();
    if (m_watched == top)
        return;
    // m_watched turns null by itself if the old window has been destroyed, and then there is
    // nothing to unwatch.
    if (m_watched)
        m_pointer->unwatch(m_watched);
    m_watched = top;
    m_pointer->watch(top);
}

void UserControlHost::load(QWidget& form, const DesignNode& design)
{
    QtControlWindows& windows = windowsOf(form);
    watch(form);
    m_core->load(windows, design);
}

HostedControl& UserControlHost::create(
    QWidget& form, std::string_view kind, const std::string& name, const QRect& geometry)
{
    QtControlWindows& windows = windowsOf(form);
    // A kind not registered fails before the form is watched.
    if (m_core->hasKind(kind))
        watch(form);
    return m_core->create(windows, kind, name, fromQRect(geometry));
}

ControlWindow* UserControlHost::window(const HostedControl& control)
{
    return dynamic_cast<ControlWindow*>(control.window());
}

} // namespace forms::host
