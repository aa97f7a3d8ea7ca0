// What a user does while a project plays, heard on the sound server (the private one of make test; skipped
// where there is no sound device or no parec): a press on the time line's ruler, the next slide by its key, the
// rate slider and its "Tempo" button, a stop and a start, and a loop drawn while paused turning again and again.
// The program's one stream plays on through the gestures, the sink's monitor is never silent for more than
// 0.15 s, the new place is heard at once (and after a stop or a move while paused, nothing of the old one), and
// the counter goes on from the new place at once, neither ahead of the wall clock nor standing. Sent once to
// the test's sink as a user sends it to another output, the sound stays there through every gesture.

#include "ParcoursFixture.h"

#include "support/Souris.h"
#include "support/Ecoute.h"
#include "support/FluxTemoin.h"
#include "support/PlayClockChecks.h"

#include "mainwindow/WinGen.h"

#include "framework/media/AudioOutput.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"

#include <QAction>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace orvtest;

class LectureContinueProjet : public ParcoursSonore {
protected:

    // A press (and a drag through `par`, then the release) at a control's place: the control is the one the
    // window shows under the pointer there (no other lies over it), and it gets the events as the window
    // system hands them over.
    static void appuyer(fw::Control& c, QPoint p, std::initializer_list<QPoint> par = {})
    {
        QWidget* w = c.widget();
        ASSERT_TRUE(w);
        QWidget* haut = w->window();
        QWidget* sous = haut->childAt(w->mapTo(haut, p));
        ASSERT_TRUE(sous == w || w->isAncestorOf(sous))
            << "another control lies over it: " << (sous ? sous->metaObject()->className() : "none") << " "
            << (sous ? sous->objectName().toStdString() : std::string()) << " at " << p.x() << "," << p.y();
        pointeur(w, QEvent::MouseButtonPress, p);
        QPoint dernier = p;
        for (QPoint q : par) pointeur(w, QEvent::MouseMove, dernier = q);
        pointeur(w, QEvent::MouseButtonRelease, dernier);
    }
    static void touche(int cle, Qt::KeyboardModifiers mod)
    {
        orvtest::frapper(WinGen::instance().widget(), cle, QString(), mod);
    }
    static double temps() { return WinGen::SoundPlayerPosition(-1); }
    // The counter followed through `n` turns of a loop from `lo` (a turn: a step back of more than `saut`): it
    // stays in [lo, plafond) and never stands longer than the device's buffer and a little.
    void suivreLesTours(double lo, double plafond, double saut, int n, std::chrono::seconds limite)
    {
        int tours = 0;
        double dernier = temps();
        auto bouge = SteadyClock::now();
        ASSERT_TRUE(runUntil(
            [&] {
                const double t = temps();
                if (t < dernier - saut) ++tours;
                if (t != dernier) bouge = SteadyClock::now();
                EXPECT_LT(secondsSince(bouge), 0.35) << "the counter stands at " << t;
                EXPECT_GE(t, lo - 1e-9);
                EXPECT_LT(t, plafond);
                dernier = t;
                return tours >= n || HasFailure();
            },
            limite));
    }
    static void placer(double t) { app().m->Time(t); }
    // The x of time t on the time line (zoom 1, not scrolled).
    static int xDe(double t)
    {
        const WinGen& g = WinGen::instance();
        return int(t * g.cScenario.Width() / app().dureeMax) + 1;
    }

