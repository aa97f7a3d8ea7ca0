/*
 * Turns the program's present state into what the menu bar offers: which items can be chosen and
 * which captions they show. Data goes one way: etatMenusCourant copies the application, window,
 * model, database and clipboard into an EtatMenus, and appliquerEnabling works from that record
 * and the bar. Later steps there override earlier ones, so their order is part of the result. The
 * list of locked names also serves commandeVerrouillee, which lets the command dispatch refuse
 * what the pass has greyed.
 */
#include "app/MenuEnabling.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/Historique.h"
#include "model/dict.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"

#include "framework/core/Variant.h"
#include "framework/db/Database.h"
#include "framework/ui/Menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QApplication>

#include <algorithm>

namespace {

// A name the bar does not hold is passed over silently, so a misspelt one shows only as an item
// that never changes.
void activer(fw::MenuBar& bar, const char* nom, bool on)
{
    if (fw::MenuItem* m = bar.Child(QString::fromLatin1(nom))) m->setEnabled(on);
}

void legende(fw::MenuBar& bar, const char* nom, const QString& texte)
{
    // An empty text means the state has no caption of its own; the item keeps the one it has.
    if (texte.isEmpty()) return;
    fw::MenuItem* m = bar.Child(QString::fromLatin1(nom));
    if (m && m->Text() != texte) m->setText(texte);
}

// Asked at every refresh of the menus (each click): the statement is kept prepared, and one row is enough.
bool aUneLigne(fw::Database& db, const char* sql)
{
    auto rs = db.SQLSelectKept(QString::fromLatin1(sql));
    // A null result counts as no row, so the item that depends on it goes grey.
    return rs && !rs->EOF_();
}

}  // namespace

QString legendeMarqueurs(bool affiches) { return affiches ? tradMenuWinGen::Taff7() : tradMenuWinGen::Taff6(); }

QString legendeFonctions(bool affichees, int eyeFct)
{
    if (!affichees) return tradMenuWinGen::Taff8();
    if (eyeFct == 0) return tradMenuWinGen::Taff20();
    if (eyeFct == 1) return tradMenuWinGen::Taff9();
    // With functions shown and eyeFct at 2, for example, the result is empty and legende leaves
    // the caption alone.
    return QString();
}

QString legendeAnnotations(int eyeAnno)
{
    switch (eyeAnno) {
    case 0: return tradMenuWinGen::Taff10();
    case 1: return tradMenuWinGen::Taff19();
    case 2: return tradMenuWinGen::Taff16();
    case 3: return tradMenuWinGen::Taff11();
    default: return QString();
    }
}

QString legendeCurseurs(bool affiches) { return affiches ? tradMenuWinGen::Taff13() : tradMenuWinGen::Taff12(); }
QString legendeImages(bool affichees) { return affichees ? tradMenuWinGen::Taff15() : tradMenuWinGen::Taff14(); }
QString legendeGuides(bool affiches) { return affiches ? tradMenuWinGen::Tg3() : tradMenuWinGen::Tg2(); }

const std::vector<QString>& commandesSansProjet()
{
    // FileMenu must be named for the menu itself to open, though sansProjet does not extend that
    // permission to its items.
    static const std::vector<QString> noms{QStringLiteral("FileMenu"),  QStringLiteral("FileQuit"),
                                           QStringLiteral("preferences"), QStringLiteral("Mapropos"),
                                           QStringLiteral("mRessources"), QStringLiteral("MAide")};
    return noms;
}

namespace {

// Before a project is open (the start window shows the bar) only what needs none can be chosen: the menus
// of the project are grey, the help and the web pages are there, less the browser of the project's database.
void sansProjet(fw::MenuBar& bar)
{
    const auto& permis = commandesSansProjet();
    const auto permise = [&](const QString& n) { return std::find(permis.begin(), permis.end(), n) != permis.end(); };
    bar.forEach([&](fw::MenuItem& m) {
        // Climbs to the top-level menu. Mmanuel is not named but ends at MAide, which is, so it is
        // enabled; Mnouveau ends at FileMenu, which is excepted, so it is greyed.
        const fw::MenuItem* haut = &m;
        while (haut->Parent()) haut = haut->Parent();
        // A whole menu named is open with every item of it; in the file menu only the items named.
        const bool menuEntier = permise(haut->Name()) && haut->Name() != QStringLiteral("FileMenu");
        m.setEnabled(m.AutoEnable() && (permise(m.Name()) || menuEntier));
    });
    // A menu that shows an allowed item at its end (Edition and its Préférences) opens, its own items grey.
    bar.forEach([&](fw::MenuItem& m) {
        // Needs the finished first pass: it reads the states set there, and a menu opened any
        // earlier could be greyed again by it.
        if (const fw::MenuItem* hote = bar.shownAtEndOf(m); hote && m.Enabled())
            if (fw::MenuItem* menu = bar.Child(hote->Name())) menu->setEnabled(true);
    });
    // It lies in MAide, whose items were all allowed above, so it has to be turned off last.
    activer(bar, "mDebogue", false);
}

}  // namespace

