// The start window driven as a user would: a new project from a tone through the dialogs into the main window,
// the package name check, opening a package through the chooser, the media check before loading, the licence
// window's close box, and the video page's "Continuer".

#include "ouverture/OuvertureFixture.h"

#include "startwindow/ouverture/ReglagesProjet.h"
#include "startwindow/ouverture/WinLicenceOuv.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Text.h"
#include "framework/ui/Menu.h"

namespace {

using namespace orvtest;
using fw::DialogAnswer;
using fw::DialogKind;
using fw::DialogService;

QString infoDe(const fs::path& package, int id)
{
    fw::Database db(package / "base");
    if (!db.Connect()) return QStringLiteral("<no base>");
    return projet::lireInfo(db, id).value_or(QStringLiteral("<none>"));
}

// Keeps only the kinds, in the order the dialogs were shown, so one comparison checks both the
// sequence and that nothing extra was asked.
std::vector<DialogKind> sortes()
{
    std::vector<DialogKind> v;
    for (const auto& r : DialogService::history()) v.push_back(r.kind);
    return v;
}

class PagesDemarrage : public Ouverture {
protected:
    // Stops whatever opening or creation thread a test started, before the next step would run.
    static void arreterThreads(WinOpen& w)
    {
        // Threads first, then the base they may be working on. convertSon is not in this list;
        // tests that start it kill it themselves.
        for (fw::Thread* t : {&w.ouvConvertSon, &w.ouvSon, &w.OuvDessinWF}) t->Kill();
        // dbProjet can be null when no opening got far enough to set it.
        if (app().dbProjet) app().dbProjet->Close();
    }
};

// ---- New project: start page, sound choice, creation, main window.

struct Choix {
    // Becomes the suffix of the test name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* nom;
    // True takes BevelButton3, which copies the sound into the package; false takes BevelButton6,
    // which leaves it in place and records its path and size.
    bool importer;
};

class NouveauProjet : public PagesDemarrage, public ::testing::WithParamInterface<Choix> {};

TEST_P(NouveauProjet, FromAToneThroughTheDialogsToTheMainWindow)
{
    const bool importer = GetParam().importer;
    WinOpen& w = WinOpen::instance();
    const fs::path package = scratch() / "Concert.orvalune";

    // Answers are queued before the push because the dialog is shown and answered inside it; the
    // checks just after rely on that.
    DialogService::answerNext(DialogAnswer::choosePath(package));
    w.BevelButton1.Push();
    EXPECT_EQ(w.PagePanel1.Value(), 3);
    EXPECT_EQ(w.f.path(), package);
    ASSERT_EQ(DialogService::history().size(), 1u);
    EXPECT_EQ(DialogService::history()[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(DialogService::history()[0].suggestedName, tradWinOpen::TnouveauProjet());

    // The import button is usable from the start, while BevelButton6 has to be unlocked by the
    // radio button, which locks BevelButton3 in exchange.
    if (!importer) {
        w.RadioButton2.Push();
        EXPECT_TRUE(w.BevelButton6.Enabled());
        EXPECT_FALSE(w.BevelButton3.Enabled());
    }
    DialogService::answerNext(DialogAnswer::choosePath(ton));
    (importer ? w.BevelButton3 : w.BevelButton6).Push();
    // Checked before the event loop runs again: this is what the push itself sets, ahead of the
    // creation's later steps.
    EXPECT_FALSE(w.PlasticButtonClass1.Enabled());
    EXPECT_EQ(w.importSon, importer);
    EXPECT_EQ(w.fsonTaille, importer ? QString() : QString::number(fs::file_size(ton)));
    EXPECT_EQ(DialogService::history().back().filter, QString());

    // The creation goes on in threads, so the test waits up to 30 seconds for the end state: main
    // window visible and start window gone. isOpen() comes first so that instance() is reached
    // only when there is a window.
    ASSERT_TRUE(runUntil([&] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 30s))
        << messages().toStdString();
    // Still the two choosers from above: the creation must not have asked or reported anything
    // more.
    EXPECT_EQ(DialogService::history().size(), 2u) << messages().toStdString();
    EXPECT_TRUE(fs::is_regular_file(package / "base"));
    // Row 23 holds the path of a sound read in place and row 61 its size in bytes. For an imported
    // sound both rows must exist and be empty.
    EXPECT_EQ(infoDe(package, 23), importer ? QString() : q(ton));
    EXPECT_EQ(infoDe(package, 61), importer ? QString() : QString::number(fs::file_size(ton)));
    // A sound read where it lies is not copied into the package.
    EXPECT_EQ(fs::exists(package / "SONS" / "projetSon.aif"), importer);
}

INSTANTIATE_TEST_SUITE_P(SonChoisi, NouveauProjet,
                         ::testing::Values(Choix{"Importe", true}, Choix{"LuSurPlace", false}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(PagesDemarrage, CancelledSoundChoiceChangesNothingButTheSound)
{
    WinOpen& w = WinOpen::instance();
    w.PagePanel1.setValue(3);
    // A valid sound is set beforehand, so that the check after the cancel proves it was dropped
    // and not merely never set.
    w.fson = fw::FolderItem(ton);
    for (fw::BevelButton* b : {&w.BevelButton3, &w.BevelButton6}) {
        // Only the second pass needs this: BevelButton6 can't be used until RadioButton2 is
        // chosen.
        if (b == &w.BevelButton6) w.RadioButton2.Push();
        DialogService::answerNext(DialogAnswer::cancel());
        b->Push();
        EXPECT_EQ(w.PagePanel1.Value(), 3);
        EXPECT_FALSE(w.fson.IsValid());
        EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
        EXPECT_EQ(w.convertSon.State(), fw::Thread::NotRunning);
        EXPECT_TRUE(w.fsonTaille.isEmpty());
    }
    EXPECT_TRUE(w.RadioButton2.Value());
    EXPECT_FALSE(w.BevelButton3.Enabled());
}

TEST_F(PagesDemarrage, ForbiddenCharacterInTheNameAsksAgainButNotForAVideoProject)
{
    WinOpen& w = WinOpen::instance();
    for (const char* nom : {"L'essai.orvalune", "a\\b.orvalune"}) {
        SCOPED_TRACE(nom);
        // Empties the history for each name, since the checks below index it from 0.
        DialogService::reset();
        // Three answers for one push: the refused name, the button of the alert, then a cancel of
        // the chooser that comes back. Without the cancel the question would be asked once more.
        DialogService::answerNext(DialogAnswer::choosePath(scratch() / nom));
        DialogService::answerNext(DialogAnswer::pressButton(1));
        DialogService::answerNext(DialogAnswer::cancel());
        w.BevelButton1.Push();
        EXPECT_EQ(sortes(), (std::vector{DialogKind::SaveFile, DialogKind::Message, DialogKind::SaveFile}));
        EXPECT_EQ(DialogService::history()[1].text, tradWinOpen::TalertNom());
        // The second chooser proposes the default name again, not the refused one.
        EXPECT_EQ(DialogService::history()[2].suggestedName, tradWinOpen::TnouveauProjet());
        EXPECT_EQ(w.PagePanel1.Value(), 0);
        EXPECT_FALSE(w.f.IsValid());
    }
    // The folders above the package may hold any of them.
    DialogService::answerNext(DialogAnswer::choosePath(scratch() / "l'dossier" / "Bon.orvalune"));
    w.BevelButton1.Push();
    EXPECT_EQ(w.PagePanel1.Value(), 3);
    w.BevelButton5.Push();
    EXPECT_EQ(w.PagePanel1.Value(), 0);

    // The name refused above for BevelButton1 is accepted through BevelButton18, with no alert,
    // and leads to page 6 instead of page 3.
    DialogService::answerNext(DialogAnswer::choosePath(scratch() / "L'essai.orvalune"));
    w.BevelButton18.Push();
    EXPECT_EQ(w.PagePanel1.Value(), 6);
    EXPECT_EQ(w.f.Name(), QStringLiteral("L'essai.orvalune"));
    w.BevelButton14.Push();
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_EQ(DialogService::unansweredCount(), 0);
}

// ---- Opening an existing package.

TEST_F(PagesDemarrage, OpenThroughTheChooserFilteredToPackages)
{
    const fs::path package = creerProjet(QStringLiteral("Essai"));
    WinOpen& w = WinOpen::instance();
    // Taken before the cancelled chooser, to show that cancelling leaves the current project path
    // as it was.
    const fw::FolderItem avant = app().CheminProjet;
    DialogService::answerNext(DialogAnswer::cancel());
    w.BevelButton2.Push();
    EXPECT_EQ(app().CheminProjet.path(), avant.path());
    EXPECT_EQ(w.PagePanel1.Value(), 0);

    DialogService::answerNext(DialogAnswer::choosePath(package));
    w.BevelButton2.Push();
    EXPECT_EQ(DialogService::history().back().filter, QStringLiteral("Orvalune;"));
    EXPECT_EQ(DialogService::history().back().kind, DialogKind::OpenFile);
    // Opening continues after the push returns, so the results can be checked only once it has
    // finished.
    attendreFin();
    EXPECT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_EQ(app().CheminProjet.path(), package);
    EXPECT_TRUE(WinGen::isOpen());
    EXPECT_EQ(DialogService::failures().size(), 0) << messages().toStdString();
}

// ---- The media check: where the movie is taken from, and what is asked.

struct CasFilm {
    const char* nom;
    const char* ligne98;   // "@first" an absolute path into the first package, "@here" into this one
    bool copieDansVideo;   // this package's VIDEO holds film.wav
    bool attendDialogue;   // the movie is asked for (cancelled: start page)
    const char* attendu;   // row 98 afterwards: "@here", "@first" or the text itself
};

class ControleMedia : public PagesDemarrage, public ::testing::WithParamInterface<CasFilm> {};

// Each case writes row 98 into a copied package, runs testFichier and reads the row back. The row
// must end up rewritten to this package's own file, or left as it was.
TEST_P(ControleMedia, MovieLocationDecision)
{
    const CasFilm& c = GetParam();
    const fs::path premier = creerProjet(QStringLiteral("Premier"));
    writeWavTone(premier / "VIDEO" / "film.wav");
    const fs::path copie = scratch() / "Copie.orvalune";
    // The original keeps its film.wav in every case, so "@first" always names an existing file,
    // even when the copy's own is removed just below.
    fs::copy(premier, copie, fs::copy_options::recursive);
    if (!c.copieDansVideo) fs::remove(copie / "VIDEO" / "film.wav");
    // The scratch paths are known only at run time, so the static case table uses markers. "@here"
    // becomes the path of VIDEO/film.wav inside Copie.orvalune; a text without a marker, such as
    // "film.wav" or ".", passes unchanged.
    const auto remplacer = [&](const char* t) {
        const QString s = QString::fromUtf8(t);
        if (s == QLatin1String("@first")) return q(premier / "VIDEO" / "film.wav");
        if (s == QLatin1String("@here")) return q(copie / "VIDEO" / "film.wav");
        return s;
    };
    {
        fw::Database db(copie / "base");
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(projet::ecrireInfo(db, 98, remplacer(c.ligne98)));
    }
    // Button 1 of the message leads to the chooser, which is then cancelled. Cases that must not
    // ask get no answers.
    if (c.attendDialogue) {
        DialogService::answerNext(DialogAnswer::pressButton(1));
        DialogService::answerNext(DialogAnswer::cancel());
    }
    WinOpen& w = WinOpen::instance();
    // Both are set by hand because the chooser, which normally leads here, is bypassed.
    w.f = fw::FolderItem(copie);
    app().CheminProjet = w.f;
    w.testFichier();
    // testFichier may already have started the opening; it is stopped so that row 98 shows this
    // decision alone.
    arreterThreads(w);

    EXPECT_EQ(infoDe(copie, 98), remplacer(c.attendu));
    EXPECT_EQ(DialogService::unansweredCount(), 0);
    if (c.attendDialogue) {
        ASSERT_EQ(sortes(), (std::vector{DialogKind::Message, DialogKind::OpenFile}));
        // Only the beginning is compared, as the message may go on after the fixed text.
        EXPECT_TRUE(DialogService::history()[0].text.startsWith(tradWinOpen::Tson7()));
        EXPECT_EQ(w.PagePanel1.Value(), 0);
        EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
    } else {
        EXPECT_TRUE(DialogService::history().empty()) << messages().toStdString();
    }
}

// The second and third cases both end at "@here": a bare name is looked up in the package, and a
// path into another package gives way to the local copy even though that other file exists. With
// no local copy the foreign path stays. An empty row means no movie and asks nothing, while "."
// counts as a movie that can't be found.
INSTANTIATE_TEST_SUITE_P(
    Film, ControleMedia,
    ::testing::Values(CasFilm{"SansFilm", "", true, false, ""},
                      CasFilm{"NomSeulTrouveDansLePaquet", "film.wav", true, false, "@here"},
                      CasFilm{"PaquetCopieePrendSaPropreCopie", "@first", true, false, "@here"},
                      CasFilm{"CheminAbsoluHorsPaquet", "@first", false, false, "@first"},
                      CasFilm{"NomSeulIntrouvable", "film.wav", false, true, "film.wav"},
                      CasFilm{"NomVideNeResoutRien", ".", false, true, "."}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(PagesDemarrage, LicenceRowsOtherTextOpensAndTheCloseBoxClosesOnlyTheProject)
{
    const fs::path package = creerProjet(QStringLiteral("Licence"));
    WinOpen& w = WinOpen::instance();
    // An ASSERT in here leaves only the lambda, not the test. The base is closed before
    // testFichier opens the same package.
    const auto ouvrirAvecLigne92 = [&](const QString& valeur) {
        fw::Database db(package / "base");
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(projet::ecrireInfo(db, 92, valeur));
        db.Close();
        w.f = fw::FolderItem(package);
        app().CheminProjet = w.f;
        w.testFichier();
    };
    // An unexpected text is read as no licence: the opening goes on at once.
    ouvrirAvecLigne92(QStringLiteral("peut-être"));
    EXPECT_TRUE(DialogService::history().empty());
    EXPECT_NE(w.ouvSon.State(), fw::Thread::NotRunning);
    arreterThreads(w);

    // The licence window's close box: the start page again, the program still running, the project let go.
    ouvrirAvecLigne92(QStringLiteral("TRUE"));
    // The licence is a window of its own and not a DialogService dialog, so the history stays
    // empty while it is open.
    ASSERT_TRUE(WinLicenceOuv::isOpen());
    EXPECT_TRUE(DialogService::history().empty());
    WinLicenceOuv::instance().Close();
    EXPECT_FALSE(WinLicenceOuv::isOpen());
    // The opening waits for the licence: closing the window must not let the sound step start.
    EXPECT_EQ(w.ouvSon.State(), fw::Thread::NotRunning);
    EXPECT_TRUE(WinOpen::isOpen());
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
    // Passes both when the base object is gone and when it exists but is disconnected.
    EXPECT_FALSE(app().dbProjet && app().dbProjet->IsConnected());
}

// ---- The video page.

TEST_F(PagesDemarrage, VideoContinueOnlyWithACompleteChoice)
{
    const fs::path film = scratch() / "film.wav";
    const fs::path memeDuree = scratch() / "meme.wav";
    const fs::path plusLong = scratch() / "long.wav";
    const fs::path pasUnFilm = scratch() / "texte.mov";
    writeWavTone(film);
    writeWavTone(memeDuree);
    ToneSpec longue;
    // film and memeDuree keep the default tone and so have equal lengths; only this one differs,
    // by enough to bring the warning expected below.
    longue.seconds = 2.01;
    writeWavTone(plusLong, longue);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is chosen.
    std::ofstream(pasUnFilm) << "not a movie";

    WinOpen& w = WinOpen::instance();
    DialogService::answerNext(DialogAnswer::choosePath(scratch() / "Video.orvalune"));
    w.BevelButton18.Push();
    ASSERT_EQ(w.PagePanel1.Value(), 6);
    const auto tick = WinOpen::image(QStringLiteral("tickVert"));
    const auto alerte = WinOpen::image(QStringLiteral("esclamRouge"));

    struct Etape {
        const char* quoi;
        std::function<void()> faire;
        bool continuer, autreSon;
        DialogKind dernier;  // kind of the last dialog shown by the step
    };
    // Returns the action without running it, so each answer is queued when its step comes up. The
    // path is captured by value because the parameter is gone by then; no path means a cancelled
    // chooser.
    const auto choisirFilm = [&](std::optional<fs::path> p) {
        return [&w, p] {
            DialogService::answerNext(p ? DialogAnswer::choosePath(*p) : DialogAnswer::cancel());
            // The unreadable .mov brings up a message after the chooser, which needs its own
            // answer.
            if (p && p->extension() == ".mov") DialogService::answerNext(DialogAnswer::pressButton(1));
            w.BevelButton15.Push();
        };
    };
    const auto choisirSon = [&](std::optional<fs::path> p, bool avertit) {
        return [&w, p, avertit] {
            DialogService::answerNext(p ? DialogAnswer::choosePath(*p) : DialogAnswer::cancel());
            if (avertit) DialogService::answerNext(DialogAnswer::pressButton(1));
            w.BevelButton16.Push();
        };
    };
    // The order matters, as each step starts from the state left by the one before. A longer sound
    // warns but still allows continuing, while cancelling the chooser drops the sound picked
    // earlier. Likewise, an unreadable or cancelled movie discards the accepted one. The check box
    // shows no dialog, so its rows expect the kind left by the previous step.
    const Etape etapes[] = {
        {"movie accepted", choisirFilm(film), true, false, DialogKind::OpenFile},
        {"own sound off, no other yet", [&] { w.CheckBox1.Push(); }, false, true, DialogKind::OpenFile},
        {"other sound, longer", choisirSon(plusLong, true), true, true, DialogKind::Message},
        {"other sound cancelled", choisirSon(std::nullopt, false), false, true, DialogKind::OpenFile},
        {"other sound, same length", choisirSon(memeDuree, false), true, true, DialogKind::OpenFile},
        {"own sound again", [&] { w.CheckBox1.Push(); }, true, false, DialogKind::OpenFile},
        {"movie chosen again, unreadable", choisirFilm(pasUnFilm), false, false, DialogKind::Message},
        {"movie chosen again, cancelled", choisirFilm(std::nullopt), false, false, DialogKind::OpenFile},
        {"movie accepted again", choisirFilm(film), true, false, DialogKind::OpenFile},
    };
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.quoi);
        e.faire();
        EXPECT_EQ(w.BevelButton17.Enabled(), e.continuer);
        EXPECT_EQ(w.BevelButton16.Enabled(), e.autreSon);
        // Must stop the test here, because back() on an empty history is undefined.
        ASSERT_FALSE(DialogService::history().empty());
        EXPECT_EQ(DialogService::history().back().kind, e.dernier);
        EXPECT_EQ(DialogService::unansweredCount(), 0);
        // Compared as strings, since == on two char pointers compares addresses. The label must
        // match the table text exactly, or the icon check is silently skipped.
        if (std::string(e.quoi) == "other sound, longer") {
            EXPECT_EQ(w.BevelButton16.Icon(), alerte);
        }
        if (std::string(e.quoi) == "other sound, same length") {
            EXPECT_EQ(w.BevelButton16.Icon(), tick);
        }
    }
    EXPECT_EQ(w.BevelButton15.Icon(), tick);

    // Read in place, the movie's own sound: the movie is the sound source, with its name and length.
    w.RadioButton4.Push();
    w.BevelButton17.Push();
    EXPECT_FALSE(w.importSon);
    EXPECT_EQ(w.fson.path(), film);
    EXPECT_EQ(w.fsonName, QStringLiteral("film.wav"));
    EXPECT_EQ(w.fsonTaille, QString::number(fs::file_size(film)));
    EXPECT_TRUE(app().video);
    // Records the video page as the one to go back to, since the sound step was reached from page
    // 6.
    EXPECT_EQ(w.pageRetour, 6);
    EXPECT_FALSE(w.PlasticButtonClass1.Enabled());
    EXPECT_NE(w.convertSon.State(), fw::Thread::NotRunning);
    // Only the start of the thread matters here; it is killed so that no creation runs on after
    // the test.
    w.convertSon.Kill();
}

TEST_F(PagesDemarrage, CreationAfterAFailedOneStartsItsStepsAfresh)
{
    WinOpen& w = WinOpen::instance();
    // Stands in for an earlier creation that stopped partway, with three steps already shown.
    for (int i = 0; i < 3; ++i) w.bulleCreation();
    w.PagePanel1.setValue(3);
    // Set by hand because page 3 is reached here without going through the project chooser.
    w.f = fw::FolderItem(scratch() / "Neuf.orvalune");
    DialogService::answerNext(DialogAnswer::choosePath(ton));
    w.BevelButton3.Push();
    // convertSon has not run yet: the steps were reset before it starts.
    EXPECT_LE(w.positionBulle, 1);
    // Index 2 is the third step, which the three calls above had reached; grey shows it is pending
    // again.
    EXPECT_EQ(w.infoCrea[2]->TextColor(), fw::Color(127, 127, 127));
    w.convertSon.Kill();
}

}  // namespace

namespace {

using namespace orvtest;

// Derives straight from Ouverture: the opening here runs to its end, so the thread-stopping helper
// isn't needed.
class MenuRecentsDemarrage : public Ouverture {};

TEST_F(MenuRecentsDemarrage, RightClickOnTheVideoLabelListsAndOpensARecentProject)
{
    const fs::path package = creerProjet(QStringLiteral("Recent"));
    WinOpen& w = WinOpen::instance();
    // The zone must cover the label exactly, so that a right click on the text lands in it.
    EXPECT_EQ(w.zoneMenuRecents.bounds(), w.StaticText26.bounds());
    EXPECT_TRUE(w.zoneMenuRecents.isShown());
    fw::ContextualMenu base;
    // Fills the menu passed in. It is called directly with a point inside the zone, in place of a
    // real right click.
    ASSERT_TRUE(w.zoneMenuRecents.ConstructContextualMenu(base, 3, 3));
    // One project was created, so one entry is expected; the assertion also protects the Item(0)
    // calls below.
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.Item(0)->Text(), QStringLiteral("Recent"));
    EXPECT_TRUE(w.zoneMenuRecents.ContextualMenuAction(*base.Item(0)));
    attendreFin();
    EXPECT_TRUE(app().chargement) << messages().toStdString();
    EXPECT_EQ(app().CheminProjet.path(), package);
}

}  // namespace
