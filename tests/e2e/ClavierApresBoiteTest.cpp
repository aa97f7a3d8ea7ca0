// A message box gives the keyboard back to the window that opened it, with what was typed there: the program run
// as main runs it, the keys and the mouse through the X server (bare, where nothing else would give the keyboard to
// any window, and under openbox, which gives it to the box's transient parent). Each box is closed by its default
// button's key (Return), by Space on the button that has the keyboard, by Escape and by a click on its button;
// then, with no click, the keys typed go where the user was typing: the database browser's command field gets its text, the main window its keys, and the layer
// window and the picture import, modal ones of the program's, their keys after the question before removing a
// layer and the one before a grid of many pieces (closed by Return). Then the boxes that come after a chooser the
// user answers by typing, a recent project's menu or a write the base refuses, from each window whose button or
// menu item brings one (the main window's MusicXML and library imports, a score refused as the import window's
// « Importer » closes it, a media item whose file is gone opened by a
// double click, the export window's « Exporter », the
// preferences' « Enregistrer », the library's notes of a picture gone on a paste, an import and a delete, the
// question before a marker opens its file, the start window's « Ouvrir un projet » and its recent projects): the
// keys reach the window that opened the box (the main window once the preferences have gone), on the control that
// had them. Last, the question at the opening after a run that did not end: the main window has the keys after it.

#include "CalqueSupprimable.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "FichiersPerdus.h"
#include "NavigateurSousX.h"
#include "support/MachineOccupee.h"

#include "dialogs/WinDb.h"
#include "dialogs/WinPrefs.h"
#include "export/WinExporter.h"
#include "import/WinImage.h"
#include "import/musicxml/WinMusicXML.h"
#include "mainwindow/objects/WinCalque.h"
#include "mainwindow/objects/WinMulti.h"
#include "stores/AppState.h"
#include "stores/CommandesOutils.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Toolbar.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Boites.orvalune"; }

// The ways a user closes a box.
const char* const kFermetures[] = {"Return", "space", "Escape", "clic"};

// The box `action` brings, closed as `comment` says once it has the keyboard (from the box's own loop): whether it
// came and went.
bool fermerBoite(const QString& comment, const std::function<void()>& action)
{
    const auto fermee = std::make_shared<bool>(false);
    orvtest::quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; },
                   [comment, fermee] {
                       QMessageBox* b = dialogueMontre<QMessageBox>(true);
                       if (comment == QLatin1String("clic")) {
                           QAbstractButton* bouton = b->defaultButton();
                           if (!bouton) bouton = b->buttons().value(0);
                           clicSur(bouton);
                       } else {
                           toucheX(comment.toLatin1().constData());
                       }
                       *fermee = true;
                   },
                   30s);
    action();
    // Gone: no modal window but the one it came over (the layer window is one).
    return orvtest::runUntil([fermee] { return *fermee && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                             30s);
}

// The key presses that reach a window of the toolkit's.
struct TouchesRecues : QObject {
    QWindow* fenetre;
    int recues = 0;
    explicit TouchesRecues(QWindow* w) : fenetre(w) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == fenetre && e->type() == QEvent::KeyPress) ++recues;
        return false;
    }
};

