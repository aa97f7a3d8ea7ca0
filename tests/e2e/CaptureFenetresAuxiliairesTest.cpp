// Pictures of the auxiliary windows over a project: the post-it note, the media item player on a movie item,
// the floating video window, the error report, the new-version notice and the version history. Only when
// ORV_SCREENSHOT names the folder to write them to (scripts/screenshot).

#include "CaptureFixture.h"

#include "stores/CommandesOutils.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinVersion.h"
#include "mainwindow/WinMAJ.h"
#include "mainwindow/objects/PostItMedia.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/playback/WinVideo.h"

#include "framework/ui/Menu.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Brings up each auxiliary window, waits until it is visible and saves its picture. The pictures
// are cut from a grab of the screen, so a window lying over another would show in them; that is
// why a test closes one window before it shows the next. The two film tests open a project and
// make their movie with ffmpeg, while the last works on the program as started, with no project.
class CaptureFenetresAuxiliaires : public orvtest::CaptureTest {
protected:
    static bool choisir(const char* item) { return fw::MenuHandlers::invoke(QString::fromLatin1(item)); }
    static void attendre(fw::Window& w) { ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s)); }
    // A 320 x 240 test picture movie of two seconds, without sound.
    void film(const std::filesystem::path& chemin)
    {
        QProcess p;
        p.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                           "testsrc=size=320x240:rate=10", "-t", "2", "-c:v", "mpeg4",
                                           orvtest::q(chemin)});
        // waitForFinished also returns false when ffmpeg could not be started, so a machine
        // without it fails here and not later at a missing movie.
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
    }
};

TEST_F(CaptureFenetresAuxiliaires, PostItAndMediaPlayer)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    WinGen& g = WinGen::instance();
    const int note = medias::addPostIt(200, 150);
    ASSERT_GT(note, 0);
    WinPostIt& p = WinPostIt::instance();
    p.EditField1.setText(QStringLiteral("Entrée du thème à la basse, mesure 12.\nComparer avec la réexposition."));
    // Placed from the main window's corner, 420 to the right and 160 down, so that the note lies
    // over it in the picture of the whole screen.
    p.setLeft(g.Left() + 420);
    p.setTop(g.Top() + 160);
    attendre(p);
    enregistrer(QStringLiteral("postit.png"));
    p.Close();

    const auto clip = scratch() / "clip.mp4";
    ASSERT_NO_FATAL_FAILURE(film(clip));
    const int item = medias::ajouterMedia(orvtest::q(clip), 1, 300, 200, 0.0);
    ASSERT_GT(item, 0);
    g.multiSelect[0] = item;
    WinMulti& m = WinMulti::instance();
    m.Show();
    attendre(m);
    // Stopped first, so that the position set next stays put: 1.0 is halfway through the
    // two-second clip.
    m.MoviePlayer1.Stop();
    m.MoviePlayer1.setPosition(1.0);
    enregistrer(QStringLiteral("mediaplayer.png"), &m);
}

TEST_F(CaptureFenetresAuxiliaires, FloatingVideo)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    const auto chemin = scratch() / "film.mp4";
    ASSERT_NO_FATAL_FAILURE(film(chemin));
    WinVideo& v = WinVideo::instance();
    v.chargementVideo(fw::FolderItem(chemin));
    v.Show();
    attendre(v);
    // Must stay below the two seconds that film() makes.
    v.setPosition(1.2);
    enregistrer(QStringLiteral("floatingvideo.png"), &v);
}

TEST_F(CaptureFenetresAuxiliaires, ErrorReportNoticeAndHistory)
{
    // A copy, not a reference: auto drops the reference, so the assignment below leaves the former
    // handler intact for restoring.
    const auto ancienne = commandes::ouvrirAdresse();
    // Stands in for the real opener while the error report is up: it reports success and opens no
    // address.
    commandes::ouvrirAdresse() = [](const QUrl&) { return true; };
    choisir("mMail");
    WinFeedback& f = WinFeedback::instance();
    attendre(f);
    enregistrer(QStringLiteral("errorreport.png"), &f);
    f.Close();
    commandes::ouvrirAdresse() = ancienne;

    WinMAJ& n = WinMAJ::instance();
    n.Show();
    // Fixed text keeps the picture the same from run to run.
    n.HTMLViewer1.LoadPage(QStringLiteral("<h3>Orvalune 0.2.0</h3><ul><li>Les post-it se rouvrent où on les a "
                                          "laissés.</li><li>La fenêtre vidéo garde sa taille.</li></ul>"));
    attendre(n);
    enregistrer(QStringLiteral("newversion.png"), &n);
    n.Close();

    choisir("mSuivi");
    WinVersion& h = WinVersion::instance();
    attendre(h);
    enregistrer(QStringLiteral("versionhistory.png"), &h);
}

}  // namespace
