/*
 * Walks the text one UTF-16 unit at a time, copying, replacing or dropping each, so that the
 * result can stand between double quotes.
 */
#include "framework/xml/XmlText.h"

namespace fw {

QString XmlAttributeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // A pair is copied whole and the index moves past its second half; a high half without a
        // partner adds nothing.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                out += text[i];
                out += text[++i];
            }
            continue;
        }
        // The branch above consumes matched low halves.
        if (QChar::isLowSurrogate(c)) continue;
        switch (c) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\n': out += QLatin1String("&#10;"); break;
        case u'\r': out += QLatin1String("&#13;"); break;
        case u'\t': out += QLatin1String("&#9;"); break;
        default:
            if (c >= 0x20 && c != 0xFFFE && c != 0xFFFF) out += QChar(c);
        }
    }
    return out;
}

}  // namespace fw
