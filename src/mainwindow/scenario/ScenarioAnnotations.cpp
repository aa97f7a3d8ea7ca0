// The annotation track: every annotation of the slides and of the sonogram as a thin bar from its start to its
// end, dealt out over eight lanes in turn, coloured by kind, by the search, or grey for the view not shown; the
// selected one drawn last over the whole band.

#include "mainwindow/scenario/PeintreScenario.h"

#include "stores/AppState.h"
#include "stores/ImagesGardees.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/threads/PoolThreads.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace scenario {

namespace {

// 0 not drawn, 1 a grey bar, 2 drawn normally: the view shown decides for the annotations of the other view.
int modePiste(const Cadre& c, bool sonagramme)
{
    const AppState& a = etat();
    if (c.etat.pagePanel4 == 1) return 2;
    if (!a.sonnaAffichage) return sonagramme ? a.sonnaAffAnnoFct[1] : 2;
    return sonagramme ? 2 : a.sonnaAffAnnoFct[0];
}

// Each pass reads every annotation's record: tens of thousands of them lie scattered and out of the processor's
// caches, and each read waits on memory. What the track draws from a record is kept between passes (Memoire
// lectures) and checked by the record's version alone, and not even that while no record at all was written
// since a pass that saw every entry current (dict::generationFiches). The annotations go in runs: the entries of
// a run that must be read again have their records looked up first, their values and texts asked from memory
// ahead, then the run is drawn (lookups one after the other wait each on the one before; those of a run
// overlap). The next run's records are asked ahead for their versions. The loop gives way between runs only, so
// that no record of a run is held over a yield (a yield may take records away), and the kept entries are dropped
// when a store gained or lost an entry meanwhile.
constexpr std::size_t kParRun = 32;

void demanderValeurs(const dict::Record& r)
{
    // Each value from its first byte to its last: a value may straddle two lines.
    for (const int cle : {0, 8, 9, 10, 11, 12, 22, 26})
        if (r.HasKey(cle)) {
            const char* v = reinterpret_cast<const char*>(&r[cle]);
            __builtin_prefetch(v);
            __builtin_prefetch(v + sizeof(fw::Variant) - 1);
        }
}

void demanderTextes(const dict::Record& r)
{
    for (const int cle : {10, 11, 12})
        if (const QString* t = r[cle].textIf()) __builtin_prefetch(t->constData());
}

bool aRelire(const LectureAnnotation& l, int id)
{
    return !l.lue || l.id != id || (l.fiche && l.fiche->version() != l.version);
}

// Whether the kind column reads as that kind, without a copy of its text (no other kind of value reads as a
// kind's name).
bool estGenre(const fw::Variant& v, const QString& genre)
{
    const QString* t = v.textIf();
    return t && fw::textEquals(*t, genre);
}

// What the track draws from an annotation's record, kept.
void lireFiche(LectureAnnotation& l, int id, const dict::Record* r, CouleursLues& couleurs)
{
    static const QString image = QStringLiteral("image"), dessin = QStringLiteral("dessin");
    l = {};
    l.lue = true;
    l.id = id;
    l.fiche = r;
    if (!r) return;
    l.version = r->version();
    l.sonagramme = r->integer(26) == -1;
    l.diapo = r->integer(0);
    l.debut = r->real(8);
    l.fin = r->real(9);
    const fw::Variant& type = (*r)[10];
    if (estGenre(type, image)) l.couleur = fw::Color::RGB(0, 0, 0);
    else if (r->boolean(22) || estGenre(type, dessin)) l.couleur = couleurs.de((*r)[12]);
    else l.couleur = couleurs.de((*r)[11]);
}

// A pass with nothing kept (the first after an opening) reads the records on several cores first, this thread
// taking its share, so that it waits for the slowest share and not for every read in turn; the loop then finds
// each entry current. Nothing gives way meanwhile: no record goes while they are read.
constexpr std::size_t kParPart = 512;
void lireDevant(Memoire& m, const std::vector<int>& liste)
{
    if (!imagesGardees::actives() || liste.size() < 2 * kParPart) return;
    const std::uint64_t generation = dict::generationPlaces.load(std::memory_order_relaxed);
    if (generation == m.generationLectures && !m.lectures.empty()) return;
    const int aides = fw::poolHelpers(liste.size(), kParPart) - 1;
    if (aides <= 0) return;
    m.lectures.clear();
    m.lectures.resize(liste.size());
    m.generationLectures = generation;
    std::atomic<std::size_t> suivante{0};
    fw::runOnPool(aides, true, [&] {
        CouleursLues couleurs;
        for (std::size_t de; (de = suivante.fetch_add(kParPart, std::memory_order_relaxed)) < liste.size();)
            for (std::size_t k = de; k < std::min(liste.size(), de + kParPart); ++k)
                lireFiche(m.lectures[k], liste[k], dict::aProprietes.find(liste[k]), couleurs);
    });
}


// One pass of the track: the lanes dealt out so far, the slide whose start was read last, the bars held back.
class Piste {
public:
    explicit Piste(Cadre& c)
        : c_(c), dates_(c.w.inspecteur.CheckBox48.Value()), noms_(c.w.inspecteur.CheckBox42.Value()),
          modeSonagramme_(modePiste(c, true)), modeDiapos_(modePiste(c, false)),
          lot_(c, dates_ || noms_),  // texts go down between the bars: with them on, each bar in its turn
          colonnes_(dates_ || noms_ ? std::nullopt : c.colonnes(kHautAnnotations, kBasAnnotations))
    {
    }

