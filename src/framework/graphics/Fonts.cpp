#include "framework/graphics/Fonts.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QStringList>

namespace fw {

QString mapFontName(const QString& name)
{
    const QString n = name.trimmed();
    auto is = [&n](const char* s) { return n.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    if (n.isEmpty() || is("0") || is("System") || is("SmallSystem") || is("Lucida Grande"))
        return QStringLiteral("DejaVu Sans");
    if (is("Arial") || is("Helvetica"))
        return QStringLiteral("Liberation Sans");
    if (is("Times") || is("Times New Roman"))
        return QStringLiteral("Liberation Serif");
    if (is("Courier") || is("Courier New"))
        return QStringLiteral("Liberation Mono");
    return n;
}

QString drawnFamily(const QString& name)
{
    return QFontInfo(makeFont(name, kDefaultTextSize, false, false, false)).family();
}

QString familyWithoutFoundry(const QString& listed)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(listed).remove(foundry);
}

QStringList installedFamilies()
{
    QStringList familles;
    for (const QString& f : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(f)) continue;
        familles.push_back(familyWithoutFoundry(f));
    }
    std::sort(familles.begin(), familles.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    familles.erase(std::unique(familles.begin(), familles.end(),
                               [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                   familles.end());
    return familles;
}

const QPaintDevice* metricsDevice()
{
    // 72 dpi: 72 / 0.0254 dots per metre, so that a point is a pixel.
    static const QImage device = [] {
        QImage im(1, 1, QImage::Format_RGB32);
        im.setDotsPerMeterX(2835);
        im.setDotsPerMeterY(2835);
        return im;
    }();
    return &device;
}

QFont makeFont(const QString& name, double pixels, bool bold, bool italic, bool underline,
               const QPaintDevice* device)
{
    if (!(pixels > 0))
        pixels = kDefaultTextSize;
    if (!device)
        device = metricsDevice();
    QFont f(mapFontName(name));
    // Points for this device's resolution, so that the font is `pixels` pixels high on it.
    const int dpi = device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
    f.setPointSizeF(pixels * 72.0 / dpi);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QStringList splitLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return QStringList{text};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

}  // namespace fw
