// The menu's keys typed from the inspector's fields, in the program run as main runs it, the mouse and the keys
// through the X server (xdotool), bare and under openbox. Every field of every page shown for its object (the
// slide, the marker, the cursor, the rectangle and its comments' tab, a text's own tab, a function, a media item,
// the file information, an oval on the sonogram) is clicked and typed into, then each menu key
// that makes an object (Ctrl+D, Ctrl+U, Ctrl+M, every one from every field): the object is made, the field keeps
// what was typed and the keyboard; Ctrl+Z takes the object back alone, Ctrl+R brings it again and Ctrl+Z takes it
// back again, and the page shown again for its object shows what was typed (the sonogram's view makes none of those
// objects: there each key does nothing, the field's own binding of it neither). From a field of one line and one of
// several, Ctrl+X and Ctrl+V cut and paste there (no object removed or pasted), and the keys that open a window
// (Ctrl+E, Ctrl+G, Ctrl+P, Ctrl+I, Ctrl+Shift+S) open it, the field's text kept (an item off does nothing, the
// field's own binding of its key neither). Last, Ctrl+N from the slide's « Nom »:
// the project closes with the name typed, read back with sqlite3 once the run has quit, as are the objects (none
// left of those made).

#include "BaseAttendue.h"
#include "CadencePalette.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "ObjetsDuPlan.h"

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"

#include "export/WinExporter.h"
#include "import/WinImage.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/WinSona.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/WindowSystemClose.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

QString valeur(const QString& sql) { return orvtest::valeurProjet(sql); }

// A step that found something wrong, said.
bool rate(const QString& quoi)
{
    echec(3, quoi);
    return false;
}

// The page of the inspector's panel that `c` lies on; -1 off the panel.
int pageDe(const fw::Control& c, const fw::Control& panneau)
{
    for (const fw::Control* x = &c; x->Parent(); x = x->Parent())
        if (x->Parent() == &panneau) return x->PanelIndex();
    return -1;
}

// An object a menu key makes, as the base counts it.
struct Fabrique {
    const char* touche;
    const char* article;  // the item of the menu whose key it is
    const char* compte;   // the select that counts its objects
};
const Fabrique kFabriques[] = {
    {"ctrl+d", "MdiapoAdd", "select count(*) from diapositives"},
    {"ctrl+u", "mCurseurAdd", "select count(*) from curseur"},
    {"ctrl+m", "MmarqueurAdd", "select count(*) from marqueurs"},
};

// A window a menu key opens, as the user sees it come, and its close.
struct Ouvre {
    const char* touche;
    const char* article;
    std::function<bool()> montree;
    std::function<void()> fermer;
};

void fermerParLeSysteme(fw::Window& w) { fw::sendWindowSystemClose(w.widget()->windowHandle()); }

std::vector<Ouvre> fenetres()
{
    const auto dialogue = [](auto quoi) {
        return [quoi] { return quoi() != nullptr; };
    };
    return {
        {"ctrl+e", "Mexporter", [] { return WinExporter::isOpen() && montreeX(WinExporter::instance()); },
         [] { fermerParLeSysteme(WinExporter::instance()); }},
        {"ctrl+g", "mExporterG", dialogue([] { return dialogueMontre(true); }), [] { toucheX("Escape"); }},
        {"ctrl+p", "Mimprimer", dialogue([] { return dialogueMontre<QPageSetupDialog>(true); }),
         [] { toucheX("Escape"); }},
        {"ctrl+i", "addimage", [] { return WinImage::isOpen() && montreeX(WinImage::instance()); },
         [] { fermerParLeSysteme(WinImage::instance()); }},
        // Its note first, then the chooser.
        {"ctrl+shift+s", "mEnrSous", dialogue([] { return dialogueMontre<QMessageBox>(true); }),
         [] {
             toucheX("Escape");
             orvtest::quand([] { return dialogueMontre<QFileDialog>(true) != nullptr; }, [] { toucheX("Escape"); },
                            30s);
         }},
    };
}

