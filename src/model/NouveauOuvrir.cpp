#include "model/NouveauOuvrir.h"

#include "stores/AppState.h"
#include "stores/DataFolders.h"
#include "model/Historique.h"
#include "texts/tradExporter.h"

#include "framework/core/MemoryBlock.h"

#include <QApplication>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

namespace projet {

void nouveauOuvrir()
{
    AppState& a = etat();
    for (int i = 0; i < 4; ++i) a.winVideoCoor[std::size_t(i)] = 0;
    a.nouveau = true;
    // The project's work on threads (an import, an export) ends at its next whole step now, as at a quit, not
    // once the fade is over (sharing the loop with the work, the fade would outlast it): the fade follows, and
    // the sound the work may read goes after it.
    const auto fondu = [] {
        DataFolders::supprimerTemporaire(DataFolders::kSonProjet);
        if (const auto& v = vueCommandes(); v.fondu) v.fondu();
    };
    if (a.fermerApresTravaux(fondu)) return;
    fondu();
}

void ExportationTerminee(bool installer)
{
    AppState& a = etat();
    if (!installer) {
        // Qt withdraws an alert by itself when the window is activated; the flag is what the next request reads.
        a.NotificationFlag = false;
        return;
    }
    if (!a.NotificationHandle) {
        // The attention record: queue type 8, mark the application; no icon, sound, text or response routine.
        a.NotificationHandle = std::make_shared<fw::MemoryBlock>(36);
        a.NotificationHandle->setShort(4, 8);
        a.NotificationHandle->setShort(14, 1);
        a.NotificationFlag = false;
    }
    if (a.NotificationFlag) return;
    a.NotificationFlag = true;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) QApplication::alert(w);
    // Where the desktop has a tray, the end is also said there, with the project's name.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        static QPointer<QSystemTrayIcon> icone;
        if (!icone) icone = new QSystemTrayIcon(QApplication::windowIcon(), QCoreApplication::instance());
        icone->show();
        icone->showMessage(tradExporter::TE2(), a.CheminProjet.Name().section(u'.', 0, 0));
    }
}

}  // namespace projet
