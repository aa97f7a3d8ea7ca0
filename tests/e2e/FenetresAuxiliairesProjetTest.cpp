// The auxiliary windows end to end: the program starts as main starts it and projects are made through the
// start window's pages. The post-it tool dropped on the slide opens the note with its text selected; typed
// characters reach the project's base at once (read back by the sqlite3 program), the close square makes the
// session one undo step that the Edit menu's undo and redo keep, and a double press on the note's icon opens
// it again. The media tool with a tone makes an item whose double press plays it in the player panel. The Help
// menu opens the error report (its form in the browser) and the version history. A project made from a movie
// shows it in the floating window from the Window menu, silent, started and paused with the project by keys
// typed in that window.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "stores/CommandesOutils.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinVersion.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/playback/WinVideo.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"

#include "framework/media/Movie.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/WindowOwner.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolBar>
#include <QWindow>

namespace {

using namespace orvtest;

class FenetresAuxiliairesProjet : public Parcours {
protected:
    void SetUp() override
    {
        Parcours::SetUp();
        ancienne_ = commandes::ouvrirAdresse();
        commandes::ouvrirAdresse() = [this](const QUrl& u) {
            adresses << u.toString();
            return true;
        };
    }
    void TearDown() override
    {
        commandes::ouvrirAdresse() = ancienne_;
        Parcours::TearDown();
    }
    static QString sqlite(const QString& sql)
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {app().CheminProjet.NativePath() + QStringLiteral("/base"), sql});
        if (!p.waitForFinished(20000)) return QStringLiteral("<timeout>");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // Two presses on the plan within the double-click time, at a point in slide units.
    static void doublePression(double x, double y)
    {
        WinGen& g = WinGen::instance();
        const double f = g.facteurZoom();
        const QPoint p(int(x * f), int(y * f));
        orvtest::cliquerSur(g.cPlan.widget(), p);
        orvtest::cliquerSur(g.cPlan.widget(), p);
    }
    // A click at p of a window's content, through that window.
    static void presser(fw::Window& w, QPoint p) { orvtest::cliquerSur(w.content(), p); }
    // The space bar typed in a window, as the window system hands keys to it.
    static void espace(fw::Window& w) { orvtest::touche(w.widget(), Qt::Key_Space); }
    QStringList adresses;

private:
    std::function<bool(const QUrl&)> ancienne_;
};

TEST_F(FenetresAuxiliairesProjet, PostItAndMediaItemOpenOnADoublePressAndKeepTheirChanges)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    const fs::path paquet = scratch() / "Notes.orvalune";
    const fs::path son = ton("ton.wav", 3.0);
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(paquet, son));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    App& a = app();

    // The post-it tool dropped on the slide: the note, and its window with the whole text selected.
    fw::DragItem outil;
    outil.setRawData(QStringLiteral("creationAnno"), "10");
    const double f = g.facteurZoom();
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, int(120 * f), int(90 * f)), 0);
    const int id = sqlite("select id from postit").toInt();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(WinPostIt::isOpen());
    WinPostIt& w = WinPostIt::instance();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.EditField1.SelLength(), tradGeneral::TentrezTexte().size());
    const int apresCreation = a.historiquePosition;

    // Typing replaces it and reaches the base at once; the close square ends the session as one step.
    orvtest::taper(w.EditField1.textEdit(), QStringLiteral("Do#"));
    EXPECT_EQ(sqlite(QStringLiteral("select texte from postit where id=%1").arg(id)), "Do#");
    EXPECT_EQ(a.historiquePosition, apresCreation);
    presser(w, QPoint(5, 5));
    EXPECT_TRUE(runPosted());
    EXPECT_FALSE(WinPostIt::isOpen());
    EXPECT_EQ(a.historiquePosition, apresCreation + 1);

    // Undo takes the typing back, redo brings it again: in the base and in the window a double press opens.
    choisir("Mannuler");
    EXPECT_EQ(sqlite(QStringLiteral("select texte from postit where id=%1").arg(id)), tradGeneral::TentrezTexte());
    choisir("Mretablir");
    EXPECT_EQ(sqlite(QStringLiteral("select texte from postit where id=%1").arg(id)), "Do#");
    const dict::Record& note = dict::nProprietes[id];
    doublePression(note.real(3) + 10, note.real(4) + 10);
    ASSERT_TRUE(WinPostIt::isOpen());
    EXPECT_EQ(WinPostIt::instance().EditField1.Text(), "Do#");
    presser(WinPostIt::instance(), QPoint(5, 5));
    EXPECT_TRUE(runPosted());

    // The media tool with the tone: an item of kind 1 whose double press plays it, centred on the screen.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(son));
    outil.setRawData(QStringLiteral("creationAnno"), "12");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, int(300 * f), int(200 * f)), 0);
    const int item = sqlite("select id from multimedia").toInt();
    ASSERT_GT(item, 0);
    EXPECT_EQ(sqlite(QStringLiteral("select type||' '||chemin from multimedia where id=%1").arg(item)),
              QStringLiteral("1 %1.mov").arg(item));
    const dict::Record& m = dict::multiProprietes[item];
    doublePression(m.real(2), m.real(3));
    ASSERT_TRUE(WinMulti::isOpen());
    WinMulti& lecteur = WinMulti::instance();
    EXPECT_TRUE(a.AffWinMedia);
    EXPECT_EQ(lecteur.Title(), "ton.wav");
    EXPECT_EQ(QRect(lecteur.Left(), lecteur.Top(), lecteur.Width(), lecteur.Height()), QRect(490, 382, 300, 35));
    ASSERT_TRUE(lecteur.MoviePlayer1.Movie());
    EXPECT_TRUE(lecteur.MoviePlayer1.IsPlaying());
    orvtest::cliquerSur(lecteur.Canvas1.widget(), QPoint(5, 5));
    EXPECT_FALSE(a.AffWinMedia);

    // The Help menu's windows.
    choisir("mMail");
    ASSERT_TRUE(WinFeedback::isOpen());
    EXPECT_TRUE(WinFeedback::instance().Visible());
    ASSERT_EQ(adresses.size(), 1);
    EXPECT_TRUE(adresses[0].endsWith(QStringLiteral("/form/orvalune/formErreur.html")));
    orvtest::cliquerSur(WinFeedback::instance().annul1.widget());
    choisir("mSuivi");
    ASSERT_TRUE(WinVersion::isOpen());
    EXPECT_TRUE(WinVersion::instance().Visible());
    orvtest::cliquerSur(WinVersion::instance().PushButton1.widget());
    EXPECT_TRUE(runPosted());

    // Opened again, the project keeps the note's text.
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Notes")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    EXPECT_EQ(dict::nProprietes[id].text(5), "Do#");
}

