// The slide at the play time: the table of slide starts, the slide at a time, and the slide at the play
// position made current with what depends on it (zoom, start and end, colour and background of the plan).
// Also the quick-cursor assistant's nearness rule, which the plan's painter and its mouse handler share.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "model/FondsDiapos.h"
#include "model/MusicXML.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/playback/Lecture.h"
#include "mainwindow/playback/WinVideo.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "model/shapes/AnnoBuilder.h"
#include "render/WinPE.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/threads/Thread.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

// The plan's backdrop for the current slide: its composed background when the slide shows its picture.
void poserFond(WinGen& w)
{
    const dict::Record* r = dict::dProprietes.find(w.diapo);
    const bool montre = r && r->integer(5) > 0 && r->boolean(4) && etat().eyeScenario[4];
    if (!w.PE) {
        w.cPlan.setBackdrop(montre ? cachesProjet().imageFond[w.diapo] : nullptr);
        return;
    }
    // In full screen the presentation's plan takes the picture; a slide without one leaves its backdrop.
    if (WinPE* pe = playback::pleinEcran(w); pe && montre)
        (pe->avecVideo() ? pe->cPlan1 : pe->cPlan).setBackdrop(cachesProjet().imageFond[w.diapo]);
}

}  // namespace

void WinGen::aDiapoMAJ()
{
    if (!etatExiste() || !etat().dbProjet) return;
    auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select debut,id from diapositives where ") +
                                        QLatin1String(projet::kDiapositiveValide) +
                                        QStringLiteral(" order by debut ASC"));
    if (!rs) return;
    std::vector<double> dates;
    std::vector<int> ids;
    for (; !rs->EOF_(); rs->MoveNext()) {
        dates.push_back(rs->IdxField(1).DoubleValue());
        ids.push_back(rs->IdxField(2).IntegerValue());
        fw::loopYield();
    }
    // One entry past the last slide, as the readers expect.
    dates.push_back(0.0);
    ids.push_back(0);
    aDiapoDate = std::move(dates);
    aDiapoId = std::move(ids);
}

void WinGen::aDiapoAjoutee(int id, double debut)
{
    // One entry per slide but the new one, plus the one past the last.
    const bool complet = !aDiapoId.empty() && aDiapoDate.size() == aDiapoId.size() &&
                         aDiapoId.size() == dict::diapoListe.size() &&
                         std::find(aDiapoId.begin(), aDiapoId.end() - 1, id) == aDiapoId.end() - 1;
    if (!complet) return aDiapoMAJ();
    const auto place = std::lower_bound(aDiapoDate.begin(), aDiapoDate.end() - 1, debut);
    // The order of slides starting at one time is the database's: read from it.
    if (place != aDiapoDate.end() - 1 && *place == debut) return aDiapoMAJ();
    aDiapoId.insert(aDiapoId.begin() + (place - aDiapoDate.begin()), id);
    aDiapoDate.insert(place, debut);
}

namespace {

// The slide the play head is on at `t`: the last one starting at or before it, the first one before the first
// start; 0 without slides. `debuts` and `ids` hold one entry past the last slide.
int diapoA(const std::vector<double>& debuts, const std::vector<int>& ids, double t)
{
    const std::size_t n = debuts.empty() ? 0 : debuts.size() - 1;
    int candidat = n > 0 ? ids[0] : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (t < debuts[i]) return candidat;
        candidat = ids[i];
        fw::loopYield();
    }
    return candidat;
}

}  // namespace

void WinGen::diapoAuTemps(double t)
{
    // A time before the first slide's start belongs to the first slide: there is no slide 0 (nor table d0).
    if (const int d = diapoA(aDiapoDate, aDiapoId, t)) diapo = d;
    // Every road to another slide comes here (a reload's too); the sonogram's pages have their own turn.
    if (etatExiste() && !etat().sonnaAffichage && diapo > 0) pageMontree(false, diapo);
}

void WinGen::pageMontree(bool sonagramme, int numero)
{
    const PageSelection avant = pageSelection;
    pageSelection = {true, sonagramme, numero};
    if (!avant.connue || (avant.sonagramme == sonagramme && avant.numero == numero)) return;
    // A cursor stays: its keyframes are the project's, not a page's, and the time line shows the one chosen. What
    // holds no choice (0, -1) is left as it is.
    const bool choisi = annoSelect > 0 || fonctionSelect > 0 || postitSelect[0] > 0 || multiSelect[0] > 0;
    if (!choisi) return;
    for (int* id : {&annoSelect, &fonctionSelect, &postitSelect[0], &multiSelect[0]})
        if (*id > 0) *id = 0;
    annoClicAngle = 0;
    polygoneAngle = -1;
    bezierAngle = -1;
    bezierControl = 0;
    fonctionClicDrag = 0;
    gen::selectionChangee();
}

void WinGen::calculDiapo(double t)
{
    diapoAuTemps(t);
    dict::listeAnno(dict::soundPlayerPosition(-1), diapo, -1);
    dict::listeFonctions(diapo);
}