// For each way of closing a box: the browser's command run (its box comes), the box closed, then text typed with
// no click: the command field has it. Then the layer window's question, closed by Return, and a key typed: the
// layer window has it; the same for the picture import's question. Then the main window's question before a deletion, closed, and a key typed: the main
// window has it. Exits 0 once every case held and the run ended; 2 when a step before failed, 3 when a box
// did not come or stayed, 5 when the keys went elsewhere.
ORVTEST_ENFANT(clavierApresBoite)
{
    const orvtest::EnfantProgramme programme;
    QPlainTextEdit* champ = navigateurOuvertX(paquetEssai());
    if (!champ) return 2;
    WinDb& w = WinDb::instance();
    const auto auClavier = [&] { return champ->hasFocus() && QGuiApplication::focusWindow() == w.widget()->windowHandle(); };
    for (const char* comment : kFermetures) {
        const QString commande = QStringLiteral("SELECT 1");
        if (!clicSur(champ->viewport()) || !orvtest::runUntil(auClavier, 20s))
            return echec(2, QStringLiteral("the field does not take the keyboard: ") + QString::fromStdString(clavierSur()));
        toucheX("ctrl+a");
        QProcess::execute("xdotool", {"type", "--delay", "15", commande});
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == commande; }, 20s))
            return echec(2, "the field holds " + w.EditField1.Text());
        if (!fermerBoite(QString::fromLatin1(comment), [&] { clicSur(w.PushButton1.widget()); }))
            return echec(3, QStringLiteral("the browser's box, by %1: it did not come, or stayed").arg(comment));
        QProcess::execute("xdotool", {"type", "--delay", "15", " -- vu"});
        const QString attendu = commande + QStringLiteral(" -- vu");
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == attendu; }, 20s))
            return echec(5, QStringLiteral("after the browser's box closed by %1, the field holds « %2 », the keyboard on %3")
                                .arg(comment, w.EditField1.Text(), QString::fromStdString(clavierSur())));
    }
    w.Close();
    WinGen& gen = WinGen::instance();
    {
        // The layer window: the question before removing a layer that holds annotations (the rectangle's),
        // its row picked and the remove half clicked, closed by Return; then a key typed reaches that window.
        if (!orvtest::runUntil(clavierSurGen, 20s)) return echec(2, "the main window does not have the keyboard");
        int ligne = -1;
        if (const QString faute = orvtest::calquesSurLeRectangleX(20s, ligne); !faute.isEmpty()) return echec(2, faute);
        WinCalque& calques = WinCalque::instance();
        const auto surCalques = [&] { return QGuiApplication::focusWindow() == calques.widget()->windowHandle(); };
        QWidget* moinsPlus = calques.AddRemoveButtons1.widget();
        if (!fermerBoite(QStringLiteral("Return"),
                         [&] { clicSur(moinsPlus, QPoint(moinsPlus->width() * 3 / 4, moinsPlus->height() / 2)); }))
            return echec(3, QStringLiteral("the layer window's box did not come, or stayed (row %1: %2 annotations, marked « %3 »)")
                                .arg(ligne).arg(calques.ListBox1.Cell(ligne, 3), calques.ListBox1.Cell(ligne, 4)));
        TouchesRecues recues(calques.widget()->windowHandle());
        toucheX("shift");
        if (!orvtest::runUntil([&] { return recues.recues > 0; }, 20s))
            return echec(5, QStringLiteral("after the layer window's box, the keyboard on ") + QString::fromStdString(clavierSur()));
        calques.Close();
    }
    {
        // The picture import: the question before a grid of many pieces, asked as its « Importer » is clicked,
        // closed by Return (« Non », nothing runs); then a key typed reaches the import window.
        if (!orvtest::runUntil(clavierSurGen, 20s)) return echec(2, "the main window does not have the keyboard");
        const fs::path vue = paquetEssai().parent_path() / "vue.png";
        QImage carre(1000, 1000, QImage::Format_RGB32);
        carre.fill(Qt::red);
        if (!carre.save(QString::fromStdString(vue.string()))) return echec(2, "no picture to import");
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& image = WinImage::instance();
        const auto surImage = [&] { return QGuiApplication::focusWindow() == image.widget()->windowHandle(); };
        if (!orvtest::runUntil([&] { return montreeX(image) && image.PushButton1.widget()->isVisible() && surImage(); }, 20s))
            return echec(2, QStringLiteral("the import window does not have the keyboard: ") + QString::fromStdString(clavierSur()));
        // The picture chosen (its chooser is not what is tried here), cut in 20 by 20.
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(vue));
        clicSur(image.PushButton1.widget());
        if (!orvtest::runUntil([&] { return fw::DialogService::pendingAnswers() == 0 && image.PushButton3.isEffectivelyEnabled() && surImage(); }, 20s))
            return echec(2, "the picture is not chosen");
        image.RadioButton2.setValue(true);
        image.EditField1.setText(QStringLiteral("20"));
        image.EditField2.setText(QStringLiteral("20"));
        if (!fermerBoite(QStringLiteral("Return"), [&] { clicSur(image.PushButton3.widget()); }))
            return echec(3, "the import window's box did not come, or stayed");
        TouchesRecues recues(image.widget()->windowHandle());
        toucheX("shift");
        if (!orvtest::runUntil([&] { return recues.recues > 0; }, 20s))
            return echec(5, QStringLiteral("after the import window's box, the keyboard on ") + QString::fromStdString(clavierSur()));
        if (image.timportIMG.State() != fw::Thread::NotRunning) return echec(2, "the import ran though refused");
        image.Close();
    }
    for (const char* comment : kFermetures) {
        // The browser's close gave it the keyboard back, then each box.
        if (!orvtest::runUntil(clavierSurGen, 20s))
            return echec(2, QStringLiteral("the main window does not have the keyboard: ") + QString::fromStdString(clavierSur()));
        // The question before deleting the annotations of the slide (there are none).
        if (!fermerBoite(QString::fromLatin1(comment),
                         [] { QTimer::singleShot(0, [] { fw::MenuHandlers::invoke(QStringLiteral("mSupprimer2")); }); }))
            return echec(3, QStringLiteral("the main window's box, by %1: it did not come, or stayed").arg(comment));
        TouchesRecues recues(gen.widget()->windowHandle());
        toucheX("shift");
        if (!orvtest::runUntil([&] { return recues.recues > 0; }, 20s))
            return echec(5, QStringLiteral("after the main window's box closed by %1, the keyboard on %2")
                                .arg(comment, QString::fromStdString(clavierSur())));
    }
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// Where the media item of the project stands on its first slide.
constexpr QPoint kMedia(420, 300);

