#include "functions/palette/WinAddFonction.h"

#include "stores/AppState.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Menu.h"
#include "controls/Images.h"
#include "dialogs/Centrage.h"
#include "functions/EnsembleHauteurs.h"
#include "functions/OperationsFonctions.h"
#include "functions/Pochoirs.h"
#include "functions/Symboles.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinFonction.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QStringList>

#include <cstring>
#include <map>

namespace {

using palette::Groupe;
using palette::Variante;

const fw::Color kBlanc(255, 255, 255);

QString police(const QString& nom)
{
    return nom == QLatin1String("Orvalune") ? fonctions::policeSymboles() : nom;
}

QString joindre(std::span<QString (*const)()> items)
{
    QStringList l;
    for (auto t : items) l << t();
    return l.join(QChar(13));
}

// The pictogram of a stencil drawn white through its mask at (0, 0), its source area scaled to the canvas.
void pictogrammeBlanc(fw::Graphics& g, const QString& nom, int largeur, int hauteur, int sourceL, int sourceH)
{
    if (auto pic = fonctions::pochoirColore(nom, largeur, hauteur, kBlanc, sourceL, sourceH)) g.DrawPicture(*pic, 0, 0);
}

}  // namespace

WinAddFonction::WinAddFonction()
{
    setBounds(300, 200, kLargeur, kHauteur);
    setResizeable(false);
    setTitle(tradWinFonction::Tf9());
    PagePanel1.setBounds(0, 0, kLargeur, kHauteur);
    PagePanel1.setPageCount(51);
    for (int i = 0; i < 5; ++i)
        canvasMontage[std::size_t(i)] = std::make_unique<fw::Canvas>(*this, QStringLiteral("Canvas%1").arg(23 + i));
    for (int k = 1; k <= palette::kPopupsSpectraux; ++k)
        popupsSpectraux[std::size_t(k - 1)] = std::make_unique<FWPopup>(*this, QStringLiteral("PopupMenu%1").arg(10 + k));
    creerGroupes();
    disposer();
    remplirPopups();
    for (const palette::LigneChoix& l : palette::choixGenres()) menuFonction1.addrow(l.texte(), l.page, -1);
    brancher();
    PagePanel1.setValue(1);
    Event_Open = [this] { pf_Open(); };
    Event_Close = [] {
        if (etatExiste()) ::etat().affWinFonction = false;
    };
}

WinAddFonction::~WinAddFonction() = default;

void WinAddFonction::creerGroupes()
{
    for (const Groupe& g : palette::groupes()) {
        Rangee r{&g, {}};
        for (int i = 0; i < g.nombre(); ++i) {
            auto b = std::make_unique<FWPushbutton>(*this, QString::fromLatin1(g.nom), i);
            b->TextFont = police(g.policeMembre(i));
            b->TextSize = g.tailleMembre(i);
            b->setParent(&PagePanel1, g.page);
            b->setCaption(g.membres[std::size_t(i)].texteLegende());
            if (g.variante == Variante::Independante) b->Action = [this, i] { ST10_Action(i); };
            else b->Action = [this, &g, i] { groupe_Action(g, i); };
            // A level is on or off as it is lit; one of a group where one is lit at a time is a radio button.
            FWPushbutton* bouton = b.get();
            b->setAccessibleRole(g.variante == Variante::Independante ? fw::Control::AccessibleRole::Switch
                                                                       : fw::Control::AccessibleRole::RadioButton,
                                 [bouton] { return bouton->activer(); });
            // The degrees' page shows the same degrees and marks again under the link: those are the second
            // degree's.
            if (QLatin1String(g.nom) == QLatin1String("D5c") || QLatin1String(g.nom) == QLatin1String("D5f"))
                b->setAccessibleName(tradWinFonction::TlecSecondDegre().arg(b->Caption()));
            r.membres.push_back(&own(std::move(b)));
        }
        rangees_.push_back(std::move(r));
    }
    // Level 1 is the structure's start choice, and shows so.
    bouton("S1", 0)->setActiver(true);
}

