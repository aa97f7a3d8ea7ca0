// The palette's buttons that set a mode or act at once: the stacking steps, the eight toggles of page 2 (axis
// locks, edge alignment, eyedropper, paint bucket: at most one pressed in), the colour swatches of page 3, the
// slide-zoom and tempo resets, and the buttons left of the time line. A project locked for editing takes none
// of the buttons that change it.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "stores/PrefsStore.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/ui/Menu.h"

#include <array>
#include <utility>

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }
bool verrouille() { return etatExiste() && etat().editionVerrouillee(); }

// The eight toggles of page 2 in the order the others are popped up: 78 to 85.
std::array<fw::BevelButton*, 8> groupe(WinGenPalette& p)
{
    return {&p.BevelButton78, &p.BevelButton79, &p.BevelButton80, &p.BevelButton81,
            &p.BevelButton82, &p.BevelButton83, &p.BevelButton84, &p.BevelButton85};
}

// Pops up the other toggles in the given order (their look only: their handlers do not run).
void relever(std::initializer_list<fw::BevelButton*> ordre, const fw::BevelButton* garde)
{
    for (fw::BevelButton* b : ordre)
        if (b != garde) b->setValue(false);
}

// The swatches of page 3: swatch k (1 to 8) shows couleurs row k.
std::array<SmartColorWell*, 8> nuancier(WinGenPalette& p)
{
    return {&p.SmartColorWell14, &p.SmartColorWell15, &p.SmartColorWell16, &p.SmartColorWell17,
            &p.SmartColorWell18, &p.SmartColorWell19, &p.SmartColorWell20, &p.SmartColorWell21};
}

// One stacking step of the selected annotation: -1 one level to the front (down to 1), +1 one to the back (up
// to 5). A changed level is one undo step; at the end of the range nothing changes.
void niveau(WinGen& w, int pas)
{
    fw::Database* db = base();
    if (!db || verrouille() || w.annoSelect <= 0) return;
    const bool s = etat().sonnaAffichage;
    if (!s && w.diapo <= 0) return;
    const QString table = s ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(w.diapo);
    auto rs = db->SQLSelect(QStringLiteral("select niveau from %1 where id=%2").arg(table).arg(w.annoSelect));
    dict::Record* r = dict::aProprietes.find(w.annoSelect);
    if (!rs || rs->EOF_() || !r) return;
    const int n = rs->IdxField(1).IntegerValue();
    if (pas < 0 ? n > 1 : n < 5) {
        rs->Edit();
        rs->IdxField(1).SetIntegerValue(n + pas);
        r->setValue(25, fw::Variant(r->integer(25) + pas));
        if (rs->Update()) {
            db->Commit();
            historique::addHistorique();
        }
    }
    dict::listeAnno(objetsTemps::tempsLecture(), s ? 0 : w.diapo, -1);
    (s ? w.cSonagramme : w.cPlan).Refresh();
}

}  // namespace

void WinGen::BevelButton76_MouseDown() { niveau(*this, -1); }
void WinGen::BevelButton77_MouseDown() { niveau(*this, 1); }

void WinGen::alignementAction(int bouton)
{
    WinGenPalette& p = palette;
    AppState& a = etat();
    const auto g = groupe(p);
    fw::BevelButton& b = *g[std::size_t(bouton - 78)];
    if (bouton < 80) {
        // An axis lock: moves keep one coordinate.
        annoSelect = curseurSelect = fonctionSelect = 0;
        const std::size_t propre = bouton == 78 ? 0 : 1;
        alignement[propre] = b.Value();
        alignement[1 - propre] = false;
        a.outil = -1;
        relever({&p.BevelButton84, &p.BevelButton78, &p.BevelButton79, &p.BevelButton80, &p.BevelButton81,
                 &p.BevelButton82, &p.BevelButton83, &p.BevelButton85},
                &b);
        cPlan.Refresh();
        return;
    }
    // An edge mode: the next click on an annotation chooses the reference, later ones align on it.
    if (b.Value()) {
        relever({&p.BevelButton84, &p.BevelButton78, &p.BevelButton79, &p.BevelButton80, &p.BevelButton81,
                 &p.BevelButton82, &p.BevelButton83, &p.BevelButton85},
                &b);
        a.outil = bouton - 74;  // 80..83 -> 6..9
        alignement[0] = alignement[1] = false;
    } else {
        a.outil = -1;
    }
    a.copieStyle[0] = a.copieStyle[1] = 0;
    annoSelect = curseurSelect = fonctionSelect = 0;
    (a.sonnaAffichage ? cSonagramme : cPlan).Refresh();
}

void WinGen::BevelButton84_Action()
{
    WinGenPalette& p = palette;
    AppState& a = etat();
    if (p.BevelButton84.Value()) {
        relever({&p.BevelButton78, &p.BevelButton79, &p.BevelButton80, &p.BevelButton81, &p.BevelButton82,
                 &p.BevelButton83, &p.BevelButton85},
                nullptr);
        a.outil = 1;
    } else {
        a.outil = -1;
    }
    // A new pick: the one before is forgotten, and the pick is looked for in the view shown now.
    a.copieStyle[0] = a.copieStyle[1] = 0;
    a.copieStyle[2] = a.sonnaAffichage ? 2 : 1;
}

