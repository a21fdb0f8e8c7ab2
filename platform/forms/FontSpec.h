#pragma once

#include <QFont>
#include <QString>

namespace forms {

class DesignNode;

// A font object as a design stores it ("Begin Font" with Name, Size in
// points, Bold, Italic, Underline, Strikethrough, Charset).
struct FontSpec {
    QString name = QStringLiteral("Sans Serif");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charset = 1;

    static FontSpec fromDesign(const DesignNode& font);
    // The Qt font at a device scale: the size becomes a pixel size, so the text
    // is as large on the desk whatever the screen's density.
    QFont toQFont(double scale) const;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

} // namespace forms
