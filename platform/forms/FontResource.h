#pragma once

#include <QString>

namespace forms {

// Registers a font file for this program, so that its faces can be named by
// labels. Returns false if the file could not be registered; the faces are
// then replaced by whatever the system substitutes. Never removed.
class FontResource {
public:
    static bool add(const QString& path);
};

} // namespace forms
