// The time line's frame: the geometry every layer shares, the early exits, the layers in their order behind
// their switches, the waveform backdrop and the border; the wheel on the canvas; the zoom slider, its commit
// timer and the thread that scales the full waveform for the zoom and scroll in force.

#include "mainwindow/scenario/PeintreScenario.h"

#include "stores/AppState.h"
#include "stores/ImagesGardees.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/Recherche.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Keyboard.h"

#include <algorithm>
#include <cmath>

namespace scenario {

Geometrie Geometrie::calculer(int W, int H, int Z, int S, double dureeMax)
{
    Geometrie g;
    g.W = W;
    g.H = H;
    g.dureeMax = dureeMax;
    g.largeurZoom = double(W * Z);
    g.decalage = S * (g.largeurZoom - W) / 100;
    if (g.placable()) {
        g.t0 = g.temps(0);
        g.t1 = g.temps(W);
    }
    return g;
}

bool Geometrie::placable() const
{
    return W > 0 && H > 0 && largeurZoom > 0 && dureeMax > 0 && std::isfinite(dureeMax);
}

fw::Color sansBlanc(const fw::Color& c)
{
    if (c.Red() > 220 && c.Green() > 220 && c.Blue() > 220) return fw::Color::RGB(220, 220, 220);
    return fw::Color::RGB(c.Red(), c.Green(), c.Blue());
}

void Suivants::remplir(const std::vector<int>& ids, const dict::IdStore<dict::Record>& fiches, int colonne)
{
    debuts_.clear();
    for (const int id : ids)
        if (const dict::Record* r = fiches.find(id)) debuts_.push_back(r->real(colonne));
    std::sort(debuts_.begin(), debuts_.end());
}

double Suivants::apres(double debut, double fin) const
{
    const auto it = std::upper_bound(debuts_.begin(), debuts_.end(), debut);
    return it != debuts_.end() && *it < fin ? *it : fin;
}

namespace {

std::int64_t cle(QChar lettre, int id) { return (std::int64_t(lettre.unicode()) << 32) | std::uint32_t(id); }

}  // namespace

void preparerRecherche(Cadre& c)
{
    if (!c.etat.recherche) return;
    Memoire& m = c.m;
    const QString& resultat = *c.etat.resultatRecherche;
    if (m.resultatLu && m.resultat == resultat) return;
    m.resultat = resultat;
    m.resultatLu = true;
    m.trouves.clear();
    for (const Recherche::Element& e : Recherche::elements(resultat)) m.trouves.insert(cle(e.lettre, e.id));
}

bool Cadre::trouve(QChar lettre, int id) const { return etat.recherche && m.trouves.count(cle(lettre, id)) != 0; }

fw::Color Cadre::couleurRecherche(QChar lettre, int id, const fw::Color& trouvee) const
{
    return trouve(lettre, id) ? trouvee : fw::Color::RGB(200, 200, 200);
}

std::optional<std::pair<int, int>> Cadre::colonnes(int haut, int bas) const
{
    if (!zone) return std::nullopt;
    const QRect r = (*zone & QRect(0, haut, geo.W, bas - haut)).boundingRect();
    if (r.isEmpty()) return std::pair<int, int>{0, 0};
    return std::pair<int, int>{r.left(), r.right() + 1};
}

void Cadre::texteSysteme(double taille, const fw::Color& couleur)
{
    g.TextFont = QStringLiteral("System");
    g.TextSize = taille;
    g.Bold = false;
    g.Italic = false;
    g.ForeColor = couleur;
}

void Cadre::ecrireTemps(double x, double xTexte, double y)
{
    g.DrawString(WinGen::timeDoubleString(temps(x)), px(xTexte), px(y));
}

void formeOndeDetaillee(fw::Graphics& g, const fw::Picture& detail, const Geometrie& geo)
{
    g.DrawPicture(detail, px(-geo.decalage), 0, px(geo.largeurZoom), 150, 0, 0, detail.Width(), 150);
}

void formeOnde(Cadre& c)
{
    const AppState& a = etat();
    if (!a.mPictureSimple) return;
    WinGen& w = c.w;
    const WinGenPalette& p = w.palette;
    const int Z = w.zoomScenario.value;
    const int modeZoom = p.tZoom.Mode;
    const bool calcul = p.StaticText69.Visible() || w.dessinFormeEnCours;
    if (a.mPicture && modeZoom == 0 && Z > 1 && !calcul) {
        // The full waveform, scaled once per zoom and scroll by its thread for the canvas; a picture of another
        // size (an exported strip) scales it for its own width, under lanes of that width.
        if (c.geo.W == w.cScenario.Width() && c.geo.H == w.cScenario.Height() && imagesGardees::actives()) {
            if (w.mPictureBuffer) c.g.DrawPicture(*w.mPictureBuffer, 0, 0);
        } else if (c.geo.placable()) {
            formeOndeDetaillee(c.g, *a.mPicture, c.geo);
        }
    } else if (modeZoom == 2 || Z == 1 || calcul) {
        const fw::Picture& simple = *a.mPictureSimple;
        c.g.DrawPicture(simple, px(-c.geo.decalage), 0, px(c.geo.largeurZoom), c.geo.H, 0, 0, simple.Width(), 150);
    }
}

void dessiner(Cadre& c)
{
    const AppState& a = etat();
    WinGen& w = c.w;
    c.selection = dict::couleurSelection();
    const int affichage = w.inspecteur.PopupMenu5.ListIndex();

    if (affichage == 0 || affichage == 1) formeOnde(c);
    // A sound without length, or a picture without area, places no time: only the frame shows.
    if (c.geo.placable()) {
        preparerRecherche(c);
        if (a.boucle[0] != a.boucle[1]) boucle(c);
        regle(c);
        if (a.MusicXMLPresent) partition(c, affichage != 1 && a.eyeScenario[0]);
        if (affichage != 1) {
            if (a.eyeScenario[0]) marqueurs(c);
            // These two read every record of their lists: left out of a repaint that does not reach their rows
            // (the layers after them set the colour and text settings they draw with).
            if (a.eyeScenario[1] && c.atteint(QRect(0, kHautFonctions, c.geo.W, kBasFonctions - kHautFonctions)))
                fonctions(c);
            if (a.eyeAnno > 0 &&
                c.atteint(QRect(0, kHautAnnotations, c.geo.W, kBasAnnotations - kHautAnnotations)))
                annotations(c);
            if (!a.sonnaAffichage || c.etat.pagePanel4 == 1) diapositives(c);
            if (a.SonnaDisponible && c.etat.pagePanel4 > 0) pagesSonagramme(c);
            if (a.eyeScenario[3] && !a.sonnaAffichage) curseurs(c);
        }
        if (w.inspecteur.CheckBox52.Value()) rapports(c);
        if (c.exportation) teteExport(c);
        if (a.debutFinActive) masques(c);
    }
    bordure(c);
}

Selection selection(const WinGen& w)
{
    return {w.annoSelect, w.fonctionSelect, w.curseurSelect, w.marqueurClic, w.diapoClic};
}

QRegion zoneSelection(const WinGen& w, const Selection& avant, const Selection& apres)
{
    if (!etatExiste()) return {};
    const int W = w.cScenario.Width(), H = w.cScenario.Height();
    const Geometrie geo = Geometrie::calculer(W, H, w.zoomScenario.value, w.ScrollBar1.Value(), etat().dureeMax);
    // Every id of 0 or less is no selection (a press clears with -1, the time line with 0).
    const auto change = [](int a, int b) { return std::max(a, 0) != std::max(b, 0); };
    if (!geo.placable() || change(avant.marqueur, apres.marqueur)) return QRegion(0, 0, W, H);
    QRegion zone;
    if (change(avant.annotation, apres.annotation))
        zone += QRect(0, kHautAnnotations, W, kBasAnnotations - kHautAnnotations);
    if (change(avant.fonction, apres.fonction)) zone += QRect(0, kHautFonctions, W, kBasFonctions - kHautFonctions);
    // The segments, their marks and their start times, in the selected cursor's colour.
    if (change(avant.curseur, apres.curseur)) zone += QRect(0, 80, W, 40);
    if (change(avant.diapo, apres.diapo)) {
        // A slide's box runs from its start to the next slide's, the box alone changes colour; by its record's
        // number (column 1) as the track compares it.
        Suivants suivants;
        suivants.remplir(dict::diapoListe, dict::dProprietes, 6);
        for (const int id : dict::diapoListe) {
            const dict::Record* d = dict::dProprietes.find(id);
            if (!d || (d->integer(1) != avant.diapo && d->integer(1) != apres.diapo)) continue;
            const double x1 = geo.x(d->real(6)), x2 = geo.x(suivants.apres(d->real(6), geo.dureeMax));
            zone += QRect(QPoint(px(std::min(x1, x2)) - 3, 124), QPoint(px(std::max(x1, x2)) + 3, H - 1));
        }
    }
    return zone & QRect(0, 0, W, H);
}

void bordure(Cadre& c)
{
    // With the pen that the graphics holds now: 2 high after a cursor was drawn.
    c.g.ForeColor = fw::Color::RGB(175, 175, 175);
    c.g.DrawRect(0, 0, c.geo.W, c.geo.H);
}

}  // namespace scenario

