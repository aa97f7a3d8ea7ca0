#include "library/PageBiblio.h"

#include "stores/AppState.h"
#include "library/CategoriesBiblio.h"
#include "library/WinBiblio.h"
#include "library/WinCateBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PlanEdition.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/DragDrop.h"

#include <QApplication>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

namespace biblio {

namespace {

std::optional<Vue> principale;
bool corbeilleMarquee = false;
// The keyboard's choice on the picture page: a picture of the open library (its row there), else a library's band,
// else none (-1).
int choixImage = -1, choixBande = -1;

// What the picture page's last paint drew in sight, in its order, for a reader: each band's and picture's place
// and text (a band its library's name, a picture its whole name), and what it stands for (a band, `entete`, its
// library, else a picture's row there, `id`).
using MontreImage = Vue::Montre;
std::vector<MontreImage> montresImages;

// The room of a picture's name under its thumbnail: its cell, less a pixel each side.
constexpr int kLargeurNom = 48;

// `nom` as it fits in `largeur` pixels in g's font: whole, or its start and its end around an ellipsis.
QString dansLaCellule(fw::Graphics& g, const QString& nom, int largeur)
{
    if (g.StringWidth(nom) <= largeur) return nom;
    for (int garde = int(nom.size()) - 1; garde > 0; --garde) {
        const QString court = nom.left((garde + 1) / 2).trimmed() + QChar(0x2026) + nom.right(garde / 2).trimmed();
        if (g.StringWidth(court) <= largeur) return court;
    }
    return QString(QChar(0x2026));
}

void repeindreFlottante()
{
    WinGen* w = gen::fenetre();
    if (w && w->inspecteur.CheckBox46.Value() && WinBiblio::isOpen()) WinBiblio::instance().Canvas16.Refresh();
}

// Entries of picture library c: its rows are 0 to biblioImagesNbr(c), when it has any at all.
int entreesImages(int c)
{
    const AppState& a = etat();
    return a.biblioImagesPict(0, c).isEmpty() ? 0 : a.biblioImagesNbr[c] + 1;
}

// The picture page's rows as its painter lays them out before scrolling: a band every 21 pixels, the open
// library's thumbnails four to a row of 65 under its band; each item a band (its library) or a picture (its row).
struct RangeesImages {
    std::vector<fw::Canvas::ListRow> rangs;
    std::vector<std::vector<std::pair<bool, int>>> items;  // (band, index)
};

RangeesImages rangeesImages(const WinGen& w)
{
    RangeesImages r;
    const AppState& a = etat();
    int y = 0;
    for (int c = 0; c <= a.biblioImageCatNbr; ++c) {
        r.rangs.push_back({y, 20, 1});
        r.items.push_back({{true, c}});
        y += 21;
        if (c != w.BiblioCatSelect) continue;
        for (int e = 0, n = entreesImages(c); e < n; ++e) {
            if (e % 4 == 0) {
                r.rangs.push_back({y + 65 * (e / 4), 65, 0});
                r.items.emplace_back();
            }
            r.items.back().push_back({false, e});
            ++r.rangs.back().items;
        }
        if (!r.items.back().front().first) y = r.rangs.back().top + 65;
    }
    return r;
}

void toucheImages(WinGen& w, fw::Canvas::ListKey k)
{
    if (!etatExiste()) return;
    const RangeesImages r = rangeesImages(w);
    fw::Canvas::ListPlace ici;
    const auto trouver = [&](bool bande, int i) {
        for (std::size_t l = 0; l < r.items.size() && ici.row < 0; ++l)
            for (std::size_t j = 0; j < r.items[l].size(); ++j)
                if (r.items[l][j] == std::pair<bool, int>(bande, i)) ici = {int(l), int(j)};
    };
    if (choixImage >= 0) trouver(false, choixImage);
    if (ici.row < 0 && choixBande >= 0) trouver(true, choixBande);
    if (ici.row < 0) trouver(true, w.BiblioCatSelect);
    if (ici.row < 0) trouver(true, 0);
    if (ici.row < 0) return;
    fw::Canvas& c17 = w.inspecteur.Canvas17;
    if (k == fw::Canvas::ListKey::Act) {
        const auto [bande, i] = r.items[std::size_t(ici.row)][std::size_t(ici.item)];
        if (bande) {
            // As a press on the band: that library opens at its top.
            w.BiblioCatSelect = i;
            w.inspecteur.ScrollBar4.setValue(0);
            c17.Refresh();
        } else {
            fw::DragItem item;
            item.setRawData(QStringLiteral("imagePlus"), fw::Str(i).toLatin1());
            planEdition::deposerAuMilieu(w, item);
        }
        return;
    }
    const fw::Canvas::ListPlace vers = fw::Canvas::listMove(r.rangs, ici, k, c17.Height());
    const auto [bande, i] = r.items[std::size_t(vers.row)][std::size_t(vers.item)];
    choixBande = bande ? i : -1;
    choixImage = bande ? -1 : i;
    c17.listShow(r.rangs[std::size_t(vers.row)], w.inspecteur.ScrollBar4);
    c17.Refresh();
}

void CheckBox46_Action(WinGen& w)
{
    if (w.inspecteur.CheckBox46.Value()) {
        WinBiblio::instance().Show();
    } else if (WinBiblio::isOpen()) {
        // Its close event unticks the box again, which finds it closed already.
        WinBiblio* b = &WinBiblio::instance();
        if (!b->isClosed()) b->Close();
    }
}

void CheckBox47_Action(WinGen& w)
{
    w.inspecteur.Canvas16.Refresh();
    if (!w.inspecteur.CheckBox46.Value() || !WinBiblio::isOpen()) return;
    WinBiblio& b = WinBiblio::instance();
    b.Canvas16.Refresh();
    if (b.CheckBox2.Value() != w.inspecteur.CheckBox47.Value()) b.CheckBox2.setValue(w.inspecteur.CheckBox47.Value());
}

}  // namespace

Vue& vuePrincipale() { return *principale; }

void brancher(WinGen& w)
{
    WinGenInspecteur& i = w.inspecteur;
    principale.emplace(Vue{i.Canvas16, i.ScrollBar3, w.inspecteurPages.AquaButton37, i.AddRemoveButtons2,
                           w.biblioCategorieSelect, w.biblioAnnoSelect, repeindreFlottante, false});
    i.Canvas16.Paint = [](fw::Graphics& g) { peindre(g, *principale); };
    i.Canvas16.MouseDown = [](int x, int y) { return appui(*principale, x, y); };
    i.Canvas16.MouseWheel = [](int, int, int, int dy) { return molette(*principale, dy); };
    i.Canvas16.setKeyUse(fw::Canvas::KeyUse::List);
    lirePourLecteur(*principale);
    i.Canvas16.ListKeyPress = [](fw::Canvas::ListKey k) { touche(*principale, k); };
    i.Canvas16.DragOver = [](int, int y, fw::DragItem&, int) { return survol(*principale, y); };
    i.Canvas16.DropObject = [](fw::DragItem& item, int) { depot(*principale, item); };
    i.ScrollBar3.ValueChanged = [&w] { w.inspecteur.Canvas16.Refresh(); };
    i.AddRemoveButtons2.Add = [&w] { WinCateBiblio::ouvrirAjout(&w); };
    i.AddRemoveButtons2.Remove = [] { retirerCategorie(); };
    w.inspecteurPages.AquaButton37.Action = [&w] { WinCateBiblio::ouvrirRenommer(&w); };
    i.CheckBox46.Action = [&w] { CheckBox46_Action(w); };
    i.CheckBox47.Action = [&w] { CheckBox47_Action(w); };

    // The trash: outlined in red while an entry is over it (a mark its paint draws), cleared by the drop.
    i.Canvas1.Paint = [&w](fw::Graphics& g) {
        if (!corbeilleMarquee) return;
        g.ForeColor = fw::Color(255, 0, 0);
        g.PenWidth = g.PenHeight = 2;
        g.DrawRoundRect(0, 0, w.inspecteur.Canvas1.Width(), w.inspecteur.Canvas1.Height(), 10, 10);
    };
    i.Canvas1.DragOver = [&w](int, int, fw::DragItem&, int) {
        if (!corbeilleMarquee) {
            corbeilleMarquee = true;
            w.inspecteur.Canvas1.Refresh();
        }
        return false;
    };
    i.Canvas1.DropObject = [&w](fw::DragItem& item, int) {
        if (const int id = idGlisse(item); id > 0) supprimerEntree(id, true);
        w.categorieDrag = -1;
        corbeilleMarquee = false;
        w.inspecteur.Canvas16.Refresh();
        repeindreFlottante();
        w.inspecteur.Canvas1.Refresh();
    };

    i.Canvas17.Paint = [](fw::Graphics& g) { peindreImages(g); };
    i.Canvas17.MouseDown = [](int x, int y) { return appuiImages(x, y); };
    // A new window's picture page has nothing chosen.
    choixImage = choixBande = -1;
    i.Canvas17.setKeyUse(fw::Canvas::KeyUse::List);
    i.Canvas17.ListKeyPress = [&w](fw::Canvas::ListKey k) { toucheImages(w, k); };
    // A list to a reader: the bands and pictures in sight; chosen, the open library's band, as it shows in colour;
    // the keyboard's outline focused.
    montresImages.clear();
    const auto montree = [](const std::function<bool(const MontreImage&)>& est) {
        for (std::size_t k = 0; k < montresImages.size(); ++k)
            if (est(montresImages[k])) return int(k);
        return -1;
    };
    i.Canvas17.setAccessibleRows({
        [] { return int(montresImages.size()); },
        [](int k) { return k < int(montresImages.size()) ? montresImages[std::size_t(k)].texte : QString(); },
        [](int k) { return k < int(montresImages.size()) ? montresImages[std::size_t(k)].place : QRect(); },
        [&w, montree] { return montree([&w](const MontreImage& m) { return m.entete && m.id == w.BiblioCatSelect; }); },
        [montree] {
            return montree([](const MontreImage& m) {
                return choixImage >= 0 ? !m.entete && m.id == choixImage : m.entete && m.id == choixBande;
            });
        },
    });
    i.Canvas17.MouseWheel = [&w](int, int, int, int dy) {
        // A notch scrolls the desktop's lines a notch, each a category's row.
        w.inspecteur.ScrollBar4.setValue(w.inspecteur.ScrollBar4.Value() + dy * QApplication::wheelScrollLines() * kPasEntete);
        return false;
    };
    i.ScrollBar4.ValueChanged = [&w] { w.inspecteur.Canvas17.Refresh(); };
}

void peindreImages(fw::Graphics& g)
{
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste()) return;
    const AppState& a = etat();
    fw::Canvas& c17 = w->inspecteur.Canvas17;
    fw::ScrollBar& barre = w->inspecteur.ScrollBar4;
    // Kept at the end: showing the scroll bar can repaint the window, this canvas within.
    std::vector<int> bandes;
    std::vector<std::array<int, 3>> cellules;
    std::vector<MontreImage> montres;
    const int v = barre.Value(), h = c17.Height();
    const auto montrer = [&](const QRect& place, const QString& texte, bool bande, int index) {
        if (place.bottom() >= 0 && place.top() < h) montres.push_back({place, texte, bande, index});
    };
    int x = 0, y = 0;
    for (int c = 0; c <= a.biblioImageCatNbr; ++c) {
        g.ForeColor = c == w->BiblioCatSelect ? fw::Color(79, 128, 255) : fw::Color(200, 200, 200);
        bandes.push_back(y - v);
        montrer(QRect(0, y - v, c17.Width(), 20), a.biblioImagesCategories[c], true, c);
        g.FillRect(0, y - v, c17.Width(), 20);
        g.ForeColor = fw::Color(0, 0, 0);
        g.TextFont = QStringLiteral("arial");
        g.TextSize = 12;
        g.Bold = true;
        g.DrawString(a.biblioImagesCategories[c], 5, y + 14 - v);
        if (choixImage < 0 && choixBande == c) c17.paintListChoice(g, 1, y - v + 1, c17.Width() - 2, 18);
        y += 21;
        if (c != w->BiblioCatSelect) continue;
        const int n = entreesImages(c);
        for (int e = 0; e < n; ++e) {
            if (const PictureRef& t = a.biblioImagesThumb(e, c)) g.DrawPicture(*t, x + 1, y + 1 - v);
            g.TextFont = QStringLiteral("Arial");
            g.TextSize = 10;
            g.Bold = true;
            g.ForeColor = fw::Color(100, 100, 100);
            // Each name within its cell: a long one keeps its start and its end ("Flèche…droite").
            const QString nom = dansLaCellule(g, a.biblioImagesNom(e, c), kLargeurNom);
            g.DrawString(nom, x + 25 - g.StringWidth(nom) / 2.0, y + 62 - v);
            cellules.push_back({x, y - v, 0});
            montrer(QRect(x, y - v, 50, 65), a.biblioImagesNom(e, c), false, e);
            if (choixImage == e) c17.paintListChoice(g, x + 1, y - v + 1, 48, 63);
            if (e < n - 1) {
                if (x < 150) {
                    x += 50;
                } else {
                    x = 0;
                    y += 65;
                }
            }
        }
        if (n > 0) y += 65;
        x = 0;
    }
    w->BiblioImageCategorieSelect = std::move(bandes);
    w->BiblioImageSelect = std::move(cellules);
    montresImages = std::move(montres);
    if (y > h) {
        barre.setVisible(true);
        barre.setMaximum(y - h);
    } else {
        barre.setVisible(false);
        barre.setValue(0);
    }
}

