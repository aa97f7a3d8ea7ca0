// The navigation list of inspector page 17: the project's time objects in six categories (slides or sonogram
// pages, markers, annotations, multimedia items, functions, duration ratios), one of them open at a time with
// its rows and their times; a press on a row moves the play position there and brings every view along. The
// list keeps no model: each paint reads the database afresh and records where each row was drawn.

#include "mainwindow/playback/Navigation.h"

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/playback/Lecture.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/media/Movie.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace playback {

Navigation::Navigation(WinGen& w) : Canvas34(w.inspecteur.Canvas34), ScrollBar5(w.inspecteur.ScrollBar5) {}

}  // namespace playback

namespace {

// The painter, the press test, the key layout and the wheel step all count in this height, so
// changing it moves them together.
constexpr int kHauteurLigne = 20;
// NaN rather than 0, since 0 is a real play time. It fails std::isfinite, so such a row gets no
// time text and navigationAller never seeks to it.
constexpr double kSansTemps = std::numeric_limits<double>::quiet_NaN();

// One row as drawn: premier on the left, second to its right (left empty when there is nothing to
// show), and temps, the play time in seconds that a press goes to.
struct RangNav {
    QString premier, second;
    double temps = 0.0;  // NaN: the row stands for no time
};

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

// A select that gives no record set counts as 0, so a category whose table cannot be read shows an
// empty header count. IdxField numbers its columns from 1.
int compter(fw::Database& db, const QString& depuis)
{
    auto rs = db.SQLSelect(QStringLiteral("select count(*) from ") + depuis);
    return rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : 0;
}

// The category's FROM part (after "select ... from"): the same statement counts and lists.
QString depuis(int c, const WinGen& w, bool sona)
{
    switch (c) {
    case 0: return QStringLiteral("diapositives where ") + QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC");
    case 1: return QStringLiteral("marqueurs order by date ASC");
    // Each slide's annotations have a table of their own, named d and the slide's id: slide 12
    // reads d12. This category therefore changes its content with the current slide.
    case 2: return sona ? QStringLiteral("sonagramme order by debut ASC")
                        : QStringLiteral("d") + QString::number(w.diapo) + QStringLiteral(" order by debut ASC");
    case 3: return sona ? QStringLiteral("multimedia where diapo=0 order by date ASC")
                        : QStringLiteral("multimedia where diapo>0 order by diapo ASC");
    case 4: return QStringLiteral("fonctions order by debut ASC");
    default: return QStringLiteral("rapports");
    }
}

// lignes reads these by position: 1 is the row's text, 3 its time, 4 the extra value of categories
// 3 and 4. Reordering a list here changes what lignes takes. Category 5 has no time column, as its
// time is computed from the text.
const char* colonnes(int c)
{
    switch (c) {
    case 0: return "nom,id,debut";
    case 1: return "nom,id,date";
    case 2: return "nom,id,debut";
    case 3: return "titre,id,date,diapo";
    case 4: return "valeurA,id,debut,fonction";
    default: return "valeur";
    }
}

// The last page may be partly filled: 95 seconds in pages of 10 give ceil(9.5) = 10 pages. A page
// size or duration of zero gives no pages and avoids the division.
int pagesSonagramme()
{
    const AppState& a = etat();
    if (a.SonnaTaillePage <= 0 || !(a.dureeMax > 0)) return 0;
    return int(std::ceil(a.dureeMax / a.SonnaTaillePage));
}

QString entete(int c, bool sona)
{
    switch (c) {
    case 0: return sona ? tradMenu::Tplan3() : tradWinGen::Trech3();
    case 1: return tradWinGen::Trech7();
    case 2: return tradInspecteur::Tnav3();
    case 3: return tradInspecteur::Tnav4();
    case 4: return tradWinGen::Trech6();
    default: return tradInspecteur::TrA();
    }
}

// Must give the same number as lignes has rows: the painter takes the open category's count from
// lignes, while Canvas34_ListKey lays its rows out from this count.
int nombre(int c, const WinGen& w, bool sona)
{
    if (c == 0 && sona) return pagesSonagramme();
    fw::Database* db = base();
    return db ? compter(*db, depuis(c, w, sona)) : 0;
}

// The rows of the open category, in the statement's order.
std::vector<RangNav> lignes(int c, const WinGen& w, bool sona)
{
    std::vector<RangNav> r;
    const AppState& a = etat();
    if (c == 0 && sona) {
        for (int p = 1, n = pagesSonagramme(); p <= n; ++p) {
            // Pages count from 1 but time from 0: with pages of 10 seconds, page 3 starts at 20.
            const double t = double((p - 1) * a.SonnaTaillePage);
            r.push_back({QStringLiteral("Page ") + QString::number(p), WinGen::timeDoubleString(t), t});
        }
        return r;
    }
    fw::Database* db = base();
    if (!db) return r;
    auto rs = db->SQLSelect(QStringLiteral("select ") + QLatin1String(colonnes(c)) + QStringLiteral(" from ") + depuis(c, w, sona));
    if (!rs) return r;
    for (; !rs->EOF_(); rs->MoveNext()) {
        RangNav l;
        l.premier = rs->IdxField(1).StringValue();
        switch (c) {
        // A slide's annotation keeps its start relative to the slide, so the slide's own start is
        // added: 3 seconds into a slide starting at 40 gives 43. Sonogram annotations are already
        // in project time.
        case 2: l.temps = (sona ? 0.0 : w.debutDiapoEnCours) + rs->IdxField(3).DoubleValue(); break;
        case 3: {
            // The title is cut because the painter starts this category's second text at x = 120,
            // nearer than the 150 of the others.
            l.premier = l.premier.left(17);
            const int diapo = rs->IdxField(4).IntegerValue();
            if (sona) {
                const double date = rs->IdxField(3).DoubleValue();
                l.temps = date;
                // The page is derived from the date: 25 seconds with pages of 10 gives ceil(2.5) =
                // 3. A page size of zero shows page 0 instead of dividing.
                const int page = a.SonnaTaillePage > 0 ? fw::toInt(std::ceil(date / a.SonnaTaillePage)) : 0;
                l.second = tradInspecteur::Tnav6() + QString::number(page);
            } else {
                // An item on a slide is reached at its slide's start, not at its own date, so the
                // slide is looked up for each row.
                auto d = db->SQLSelect(QStringLiteral("select debut from diapositives where id = ") + QString::number(diapo));
                // An item whose slide has gone stands for no time.
                l.temps = d && !d->EOF_() ? d->IdxField(1).DoubleValue() : kSansTemps;
                l.second = tradInspecteur::Tnav5() + QString::number(diapo);
            }
            break;
        }
        case 4:
            if (rs->IdxField(4).IntegerValue() == 4) l.premier = tradInspecteur::Taccord();
            l.temps = rs->IdxField(3).DoubleValue();
            break;
        case 5: {
            // A ratio is read by the time line's rule; one that gives no number (a word, a zero divisor)
            // stands for no time rather than for another row's.
            const std::optional<double> v = scenario::valeurRapport(l.premier);
            // The ratio is a fraction of the whole duration: 0.5 in a project of 120 seconds
            // stands for 60.
            l.temps = v ? a.dureeMax * *v : kSansTemps;
            break;
        }
        default: l.temps = rs->IdxField(3).DoubleValue(); break;
        }
        // Category 3 already holds its page or slide number in second, so its time is not shown.
        if (c != 3 && std::isfinite(l.temps)) l.second = WinGen::timeDoubleString(l.temps);
        r.push_back(std::move(l));
    }
    return r;
}

}  // namespace

