// Three waits of the time line, each side by side with the raw drawing of the same work. One pass of the time
// line's picture (WinGen.dessinCScenario) with 2,000 annotations, 500 functions and 1,000 cursors at 1400 x 150,
// against QPainter drawing the same ruler, bars, cursor lines and marks (squares, discs, bars) and border, the
// cursors' ends found in one sorted pass. One pass over a project of six slides of 10 s with 5,000 annotations
// each, every one over its slide's whole span (the time line a click on a slide repaints), against QPainter
// drawing the ruler, the 30,000 bars one by one and the border. The waveform thread's pass over a one-hour waveform data file (WinGen.dessinWF), against a
// bare loop that seeks and reads the same 128,000 records and draws their two lines each with QPainter.
// Interleaved pairs, medians, two rows of the closing table.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/Waveform.h"
#include "model/WaveformPicture.h"
#include "model/dict.h"

#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include "support/Bench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Each comparison sets a raw drawing beside the program's own on equal data: the fillers write
// records into the shared dict tables and, in step with them, plain vectors of the same bars and
// dates that only the raw side reads. The order in main matters, because the first pair needs the
// model remplirModele builds, remplirFoule then empties and refills it for the second, and the
// third needs the file ecrireHeure writes. App's dureeMax must agree with the duration constant
// the raw side scales by. Timing functions return seconds, averaged over the passes for the time
// line, and the waveform ones return -1.0 on failure.
constexpr int kAnnotations = 2000, kFonctions = 500, kCurseurs = 1000;
constexpr int kLargeur = 1400, kHauteur = 150;
// Seconds. The generated data stays inside it: annotations end by 579 + 5 + 14 = 598, functions by
// 589 + 3 + 6 = 598, and the latest possible cursor is at 599.99.
constexpr double kDuree = 600.0;
constexpr int kPasses = 10;
// One hour at 44.1 kHz, one record per 36 frames.
constexpr std::int64_t kEnregistrementsHeure = 3600LL * 44100 / 36;

using bench::Clock;
using bench::secondsSince;

// One bar as the raw side draws it, with times in seconds from the start of the whole time line,
// not of a slide.
struct Barre {
    double debut, fin;
    QColor couleur;
};

// Filled in id order, so index c belongs to id c + 1. brut relies on this to find each cursor's
// kind of mark from its index.
std::vector<Barre> annos, fonctions;
std::vector<double> datesCurseurs;

// Appends to the lists and vectors without clearing them, so it is meant to run once, before the
// first pair.
void remplirModele()
{
    dict::Record& d = dict::dProprietes.fresh(1);
    d.setValue(1, 1);
    d.setValue(3, QStringLiteral("&hFFFFFF"));
    d.setValue(4, false);
    d.setValue(6, 0.0);
    dict::diapoListe.push_back(1);
    for (int id = 1; id <= kAnnotations; ++id) {
        // Multiplying and wrapping scatters the starts, with lengths from 5 to 19 s. For id 16,
        // 592 % 580 gives a start of 12 and 12 + 5 + 1 an end of 18.
        const double debut = (id * 37) % 580, fin = debut + 5 + id % 15;
        dict::Record& r = dict::aProprietes.fresh(id);
        for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {0, 1}, {1, id}, {2, QStringLiteral("A%1").arg(id)}, {8, debut}, {9, fin},
                 {10, QStringLiteral("rectangle")}, {11, QStringLiteral("&h3366AA")}, {12, QStringLiteral("&h202060")},
                 {22, false}, {26, 0}})
            r.setValue(k, v);
        dict::annoListe.push_back(id);
        // The colour repeats the &h3366AA stored under key 11; change one and the two sides no
        // longer draw the same bars.
        annos.push_back({debut, fin, QColor(0x33, 0x66, 0xAA)});
    }
    for (int id = 1; id <= kFonctions; ++id) {
        // Same scheme with lengths from 3 to 9 s: id 12 starts at 636 % 590 = 46 and ends at 46 +
        // 3 + 5 = 54.
        const double debut = (id * 53) % 590, fin = debut + 3 + id % 7;
        dict::Record& f = dict::fProprietes.fresh(id);
        for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {1, id}, {3, 1}, {18, debut}, {19, fin}, {27, -1}, {28, QStringLiteral("&hC04000")}, {30, true},
                 {31, 1}})
            f.setValue(k, v);
        dict::fonctionListe.push_back(id);
        fonctions.push_back({debut, fin, QColor(0xC0, 0x40, 0x00)});
    }
    for (int id = 1; id <= kCurseurs; ++id) {
        // Hundredths of a second, wrapped at 600 s: id 8 gives 63352 % 60000 = 3352, so 33.52 s.
        // 7919 shares no factor with 60000, so the 1,000 dates are all different, and they come
        // out of order.
        const double date = (id * 7919) % 60000 / 100.0;
        dict::Record& c = dict::cProprietes.fresh(id);
        // Keys 11 and 13 are both true for multiples of 15. The raw side settles that case by
        // testing the multiple of 5 first.
        for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {1, id}, {2, date}, {9, QStringLiteral("&h0000FF")}, {10, true}, {11, id % 3 == 0}, {13, id % 5 == 0}})
            c.setValue(k, v);
        dict::curseurListe.push_back(id);
        datesCurseurs.push_back(date);
    }
}

