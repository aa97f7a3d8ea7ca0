// Ctrl+Q, Ctrl+N, the main window's close, SIGTERM and Nouveau/Ouvrir or the close run by a timer while one of the toolkit's dialogs is up: Fichier ▸ Imprimer's page
// set-up and, past it, the print dialog; the image import's « Fichier PDF » chooser; a message box; the colour
// picker of the inspector's display page; SIGTERM, the close and Quitter and Nouveau by a reader over every other
// handler's dialog (ouvrirAutreRoute), the start window's and the opening's among them; Ctrl+Q and Ctrl+N with a pop-up of the dialog open too (the chooser's
// completion list and its context menu, the page set-up's paper list); and Ctrl+Q and Ctrl+N over a pop-up of the
// program's own (its pop-up menus' lists, the menus its controls and tool bar run, a menu of the bar), which goes
// as Escape makes it go before the command is carried out. Then a key held over the commands that open
// a dialog of the toolkit (Fichier ▸ Exporter's « Exporter », Fichier ▸ Imprimer's page set-up): the dialog its
// press opened stays up through the repeats, and nothing is written; and a key held in a pop-up of a dialog steps
// at each repeat. Each row runs the program as main runs it, in a child, on a real X server (bare and under
// openbox): the keys typed and the close sent through the server, the close under openbox by a click on the
// close button of the frame it draws. The dialog goes, the command is carried out (the run exits 0, or the start
// window comes back with the project closed) and the slide made just before is in the base, read back with the
// sqlite3 program.

#include "CalqueSupprimable.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "LecteurServi.h"
#include "FichiersPerdus.h"

#include "import/WinImage.h"

#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"
#include "framework/ui/WindowSystemClose.h"

#include "export/WinExporter.h"
#include "dialogs/WinStat.h"
#include "import/WinEspace.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/WinCalque.h"
#include "mainwindow/sonogram/WinSona.h"
#include "mainwindow/scenario/WinRapports.h"
#include "dialogs/WinPrefs.h"

#include "framework/ui/Toolbar.h"

#include "mainwindow/WinLien.h"
#include "model/LignesInfo.h"
#include "stores/CommandesOutils.h"

#include "framework/ui/DragDrop.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Dialogues.orvalune"; }

// Whether the dialog is the one the row brings up.
bool estLeDialogue(const QString& dialogue, QDialog* d)
{
    if (dialogue == QLatin1String("miseEnPage")) return qobject_cast<QPageSetupDialog*>(d);
    if (dialogue == QLatin1String("impression")) return qobject_cast<QPrintDialog*>(d);
    if (dialogue == QLatin1String("fichierPdf")) return qobject_cast<QFileDialog*>(d);
    if (dialogue == QLatin1String("message")) return qobject_cast<QMessageBox*>(d);
    if (dialogue == QLatin1String("couleur") || dialogue == QLatin1String("couleurLue"))
        return qobject_cast<QColorDialog*>(d);
    if (dialogue == QLatin1String("image") || dialogue == QLatin1String("imageRenommer")) return qobject_cast<QFileDialog*>(d);
    // The questions a dialog of the toolkit asks inside its own loop.
    if (dialogue == QLatin1String("imageSupprimer") || dialogue == QLatin1String("impressionEcraser"))
        return qobject_cast<QMessageBox*>(d);
    // The rows of the other roads: a question or note, else a chooser.
    for (const char* boite : {"enregistrerSous", "grille", "iphoto", "calque", "guides", "biblioColler", "biblioImport",
                              "biblioSupprimer", "marqueurOuvrir", "ouvertureRapport"})
        if (dialogue == QLatin1String(boite)) return qobject_cast<QMessageBox*>(d);
    for (const char* choix : {"enregistrerSousChoix", "exporter", "dossier", "bibliotheque", "musicxml", "graphiqueExport",
                             "imageAnno", "media", "demarrageNouveau", "demarrageOuvrir", "demarrageMLA",
                             "marqueur", "lien", "ouvertureFilm", "ouvertureSon"})
        if (dialogue == QLatin1String(choix)) return qobject_cast<QFileDialog*>(d);
    if (dialogue == QLatin1String("graphiqueMiseEnPage")) return qobject_cast<QPageSetupDialog*>(d);
    if (dialogue == QLatin1String("graphiqueImpression")) return qobject_cast<QPrintDialog*>(d);
    return false;
}

// The rows whose dialog comes while the project opens (the package given as the program's argument): the
// choosers for its movie and its sound, not where they were, over the start window, and the question after a
// run that did not end, over the main window fading in.
bool aLOuverture(const QString& dialogue) { return dialogue.startsWith(QLatin1String("ouverture")); }

// The dialog of that kind is up on the screen with the keyboard, as a user finds it before typing.
// Without `auClavier`, once it is on the screen: a command that comes by no key (a reader's press, a timer) needs
// no keyboard.
std::function<bool()> enPlace(std::function<bool(QDialog*)> genre, bool auClavier = true)
{
    return [genre = std::move(genre), auClavier] {
        QDialog* d = dialogueMontre(auClavier);
        return d && genre(d) && d->windowHandle() && d->windowHandle()->isExposed();
    };
}

using Lecteur = orvtest::LecteurServi;

Lecteur* lecteurEnCours = nullptr;
Lecteur& lecteur() { return *lecteurEnCours; }

QString sansEsperluette(QString t) { return t.remove(QLatin1Char('&')); }

// The reader's press of the main window's menu item `nom`, by the names it reads from the bar down.
void presserMenu(const char* nom)
{
    QAction* a = app().menuBar().Child(QString::fromLatin1(nom))->action();
    QStringList chemin{QStringLiteral("menu")};
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o)) {
            chemin << sansEsperluette(m->menuAction()->text());
            break;
        }
    chemin << sansEsperluette(a->text());
    chemin[0] += QLatin1Char(' ') + chemin.takeAt(1);
    lecteur().demander(chemin);
}

// The reader's press of the control `c`, found by its name inside its parent's, in its window.
void presserControle(fw::Control& c)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c.widget());
    QAccessibleInterface* parent = i ? i->parent() : nullptr;
    const QPoint coin = c.widget()->window()->mapToGlobal(QPoint(0, 0));
    const QSize taille = c.widget()->window()->size();
    const QRect place(c.widget()->mapTo(c.widget()->window(), QPoint(0, 0)), c.widget()->size());
    lecteur().demander({QStringLiteral("press %1,%2,%3,%4").arg(coin.x()).arg(coin.y()).arg(taille.width()).arg(taille.height()),
                        parent ? parent->text(QAccessible::Name) : QString(), i ? i->text(QAccessible::Name) : QString(),
                        // Its place in its window: another control may bear its name.
                        QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())});
}

// The project open and its time line drawn: the drawing's end makes the inspector follow the selection, which
// turns away from a page of an object not selected (the annotation page the « Calque » list is on). A user
// chooses a page in the window as it then stands.
bool ouvertEtDessine()
{
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return false;
    return orvtest::runUntil([] { return WinGen::instance().palette.dessinWF.State() == fw::Thread::NotRunning; }, 60s);
}