// Conditions that can enable an item come first; the lock, sonnaAffichage and graphique blocks
// follow and only turn items off, so they win over what was set before them.
void appliquerEnabling(const EtatMenus& e, fw::MenuBar& bar)
{
    if (!e.winGenOpen) {
        sansProjet(bar);
        return;
    }

    activer(bar, "Mexporter", !e.graphique);
    activer(bar, "mExporterG", e.graphique);
    activer(bar, "mBiblioImage", e.biblioImagePresente);

    // The current marker: any marker at or before the play time. Without markers the item keeps its state.
    if (!e.datesMarqueurs.empty()) {
        bool trouve = false;
        // The list is not assumed to be sorted by time. With markers at 12.0 and 4.5 and a play
        // time of 5.0, the first fails and the second enables the item.
        for (double d : e.datesMarqueurs)
            if (d <= e.tempsLecture) {
                trouve = true;
                break;
            }
        activer(bar, "mMarqueurEC", trouve);
    }

    // Position 0 of 3 leaves nothing to undo but allows redo; position 3 of 3 is the reverse. The
    // snapshot must also be there in both cases.
    activer(bar, "Mannuler", e.historiquePosition >= 1 && e.annulable);
    activer(bar, "Mretablir", e.historiquePosition < e.historiqueMax && e.retablissable);
    activer(bar, "mAjBiblio", e.annoSelect > 0);
    activer(bar, "mGotoCurseur", e.zoomScenario >= 2);
    legende(bar, "mExtrait", e.debutFinActive ? tradMenuWinGen::Text2() : tradMenuWinGen::Text1());
    activer(bar, "Mcopier", e.annoSelect > 0 || e.outilsSelectionOk);
    // Paste pastes the copied region, else the copied annotation, else clipboard text into a field.
    activer(bar, "Mcoller", e.regionCopiee || e.copieRemplie || e.pressePapiersTexte);
    legende(bar, "Mlecture", e.lecture ? tradMenu::TMenuPause() : tradMenuWinGen::Tn1());
    activer(bar, "Mstop", e.tempsLecture > 0);
    activer(bar, "MdiapoAdd", e.tempsLecture > 0);
    activer(bar, "MmarqueurAdd", e.tempsLecture > 0);
    activer(bar, "MsupprGuides", e.guidesPresents);
    activer(bar, "Msupprimer",
            e.curseurSelect > 0 || e.diapoClic > 0 || e.marqueurClic > 0 || e.annoSelect > 0 || e.fonctionSelect > 0);
    activer(bar, "mVideo", e.video);

    // Must follow the lines above, which may have just enabled Mexporter or MsupprGuides.
    if (e.verouillage)
        for (const QString& nom : menusVerrouilles())
            if (fw::MenuItem* m = bar.Child(nom)) m->setEnabled(false);

    activer(bar, "mSonagram", e.sonnaDisponible);

    // MdiapoAdd and MmarqueurAdd were enabled above as soon as the play time passed 0; this takes
    // them back.
    if (e.sonnaAffichage)
        for (const char* nom : {"MdiapoAdd", "mCurseurAdd", "mCurseurRapide", "MmarqueurAdd", "addimage"})
            activer(bar, nom, false);

    if (e.graphique)
        for (const char* nom : {"Mannuler", "Mretablir", "Mcopier", "Mcoller", "Msupprimer", "mCalques", "mAjBiblio",
                                "MdiapoAdd", "mCurseurAdd", "mCurseurRapide", "MmarqueurAdd", "addimage"})
            activer(bar, nom, false);

    activer(bar, "mEditSona", !e.dessinFormeEnCours);

    // Both captions are set in either state, so the slide wording returns when sonnaAffichage
    // ends.
    legende(bar, "MdiapoSuivante", e.sonnaAffichage ? tradMenuWinGen::Tn13() : tradInspecteur::Ta4());
    legende(bar, "MdiapoPrec", e.sonnaAffichage ? tradMenuWinGen::Tn14() : tradInspecteur::Ta1());

    // The display toggles' captions follow the settings, also right after a project opened with others.
    legende(bar, "mAffMaqueur", legendeMarqueurs(e.marqueursAffiches));
    legende(bar, "mAffFonction", legendeFonctions(e.fonctionsAffichees, e.eyeFct));
    legende(bar, "mAffAnno", legendeAnnotations(e.eyeAnno));
    legende(bar, "mAffCurseur", legendeCurseurs(e.curseursAffiches));
    legende(bar, "mAffImage", legendeImages(e.imagesAffichees));
    legende(bar, "MafficheGuides", legendeGuides(e.guidesAffiches));
}

