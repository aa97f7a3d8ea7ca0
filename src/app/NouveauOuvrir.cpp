#include "app/NouveauOuvrir.h"

#include "app/App.h"
#include "app/DataFolders.h"
#include "model/Historique.h"

#include "framework/core/MemoryBlock.h"

#include <QApplication>
#include <QWidget>

namespace projet {

void nouveauOuvrir()
{
    App& a = app();
    for (int i = 0; i < 4; ++i) a.winVideoCoor[std::size_t(i)] = 0;
    DataFolders::supprimerTemporaire(DataFolders::kSonProjet);
    a.nouveau = true;
    const auto& v = vueCommandes();
    if (v.fondu) v.fondu();
}

void ExportationTerminee(bool installer)
{
    App& a = app();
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
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) QApplication::alert(w);
}

}  // namespace projet