// The other handlers that run a dialog: Fichier ▸ Enregistrer sous's note (MsgBox) and, past it, its chooser; the
// export window's « Exporter » and its chooser, over a modal window of the program's; the picture import's
// « Choisir un dossier », and its question before a grid of many pieces; the library's import and the MusicXML
// import, their choosers over the main window; in the charts' view, Fichier ▸ Imprimer's page set-up and print
// dialog and Fichier ▸ Exporter le graphique's chooser; the picture import's library page, whose alert comes
// when there is no library (a box follows it); the layer window's question before removing a layer that holds
// an annotation (the parent made it: SurDialogues::lancer); the choosers of the picture and media tools dropped
// on the slide; the start window's choosers, once the project is closed; the display page's question before the
// guides are cleared; a marker's file chooser on its page; the library's notes of a picture gone, on a paste
// (an entry dropped on the slide), an import and a delete (an entry dropped on the library page's bin); the
// chooser of the missing-links window, a row clicked; the question before a marker opens its file, the marker
// button clicked; the opening's choosers for a movie and a sound no longer where they were, and its question
// after a run that did not end.
void ouvrirAutreRoute(const QString& dialogue)
{
    if (aLOuverture(dialogue)) {
        // The package opened as the program's argument: its dialog comes along the opening.
        orvtest::demarrerCommeMain({orvtest::q(paquetEssai())});
        return;
    }
    WinGenInspecteur& i = WinGen::instance().inspecteur;
    if (dialogue == QLatin1String("biblioColler") || dialogue == QLatin1String("biblioSupprimer")) {
        // An entry of the user's library whose picture file is gone from the library's picture folder.
        orvtest::entreeBiblioPerdue();
        fw::DragItem entree;
        entree.setRawData("anno", QByteArray::number(orvtest::kEntreePerdue));
        WinGen& g = WinGen::instance();
        if (dialogue == QLatin1String("biblioColler")) {
            fw::deliverDrop(g.cPlan, entree, int(100 * g.facteurZoom()), int(80 * g.facteurZoom()));
        } else {
            i.PagePanel1.setValue(i.Canvas1.PanelIndex());
            orvtest::quand([&i] { return i.Canvas1.widget()->isVisible(); },
                           [&i, entree] { fw::deliverDrop(i.Canvas1, entree, 10, 10); }, 30s);
        }
    }
    if (dialogue == QLatin1String("biblioImport")) {
        // Another project's library (the parent made it) whose picture entry's file is gone from its package.
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(paquetEssai().parent_path() / "Autre.orvalune"));
        app().menuBar().Child(QStringLiteral("MimportBiblio"))->choose();
    }
    if (dialogue == QLatin1String("lien")) {
        // The window the opening showed for the marker whose file is gone: its row clicked.
        orvtest::quand([] { return WinLien::isOpen() && montreeX(WinLien::instance()) && WinLien::instance().ListBox1.ListCount() > 0; },
                       [] {
                           WinLien& l = WinLien::instance();
                           clicSur(l.ListBox1.tree()->viewport(), l.ListBox1.cellRect(0, 0).center());
                       },
                       30s);
    }
    if (dialogue == QLatin1String("marqueurOuvrir")) {
        // The marker in force links a document, which the desktop has a program for.
        commandes::programmePourDocument() = [](const QString&) { return true; };
        commandes::ouvrirDocument() = [](const QString&) {};
        fw::ToolItem* bouton = WinGen::instance().palette.tbWinGen1.item(QStringLiteral("ToolItem2"));
        orvtest::quand([bouton] { return bouton && bouton->Enabled() && bouton->itemWidget() && bouton->itemWidget()->isVisible(); },
                       [bouton] { clicSur(bouton->itemWidget()); }, 30s);
    }
    if (dialogue == QLatin1String("guides")) {
        // A guide on the slide, then the display page's « Effacer les guides », which asks first.
        editionAnno::addGuide(2, 100);
        i.PagePanel1.setValue(i.AquaButton34.PanelIndex());
        orvtest::quand([&i] { return i.AquaButton34.widget()->isVisible() && i.AquaButton34.isEffectivelyEnabled(); },
                       [&i] { clicSur(i.AquaButton34.widget()); }, 30s);
    }
    if (dialogue == QLatin1String("marqueur")) {
        // A new marker, its page shown: its kind « Fichier » and its « Choisir », which asks for the file.
        WinGen& g = WinGen::instance();
        app().menuBar().Child(QStringLiteral("MmarqueurAdd"))->choose();
        orvtest::quand([&g, &i] { return g.inspecteurPages.AquaButton45.widget()->isVisible() && i.PopupMenu6.isShown(); },
                       [&g, &i] {
                           i.PopupMenu6.setListIndex(3);
                           orvtest::quand([&g] { return g.inspecteurPages.AquaButton45.isEffectivelyEnabled(); },
                                          [&g] { clicSur(g.inspecteurPages.AquaButton45.widget()); }, 30s);
                       },
                       30s);
    }
    if (dialogue.startsWith(QLatin1String("demarrage"))) {
        // The project closed (its slide kept), then the start window's « Nouveau projet », « Ouvrir un projet »
        // or MLA import, each asking for a file or a place.
        fw::MenuHandlers::invoke(QStringLiteral("Mnouveau"));
        orvtest::quand([] { return !WinGen::isOpen() && WinOpen::isOpen() && montreeX(WinOpen::instance()); },
                       [dialogue] {
                           WinOpen& o = WinOpen::instance();
                           fw::BevelButton& b = dialogue == QLatin1String("demarrageNouveau") ? o.BevelButton18
                                                : dialogue == QLatin1String("demarrageOuvrir") ? o.BevelButton2
                                                                                                : o.BevelButton11;
                           orvtest::quand([&b] { return b.widget()->isVisible() && b.isEffectivelyEnabled(); },
                                          [&b] { clicSur(b.widget()); }, 30s);
                       },
                       30s);
    }
    if (dialogue == QLatin1String("imageAnno") || dialogue == QLatin1String("media")) {
        // The picture tool or the media tool dropped on the slide: its chooser comes inside the drop.
        WinGen& g = WinGen::instance();
        fw::DragItem outil;
        outil.setRawData("creationAnno", dialogue == QLatin1String("media") ? "12" : "6");
        fw::deliverDrop(g.cPlan, outil, int(100 * g.facteurZoom()), int(80 * g.facteurZoom()));
    }
    if (dialogue.startsWith(QLatin1String("graphique"))) {
        WinGen::instance().montrerVue(WinGen::Vue::Graphiques);
        app().menuBar().Child(QLatin1String(dialogue == QLatin1String("graphiqueExport") ? "mExporterG" : "Mimprimer"))->choose();
    }
    if (dialogue == QLatin1String("iphoto")) {
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& w = WinImage::instance();
        orvtest::quand([&w] { return montreeX(w); }, [&w] { w.tbImage1.Item(2)->push(); }, 30s);
    }
    if (dialogue == QLatin1String("calque")) {
        // The rectangle's layer, its row picked and the remove half of « - + » clicked.
        fw::MenuHandlers::invoke(QStringLiteral("mCalques"));
        WinCalque& c = WinCalque::instance();
        orvtest::quand([&c] { return montreeX(c) && c.ListBox1.ListCount() > 1; },
                       [&c] {
                           const QString calque = orvtest::valeurProjet(QStringLiteral("select calque from d1"));
                           for (int r = 0; r < c.ListBox1.ListCount(); ++r)
                               if (c.ListBox1.Cell(r, 1) == calque)
                                   clicSur(c.ListBox1.tree()->viewport(), c.ListBox1.cellRect(r, 1).center());
                           orvtest::quand([&c] { return c.AddRemoveButtons1.RemoveEnabled(); },
                                          [&c] {
                                              QWidget* moinsPlus = c.AddRemoveButtons1.widget();
                                              clicSur(moinsPlus, QPoint(moinsPlus->width() * 3 / 4, moinsPlus->height() / 2));
                                          },
                                          30s);
                       },
                       30s);
    }
    if (dialogue == QLatin1String("enregistrerSous") || dialogue == QLatin1String("enregistrerSousChoix"))
        app().menuBar().Child(QStringLiteral("mEnrSous"))->choose();
    if (dialogue == QLatin1String("bibliotheque")) app().menuBar().Child(QStringLiteral("MimportBiblio"))->choose();
    if (dialogue == QLatin1String("musicxml")) app().menuBar().Child(QStringLiteral("mImportMusicXML"))->choose();
    if (dialogue == QLatin1String("exporter")) {
        app().menuBar().Child(QStringLiteral("Mexporter"))->choose();
        orvtest::quand([] { return WinExporter::isOpen() && montreeX(WinExporter::instance()); },
                       [] {
                           for (QPushButton* b : WinExporter::instance().widget()->findChildren<QPushButton*>())
                               if (b->isVisible() && b->isDefault()) return void(clicSur(b));
                       },
                       30s);
    }
    if (dialogue == QLatin1String("dossier")) {
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& w = WinImage::instance();
        w.tbImage1.Item(1)->push();
        orvtest::quand([&w] { return montreeX(w) && w.PushButton2.widget()->isVisible(); },
                       [&w] { clicSur(w.PushButton2.widget()); }, 30s);
    }
    if (dialogue == QLatin1String("grille")) {
        // A picture chosen (its chooser is another row's), to be cut in 20 by 20: « Importer » asks first.
        const fs::path vue = paquetEssai().parent_path() / "vue.png";
        QImage carre(1000, 1000, QImage::Format_RGB32);
        carre.fill(Qt::red);
        carre.save(QString::fromStdString(vue.string()));
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& w = WinImage::instance();
        orvtest::quand([&w] { return montreeX(w) && w.PushButton1.widget()->isVisible(); },
                       [&w, vue] {
                           fw::DialogService::answerNext(fw::DialogAnswer::choosePath(vue));
                           clicSur(w.PushButton1.widget());
                           orvtest::quand([&w] { return fw::DialogService::pendingAnswers() == 0 &&
                                                        w.PushButton3.isEffectivelyEnabled(); },
                                          [&w] {
                                              w.RadioButton2.setValue(true);
                                              w.EditField1.setText(QStringLiteral("20"));
                                              w.EditField2.setText(QStringLiteral("20"));
                                              clicSur(w.PushButton3.widget());
                                          },
                                          30s);
                       },
                       30s);
    }
}

