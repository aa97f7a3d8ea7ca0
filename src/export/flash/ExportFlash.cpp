/*
 * Builds the presentation folder in one pass driven by the export window's check boxes: sound
 * first, then the pictures, then the index that names them. exportFlashRun guards the whole pass
 * and Run does the steps, each polling the window's `annulation` flag and yielding between items.
 * Shapes are made by the model's dictionaries for the Flash frame, drawn into a colour and mask
 * pair, and saved through ecrirePNG. Affichage keeps the main window's display flags in the shared
 * AppState while the pictures are made. File names are the contract with the index: slides and
 * sonogram pages go by rank, all else by id.
 */
#include "export/flash/ExportFlash.h"

#include "export/flash/IndexFlash.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "export/WinExporter.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "sonogram/PageSonagramme.h"
#include "sonogram/PagesSonagramme.h"
#include "sonogram/Spectre.h"
#include "texts/tradErreurs.h"
#include "texts/tradExporter.h"

#include "model/ProjectSchema.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/TextOutputStream.h"
#include "framework/media/SoundConversion.h"
#include "framework/threads/Thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace flash {

namespace {

// Both ratios are 0.9609375 (984/1024 and 738/768), so one factor serves both axes; the minimum
// would keep the whole plan inside the frame if they came to differ.
const double kCadre = std::min(double(kLargeur) / 1024.0, double(kHauteur) / 768.0);

// The types that keep their shape as a list of points. They are drawn from the picture offset
// alone, where the other types are placed by the centre of their box.
bool pointsEnListe(const QString& type)
{
    return type == QLatin1String("polygone") || type == QLatin1String("dessin") || type == QLatin1String("bezier");
}

void remplirBlanc(fw::Picture& p)
{
    fw::Graphics& g = p.Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, p.Width(), p.Height());
}

// What the run hides of the main window's display for the slide pictures, given back on every way out (the
// end, and the window going while the thread runs).
class Affichage {
public:
    // The old values go to AppState as text rather than into this object, because annotationsSona
    // reads slot 0 back in the middle of the run.
    Affichage()
    {
        AppState& a = etat();
        a.exportAffichage[0] = QString::number(a.eyeAnno);
        a.eyeAnno = 0;
        a.exportAffichage[1] = a.eyeScenario[1] ? QStringLiteral("true") : QStringLiteral("false");
        a.eyeScenario[1] = false;
        a.exportAffichage[2] = a.eyeScenario[3] ? QStringLiteral("true") : QStringLiteral("false");
        a.eyeScenario[3] = false;
    }
    ~Affichage() { rendre(); }
    Affichage(const Affichage&) = delete;
    Affichage& operator=(const Affichage&) = delete;

    // Runs once, whichever comes first: the explicit call at the end of executer or the destructor
    // when the run is unwound. The flags come back even when the main window is closed; the model
    // refresh needs the window.
    void rendre()
    {
        if (rendu_) return;
        rendu_ = true;
        AppState& a = etat();
        a.eyeAnno = a.exportAffichage[0].toInt();
        a.eyeScenario[1] = a.exportAffichage[1] == QLatin1String("true");
        a.eyeScenario[3] = a.exportAffichage[2] == QLatin1String("true");
        if (!WinGen::isOpen()) return;
        WinGen& g = WinGen::instance();
        g.affBlock = true;
        // The run has called these same model functions for its own slides and for the Flash frame
        // size. They are called again here for the window's current time and slide, so that the
        // window does not go on with the run's state.
        const double t = WinGen::SoundPlayerPosition(-1);
        g.calculSonagramme(t, false);
        dict::listeAnno(t, g.diapo, -1);
        dict::listeFonctions(g.diapo);
        dict::MAJAnnoFonctions(-1, -1);
        g.affBlock = false;
    }

private:
    bool rendu_ = false;
};

// One export into the folder `f` of the window. The folder path is taken once at construction, so
// a later change of `f` does not split the output.
class Run {
public:
    Run(WinExporter& w) : w_(w), a_(etat()), dossier_(w.f ? w.f->AbsolutePath() : QString()) {}

