#include "export/FilsExport.h"

#include "export/CodecsFilm.h"
#include "export/TexteDonnees.h"
#include "export/WinExporter.h"
#include "export/flash/ExportFlash.h"
#include "export/openmusic/ListeOpenMusic.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "stores/Version.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradExporter.h"

#include "framework/core/Heap.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/io/TextOutputStream.h"
#include "framework/media/Movie.h"
#include "framework/media/MovieExport.h"
#include "framework/media/PictureSequence.h"
#include "framework/media/SoundExport.h"
#include "framework/threads/Thread.h"

#include <QDateTime>
#include <QLocale>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace exportation {

namespace {

// The state every movie and picture export takes over for its run, given back on every way out: its end, a
// cancel, a failure, and the window going while it runs (the thread is then unwound through here).
class Session {
public:
    Session(WinExporter& w, Tache t, std::function<void()> modeleRendu)
        : w_(w), t_(t), eyeFct_(etat().eyeFct), modeleRendu_(std::move(modeleRendu))
    {
        etat().eyeFct = 1;
    }
    ~Session()
    {
        if (fini_) return;
        rendre();
        w_.finInterrompue();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The end sequence: the model and the display modes back, then the window's end (guides, preferences, the
    // notice, the window closed while it shows its progress page).
    void finir()
    {
        rendre();
        fini_ = true;
        w_.finExport(t_);
    }

private:
    void rendre()
    {
        WinGen* g = WinGen::isOpen() ? &WinGen::instance() : nullptr;
        if (g) g->affBlock = true;
        if (modeleRendu_) modeleRendu_();
        if (g) {
            const double x = WinGen::SoundPlayerPosition(-1);
            dict::listeAnno(x, g->diapo, -1);
            dict::listeFonctions(g->diapo);
            dict::curseurActuelSuivant(WinGen::SoundPlayerPosition(-1));
        }
        etat().eyeFct = eyeFct_;
        if (g) g->affBlock = false;
    }

    WinExporter& w_;
    Tache t_;
    int eyeFct_;
    std::function<void()> modeleRendu_;
    bool fini_ = false;
};

// An export draws each slide once and goes on: the pictures it draws go as it goes, within a little more than what
// the run kept before its drawing started (its movie's frames included), rather than filling the picture budget.
constexpr std::size_t kPicturesEnPlus = std::size_t(16) << 20;

// A failure told once, with the file it concerns.
void signaler(const QString& titre, const QString& chemin, const QString& raison, const char* lieu)
{
    erreurs::journal(QString::fromLatin1(lieu), 0, chemin + QStringLiteral(": ") + raison);
    etat().messageAlert(erreurs::message(titre, chemin, raison), QString(), 0);
}

struct Taille {
    int W, H;
};

Taille tailleLigne(int ligne)
{
    switch (ligne) {
    case 0: return {320, 240};
    case 1: return {800, 600};
    default: return {1024, 768};
    }
}

// The slide in force at t: the last one starting before t; before the first slide's start, the first slide.
struct Diapo {
    int id = 0;
    double debut = 0;
    int zoom = 50;
};
std::optional<Diapo> diapoA(double t)
{
    fw::Database& db = *etat().dbProjet;
    auto rs = db.SQLSelect(QStringLiteral("select id,debut,zoom from diapositives where debut<") + fw::Str(t) +
                           QStringLiteral(" order by debut DESC"));
    if (rs && rs->EOF_()) rs = db.SQLSelect(QStringLiteral("select id,debut,zoom from diapositives order by debut ASC"));
    if (!rs || rs->EOF_()) return std::nullopt;
    return Diapo{rs->IdxField(1).IntegerValue(), rs->IdxField(2).DoubleValue(), rs->IdxField(3).IntegerValue()};
}

// ---- Movies.

struct Film {
    bool sona = false;       // the sonogram, else the slide plan
    bool quicktime = true;   // the QuickTime page's settings, else the iPod movie's
};

void filmRun(WinExporter& w, Tache tache, Film film)
{
    AppState& a = etat();
    WinGen& g = WinGen::instance();
    w.StaticText2.setText(tradExporter::TE20());
    w.StaticText2.Refresh();

    // The sizes: the content W x H, the track F_W x F_H (the strip adds 150 rows under the content).
    const Taille c = film.quicktime ? tailleLigne(w.PopupMenu6.ListIndex()) : Taille{320, 240};
    const bool bande = film.quicktime && w.CheckBox7.Value();
    const int W = c.W, H = c.H, FW = W, FH = bande ? H + 150 : H;

    std::function<void()> modeleRendu;
    if (film.sona)
        modeleRendu = [&g] {
            dict::MAJAnnoFonctions(g.cSonagramme.Width(), g.cSonagramme.Height());
            g.calculSonagramme(-1, false);
        };
    else
        modeleRendu = [] { dict::MAJAnnoFonctions(-1, -1); };
    Session session(w, tache, modeleRendu);

    const char* lieu = film.sona ? (film.quicktime ? "(WinExporter.exportQTSona)" : "(WinExporter.exportIpodSona)")
                                 : (film.quicktime ? "(WinExporter.exportQT)" : "(WinExporter.exportIpod)");
    const QString chemin = w.f ? w.f->AbsolutePath() : QString();

    // The range: the excerpt selection when the excerpt button is down, else the whole sound.
    double s = 0, e = a.dureeMax;
    if (g.BevelButton91.Value()) {
        s = a.debutFin[0];
        e = a.debutFin[1];
    }
    const double d = e - s;

    fw::MovieExportSettings r;
    r.width = FW;
    r.height = FH;
    r.frameRate = 20.0;
    // A QuickTime movie, or for the iPod the player's own MPEG-4 file (brand "M4V "), which holds AAC sound only.
    r.container = film.quicktime ? QByteArray("mov") : QByteArray("ipod");
    r.background = true;
    const auto codec = exportFilm::codecFilm(film.quicktime ? w.PopupMenu7.ListIndex() : 0);
    if (!codec) {
        session.finir();
        return;
    }
    r.encoder = codec->encodeur.toLatin1();
    r.qualityOption = codec->option.toLatin1();
    r.qualityValue = codec->reglage(film.quicktime ? w.Slider2.Value() : w.Slider3.Value());
    r.quality = film.quicktime ? w.Slider2.Value() : w.Slider3.Value();
    r.iPod = !film.quicktime;
    // The sound: AAC encoded from the project's sound straight into the movie, or the sound as it is.
    const bool aac = w.CheckBox6.Value();
    const std::shared_ptr<fw::Movie> source = aac ? w.mAAC : a.m;
    if (source && source->HasSound()) {
        r.soundFile = source->Path();
        r.soundStart = s;
        r.soundDuration = d;
        r.sound.pcm = !aac && film.quicktime;
        for (const fw::MovieTrack& piste : source->Tracks())
            if (piste.MediaType == QLatin1String("soun")) {
                if (!aac) r.sound.sampleRate = piste.SampleRate;
                r.sound.channels = std::clamp(piste.Channels, 1, 2);
                break;
            }
    }
    r.userData = {{QByteArray("\xA9" "cpy"), g.inspecteur.EditField44.Text()},
                  {QByteArray("\xA9" "day"), g.inspecteur.StaticText75.Text()},
                  {QByteArray("\xA9" "dir"), g.inspecteur.EditField44.Text()},
                  {QByteArray("\xA9" "inf"), g.inspecteur.EditField46.Text()}};

    fw::MovieExporter film_;
    if (fw::MediaResult o = film_.open(chemin, r); !o) {
        signaler(tradErreurs::TfilmNonExporte(), chemin, erreurs::raisonMedia(o), lieu);
        session.finir();
        return;
    }
    const fw::PictureBudget::Restraint retenue(kPicturesEnPlus);
    bool echec = false;
    const auto ajouter = [&](const fw::Picture& p) {
        if (echec) return;
        if (fw::MediaResult o = film_.appendPicture(p.composite()); !o) {
            echec = true;
            film_.cancel();
            signaler(tradErreurs::TfilmNonExporte(), chemin, erreurs::raisonMedia(o), lieu);
        }
    };

    dict::MAJAnnoFonctions(W, H);
    const auto debut = std::chrono::steady_clock::now();
    w.ProgressBar1.setMaximum(fw::toInt(100 * d));
    w.StaticText3.setVisible(true);

    // Before the first frame: the first page when asked.
    if (film.quicktime ? w.CheckBox8.Value() : w.CheckBox11.Value())
        ajouter(*(film.quicktime ? w.dessinPage1(FW, FH) : w.dessinPage1B(FW, FH)));

    const double k = std::min(W / 1024.0, H / 768.0);
    bool annule = false;
    // The pages each slide reads and lets go free their memory in the heaps of the threads that read and drew
    // them, which keep it: given back every second of movie, a movie of many pages holds what a few take.
    constexpr int kImagesParRendu = 20;
    int images = 0;
    double t = s;
    do {
        t += 0.05;
        if (film.sona && t > a.dureeMax) {
            fw::loopYield();
            continue;
        }
        w.ProgressBar1.setValue(fw::toInt(100 * (t - s)));
        const double ecoulees = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        const double reste = secondesRestantes(ecoulees, t - s, d);
        w.StaticText3.setText(reste > 0 ? tradExporter::TtempsRestant() + QLatin1Char(' ') + WinExporter::timeIntegerString(int(std::ceil(reste)))
                                        : QString());

        std::shared_ptr<fw::Picture> vue;
        if (film.sona) {
            g.calculSonagramme(t, false);
            vue = g.dessinCSonagramme(t, 0, 0.0, k, W, H, 50);
        } else {
            dict::curseurActuelSuivant(t);
            const auto diapo = diapoA(t);
            if (diapo) {
                dict::listeAnno(t, diapo->id, diapo->debut);
                dict::listeFonctions(diapo->id);
                vue = g.dessinCPlan(t, diapo->id, diapo->debut, dict::echelleDiapo(k, dict::facteurZoom(diapo->zoom)),
                                    W, H, diapo->zoom);
            }
        }
        if (!vue) {
            vue = std::make_shared<fw::Picture>(W, H, 32);
            vue->Graphics().ForeColor = fw::Color(255, 255, 255);
            vue->Graphics().FillRect(0, 0, W, H);
            vue->Graphics().end();
        }
        if (bande) {
            fw::Picture cadre(FW, FH, 32);
            cadre.Graphics().DrawPicture(*vue, 0, 0);
            if (auto sc = g.dessinCScenario(W, 150, t, nullptr, true)) cadre.Graphics().DrawPicture(*sc, 0, H);
            cadre.Graphics().end();
            ajouter(cadre);
        } else {
            ajouter(*vue);
        }
        if (w.annulation) {
            annule = true;
            break;
        }
        if (++images % kImagesParRendu == 0) fw::giveBackFreeHeapPages();
        fw::loopYield();
    } while (e > t && !echec);

    if (!annule && !echec) {
        // After the last frame: the end page.
        ajouter(*WinExporter::dessinPageFin(FW, FH));
        if (!echec)
            if (fw::MediaResult o = film_.finish(); !o) {
                echec = true;
                signaler(tradErreurs::TfilmNonExporte(), chemin, erreurs::raisonMedia(o), lieu);
            }
    } else {
        // Nothing of a cancelled movie stays.
        film_.cancel();
    }
    session.finir();
}

// The sound check before a movie with AAC sound: the project's sound must decode; its samples then go through
// the AAC encoder straight into the movie, with no file in between.
void audioRun(WinExporter& w)
{
    w.StaticText2.setText(tradExporter::TE9());
    w.ProgressBar1.setMaximum(0);
    w.StaticText2.Refresh();
    const std::shared_ptr<fw::Movie> m = etat().m;
    QString raison;
    if (!m || !m->HasSound()) {
        raison = tradErreurs::TsansSon();
    } else if (fw::MediaResult r = fw::checkAacSource(m->Path()); !r) {
        erreurs::journal(QStringLiteral("WinExporter.exportAudio"), r.code, r.text);
        raison = erreurs::raisonMedia(r);
    }
    w.mAAC = raison.isEmpty() ? m : nullptr;
    w.ProgressBar1.setMaximum(100);
    w.conversionAACTerminee(raison.isEmpty(), raison);
}

// ---- Picture sequences.

void imagesRun(WinExporter& w, Tache tache, bool sona)
{
    AppState& a = etat();
    WinGen& g = WinGen::instance();
    const bool tout = !w.CheckBox5.Value();
    const Taille c = tailleLigne(w.PopupMenu4.ListIndex());
    const bool jpeg = w.PopupMenu5.ListIndex() == 0;

    std::function<void()> modeleRendu = [&a, &g, tout, sona] {
        if (tout) {
            a.eyeAnno = fw::Val(a.exportAffichage[0]);
            g.inspecteur.CheckBox40.setValue(fw::textEquals(a.exportAffichage[1], QStringLiteral("true")));
            g.inspecteur.CheckBox41.setValue(fw::textEquals(a.exportAffichage[2], QStringLiteral("true")));
        }
        if (sona) {
            dict::MAJAnnoFonctions(g.cSonagramme.Width(), g.cSonagramme.Height());
            g.calculSonagramme(-1, false);
        } else {
            dict::MAJAnnoFonctions(-1, -1);
        }
    };
    if (tout) {
        a.exportAffichage[0] = QString::number(a.eyeAnno);
        a.eyeAnno = 3;
        a.exportAffichage[1] = g.inspecteur.CheckBox40.Value() ? QStringLiteral("true") : QStringLiteral("false");
        a.exportAffichage[2] = g.inspecteur.CheckBox41.Value() ? QStringLiteral("true") : QStringLiteral("false");
    }
    Session session(w, tache, modeleRendu);
    const char* lieu = sona ? "(WinExporter.exportSonaIMG)" : "(WinExporter.exportIMG)";

    // The items: the slides in time order, or the shown slide; the sonogram pages, or the play position's.
    std::vector<Diapo> diapos;
    int n = 0;
    const int P = a.SonnaTaillePage;
    if (sona) {
        n = tout ? (P > 0 ? int(std::ceil(a.dureeMax / P)) : 0) : 1;
    } else {
        auto rs = a.dbProjet->SQLSelect(tout ? QStringLiteral("select id,debut,zoom from diapositives order by debut ASC")
                                             : QStringLiteral("select id,debut,zoom from diapositives where id=") +
                                                   QString::number(g.diapo));
        for (; rs && !rs->EOF_(); rs->MoveNext())
            diapos.push_back({rs->IdxField(1).IntegerValue(), rs->IdxField(2).DoubleValue(), rs->IdxField(3).IntegerValue()});
        n = int(diapos.size());
    }
    w.ProgressBar1.setMaximum(n);
    dict::MAJAnnoFonctions(c.W, c.H);

    // PNG where the old platform wrote PICT.
    fw::PictureSequence suite(w.f ? w.f->AbsolutePath() : QString(), w.texte.value(0) + QLatin1Char('-'),
                              jpeg ? fw::PictureSequence::Format::Jpeg : fw::PictureSequence::Format::Png, 3);
    const double k = std::min(c.W / 1024.0, c.H / 768.0);
    const fw::PictureBudget::Restraint retenue(kPicturesEnPlus);
    for (int i = 1; i <= n; ++i) {
        w.ProgressBar1.setValue(i);
        w.StaticText2.setText(QStringLiteral("Image %1/%2").arg(i).arg(n));
        std::shared_ptr<fw::Picture> p;
        const double position = WinGen::SoundPlayerPosition(-1);
        if (sona) {
            g.calculSonagramme(tout ? double(P * (i - 1) + 1) : -1.0, false);
            p = g.dessinCSonagramme(tout ? g.datesSonaEnCours[0] : position, 0, 0.0, k, c.W, c.H, 50);
        } else {
            const Diapo& s = diapos[std::size_t(i - 1)];
            const double t = tout ? s.debut : position;
            dict::listeAnno(t, s.id, -1);
            dict::listeFonctions(s.id);
            // The cursor of the picture's own time.
            dict::curseurActuelSuivant(t);
            p = g.dessinCPlan(t, s.id, s.debut, dict::echelleDiapo(k, dict::facteurZoom(s.zoom)), c.W, c.H, s.zoom);
        }
        fw::MediaResult r = fw::MediaResult::failure(fw::MediaError::InvalidArgument, QString());
        if (p) {
            if (tout) r = suite.write(p->composite(), i);
            else r = suite.writeNamed(p->composite(), WinGen::timeDoubleString(position).replace(QLatin1Char(':'), QLatin1Char('-')));
        }
        if (!r) {
            signaler(tradErreurs::TimagesNonExportees(), suite.filePath(i), erreurs::raisonMedia(r), lieu);
            break;
        }
        if (w.annulation) break;
        fw::loopYield();
    }
    session.finir();
}

// ---- Delimited text.

void texteRun(WinExporter& w)
{
    AppState& a = etat();
    exportTexte::Entrees e;
    e.db = a.dbProjet.get();
    e.nomPaquet = a.CheminProjet.Name();
    e.cheminPaquet = a.CheminProjet.AbsolutePath();
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QLocale l;
    e.ligneVersion = QStringLiteral("Orvalune - ") + Version::texte() + QStringLiteral(" - ") +
                     l.toString(maintenant.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                     l.toString(maintenant.time(), QLocale::ShortFormat);
    e.separateur = exportTexte::separateur(w.PopupMenu8.ListIndex(), w.PopupMenu8.Text());
    e.cle = [&w](int k) { return k >= 0 && k < kNombreCles && w.ListBoxTXT.elementsBool[std::size_t(k)]; };
    e.dureeMax = a.dureeMax;
    e.taillePage = a.SonnaTaillePage;
    e.ceder = [] { fw::loopYield(); };
    const QString chemin = w.f ? w.f->AbsolutePath() : QString();
    const char* lieu = "(WinExporter.exportDataTXT)";

    QString erreur;
    const auto lignes = e.db ? exportTexte::lignes(e, &erreur) : std::nullopt;
    bool ecrit = false;
    if (lignes) {
        int code = 0;
        if (auto sortie = fw::TextOutputStream::Create(chemin.toStdString(), &code)) {
            sortie->Write(QString(QChar(0xFEFF)));
            for (const QString& ligne : *lignes) sortie->WriteLine(ligne);
            ecrit = sortie->Close();
            if (!ecrit) erreur = erreurs::raisonEcriture(sortie->LastErrorCode());
        } else {
            erreur = erreurs::raisonEcriture(code);
        }
    }
    if (!ecrit) {
        // No half-written file is left for a complete one.
        std::error_code ec;
        std::filesystem::remove(chemin.toStdString(), ec);
        signaler(tradErreurs::TecritureImpossible(), chemin, erreur, lieu);
    }
    w.finExport(Tache::exportDataTXT);
}

}  // namespace

double secondesRestantes(double ecoulees, double fait, double total)
{
    if (!(fait > 0)) return 0;
    return ecoulees * total / fait - ecoulees;
}

Ecrivain ecrivainDuProgramme(Tache t)
{
    switch (t) {
    case Tache::exportQT: return [](WinExporter& w) { filmRun(w, Tache::exportQT, {false, true}); };
    case Tache::exportIpod: return [](WinExporter& w) { filmRun(w, Tache::exportIpod, {false, false}); };
    case Tache::exportQTSona: return [](WinExporter& w) { filmRun(w, Tache::exportQTSona, {true, true}); };
    case Tache::exportIpodSona: return [](WinExporter& w) { filmRun(w, Tache::exportIpodSona, {true, false}); };
    case Tache::exportAudio:
    case Tache::exportAudioSona: return [](WinExporter& w) { audioRun(w); };
    case Tache::exportIMG: return [](WinExporter& w) { imagesRun(w, Tache::exportIMG, false); };
    case Tache::exportSonaIMG: return [](WinExporter& w) { imagesRun(w, Tache::exportSonaIMG, true); };
    case Tache::exportDataTXT: return [](WinExporter& w) { texteRun(w); };
    case Tache::exportXML: return [](WinExporter& w) { w.exportXML_Run(); };
    case Tache::exportFlash: return [](WinExporter& w) { flash::exportFlashRun(w); };
    case Tache::exportOpenMusic: return [](WinExporter& w) { openmusic::exportOpenMusicRun(w); };
    default: return {};
    }
}

}  // namespace exportation
