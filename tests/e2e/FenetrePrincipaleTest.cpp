// The roads of a project through the main window, as a user takes them from the program's start: the hand-over
// after creation, undo and redo, printing, the opening's restored settings and last steps, a relocated sound,
// the start window shown again, the menus under the lock, and the notice of a newer version.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/MiseAJour.h"
#include "mainwindow/WinLien.h"
#include "mainwindow/WinMAJ.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/Impression.h"
#include "model/dict.h"
#include "startwindow/ouverture/ReglagesFenetre.h"
#include "startwindow/ouverture/ReglagesProjet.h"

#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "framework/ui/WindowOwner.h"

#include <QAction>
#include <QGuiApplication>
#include <QTreeWidget>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using namespace orvtest;

// The time line's bound: the screen's and the sound's whole seconds, the smaller.
int bornesZoom()
{
    const QScreen* e = QGuiApplication::primaryScreen();
    return std::min(int(32000.0 / double((e ? e->size().width() : 1024) - 275)), int(std::floor(app().dureeMax)));
}

using FenetrePrincipale = Parcours;

TEST_F(FenetrePrincipale, CreationShowsTheProjectsOwnFileFactsOnSlideOne)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    const fs::path package = scratch() / "Concert.orvalune";
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(package, ton()));

    WinGen& g = WinGen::instance();
    WinGenInspecteur& i = g.inspecteur;
    // The file page as the project holds it, never the design's sample dates.
    EXPECT_EQ(i.PagePanel1.Value(), 13);
    EXPECT_EQ(i.StaticText75.Text(), projet::texteDate(info(base(), 51)));
    EXPECT_EQ(i.StaticText76.Text(), projet::texteDate(info(base(), 52)));
    EXPECT_NE(i.StaticText75.Text(), QStringLiteral("21/01/2007"));
    EXPECT_NE(i.StaticText76.Text(), QStringLiteral("22/02/2008"));
    EXPECT_EQ(i.EditField44.Text(), info(base(), 53));
    EXPECT_FALSE(i.EditField44.Text().isEmpty()) << "the author is the user's login name";
    EXPECT_EQ(i.StaticText77.Text(), QStringLiteral("Durée : ") + WinGen::timeDoubleString(app().dureeMax));

    // Slide 1 current, the time line bounded, the marker button off, the sound reader and the sonogram
    // settings there for the sonogram to come.
    EXPECT_EQ(g.diapo, 1);
    EXPECT_EQ(g.aDiapoDate.size(), 2u) << "one slide and the entry past it";
    EXPECT_EQ(g.zoomScenario.Maximum, bornesZoom());
    EXPECT_EQ(i.PopupMenu13.ListIndex(), app().sonnaAffAnnoFct[0]);
    EXPECT_FALSE(g.palette.tbWinGen1.Item(tbWinGen::kPositionMarqueur)->Enabled());
    ASSERT_TRUE(g.readFile);
    EXPECT_GT(g.readFile->Length(), 0);
    EXPECT_TRUE(WinSona::isOpen() && WinSona::instance().Visible());
    EXPECT_EQ(app().historiquePosition, 0);
}

// A project of two slides, the play head on the second, with an annotation on it that was drawn as one edit.
class DeuxDiapos : public Parcours {
protected:
    void SetUp() override
    {
        Parcours::SetUp();
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Deux.orvalune", ton()));
        // The play head where the time line's click would put it; the Edit menu adds a slide there.
        objetsTemps::allerA(1.5);
        choisir("MdiapoAdd");
        ASSERT_EQ(dict::diapoListe.size(), 2u);
        ASSERT_EQ(WinGen::instance().diapo, 2) << "the new slide is the one at the play time";
        executer(QStringLiteral("insert into d2 (id,nom,x,y,w,h,debut,fin,type,visible,calque,niveau,zoom) "
                                "values (500,'cadre',10,10,50,50,0,3,'rectangle','true',1,1,50)"));
        app().addHistorique();
    }
};