void WinAddFonction::remplirPopups()
{
    QStringList categories;
    for (const palette::Categorie& c : palette::categoriesObjet()) categories << c.texte();
    PopupMenu1.setValues(categories.join(QChar(13)));
    PopupMenu110.setValues(categories.join(QChar(13)));
    QStringList depart;
    for (const char16_t* t : palette::membresObjetDepart()) depart << QStringView(t).toString();
    PopupMenu2.setValues(depart.join(QChar(13)));
    // No label beside them: each list's heading, its first entry, says what it sets; several of them share a
    // heading, each then read with its rank among them.
    std::map<QString, int> parEntete, rangs;
    for (int k = 1; k <= palette::kPopupsSpectraux; ++k)
        if (const auto liste = palette::listeSpectrale(k); !liste.empty()) ++parEntete[liste.front()()];
    for (int k = 1; k <= palette::kPopupsSpectraux; ++k) {
        const auto liste = palette::listeSpectrale(k);
        popupSpectral(k).setValues(joindre(liste));
        if (liste.empty()) continue;
        const QString entete = liste.front()();
        popupSpectral(k).setAccessibleName(parEntete[entete] > 1 ? tradWinFonction::TlecRangDe().arg(entete).arg(++rangs[entete])
                                                                : entete);
    }
}

void WinAddFonction::brancher()
{
    // Return and Escape are the palette's; its other keys act on the main window, which it serves.
    KeyDown = [this](const QString& key) {
        Event_KeyDown(key);
        return key == QChar(13) || key == QChar(27);
    };
    // A tool window shows no menu bar: the menu shortcuts pressed here run the main window's commands.
    ShortcutsMenuBar = []() -> fw::MenuBar* { return etatExiste() ? ::etat().barreMenus() : nullptr; };
    // A field keeps Return and Escape for the palette: they compose or hide, once.
    const auto touches = [this](const QString& key) {
        if (key != QChar(13) && key != QChar(27)) return false;
        Event_KeyDown(key);
        return true;
    };
    const std::pair<fw::EditField*, int> champs[] = {{&EditField1, kFocusEditField1}, {&EditField2, kFocusEditField2},
                                                     {&EditField3, kFocusEditField3}, {&EditField4, kFocusEditField4},
                                                     {&EditField7, kFocusEditField7}};
    for (const auto& [champ, code] : champs) {
        champ->KeyDown = touches;
        champ->GotFocus = [code = code] {
            if (etatExiste()) ::etat().quiALeFocus = code;
        };
    }
    for (fw::EditField* f : {&EditField2, &EditField3, &EditField4}) f->TextChange = [this] { thematiqueIdentique(); };

    menuFonction1.MouseDown = [this](int x, int y) { return menuFonction1_MouseDown(x, y); };
    menuFonction2.MouseDown = [this](int x, int y) { return menuFonction2_MouseDown(x, y); };
    Canvas28.Paint = [this](fw::Graphics& g) { Canvas28_Paint(g); };
    nommerFermeture(Canvas28);
    // The lists of the kinds of function and, on the page of the same function, of the functions: no label
    // where they stand.
    menuFonction1.setAccessibleName(tradInspecteur::TfonctionType());
    menuFonction2.setAccessibleName(tradWinFonction::Tf64());
    Canvas28.MouseDown = [this](int, int) {
        Hide();
        return false;
    };
    FWPushbutton1.Action = [this] { Hide(); };
    FWPushbutton2.Action = [this] { ajout(); };
    horloge.Paint = [this](fw::Graphics& g) { horloge_Paint(g); };
    Canvas1.Paint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
    for (int i = 0; i < 5; ++i) canvasMontage[std::size_t(i)]->Paint = [this, i](fw::Graphics& g) { montage_Paint(g, i); };
    PopupMenu1.Action = [this] { PopupMenu1_Action(); };
    PopupMenu110.Action = [this] { PopupMenu110_Action(); };
    PopupMenu2.Action = [this] { PopupMenu2_Action(); };
    for (int k = 1; k <= palette::kPopupsSpectraux; ++k) popupSpectral(k).Action = [this, k] { popupSpectral_Action(k); };
}