    void executer()
    {
        progression(0, 0, tradExporter::TE30());
        w_.StaticText2.Refresh();
        const QString data = dossier_ + QStringLiteral("/data");
        for (const char* d : {"", "/annotations", "/diapositives", "/marqueurs", "/sonagramme", "/fonctionsA", "/fonctionsS"})
            QDir().mkpath(data + QLatin1String(d));

        // The sound comes before the index because reglagesIndex reads the size of the finished
        // audio.mp3. It also comes before Affichage, so the main window keeps its display during
        // the encoding.
        son(data);
        Affichage affichage;
        // Cancelling is tested again before each step, since a step that stops early simply
        // returns and leaves the flag as the only sign.
        if (!arrete() && w_.CheckBox1.Value()) diapositives();
        if (!arrete() && w_.CheckBox50.Value()) annotationsDiapo();
        if (!arrete() && w_.CheckBox52.Value()) fonctions(false);
        if (w_.CheckBox2.Value()) {
            if (!arrete() && a_.SonnaDisponible) pagesSonagramme();
            if (!arrete() && w_.CheckBox51.Value()) annotationsSona(affichage);
        }
        if (!arrete() && w_.CheckBox53.Value()) fonctions(true);
        if (!arrete() && w_.CheckBox54.Value() && !dict::marqueurListe.empty()) marqueurs();
        // A cancelled export writes no index naming pictures it never made.
        if (!arrete()) index(data);
        // Gives the display back before exportFlashRun goes on to finExport; the destructor then
        // finds nothing left to do.
        affichage.rendre();
    }

private:
    bool arrete() const { return w_.annulation; }
    fw::Database& db() { return *a_.dbProjet; }
    QString fichier(const char* dossier, int n, const char* ext) const
    {
        return dossier_ + QStringLiteral("/data/") + QLatin1String(dossier) + QLatin1Char('/') + QString::number(n) + QLatin1String(ext);
    }

    void progression(int maximum, int valeur, const QString& texte)
    {
        w_.ProgressBar1.setMaximum(maximum);
        w_.ProgressBar1.setValue(valeur);
        w_.StaticText2.setText(texte);
    }
    void valeur(int v) { w_.ProgressBar1.setValue(v); }

    void son(const QString& data)
    {
        static const int debits[3] = {128, 192, 256};
        // The menu row picks the bitrate, and the clamp covers a menu without a selection: row -1
        // gives 128, row 1 gives 192.
        const int debit = debits[std::clamp(w_.PopupMenu10.ListIndex(), 0, 2)];
        const QString source = a_.cheminAudio.AbsolutePath();
        // Called again and again during the conversion and the encoding: it lets the interface
        // run, then answers false once the export is cancelled, which makes encoderMP3 give up.
        const QString raison = encoderMP3(source, data + QStringLiteral("/audio.mp3"), debit, [this] {
            fw::loopYield();
            return !arrete();
        });
        // A cancelled encoding also returns a reason, but it is the user's own choice and raises
        // no alert. A real failure is logged and shown, and the export still goes on to the
        // pictures.
        if (raison.isEmpty() || arrete()) return;
        erreurs::journal(QStringLiteral("WinExporter.exportFlash"), 0, source + QStringLiteral(": ") + raison);
        a_.messageAlert(erreurs::message(tradErreurs::TconversionImpossible(), source, raison),
                        QStringLiteral("(WinExporter.exportFlash)"), 0);
    }