// Holds one whole menu, EditMenu, beside single items. A name added here is both greyed by the
// pass and refused by commandeVerrouillee.
const std::vector<QString>& menusVerrouilles()
{
    static const std::vector<QString> noms{QStringLiteral("mEnrSous"),    QStringLiteral("Mexporter"),
                                           QStringLiteral("mExporterG"),  QStringLiteral("EditMenu"),
                                           QStringLiteral("mBiblio"),     QStringLiteral("mBiblioImage"),
                                           QStringLiteral("mediaA"),      QStringLiteral("MsupprGuides")};
    return noms;
}

bool commandeVerrouillee(const fw::MenuBar& bar, const QString& nom)
{
    const auto verrouille = [](const QString& n) {
        const auto& v = menusVerrouilles();
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    // Tested before the bar is searched, so a listed name is refused even if the bar has no such
    // item.
    if (verrouille(nom)) return true;
    // mCurseurAdd climbs through mCurseur to EditMenu and is locked; Minfo climbs to affichage and
    // is not. A name unknown to the bar skips the loop and counts as unlocked.
    for (const fw::MenuItem* m = bar.Child(nom); m; m = m->Parent())
        if (verrouille(m->Name())) return true;
    return false;
}

EtatMenus etatMenusCourant()
{
    EtatMenus e;
    // The default record has winGenOpen false, so the bar gets the state it has without a project.
    if (!App::exists()) return e;
    const App& a = app();
    e.winGenOpen = a.WinGenOpen;
    e.graphique = a.graphique;
    e.biblioImagePresente = a.biblioImagePresente;
    e.historiquePosition = a.historiquePosition;
    e.historiqueMax = a.historiqueMax;
    e.annulable = historique::annulerPossible();
    e.retablissable = historique::retablirPossible();
    e.debutFinActive = a.debutFinActive;
    e.video = a.video;
    e.verouillage = a.Verouillage;
    e.sonnaDisponible = a.SonnaDisponible;
    e.sonnaAffichage = a.sonnaAffichage;
    // Without a window the selections stay at 0, which keeps Msupprimer off.
    if (const WinGen* g = gen::fenetre()) {
        e.annoSelect = g->annoSelect;
        e.curseurSelect = g->curseurSelect;
        e.diapoClic = g->diapoClic;
        e.marqueurClic = g->marqueurClic;
        e.fonctionSelect = g->fonctionSelect;
        e.outilsSelectionOk = g->outilsSelectionOk;
        e.lecture = g->lecture;
        e.dessinFormeEnCours = g->dessinFormeEnCours;
        e.zoomScenario = g->zoomScenario.value;
        e.guidesAffiches = g->inspecteur.CheckBox38.Value();
    }
    // Index 2 of eyeScenario is not read here; the annotations' caption follows eyeAnno.
    e.marqueursAffiches = a.eyeScenario[0];
    e.fonctionsAffichees = a.eyeScenario[1];
    e.eyeFct = a.eyeFct;
    e.eyeAnno = a.eyeAnno;
    e.curseursAffiches = a.eyeScenario[3];
    e.imagesAffichees = a.eyeScenario[4];
    e.regionCopiee = a.selectionCopie[4] > 0;
    // appliquerEnabling reads nothing further when the main window is closed, so the player,
    // database and clipboard are not asked.
    if (!e.winGenOpen) return e;

    e.tempsLecture = dict::soundPlayerPosition(-1);
    e.datesMarqueurs.reserve(dict::marqueurListe.size());
    for (int id : dict::marqueurListe) {
        // Property 3 is the marker's time, compared with tempsLecture in the pass.
        e.datesMarqueurs.push_back(dict::mProprietes[id].real(3));
    }
    if (a.dbProjet) {
        e.copieRemplie = aUneLigne(*a.dbProjet, "select id from copie limit 1");
        e.guidesPresents = aUneLigne(*a.dbProjet, "select id from guides limit 1");
    }
    // A copied region or row already enables Mcoller. pressePapiersTexte left false may therefore
    // mean only that the clipboard was not asked.
    if (!e.copieRemplie && !e.regionCopiee)
        if (const QClipboard* c = QGuiApplication::clipboard())
            if (const QMimeData* m = c->mimeData()) e.pressePapiersTexte = m->hasText() && !c->text().isEmpty();
    return e;
}

// Reached through the callback that lierCommandes registers; the record is built anew at each
// call, so no state is carried between passes.
void App::Event_EnableMenuItems() { appliquerEnabling(etatMenusCourant(), menuBar()); }

// Calling Event_EnableMenuItems alone would not be enough: mEnrSous, mBiblio and EditMenu, for
// example, are only ever turned off there while the main window is open.
void App::rafraichirMenus()
{
    // The whole pass, automatic states first: an item the lock turned off comes back once the lock is gone.
    menuBar().requestEnablingPass();
}