TEST_F(DeuxDiapos, UndoAndRedoKeepTheCurrentSlideClearTheSelectionAndShowTheFilePage)
{
    WinGen& g = WinGen::instance();
    choisir("MmarqueurAdd");
    ASSERT_EQ(dict::marqueurListe.size(), 1u);
    const int position = app().historiquePosition;
    // A selection on the plan and on the time line (the canvases' presses make them).
    g.annoSelect = 500;
    g.curseurSelect = 3;
    gen::setPagePanel1(1);

    choisir("Mannuler");
    EXPECT_EQ(app().historiquePosition, position - 1);
    EXPECT_TRUE(dict::marqueurListe.empty());
    EXPECT_EQ(g.annoSelect, 0);
    EXPECT_EQ(g.curseurSelect, 0);
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 13);
    EXPECT_EQ(g.diapo, 2);
    EXPECT_EQ(dict::aAffich, std::vector<int>{500}) << "the shown annotations are the current slide's";
    // The menus follow the cleared selection without being opened.
    ASSERT_TRUE(runUntil([this] { return !menu("Mcopier")->Enabled() && menu("Mretablir")->Enabled(); }));

    g.annoSelect = 500;
    choisir("Mretablir");
    EXPECT_EQ(app().historiquePosition, position);
    EXPECT_EQ(dict::marqueurListe.size(), 1u);
    EXPECT_EQ(g.annoSelect, 0);
    EXPECT_EQ(g.diapo, 2);
    EXPECT_EQ(dict::aAffich, std::vector<int>{500});
}

// Redo by the old key and by the desktop's two, each typed on the main window after an undo by Ctrl+Z; the Edit
// menu shows the old one.
TEST_F(DeuxDiapos, RedoAnswersCtrlRAndTheDesktopsRedoKeys)
{
    WinGen& g = WinGen::instance();
    choisir("MmarqueurAdd");
    const int position = app().historiquePosition;
    QWidget* fenetre = g.widget();
    ASSERT_TRUE(runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }));
    // The sonogram question keeps the keys from the main window while it is up.
    if (WinSona::isOpen()) WinSona::instance().Close();
    ASSERT_TRUE(runUntil([] { return !WinSona::isOpen(); }));
    const struct {
        const char* nom;
        int touche;
        Qt::KeyboardModifiers mods;
    } retablir[] = {{"Ctrl+R", Qt::Key_R, Qt::ControlModifier},
                    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier}};
    for (const auto& r : retablir) {
        SCOPED_TRACE(r.nom);
        frapper(fenetre, Qt::Key_Z, QString(), Qt::ControlModifier);
        ASSERT_TRUE(runUntil([&] { return app().historiquePosition == position - 1; }));
        EXPECT_TRUE(dict::marqueurListe.empty());
        frapper(fenetre, r.touche, QString(), r.mods);
        ASSERT_TRUE(runUntil([&] { return app().historiquePosition == position; }));
        EXPECT_EQ(dict::marqueurListe.size(), 1u);
        // Once: a second press has nothing left to redo and changes nothing.
        frapper(fenetre, r.touche, QString(), r.mods);
        EXPECT_TRUE(runPosted());
        EXPECT_EQ(app().historiquePosition, position);
    }
    EXPECT_EQ(menu("Mretablir")->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R)) << "the key the menu shows";
}