    void diapositives()
    {
        WinGen& g = WinGen::instance();
        // The index runs this same selection in the same order and numbers its pages by rank. A
        // change to the filter or the order here must be made there too, or the page names will
        // point at the wrong pictures.
        auto rs = db().SQLSelect(QStringLiteral("select * from diapositives where ") + QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC"));
        const int N = rs ? rs->RecordCount() : 0;
        w_.ProgressBar1.setMaximum(N);
        for (int n = 1; rs && !rs->EOF_(); ++n, rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            dict::aFlashShape.fresh(id);
            dict::aFlashMaskShape.fresh(id);
            valeur(n);
            w_.StaticText2.setText(tradExporter::TE31() + QLatin1Char(' ') + QString::number(n) + QLatin1Char('/') + QString::number(N));
            const int zoom = rs->IdxField(13).IntegerValue();
            const double debut = rs->IdxField(6).DoubleValue();
            dict::listeAnno(debut, id, debut);
            dict::listeFonctions(id);
            // When no picture comes back, no file is written but `n` still advances, so the
            // following slides keep the rank the index gives them.
            if (auto p = g.dessinCPlan(debut, id, debut, echelle(zoom), kLargeur, kHauteur, zoom))
                p->Save(fichier("diapositives", n, ".jpg"), QStringLiteral("JPEG"));
            if (arrete()) return;
            fw::loopYield();
        }
    }

    // The colour picture and its mask, both of the full frame. One pair is reused for all the
    // items of a step, so blanchir must run before each drawing or the previous item would show
    // through.
    struct Paire {
        fw::Picture couleur{kLargeur, kHauteur, 32};
        fw::Picture masque{kLargeur, kHauteur, 32};
        void blanchir()
        {
            remplirBlanc(couleur);
            remplirBlanc(masque);
        }
        // The same anchor for both, so that the mask covers exactly the shape drawn in colour.
        void dessiner(const fw::Group2DPtr& c, const fw::Group2DPtr& m, int x, int y)
        {
            couleur.Graphics().DrawObject(c, x, y);
            masque.Graphics().DrawObject(m, x, y);
        }
    };

    void annotationsDiapo()
    {
        // The counter runs from 0, so the last item, size - 1, fills the bar.
        progression(int(dict::annoListe.size()) - 1, 0, tradExporter::TE43());
        Paire p;
        dict::MAJAnnoFonctions(kLargeur, kHauteur);
        for (std::size_t k = 0; k < dict::annoListe.size() && !arrete(); ++k) {
            valeur(int(k));
            const int id = dict::annoListe[k];
            const dict::Record* A = dict::aProprietes.find(id);
            // Field 26 at -1 marks an annotation of the sonogram; those are left to
            // annotationsSona, which writes into the same folder.
            if (A && fw::toInt(A->real(26)) != -1) {
                // An annotation of a slide gone: zoom 50 and no offset.
                const int diapo = A->integer(0);
                const dict::Record* S = dict::dProprietes.find(diapo);
                const int zoom = S ? S->integer(13) : 50;
                const double F = echelle(zoom), ox = S ? S->real(7) : 0.0, oy = S ? S->real(8) : 0.0;
                p.blanchir();
                const bool points = pointsEnListe(A->text(10));
                // The picture offset is added before the fraction is dropped, so 10.6 with an
                // offset of 20.5 gives 31, not 30.
                const int X0 = points ? int(ox) : int(A->real(4) + ox);
                const int Y0 = points ? int(oy) : int(A->real(5) + oy);
                const int w = A->integer(6), h = A->integer(7);
                dict::aFlashShape.ref(diapo);
                dict::aFlashMaskShape.ref(diapo);
                // Two calls for each annotation, the last argument 0 for the colour shape and 1
                // for the mask. The results are not returned but read back by id from aFlashShape
                // and aFlashMaskShape.
                dict::createAnno(diapo, id, zoom, false, false, kLargeur, kHauteur, 0);
                dict::createAnno(diapo, id, zoom, false, false, kLargeur, kHauteur, 1);
                // A box is anchored at its centre. At zoom 50, a left edge of 100 and a width of
                // 56 give a centre of 128, which place turns into 122.
                const int x = points ? place(X0, F) : place(X0 + w / 2.0, F);
                const int y = points ? place(Y0, F) : place(Y0 + h / 2.0, F);
                p.dessiner(dict::aFlashShape.ref(diapo).Value(id), dict::aFlashMaskShape.ref(diapo).Value(id), x, y);
                ecrirePNG(p.couleur, p.masque, fichier("annotations", id, ".png"));
            }
            fw::loopYield();
        }
    }

    // The page length in force, else the one worked out from the project. reglagesIndex makes the
    // same choice, which keeps the page count of the index equal to the number of pictures
    // written.
    int taillePage() const
    {
        return a_.SonnaTaillePage > 0 ? a_.SonnaTaillePage : sonagramme::taillePageProjet(*a_.dbProjet);
    }

    void pagesSonagramme()
    {
        const int N = nombrePages(a_.dureeMax, taillePage());
        w_.ProgressBar1.setMaximum(N);
        for (int page = 1; page <= N && !arrete(); ++page) {
            valeur(page);
            w_.StaticText2.setText(tradExporter::TE32() + QLatin1Char(' ') + QString::number(page) + QLatin1Char('/') + QString::number(N));
            fw::Picture image(kLargeur, kHauteur, 32);
            // A page without its tile (a sonogram of a shorter sound) stays white.
            if (const auto tuile = cachesSonagramme().imageSonagramme[page])
                image.Graphics().DrawPicture(*tuile, 0, 0, kLargeur, kHauteur, 0, 0, tuile->Width(), tuile->Height());
            // Pages are numbered from 1, the same number that fetched the tile.
            image.Save(fichier("sonagramme", page, ".jpg"), QStringLiteral("JPEG"));
            fw::loopYield();
        }
    }

    // The start of the sonogram page that holds t.
    double debutPage(double t) const
    {
        const int P = taillePage();
        return sonagramme::datesPage(sonagramme::pageDuTemps(t, P), P)[0];
    }

    void annotationsSona(Affichage&)
    {
        // Affichage set eyeAnno to 0 for the slide pictures; the sonogram's annotations are made
        // with the user's value again. The slot is filled by Affichage's constructor, so this step
        // must run while that object exists.
        a_.eyeAnno = a_.exportAffichage[0].toInt();
        dict::MAJAnnoFonctions(kLargeur, kHauteur);
        const double F = echelle(50);
        // Key 0 stands for the sonogram in the shape dictionaries, where slides use their own id.
        dict::aFlashShape.fresh(0);
        dict::aFlashMaskShape.fresh(0);
        Paire p;
        auto rs = db().SQLSelect(QStringLiteral("Select id from sonagramme"));
        progression(rs ? rs->RecordCount() : 0, 0, tradExporter::TE42());
        const int P = taillePage();
        for (int r = 1; rs && !rs->EOF_() && !arrete(); ++r, rs->MoveNext()) {
            valeur(r);
            const int id = rs->IdxField(1).IntegerValue();
            dict::Record* A = dict::aProprietes.find(id);
            if (A && fw::toInt(A->real(26)) == -1) {
                p.blanchir();
                // Placed on the page of its start from its times, whatever page the main window shows; the
                // model keeps the place it had.
                const dict::Record garde = *A;
                const bool points = pointsEnListe(A->text(10));
                // Without a page length there is no page to compute, and the annotation is drawn
                // at the place the model already holds.
                if (P >= 1) {
                    sonagramme::placerAnnotation(*A, debutPage(A->real(8)), 1024, P, 1.0);
                    // Moving the box does not move a shape made of points, so its list in field 33
                    // is shifted to the new left edge; an empty result leaves the list as it was.
                    if (points)
                        if (auto t = sonagramme::recalerPoints(A->text(33), A->text(10) == QLatin1String("bezier"), fw::toInt(A->real(4))))
                            A->setValue(33, *t);
                }
                // Read after the placement and before the record is put back, so these are the
                // coordinates on the annotation's own page. The shapes must be made in that same
                // interval.
                const int x = fw::toInt(A->real(4)), y = A->integer(5), w = fw::toInt(A->real(6)), h = A->integer(7);
                dict::createAnno(0, id, 50, false, false, kLargeur, kHauteur, 0);
                dict::createAnno(0, id, 50, false, false, kLargeur, kHauteur, 1);
                *A = garde;
                // Points already lie in page coordinates and the sonogram has no picture offset,
                // hence 0. A box at x 400 with a width of 112 has its centre at 456 and is placed
                // at 438.
                const int px = points ? 0 : place(x + w / 2.0, F);
                const int py = points ? 0 : place(y + h / 2.0, F);
                p.dessiner(dict::aFlashShape.ref(0).Value(id), dict::aFlashMaskShape.ref(0).Value(id), px, py);
                ecrirePNG(p.couleur, p.masque, fichier("annotations", id, ".png"));
            }
            fw::loopYield();
        }
    }

    // Serves both kinds of function pictures; `sona` picks the shape dictionaries, the scale, the
    // anchor and the folder. Each kind starts from emptied dictionaries, then goes through the
    // whole function list.
    void fonctions(bool sona)
    {
        progression(int(dict::fonctionListe.size()) - 1, 0, sona ? tradExporter::TE53() : tradExporter::TE52());
        Paire p;
        (sona ? dict::fsFlashShape : dict::fdFlashShape) = dict::ShapeDict{};
        (sona ? dict::fsFlashMaskShape : dict::fdFlashMaskShape) = dict::ShapeDict{};
        const int P = taillePage();
        for (std::size_t k = 0; k < dict::fonctionListe.size() && !arrete(); ++k) {
            valeur(int(k));
            const int id = dict::fonctionListe[k];
            if (const dict::Record* Fr = dict::fProprietes.find(id)) {
                // A function of a slide gone: zoom 50 and no offset.
                const dict::Record* S = dict::dProprietes.find(Fr->integer(26));
                const int zoom = S ? S->integer(13) : 50;
                p.blanchir();
                int X0, Y0;
                double s;
                if (sona) {
                    s = echelle(50);
                    // Its place on the page of its start, from its start time.
                    const double debut = Fr->real(18);
                    // The distance from the page start, brought to the 1024 wide page: with P at
                    // 30, a start 7.5 after the page start gives 7.5 x 1024 / 30 = 256. Without a
                    // page length the stored place is used.
                    X0 = P >= 1 ? int(((debut - debutPage(debut)) * 1024) / P) : fw::toInt(Fr->real(33));
                    Y0 = fw::toInt(Fr->real(34));
                } else {
                    s = echelle(zoom);
                    // Unlike a box annotation, a function is anchored at its stored corner, so no
                    // half width is added.
                    X0 = int(Fr->real(20) + (S ? S->real(7) : 0.0));
                    Y0 = int(Fr->real(21) + (S ? S->real(8) : 0.0));
                }
                dict::createFonction(id, zoom, kLargeur, kHauteur, 0, sona ? 1 : 0);
                dict::createFonction(id, zoom, kLargeur, kHauteur, 1, sona ? 1 : 0);
                p.dessiner((sona ? dict::fsFlashShape : dict::fdFlashShape).Value(id),
                           (sona ? dict::fsFlashMaskShape : dict::fdFlashMaskShape).Value(id), place(X0, s), place(Y0, s));
                ecrirePNG(p.couleur, p.masque, fichier(sona ? "fonctionsS" : "fonctionsA", id, ".png"));
            }
            fw::loopYield();
        }
    }

    void marqueurs()
    {
        const int N = int(dict::marqueurListe.size());
        w_.ProgressBar1.setMaximum(N - 1);
        for (int k = 0; k < N && !arrete(); ++k) {
            valeur(k);
            w_.StaticText2.setText(tradExporter::TE33() + QLatin1Char(' ') + QString::number(k) + QLatin1Char('/') + QString::number(N));
            const int id = dict::marqueurListe[std::size_t(k)];
            fw::Picture couleur(12, 22, 32), masque(12, 22, 32);
            couleur.Graphics().ForeColor = fw::Color::FromText(dict::mProprietes[id].text(4));
            couleur.Graphics().FillRect(0, 0, 12, 22);
            masque.Graphics().ForeColor = fw::Color(0, 0, 0);
            // After the leading 0 come the pairs (0,0), (0,22) and (12,11): a triangle pointing
            // right. Its black makes that part of the coloured rectangle opaque.
            masque.Graphics().FillPolygon(std::vector<int>{0, 0, 0, 0, 22, 12, 11});
            ecrirePNG(couleur, masque, fichier("marqueurs", id, ".png"));
            fw::loopYield();
        }
    }

    void index(const QString& data)
    {
        progression(0, 0, tradExporter::TE51());
        const QString chemin = data + QStringLiteral("/orvalune.xml");
        int erreur = 0;
        auto out = fw::TextOutputStream::Create(chemin.toStdString(), &erreur);
        if (out) {
            // The settings are gathered only now, once the sound file has its final size.
            ecrireIndex(*out, db(), reglagesIndex(w_, dossier_), [] { fw::loopYield(); });
            // Closing can fail as well as opening; both end in the same log entry and alert below.
            if (out->Close()) return;
        }
        erreurs::journal(QStringLiteral("WinExporter.FlashXML"), erreur, chemin);
        a_.messageAlert(erreurs::message(tradErreurs::TecritureImpossible(), chemin, tradErreurs::TaccesRefuse()),
                        QStringLiteral("(WinExporter.FlashXML)"), 0);
    }

    WinExporter& w_;
    AppState& a_;
    QString dossier_;
};

}  // namespace