// A road to a box that a window's button or menu item brings, after one of the toolkit's choosers (answered with
// `choix`) or a write the base refuses: the window it starts from brought up first (`ouvrir`, false when it did
// not come), and the window that has the keyboard after the box (the one it started from, or the one that opened
// that window when the box's answer closes it).
struct RouteBoite {
    const char* nom;
    std::function<bool()> ouvrir;
    std::function<void()> lancer;
    fs::path choix;
    std::function<fw::Window&()> apres;
    // The one way of closing its box that leaves the road asking again (a question whose yes does the thing).
    const char* seuleFermeture = nullptr;
};

// An entry of the user's library whose picture file is gone from the library's picture folder, dragged onto the
// slide, or onto the library page's bin (`supprimer`, the page shown first). The entry is made again each time: a
// delete takes it.
void glisserEntreePerdue(bool supprimer)
{
    if (!orvtest::entreeBiblioPerdue()) return;
    fw::DragItem entree;
    entree.setRawData("anno", QByteArray::number(orvtest::kEntreePerdue));
    WinGen& g = WinGen::instance();
    if (!supprimer) {
        fw::deliverDrop(g.cPlan, entree, int(100 * g.facteurZoom()), int(80 * g.facteurZoom()));
        return;
    }
    WinGenInspecteur& i = g.inspecteur;
    i.PagePanel1.setValue(i.Canvas1.PanelIndex());
    if (orvtest::runUntil([&i] { return i.Canvas1.widget()->isVisible(); }, 20s)) fw::deliverDrop(i.Canvas1, entree, 10, 10);
}

// The window `w` up on the screen with the keyboard.
bool auClavierX(fw::Window& w)
{
    return orvtest::runUntil([&w] { return montreeX(w) && QGuiApplication::focusWindow() == w.widget()->windowHandle(); }, 20s);
}