// The objects whose pages the common project does not show, made as the user makes them: on the first slide a
// text, a cadence from the palette and a media item of the tone, and an oval on the sonogram. 0, or what a step
// found wrong (2).
struct Autres {
    int texte = 0, fonction = 0, media = 0, ovale = 0;
};
int preparerAutres(WinGen& g, Autres& a)
{
    const double z = g.facteurZoom();
    fw::DragItem texte;
    texte.setRawData("creationAnno", "1");
    if (fw::deliverDrop(g.cPlan, texte, int(100 * z), int(400 * z)) < 0 || g.annoSelect <= 0)
        return echec(2, "no text");
    a.texte = g.annoSelect;
    orvtest::cadenceDepuisLaPalette(int(300 * z), int(200 * z), a.fonction);
    if (a.fonction <= 0) return echec(2, "no function");
    fw::DialogService::answerNext(
        fw::DialogAnswer::choosePath(fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "ton.wav"));
    fw::DragItem media;
    media.setRawData("creationAnno", "12");
    if (fw::deliverDrop(g.cPlan, media, int(400 * z), int(300 * z)) < 0) return echec(2, "no media item dropped");
    a.media = valeur("select id from multimedia").toInt();
    if (a.media <= 0) return echec(2, "no media item");
    // The sonogram computed in pages of 10 s, and an oval on it.
    app()._mEditSona_Action();
    if (!WinSona::isOpen()) return echec(2, "no sonogram window");
    WinSona::instance().StaticText29.setText(QStringLiteral("10"));
    WinSona::instance().PushButton2.Action();
    if (!orvtest::runUntil([&] { return app().SonnaDisponible && !g.dessinSonaEnCours; }, 60s))
        return echec(2, "no sonogram");
    app().m->Time(0.2);
    g.montrerVue(WinGen::Vue::Sonagramme);
    if (!orvtest::runUntil([&] { return app().sonnaAffichage && g.SonagrammeEnCours > 0; }, 20s))
        return echec(2, "no sonogram view");
    fw::DragItem ovale;
    ovale.setRawData("creationAnno", "3");
    if (fw::deliverDrop(g.cSonagramme, ovale, int(100 * z), int(80 * z)) < 0) return echec(2, "no oval dropped");
    a.ovale = valeur("select id from sonagramme").toInt();
    if (a.ovale <= 0) return echec(2, "no oval");
    g.montrerVue(WinGen::Vue::Diapositives);
    if (!orvtest::runUntil([] { return clavierSurGen(); }, 20s)) return echec(2, "the keyboard left the main window");
    return 0;
}

// An annotation's page shown and one of its tabs clicked through the server, as the user turns to it.
bool ongletDe(WinGen& w, int anno, const char* onglet, int page)
{
    w.annoSelect = anno;
    w.AffproprAnnotations(anno);
    fw::Control* tab = w.control(QString::fromLatin1(onglet));
    return tab && orvtest::runUntil([&] { return w.inspecteur.PagePanel1.Value() == 1 && tab->isShown(); }, 20s) &&
           clicSur(tab->widget()) && orvtest::runUntil([&] { return w.inspecteur.PagePanel1.Value() == page; }, 20s);
}

// One inspector page, shown for its object as the user shows it.
struct Page {
    const char* nom;
    int index;
    std::function<bool(WinGen&)> montrer;
};

class Parcours {
public:
    explicit Parcours(WinGen& g) : g_(g) {}

