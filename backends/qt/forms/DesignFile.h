#pragma once

#include "platform/design/DesignNode.h"

#include <QString>

namespace forms {

// Reads a design kept as a file or a Qt resource (":/..."), named in its
// errors by the file's name.
DesignNode readDesignFile(const QString& path);

} // namespace forms