// For each road and each way of closing a box: the road started from its window, its chooser answered by typing,
// the box that follows closed, then a key typed: the window has it. Exits 0 once every case held and the run
// ended; 2 when a step before failed, 3 when a box did not come or stayed, 5 when the keys went elsewhere.
ORVTEST_ENFANT(clavierApresRoutes)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the project does not open");
    // The desktop has a program for the marker's document; none is started.
    commandes::programmePourDocument() = [](const QString&) { return true; };
    commandes::ouvrirDocument() = [](const QString&) {};
    // The user's click on the main window (its bar's empty end), which then has the keyboard.
    QMenuBar* barre = app().menuBar().widgetFor(&WinGen::instance());
    if (!barre || !clicSur(barre, QPoint(barre->width() - 5, barre->height() / 2))) return echec(2, "no menu bar");
    const fs::path dossier = paquetEssai().parent_path();
    // Not a score, not a library, not a project, no folder: each says so in a box.
    const fs::path texte = dossier / "notes.xml";
    if (FILE* f = std::fopen(texte.c_str(), "w")) {
        std::fputs("rien", f);
        std::fclose(f);
    }
    // A score of one note, which the import refuses as its window asks, by the cursors (the project has none).
    const fs::path partition = dossier / "note.musicxml";
    if (FILE* f = std::fopen(partition.c_str(), "w")) {
        std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list><score-part "
                   "id=\"P1\"><part-name>Piano</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\">"
                   "<attributes><divisions>1</divisions></attributes><note><pitch><step>C</step><octave>5</octave></pitch>"
                   "<duration>4</duration><voice>1</voice></note></measure></part></score-partwise>\n",
                   f);
        std::fclose(f);
    }
    fs::create_directories(dossier / "vide");
    fs::create_directories(dossier / "Faux.orvalune");
    // The preferences' base refuses their changes, and lists a recent project that is no project.
    fw::Database* prefs = etat().dbPref.get();
    const auto recent = prefs ? prefs->Prepare(QStringLiteral("insert into fichiers (id, chemin, nom) values (9999, ?, 'Faux')"))
                              : nullptr;
    if (!recent ||
        !prefs->SQLExecute(QStringLiteral("create temp trigger refus before update on main.pref begin select raise(abort, 'non'); end")) ||
        !recent->SQLExecute(QString::fromStdString((dossier / "Faux.orvalune").string())))
        return echec(2, "the preferences' base takes no trigger or row");
    const auto gen = []() -> fw::Window& { return WinGen::instance(); };
    const auto depuisGen = [] { return auClavierX(WinGen::instance()); };
    const std::vector<RouteBoite> routes{
        {"MusicXML", depuisGen, [] { choisirX("mImportMusicXML"); }, texte, gen},
        {"partition refusée", depuisGen,
         [] {
             // The score chosen, its window's « Importer » clicked: the window goes, then the box.
             choisirX("mImportMusicXML");
             if (!orvtest::runUntil([] { return WinMusicXML::isOpen() && auClavierX(WinMusicXML::instance()); }, 20s)) return;
             clicSur(WinMusicXML::instance().PushButton1.widget());
         },
         partition, gen},
        {"bibliothèque", depuisGen, [] { choisirX("MimportBiblio"); }, dossier / "vide", gen},
        {"multimédia",
         [] {
             if (WinMulti::isOpen()) WinMulti::instance().Close();
             return auClavierX(WinGen::instance());
         },
         [] {
             // The media item of the slide opened by a double click on it.
             WinGen& g = WinGen::instance();
             const double z = g.facteurZoom();
             const QPoint p = pointX(g.cPlan.widget(), QPoint(int(std::lround(kMedia.x() * z)), int(std::lround(kMedia.y() * z))));
             QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "--repeat", "2", "1"});
         },
         // A palette of the main window's, which shows without the keyboard: the main window keeps it.
         {}, gen},
        {"exporter",
         [] {
             if (WinMulti::isOpen()) WinMulti::instance().Close();
             if (!WinExporter::isOpen() || !WinExporter::instance().Visible()) {
                 choisirX("Mexporter");
                 if (!orvtest::runUntil([] { return WinExporter::isOpen(); }, 20s)) return false;
                 WinExporter::instance().tbExporter1.item(QStringLiteral("ToolItem1"))->push();
             }
             return auClavierX(WinExporter::instance());
         },
         [] { clicSur(WinExporter::instance().PushButton9.widget()); }, texte / "images",
         []() -> fw::Window& { return WinExporter::instance(); }},
        {"préférences",
         [] {
             if (WinExporter::isOpen()) WinExporter::instance().Close();
             if (!auClavierX(WinGen::instance())) return false;
             fw::MenuHandlers::invoke(QStringLiteral("preferences"));
             if (!orvtest::runUntil([] { return WinPrefs::isOpen(); }, 20s)) return echec(2, "no preferences"), false;
             if (!auClavierX(WinPrefs::instance())) return echec(2, "the preferences have no keyboard"), false;
             // A change to save: the first page's last box turned.
             fw::CheckBox& c = WinPrefs::instance().CheckBox10;
             const bool avant = c.Value();
             return clicSur(c.widget(), QPoint(8, c.widget()->height() / 2)) &&
                    orvtest::runUntil([&] { return c.Value() != avant; }, 20s);
         },
         [] { clicSur(WinPrefs::instance().enr.widget()); }, {}, gen},
        // The library's notes of a picture gone: an entry dropped on the slide, another project's library
        // imported (its folder typed into the chooser), an entry dropped on the library page's bin.
        {"collage de la bibliothèque", depuisGen, [] { glisserEntreePerdue(false); }, {}, gen},
        {"import de la bibliothèque", depuisGen, [] { choisirX("MimportBiblio"); }, dossier / "Autre.orvalune", gen},
        {"suppression dans la bibliothèque", depuisGen, [] { glisserEntreePerdue(true); }, {}, gen},
        // The question before the marker in force opens its document, the marker button clicked: its cancel.
        {"fichier du marqueur", depuisGen,
         [] {
             fw::ToolItem* bouton = WinGen::instance().palette.tbWinGen1.item(QStringLiteral("ToolItem2"));
             if (bouton && bouton->itemWidget()) clicSur(bouton->itemWidget());
         },
         {}, gen, "Escape"},
        {"ouvrir un projet",
         [] {
             if (!WinOpen::isOpen()) {
                 // The start window, the project closed.
                 if (!auClavierX(WinGen::instance())) return false;
                 choisirX("Mnouveau");
                 if (!orvtest::runUntil([] { return WinOpen::isOpen() && WinOpen::instance().BevelButton2.widget()->isVisible(); }, 30s))
                     return false;
             }
             return auClavierX(WinOpen::instance());
         },
         [] { clicSur(WinOpen::instance().BevelButton2.widget()); }, dossier / "Faux.orvalune",
         []() -> fw::Window& { return WinOpen::instance(); }},
        {"projets récents", [] { return auClavierX(WinOpen::instance()); },
         [] {
             // Its menu, opened by a right click on « Projets récents », the row chosen by a click (from the menu's
             // own loop).
             const auto ouvert = [] {
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 return menu && menu->windowHandle() && menu->windowHandle()->isExposed() ? menu : nullptr;
             };
             orvtest::quand([ouvert] { return ouvert() != nullptr; },
                            [ouvert] {
                                QMenu* menu = ouvert();
                                for (QAction* a : menu->actions())
                                    if (a->text() == QLatin1String("Faux")) clicX(pointX(menu, menu->actionGeometry(a).center()));
                            },
                            30s);
             const QPoint p = milieuX(WinOpen::instance().zoneMenuRecents.widget());
             QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "3"});
         },
         {}, []() -> fw::Window& { return WinOpen::instance(); }},
    };
    for (const RouteBoite& r : routes) {
        for (const char* comment : kFermetures) {
            if (r.seuleFermeture && std::strcmp(comment, r.seuleFermeture) != 0) continue;
            if (!r.ouvrir())
                return echec(2, QStringLiteral("%1: its window does not come with the keyboard: %2")
                                    .arg(QString::fromUtf8(r.nom), QString::fromStdString(clavierSur())));
            if (!r.choix.empty()) repondreChoixX(r.choix);
            // The control of that window that has its keyboard as the box comes (the one its road clicked): it has it
            // again after.
            const auto avantBoite = std::make_shared<QPointer<QWidget>>();
            orvtest::quand([] { return dialogueMontre<QMessageBox>() != nullptr; },
                           [&r, avantBoite] { *avantBoite = r.apres().widget()->focusWidget(); }, 30s);
            if (!fermerBoite(QString::fromLatin1(comment), r.lancer))
                return echec(3, QStringLiteral("%1, by %2: the box did not come, or stayed").arg(QString::fromUtf8(r.nom), comment));
            fw::Window& w = r.apres();
            TouchesRecues recues(w.widget()->windowHandle());
            toucheX("shift");
            if (!orvtest::runUntil([&] { return recues.recues > 0; }, 20s))
                return echec(5, QStringLiteral("after the box of « %1 » closed by %2, the keyboard on %3")
                                    .arg(QString::fromUtf8(r.nom), comment, QString::fromStdString(clavierSur())));
            if (*avantBoite && QApplication::focusWidget() != *avantBoite)
                return echec(5, QStringLiteral("after the box of « %1 » closed by %2, the keyboard on %3, not on %4")
                                    .arg(QString::fromUtf8(r.nom), comment,
                                         QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"),
                                         (*avantBoite)->objectName()));
        }
    }
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// After a run that did not end, the package opened as the program's argument: the question at the main window's
// fade-in, closed by Escape (« Ne pas envoyer », whose yes opens the report's window instead) once it has the
// keyboard; then a key typed reaches the main window. Exits 0 once it held and the run ended; 2 when the project
// did not open, 3 when the box did not come or stayed, 5 when the keys went elsewhere.
ORVTEST_ENFANT(clavierApresRapport)
{
    const orvtest::EnfantProgramme programme;
    if (!fermerBoite(QStringLiteral("Escape"), [] { orvtest::demarrerCommeMain({orvtest::q(paquetEssai())}); }))
        return echec(3, "the question after a run that did not end did not come, or stayed");
    if (!orvtest::genPreteX()) return echec(2, "the project does not open");
    TouchesRecues recues(WinGen::instance().widget()->windowHandle());
    toucheX("shift");
    if (!orvtest::runUntil([&] { return recues.recues > 0; }, 20s))
        return echec(5, QStringLiteral("after the question, the keyboard on ") + QString::fromStdString(clavierSur()));
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class ClavierApresBoite : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    }
};