TEST_F(DeuxDiapos, PrintingPrintsTheCurrentSlide)
{
    WinGen& g = WinGen::instance();
    executer(QStringLiteral("update diapositives set nom='Exposition' where id=2"));
    g.annoSelect = 500;
    const fs::path pdf = scratch() / "page.pdf";
    fw::DialogService::answerNext(fw::DialogAnswer::accept());
    fw::DialogService::answerNext(fw::DialogAnswer::printTo(pdf));
    choisir("Mimprimer");

    std::ifstream f(pdf, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(QString::fromLatin1(octets.c_str(), int(octets.size())).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    const std::optional<QString> titre = projet::titreImpression();
    ASSERT_TRUE(titre);
    EXPECT_TRUE(titre->contains(QStringLiteral(" - Exposition - "))) << titre->toStdString();
    EXPECT_EQ(g.annoSelect, 0) << "the page is printed without selection";
    // The guides come back, and nothing of the print is stored.
    EXPECT_TRUE(g.inspecteur.CheckBox38.Value());
    EXPECT_EQ(info(base(), 47), QStringLiteral("true"));
}

// A project whose settings, picture and markers were changed, closed and opened again from the recent projects.
class ProjetRouvert : public Parcours {
protected:
    void SetUp() override
    {
        Parcours::SetUp();
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Concert.orvalune", ton()));
        package = app().CheminProjet.path();
        for (const char* sql :
             {"update info set valeur='false' where id=25", "update info set valeur='false' where id=47",
              "update info set valeur='35' where id=46", "update info set valeur='true' where id=11",
              "update info set valeur='true' where id=43", "update info set valeur='&h12AB34' where id=44",
              "update info set valeur='Des notes' where id=55", "update fctVisible set visible='false' where id=12",
              "insert into marqueurs (id,nom,date,type,file) values (7,'partition',0,4,'perdu/partition.pdf')",
              "insert into marqueurs (id,nom,date,type,son) values (8,'son',0,5,'SONS/projetSon.aif')",
              "insert into images (id,nom,largeur,hauteur,fond) values (1,'rouge',100,100,'true')",
              "update diapositives set image=1,imageVisible='true',imageX=0,imageY=0,imageW=100,imageH=100,"
              "imageWo=100,imageHo=100 where id=1"})
            executer(QString::fromLatin1(sql));
        QImage rouge(100, 100, QImage::Format_RGB32);
        rouge.fill(QColor(200, 30, 30));
        ASSERT_TRUE(rouge.save(q(package / "IMAGES" / "1.pct"), "PNG"));
        ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    }
    fs::path package;
};

TEST_F(ProjetRouvert, EverySettingReachesItsControlAndTheLastStepsRun)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Concert")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    WinGen& g = WinGen::instance();
    WinGenInspecteur& i = g.inspecteur;

    // The settings, in their controls, and none of them written back by the filling.
    EXPECT_FALSE(g.affBlock);
    EXPECT_FALSE(i.CheckBox33.Value());
    EXPECT_EQ(g.palette.tbWinGen1.Item(tbWinGen::kPositionInterpolation)->Tag.StringValue(), QStringLiteral("interpo3"));
    EXPECT_EQ(g.palette.tbWinGen1.Item(tbWinGen::kPositionInterpolation)->Name(), QStringLiteral("ToolItem19"));
    EXPECT_FALSE(i.CheckBox38.Value());
    EXPECT_FALSE(g.palette.BevelButton89.Enabled() || g.palette.BevelButton90.Enabled());
    EXPECT_EQ(i.SuperSlider10.value, 35);
    EXPECT_TRUE(i.CheckBox51.Value());
    EXPECT_TRUE(i.CheckBox40.Value());
    EXPECT_EQ(i.SmartColorWell10.getColor(), fw::Color(0x12, 0xAB, 0x34));
    EXPECT_EQ(i.EditField46.Text(), QStringLiteral("Des notes"));
    ASSERT_EQ(i.ListBox4.ListCount(), 17);
    EXPECT_EQ(i.ListBox4.Cell(2, 2), QStringLiteral("12"));
    EXPECT_FALSE(i.ListBox4.CellCheck(2, 0)) << "Intervalle is hidden";
    EXPECT_TRUE(i.ListBox4.CellCheck(3, 0));
    EXPECT_EQ(i.StaticText75.Text(), projet::texteDate(info(base(), 51)));
    EXPECT_EQ(info(base(), 46), QStringLiteral("35"));
    EXPECT_EQ(g.zoomScenario.Maximum, bornesZoom());

    // The last steps: the missing linked file listed, the file page, the sound reader, the current slide with
    // its picture as it is, the play line and the time line's picture, the toolbar back once the waveform is
    // drawn, and one snapshot.
    ASSERT_TRUE(WinLien::isOpen());
    WinLien& liens = WinLien::instance();
    ASSERT_EQ(liens.ListBox1.ListCount(), 1);
    EXPECT_EQ(liens.ListBox1.Cell(0, 0), QStringLiteral("partition.pdf"));
    EXPECT_EQ(liens.ListBox1.Cell(0, 2), QStringLiteral("7"));
    // Over the main window it keeps from taking input, in its middle: the window system knows it as the
    // main window's, and the main window's coming to the front brings it back over it.
    EXPECT_TRUE(liens.Visible());
    EXPECT_EQ(fw::ownerOf(liens), &g);
    ASSERT_TRUE(liens.widget()->windowHandle());
    EXPECT_EQ(liens.widget()->windowHandle()->transientParent(), g.widget()->windowHandle());
    const QPoint milieu(g.Left() + g.Width() / 2, g.Top() + g.Height() / 2);
    EXPECT_LE((QPoint(liens.Left() + liens.Width() / 2, liens.Top() + liens.Height() / 2) - milieu).manhattanLength(), 4)
        << liens.Left() << "," << liens.Top() << " over " << g.Left() << "," << g.Top() << " " << g.Width() << "x"
        << g.Height();
    EXPECT_EQ(i.PagePanel1.Value(), 13);
    EXPECT_TRUE(g.readFile);
    EXPECT_EQ(g.diapo, 1);
    EXPECT_EQ(g.aDiapoDate.size(), 2u) << "one slide and the entry past it";
    ASSERT_TRUE(g.cPlan.Backdrop());
    EXPECT_EQ(g.cPlan.Backdrop(), app().imageFond[1]);
    const QColor pixel = g.cPlan.Backdrop()->toQImage().pixelColor(2, 2);
    EXPECT_EQ(pixel, QColor(200, 30, 30)) << "a new slide's contrast draws its picture unchanged";
    EXPECT_TRUE(g.lcurseur.Visible());
    EXPECT_EQ(g.lcurseur.Left(), g.cScenario.Left());
    EXPECT_TRUE(runUntil([&g] { return g.cScenario.Backdrop() != nullptr; })) << "the time line's picture";
    ASSERT_TRUE(runUntil([&g] {
        for (int p : {2, 4, 5, 6, 8, 10, 11, 12})
            if (!g.palette.tbWinGen1.Item(p)->Enabled()) return false;
        return true;
    }));
    EXPECT_EQ(app().historiquePosition, 0);

    // Locating the file from the list writes its place into the marker. The list's window is modal: it is
    // answered before the main window takes a click.
    const fs::path trouve = scratch() / "partition.pdf";
    std::ofstream(trouve) << "%PDF";
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(trouve));
    const QRect cellule = liens.ListBox1.cellRect(0, 0);
    ASSERT_TRUE(cellule.isValid());
    orvtest::cliquerSur(liens.ListBox1.tree()->viewport(), cellule.topLeft() + QPoint(5, 5));
    EXPECT_EQ(liens.ListBox1.Cell(0, 0), QStringLiteral("partition.pdf \u2714"));
    auto rs = base().SQLSelect(QStringLiteral("select file from marqueurs where id=7"));
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_EQ(rs->IdxField(1).StringValue(), q(trouve));
    orvtest::cliquerSur(liens.PushButton1.widget());
    EXPECT_TRUE(runUntil([] { return !WinLien::isOpen(); }));

    // The block is over: a box changed now is an edit of the project (on the interpolation page, which the
    // toolbar's "Interpolation" shows).
    fw::ToolItem* interpolation = g.palette.tbWinGen1.item(QStringLiteral("ToolItem19"));
    ASSERT_TRUE(interpolation && interpolation->itemWidget());
    orvtest::cliquerSur(interpolation->itemWidget());
    ASSERT_TRUE(runUntil([&] { return i.PagePanel1.Value() == 9; })) << i.PagePanel1.Value();
    orvtest::cliquerSur(i.CheckBox33.widget(), QPoint(8, i.CheckBox33.widget()->height() / 2));
    EXPECT_EQ(info(base(), 25), QStringLiteral("true"));
    EXPECT_EQ(g.palette.tbWinGen1.Item(tbWinGen::kPositionInterpolation)->Tag.StringValue(), QStringLiteral("interpo2"));
}