// Brings the row's dialog up as the user does: Fichier ▸ Imprimer, the import window's « Fichier PDF », the
// command that asks before deleting, the colour well of the inspector's display page.
void ouvrir(const QString& dialogue)
{
    if (dialogue == QLatin1String("miseEnPage") || dialogue == QLatin1String("impression") ||
        dialogue == QLatin1String("impressionEcraser"))
        app().menuBar().Child(QStringLiteral("Mimprimer"))->choose();
    if (dialogue == QLatin1String("message")) fw::MenuHandlers::invoke(QStringLiteral("mSupprimer2"));
    if (dialogue == QLatin1String("couleur") || dialogue == QLatin1String("couleurLue")) {
        // The inspector's display page: the annotations' colour, by a click or by a reader's press.
        WinGenInspecteur& i = WinGen::instance().inspecteur;
        i.PagePanel1.setValue(i.SmartColorWell10.PanelIndex());
        orvtest::quand([&i] { return i.SmartColorWell10.widget()->isVisible() && i.SmartColorWell10.Enabled(); },
                       [&i, dialogue] {
                           if (dialogue == QLatin1String("couleur")) clicSur(i.SmartColorWell10.widget());
                           else presserControle(i.SmartColorWell10);
                       },
                       30s);
    }
    if (dialogue == QLatin1String("image") || dialogue == QLatin1String("imageSupprimer") ||
        dialogue == QLatin1String("imageRenommer")) {
        // « Choisir une image ».
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& w = WinImage::instance();
        orvtest::quand([&w] { return montreeX(w) && w.PushButton1.widget()->isVisible(); },
                       [&w] { clicSur(w.PushButton1.widget()); }, 30s);
    }
    if (dialogue == QLatin1String("fichierPdf")) {
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& w = WinImage::instance();
        w.tbImage1.Item(3)->push();
        orvtest::quand([&w] { return montreeX(w) && w.PushButton8.widget()->isVisible(); },
                       [&w] { clicSur(w.PushButton8.widget()); }, 30s);
    }
    ouvrirAutreRoute(dialogue);
}

bool popupMontre()
{
    QWidget* p = QApplication::activePopupWidget();
    return p && p->isVisible() && p->windowHandle() && p->windowHandle()->isExposed();
}

// The files the rows of the questions asked inside a dialog would lose: the picture on the desktop, where
// « Choisir une image » opens, and the PDF file the print dialog is told to print to.
fs::path imageVictime() { return fw::SpecialFolder::Desktop().path() / "victime.png"; }
fs::path pdfExistant() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "existant.pdf"; }

// Whether the name a row types into the chooser's list is in (the end comes once it is).
bool gNomTape = true;

// The row of `nom` in the list the chooser `d` shows, and that list; null when not listed (yet).
std::pair<QAbstractItemView*, QModelIndex> ligneDuChoix(QDialog* d, const QString& nom)
{
    for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
        if (!v->isVisible() || !v->model()) continue;
        const QModelIndex racine = v->rootIndex();
        for (int r = 0; r < v->model()->rowCount(racine); ++r)
            if (const QModelIndex i = v->model()->index(r, 0, racine); i.data().toString() == nom) return {v, i};
    }
    return {nullptr, QModelIndex()};
}

// The question a dialog of the toolkit asks inside its own loop, brought up as the user brings it, through the
// X server: the file's context menu in « Choisir une image » (a right click on its row) and its « Supprimer », or
// its « Renommer » and a new name typed into the row;
// the print dialog's file name field given the name of a PDF file that exists, then Return (« Imprimer »).
// False when a step failed.
bool demanderDansLeDialogue(const QString& dialogue, QDialog* d)
{
    if (dialogue == QLatin1String("imageSupprimer") || dialogue == QLatin1String("imageRenommer")) {
        const char* action = dialogue == QLatin1String("imageSupprimer") ? "qt_delete_action" : "qt_rename_action";
        const auto [vue, ligne] = ligneDuChoix(d, QStringLiteral("victime.png"));
        if (!vue) return false;
        const QPoint p = pointX(vue->viewport(), vue->visualRect(ligne).center());
        executer("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1", "click", "3"});
        orvtest::quand(
            [] { return popupMontre(); },
            [action] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                for (QAction* a : menu->actions())
                    if (a->objectName() == QLatin1String(action) && a->isEnabled())
                        clicX(pointX(menu, menu->actionGeometry(a).center()));
            },
            30s);
        // Renamed: a new name typed into the row's editor, not yet handed in.
        if (dialogue == QLatin1String("imageRenommer")) {
            gNomTape = false;
            orvtest::quand([vue = QPointer<QAbstractItemView>(vue)] {
                               return vue && vue->indexWidget(vue->currentIndex()) && !popupMontre();
                           },
                           [vue = QPointer<QAbstractItemView>(vue)] {
                               executer("xdotool", {"type", "--delay", "30", "autre"});
                               orvtest::quand([vue] {
                                                  auto* e = vue ? qobject_cast<QLineEdit*>(vue->indexWidget(vue->currentIndex())) : nullptr;
                                                  return e && e->text() == QLatin1String("autre");
                                              },
                                              [] { gNomTape = true; }, 30s);
                           },
                           30s);
        }
        return true;
    }
    if (dialogue == QLatin1String("impressionEcraser")) {
        auto* champ = d->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!champ || !champ->isEnabled() || !clicSur(champ)) return false;
        toucheX("ctrl+a");
        executer("xdotool", {"type", "--delay", "15", QString::fromStdString(pdfExistant().string())});
        toucheX("Return");
        return true;
    }
    return true;
}

// A pop-up of the dialog `d` opened as the user opens it, through the X server: the chooser's completion list by a
// path begun in its « Nom de fichier » field, its context menu by a right click on its list, the page set-up's
// paper list by a click on it.
void ouvrirPopup(const QString& popup, QDialog* d)
{
    if (popup == QLatin1String("completion")) executer("xdotool", {"type", "--delay", "50", "/t"});
    if (popup == QLatin1String("menu"))
        if (auto* liste = d->findChild<QAbstractItemView*>(QStringLiteral("listView"))) {
            const QPoint p = milieuX(liste->viewport());
            executer("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "3"});
        }
    if (popup == QLatin1String("liste"))
        for (QComboBox* c : d->findChildren<QComboBox*>())
            if (c->isVisible() && c->isEnabled() && c->count() > 1) {
                clicSur(c);
                break;
            }
}


// The click on the close button of the frame openbox draws around `w`: the last button of its title bar, at
// its right end.
void boutonDeFermeture(fw::Window& w)
{
    const QRect c = cadre(w);
    const QRect client = rectangleX(QString::number(idX(w)));
    const int titre = client.top() - c.top();
    clicX(QPoint(c.right() - titre / 2, c.top() + titre / 2));
}

// How a run that a command was typed into ended: its exit code, whether the start window came back (the project
// closed, then the run's own quit), and whether a dialog or a pop-up was still up as it ended.
struct Fin {
    int code;
    bool fermeture;
    bool restant;
};

// The event loop until the run ends, within `limite` (exit 4 past it): once the command is typed (`tapee`) and the
// project closed, the start window back with no dialog or pop-up left over it, the run's own quit; with no
// `retour` (a command that ends the run) none, the run ending by itself.
Fin finDuProgramme(const bool& tapee, std::chrono::milliseconds limite, bool retour = true)
{
    Fin f{0, false, false};
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!retour || !tapee || f.fermeture || !App::exists() || WinGen::isOpen() || !WinOpen::isOpen() ||
            !WinOpen::instance().Visible() || dialogueMontre() || QApplication::activePopupWidget())
            return;
        f.fermeture = true;
        app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
    });
    guet.start(10);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &guet, [&f] {
        f.restant = fw::toolkitDialogUp() || dialogueMontre() || QApplication::activePopupWidget();
    });
    QTimer::singleShot(limite, &guet, [] { QCoreApplication::exit(4); });
    f.code = QCoreApplication::exec();
    App::destroy();
    return f;
}