// Draws whatever the dict tables hold at the moment, so the same function serves both time line
// pairs.
double passe(WinGen& w)
{
    const auto start = Clock::now();
    for (int i = 0; i < kPasses; ++i) {
        const auto image = w.dessinCScenario(kLargeur, kHauteur, 0.0, nullptr, false);
        // The result is dropped; the call stays inside the timed loop so that its cost counts in
        // the pass.
        image->image();
    }
    return secondsSince(start) / kPasses;
}

// Six slides of 10 s, each with 5,000 annotations of mixed kinds over its whole span.
constexpr int kDiaposFoule = 6, kParDiapo = 5000;
// Must stay equal to kDiaposFoule times the 10 s written out in remplirFoule, since brutFoule
// scales by it.
constexpr double kDureeFoule = 60.0;
std::vector<Barre> foule;

// Annotation and slide ids start again at 1 here, so the old lists have to go first or the same
// ids would be listed twice. Functions and cursors lose only their lists, as this scene has none.
void remplirFoule()
{
    dict::annoListe.clear();
    dict::aProprietes.clear();
    dict::diapoListe.clear();
    dict::dProprietes.clear();
    dict::fonctionListe.clear();
    dict::curseurListe.clear();
    const QString genres[] = {QStringLiteral("rectangle"), QStringLiteral("ovale"), QStringLiteral("dessin"),
                              QStringLiteral("image"), QStringLiteral("texte")};
    // Runs on across the slides, from 1 to 30,000, so no slide overwrites another's records.
    int id = 0;
    for (int diapo = 1; diapo <= kDiaposFoule; ++diapo) {
        dict::Record& d = dict::dProprietes.fresh(diapo);
        d.setValue(1, diapo);
        d.setValue(3, QStringLiteral("&hFFFFFF"));
        d.setValue(4, false);
        d.setValue(6, (diapo - 1) * 10.0);
        dict::diapoListe.push_back(diapo);
        for (int k = 0; k < kParDiapo; ++k) {
            ++id;
            dict::Record& r = dict::aProprietes.fresh(id);
            // 5,000 is a multiple of 5, so each slide gets exactly 1,000 annotations of each kind.
            const QString& genre = genres[id % 5];
            for (const auto& [cle, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                     {0, diapo}, {1, id}, {2, QStringLiteral("A%1").arg(id)}, {8, 0.0}, {9, 10.0}, {10, genre},
                     {11, QStringLiteral("&h3366AA")}, {12, QStringLiteral("&h202060")}, {22, false}, {26, 0}})
                r.setValue(cle, v);
            dict::annoListe.push_back(id);
            // Matches the bar colour to the kind: black for an image, the key 12 colour for a
            // dessin, the key 11 colour for the rest.
            const QColor couleur = genre == QLatin1String("image")   ? QColor(0, 0, 0)
                                   : genre == QLatin1String("dessin") ? QColor(0x20, 0x20, 0x60)
                                                                      : QColor(0x33, 0x66, 0xAA);
            // The record holds 0 to 10 s within its slide, while the raw copy is shifted to the
            // whole time line: slide 3 gives 20 to 30.
            foule.push_back({(diapo - 1) * 10.0, diapo * 10.0, couleur});
        }
    }
}