void WinAddFonction::pf_Open()
{
    Hide();
    if (etatExiste()) ::etat().affWinFonction = true;
    // The results of the set page stand out from their labels.
    for (fw::StaticText* t : {&ECH, &PFORM, &SI, &VI, &forteName, &forteZmate}) {
        t->setBold(true);
        t->setText(QString());
    }
}

// ---- Placing and pages.

void WinAddFonction::position()
{
    placerAuPointeur(*this, 10);
    const int depart = WinGen::isOpen() ? WinGen::instance().fonctionDepart : 1;
    menuFonction1.choixMenu(depart);
    afficherPage(depart);
}

void WinAddFonction::afficherPage(int valeur) { PagePanel1.setValue(valeur < 1 ? 1 : valeur); }

bool WinAddFonction::menuFonction1_MouseDown(int, int y)
{
    menuFonction1.MouseClic(y);
    const int page = menuFonction1.selectionValeur;
    if (WinGen::isOpen()) WinGen::instance().fonctionDepart = page;
    afficherPage(page);
    return false;
}

// ---- Keys and hand-over.

bool WinAddFonction::Event_KeyDown(const QString& key)
{
    // One function composed, or the palette hidden, per press of the key.
    if (fw::Keyboard::KeyRepeating()) return false;
    if (key == QChar(13)) ajout();
    else if (key == QChar(27)) Hide();
    return false;
}

void WinAddFonction::lireChamps()
{
    etat.EditField1 = EditField1.Text();
    etat.EditField2 = EditField2.Text();
    etat.EditField3 = EditField3.Text();
    etat.EditField4 = EditField4.Text();
    etat.EditField7 = EditField7.Text();
}

void WinAddFonction::ecrireChamps()
{
    const std::pair<fw::EditField*, const QString*> champs[] = {
        {&EditField1, &etat.EditField1}, {&EditField2, &etat.EditField2}, {&EditField3, &etat.EditField3},
        {&EditField4, &etat.EditField4}, {&EditField7, &etat.EditField7}};
    for (const auto& [champ, texte] : champs)
        if (champ->Text() != *texte) champ->setText(*texte);
}

void WinAddFonction::ajout()
{
    // A locked project takes no change; the palette stays as it is.
    if (etatExiste() && ::etat().editionVerrouillee()) return;
    lireChamps();
    if (auto v = palette::composer(PagePanel1.Value(), etat)) {
        v->type = type;
        v->x = coordonnees[0];
        v->y = coordonnees[1];
        if (type > 2) fonctions::modifFonction(*v, -1);
        else fonctions::AddFonction(*v);
    }
    gen::repeindre(etatExiste() && ::etat().sonnaAffichage ? "cSonagramme" : "cPlan");
    gen::repeindre("cScenario");
    Hide();
    if (WinGen* w = gen::fenetre()) w->AffproprFonctions(w->fonctionSelect, true);
}

// ---- Toggle groups.

FWPushbutton* WinAddFonction::bouton(const char* nom, int i) const
{
    for (const Rangee& r : rangees_)
        if (std::strcmp(r.groupe->nom, nom) == 0)
            return i >= 0 && i < int(r.membres.size()) ? r.membres[std::size_t(i)] : nullptr;
    return nullptr;
}

int WinAddFonction::allume(const Groupe& g) const
{
    for (int i = 0; i < g.nombre(); ++i)
        if (bouton(g.nom, i)->activer()) return i;
    return -1;
}