// ORVTEST_DIALOGUE ("miseEnPage", "impression", "fichierPdf", "image", "message", "couleur", "couleurLue" for the
// well pressed by a reader) up over the project of ORVTEST_DOSSIER, a slide made just before; then ORVTEST_FIN
// ("CtrlQ", "CtrlN", "Fermer" for the main window's close, "SIGTERM" for the system's request to end, as a
// session's logout sends it, "LecteurQuitter" and "LecteurNouveau" for Fichier ▸ Quitter and Nouveau pressed by a
// reader on the accessibility bus, "MinuterieNouveau" and "MinuterieFermer" for Nouveau/Ouvrir and the main
// window's close run by a timer). Exits 0 once the command is carried out (for Ctrl+N and the close, the start window back, then the
// run's own quit); 2 when a step before failed, 3 when the dialog never came up, 4 when the run did not end, 6
// when the start window did not come back, 7 when a dialog was still up at the end, 8 when a window of the program
// went while a dialog ran over it.
ORVTEST_ENFANT(commandeSurDialogue)
{
    const orvtest::EnfantProgramme programme;
    const QString dialogue = qEnvironmentVariable("ORVTEST_DIALOGUE");
    const QString fin = qEnvironmentVariable("ORVTEST_FIN");
    const QString popup = qEnvironmentVariable("ORVTEST_POPUP");
    std::optional<Lecteur> lu;
    if (dialogue == QLatin1String("couleurLue") || fin.startsWith(QLatin1String("Lecteur"))) lecteurEnCours = &lu.emplace();
    // Work to keep: a new slide, which the base holds at once (made by the parent for a dialog of the opening).
    if (!aLOuverture(dialogue)) {
        if (!ouvertEtDessine()) return echec(2, "the package did not open and draw its time line");
        app().menuBar().Child(QStringLiteral("MdiapoAdd"))->choose();
        if (orvtest::valeurProjet(QStringLiteral("select count(*) from diapositives")) != QLatin1String("2"))
            return echec(2, "no new slide");
    }

    bool tapee = false;
    // A window of the program that goes while a dialog's loop still runs over it: the command ran inside that
    // loop, and the handler that runs the dialog would find its window gone when it returns.
    // The start window's hand-over to the main window, under the question after a run that did not end, is the
    // opening's: only a window going once the command came counts there.
    struct Gardien : QObject {
        QString fenetre;
        const bool* depuis = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Hide && fenetre.isEmpty() && fw::toolkitDialogUp() && o->isWidgetType() &&
                (!depuis || *depuis))
                if (fw::Window* w = fw::Window::fromWidget(static_cast<QWidget*>(o)); w && w->widget() == o)
                    fenetre = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + w->Title();
            return false;
        }
    } gardien;
    if (dialogue == QLatin1String("ouvertureRapport")) gardien.depuis = &tapee;
    qApp->installEventFilter(&gardien);
    QTimer::singleShot(0, [dialogue] { ouvrir(dialogue); });
    // The print dialog comes once the page set-up is accepted (Return), Enregistrer sous's chooser once its note is.
    if (dialogue == QLatin1String("impression") || dialogue == QLatin1String("graphiqueImpression") ||
        dialogue == QLatin1String("impressionEcraser"))
        orvtest::quand(enPlace([](QDialog* d) { return qobject_cast<QPageSetupDialog*>(d) != nullptr; }),
                       [] { toucheX("Return"); }, 40s);
    // The question asked inside the chooser's or the print dialog's loop, once that dialog is up (the file listed).
    bool demande = true;
    if (dialogue == QLatin1String("imageSupprimer") || dialogue == QLatin1String("imageRenommer"))
        orvtest::quand(enPlace([](QDialog* d) {
                           return qobject_cast<QFileDialog*>(d) && ligneDuChoix(d, QStringLiteral("victime.png")).first;
                       }),
                       [dialogue, &demande] { demande = demanderDansLeDialogue(dialogue, dialogueMontre()); }, 40s);
    if (dialogue == QLatin1String("impressionEcraser"))
        orvtest::quand(enPlace([](QDialog* d) { return qobject_cast<QPrintDialog*>(d) != nullptr; }),
                       [dialogue, &demande] { demande = demanderDansLeDialogue(dialogue, dialogueMontre()); }, 40s);
    // The opening says which file it misses before its chooser.
    if (dialogue == QLatin1String("enregistrerSousChoix") || dialogue == QLatin1String("ouvertureFilm") ||
        dialogue == QLatin1String("ouvertureSon"))
        orvtest::quand(enPlace([](QDialog* d) { return qobject_cast<QMessageBox*>(d) != nullptr; }),
                       [] { toucheX("Return"); }, 40s);
    const auto commande = [&tapee, fin] {
        tapee = true;
        if (fin == QLatin1String("CtrlQ")) toucheX("ctrl+q");
        if (fin == QLatin1String("CtrlN")) toucheX("ctrl+n");
        if (fin == QLatin1String("SIGTERM")) ::kill(::getpid(), SIGTERM);
        // Fichier ▸ Quitter or Nouveau pressed by a reader on the bus.
        if (fin == QLatin1String("LecteurQuitter")) presserMenu("FileQuit");
        if (fin == QLatin1String("LecteurNouveau")) presserMenu("Mnouveau");
        // Nouveau/Ouvrir and the main window's close reached by a timer of the program's, in the dialog's loop.
        if (fin == QLatin1String("MinuterieNouveau")) fw::MenuHandlers::invoke(QStringLiteral("Mnouveau"));
        if (fin == QLatin1String("MinuterieFermer")) WinGen::instance().Close();
        if (fin == QLatin1String("Fermer")) {
            // The main window's, or the start window's when the project was closed first: that one has no frame
            // and so no close button, and takes the window system's request as a manager's key sends it.
            fw::Window& w = WinGen::isOpen() ? static_cast<fw::Window&>(WinGen::instance()) : WinOpen::instance();
            if (gestionnaire() && !cadre(w).isEmpty()) boutonDeFermeture(w);
            else fw::sendWindowSystemClose(w.widget()->windowHandle());
        }
    };
    // A press by a reader is answered at once, the dialog it opened still up.
    const bool parLecteur = dialogue == QLatin1String("couleurLue");
    const bool parCle = !fin.startsWith(QLatin1String("Lecteur")) && !fin.startsWith(QLatin1String("Minuterie"));
    // The question after a run that did not end comes as the start window goes: the command once it has gone, as
    // the user hears the question alone.
    const bool seule = dialogue == QLatin1String("ouvertureRapport");
    orvtest::quand([up = enPlace([dialogue](QDialog* d) { return estLeDialogue(dialogue, d); }, parCle), parLecteur, seule] {
                       return up() && gNomTape && (!parLecteur || lecteur().presse()) &&
                              (!seule || !WinOpen::isOpen() || !WinOpen::instance().Visible());
                   },
                   [commande, popup] {
                       // The print dialog's completion list of the name typed may come back over its question as the
                       // folder is read: dismissed by a click on the question's text, as the user dismisses it.
                       if (popup.isEmpty() && popupMontre()) {
                           if (QWidget* texte = dialogueMontre()->findChild<QWidget*>(QStringLiteral("qt_msgbox_label")))
                               clicX(milieuX(texte));
                           orvtest::quand([] { return !QApplication::activePopupWidget(); }, commande, 40s);
                           return;
                       }
                       if (popup.isEmpty()) {
                           commande();
                           return;
                       }
                       ouvrirPopup(popup, dialogueMontre());
                       orvtest::quand(popupMontre, commande, 40s);
                   },
                   40s);
    // The ends that bring the start window back: a new project, the main window's close (the start window's ends
    // the run).
    const bool demarrage = dialogue.startsWith(QLatin1String("demarrage")) ||
                           (aLOuverture(dialogue) && dialogue != QLatin1String("ouvertureRapport"));
    const bool retour = fin == QLatin1String("CtrlN") || fin == QLatin1String("LecteurNouveau") ||
                        fin.startsWith(QLatin1String("Minuterie")) || (fin == QLatin1String("Fermer") && !demarrage);
    const auto [code, fermeture, restant] = finDuProgramme(tapee, 90s, retour);
    if (!demande) return echec(2, "the question inside the dialog could not be asked");
    if (!tapee) {
        // What was missing, for the one reading the failure.
        QDialog* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const QString vu = !d ? QStringLiteral("no modal dialog")
                              : QStringLiteral("%1, exposed %2, the keyboard on it %3, the reader answered %4")
                                    .arg(QString::fromLatin1(d->metaObject()->className()))
                                    .arg(d->windowHandle() && d->windowHandle()->isExposed())
                                    .arg(d->windowHandle() && QGuiApplication::focusWindow() == d->windowHandle())
                                    .arg(!parLecteur || lecteur().presse());
        return echec(3, "the dialog or its pop-up never came up with the keyboard: " + vu);
    }
    if (code != 0) return echec(code, "the command was not carried out");
    if (restant) return echec(7, "a dialog still up at the end");
    if (!gardien.fenetre.isEmpty()) return echec(8, "a window went while a dialog ran over it: " + gardien.fenetre);
    if (retour && !fermeture) return echec(6, "the start window did not come back");
    return 0;
}

struct Cas {
    const char* dialogue;
    const char* fin;
    const char* popup = "";  // open over the dialog
};
void PrintTo(const Cas& c, std::ostream* os)
{
    *os << c.fin << " over " << c.dialogue << (*c.popup ? " and its " : "") << c.popup;
}

