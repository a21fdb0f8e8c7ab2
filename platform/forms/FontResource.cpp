#include "platform/forms/FontResource.h"

#include <QDir>
#include <QFontDatabase>
#include <QtDebug>

namespace forms {

bool FontResource::add(const QString& path)
{
    if (QFontDatabase::addApplicationFont(path) >= 0)
        return true;
    qWarning().noquote() << "The font file" << QDir::toNativeSeparators(path)
                         << "could not be registered; its faces are replaced by the system's.";
    return false;
}

} // namespace forms