void WinGen::BevelButton85_Action()
{
    WinGenPalette& p = palette;
    AppState& a = etat();
    if (p.BevelButton85.Value()) {
        relever({&p.BevelButton78, &p.BevelButton79, &p.BevelButton80, &p.BevelButton81, &p.BevelButton82,
                 &p.BevelButton83, &p.BevelButton84},
                nullptr);
        a.outil = 5;
    } else {
        a.outil = -1;
    }
}

void WinGen::SmartColorWell_ColorChange(int numero)
{
    if (!etatExiste()) return;
    const SmartColorWell& well = *nuancier(palette)[std::size_t(numero - 1)];
    // The application's palette, not the project's: no undo step, nothing repainted.
    PrefsStore::ecrireCouleur(etat(), numero, well.getColor());
}

void WinGen::BevelButton91_Action()
{
    fw::Database* db = base();
    const bool demande = BevelButton91.Value();
    if (!db) return;
    if (verrouille()) {
        BevelButton91.setValue(!demande);
        return;
    }
    AppState& a = etat();
    // The button shows what the row keeps: refused, back as it was; rewritten, as rewritten.
    const bool actif = projet::lectureDrapeau(projet::ecrireEtRelire(
        *db, 85, demande ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("(WinGen.BevelButton91)")));
    if (actif != demande) BevelButton91.setValue(actif);
    // Switched on with the play head outside the selection: it goes to the selection's start.
    if (actif && !a.debutFinActive) {
        const double t = objetsTemps::tempsLecture();
        if (t < a.debutFin[0] || t > a.debutFin[1]) {
            objetsTemps::allerA(a.debutFin[0]);
            positionCurseur();
        }
    }
    a.debutFinActive = actif;
    cScenario.Refresh();
}

// The scenario's side buttons: a marker, a cursor position or a slide at the play position, the duration
// ratios, the time line scrolled to the play line, and the selection playback toggle. The add buttons are the
// Edit menu's commands, refused alike for a locked project.
void WinGen::brancherBoutonsScenario()
{
    // The commands as the menu bar binds them by name (the application object binds them when it is made).
    const auto commande = [](const char* nom) {
        return [nom] {
            if (!etat().editionVerrouillee()) fw::MenuHandlers::invoke(QString::fromLatin1(nom));
        };
    };
    BevelButton92.Action = commande("MmarqueurAdd");
    BevelButton93.Action = commande("mCurseurAdd");
    // A slide needs a start after the first one's: at the very start of the sound the button does nothing.
    BevelButton94.Action = [commande, ajout = commande("MdiapoAdd")] {
        if (etatExiste() && etat().dbProjet && objetsTemps::tempsLecture() > 0) ajout();
    };
    BevelButton104.Action = commande("mRapport");
    BevelButton96.Action = [] {
        if (etatExiste() && etat().dbProjet) objetsTemps::gotoCurseur();
    };
    BevelButton91.Action = [this] { BevelButton91_Action(); };
}

void WinGen::brancherBoutonsPalette()
{
    WinGenPalette& p = palette;
    p.BevelButton76.MouseDown = [this](int, int) {
        BevelButton76_MouseDown();
        return false;
    };
    p.BevelButton77.MouseDown = [this](int, int) {
        BevelButton77_MouseDown();
        return false;
    };
    for (int n = 78; n <= 83; ++n) groupe(p)[std::size_t(n - 78)]->Action = [this, n] { alignementAction(n); };
    p.BevelButton84.Action = [this] { BevelButton84_Action(); };
    p.BevelButton85.Action = [this] { BevelButton85_Action(); };

    // The swatches: each shows its colour when made and drags its number as a "couleur" once the pointer moves
    // (a click without moving opens the colour picker); a chosen or dropped colour is stored at once.
    const auto wells = nuancier(p);
    for (int k = 1; k <= 8; ++k) {
        SmartColorWell& well = *wells[std::size_t(k - 1)];
        well.EnableColorDrag = true;
        well.DragRawType = QStringLiteral("couleur");
        well.DragRawData = QByteArray::number(k);
        well.Open = [&well, k] {
            if (!etatExiste() || !etat().paletteCouleur.has(k - 1)) return;
            // Shown, not chosen: nothing to store.
            const auto garde = std::exchange(well.ColorChange, nullptr);
            well.setColor(etat().paletteCouleur[k - 1]);
            well.ColorChange = garde;
        };
        well.ColorChange = [this, k](const fw::Color&) { SmartColorWell_ColorChange(k); };
    }

    // The zoom resets: the slider back to 50 and the slide with it, through the slider's own change (the model
    // and the view at once, the row once the button is up). The slider's value is tested itself, not its last
    // report: the wheel sets the value without reporting it.
    const auto zoomNormal = [this](bool toujours) {
        const bool change = zoomDiapo.value != 50;
        zoomDiapo.value = 50;
        zoomDiapo.Refresh();
        if (change || toujours) zoomDiapo_ValueChanged();
    };
    Canvas43.MouseDown = [zoomNormal](int, int) {
        zoomNormal(false);
        return false;
    };
    // The top one commits even when the zoom already was 50 (the timer then finds nothing to write).
    Canvas42.MouseDown = [zoomNormal](int, int) {
        zoomNormal(true);
        return false;
    };
}