bool appuiImages(int x, int y)
{
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste()) return false;
    const AppState& a = etat();
    bool bande = false;
    for (int c = 0; c < int(w->BiblioImageCategorieSelect.size()); ++c) {
        const int t = w->BiblioImageCategorieSelect[std::size_t(c)];
        if (t < y && y < t + 20) {
            w->BiblioCatSelect = c;
            choixBande = c;
            choixImage = -1;
            w->inspecteur.ScrollBar4.setValue(0);
            bande = true;
            break;
        }
    }
    const int c = w->BiblioCatSelect;
    for (int e = 0; !bande && e < int(w->BiblioImageSelect.size()); ++e) {
        const auto& cell = w->BiblioImageSelect[std::size_t(e)];
        if (!(cell[0] < x && x < cell[0] + 50 && cell[1] < y && y < cell[1] + 65)) continue;
        choixImage = e;
        const double lw = a.biblioImagesPictW(e, c), lh = a.biblioImagesPictH(e, c);
        const double f = w->facteurZoom();
        const double px = x + w->inspecteur.Canvas17.Left(), py = y + w->inspecteur.Canvas17.Top();
        std::unique_ptr<fw::DragItem> item =
            w->NewDragItem(fw::toInt(px - lw / 2 * f), fw::toInt(py - lh / 2 * f), fw::toInt(lw * f), fw::toInt(lh * f));
        item->setRawData(QStringLiteral("imagePlus"), fw::Str(e).toLatin1());
        item->Drag();
        break;
    }
    if (WinGen* g = gen::fenetre()) g->inspecteur.Canvas17.Refresh();
    return false;
}

}  // namespace biblio