double echelle(int zoom) { return dict::echelleDiapo(kCadre, dict::facteurZoom(zoom)); }

int place(double v, double e) { return int(v * e); }

bool ecrirePNG(fw::Picture& couleur, const fw::Picture& masque, const QString& chemin)
{
    // The mask is applied to `couleur` itself, so the caller must repaint that picture before
    // using it again.
    couleur.ApplyMask(masque);
    return couleur.Save(chemin, QStringLiteral("PNG"), -1, true);
}

QString encoderMP3(const QString& source, const QString& destination, int debit, const std::function<bool()>& ceder)
{
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (lame.isEmpty()) return QStringLiteral("lame introuvable");
    // The directory and the AIFF in it go away when the function returns, on failure too.
    QTemporaryDir temp;
    if (!temp.isValid()) return temp.errorString();
    const QString aiff = temp.filePath(QStringLiteral("son.aiff"));
    // Any sound or movie that FFmpeg reads: lame itself reads only plain sound files.
    const fw::MediaResult r = fw::convertSoundToAiff(source, aiff, fw::SoundFormat{}, [&](double) { return !ceder || ceder(); });
    if (!r) return erreurs::raisonMedia(r);
    // An older file is removed first, so that the size test at the end can only be met by what
    // lame writes now.
    QFile::remove(destination);
    QProcess p;
    // Merging the channels puts lame's error text into the output read below, which becomes the
    // reason returned.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(lame, {QStringLiteral("--silent"), QStringLiteral("-b"), QString::number(debit), aiff, destination});
    if (!p.waitForStarted()) return p.errorString();
    while (!p.waitForFinished(20)) {
        // waitForFinished also returns false when the process has already ended, not only after
        // its 20 ms; without this test the loop would never leave.
        if (p.state() == QProcess::NotRunning) break;
        if (ceder && !ceder()) {
            p.kill();
            // Waits for the killed process to be gone before its partial file is removed and the
            // QProcess is destroyed.
            p.waitForFinished();
            QFile::remove(destination);
            return QStringLiteral("annulé");
        }
    }
    const QString sortie = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("lame: ") + (sortie.isEmpty() ? QString::number(p.exitCode()) : sortie);
    // A normal exit is not enough: a missing file has size 0 and counts as a failure, just as an
    // empty one does.
    if (QFileInfo(destination).size() <= 0) return QStringLiteral("lame: ") + destination;
    return {};
}

void exportFlashRun(WinExporter& w)
{
    // The window going while the thread runs unwinds it through here: the guides and the preferences the run
    // put aside come back then too.
    struct Garde {
        WinExporter& w;
        bool fini = false;
        ~Garde()
        {
            if (!fini) w.finInterrompue();
        }
    } garde{w};
    if (w.f && etat().dbProjet && WinGen::isOpen()) Run(w).executer();
    // Set before finExport, so that exactly one ending is started by this function: the normal one
    // here, or finInterrompue from the guard if the run was unwound. With no folder, project or
    // main window, the run is skipped but the normal ending still takes place.
    garde.fini = true;
    w.finExport(exportation::Tache::exportFlash);
}

}  // namespace flash