TEST_F(ClavierApresBoite, TheKeysTypedAfterABoxReachTheWindowThatOpenedIt)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::projetACalqueSupprimable(scratch() / "Boites.orvalune"));
    app().Quit(true);
    App::destroy();
    EXPECT_TRUE(orvtest::partieReussie("clavierApresBoite", scratch(), 240s));
}

TEST_F(ClavierApresBoite, TheKeysTypedAfterTheBoxOfEachRoadReachTheWindowThatOpenedIt)
{
    int rectangle = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(scratch() / "Boites.orvalune", rectangle));
    // A sound item on the first slide whose file is gone from the package.
    const QString calque = orvtest::valeurProjet(QStringLiteral("select id from calques limit 1"));
    ASSERT_TRUE(etat().dbProjet->SQLExecute(
        QStringLiteral("insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,diapo,titre,calque,titreVisible,taille) "
                       "values (900,%1,%2,0,'&h808080',1,'absent.mp3',0,0,1,'son perdu',%3,'false',30)")
            .arg(kMedia.x())
            .arg(kMedia.y())
            .arg(calque)));
    // A marker at the recording's start linking a document there.
    const fs::path document = scratch() / "notes.txt";
    std::ofstream(document) << "notes";
    ASSERT_NO_FATAL_FAILURE(orvtest::marqueurDeDocument(orvtest::q(document)));
    app().Quit(true);
    App::destroy();
    // Another project, its library listing a picture entry whose file is not in its package.
    ASSERT_NO_FATAL_FAILURE(orvtest::bibliothequeAImagePerdue(scratch() / "Autre.orvalune", scratch() / "Boites.orvalune" / "base"));
    EXPECT_TRUE(orvtest::partieReussie("clavierApresRoutes", scratch(), 240s));
}