    // The kept reads of an annotation, from its record.
    void lire(LectureAnnotation& l, int id, const dict::Record* r);
    void annotation(const LectureAnnotation& l);

    bool textes() const { return dates_ || noms_; }
    // What this pass reads beside the records and the list: the kept trace of another pass stands for it when
    // the two are equal.
    TraceAnnotations::Cle cle(std::uint64_t fiches, std::uint64_t places) const;
    // The bars go down into `t` as well (a whole pass without texts).
    void tracer(TraceAnnotations* t) { trace_ = t; }
    // The kept bars this repaint reaches, then the overlay, as the whole pass laid them down.
    void rejouer(const TraceAnnotations& t)
    {
        for (const TraceAnnotations::Barre& b : t.barres)
            if (!colonnes_ || (b.p.droite > colonnes_->first && b.p.gauche < colonnes_->second))
                lot_.ajouter(b.voie, b.p, b.couleur);
        if (t.derniere) lot_.sauter(*t.derniere);
        c_.sel = t.sel;
    }

    void finir()
    {
        lot_.vider();
        if (c_.sel.drapeau) surimpression(c_, 87, 73, dates_, noms_);
    }

private:
    Cadre& c_;
    const bool dates_, noms_;
    const int modeSonagramme_, modeDiapos_;
    LotBarres lot_;
    // The columns a partial repaint shows on the track's rows (nothing: all of them, or texts are drawn): a bar
    // wholly outside them is left out, its lane dealt out all the same. Those texts reach far from their bars.
    const std::optional<std::pair<int, int>> colonnes_;
    // The annotations come slide after slide: the owning slide's start is looked up once per run of them (its
    // value kept, never the record, which a yield may take away).
    int diapo_ = 0;
    bool diapoLue_ = false, diapoTrouvee_ = false;
    double debutDiapo_ = 0;
    double voie_ = 77;
    std::size_t rang_ = 0;  // voie_'s lane, 0 to 7
    TraceAnnotations* trace_ = nullptr;
};

TraceAnnotations::Cle Piste::cle(std::uint64_t fiches, std::uint64_t places) const
{
    TraceAnnotations::Cle k;
    k.fiches = fiches;
    k.places = places;
    const std::vector<int>& liste = dict::annoListe;
    k.taille = liste.size();
    std::uint64_t h = 1469598103934665603ull;
    for (const int id : liste) h = (h ^ std::uint32_t(id)) * 1099511628211ull;
    k.liste = h;
    k.W = c_.geo.W;
    k.largeurZoom = c_.geo.largeurZoom;
    k.decalage = c_.geo.decalage;
    k.dureeMax = c_.geo.dureeMax;
    k.modeSonagramme = modeSonagramme_;
    k.modeDiapos = modeDiapos_;
    k.annoSelect = c_.etat.annoSelect;
    k.recherche = c_.etat.recherche;
    if (k.recherche) k.resultat = *c_.etat.resultatRecherche;
    return k;
}

void Piste::lire(LectureAnnotation& l, int id, const dict::Record* r) { lireFiche(l, id, r, c_.couleurs); }

void Piste::annotation(const LectureAnnotation& l)
{
    Cadre& c = c_;
    const dict::Record& r = *l.fiche;
    const int id = l.id;
    const bool sonagramme = l.sonagramme;
    const int mode = sonagramme ? modeSonagramme_ : modeDiapos_;
    if (mode <= 0) return;
    double debut = l.debut, fin = l.fin;
    if (!sonagramme) {
        // A slide annotation counts from its slide's start; without its slide it has no place in time.
        const int d = l.diapo;
        if (d != diapo_ || !diapoLue_) {
            diapo_ = d;
            diapoLue_ = true;
            const dict::Record* fiche = dict::dProprietes.find(d);
            diapoTrouvee_ = fiche != nullptr;
            debutDiapo_ = fiche ? fiche->real(6) : 0.0;
        }
        if (!diapoTrouvee_) return;
        debut += debutDiapo_;
        fin += debutDiapo_;
    }
    const double x1 = c.x(debut), x2 = c.x(fin);
    if (!(x2 > 0 && x1 < c.geo.W)) return;

    fw::Color couleur = l.couleur;
    double hauteur = 2;
    if (c.etat.recherche) {
        couleur = c.couleurRecherche(QLatin1Char('a'), id, fw::Color::RGB(255, 0, 0));
        hauteur = 4;
    }
    couleur = sansBlanc(couleur);

    if (id == c.etat.annoSelect) {
        c.sel = {true, couleur, x2 - x1, x1 + (x2 - x1) / 2, r.text(2)};
    } else {
        const fw::Color teinte = mode == 1 ? fw::Color::RGB(100, 100, 100) : couleur;
        // Rounded to its pixels, a bar keeps within a pixel of its ends.
        if (colonnes_ && (std::max(x1, x2) + 2 < colonnes_->first || std::min(x1, x2) - 2 >= colonnes_->second)) {
            if (std::abs(x2 - x1) > 0) lot_.sauter(teinte);
        } else if (const std::optional<Pave> p = pave(x1, x2, hauteur, voie_)) {
            lot_.ajouter(rang_, *p, teinte);
            if (trace_) {
                trace_->barres.push_back({*p, teinte, std::uint8_t(rang_)});
                trace_->derniere = teinte;
            }
        }
        if (dates_) {
            c.texteSysteme(12, couleur);
            c.ecrireTemps(x1, x1, voie_ - 5);
            c.ecrireTemps(x2, x2 - 53, voie_ - 5);
        }
        if (noms_) {
            c.texteSysteme(12, couleur);
            c.g.DrawString(r.text(2), px(x1 + 60), px(voie_ - 5));
        }
    }
    voie_ = voieSuivante(voie_, 77);
    rang_ = (rang_ + 1) % 8;
}

}  // namespace