TEST_F(FenetresAuxiliairesProjet, AVideoProjectsMoviePlaysSilentlyInStepWithTheProject)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    const fs::path film = scratch() / "film.mp4";
    ASSERT_NO_FATAL_FAILURE(ecrireFilm(film, 4));
    ASSERT_NO_FATAL_FAILURE(creerParLeFilm(scratch() / "Film.orvalune", film));
    WinGen& g = WinGen::instance();

    // The Window menu's item shows the floating window with the movie at its natural size, silent.
    choisir("mVideo");
    ASSERT_TRUE(WinVideo::isOpen());
    WinVideo& v = WinVideo::instance();
    EXPECT_TRUE(v.Visible());
    ASSERT_TRUE(v.movie());
    EXPECT_EQ(QSize(v.largeur, v.hauteur), QSize(96, 64));
    EXPECT_EQ(v.MoviePlayer1.Volume(), 0);
    EXPECT_EQ(v.movie()->Path(), app().cheminVideo.NativePath());
    // The main window's own, over it and clear of its toolbar and tool palette (where the window system would
    // leave it at the screen's corner).
    EXPECT_EQ(fw::ownerOf(v), &g);
    ASSERT_TRUE(v.widget()->windowHandle());
    EXPECT_EQ(v.widget()->windowHandle()->transientParent(), g.widget()->windowHandle());
    const QRect video = v.widget()->frameGeometry();
    EXPECT_TRUE(QRect(g.Left(), g.Top(), g.Width(), g.Height()).contains(video));
    QWidget* barre = g.palette.tbWinGen1.widget();
    ASSERT_TRUE(barre);
    const QRect outils(barre->mapToGlobal(QPoint(0, 0)), barre->size());
    QWidget* palette = g.control(QStringLiteral("PagePanel3"))->widget();
    const QRect gauche(palette->mapToGlobal(QPoint(0, 0)), palette->size());
    EXPECT_FALSE(video.intersects(outils)) << "over the toolbar";
    EXPECT_FALSE(video.intersects(gauche)) << "over the tool palette";

    // The space bar typed in it starts the project, and the picture follows the project's time.
    espace(v);
    ASSERT_TRUE(g.lecture);
    EXPECT_TRUE(v.MoviePlayer1.IsPlaying());
    ASSERT_TRUE(runUntil([&] { return WinGen::SoundPlayerPosition(-1) > 0.6; }, 10s));
    EXPECT_NEAR(v.MoviePlayer1.Position(), WinGen::SoundPlayerPosition(-1), 0.25);
    espace(v);
    EXPECT_FALSE(g.lecture);
    EXPECT_FALSE(v.MoviePlayer1.IsPlaying());
    EXPECT_NEAR(v.MoviePlayer1.Position(), WinGen::SoundPlayerPosition(-1), 0.1);

    // The project's close takes the window with it.
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    EXPECT_FALSE(WinVideo::isOpen());
    EXPECT_FALSE(app().videoAffichage);
}

}  // namespace
