// Marker tracking: the toolbar's marker item shows the marker in force at the play time by the icon of its
// type, grey and disabled while none is; a marker marked automatic performs its action and halts playback
// when it becomes current, once per arrival.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "controls/Toolbars.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"

namespace {

const char* iconeType(int type)
{
    switch (type) {
    case 1: return "mMarkMarqueur";
    case 2: return "mMarkLien";
    case 3: return "mMarkUrl";
    case 4: return "mMarkFile";
    case 5: return "mMarkSon";
    case 6: return "mMarkVideo";
    default: return nullptr;
    }
}

}  // namespace

void WinGen::affMarqueur()
{
    if (PE || dict::marqueurListe.empty()) return;
    tbWinGen& barre = palette.tbWinGen1;
    constexpr int kPlace = tbWinGen::kPositionMarqueur;

    // The latest date in (0, t]; of equal dates the first listed.
    int courant = -1;
    double meilleur = 0.0;
    for (int id : dict::marqueurListe) {
        const double d = dict::mProprietes[id].real(3);
        if (d <= SoundPlayerPosition(-1) && d > meilleur) {
            courant = id;
            meilleur = d;
        }
    }

    if (courant == -1) {
        // The grey item is made once per change into this state, not on every tick of the cursor timer: the
        // item shows the same either way, and the toolbar is not rebuilt 25 times a second.
        fw::ToolItem* item = barre.Item(kPlace);
        if (marqueurEnCours != -1 || !item || item->Enabled()) {
            item = barre.changerImage(kPlace, QStringLiteral("mMarkGris"));
            if (item) item->setEnabled(false);
        }
        marqueurEnCours = -1;
        return;
    }

    const dict::Record& r = dict::mProprietes[courant];
    if (fw::ToolItem* item = barre.Item(kPlace)) item->setEnabled(true);
    if (courant == marqueurEnCours) return;
    marqueurEnCours = courant;
    if (const char* icone = iconeType(r.integer(6))) {
        if (fw::ToolItem* item = barre.changerImage(kPlace, QString::fromLatin1(icone))) item->setEnabled(true);
    }
    if (!r.boolean(16)) return;

    // An automatic marker: its action while it plays, then playback halts where the action left it.
    objetsTemps::AffMarqueur(marqueurEnCours);
    lecture = false;
    SoundPlayerControle(false);
    palette.tCompteur.Mode = 0;
    palette.tcurseur.Mode = 0;
    palette.Canvas14.Refresh();
    etatLectureChange();
}