fw::Canvas& WinGen::Canvas34() { return navigation_->Canvas34; }
fw::ScrollBar& WinGen::ScrollBar5() { return navigation_->ScrollBar5; }

// Draws the list and, in the same pass, records what the other handlers need: heights for
// Canvas34_MouseDown and dates for navigationAller. y runs down the unscrolled list, and y - s is
// the place on the canvas.
void WinGen::Canvas34_Paint(fw::Graphics& g)
{
    if (!etatExiste()) return;
    const bool sona = etat().sonnaAffichage;
    fw::Canvas& cv = Canvas34();
    const int s = ScrollBar5().Value();
    auto& hauteurs = navigation_->lignesH;
    auto& dates = navigation_->lignesDate;
    int y = 0;
    g.TextFont = QStringLiteral("arial");
    g.TextSize = 12;
    auto& montres = navigation_->montres;
    montres.clear();
    // Keeps only what is at least partly visible: a row at -19 is listed, one at -20 is not. Row
    // -1 means a header.
    const auto montrer = [&](int haut, QString texte, int ligne, int categorie) {
        if (haut + kHauteurLigne > 0 && haut < cv.Height())
            montres.push_back({QRect(0, haut, cv.Width(), kHauteurLigne), std::move(texte), ligne, categorie});
    };
    for (int c = 0; c <= 5; ++c) {
        const bool ouverte = c == navigationCategorie;
        std::vector<RangNav> rangs;
        if (ouverte) rangs = lignes(c, *this, sona);
        const int n = ouverte ? int(rangs.size()) : nombre(c, *this, sona);
        g.ForeColor = ouverte ? fw::Color::RGB(79, 128, 255) : fw::Color::RGB(200, 200, 200);
        g.FillRect(0, y - s, cv.Width(), kHauteurLigne);
        g.ForeColor = fw::Color::RGB(0, 0, 0);
        g.Bold = true;
        const QString titre = entete(c, sona) + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
        g.DrawString(titre, 5, y - s + 14);
        montrer(y - s, titre, -1, c);
        navigationCategorieH[std::size_t(c)] = y - s;
        if (navigation_->choixLigne < 0 && navigation_->choixCategorie == c)
            cv.paintListChoice(g, 1, y - s + 1, cv.Width() - 2, kHauteurLigne - 2);
        y += kHauteurLigne;
        g.Bold = false;
        if (ouverte) {
            // Index 0 is a filler, because rows are numbered from 1 here, in the press test and in
            // navigationAller.
            hauteurs.assign(1, 0);
            dates.assign(1, 0.0);
            for (int i = 1; i <= n; ++i) {
                const RangNav& l = rangs[std::size_t(i - 1)];
                // The row last gone to, shown in blue bold. The choice drawn below is separate:
                // the arrow keys move it without moving the play position.
                const bool choisie = i == navigationItemClick;
                g.ForeColor = choisie ? fw::Color::RGB(79, 128, 255) : fw::Color::RGB(0, 0, 0);
                g.Bold = choisie;
                g.DrawString(l.premier, 5, y - s + 14);
                if (!l.second.isEmpty()) g.DrawString(l.second, c == 3 ? 120 : 150, y - s + 14);
                montrer(y - s, l.second.isEmpty() ? l.premier : l.premier + QLatin1Char(' ') + l.second, i, c);
                hauteurs.push_back(y - s);
                dates.push_back(l.temps);
                if (navigation_->choixLigne == i) cv.paintListChoice(g, 1, y - s + 1, cv.Width() - 2, kHauteurLigne - 2);
                // These arrays are filled only as far as they reach; lignesH and lignesDate grow
                // with the list and serve the longer ones.
                if (i < int(navigationItemH.size())) {
                    navigationItemH[std::size_t(i)] = y - s;
                    navigationItemDate[std::size_t(i)] = l.temps;
                }
                y += kHauteurLigne;
            }
            g.Bold = false;
            navigationCategorieItemNbr = n;
        }
        if (c <= 4) y += 2;
    }
    fw::ScrollBar& barre = ScrollBar5();
    if (y > cv.Height()) {
        barre.setVisible(true);
        // The bar's range is what overflows: a list of 300 pixels in a canvas of 200 scrolls by up
        // to 100.
        barre.setMaximum(y - cv.Height());
    } else {
        barre.setVisible(false);
        barre.setValue(0);
    }
}