// The time line's border, 2 pixels at the top and bottom, 1 at the sides.
void bordBrut(QPainter& p, const QColor& gris)
{
    for (const QRect& bord : {QRect(0, 0, kLargeur, 2), QRect(0, kHauteur - 2, kLargeur, 2), QRect(0, 0, 1, kHauteur),
                              QRect(kLargeur - 1, 0, 1, kHauteur)})
        p.fillRect(bord, gris);
}

double brutFoule()
{
    const auto start = Clock::now();
    // Pixels per second, here 1400 / 60, about 23.3.
    const double k = kLargeur / kDureeFoule;
    const QColor gris(175, 175, 175);
    for (int i = 0; i < kPasses; ++i) {
        QImage im(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::white);
        QPainter p(&im);
        p.fillRect(QRect(0, 25, kLargeur, 1), gris);  // the ruler's base line
        // Bars cycle through eight lanes 3 pixels apart and 2 high, with tops from 76 to 97; the
        // ninth bar is back on the first lane.
        int voie = 0;
        for (const Barre& b : foule)
            p.fillRect(QRectF(b.debut * k, 76 + 3 * (voie++ % 8), (b.fin - b.debut) * k, 2), b.couleur);
        bordBrut(p, gris);
        p.end();
    }
    return secondsSince(start) / kPasses;
}

double brut()
{
    const auto start = Clock::now();
    const double k = kLargeur / kDuree;
    for (int i = 0; i < kPasses; ++i) {
        QImage im(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::white);
        QPainter p(&im);
        // The ruler: its base line, a tick each half minute and a label each minute, centred on its tick.
        const QColor gris(175, 175, 175);
        p.fillRect(QRect(0, 25, kLargeur, 1), gris);
        QFont police(QStringLiteral("arial"));
        police.setPixelSize(10);
        p.setFont(police);
        const QFontMetrics mesure(police);
        // At 1400 / 600 pixels per second, s = 60 falls on x = 140 and is labelled 01'00, while s
        // = 30 gets a tick alone at x = 70.
        for (int s = 30; s <= int(kDuree); s += 30) {
            const int x = int(s * k);
            p.fillRect(QRect(x, 15, 1, 10), gris);
            if (s % 60 == 0) {
                const QString texte = QStringLiteral("%1'00").arg(s / 60, 2, 10, QLatin1Char('0'));
                p.setPen(Qt::black);
                p.drawText(x - mesure.horizontalAdvance(texte) / 2, 12, texte);
            }
        }
        int voie = 0;
        for (const Barre& b : fonctions) {
            p.fillRect(QRectF(b.debut * k, 51 + 3 * (voie++ % 8), (b.fin - b.debut) * k, 2), b.couleur);
        }
        // The lane counter carries on from the functions: 500 % 8 = 4, so the first annotation is
        // drawn at 76 + 12 = 88.
        for (const Barre& b : annos) {
            p.fillRect(QRectF(b.debut * k, 76 + 3 * (voie++ % 8), (b.fin - b.debut) * k, 2), b.couleur);
        }
        // Sorts a copy, because the original order gives the ids below. It is done in each pass so
        // that its cost is counted.
        std::vector<double> triees = datesCurseurs;
        std::sort(triees.begin(), triees.end());
        const QColor bleu(0, 0, 255);
        p.setPen(QPen(bleu, 2));
        for (std::size_t c = 0; c < datesCurseurs.size(); ++c) {
            const double d = datesCurseurs[c];
            // The first date strictly later than this one ends the cursor's line; the last cursor
            // has none and runs to kDuree.
            const auto it = std::upper_bound(triees.begin(), triees.end(), d);
            const double fin = it == triees.end() ? kDuree : *it;
            p.drawLine(QPointF(d * k, 111), QPointF(fin * k, 111));
            const int id = int(c) + 1;
            // The order of the tests decides id 15, a multiple of both 5 and 3: it gets a square,
            // not a disc.
            if (id % 5 == 0) {
                p.fillRect(QRectF(d * k - 6, 108, 8, 8), bleu);
            } else if (id % 3 == 0) {
                QPainterPath disque;
                disque.addEllipse(QRectF(int(d * k - 6), 106, 12, 12));
                // Smoothing is on for the disc alone; left on, it would change how the following
                // lines and bars are drawn and what they cost.
                p.setRenderHint(QPainter::Antialiasing, true);
                p.fillPath(disque, bleu);
                p.setRenderHint(QPainter::Antialiasing, false);
            } else {
                p.fillRect(QRectF(d * k - 6, 106, 6, 12), bleu);
            }
        }
        p.setPen(Qt::NoPen);
        bordBrut(p, gris);
        p.end();
    }
    return secondsSince(start) / kPasses;
}