bool WinAddFonction::allumerSeul(const char* nom, int i)
{
    for (const Rangee& r : rangees_) {
        if (std::strcmp(r.groupe->nom, nom) != 0) continue;
        for (std::size_t j = 0; j < r.membres.size(); ++j) {
            const bool on = int(j) == i;
            // Only a member that changes rebuilds its face.
            if (r.membres[j]->activer() != on) r.membres[j]->setActiver(on);
        }
        return true;
    }
    return false;
}

void WinAddFonction::groupe_Action(const Groupe& g, int i)
{
    const palette::Bascule b = palette::presser(g, allume(g), i);
    allumerSeul(g.nom, b.allume);
    fonction[std::size_t(g.slot)] = b.slot;
}

void WinAddFonction::ST10_Action(int i)
{
    const Groupe& g = *palette::groupe("ST10");
    FWPushbutton* m = bouton(g.nom, i);
    const palette::Bascule b = palette::presser(g, m->activer() ? i : -1, i);
    m->setActiver(b.allume == i);
    fonction[std::size_t(palette::kSlotHauteurs + i)] = b.slot;
    calculNormalForm();
}

void WinAddFonction::allumerPage(int page)
{
    for (const Rangee& r : rangees_) {
        const Groupe& g = *r.groupe;
        if (g.page != page) continue;
        if (g.variante != Variante::Independante) {
            // Members lit by an earlier use go out: the page shows the stored choice alone.
            allumerSeul(g.nom, fonction[std::size_t(g.slot)]);
            continue;
        }
        for (int j = 0; j < g.nombre(); ++j) {
            const bool on = fonction[std::size_t(g.slot + j)] == 1;
            if (r.membres[std::size_t(j)]->activer() != on) r.membres[std::size_t(j)]->setActiver(on);
        }
    }
}

// ---- Set page.

void WinAddFonction::calculNormalForm()
{
    fw::Database* forte = etatExiste() ? ::etat().dbFonctions.get() : nullptr;
    etat.ensemble = palette::calculNormalForm(etat.hauteursChoisies(), forte, etat.ensemble);
    afficherEnsemble();
}

void WinAddFonction::afficherEnsemble()
{
    const palette::ResultatEnsemble& r = etat.ensemble;
    ECH.setText(r.ECH);
    PFORM.setText(r.PFORM);
    SI.setText(r.SI);
    VI.setText(r.VI);
    forteName.setText(r.forteName);
    forteZmate.setText(r.forteZmate);
    horloge.Refresh(true);
}

void WinAddFonction::horloge_Paint(fw::Graphics& g)
{
    pictogrammeBlanc(g, QStringLiteral("setTheory"), 140, 140, 0, 0);
    const std::vector<int>& h = etat.ensemble.hauteurs;
    if (h.empty()) return;
    g.ForeColor = fw::Color(0, 0, 255);
    g.PenWidth = 4;
    g.PenHeight = 4;
    for (std::size_t k = 0; k < h.size(); ++k) {
        const QPoint a = *fonctions::pointHorloge(h[k]);
        const QPoint b = *fonctions::pointHorloge(h[(k + 1) % h.size()]);
        g.DrawLine(a.x(), a.y(), b.x(), b.y());
    }
}

// ---- Object functions and spectral typology.

void WinAddFonction::objetFctPopup(int categorie)
{
    if (!palette::objetFctPopup(etat, categorie)) return;
    PopupMenu2.DeleteAllRows();
    for (auto membre : palette::categoriesObjet()[std::size_t(categorie)].membres) PopupMenu2.Addrow(membre());
    PopupMenu2.Listindex = 0;
}

void WinAddFonction::categorieChoisie(int categorie)
{
    objetFctPopup(categorie);
    fonction[palette::kSlotCategorie] = categorie;
    Canvas1.Refresh(true);
}

void WinAddFonction::PopupMenu1_Action() { categorieChoisie(PopupMenu1.Listindex); }

// The hidden page's category pop-up chooses for the object page.
void WinAddFonction::PopupMenu110_Action() { categorieChoisie(PopupMenu110.Listindex); }