// The program's children over its dialogs, on a real X server.
class SurDialogues : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3") || !outil("xprop") || !outil("xwininfo"))
            GTEST_SKIP() << "needs an X server, xdotool, xprop, xwininfo and sqlite3";
    }
    QString sql(const QString& requete) const { return orvtest::sqlite3(paquetEssai() / "base", requete); }
    fs::path paquetEssai() const { return scratch() / "Dialogues.orvalune"; }
    // What the row's dialog needs in the open project: the slide to keep made before a dialog of the opening;
    // a movie and a sound the project reads from where they no longer are; a marker linking a file gone, or one
    // there at the start of the recording. Call through ASSERT_NO_FATAL_FAILURE.
    void preparer(const QString& dialogue)
    {
        fw::Database& db = *etat().dbProjet;
        if (aLOuverture(dialogue)) {
            app().menuBar().Child(QStringLiteral("MdiapoAdd"))->choose();
            ASSERT_EQ(orvtest::valeurProjet(QStringLiteral("select count(*) from diapositives")), QStringLiteral("2"));
        }
        const QString ailleurs = orvtest::q(scratch() / "ailleurs");
        if (dialogue == QLatin1String("ouvertureFilm")) {
            ASSERT_TRUE(projet::ecrireInfo(db, 98, ailleurs + "/film.mp4"));
        }
        if (dialogue == QLatin1String("ouvertureSon")) {
            ASSERT_TRUE(projet::ecrireInfo(db, 23, ailleurs + "/ton.wav"));
        }
        // The files a question inside a dialog would lose: a picture where « Choisir une image » opens, a PDF file
        // the print dialog is told to print to.
        if (dialogue == QLatin1String("imageSupprimer") || dialogue == QLatin1String("imageRenommer")) {
            fs::create_directories(imageVictime().parent_path());
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            ASSERT_TRUE(image.save(QString::fromStdString(imageVictime().string())));
        }
        if (dialogue == QLatin1String("impressionEcraser")) std::ofstream(scratch() / "existant.pdf") << "%PDF-1.4 à garder\n";
        if (dialogue == QLatin1String("lien") || dialogue == QLatin1String("marqueurOuvrir")) {
            const fs::path document = scratch() / "notes.txt";
            std::ofstream(document) << "notes";
            ASSERT_NO_FATAL_FAILURE(
                orvtest::marqueurDeDocument(dialogue == QLatin1String("lien") ? ailleurs + "/notes.txt" : orvtest::q(document)));
        }
    }
    // The project made from the start, then the child `nom` run over it with `env`: it ends, whole, with 0.
    void lancer(const char* nom, std::map<QString, QString> env)
    {
        const auto d = env.find(QStringLiteral("ORVTEST_DIALOGUE"));
        if (d != env.end() && d->second == QLatin1String("calque"))
            ASSERT_NO_FATAL_FAILURE(orvtest::projetACalqueSupprimable(paquetEssai()));
        else
            ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquetEssai()));
        const QString dialogue = d != env.end() ? d->second : QString();
        ASSERT_NO_FATAL_FAILURE(preparer(dialogue));
        app().Quit(true);
        App::destroy();
        if (dialogue == QLatin1String("ouvertureRapport")) orvtest::laisserArretInattendu();
        if (dialogue == QLatin1String("biblioImport")) {
            ASSERT_NO_FATAL_FAILURE(orvtest::bibliothequeAImagePerdue(scratch() / "Autre.orvalune", paquetEssai() / "base"));
        }
        env.emplace(QStringLiteral("ORVTEST_DOSSIER"), orvtest::q(scratch()));
        // The files the end must leave as they were, read back with md5sum.
        std::map<fs::path, QString> avant;
        // And the preference a row changes in Préférences (the full-screen video's), as the file holds it.
        const auto preference = [] {
            return orvtest::sqlite3(DataFolders::dossierDonnees().Child(QStringLiteral("preferences")).path(),
                                    QStringLiteral("select valeur from pref where id = 4"));
        };
        const QString preferenceAvant = preference();
        ASSERT_FALSE(preferenceAvant.isEmpty());
        for (const fs::path& f : {imageVictime(), scratch() / "existant.pdf"})
            if (fs::exists(f)) avant[f] = executer("md5sum", {QString::fromStdString(f.string())}).section(QLatin1Char(' '), 0, 0);
        const orvtest::FinEnfant f = orvtest::lancerEnfant(nom, env, 150s);
        ASSERT_TRUE(f.fini) << f.erreurs.right(6000).toStdString();
        ASSERT_FALSE(f.crash) << f.erreurs.right(6000).toStdString();
        EXPECT_EQ(f.code, 0) << f.erreurs.right(6000).toStdString();
        EXPECT_EQ(preference(), preferenceAvant) << "the end kept a change of the preferences";
        // Nor renamed.
        EXPECT_FALSE(fs::exists(imageVictime().parent_path() / "autre")) << "the picture was renamed";
        for (const auto& [fichier, md5] : avant) {
            EXPECT_TRUE(fs::exists(fichier)) << fichier << " was deleted";
            EXPECT_EQ(executer("md5sum", {QString::fromStdString(fichier.string())}).section(QLatin1Char(' '), 0, 0), md5)
                << fichier << " was changed";
        }
    }
};

class CommandesSurDialogues : public SurDialogues, public ::testing::WithParamInterface<Cas> {};