    // For `duree` after a gesture made at `depuis` that sent the play head to `de`, at `vitesse`: the counter
    // never ahead of the wall clock, and behind it by no more than what the device still held of the old place
    // (its buffer, 0.1 s) and the program's own part (the new place decoded), stretched by the machine's
    // slowness as last measured (lenteur_).
    void suivre(const char* geste, SteadyClock::time_point depuis, double de, double vitesse,
                std::chrono::milliseconds duree = 600ms)
    {
        SCOPED_TRACE(geste);
        double dernier = temps();
        EXPECT_NEAR(dernier, de, 0.05);
        const auto jusque = SteadyClock::now() + duree;
        while (SteadyClock::now() < jusque) {
            runFor(10ms);
            const double avant = secondsSince(depuis);
            const double t = temps();
            const double apres = secondsSince(depuis);
            EXPECT_GE(t, dernier - 1e-9) << "the counter went back";
            dernier = t;
            EXPECT_LE(t, de + vitesse * apres + 0.05) << apres << " s after";
            EXPECT_GE(t, de + vitesse * (avant - 0.1 - 0.15 * lenteur_) - 0.05) << "standing " << avant << " s after";
        }
        EXPECT_TRUE(app().m->UsesAudioDevice());
        if (!flux_.isEmpty()) {
            EXPECT_EQ(Ecoute::fluxDuProgramme(), flux_) << "the one stream plays on";
        }
    }

    // The program started as main starts it, with the project `nom` made through the start window's pages from
    // a sound of two tones, 440 Hz then 1500 Hz from 8 s on, the sonogram question answered.
    void creerDeuxTons(const char* nom, double secondes)
    {
        ASSERT_NO_FATAL_FAILURE(demarrer());
        const fs::path son = scratch() / "deux.wav";
        writeWavTone(son, {.seconds = secondes, .frequency = 440.0, .secondFrom = 8.0, .secondFrequency = 1500.0});
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / (std::string(nom) + ".orvalune"), son));
        ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    }

    // A loop drawn on the ruler from `de` to `a` (seconds on tenths), the pointer pressed and dragged a little
    // before each tenth, which the ruler rounds up to it.
    static void tracerBoucle(double de, double a)
    {
        WinGen& g = WinGen::instance();
        const auto x = [&](double t) { return int(std::floor(t * g.cScenario.Width() / app().dureeMax - 1.5)); };
        appuyer(g.cScenario, QPoint(x(de), 10), {QPoint((x(de) + x(a)) / 2, 10), QPoint(x(a), 10)});
    }

    // A loop whose bounds lie a hair past their samples in floating point (10.3 and 10.8 s: 10.3 × 44100 is
    // 454230.00000000006), on a sound whose other tone starts at the loop's end, drawn from its start and from
    // its end and played by Space at rates 0.5, 1 and 1.5: the play starts at the loop's start, nothing past its
    // end is heard, the time turns ten times and the counter never stands.
    void boucleEntendue(int taux)
    {
        ASSERT_NO_FATAL_FAILURE(demarrer());
        const double lo = 10.3, hi = 10.8;
        const fs::path son = scratch() / "boucle.wav";
        writeWavTone(son, {.seconds = 12.0, .sampleRate = taux, .frequency = 440.0, .secondFrom = hi,
                           .secondFrequency = 1500.0});
        // Read where it lies: the import would make it a 44.1 kHz sound of the package.
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Boucle.orvalune", son, false));
        ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
        WinGen& g = WinGen::instance();
        ASSERT_EQ(app().m->TimeScaleMBS(), taux);
        Ecoute ecoute;
        QString pourquoi;
        if (!ecoute.demarrer(&pourquoi)) GTEST_SKIP() << pourquoi.toStdString();
        // Played once, the program's stream brought over to the test's sink.
        touche(Qt::Key_Space, Qt::NoModifier);
        ASSERT_TRUE(g.lecture);
        ASSERT_TRUE(app().m->UsesAudioDevice());
        ASSERT_TRUE(ecoute.attirer());
        ASSERT_TRUE(runUntil([&] { return ecoute.premierSon(0.0) >= 0.0; }, 10s)) << "heard on the test's sink";
        touche(Qt::Key_Space, Qt::NoModifier);
        ASSERT_FALSE(g.lecture);
        struct Vitesse {
            int curseur;
            double taux;
        };
        for (const bool depuisLaFin : {false, true}) {
            for (const Vitesse v : {Vitesse{25, 0.5}, Vitesse{50, 1.0}, Vitesse{75, 1.5}}) {
                SCOPED_TRACE(std::string(depuisLaFin ? "drawn from its end" : "drawn from its start") + " at rate " +
                             std::to_string(v.taux));
                ASSERT_FALSE(g.lecture);
                // ■ first: the play line, back at the start, lies on the ruler elsewhere.
                appuyer(g.palette.Canvas13, QPoint(16, 16));
                if (depuisLaFin) tracerBoucle(hi, lo);
                else tracerBoucle(lo, hi);
                ASSERT_DOUBLE_EQ(std::min(app().boucle[0], app().boucle[1]), lo);
                ASSERT_DOUBLE_EQ(std::max(app().boucle[0], app().boucle[1]), hi);
                g.palette.SuperSlider3.SetValue(v.curseur);
                ASSERT_TRUE(ecoute.attendre(ecoute.marque() + 0.2));
                const double debut = ecoute.marque();
                const auto espace = SteadyClock::now();
                touche(Qt::Key_Space, Qt::NoModifier);
                ASSERT_TRUE(g.lecture) << "Space did not play";
                ASSERT_TRUE(app().m->UsesAudioDevice());
                // The device may have played already what the rate plays in the wall time since the key (the
                // key's handling goes on once the sound has started: long on a busy machine).
                const double depart = temps();
                EXPECT_GE(depart, lo - 1e-9) << "the play did not start at the loop's start";
                EXPECT_LE(depart, lo + v.taux * secondsSince(espace) + 0.01) << "the play did not start at the loop's start";
                ASSERT_NO_FATAL_FAILURE(suivreLesTours(lo, hi, (hi - lo) / 2, 10, 30s));
                touche(Qt::Key_Space, Qt::NoModifier);
                ASSERT_FALSE(g.lecture) << "Space did not pause";
                const double fin = ecoute.marque();
                ASSERT_TRUE(ecoute.attendre(fin + 0.3));
                const double passe = ecoute.premierTon(debut, 1200.0, 1800.0);
                EXPECT_LT(passe, 0.0) << "heard past the loop's end " << passe - debut << " s after Space";
                bool sons = false;
                const Ecoute::Silence s = ecoute.plusLongSilence(debut, fin, &sons);
                EXPECT_TRUE(sons);
                EXPECT_LE(s.duree, 0.15) << "silent " << s.duree << " s, " << s.debut - debut << " s in";
                if (HasFailure()) return;
            }
        }
        g.palette.SuperSlider3.SetValue(50);
    }

    QStringList flux_;
    double lenteur_ = 1.0;
};

