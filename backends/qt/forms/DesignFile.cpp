/*
 * Reads a whole file into memory and parses it there into a design tree, reporting a file that
 * cannot be opened as a DesignError.
 */
#include "backends/qt/forms/DesignFile.h"

#include "platform/design/DesignError.h"
#include "platform/design/DesignReader.h"

#include <QFile>
#include <QFileInfo>

namespace forms {

DesignNode readDesignFile(const QString& path)
{
    QFile file(path);
    const std::string name = QFileInfo(path).fileName().toStdString();
    if (!file.open(QIODevice::ReadOnly))
        throw DesignError(name, 0, {}, "cannot be opened: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // The view only borrows the bytes, which live until this function returns.
    return DesignReader::read(std::string_view(bytes.constData(), std::size_t(bytes.size())), name);
}

} // namespace forms