void WinAddFonction::PopupMenu2_Action()
{
    fonction[palette::kSlotMembre] = PopupMenu2.Listindex;
    Canvas1.Refresh(true);
}

void WinAddFonction::popupSpectral_Action(int k)
{
    fonction[std::size_t(palette::kSlotSpectral + k)] = popupSpectral(k).Listindex;
    Canvas2.Refresh(true);
}

void WinAddFonction::majPopupsDepuisEtat()
{
    PopupMenu1.Listindex = fonction[palette::kSlotCategorie];
    PopupMenu2.Listindex = fonction[palette::kSlotMembre];
    for (int k = 1; k <= palette::kPopupsSpectraux; ++k)
        popupSpectral(k).Listindex = fonction[std::size_t(palette::kSlotSpectral + k)];
    for (fw::Canvas* c : {static_cast<fw::Canvas*>(&PopupMenu1), static_cast<fw::Canvas*>(&PopupMenu2), &Canvas1, &Canvas2})
        c->Refresh(true);
    for (int k = 1; k <= palette::kPopupsSpectraux; ++k) popupSpectral(k).Refresh(true);
}

void WinAddFonction::Canvas1_Paint(fw::Graphics& g)
{
    const QString nom = palette::pictogrammeObjet(PopupMenu1.Listindex, PopupMenu2.Listindex);
    if (nom.isEmpty()) {
        g.ForeColor = kBlanc;
        g.FillRect(0, 0, 128, 64);
        return;
    }
    pictogrammeBlanc(g, nom, 128, 64, 512, 256);
}

void WinAddFonction::montage_Paint(fw::Graphics& g, int i)
{
    pictogrammeBlanc(g, palette::pictogrammeMontage(i), 60, 30, 256, 128);
}

void WinAddFonction::Canvas28_Paint(fw::Graphics& g)
{
    FaceFermer& f = faceFermer_;
    auto masque = images::picture(QStringLiteral("closeMask"), 13, 13);
    auto face = images::picture(QStringLiteral("close"), 13, 13);
    const int w = Canvas28.Width(), h = Canvas28.Height();
    if (!f.image || f.masque != masque || f.face != face || f.largeur != w || f.hauteur != h) {
        auto p = std::make_shared<fw::Picture>(w, h, 32);
        if (masque) p->Mask().Graphics().DrawPicture(*masque, 0, 0);
        if (face) p->Graphics().DrawPicture(*face, 0, 0);
        f = {std::move(masque), std::move(face), std::move(p), w, h};
    }
    g.DrawPicture(*f.image, 0, 0);
}

// ---- Theme excerpts.

bool WinAddFonction::menuFonction2_MouseDown(int, int y)
{
    extrait.arreter();
    const int avant = menuFonction2.selection;
    menuFonction2.MouseClic(y);
    const int ligne = menuFonction2.selection;
    if (ligne >= 0 && ligne != avant) {
        const dict::Record& f = dict::fProprietes[menuFonction2.selectionValeur2];
        extrait.jouer(f.real(18), f.real(19) - f.real(18));
    }
    return false;
}

// ---- Edit opening.

void WinAddFonction::remplir(const fonctions::ValeursFonction& f)
{
    lireChamps();
    const int page = palette::restaurer(f, etat, etatExiste() ? ::etat().dbFonctions.get() : nullptr);
    ecrireChamps();
    allumerPage(page);
    if (f.fonction == 17) {
        // The member list follows the category the stored function names.
        if (etat.categorieListe >= 0) {
            PopupMenu2.DeleteAllRows();
            for (auto membre : palette::categoriesObjet()[std::size_t(etat.categorieListe)].membres)
                PopupMenu2.Addrow(membre());
        }
    }
    if (f.fonction == 17 || f.fonction == 25) majPopupsDepuisEtat();
    if (f.fonction == 10) afficherEnsemble();
    menuFonction1.choixMenu(page);
    afficherPage(page);
}