// Writes 4,410,000 records of 12 bytes: the record number on 8 bytes, then two 16-bit levels, high
// byte first. Returns false if the file cannot be opened or a write falls short.
bool ecrireHeure(const QString& chemin)
{
    QFile f(chemin);
    // Only the size is compared, so a file of the right length is kept whatever it contains. After
    // a change to the record's contents, an old file must be deleted by hand.
    if (f.exists() && f.size() == kEnregistrementsHeure * projet::kOctetsEnregistrementWF) return true;
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray bloc;
    bloc.reserve(1 << 20);
    for (std::int64_t k = 0; k < kEnregistrementsHeure; ++k) {
        for (int b = 7; b >= 0; --b) bloc.append(char((k >> (8 * b)) & 0xFF));
        // Swings from 0 to 120, so the levels mirror each other around 255. At k = 0 it is 60,
        // giving 315 and 195, stored as 01 3B and 00 C3.
        const int ampl = int(60 + 60 * std::sin(double(k) / 5000.0));
        for (int v : {255 + ampl, 255 - ampl}) {
            bloc.append(char((v >> 8) & 0xFF));
            bloc.append(char(v & 0xFF));
        }
        // Tested after a whole record, so no record is split between blocks: a block goes out at
        // 87,382 records, or 1,048,584 bytes.
        if (bloc.size() >= (1 << 20)) {
            if (f.write(bloc) != bloc.size()) return false;
            bloc.clear();
        }
    }
    // Writes the records left over from the last full block.
    return f.write(bloc) == bloc.size();
}

// Relies on the project folder and longueurMax that main sets beforehand. Events are processed
// while waiting, so the main thread keeps serving its queue until the thread stops.
double filFormeOnde(WinGen& w)
{
    const auto start = Clock::now();
    w.palette.dessinWF.Run();
    while (w.palette.dessinWF.State() != fw::Thread::NotRunning) QCoreApplication::processEvents();
    // Read before the Kill below, so stopping mPictureCalcul is not part of the measure.
    const double t = secondsSince(start);
    w.palette.mPictureCalcul.Kill();
    return app().mPicture ? t : -1.0;
}