// Compares Y with the places recorded by the last paint, which already have the scroll taken off,
// so the bar's value must not be added again.
bool WinGen::Canvas34_MouseDown(int, int Y)
{
    for (int c = 0; c <= 5; ++c) {
        const int h = navigationCategorieH[std::size_t(c)];
        if (h < Y && Y < h + kHauteurLigne) {
            navigationOuvrir(c);
            return false;
        }
    }
    const auto& hauteurs = navigation_->lignesH;
    for (int i = 1; i <= navigationCategorieItemNbr && i < int(hauteurs.size()); ++i) {
        const int h = hauteurs[std::size_t(i)];
        if (h < Y && Y < h + kHauteurLigne) {
            navigationAller(i);
            return false;
        }
    }
    Canvas34().Refresh();
    return false;
}

void WinGen::navigationOuvrir(int c)
{
    navigationCategorie = c;
    // Row numbers belong to the category that was open, so the clicked and the chosen row are
    // dropped with it.
    navigationItemClick = -1;
    navigation_->choixCategorie = c;
    navigation_->choixLigne = -1;
    Canvas34().Refresh();
}

void WinGen::navigationAller(int i)
{
    const auto fin = [this] { Canvas34().Refresh(); };
    // Set before the early return below, so a row without a time is still shown as chosen although
    // the play position stays.
    navigation_->choixLigne = i;
    navigationItemClick = i;
    const double t = i < int(navigation_->lignesDate.size()) ? navigation_->lignesDate[std::size_t(i)] : kSansTemps;
    fw::Movie* m = playback::film();
    if (!m || !std::isfinite(t)) return fin();
    // Aims a tenth of a second past the start, 12.1 for a row at 12, so that rounding to the
    // movie's whole units cannot leave the head just before the object.
    m->TimeMBS(fw::toInt(SoundPlayerPosition(t + 0.1)));
    const auto temps = [] { return SoundPlayerPosition(-1); };
    palette.StaticText1.setText(Affcompteur(temps()));
    // Must follow the seek, as it reads the play position itself. It also sets diapo, which the
    // annotation and function lists below are made for.
    MdiapoEnCours();
    MannoEnCours();
    dict::curseurActuelSuivant(temps());
    dict::listeAnno(temps(), diapo, -1);
    dict::listeFonctions(diapo);
    if (etat().sonnaAffichage) {
        calculSonagramme(-1.0, false);
    } else {
        redessincPlan = true;
        cPlan.Refresh();
    }
    cScenario.Refresh();
    positionCurseur();
    affMarqueur();
    fin();
}