void WinGen::MdiapoEnCours()
{
    if (!etatExiste()) return;
    const AppState& a = etat();
    const int precedente = diapo;
    const double t = dict::soundPlayerPosition(-1);
    // The shown annotations of a new slide are listed once its start is known (below).
    diapoAuTemps(t);
    dict::listeFonctions(diapo);
    // A slide picked on the time line stays picked only while it is the one shown: the views, the inspector
    // and Delete all act on the play head's slide.
    if (diapoClic > 0 && diapoClic != diapo) diapoClic = 0;
    if (diapo == precedente && !diapoFonction) {
        dict::listeAnno(t, diapo, -1);
        return;
    }

    // The arrows' run moved the slide left: it ends here as its own step, and its repeats move nothing of this one.
    if (diapo != precedente) couperFleches();
    outilsSelectionOk = false;
    diapoFonction = false;
    affBlock = true;
    const dict::Record& r = dict::dProprietes[diapo];
    // A page not held (a slide reached from far) is read on a worker while the slide's annotations are listed,
    // before what is read ahead and the thumbnails; its background then takes it from that reading.
    if (r.integer(5) > 0 && r.boolean(4)) etat().image.prevoir({r.integer(5)}, true);
    // Reached: the page the resting pointer held is the table's again (just above), held as the slide's own.
    playback::survolAtteint(*this);
    palette.BevelButton111.setEnabled(r.integer(5) > 0 || a.sonnaAffichage);
    zoomDiapo.SetValue(r.integer(13));
    debutDiapoEnCours = r.real(6);
    decalageDiapo[0] = r.integer(7);
    decalageDiapo[1] = r.integer(8);
    finDiapoEnCours = a.dureeMax;
    for (std::size_t i = 0; i + 1 < aDiapoDate.size(); ++i) {
        if (aDiapoDate[i] > debutDiapoEnCours) finDiapoEnCours = std::min(finDiapoEnCours, aDiapoDate[i]);
        fw::loopYield();
    }
    dict::listeAnno(t, diapo, -1);
    fondBlanc.FillColor = r[3].ColorValue();
    fondBlanc.Refresh();
    // In full screen the main window's plan keeps its backdrop; the full-screen canvases come with their window.
    poserFond(*this);
    prevoirImagesVoisines();
    affBlock = false;
    // The slide page, while shown, follows the current slide.
    if (inspecteur.PagePanel1.Value() == 5) AffProprDiapo(diapo);
}

namespace {

// The slide the pointer rests on in the time line, and how far its making ahead went.
struct Survol {
    int diapo = 0;
    std::uint64_t tour = 0;  // another for every new slide under the pointer
    bool prete = false;
    // Its page, held from its asking until the press has made the slide current or the pointer has left it: the
    // picture budget may let the table's own go meanwhile.
    std::shared_ptr<TableImages::Tenue> page;
};
Survol& survol()
{
    static Survol s;
    return s;
}

// A pointer resting this long on a slide begins its making: one sweeping over the time line passes each slide's
// bar quicker, and nothing is read for those.
constexpr std::chrono::milliseconds kRepos{30};

// Whether the making begun at `tour` is still the one to go on with.
bool survolEnCours(const WinGen& w, std::uint64_t tour)
{
    const Survol& s = survol();
    return tour == s.tour && s.diapo > 0 && s.diapo != w.diapo && !w.PE && etatExiste();
}

void avancerSurvol(WinGen& w, std::uint64_t tour)
{
    if (!survolEnCours(w, tour)) return;
    AppState& a = etat();
    const dict::Record* r = dict::dProprietes.find(survol().diapo);
    if (!r || !plan::imageMontree(*r) || !a.eyeScenario[4]) return;
    // Read on a worker ahead of the reading ahead and the thumbnails; once decoded, its background composed and
    // kept, as the slide's first frame takes it.
    survol().page = a.image.tenirPourLUtilisateur(r->integer(5), [tour](bool lue) {
        WinGen* g = gen::fenetre();
        if (!lue || !g || !survolEnCours(*g, tour)) return;
        (void)cachesProjet().imageFond[survol().diapo];
        survol().prete = true;
    });
}

}  // namespace

void playback::survolAtteint(const WinGen& w)
{
    if (survol().diapo == w.diapo) survol().page.reset();
}

void playback::survolerDiapo(WinGen& w, int id)
{
    Survol& s = survol();
    if (id == s.diapo) return;
    s = Survol{id, s.tour + 1, false, nullptr};
    if (id <= 0 || id == w.diapo || !w.cScenario.widget()) return;
    QTimer::singleShot(kRepos, w.cScenario.widget(), [&w, tour = s.tour] { avancerSurvol(w, tour); });
}

int playback::diapoSurvoleePrete() { return survol().prete ? survol().diapo : 0; }

int playback::diapoAuTemps(const WinGen& w, double t) { return diapoA(w.aDiapoDate, w.aDiapoId, t); }

