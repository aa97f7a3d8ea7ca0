/*
 * Reads the modifier chosen as the Option key from the ini file and hands it to the framework's
 * keyboard state.
 */
#include "app/ReglagesClavier.h"

#include "stores/DataFolders.h"

#include "framework/ui/Keyboard.h"

#include <QSettings>

namespace clavier {

QString fichierReglages() { return DataFolders::fichierClavier(); }

void appliquerToucheOption()
{
    const QSettings reglages(fichierReglages(), QSettings::IniFormat);
    const QString choix = reglages.value(QStringLiteral("clavier/option"), QStringLiteral("alt")).toString().trimmed().toLower();
    // Alt stands unless a known word replaces it, so a missing or misspelt setting gives Alt; case
    // and surrounding spaces don't matter.
    Qt::KeyboardModifier m = Qt::AltModifier;
    if (choix == QLatin1String("super") || choix == QLatin1String("meta")) m = Qt::MetaModifier;
    else if (choix == QLatin1String("ctrl") || choix == QLatin1String("control")) m = Qt::ControlModifier;
    else if (choix == QLatin1String("shift") || choix == QLatin1String("maj")) m = Qt::ShiftModifier;
    fw::Keyboard::setOptionModifier(m);
}

}  // namespace clavier