// Arrow keys move only the choice; Act opens the chosen header's category or goes to the chosen
// row. The layout is rebuilt here from counts, including rows scrolled out of view.
void WinGen::Canvas34_ListKey(fw::Canvas::ListKey k)
{
    if (!etatExiste()) return;
    const bool sona = etat().sonnaAffichage;
    // The painter's layout: each category's header, 20 pixels, the open one's rows under it, 2 pixels between
    // categories. Items: a header (-1 - its category) or a row (from 1).
    std::vector<fw::Canvas::ListRow> rangs;
    std::vector<int> items;
    int y = 0;
    for (int c = 0; c <= 5; ++c) {
        rangs.push_back({y, kHauteurLigne, 1});
        // Category 2 becomes -3, and -1 - (-3) gives 2 back. Category 0 becomes -1, so headers
        // stay negative and never meet a row number.
        items.push_back(-1 - c);
        y += kHauteurLigne;
        if (c == navigationCategorie)
            for (int i = 1, n = nombre(c, *this, sona); i <= n; ++i, y += kHauteurLigne) {
                rangs.push_back({y, kHauteurLigne, 1});
                items.push_back(i);
            }
        if (c <= 4) y += 2;
    }
    playback::Navigation& nav = *navigation_;
    // Gives items.size() when the item is not in the list, which the fallbacks below test for.
    const auto place = [&](int item) { return int(std::find(items.begin(), items.end(), item) - items.begin()); };
    // The starting place is the chosen row, else the chosen header, else the open category's
    // header. A choice of row 8 in a list now holding 5 thus falls back to a header instead of
    // indexing past the end.
    int ici = nav.choixLigne > 0 ? place(nav.choixLigne) : int(items.size());
    if (ici >= int(items.size()) && nav.choixCategorie >= 0) ici = place(-1 - nav.choixCategorie);
    if (ici >= int(items.size())) ici = place(-1 - std::max(navigationCategorie, 0));
    if (k == fw::Canvas::ListKey::Act) {
        if (items[std::size_t(ici)] < 0) navigationOuvrir(-1 - items[std::size_t(ici)]);
        else navigationAller(items[std::size_t(ici)]);
        return;
    }
    const int vers = fw::Canvas::listMove(rangs, {ici, 0}, k, Canvas34().Height()).row;
    const int item = items[std::size_t(vers)];
    // Exactly one of the two is set, as the painter marks a header only while choixLigne is
    // negative.
    nav.choixLigne = item > 0 ? item : -1;
    nav.choixCategorie = item < 0 ? -1 - item : -1;
    Canvas34().listShow(rangs[std::size_t(vers)], ScrollBar5());
    Canvas34().Refresh();
}

bool WinGen::Canvas34_MouseWheel(int, int, int, int deltaY)
{
    // A notch scrolls the desktop's lines a notch, each a row (not a pixel).
    fw::ScrollBar& barre = ScrollBar5();
    // With 3 lines a notch, a deltaY of 1 adds 60 pixels.
    barre.setValue(barre.Value() + deltaY * QApplication::wheelScrollLines() * kHauteurLigne);
    Canvas34().Refresh();
    return false;
}

// The repaint also records the rows' new places, without which a press after scrolling would be
// matched against the old ones.
void WinGen::ScrollBar5_ValueChanged() { Canvas34().Refresh(); }
