#include "backends/qt/forms/PointerSource.h"

#include <algorithm>

namespace forms {

void PointerSource::addListener(Listener& listener) { m_listeners.push_back(&listener); }

void PointerSource::removeListener(Listener& listener) { std::erase(m_listeners, &listener); }

void PointerSource::changed()
{
    // By index: a listener may come or go while it hears.
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->pointerChanged();
}

} // namespace forms