void WinGen::cScenario_Paint(fw::Graphics& g)
{
    if (!etatExiste()) return;
    const AppState& a = etat();
    const plan::EtatFenetre etat = plan::etatFenetre(*this);
    // While playing, or without a loaded project, the backdrop the thread drew is what shows (unless the run
    // keeps no pictures: then every paint draws the time line).
    if (!a.chargement || (etat.lecture && imagesGardees::actives())) return;
    if (invisibleDerriereOuverture()) return;

    scenario::Cadre c(g, *this, etat, *memoireScenario_);
    c.geo = scenario::Geometrie::calculer(cScenario.Width(), cScenario.Height(), zoomScenario.value,
                                          ScrollBar1.Value(), a.dureeMax);
    // A partial repaint (a click on a slide's bar) draws what reaches its region.
    if (QRegion zone = g.Reach(); zone != QRegion(0, 0, c.geo.W, c.geo.H)) c.zone = std::move(zone);
    // Over the backdrop, which holds an earlier state of the same picture.
    g.ForeColor = fw::Color::RGB(255, 255, 255);
    g.FillRect(0, 0, c.geo.W, c.geo.H);
    scenario::dessiner(c);
}

void WinGen::preparerRegle(double duree)
{
    QWidget* ligne = cScenario.widget();
    if (!ligne || !memoireScenario_ || !(duree > 0)) return;
    const int W = cScenario.Width(), H = cScenario.Height();
    if (W <= 0 || H <= 0) return;
    // At the canvas's resolution: the labels' layouts are kept for it.
    QImage image(W, 26, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(ligne->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(ligne->logicalDpiY() / 0.0254));
    fw::Picture brouillon(std::move(image));
    // Drawn as a paint is, whatever thread's stack it runs on: never giving way with the painter open.
    fw::EventScope peinture;
    const plan::EtatFenetre etat = plan::etatFenetre(*this);
    scenario::Cadre c(brouillon.Graphics(), *this, etat, *memoireScenario_);
    c.geo = scenario::Geometrie::calculer(W, H, zoomScenario.value, ScrollBar1.Value(), duree);
    if (c.geo.placable()) scenario::regle(c);
    brouillon.Graphics().end();
}

bool WinGen::cScenario_MouseWheel(int, int, int deltaX, int)
{
    // Only horizontal steps scroll, and only while zoomed in (the bar is disabled at zoom 1).
    if (ScrollBar1.Enabled() && deltaX != 0) ScrollBar1.setValue(std::clamp(ScrollBar1.Value() + deltaX, 0, 100));
    return false;
}

void WinGen::zoomScenario_ValueChanged()
{
    const int z = zoomScenario.value;
    if (z > 1) {
        BevelButton96.setEnabled(true);
        positionCurseur();
        ScrollBar1.setEnabled(true);
        ScrollBar1.setPageStep(111 - z);
    } else {
        BevelButton96.setEnabled(false);
        ScrollBar1.setValue(0);
        ScrollBar1.setEnabled(false);
        // The bar already at 0 re-places nothing: the play line stood where the old zoom put the play time.
        positionCurseur();
    }
    cScenario.Refresh();
    // The coarse waveform serves until the gesture ends.
    palette.tZoom.Mode = 2;
}

void WinGen::tZoom_Action()
{
    if (fw::System::MouseDown()) return;
    palette.tZoom.Mode = 0;
    relancerMPictureCalcul();
}

void WinGen::ScrollBar1_ValueChanged()
{
    positionCurseur();
    relancerMPictureCalcul();
}

void WinGen::relancerMPictureCalcul()
{
    palette.mPictureCalcul.Kill();
    palette.mPictureCalcul.Run();
}

void WinGen::mPictureCalcul_Run()
{
    attendreOuverture(palette.mPictureCalcul);
    const AppState& a = etat();
    const int W = cScenario.Width(), H = cScenario.Height();
    if (W <= 0 || H <= 0 || !a.chargement) return;
    // The detailed waveform scaled once for this zoom and scroll, whole before anything reads it. Without it, or
    // with the waveform hidden, the time line is drawn all the same, so that playback shows it.
    const int row = inspecteur.PopupMenu5.ListIndex();
    if (a.mPicture && !dessinFormeEnCours && (row == 0 || row == 1)) {
        const scenario::Geometrie geo =
            scenario::Geometrie::calculer(W, H, zoomScenario.value, ScrollBar1.Value(), a.dureeMax);
        auto tampon = std::make_shared<fw::Picture>(W, H, 32);
        scenario::formeOndeDetaillee(tampon->Graphics(), *a.mPicture, geo);
        tampon->Graphics().end();
        mPictureBuffer = std::move(tampon);
    }
    // The renderer gives way between its items; a restart meanwhile ends this pass there, so only the newest
    // pass reaches the backdrop.
    std::shared_ptr<fw::Picture> image =
        dessinCScenario(cScenario.Width(), cScenario.Height(), dict::soundPlayerPosition(-1), a.mPicture, false);
    cScenario.setBackdrop(std::move(image));
}

void WinGen::brancherScenario()
{
    memoireScenario_ = std::make_unique<scenario::Memoire>();
    cScenario.MouseWheel = [this](int x, int y, int dx, int dy) { return cScenario_MouseWheel(x, y, dx, dy); };
    cScenario.MouseDown = [this](int x, int y) {
        cScenario_MouseDown(x, y);
        return true;
    };
    cScenario.MouseDrag = [this](int x, int y) { cScenario_MouseDrag(x, y); };
    cScenario.MouseUp = [this](int x, int y) { cScenario_MouseUp(x, y); };
    zoomScenario.ValueChanged = [this] { zoomScenario_ValueChanged(); };
    ScrollBar1.ValueChanged = [this] { ScrollBar1_ValueChanged(); };
    palette.tZoom.Action = [this] { tZoom_Action(); };
    palette.mPictureCalcul.Event_Run = [this] { mPictureCalcul_Run(); };
    lcurseur.Paint = [this](fw::Graphics& g) { lcurseur_Paint(g); };
}