TEST_F(LectureContinueProjet, ALoopWhoseBoundsLieAHairPastTheirSamplesTurnsAtItsEnd44100)
{
    boucleEntendue(44100);
}

TEST_F(LectureContinueProjet, ALoopWhoseBoundsLieAHairPastTheirSamplesTurnsAtItsEnd48000)
{
    boucleEntendue(48000);
}

TEST_F(LectureContinueProjet, SeeksStepsRateChangesAndLoopTurnsPlayOnWithoutSilence)
{
    // Two tones, the second from 8 s on: where a gesture lands is heard.
    ASSERT_NO_FATAL_FAILURE(creerDeuxTons("Continu", 40.0));
    WinGen& g = WinGen::instance();
    WinGenPalette& p = g.palette;
    // A project as a user has it: slides started at a pause (between two samples) and markers.
    const auto inserer = [](double t, const char* commande) {
        placer(t);
        ASSERT_TRUE(runUntil([&] { return menu(commande)->Enabled(); }, 5s)) << commande;
        menu(commande)->action()->trigger();
    };
    for (double t : {8.123456789, 17.25, 26.4}) ASSERT_NO_FATAL_FAILURE(inserer(t, "MdiapoAdd"));
    for (double t : {4.0, 12.5}) ASSERT_NO_FATAL_FAILURE(inserer(t, "MmarqueurAdd"));
    ASSERT_EQ(base().SQLSelect("select count(*) from diapositives")->IdxField(1).IntegerValue(), 4);
    ASSERT_EQ(base().SQLSelect("select count(*) from marqueurs")->IdxField(1).IntegerValue(), 2);
    placer(0.0);
    ASSERT_TRUE(runPosted());

    Ecoute ecoute;
    QString pourquoi;
    if (!ecoute.demarrer(&pourquoi)) GTEST_SKIP() << pourquoi.toStdString();
    // What a stream made afresh takes now to be heard on the test's sink: the control the new place's sound is
    // judged against, with the machine's slowness the program's own part is stretched by, measured again at the
    // pause below.
    Temoin temoin = orvtest::temoin(ecoute);
    ASSERT_GE(temoin.frais, 0.0) << "the control stream is heard on the test's sink";
    lenteur_ = temoin.lenteur;

    appuyer(p.Canvas14, QPoint(16, 16));  // ▶
    ASSERT_TRUE(g.lecture);
    ASSERT_TRUE(app().m->UsesAudioDevice());
    ASSERT_TRUE(ecoute.attirer());
    ASSERT_TRUE(runUntil([] { return temps() > 0.5; }, 10s));
    ASSERT_TRUE(runUntil([&] { return ecoute.premierSon(0.0) >= 0.0; }, 10s)) << "heard on the test's sink";
    const double debut = ecoute.marque();
    flux_ = Ecoute::fluxDuProgramme();
    if (!flux_.isEmpty()) {
        EXPECT_EQ(flux_.size(), 1) << flux_.join(QLatin1Char(' ')).toStdString();
    }

    // The new place is heard within what the device held of the old one and a little (the one stream plays on),
    // and what the sink takes for a fresh stream now.
    const auto entendu = [&](const char* geste, double ici, double vers) {
        ASSERT_TRUE(ecoute.attendre(ici + temoin.borne(0.2) + 0.3));
        const double ton = vers >= 8.0 ? ecoute.premierTon(ici, 1200.0, 1800.0) : ecoute.premierTon(ici, 350.0, 530.0);
        EXPECT_GE(ton, 0.0) << geste << ": the new place is heard";
        EXPECT_LE(ton - ici, temoin.borne(0.2)) << geste << ": heard " << ton - ici
                                                << " s after, a fresh stream of the sink's own " << temoin.frais
                                                << " s, the machine " << temoin.lenteur << " times slower than at rest";
    };
    // A press on the ruler, forwards then back.
    for (double vers : {20.0, 2.0}) {
        const double ici = ecoute.marque();
        const auto a = SteadyClock::now();
        appuyer(g.cScenario, QPoint(xDe(vers), 10));
        ASSERT_NO_FATAL_FAILURE(suivre("the ruler", a, temps(), 1.0));
        ASSERT_NO_FATAL_FAILURE(entendu("the ruler", ici, vers));
    }
    // The next slide, by its key.
    {
        const double ici = ecoute.marque();
        const auto a = SteadyClock::now();
        touche(Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_GE(temps(), 8.123456789);
        EXPECT_EQ(g.diapo, 2) << "the slide aimed at is current";
        ASSERT_NO_FATAL_FAILURE(suivre("the next slide", a, temps(), 1.0));
        ASSERT_NO_FATAL_FAILURE(entendu("the next slide", ici, 8.2));
    }
    // The rate slider pressed at three quarters (one and a half times the speed), dragged back to the middle;
    // then "Tempo" back to normal speed.
    {
        const int l = p.SuperSlider3.Width(), h = p.SuperSlider3.Height() / 2;
        const auto a = SteadyClock::now();
        appuyer(p.SuperSlider3, QPoint(l * 3 / 4, h));
        ASSERT_GT(p.SuperSlider3.value, 50);
        const double vitesse = p.SuperSlider3.value / 50.0;
        ASSERT_NO_FATAL_FAILURE(suivre("a faster rate", a, temps(), vitesse));
        appuyer(p.SuperSlider3, QPoint(l * 3 / 4, h), {QPoint(l * 2 / 3, h), QPoint(l * 3 / 5, h)});
        ASSERT_NO_FATAL_FAILURE(suivre("the rate dragged", SteadyClock::now(), temps(), p.SuperSlider3.value / 50.0));
        const auto b = SteadyClock::now();
        appuyer(p.AquaButton48, QPoint(10, 8));
        EXPECT_EQ(p.SuperSlider3.value, 50);
        ASSERT_NO_FATAL_FAILURE(suivre("Tempo", b, temps(), 1.0));
    }
    const double finGestes = ecoute.marque();

    // ■ then ▶: played from the start, with nothing of where it stopped (the other tone) before it.
    {
        ASSERT_GE(temps(), 8.0);
        appuyer(p.Canvas13, QPoint(16, 16));  // ■
        ASSERT_FALSE(g.lecture);
        ASSERT_EQ(temps(), 0.0);
        temoin = orvtest::temoin(ecoute);
        ASSERT_GE(temoin.frais, 0.0) << "the control stream is heard on the test's sink";
        lenteur_ = temoin.lenteur;
        // The user's pause: the sound stopped with the key is on the recording before the start.
        ASSERT_TRUE(ecoute.attendre(ecoute.marque() + 0.25));
        const double ici = ecoute.marque();
        appuyer(p.Canvas14, QPoint(16, 16));  // ▶
        ASSERT_TRUE(g.lecture);
        ASSERT_NO_FATAL_FAILURE(entendu("▶ after ■", ici, 0.0));
        EXPECT_LT(ecoute.premierTon(ici - 0.05, 1200.0, 1800.0), 0.0) << "where it stopped is heard again";
        if (!flux_.isEmpty()) {
            flux_ = Ecoute::fluxDuProgramme();
            EXPECT_EQ(flux_.size(), 1) << "the stream held through the stop went";
        }
    }

    // A loop of 1.5 s drawn on the ruler while paused, then played: it turns without a gap.
    appuyer(p.Canvas14, QPoint(16, 16));
    ASSERT_FALSE(g.lecture);
    appuyer(g.cScenario, QPoint(xDe(31.5), 10), {QPoint(xDe(30.7), 10), QPoint(xDe(30.0), 10)});
    const double lo = std::min(app().boucle[0], app().boucle[1]), hi = std::max(app().boucle[0], app().boucle[1]);
    ASSERT_NEAR(hi - lo, 1.5, 0.2);
    placer(lo);
    // Moved while held, the sound starts on a stream of its own, made ready at the move on the output the held
    // one plays on (the test's, where it was sent); the held one goes once it plays.
    const double debutBoucle = ecoute.marque();
    appuyer(p.Canvas14, QPoint(16, 16));
    ASSERT_TRUE(g.lecture);
    if (!flux_.isEmpty()) {
        flux_ = Ecoute::fluxDuProgramme();
        EXPECT_EQ(flux_.size(), 1) << "the stream held through the pause went";
    }
    // Once the sound has started (the start from a pause is not what is watched here), the counter never
    // stands longer than the device's buffer and a little, at a turn or elsewhere.
    ASSERT_TRUE(runUntil([&] { return temps() > lo; }, 10s));
    ASSERT_NO_FATAL_FAILURE(suivreLesTours(lo, hi + 0.2 + 1e-9, 0.5, 3, 20s));
    if (!flux_.isEmpty()) {
        EXPECT_EQ(Ecoute::fluxDuProgramme(), flux_) << "the one stream plays on";
    }
    const double finBoucle = ecoute.marque();
    appuyer(p.Canvas14, QPoint(16, 16));
    ASSERT_TRUE(ecoute.attendre(finBoucle + 0.5));

    for (const auto& [quoi, de, a] : {std::tuple{"gestures", debut, finGestes}, {"loop", debutBoucle, finBoucle}}) {
        bool sons = false;
        const Ecoute::Silence s = ecoute.plusLongSilence(de, a, &sons);
        EXPECT_TRUE(sons) << quoi;
        EXPECT_LE(s.duree, 0.15) << quoi << ": silent " << s.duree << " s, " << s.debut - de << " s in";
    }
}

// Paused, the rate slider dragged to and fro and "Tempo" sound nothing, and the next ▶ plays on from the paused
// place at the slider's rate. Sent to the test's sink as a user sends the sound to another output in the
// desktop's settings, the sound stays there after a ■ while playing and after the end of the sound; a ▶ past
// the excerpt's end sounds nothing and leaves the play head at the excerpt's start.
TEST_F(LectureContinueProjet, PausedControlsSoundNothingAndTheSoundStaysOnTheOutputChosen)
{
    ASSERT_NO_FATAL_FAILURE(creerDeuxTons("Pause", 12.0));
    WinGen& g = WinGen::instance();
    WinGenPalette& p = g.palette;

    Ecoute ecoute;
    QString pourquoi;
    if (!ecoute.demarrer(&pourquoi)) GTEST_SKIP() << pourquoi.toStdString();
    appuyer(p.Canvas14, QPoint(16, 16));  // ▶
    ASSERT_TRUE(g.lecture);
    ASSERT_TRUE(app().m->UsesAudioDevice());
    ASSERT_TRUE(ecoute.attirer());  // the user's output
    ASSERT_TRUE(runUntil([] { return temps() > 0.5; }, 10s));
    ASSERT_TRUE(runUntil([&] { return ecoute.premierSon(0.0) >= 0.0; }, 10s)) << "heard on the test's sink";
    // ▶ heard at once on the test's sink, every stream of the program there: within 0.2 s of what a fresh stream
    // of the sink's own takes, measured just before the key, the program silent (temoinFrais), the 0.2 s
    // stretched by the machine's slowness then.
    Temoin temoin;
    const auto temoinAvant = [&] {
        temoin = orvtest::temoin(ecoute);
        ASSERT_GE(temoin.frais, 0.0) << "the control stream is heard on the test's sink";
        lenteur_ = temoin.lenteur;
    };
    const auto entendu = [&](const char* geste, double ici) {
        SCOPED_TRACE(geste);
        ASSERT_TRUE(ecoute.attendre(ici + temoin.borne(0.2) + 0.2));
        const double s = ecoute.premierSon(ici);
        EXPECT_GE(s, 0.0) << "heard on the output chosen";
        EXPECT_LE(s - ici, temoin.borne(0.2)) << "heard " << s - ici << " s after the key, a fresh stream of the sink's own "
                                              << temoin.frais << " s, the machine " << temoin.lenteur
                                              << " times slower than at rest";
        for (const QString& puits : Ecoute::puitsDuProgramme()) EXPECT_EQ(puits, ecoute.puits()) << "a stream elsewhere";
    };

    // ⏸, the slider dragged to and fro, "Tempo", then the slider pressed at a quarter.
    runFor(300ms);
    appuyer(p.Canvas14, QPoint(16, 16));
    ASSERT_FALSE(g.lecture);
    const double pause = ecoute.marque();
    const double tenu = temps();
    const int l = p.SuperSlider3.Width(), h = p.SuperSlider3.Height() / 2;
    for (int k = 0; k < 8; ++k) {
        appuyer(p.SuperSlider3, QPoint(l * 3 / 4, h), {QPoint(l * 2 / 3, h), QPoint(l / 2, h), QPoint(l / 3, h)});
        runFor(40ms);
    }
    appuyer(p.AquaButton48, QPoint(10, 8));
    EXPECT_EQ(p.SuperSlider3.value, 50);
    runFor(40ms);
    appuyer(p.SuperSlider3, QPoint(l / 4, h));
    ASSERT_LT(p.SuperSlider3.value, 50);
    EXPECT_FALSE(g.lecture);
    EXPECT_EQ(temps(), tenu) << "the play head stood";
    ASSERT_TRUE(ecoute.attendre(ecoute.marque() + 0.3));
    bool sons = true;
    ecoute.plusLongSilence(pause + 0.15, ecoute.marque(), &sons);
    EXPECT_FALSE(sons) << "the paused place sounded while paused";
    ASSERT_NO_FATAL_FAILURE(temoinAvant());
    const double ici = ecoute.marque();
    const auto a = SteadyClock::now();
    appuyer(p.Canvas14, QPoint(16, 16));  // ▶
    ASSERT_NO_FATAL_FAILURE(suivre("▶ at the slider's rate", a, tenu, p.SuperSlider3.value / 50.0));
    ASSERT_NO_FATAL_FAILURE(entendu("▶ after the slider", ici));
    appuyer(p.AquaButton48, QPoint(10, 8));

    // ■ while playing, then ▶.
    runFor(300ms);
    appuyer(p.Canvas13, QPoint(16, 16));
    ASSERT_FALSE(g.lecture);
    runFor(250ms);
    {
        ASSERT_NO_FATAL_FAILURE(temoinAvant());
        const double touche = ecoute.marque();
        appuyer(p.Canvas14, QPoint(16, 16));
        ASSERT_NO_FATAL_FAILURE(entendu("▶ after ■", touche));
    }

    // Played to the end of the sound, then ▶ again.
    appuyer(g.cScenario, QPoint(xDe(11.5), 10));
    ASSERT_TRUE(runUntil([&] { return !g.lecture; }, 10s)) << "the end of the sound";
    runFor(250ms);
    {
        ASSERT_NO_FATAL_FAILURE(temoinAvant());
        const double touche = ecoute.marque();
        appuyer(p.Canvas14, QPoint(16, 16));
        ASSERT_NO_FATAL_FAILURE(entendu("▶ after the end", touche));
    }

    // The excerpt from 2 s to 4 s, the play head at 6 s: ▶ sounds nothing and goes back to 2 s.
    appuyer(p.Canvas14, QPoint(16, 16));
    ASSERT_FALSE(g.lecture);
    app().debutFin = {2.0, 4.0, 0.0};
    menu("mExtrait")->action()->trigger();
    ASSERT_TRUE(app().debutFinActive);
    appuyer(g.cScenario, QPoint(xDe(6.0), 10));
    ASSERT_GE(temps(), 5.9);
    runFor(250ms);
    {
        const double touche = ecoute.marque();
        appuyer(p.Canvas14, QPoint(16, 16));
        ASSERT_TRUE(runUntil([&] { return !g.lecture; }, 2s)) << "stopped at the excerpt's end";
        EXPECT_NEAR(temps(), 2.0, 1e-3);
        ASSERT_TRUE(ecoute.attendre(touche + 0.4));
        bool entendus = true;
        ecoute.plusLongSilence(touche - 0.05, touche + 0.4, &entendus);
        EXPECT_FALSE(entendus) << "the place past the excerpt was heard";
    }

    // The window closed while playing (as a quit closes it): the sound stops with the close's first step,
    // not once the previews and the base are written.
    menu("mExtrait")->action()->trigger();
    appuyer(p.Canvas14, QPoint(16, 16));
    ASSERT_TRUE(g.lecture);
    ASSERT_TRUE(ecoute.attendre(ecoute.marque() + 0.3));
    const double fermeture = ecoute.marque();
    const auto debutFermeture = SteadyClock::now();
    g.widget()->close();
    const double duree = secondsSince(debutFermeture);
    ASSERT_TRUE(runUntil([] { return !app().WinGenOpen; }, 10s));
    ASSERT_TRUE(ecoute.attendre(ecoute.marque() + 0.3));
    EXPECT_LT(ecoute.premierSon(fermeture + 0.15), 0.0) << "heard after the close began, which took " << duree << " s";
}

}  // namespace