TEST_F(FenetrePrincipale, ARelocatedSoundMustBeTheProjectsOwn)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    const fs::path son = ton("concert.wav");
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Dehors.orvalune", son, false));
    const QString longueur = info(base(), 61);
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());

    // The sound moved away; another file lies where the user looks first.
    const fs::path deplace = scratch() / "rangement" / "Concert.WAV";
    fs::create_directories(deplace.parent_path());
    fs::rename(son, deplace);
    const fs::path autre = ton("autre.wav", 1.0);
    const std::size_t avant = fw::DialogService::history().size();
    for (const fs::path& choix : {autre, deplace}) {
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(choix));
    }
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Dehors")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());

    const auto& h = fw::DialogService::history();
    ASSERT_EQ(h.size(), avant + 4) << messages().toStdString();
    EXPECT_TRUE(h[avant].text.contains(QStringLiteral("concert.wav = concert.wav")));
    EXPECT_TRUE(h[avant + 2].text.contains(QStringLiteral("concert.wav = autre.wav"))) << "the other file is refused";
    EXPECT_EQ(info(base(), 23), q(deplace));
    EXPECT_EQ(info(base(), 62), QStringLiteral("concert.wav"));
    EXPECT_EQ(info(base(), 61), longueur);
    EXPECT_NEAR(app().dureeMax, 3.0, 0.05) << "the project's own sound, not the other one";
}