double boucleNue(const QString& chemin)
{
    const auto start = Clock::now();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return -1.0;
    QImage im(projet::kLargeurWF, projet::kHauteurWF, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.setPen(QColor(150, 150, 150));
    p.drawLine(0, 87, projet::kLargeurWF, 87);
    // Records per step. With 128,000 steps it is about 34.45, so the last step reads record
    // 4,409,930, still inside the file.
    const double r = double(kEnregistrementsHeure - 1) / projet::kEtapesWF;
    char rec[12];
    for (int i = 1; i <= projet::kEtapesWF; ++i) {
        // Steps 1 and 2 both read record 0; step 3 reads record 34, at byte 408.
        const std::int64_t k = i < 2 ? 0 : std::int64_t(std::floor((i - 2) * r));
        f.seek(k * 12);
        if (f.read(rec, 12) != 12) return -1.0;
        const auto* u = reinterpret_cast<const unsigned char*>(rec);
        // Skips the 8-byte record number. The bytes are taken as unsigned so that a low byte above
        // 127 does not spoil the high one, and the cast to 16 bits brings back the sign.
        const int a = std::int16_t((u[8] << 8) | u[9]), b = std::int16_t((u[10] << 8) | u[11]);
        // Four steps share a pixel column: steps 4 to 7 all draw at x = 1.
        const int x = i / 4;
        p.drawLine(x, 87, x, projet::ligneNiveau(a));
        p.drawLine(x, 87, x, projet::ligneNiveau(b));
    }
    p.end();
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("scenario"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    w.cScenario.setBounds(0, 0, kLargeur, kHauteur);
    a.chargement = true;
    // Has to equal the kDuree that brut scales by, or the two sides would spread their bars
    // differently.
    a.dureeMax = kDuree;
    a.eyeAnno = 1;
    a.eyeScenario = {true, true, true, true, true, true};
    remplirModele();
    bool ok = true;

    const bench::Sides s1 = bench::interleave(bench::kPairs, [&] { return passe(w); }, [] { return brut(); });
    std::printf("scenario: %d annotations, %d functions, %d cursors at %d x %d\n", kAnnotations, kFonctions,
                kCurseurs, kLargeur, kHauteur);
    const QString attente1 = QStringLiteral("time line pass, 2,000 annotations, 500 functions, 1,000 cursors");
    const QString ref1 = QStringLiteral("QPainter drawing the same ruler, bars, lines and marks");
    if (s1.ok) bench::report(attente1, ref1, s1, 1.3, QStringLiteral("ms"));
    else bench::reportFailure(attente1, ref1, QStringLiteral("a run failed"));
    ok = ok && s1.ok;

    // Only after the first pair has finished, since it wipes the model that pair draws.
    remplirFoule();
    a.dureeMax = kDureeFoule;
    const bench::Sides s3 = bench::interleave(bench::kPairs, [&] { return passe(w); }, [] { return brutFoule(); });
    const QString attente3 = QStringLiteral("time line pass, six slides of 5,000 annotations over their whole span");
    const QString ref3 = QStringLiteral("QPainter drawing the ruler, the 30,000 bars one by one and the border");
    if (s3.ok) bench::report(attente3, ref3, s3, 1.3, QStringLiteral("ms"));
    else bench::reportFailure(attente3, ref3, QStringLiteral("a run failed"));
    ok = ok && s3.ok;
    a.dureeMax = kDuree;

    const QString attente2 = QStringLiteral("waveform thread over a one-hour .wf");
    const QString ref2 = QStringLiteral("bare loop reading the records and drawing the lines");
    QDir().mkpath(home.filePath(QStringLiteral("projet/SONS")));
    const QString wf = home.filePath(QStringLiteral("projet/SONS/projetSon.wf"));
    // Without the file neither side can run, so the row is reported as failed and the exit code is
    // 1 whatever the earlier pairs gave.
    if (!ecrireHeure(wf)) {
        bench::reportFailure(attente2, ref2, QStringLiteral("no input"));
        return 1;
    }
    a.CheminProjet = fw::FolderItem(home.filePath(QStringLiteral("projet")));
    // The index of the last record, 4,409,999, the same figure boucleNue divides into steps.
    a.longueurMax = int(kEnregistrementsHeure - 1);
    const bench::Sides s2 =
        bench::interleave(bench::kPairs, [&] { return filFormeOnde(w); }, [&] { return boucleNue(wf); });
    if (s2.ok) bench::report(attente2, ref2, s2, 1.5, QStringLiteral("ms"));
    else bench::reportFailure(attente2, ref2, QStringLiteral("a run failed"));
    ok = ok && s2.ok;

    a.chargement = false;
    App::destroy();
    // Depends on whether the runs completed, not on the ratios measured.
    return ok ? 0 : 1;
}