void WinGen::prevoirImagesVoisines()
{
    // The pictures of the slides before and after the current one, read on the workers while this one is shown,
    // so that the next slide reached finds its page decoded.
    const auto ici = std::find(aDiapoId.begin(), aDiapoId.end(), diapo);
    if (ici == aDiapoId.end()) return;
    std::vector<int> images;
    for (const auto voisine : {ici - 1, ici + 1}) {
        if (voisine < aDiapoId.begin() || voisine >= aDiapoId.end() || *voisine <= 0) continue;
        const dict::Record* r = dict::dProprietes.find(*voisine);
        if (r && r->integer(5) > 0 && r->boolean(4)) images.push_back(r->integer(5));
    }
    if (!images.empty()) etat().image.prevoir(images);
}

void WinGen::viserDiapoSuivante()
{
    fw::Movie* m = playback::film();
    if (!m) return;
    const double t = dict::soundPlayerPosition(-1);
    // The slide that starts first after the play time: the one calculDiapo takes from that instant on.
    double prochaine = -1.0;
    for (std::size_t i = 0; i + 1 < aDiapoDate.size(); ++i)
        if (aDiapoDate[i] > t) {
            prochaine = aDiapoDate[i];
            break;
        }
    if (!lecture || prochaine < 0 || !(prochaine < etat().dureeMax)) {
        m->CancelCallAt();
        return;
    }
    // Run as the timers' actions are: an event handler, never a switch of the drawing threads. The window is
    // looked up then: the movie may outlive it.
    m->CallAt(prochaine, [] {
        fw::EventScope gestionnaire;
        if (WinGen* w = gen::fenetre()) w->diapoSuivanteAtteinte();
    });
}

void WinGen::diapoSuivanteAtteinte()
{
    if (!etatExiste() || !lecture) return;
    const int avant = diapo;
    MdiapoEnCours();
    if (diapo != avant) {
        if (WinPE* pe = playback::pleinEcran(*this)) playback::repeindrePlanPleinEcran(*pe);
        else if (!PE) {
            redessincPlan = true;
            cPlan.Refresh();
        }
    }
    viserDiapoSuivante();
}

void WinGen::enrImageFond()
{
    if (!etatExiste() || diapo <= 0) return;
    cachesProjet().imageFond.remove(diapo);
    poserFond(*this);
    dict::MAJAnnoNote();
}

void WinGen::apresRechargement()
{
    if (!etatExiste()) return;
    cachesProjet().imageFond.clear();
    for (auto* m : {&memoirePlan_, &memoireSonagramme_, &memoireImageSona_, &memoireImagePlan_})
        if (*m) plan::oublierImages(**m);
    aDiapoMAJ();
    // Made current anew whatever it was: its zoom, place, colour and background come from the rows read now, and
    // the cursor pair the reload emptied.
    diapo = -1;
    etatCourant();
    inspecteurSuitSelection();
    // The score the state brought back names (the time line's score lane).
    if (MusicXML::relireSelonLaBase) MusicXML::relireSelonLaBase();
    redessincPlan = true;
    cPlan.Refresh();
    cScenario.Refresh();
    relancerMPictureCalcul();
}

void WinGen::allerADiapo(int id)
{
    if (!etatExiste()) return;
    AppState& a = etat();
    const dict::Record* r = dict::dProprietes.find(id);
    if (!r || !a.m) return;
    const bool autre = id != diapo;
    if (autre) {
        // Rounded up to the clock's unit: the head lies inside the slide, never a unit before its start.
        a.m->TimeMBS(fw::toInt(std::ceil(SoundPlayerPosition(r->real(6)))));
        const double p = SoundPlayerPosition(-1);
        palette.StaticText1.setText(timeDoubleString(p));
        if (!PE && a.video && WinVideo::isOpen()) WinVideo::instance().setPosition(p);
        MdiapoEnCours();
        MannoEnCours();
        dict::curseurActuelSuivant(p);
        affMarqueur();
    }
    // The time line draws no current slide (the play line is a control of its own): the press on a slide's
    // bar repaints there what it changed.
    redessincPlan = true;
    cPlan.Refresh();
    // The play line follows once the new slide's frame is on screen: its move repaints the time line under both
    // of its places, which that frame would otherwise wait for.
    if (autre)
        cPlan.afterShown([this] {
            if (etatExiste()) positionCurseur();
        });
}

int WinGen::CurseurRapideListbox(int n) const
{
    const fw::ListBox& l = palette.ListBox2;
    if (l.ListCount() == 0 || n <= 0) return -1;
    const int x = fw::toInt(fw::Val(l.Cell(n, 0))), y = fw::toInt(fw::Val(l.Cell(n, 1)));
    const QString diapoN = l.Cell(n, 3);
    for (int i = 0; i < l.ListCount(); ++i) {
        if (i == n) continue;
        // Places of other slides are never near, whatever their coordinates.
        if (fw::Val(l.Cell(i, 3)) != fw::Val(diapoN)) continue;
        const double c0 = fw::Val(l.Cell(i, 0)), c1 = fw::Val(l.Cell(i, 1));
        if (c0 - 10 < x && x < c0 + 10 && c1 - 30 < y && y < c1 + 30) return i > n ? -2 : i;
    }
    return -1;
}