    // The field clicked through the server and its whole text typed over, as the user replaces a value: the
    // click leaves the caret where it lands (the keys would be refused in a full field of four digits), so the
    // text is selected by Ctrl+A first, and the keys go once the field shows it all selected. What it shows then,
    // or a null text.
    QString taper(fw::EditField& champ, const QString& ici)
    {
        // A page shown for the first time is placed once the loop turns: the click goes where the user sees it.
        QWidget* panneau = g_.inspecteur.PagePanel1.widget();
        const auto place = [&] {
            return QRect(champ.widget()->mapToGlobal(QPoint(0, 0)), champ.widget()->size())
                .intersects(QRect(panneau->mapToGlobal(QPoint(0, 0)), panneau->size()));
        };
        if (!orvtest::runUntil([&] { return orvtest::runPosted() && place(); }, 20s)) {
            rate(ici + ": the field lies off its page");
            return {};
        }
        if (!clicSur(champ.widget()) || !orvtest::runUntil([&] { return champ.hasFocus(); }, 20s)) {
            const QWidget* focus = QApplication::focusWidget();
            rate(ici + ": the field has not the keyboard (" + (champ.widget()->isVisible() ? "shown" : "hidden") +
                 (champ.widget()->isEnabled() ? "" : ", off") + ", page " +
                 QString::number(g_.inspecteur.PagePanel1.Value()) + ", the keyboard in " +
                 (focus ? focus->objectName() + " " + focus->metaObject()->className() : QStringLiteral("nothing")) +
                 (QApplication::activePopupWidget() ? ", a pop-up up" : "") + ")");
            return {};
        }
        toucheX("ctrl+a");
        // (A field of four digits selects its blanks too.)
        const auto toutChoisi = [&] {
            return champ.SelStart() == 0 && (champ.Text().isEmpty() || champ.SelText().startsWith(champ.Text()));
        };
        if (!orvtest::runUntil(toutChoisi, 20s)) {
            rate(ici + ": Ctrl+A selected " + QString::number(champ.SelLength()) + " from " +
                 QString::number(champ.SelStart()) + " of « " + champ.Text() + " »");
            return {};
        }
        // Two digits (what a field of numbers takes too), other than the field shows, so that the typing shows.
        const QString avant = champ.Text();
        QString tape;
        do {
            tapes_ = tapes_ % 89 + 1;
            tape = QString::number(10 + tapes_);
        } while (tape == avant);
        QProcess::execute("xdotool", {"type", "--delay", "40", tape});
        if (!orvtest::runUntil([&] { return champ.Text() == tape && champ.Typing(); }, 20s)) {
            rate(ici + ": « " + tape + " » typed over « " + avant + " », the field shows « " + champ.Text() + " »" +
                 (champ.Typing() ? "" : ", not typing"));
            return {};
        }
        // The writes of each key settled.
        orvtest::runPosted();
        return tape;
    }