TEST_F(FenetrePrincipale, TheStartWindowComesBackNewAfterAProject)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    const fs::path film = scratch() / "film.mp4";
    ASSERT_NO_FATAL_FAILURE(orvtest::ecrireFilm(film, 2));

    // A video project through the video page: the movie chosen, its own sound kept, "Continuer".
    {
        WinOpen& w = WinOpen::instance();
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(scratch() / "Video.orvalune"));
        orvtest::cliquerSur(w.BevelButton18.widget());
        ASSERT_EQ(w.PagePanel1.Value(), 6);
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film));
        orvtest::cliquerSur(w.BevelButton15.widget());
        ASSERT_TRUE(w.BevelButton17.Enabled());
        orvtest::cliquerSur(w.BevelButton17.widget());
    }
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());

    // The start window of the next project knows nothing of that one.
    WinOpen& w = WinOpen::instance();
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
    EXPECT_FALSE(w.f.IsValid() || w.fson.IsValid() || w.fvideo.IsValid());
    EXPECT_TRUE(w.importSon);
    EXPECT_FALSE(w.MLA);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(scratch() / "Suivant.orvalune"));
    orvtest::cliquerSur(w.BevelButton18.widget());
    ASSERT_EQ(w.PagePanel1.Value(), 6);
    EXPECT_FALSE(w.BevelButton17.Enabled()) << "no movie is chosen yet";
    EXPECT_FALSE(w.choixVideoComplet());
    EXPECT_FALSE(w.BevelButton15.Icon());
}

TEST_F(FenetrePrincipale, TheLockGreysTheEditMenuAndUnlockingBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Verrou.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    WinGenInspecteur& i = g.inspecteur;
    ASSERT_TRUE(menu("EditMenu")->Enabled());

    i.EditField49.setText(QStringLiteral("secret"));
    i.EditField50.setText(QStringLiteral("secret"));
    ASSERT_NO_FATAL_FAILURE(cliquerSur(i.Canvas44.widget(), QPoint(5, 5)));
    ASSERT_TRUE(app().Verouillage);
    EXPECT_TRUE(runUntil([this] { return !menu("EditMenu")->Enabled() && !menu("mEnrSous")->Enabled(); }))
        << "locked: the menu bar shows it at once";

    i.EditField49.setText(QStringLiteral("secret"));
    ASSERT_NO_FATAL_FAILURE(cliquerSur(i.Canvas44.widget(), QPoint(5, 5)));
    ASSERT_FALSE(app().Verouillage);
    EXPECT_TRUE(runUntil([this] { return menu("EditMenu")->Enabled() && menu("mEnrSous")->Enabled(); }))
        << "unlocked: the Edit menu is usable again";
}

class NouvelleVersion : public Parcours {
protected:
    QByteArray versionServeur() const override { return "9.9.9\r\n"; }
};

TEST_F(NouvelleVersion, IsAnnouncedInItsWindowWithTheReleaseNotes)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Maj.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    ASSERT_TRUE(runUntil([] { return WinMAJ::isOpen() && WinMAJ::instance().Visible(); }, 30s));
    WinMAJ& w = WinMAJ::instance();
    EXPECT_EQ(w.adresseNotes(), MiseAJour::adresseNotes());
    EXPECT_TRUE(runUntil([&w] { return w.HTMLViewer1.plainText().contains(QStringLiteral("9.9.9")); }, 30s))
        << "the notes page, as the server gave it";
    EXPECT_TRUE(serveur->requete().contains(MiseAJour::kCheminNotes.toUtf8()));
    orvtest::cliquerSur(w.PushButton2.widget());
    EXPECT_TRUE(runUntil([] { return !WinMAJ::isOpen(); }));
}

}  // namespace
