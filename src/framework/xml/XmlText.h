#pragma once
// Text made safe for the inside of a quoted XML attribute, for writers that write their documents line by line.

#include <QString>

namespace fw {

// `&`, `<` and `"` become the predefined entity references; line breaks and tabs become character references
// (&#10; &#13; &#9;), so that a parser gives them back instead of turning them into blanks; the characters that
// XML 1.0 forbids (the other controls below U+0020, U+FFFE, U+FFFF, a lone surrogate) are left out. Every other
// character, `>` and `'` included, stays as it is.
QString XmlAttributeText(const QString& text);

}  // namespace fw
