#pragma once
// The pointer's shape as the X server shows it (its XFixes extension), read on the program's own connection to
// the server: a shape the toolkit has just set is already the one read back.

#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

namespace orvtest::x {

struct FormePointeur {
    QImage image;
    QPoint pointChaud;
    QString nom;  // the name it was loaded by, empty for a shape made without one
    // The same shape on screen: the same picture at the same hot spot.
    bool operator==(const FormePointeur& o) const { return image == o.image && pointChaud == o.pointChaud; }
};

// Nothing off the X platform or where the server has no XFixes.
std::optional<FormePointeur> formePointeurX();

}  // namespace orvtest::x