TEST_P(CommandesSurDialogues, TheDialogGoesAsItsCancelMakesItGoAndTheCommandIsCarriedOut)
{
    const Cas c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer("commandeSurDialogue",
                                   {{QStringLiteral("ORVTEST_DIALOGUE"), QString::fromLatin1(c.dialogue)},
                                    {QStringLiteral("ORVTEST_FIN"), QString::fromLatin1(c.fin)},
                                    {QStringLiteral("ORVTEST_POPUP"), QString::fromLatin1(c.popup)}}));
    // Nothing lost: the slide made before the dialog, the base whole.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from diapositives")), QStringLiteral("2"));
    EXPECT_EQ(sql(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

// The rows of ouvrirAutreRoute.
constexpr const char* kAutresRoutes[] = {"enregistrerSous",     "enregistrerSousChoix", "exporter",
                                         "dossier",             "grille",               "bibliotheque",
                                         "musicxml",            "graphiqueMiseEnPage",  "graphiqueImpression",
                                         "graphiqueExport",     "iphoto",               "calque",
                                         "imageAnno",           "media",                "demarrageNouveau",
                                         "demarrageOuvrir",     "demarrageMLA",         "guides",
                                         "marqueur",            "biblioColler",         "biblioImport",
                                         "biblioSupprimer",     "lien",                 "marqueurOuvrir",
                                         "ouvertureFilm",       "ouvertureSon",         "ouvertureRapport"};

std::vector<Cas> tableau()
{
    std::vector<Cas> cas;
    for (const char* dialogue : {"miseEnPage", "impression", "fichierPdf", "message", "couleur"})
        for (const char* fin : {"CtrlQ", "CtrlN", "Fermer", "SIGTERM", "MinuterieNouveau", "MinuterieFermer"})
            cas.push_back({dialogue, fin});
    // Every other handler that runs one: the system's request to end and the main window's close.
    for (const char* dialogue : kAutresRoutes)
        for (const char* fin : {"SIGTERM", "Fermer"}) cas.push_back({dialogue, fin});
    // The questions asked inside a dialog's own loop: the chooser's before deleting a file, the print dialog's
    // before replacing one; and a new name typed into the chooser's list, not yet handed in.
    for (const char* dialogue : {"imageSupprimer", "impressionEcraser", "imageRenommer"})
        for (const char* fin : {"CtrlQ", "CtrlN", "Fermer", "SIGTERM"}) cas.push_back({dialogue, fin});
    // With the dialog's own pop-up open.
    for (const auto& [dialogue, popup] : {std::pair{"fichierPdf", "completion"}, std::pair{"fichierPdf", "menu"},
                                          std::pair{"miseEnPage", "liste"}})
        for (const char* fin : {"CtrlQ", "CtrlN"}) cas.push_back({dialogue, fin, popup});
    return cas;
}

std::string nomDeCas(const ::testing::TestParamInfo<Cas>& i)
{
    const std::string popup = *i.param.popup ? i.param.popup + std::string("_") : "";
    return std::string(i.param.dialogue) + "_" + popup + i.param.fin;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandesSurDialogues, ::testing::ValuesIn(tableau()), nomDeCas);

// The same by a reader on the accessibility bus (the run given a bus of its own: tests/CMakeLists.txt): Fichier ▸
// Quitter and Nouveau pressed by their names over every dialog a handler runs, and the colour well pressed by a
// reader, its answer heard while the picker it opened is up.
class CommandesLuesSurDialogues : public CommandesSurDialogues {
protected:
    void SetUp() override
    {
        CommandesSurDialogues::SetUp();
        if (!IsSkipped() && !HasFatalFailure() && !qEnvironmentVariableIsSet("ORVTEST_BUS"))
            GTEST_SKIP() << "needs an accessibility bus of its own (ORVTEST_BUS)";
    }
};

TEST_P(CommandesLuesSurDialogues, TheDialogGoesAsItsCancelMakesItGoAndTheCommandIsCarriedOut)
{
    const Cas c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer("commandeSurDialogue",
                                   {{QStringLiteral("ORVTEST_DIALOGUE"), QString::fromLatin1(c.dialogue)},
                                    {QStringLiteral("ORVTEST_FIN"), QString::fromLatin1(c.fin)}}));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from diapositives")), QStringLiteral("2"));
    EXPECT_EQ(sql(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

std::vector<Cas> tableauLu()
{
    std::vector<Cas> cas;
    // The colour picker opened by the reader's press of its well (the one a click opens is the keys' table's).
    for (const char* dialogue : {"miseEnPage", "impression", "fichierPdf", "image", "message", "couleurLue",
                                 "imageSupprimer", "impressionEcraser", "imageRenommer"})
        for (const char* fin : {"LecteurQuitter", "LecteurNouveau"}) cas.push_back({dialogue, fin});
    for (const char* dialogue : kAutresRoutes)
        for (const char* fin : {"LecteurQuitter", "LecteurNouveau"})
            // Nouveau/Ouvrir is grey at the start window, which has no project to close: its press does nothing.
            if ((std::strncmp(dialogue, "demarrage", 9) != 0 && std::strcmp(dialogue, "ouvertureFilm") != 0 &&
                 std::strcmp(dialogue, "ouvertureSon") != 0) ||
                std::strcmp(fin, "LecteurNouveau") != 0)
                cas.push_back({dialogue, fin});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandesLuesSurDialogues, ::testing::ValuesIn(tableauLu()), nomDeCas);

// ---- The main window closed, Ctrl+N or Nouveau/Ouvrir over a modal window of the program's own ----

// The modal window of the program ORVTEST_FENETRE names, by the command that opens it: « Gestion des calques »,
// Préférences, « Rapports de durée », the sonogram's question, the picture import, the export window.
struct FenetreModale {
    const char* nom;
    const char* commande;
    fw::Window* (*fenetre)();
};
template <class W>
fw::Window* ouverte()
{
    return W::isOpen() ? &W::instance() : nullptr;
}
const FenetreModale kFenetresModales[] = {
    {"calques", "mCalques", &ouverte<WinCalque>},     {"preferences", "preferences", &ouverte<WinPrefs>},
    {"rapports", "mRapport", &ouverte<WinRapports>},  {"sonagramme", "mEditSona", &ouverte<WinSona>},
    {"image", "addimage", &ouverte<WinImage>},         {"exporter", "Mexporter", &ouverte<WinExporter>},
};

// The modal window of ORVTEST_FENETRE up over the project of ORVTEST_DOSSIER with the keyboard, a slide made just
// before; then ORVTEST_FIN: "Fermer" (the main window's close: its frame's close button under a window manager,
// else the close a manager sends), "CtrlN", "LecteurNouveau" (Fichier ▸ Nouveau/Ouvrir pressed by a reader). Exits
// 0 once the start window is back with the modal window gone, then the run's own quit; 2 when a step before
// failed, 3 when the window never came up, 4 when the run did not end, 6 when the start window did not come back,
// 7 when a dialog was left up, 9 when the modal window was still up as the start window came. In Préférences, a
// box is clicked first: a change its « Enregistrer » would keep.
ORVTEST_ENFANT(commandeSurFenetreModale)
{
    const orvtest::EnfantProgramme programme;
    const QString nom = qEnvironmentVariable("ORVTEST_FENETRE");
    const QString fin = qEnvironmentVariable("ORVTEST_FIN");
    const FenetreModale* f = nullptr;
    for (const FenetreModale& m : kFenetresModales)
        if (nom == QLatin1String(m.nom)) f = &m;
    if (!f) return echec(2, "no such window");
    std::optional<Lecteur> lu;
    if (fin.startsWith(QLatin1String("Lecteur"))) lecteurEnCours = &lu.emplace();
    if (!ouvertEtDessine()) return echec(2, "the package did not open and draw its time line");
    app().menuBar().Child(QStringLiteral("MdiapoAdd"))->choose();
    if (orvtest::valeurProjet(QStringLiteral("select count(*) from diapositives")) != QLatin1String("2"))
        return echec(2, "no new slide");
    bool tapee = false, restee = false;
    QTimer::singleShot(0, [f] { fw::MenuHandlers::invoke(QString::fromLatin1(f->commande)); });
    orvtest::quand(
        [f] {
            fw::Window* w = f->fenetre();
            return w && w->Visible() && montreeX(*w) && QGuiApplication::focusWindow() == w->widget()->windowHandle();
        },
        [&tapee, fin, nom] {
            const auto commande = [&tapee, fin] {
                tapee = true;
                if (fin == QLatin1String("CtrlN")) toucheX("ctrl+n");
                if (fin == QLatin1String("LecteurNouveau")) presserMenu("Mnouveau");
                if (fin == QLatin1String("Fermer")) {
                    WinGen& g = WinGen::instance();
                    if (gestionnaire() && !cadre(g).isEmpty()) boutonDeFermeture(g);
                    else fw::sendWindowSystemClose(g.widget()->windowHandle());
                }
            };
            if (nom != QLatin1String("preferences")) return commande();
            // A change the preferences' « Enregistrer » would keep: the full-screen video's box clicked.
            fw::CheckBox& c = WinPrefs::instance().CheckBox10;
            const bool avant = c.Value();
            clicSur(c.widget());
            orvtest::quand([&c, avant] { return c.Value() != avant; }, commande, 30s);
        },
        40s);
    // As the start window comes back: the modal window gone with the project.
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!App::exists() || WinGen::isOpen() || !WinOpen::isOpen() || !WinOpen::instance().Visible()) return;
        fw::Window* w = f->fenetre();
        restee = restee || (w && w->Visible());
    });
    guet.start(10);
    const auto [code, fermeture, restant] = finDuProgramme(tapee, 60s);
    if (!tapee) return echec(3, "the window never came up with the keyboard");
    if (code != 0) return echec(code, "the command was not carried out");
    if (restant) return echec(7, "a dialog still up at the end");
    if (!fermeture) return echec(6, "the start window did not come back");
    if (restee) return echec(9, "the modal window stayed up over the start window");
    return 0;
}

struct SurFenetre {
    const char* fenetre;
    const char* fin;
};
void PrintTo(const SurFenetre& c, std::ostream* os) { *os << c.fin << " over " << c.fenetre; }

class CommandesSurFenetresModales : public SurDialogues, public ::testing::WithParamInterface<SurFenetre> {
protected:
    void SetUp() override
    {
        SurDialogues::SetUp();
        if (!IsSkipped() && !HasFatalFailure() && std::strncmp(GetParam().fin, "Lecteur", 7) == 0 &&
            !qEnvironmentVariableIsSet("ORVTEST_BUS"))
            GTEST_SKIP() << "needs an accessibility bus of its own (ORVTEST_BUS)";
    }
};

TEST_P(CommandesSurFenetresModales, TheWindowGoesWithTheProjectAndTheStartWindowComes)
{
    const SurFenetre c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer("commandeSurFenetreModale", {{QStringLiteral("ORVTEST_FENETRE"), QString::fromLatin1(c.fenetre)},
                                                                {QStringLiteral("ORVTEST_FIN"), QString::fromLatin1(c.fin)}}));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from diapositives")), QStringLiteral("2"));
    EXPECT_EQ(sql(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

std::vector<SurFenetre> fenetresModales()
{
    std::vector<SurFenetre> cas;
    for (const FenetreModale& m : kFenetresModales)
        for (const char* fin : {"Fermer", "CtrlN", "LecteurNouveau"}) cas.push_back({m.nom, fin});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandesSurFenetresModales, ::testing::ValuesIn(fenetresModales()),
                         [](const ::testing::TestParamInfo<SurFenetre>& i) {
                             return std::string(i.param.fenetre) + "_" + i.param.fin;
                         });

// ---- Ctrl+Q and Ctrl+N over a pop-up of the program's own ----

// The pop-up ORVTEST_POPUP names opened as the user opens it, through the X server: a pop-up menu's list (the
// inspector's « Calque », the export window's « Format », the sonogram question's and the statistics window's
// first list), a menu a control runs (the tool bar's view menu, the motion-path window's backdrop, the tool bar's
// « » » overflow once the window is too narrow for its items), a menu of the bar. False when a step failed.
bool ouvrirPopupDuProgramme(const QString& popup)
{
    WinGen& g = WinGen::instance();
    const auto cliquerPopup = [](fw::Control& c) {
        return orvtest::runUntil([&c] { return c.isShown() && c.isEffectivelyEnabled(); }, 30s) && clicSur(c.widget());
    };
    const auto fenetre = [](const char* commande, auto& instance) {
        fw::MenuHandlers::invoke(QString::fromLatin1(commande));
        return orvtest::runUntil([&] { return instance().Visible() && montreeX(instance()); }, 30s);
    };
    if (popup == QLatin1String("calque")) {
        g.inspecteur.PagePanel1.setValue(g.inspecteur.PopupMenu1.PanelIndex());
        return cliquerPopup(g.inspecteur.PopupMenu1);
    }
    if (popup == QLatin1String("format"))
        return fenetre("Mexporter", WinExporter::instance) && cliquerPopup(WinExporter::instance().PopupMenu5);
    if (popup == QLatin1String("sonagramme"))
        return fenetre("mEditSona", WinSona::instance) && cliquerPopup(WinSona::instance().PopupMenu3);
    if (popup == QLatin1String("statistiques"))
        return fenetre("mStatistiques", WinStat::instance) && cliquerPopup(WinStat::instance().PopupMenu1);
    if (popup == QLatin1String("espace"))
        return fenetre("mOutilEspace", WinEspace::instance) && cliquerPopup(WinEspace::instance().FWPopup1);
    if (popup == QLatin1String("menu")) {
        QMenuBar* barre = app().menuBar().widgetFor(&g);
        fw::MenuItem* edition = app().menuBar().Child(QStringLiteral("EditMenu"));
        if (!barre || !edition) return false;
        clicX(pointX(barre, barre->actionGeometry(edition->action()).center()));
        return true;
    }
    fw::Toolbar* outils = g.toolbar();
    QToolBar* qb = outils ? outils->widget() : nullptr;
    if (!qb) return false;
    if (popup == QLatin1String("vue")) {
        fw::ToolItem* vue = outils->item(QStringLiteral("ToolItem21"));
        return vue && clicSur(vue->itemWidget());
    }
    if (popup == QLatin1String("debordement")) {
        // The window made as narrow as the window system lets it, its items past the overflow button.
        executer("xdotool", {"windowsize", QString::number(idX(g)), "600", QString::number(g.Height())});
        QToolButton* plus = nullptr;
        if (!orvtest::runUntil([&] {
                plus = qb->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
                return plus && plus->isVisible() && plus->isEnabled();
            }, 30s))
            return false;
        return clicSur(plus);
    }
    return false;
}

// The pop-up of ORVTEST_POPUP opened over the project of ORVTEST_DOSSIER, a slide made just before; then
// ORVTEST_FIN ("CtrlQ", "CtrlN") typed through the X server. Exits 0 once the command is carried out (for Ctrl+N,
// the start window back, then the run's own quit); 2 when a step before failed, 3 when the pop-up never came up,
// 4 when the run did not end, 6 when the start window did not come back, 7 when a pop-up was still up at the end.
ORVTEST_ENFANT(commandeSurPopup)
{
    const orvtest::EnfantProgramme programme;
    const QString popup = qEnvironmentVariable("ORVTEST_POPUP");
    const QString fin = qEnvironmentVariable("ORVTEST_FIN");
    if (!ouvertEtDessine()) return echec(2, "the package did not open and draw its time line");
    app().menuBar().Child(QStringLiteral("MdiapoAdd"))->choose();
    if (orvtest::valeurProjet(QStringLiteral("select count(*) from diapositives")) != QLatin1String("2"))
        return echec(2, "no new slide");
    bool tapee = false, ouvert = true;
    QTimer::singleShot(0, [&] {
        ouvert = ouvrirPopupDuProgramme(popup);
        if (!ouvert) QCoreApplication::exit(2);
    });
    // Typed from the event loop running then, a menu's own included.
    orvtest::quand(popupMontre,
                   [&tapee, fin] {
                       tapee = true;
                       toucheX(fin == QLatin1String("CtrlQ") ? "ctrl+q" : "ctrl+n");
                   },
                   40s);
    const auto [code, fermeture, restant] = finDuProgramme(tapee, 60s);
    if (!ouvert) return echec(2, "the pop-up could not be opened");
    if (!tapee) return echec(3, "the pop-up never came up");
    if (code != 0) return echec(code, "the command was not carried out");
    if (restant) return echec(7, "a pop-up still up at the end");
    if (fin == QLatin1String("CtrlN") && !fermeture) return echec(6, "the start window did not come back");
    return 0;
}

struct SurPopup {
    const char* popup;
    const char* fin;
};
void PrintTo(const SurPopup& c, std::ostream* os) { *os << c.fin << " over " << c.popup; }

class CommandesSurPopups : public SurDialogues, public ::testing::WithParamInterface<SurPopup> {};

TEST_P(CommandesSurPopups, ThePopUpGoesAsEscapeMakesItGoAndTheCommandIsCarriedOut)
{
    const SurPopup c = GetParam();
    ASSERT_NO_FATAL_FAILURE(lancer("commandeSurPopup", {{QStringLiteral("ORVTEST_POPUP"), QString::fromLatin1(c.popup)},
                                                        {QStringLiteral("ORVTEST_FIN"), QString::fromLatin1(c.fin)}}));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from diapositives")), QStringLiteral("2"));
    EXPECT_EQ(sql(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

std::vector<SurPopup> popups()
{
    std::vector<SurPopup> cas;
    for (const char* popup : {"calque", "format", "sonagramme", "statistiques", "espace", "menu", "vue", "debordement"})
        for (const char* fin : {"CtrlQ", "CtrlN"}) cas.push_back({popup, fin});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandesSurPopups, ::testing::ValuesIn(popups()),
                         [](const ::testing::TestParamInfo<SurPopup>& i) {
                             return std::string(i.param.popup) + "_" + i.param.fin;
                         });

// ---- A key held over a command that opens one of the toolkit's dialogs ----

// The pictures and documents under the home folder and the test's, where an export or a print would write them
// (not the project's own previews, which its package keeps up to date).
QStringList ecrits()
{
    QStringList trouves;
    for (const QString& racine : {QDir::homePath(), qEnvironmentVariable("ORVTEST_DOSSIER")}) {
        QDirIterator it(racine, {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.pdf")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString f = it.next(); !f.contains(QStringLiteral(".orvalune/"))) trouves << f;
    }
    trouves.removeDuplicates();
    trouves.sort();
    return trouves;
}

// The presses of one key the program reads, repeats included, and whether its last release came.
struct PressesDe : QObject {
    const int touche;
    int presses = 0;
    bool relachee = false;
    explicit PressesDe(int t) : touche(t) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWindowType() || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != touche) return false;
        if (e->type() == QEvent::KeyPress) ++presses;
        relachee = e->type() == QEvent::KeyRelease && !k->isAutoRepeat();
        return false;
    }
};

// Fichier ▸ Exporter (Ctrl+E) or Fichier ▸ Imprimer (Ctrl+P) typed over the project of ORVTEST_DOSSIER, then
// ORVTEST_TOUCHE ("Return", "space", "Escape") held down through the X server in the window that comes (for Space,
// the export window's « Exporter » reached by Tab first) for 40 of the server's repeats, then let go: Return there
// pushes « Exporter », whose chooser comes, or accepts the page set-up, whose print dialog comes. Exits 0 once the
// dialog its press opened is still up (none for a key that opens none), nothing written, a fresh Escape closing
// it, and the run's quit; 2 when a step before failed, 8 when the dialog did not stay, 9 when a file was written,
// 4 when the run did not end.
ORVTEST_ENFANT(toucheTenueSurDialogue)
{
    const orvtest::EnfantProgramme programme;
    const QString chemin = qEnvironmentVariable("ORVTEST_CHEMIN");
    const QString touche = qEnvironmentVariable("ORVTEST_TOUCHE");
    const int qt = touche == QLatin1String("Return") ? Qt::Key_Return
                   : touche == QLatin1String("space") ? Qt::Key_Space
                                                       : Qt::Key_Escape;
    if (!ouvertEtDessine()) return echec(2, "the package did not open and draw its time line");
    const QStringList avant = ecrits();
    const bool exporter = chemin == QLatin1String("exporter");
    // The dialog Return's press opens, Space's too on the export window's « Exporter ».
    const bool ouvre = qt == Qt::Key_Return || (exporter && qt == Qt::Key_Space);
    int code = 0;
    const auto arret = [&code](int c, const QString& quoi) {
        code = echec(c, quoi);
        QCoreApplication::exit(c);
    };
    PressesDe presses(qt);
    QPointer<QPushButton> bouton;
    // Each step from the event loop running then, the dialogs' own included. A fresh press answers what is up:
    // Escape closes the pop-up or the dialog on top, one at a time, then the run quits.
    std::function<void(int)> fermer = [&](int restants) {
        QWidget* haut = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : dialogueMontre();
        if (!haut) {
            if (ecrits() != avant) return arret(9, "written: " + ecrits().join(QLatin1Char(' ')));
            app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
            return;
        }
        if (restants == 0) return arret(8, "Escape left the dialog up");
        toucheX("Escape");
        orvtest::quand([haut = QPointer<QWidget>(haut)] { return !haut || !haut->isVisible(); },
                       [&fermer, restants] { fermer(restants - 1); }, 20s);
    };
    const auto relacher = [&] {
        executer("xdotool", {"keyup", touche});
        orvtest::quand([&] { return presses.relachee; },
                       [&] {
                           if (ecrits() != avant) return arret(9, "written: " + ecrits().join(QLatin1Char(' ')));
                           if (!ouvre) return fermer(4);
                           // Up, or coming: a button Space pushes opens at the key's release.
                           const auto attendu = [exporter] {
                               QDialog* d = dialogueMontre(true);
                               return exporter ? qobject_cast<QFileDialog*>(d) != nullptr
                                               : qobject_cast<QPrintDialog*>(d) != nullptr;
                           };
                           const auto depuis = std::make_shared<QElapsedTimer>();
                           depuis->start();
                           orvtest::quand([attendu, depuis] { return attendu() || depuis->elapsed() > 20000; },
                                          [&, attendu] {
                                              if (!attendu())
                                                  return arret(8, "the dialog its press opened did not stay up");
                                              if (ecrits() != avant)
                                                  return arret(9, "written: " + ecrits().join(QLatin1Char(' ')));
                                              fermer(4);
                                          },
                                          30s);
                       },
                       20s);
    };
    const auto tenir = [&] {
        executer("xdotool", {"keydown", touche});
        orvtest::quand([&] { return presses.presses > 40; }, relacher, 40s);
    };
    // Space pushes the button with the keyboard: Tab takes it to « Exporter », a press at a time.
    std::function<void(int)> tabuler = [&](int restants) {
        if (QApplication::focusWidget() == bouton) return tenir();
        if (restants == 0 || !bouton) return arret(2, "Tab never reached « Exporter »");
        QWidget* avantTab = QApplication::focusWidget();
        toucheX("Tab");
        orvtest::quand([avantTab] { return QApplication::focusWidget() != avantTab; },
                       [&tabuler, restants] { tabuler(restants - 1); }, 20s);
    };
    QTimer::singleShot(0, [exporter] { toucheX(exporter ? "ctrl+e" : "ctrl+p"); });
    if (exporter)
        orvtest::quand([] { return WinExporter::isOpen() && montreeX(WinExporter::instance()) &&
                                  QGuiApplication::focusWindow() == WinExporter::instance().widget()->windowHandle(); },
                       [&] {
                           if (qt != Qt::Key_Space) return tenir();
                           for (QPushButton* b : WinExporter::instance().widget()->findChildren<QPushButton*>())
                               if (b->isVisible() && b->isDefault()) bouton = b;
                           tabuler(60);
                       },
                       40s);
    else
        orvtest::quand([] { return dialogueMontre<QPageSetupDialog>(true) != nullptr; }, tenir, 40s);
    const QObject filet;
    QTimer::singleShot(100000, &filet, [] { QCoreApplication::exit(4); });
    const int fin = QCoreApplication::exec();
    App::destroy();
    return code != 0 ? code : fin;
}

struct Tenue {
    const char* chemin;
    const char* touche;
};
void PrintTo(const Tenue& t, std::ostream* os) { *os << t.touche << " held after " << t.chemin; }

class ToucheTenueSurDialogues : public SurDialogues, public ::testing::WithParamInterface<Tenue> {};

TEST_P(ToucheTenueSurDialogues, TheDialogTheKeysPressOpenedStaysUpAndNothingIsWritten)
{
    const Tenue t = GetParam();
    lancer("toucheTenueSurDialogue", {{QStringLiteral("ORVTEST_CHEMIN"), QString::fromLatin1(t.chemin)},
                                      {QStringLiteral("ORVTEST_TOUCHE"), QString::fromLatin1(t.touche)}});
}

std::vector<Tenue> tenues()
{
    std::vector<Tenue> t;
    for (const char* chemin : {"exporter", "imprimer"})
        for (const char* touche : {"Return", "space", "Escape"}) t.push_back({chemin, touche});
    return t;
}

INSTANTIATE_TEST_SUITE_P(Table, ToucheTenueSurDialogues, ::testing::ValuesIn(tenues()),
                         [](const ::testing::TestParamInfo<Tenue>& i) {
                             return std::string(i.param.chemin) + "_" + i.param.touche;
                         });

// ---- A key held in a pop-up of one of the toolkit's dialogs ----

// Over the project of ORVTEST_DOSSIER, the dialog of ORVTEST_DIALOGUE up with its pop-up: the page set-up's paper
// list opened by a click, Down held there; the « Fichier PDF » chooser's completion list shown by a folder begun in
// its « Nom de fichier » field (the test's, longer than the presses held), BackSpace held there. Each press the program reads steps, repeats included: the
// list's row moves down by one, the field loses one character. Exits 0 once it does so through more than a few
// of the server's repeats; 2 when a step before failed, 10 when the repeats did not step, 4 when the run did not
// end.
ORVTEST_ENFANT(toucheTenueDansPopup)
{
    const orvtest::EnfantProgramme programme;
    const QString dialogue = qEnvironmentVariable("ORVTEST_DIALOGUE");
    const bool liste = dialogue == QLatin1String("miseEnPage");
    const QString touche = liste ? QStringLiteral("Down") : QStringLiteral("BackSpace");
    if (!ouvertEtDessine()) return echec(2, "the package did not open and draw its time line");
    int code = 0;
    const auto arret = [&code](int c, const QString& quoi) {
        code = echec(c, quoi);
        QCoreApplication::exit(c);
    };
    PressesDe presses(liste ? Qt::Key_Down : Qt::Key_Backspace);
    QPointer<QComboBox> combo;
    QPointer<QLineEdit> champ;
    // Where the steps show: the list's current row, the field's length.
    const auto position = [&] {
        if (liste) return combo ? combo->view()->currentIndex().row() : -1;
        return champ ? -int(champ->text().size()) : 1;
    };
    int depart = 0, pressesAvant = 0;
    const auto fin = [&] {
        executer("xdotool", {"keyup", touche});
        orvtest::quand([&] { return presses.relachee; },
                       [&] {
                           const int pas = position() - depart, appuis = presses.presses - pressesAvant;
                           if (pas != appuis)
                               return arret(10, QStringLiteral("%1 steps for %2 presses").arg(pas).arg(appuis));
                           QCoreApplication::exit(0);
                       },
                       20s);
    };
    const auto tenir = [&] {
        depart = position();
        pressesAvant = presses.presses;
        executer("xdotool", {"keydown", touche});
        // Within the list's rows and the field's characters.
        orvtest::quand([&] { return presses.presses - pressesAvant > 12; }, fin, 40s);
    };
    QTimer::singleShot(0, [dialogue] { ouvrir(dialogue); });
    orvtest::quand(enPlace([dialogue](QDialog* d) { return estLeDialogue(dialogue, d); }),
                   [&] {
                       QDialog* d = dialogueMontre();
                       if (liste) {
                           for (QComboBox* c : d->findChildren<QComboBox*>())
                               if (c->isVisible() && c->isEnabled() && c->count() > 20) combo = c;
                           if (!combo) return arret(2, "no paper list");
                           combo->setCurrentIndex(0);
                           clicSur(combo);
                       } else {
                           champ = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                           if (!champ) return arret(2, "no name field");
                           // The test's folder, longer than the presses held: its package is listed.
                           executer("xdotool", {"type", "--delay", "20", qEnvironmentVariable("ORVTEST_DOSSIER") + "/"});
                       }
                       orvtest::quand([&] { return popupMontre() && (liste || champ->text().size() > 16); }, tenir,
                                      40s);
                   },
                   40s);
    const QObject filet;
    QTimer::singleShot(100000, &filet, [] { QCoreApplication::exit(4); });
    const int sortie = QCoreApplication::exec();
    App::destroy();
    return code != 0 ? code : sortie;
}

class ToucheTenueDansPopup : public SurDialogues, public ::testing::WithParamInterface<const char*> {};

TEST_P(ToucheTenueDansPopup, EachRepeatStepsThere)
{
    lancer("toucheTenueDansPopup", {{QStringLiteral("ORVTEST_DIALOGUE"), QString::fromLatin1(GetParam())}});
}

INSTANTIATE_TEST_SUITE_P(Table, ToucheTenueDansPopup, ::testing::Values("miseEnPage", "fichierPdf"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