TEST_F(ClavierApresBoite, TheKeysTypedAfterTheQuestionOfARunThatDidNotEndReachTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Boites.orvalune"));
    app().Quit(true);
    App::destroy();
    orvtest::laisserArretInattendu();
    EXPECT_TRUE(orvtest::partieReussie("clavierApresRapport", scratch(), 240s));
}

// The browser's box for a statement its rules refuse, closed by Return round after round, the text typed the
// moment the box has gone: each time the command field gets all of it, the first character too, and the keyboard
// never goes to the main window meanwhile (where the window manager would hand it as the box goes). Exits 0 once every round held and the run ended;
// 2 when a step before failed, 3 when the box did not come or stayed, 5 when a key went elsewhere.
ORVTEST_ENFANT(clavierApresBoiteDuNavigateur)
{
    const orvtest::EnfantProgramme programme;
    QPlainTextEdit* champ = navigateurOuvertX(paquetEssai());
    if (!champ) return 2;
    WinDb& w = WinDb::instance();
    if (!clicSur(champ->viewport()) ||
        !orvtest::runUntil([&] { return champ->hasFocus() && QGuiApplication::focusWindow() == w.widget()->windowHandle(); }, 20s))
        return echec(2, QStringLiteral("the field does not take the keyboard: ") + QString::fromStdString(clavierSur()));
    // Every key press that reaches the main window while the rounds go on, and each time it gets the keyboard
    // (a key typed then would go there).
    QWindow* principale = WinGen::instance().widget()->windowHandle();
    TouchesRecues ailleurs(principale);
    int principaleAuClavier = 0;
    const QObject suivi;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &suivi, [&](QWindow* f) {
        if (f == principale) ++principaleAuClavier;
    });
    const QString commande = QStringLiteral("ATTACH DATABASE 'ailleurs.db' AS ailleurs");
    for (int tour = 1; tour <= 8; ++tour) {
        toucheX("ctrl+a");
        QProcess::execute("xdotool", {"type", "--delay", "15", commande});
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == commande; }, 30s))
            return echec(2, QStringLiteral("round %1: the field holds « %2 »").arg(tour).arg(w.EditField1.Text()));
        if (!fermerBoite(QStringLiteral("Return"), [&] { clicSur(w.PushButton1.widget()); }))
            return echec(3, QStringLiteral("round %1: the box did not come, or stayed").arg(tour));
        QProcess::execute("xdotool", {"type", "--delay", "15", " -- vu"});
        const QString attendu = commande + QStringLiteral(" -- vu");
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == attendu; }, 30s))
            return echec(5, QStringLiteral("round %1: the field holds « %2 », the keyboard on %3, %4 key(s) in the main window")
                                .arg(tour)
                                .arg(w.EditField1.Text(), QString::fromStdString(clavierSur()))
                                .arg(ailleurs.recues));
        if (principaleAuClavier > 0)
            return echec(5, QStringLiteral("round %1: the main window had the keyboard as the box went").arg(tour));
    }
    if (ailleurs.recues > 0) return echec(5, QStringLiteral("%1 key(s) reached the main window").arg(ailleurs.recues));
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// Beside every core kept busy, where the window manager is slow to hear which window the program gives the
// keyboard to.
TEST_F(ClavierApresBoite, TheKeysTypedAtOnceAfterTheBrowsersBoxReachItsFieldOnABusyMachine)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::projetACalqueSupprimable(scratch() / "Boites.orvalune"));
    app().Quit(true);
    App::destroy();
    const orvtest::MachineOccupee occupee;
    EXPECT_TRUE(orvtest::partieReussie("clavierApresBoiteDuNavigateur", scratch(), 480s)) << occupee.quoi().toStdString();
}

}  // namespace