    // The key typed: `fait` comes; with `dansLeChamp`, the field keeps `tape` and the keyboard (an undo or a redo
    // shows the project's file information: the keyboard stays in the window, the field hidden).
    bool touche(fw::EditField& champ, const char* touche, const QString& tape, const std::function<bool()>& fait,
                const QString& ici, bool dansLeChamp = true)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(ici), touche);
        toucheX(touche);
        if (!orvtest::runUntil(fait, 20s)) return rate(ici + ": " + touche + " did not do what its item says");
        if (!orvtest::runUntil([&] { return clavierSurGen() && (!dansLeChamp || champ.hasFocus()); }, 20s))
            return rate(ici + ": " + touche + " took the keyboard from the field");
        if (dansLeChamp && champ.Text() != tape)
            return rate(ici + ": after " + touche + " the field shows « " + champ.Text() + " »");
        return true;
    }

    // A key whose item is off, typed after `tape`: it does nothing, the field's own binding of it neither (a digit
    // typed next, which a field of numbers takes too, lands where the caret was).
    bool eteinte(fw::EditField& champ, const char* touche, const QString& tape, const QString& ici)
    {
        std::fprintf(stderr, "%s: %s, its item off\n", qPrintable(ici), touche);
        const int caret = champ.SelStart();
        toucheX(touche);
        QProcess::execute("xdotool", {"type", "7"});
        const QString attendu = QString(tape).insert(caret, QLatin1Char('7'));
        if (!orvtest::runUntil([&] { return champ.Text() != tape; }, 20s) || champ.Text() != attendu)
            return rate(ici + ": " + touche + ", its item off, left « " + champ.Text() + " »");
        return true;
    }

    // A key that makes an object, then Ctrl+Z, Ctrl+R, Ctrl+Z: the object alone comes and goes, and the page
    // shown again for its object shows what was typed. Where its item is off (the sonogram's view makes none of
    // them), no object comes.
    bool fabriquer(fw::EditField& champ, const Fabrique& f, const Page& p, const QString& ici)
    {
        const QString tape = taper(champ, ici);
        if (tape.isNull()) return false;
        const QString compte = QString::fromLatin1(f.compte);
        const int avant = valeur(compte).toInt();
        if (!app().menuBar().Child(QString::fromLatin1(f.article))->Enabled()) {
            if (!eteinte(champ, f.touche, tape, ici)) return false;
            return valeur(compte).toInt() == avant || rate(ici + ": " + f.touche + ", its item off, made an object");
        }
        const auto nombre = [compte](int n) { return [compte, n] { return valeur(compte).toInt() == n; }; };
        if (!touche(champ, f.touche, tape, nombre(avant + 1), ici) ||
            !touche(champ, "ctrl+z", tape, nombre(avant), ici, false) ||
            !touche(champ, "ctrl+r", tape, nombre(avant + 1), ici, false) ||
            !touche(champ, "ctrl+z", tape, nombre(avant), ici, false))
            return false;
        if (!p.montrer(g_)) return rate(ici + ": its page is not shown again");
        // A number is shown as the program writes it (« 017 » as « 17 »).
        bool chiffre = false;
        const double tapeEnNombre = tape.toDouble(&chiffre);
        if (chiffre ? champ.Text().toDouble() != tapeEnNombre : champ.Text() != tape)
            return rate(ici + ": typed « " + tape + " », shown again the field shows « " + champ.Text() + " »");
        return true;
    }

    // The menu's Supprimer and Coller take the field's cut and paste keys, which stay the field's: Shift+Left
    // and Ctrl+X cut the last digit typed, Ctrl+V puts it back, and no object goes or comes.
    bool couperColler(fw::EditField& champ, const QString& ici)
    {
        const QString tape = taper(champ, ici);
        if (tape.isNull()) return false;
        const auto objets = [] {
            QStringList n;
            for (const Fabrique& f : kFabriques) n << valeur(QString::fromLatin1(f.compte));
            n << valeur(QStringLiteral("select count(*) from d%1").arg(dict::diapoListe.front()));
            return n.join(' ');
        };
        const QString avant = objets();
        const auto montre = [&](const char* touche, const std::function<bool()>& fait, const QString& quoi) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(ici), touche);
            toucheX(touche);
            return orvtest::runUntil(fait, 20s) ||
                   rate(ici + ": after " + touche + " the field shows « " + champ.Text() + " », not " + quoi);
        };
        if (!montre("shift+Left", [&] { return champ.SelText() == tape.right(1); }, "the last digit selected") ||
            !montre("ctrl+x", [&] { return champ.Text() == tape.left(1); }, "« " + tape.left(1) + " »") ||
            !montre("ctrl+v", [&] { return champ.Text() == tape; }, "« " + tape + " »"))
            return false;
        if (objets() != avant)
            return rate(ici + ": Ctrl+X and Ctrl+V changed the objects' counts from " + avant + " to " + objets());
        return true;
    }

    // A key that opens a window: it comes, and once it is closed the field shows what was typed. With its item off,