void annotations(Cadre& c)
{
    Piste piste(c);
    const std::vector<int>& liste = dict::annoListe;
    std::vector<LectureAnnotation>& lectures = c.m.lectures;
    bool relire[kParRun];
    const dict::Record* fiches[kParRun];
    // No record written since every entry was last seen current: only the list is compared.
    const std::uint64_t ecritures = dict::generationFiches.load(std::memory_order_relaxed);
    const bool toutesLues = c.m.fichesLues == ecritures;

    // A partial repaint of the state the last whole pass drew lays down that pass's bars; a whole pass keeps
    // its bars for them. Texts between the bars are not kept: with them, every pass deals the lanes out.
    const std::uint64_t places = dict::generationPlaces.load(std::memory_order_relaxed);
    std::shared_ptr<TraceAnnotations>& trace = c.m.traceAnnotations;
    const bool gardee = !piste.textes() && imagesGardees::actives();
    std::optional<TraceAnnotations::Cle> cle;
    if (gardee) cle = piste.cle(ecritures, places);
    if (c.zone && cle && trace && trace->valide && trace->cle == *cle) {
        piste.rejouer(*trace);
        piste.finir();
        return;
    }
    const bool tracer = !c.zone && cle;
    if (tracer) {
        if (!trace) trace = std::make_shared<TraceAnnotations>();
        trace->valide = false;
        trace->barres.clear();
        trace->derniere.reset();
        piste.tracer(trace.get());
    }
    c.m.fichesLues.reset();
    lireDevant(c.m, liste);
    bool complet = true;
    for (std::size_t run = 0; run < liste.size(); run += kParRun) {
        // Given way before the records are looked up: a yield may take records away (a delete, a closing).
        fw::loopYield();
        if (run >= liste.size()) {
            complet = false;
            break;
        }
        // A run that keeps no pictures reads every record afresh.
        const std::uint64_t generation = dict::generationPlaces.load(std::memory_order_relaxed);
        if (generation != c.m.generationLectures || !imagesGardees::actives()) {
            lectures.clear();
            c.m.generationLectures = generation;
        }
        if (lectures.size() != liste.size()) lectures.resize(liste.size());
        const std::size_t n = std::min(kParRun, liste.size() - run);
        const bool sansEcriture = toutesLues && dict::generationFiches.load(std::memory_order_relaxed) == ecritures;
        if (!sansEcriture)
            for (std::size_t k = run + n; k < std::min(run + n + kParRun, liste.size()); ++k)
                if (lectures[k].fiche) __builtin_prefetch(lectures[k].fiche);
        bool aucune = true;
        for (std::size_t k = 0; k < n; ++k) {
            const LectureAnnotation& l = lectures[run + k];
            relire[k] = sansEcriture ? !l.lue || l.id != liste[run + k] : aRelire(l, liste[run + k]);
            if (!relire[k]) continue;
            aucune = false;
            fiches[k] = dict::aProprietes.find(liste[run + k]);
            if (fiches[k]) demanderValeurs(*fiches[k]);
        }
        if (!aucune)
            for (std::size_t k = 0; k < n; ++k)
                if (relire[k] && fiches[k]) demanderTextes(*fiches[k]);
        for (std::size_t k = 0; k < n; ++k) {
            LectureAnnotation& l = lectures[run + k];
            if (relire[k]) piste.lire(l, liste[run + k], fiches[k]);
            if (l.fiche) piste.annotation(l);
        }
    }
    // Every entry seen current in a pass no record was written during.
    if (complet && lectures.size() == liste.size() && imagesGardees::actives() &&
        dict::generationFiches.load(std::memory_order_relaxed) == ecritures)
        c.m.fichesLues = ecritures;
    if (tracer && complet && dict::generationFiches.load(std::memory_order_relaxed) == ecritures &&
        dict::generationPlaces.load(std::memory_order_relaxed) == places) {
        trace->cle = std::move(*cle);
        trace->sel = c.sel;
        trace->valide = true;
    }
    piste.finir();
}

}  // namespace scenario