// nothing comes and the field is as it was.
    bool ouvrir(fw::EditField& champ, const Ouvre& o, const QString& ici)
    {
        const QString tape = taper(champ, ici);
        if (tape.isNull()) return false;
        if (!app().menuBar().Child(QString::fromLatin1(o.article))->Enabled())
            return eteinte(champ, o.touche, tape, ici);
        std::fprintf(stderr, "%s: %s\n", qPrintable(ici), o.touche);
        // Closed from the loop running then: a dialog's own, which the key's handler runs.
        const auto vue = std::make_shared<bool>(false);
        orvtest::quand(o.montree,
                       [vue, fermer = o.fermer] {
                           *vue = true;
                           fermer();
                       },
                       30s);
        toucheX(o.touche);
        // (Bare, the keyboard goes back to no window: the user clicks where typing goes on.)
        if (!orvtest::runUntil([&] { return *vue && !o.montree() && !QApplication::activeModalWidget(); }, 40s))
            return rate(ici + ": " + o.touche + (*vue ? "'s window did not go" : " opened nothing"));
        if (champ.Text() != tape)
            return rate(ici + ": after " + o.touche + " the field shows « " + champ.Text() + " »");
        return true;
    }

    // The fields of the page shown that take typing.
    std::vector<fw::EditField*> champs(int page) const
    {
        std::vector<fw::EditField*> trouves;
        for (int i = 0; i < g_.ControlCount(); ++i)
            if (auto* c = dynamic_cast<fw::EditField*>(g_.Control(i));
                c && pageDe(*c, g_.inspecteur.PagePanel1) == page && c->isShown() && c->isEffectivelyEnabled() &&
                !c->ReadOnly())
                trouves.push_back(c);
        return trouves;
    }

private:
    WinGen& g_;
    int tapes_ = 0;
};

ORVTEST_ENFANT(menuDepuisLesChamps)
{
    const orvtest::EnfantProgramme programme;
    WinGen* gen = nullptr;
    if (const int code = preparerObjets(gen, "Champs.orvalune")) return code;
    WinGen& g = *gen;
    const int diapo = dict::diapoListe.front();
    const int marqueur = dict::marqueurListe.back();
    const int curseur = dict::curseurListe.back();
    const int rectangle = g.annoSelect;
    Autres autres;
    if (const int code = preparerAutres(g, autres)) return code;
    // Every key of the menu is one of the table's, or a field's own, or one walked apart (undo and redo in each
    // row, Ctrl+N at the end; the quit in CommandesSurPopups).
    const std::set<QString> propres = {"Mcopier", "Mcoller", "Msupprimer", "Mannuler", "Mretablir", "FileQuit",
                                       "Mnouveau"};
    std::set<QString> vus = propres;
    for (const Fabrique& f : kFabriques) vus.insert(QString::fromLatin1(f.article));
    for (const Ouvre& o : fenetres()) vus.insert(QString::fromLatin1(o.article));
    QStringList sansLigne;
    app().menuBar().forEach([&](fw::MenuItem& m) {
        if (!m.KeyboardShortcut().isEmpty() && !vus.count(m.Name())) sansLigne << m.Name();
    });
    if (!sansLigne.isEmpty()) return echec(2, "menu keys the table has no row for: " + sansLigne.join(' '));

    const Page pages[] = {
        {"slide", 5,
         [](WinGen& w) {
             // From the project's page, so that the page's change tells that the click came.
             fw::MenuHandlers::invoke(QStringLiteral("Minfo"));
             return clicSur(w.cPlan.widget(), QPoint(w.cPlan.Width() - 40, w.cPlan.Height() - 40)) &&
                    orvtest::runUntil([&] { return w.inspecteur.PagePanel1.Value() == 5; }, 20s);
         }},
        {"marker", 6,
         [marqueur](WinGen& w) {
             w.marqueur = marqueur;
             w.AffProprMarqueurs(marqueur);
             return w.inspecteur.PagePanel1.Value() == 6;
         }},
        {"cursor", 8,
         [curseur](WinGen& w) {
             w.curseurSelect = curseur;
             w.AffProprCurseur(curseur);
             return w.inspecteur.PagePanel1.Value() == 8;
         }},
        {"rectangle", 1,
         [rectangle](WinGen& w) {
             w.annoSelect = rectangle;
             w.AffproprAnnotations(rectangle);
             return w.inspecteur.PagePanel1.Value() == 1;
         }},
        // The annotation's tabs through its tab bar: the rectangle's comments, the text's own text.
        {"rectangle's comments", 11, [rectangle](WinGen& w) { return ongletDe(w, rectangle, "AquaButton17", 11); }},
        {"text", 2, [texte = autres.texte](WinGen& w) { return ongletDe(w, texte, "AquaButton15", 2); }},
        {"function", 7,
         [fonction = autres.fonction](WinGen& w) {
             w.fonctionSelect = fonction;
             w.AffproprFonctions(fonction, false);
             return orvtest::runUntil([&] { return w.inspecteur.PagePanel1.Value() == 7; }, 20s);
         }},
        {"media item", 21,
         [media = autres.media](WinGen& w) {
             w.multiSelect[0] = media;
             w.AffProprMultimedia(media);
             return orvtest::runUntil([&] { return w.inspecteur.PagePanel1.Value() == 21; }, 20s);
         }},
        {"file information", 13,
         [](WinGen& w) {
             fw::MenuHandlers::invoke(QStringLiteral("Minfo"));
             return w.inspecteur.PagePanel1.Value() == 13;
         }},
        // The annotation's page for one on the sonogram, in the sonogram's view.
        {"sonogram oval", 1,
         [ovale = autres.ovale](WinGen& w) {
             if (!app().sonnaAffichage) w.montrerVue(WinGen::Vue::Sonagramme);
             w.annoSelect = ovale;
             w.AffproprAnnotations(ovale);
             return w.manipulateursAnno.affichee.id == ovale && w.manipulateursAnno.affichee.sonagramme &&
                    orvtest::runUntil([&] { return w.inspecteur.PagePanel1.Value() == 1; }, 20s);
         }},
    };
    Parcours parcours(g);
    bool uneLigne = false, plusieurs = false;
    for (const Page& p : pages) {
        const QString page = QString::fromLatin1(p.nom);
        app().m->Time(0.2);
        g.MdiapoEnCours();
        if (!p.montrer(g)) return echec(3, page + ": its page is not shown");
        const std::vector<fw::EditField*> champs = parcours.champs(p.index);
        if (champs.empty()) return echec(3, page + ": no field");
        for (fw::EditField* champ : champs) {
            const QString ici = page + " " + champ->Name();
            for (const Fabrique& f : kFabriques)
                if (!parcours.fabriquer(*champ, f, p, ici)) return 3;
            // The field's own cut and paste and the keys that open a window, from the first field of one line and
            // the first of several.
            bool &fait = champ->Multiline() ? plusieurs : uneLigne;
            if (fait) continue;
            fait = true;
            if (!parcours.couperColler(*champ, ici)) return 3;
            for (const Ouvre& o : fenetres())
                if (!parcours.ouvrir(*champ, o, ici)) return 3;
        }
    }
    if (!uneLigne || !plusieurs) return echec(3, "no field of one line or of several");

    // Ctrl+N from the slide's « Nom »: the project closes with what was typed.
    g.montrerVue(WinGen::Vue::Diapositives);
    if (!pages[0].montrer(g)) return echec(3, "the slide page is not shown");
    auto* nom = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField3")));
    const QString tape = nom ? parcours.taper(*nom, "slide's « Nom »") : QString();
    if (tape.isNull()) return 3;
    annoncerAttendu(QStringLiteral("select nom from diapositives where id=%1").arg(diapo), tape);
    for (const Fabrique& f : kFabriques) {
        const QString compte = QString::fromLatin1(f.compte);
        annoncerAttendu(compte, valeur(compte));
    }
    toucheX("ctrl+n");
    return orvtest::jusquALaFin([] {
        orvtest::quand([] { return !WinGen::isOpen() && WinOpen::isOpen() && WinOpen::instance().Visible(); },
                       [] { app().menuBar().Child(QStringLiteral("FileQuit"))->choose(); }, 30s);
    });
}

class MenuDepuisLesChamps : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
};

TEST_F(MenuDepuisLesChamps, EveryMenuKeyActsFromEveryFieldWhatWasTypedStaysAndCtrlZTakesTheCommandBackAlone)
{
    EXPECT_EQ(relireAttendus("menuDepuisLesChamps", scratch(), scratch() / "Champs.orvalune" / "base", 240s), 4)
        << "the slide's name and the three counts";
}

}  // namespace
