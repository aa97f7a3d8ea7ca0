// The start window's own pages: the start page (new project, new video project, open project), the sound
// choice page and the video project page, with the design labels of every page. The controls are made from
// one layout table; the handlers follow.

#include "startwindow/WinOpen.h"

#include "stores/AppState.h"
#include "stores/TypesFichiers.h"
#include "stores/Version.h"
#include "startwindow/ouverture/Recents.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinMarqueur.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Text.h"
#include "framework/io/SpecialFolder.h"
#include "framework/media/FFmpegLibraries.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Menu.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace {

// One control of the layout: name, page of PagePanel1 (-1 on the window), window coordinates, its localized
// text (or a fixed design text), then its look and first state.
struct Ligne {
    const char* nom;
    int page;
    int left, top, width, height;
    QString (*texte)();
    const char* texteFixe;
    const char* police;
    int taille;
    bool gras;
    bool gris;
    bool actif;
    bool visible;
    bool coche;  // radio button selected, check box checked
};

// clang-format off
const Ligne kDisposition[] = {
    {"StaticText31", 0, 249, 37, 161, 29, &tradGeneral::Tnom, nullptr, "arial", 26, true, false, true, true, false},
    {"StaticText15", 0, 249, 70, 327, 20, &tradWinOpen::Tlogiciel, nullptr, nullptr, 14, false, true, true, true, false},
    {"StaticText11", 0, 33, 306, 185, 20, &tradWinOpen::Tcopy, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText12", 0, 33, 330, 161, 20, nullptr, "version ?", nullptr, 10, false, false, true, true, false},
    {"StaticText42", 3, 249, 37, 161, 29, &tradGeneral::Tnom, nullptr, "arial", 26, true, false, true, true, false},
    {"StaticText33", 3, 249, 70, 327, 20, &tradWinOpen::Tlogiciel, nullptr, nullptr, 14, false, true, true, true, false},
    {"StaticText43", 3, 33, 306, 185, 20, &tradWinOpen::Tcopy, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText44", 3, 33, 330, 161, 20, nullptr, "version ?", nullptr, 10, false, false, true, true, false},
    {"StaticText45", 4, 249, 37, 161, 29, &tradGeneral::Tnom, nullptr, "arial", 26, true, false, true, true, false},
    {"StaticText34", 4, 249, 70, 327, 20, &tradWinOpen::Tlogiciel, nullptr, nullptr, 14, false, true, true, true, false},
    {"StaticText46", 4, 33, 306, 185, 20, &tradWinOpen::Tcopy, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText47", 4, 33, 330, 161, 20, nullptr, "version ?", nullptr, 10, false, false, true, true, false},
    {"StaticText49", 5, 249, 37, 161, 29, &tradGeneral::Tnom, nullptr, "arial", 26, true, false, true, true, false},
    {"StaticText48", 5, 249, 70, 327, 20, &tradWinOpen::Tlogiciel, nullptr, nullptr, 14, false, true, true, true, false},
    {"StaticText50", 5, 33, 306, 185, 20, &tradWinOpen::Tcopy, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText51", 5, 33, 330, 161, 20, nullptr, "version ?", nullptr, 10, false, false, true, true, false},
    {"StaticText53", 6, 249, 37, 161, 29, &tradGeneral::Tnom, nullptr, "arial", 26, true, false, true, true, false},
    {"StaticText52", 6, 249, 70, 327, 20, &tradWinOpen::Tlogiciel, nullptr, nullptr, 14, false, true, true, true, false},
    {"StaticText54", 6, 33, 306, 185, 20, &tradWinOpen::Tcopy, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText55", 6, 33, 330, 161, 20, nullptr, "version ?", nullptr, 10, false, false, true, true, false},
    {"BevelButton1", 0, 249, 117, 48, 48, nullptr, nullptr, nullptr, 0, false, false, true, true, false},
    {"StaticText1", 0, 318, 131, 263, 20, &tradWinOpen::TnouveauProjet2, nullptr, nullptr, 12, false, false, true, true, false},
    {"BevelButton18", 0, 249, 177, 48, 48, nullptr, nullptr, nullptr, 0, false, false, true, true, false},
    {"StaticText26", 0, 316, 191, 260, 20, &tradWinOpen::TnouveauVideo, nullptr, nullptr, 12, false, false, true, true, false},
    {"BevelButton2", 0, 249, 237, 48, 48, nullptr, nullptr, nullptr, 0, false, false, true, true, false},
    {"StaticText2", 0, 316, 251, 257, 20, &tradWinOpen::TouvrirProjet, nullptr, nullptr, 12, false, false, true, true, false},
    {"PlasticButtonClass1", 0, 499, 398, 82, 22, &tradWinOpen::Tquitter, nullptr, nullptr, 0, false, false, true, true, false},
    {"StaticText5", 3, 249, 112, 218, 20, &tradWinOpen::TchoixSon, nullptr, nullptr, 11, true, false, true, true, false},
    {"RadioButton1", 3, 249, 149, 229, 20, &tradWinOpen::Tson1, nullptr, nullptr, 11, false, false, true, true, true},
    {"BevelButton3", 3, 490, 149, 89, 22, &tradGeneral::Tchoisir, nullptr, nullptr, 11, false, false, true, true, false},
    {"RadioButton2", 3, 249, 181, 229, 20, &tradWinOpen::Tson2, nullptr, nullptr, 11, false, false, true, true, false},
    {"BevelButton6", 3, 490, 181, 89, 22, &tradGeneral::Tchoisir, nullptr, nullptr, 11, false, false, false, true, false},
    {"BevelButton7", 3, 249, 217, 229, 22, &tradWinOpen::Titunes, nullptr, nullptr, 11, false, false, true, true, false},
    {"BevelButton5", 3, 249, 278, 89, 22, &tradGeneral::Tannuler, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText22", 5, 249, 112, 324, 20, nullptr, "Importer un projet ML Annotation", nullptr, 11, true, false, true, true, false},
    {"StaticText6", 5, 249, 146, 98, 20, &tradWinOpen::Tml21, nullptr, nullptr, 11, false, false, true, true, false},
    {"EditField1", 5, 343, 145, 237, 20, nullptr, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText19", 5, 249, 175, 327, 20, &tradWinOpen::Tml22, nullptr, nullptr, 11, false, false, true, true, false},
    {"ListBox1", 5, 249, 202, 331, 98, nullptr, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText20", 5, 249, 310, 331, 38, nullptr, "Avant de pouvoir importer le projet ML Annotation, vous devez sélectionner les fichiers liés introuvables (point d'exclamation).", nullptr, 10, false, false, true, true, false},
    {"BevelButton13", 5, 249, 351, 89, 22, &tradGeneral::Tannuler, nullptr, nullptr, 11, false, false, true, true, false},
    {"BevelButton12", 5, 350, 351, 82, 22, &tradGeneral::Timporter, nullptr, nullptr, 11, false, false, false, true, false},
    {"StaticText23", 6, 249, 112, 324, 20, &tradWinOpen::Tv4, nullptr, nullptr, 11, true, false, true, true, false},
    {"RadioButton3", 6, 249, 144, 331, 20, &tradWinOpen::Tv12, nullptr, nullptr, 11, false, false, true, true, true},
    {"RadioButton4", 6, 249, 176, 331, 20, &tradWinOpen::Tv5, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText24", 6, 249, 218, 78, 20, &tradWinOpen::Tv6, nullptr, nullptr, 11, false, false, true, true, false},
    {"BevelButton15", 6, 339, 218, 241, 22, &tradWinMarqueur::T7, nullptr, nullptr, 11, false, false, true, true, false},
    {"StaticText25", 6, 249, 254, 78, 20, &tradWinOpen::Tv7, nullptr, nullptr, 11, false, false, true, true, false},
    {"CheckBox1", 6, 339, 254, 241, 20, &tradWinOpen::Tv9, nullptr, nullptr, 11, false, false, false, true, true},
    {"BevelButton16", 6, 339, 285, 241, 22, &tradWinOpen::Tv10, nullptr, nullptr, 11, false, false, false, true, false},
    {"BevelButton14", 6, 249, 334, 89, 22, &tradGeneral::Tannuler, nullptr, nullptr, 11, false, false, true, true, false},
    {"BevelButton17", 6, 350, 334, 89, 22, &tradGeneral::Tcontinuer, nullptr, nullptr, 11, false, false, false, true, false},
    {"BevelButton11", 0, 249, 297, 48, 48, nullptr, nullptr, nullptr, 0, false, false, true, true, false},
    {"StaticText18", 0, 316, 311, 260, 20, nullptr, "Importer un projet ML Annotation", nullptr, 12, false, false, true, true, false},
    {"ListBox2", -1, 934, 124, 100, 188, nullptr, nullptr, nullptr, 0, false, false, true, true, false},
};
// clang-format on

const fw::Color kGris(127, 127, 127);

// The design labels each page carries; they are not members, so they are made from their row.
bool estDecor(const QString& nom)
{
    static const QStringList noms = {
        "StaticText31", "StaticText15", "StaticText11", "StaticText12", "StaticText42", "StaticText33",
        "StaticText43", "StaticText44", "StaticText45", "StaticText34", "StaticText46", "StaticText47",
        "StaticText49", "StaticText48", "StaticText50", "StaticText51", "StaticText53", "StaticText52",
        "StaticText54", "StaticText55"};
    return noms.contains(nom);
}
bool estVersion(const QString& nom)
{
    return nom == QLatin1String("StaticText12") || nom == QLatin1String("StaticText44") ||
           nom == QLatin1String("StaticText47") || nom == QLatin1String("StaticText51") ||
           nom == QLatin1String("StaticText55");
}

// Sounds are looked for in the Music folder, movies in the Videos folder, projects in Documents (or where the
// user last went); the Mac's Desktop is rarely where such files are here.
std::optional<fw::FolderItem> choisirFichier(const QString& invite, const QString& titre,
                                             const QString& filtre = QString(),
                                             const fw::FolderItem& dossier = fw::SpecialFolder::Music(),
                                             const QString& refus = QString())
{
    fw::OpenDialog d;
    d.InitialDirectory = fw::chooserStartFolder(dossier.path());
    d.PromptText = invite;
    d.Title = titre;
    d.Filter = filtre;
    d.RefusedText = refus;
    return d.ShowModal();
}

std::optional<fw::FolderItem> choisirEmplacement()
{
    fw::SaveAsDialog d;
    d.InitialDirectory = fw::chooserStartFolder(fw::SpecialFolder::Documents().path());
    d.PromptText = tradWinOpen::Tchoisissez();
    d.SuggestedFileName = tradWinOpen::TnouveauProjet();
    d.Title = tradWinOpen::TcreationNouveau();
    return d.ShowModal();
}

// Whether the file opens as a movie (sound files do too); the movie is only a test and is not kept.
std::shared_ptr<fw::Movie> ouvrirFilm(const fw::FolderItem& f)
{
    if (!f.IsValid() || !f.Exists() || f.Directory()) return nullptr;
    return fw::Movie::Open(f.NativePath());
}

}  // namespace

// The rows of one page; those of the start page (0) with the window's own controls but its list, which is made
// with the pages that wait and laid out as page -1.
void WinOpen::appliquerDisposition(int page)
{
    for (const Ligne& l : kDisposition) {
        const QString nom = QString::fromLatin1(l.nom);
        if (l.page != page) {
            // A control of a page laid out later stays hidden until then: not yet in its page, it would show
            // at the window's corner in the first frame, and be painted for it.
            if (page == 0)
                if (fw::Control* c = control(nom)) c->setVisible(false);
            continue;
        }
        const QString texte = l.texte ? l.texte() : l.texteFixe ? QString::fromUtf8(l.texteFixe) : QString();
        fw::Control* c = control(nom);
        if (!c && estDecor(nom)) {
            decor.push_back(std::make_unique<fw::StaticText>(*this, nom));
            c = decor.back().get();
        }
        if (!c) continue;
        // Text first, then the design settings.
        if (auto* t = dynamic_cast<fw::StaticText*>(c)) {
            t->setText(texte);
            if (l.police) t->setTextFont(QString::fromLatin1(l.police));
            t->setTextSize(l.taille);
            t->setBold(l.gras);
            if (l.gris) t->setTextColor(kGris);
        } else if (auto* b = dynamic_cast<fw::BevelButton*>(c)) {
            b->setCaption(texte);
            b->setTextSize(l.taille);
            b->setCaptionAlign(3);
        } else if (auto* r = dynamic_cast<fw::RadioButton*>(c)) {
            r->setCaption(texte);
            r->setTextSize(l.taille);
            r->setValue(l.coche);
        } else if (auto* x = dynamic_cast<fw::CheckBox*>(c)) {
            x->setCaption(texte);
            x->setValue(l.coche);
        } else if (auto* p = dynamic_cast<BoutonQuitter*>(c)) {
            p->setCaption(texte);
        } else if (auto* e = dynamic_cast<fw::EditField*>(c)) {
            e->setTextSize(l.taille);
        } else if (auto* lb = dynamic_cast<fw::ListBox*>(c)) {
            lb->setTextSize(l.taille);
        }
        c->setBounds(l.left, l.top, l.width, l.height);
        c->setEnabled(l.actif);
        // Into its page before it is shown: shown first in the window, then moved into a hidden page, each
        // control would be shown and hidden for nothing, and each showing in a window under the pointer asks
        // the window system where the pointer is, a round trip.
        if (l.page >= 0) c->setParent(&PagePanel1, l.page);
        c->setVisible(l.visible);
    }
}

void WinOpen::creerControlesPages()
{
    appliquerDisposition(0);
    // So do the progress pages' titles and boxes (creerPageProgression shows them in their pages).
    for (fw::Control* c : std::initializer_list<fw::Control*>{&StaticText41, &GroupBox2, &StaticText3, &ProgressBar1,
                                                               &StaticText40, &GroupBox1, &StaticText32, &ProgressBar2})
        c->setVisible(false);

    zoneMenuRecents.setBounds(StaticText26.Left(), StaticText26.Top(), StaticText26.Width(), StaticText26.Height());
    zoneMenuRecents.setEraseBackground(false);
    zoneMenuRecents.setParent(&PagePanel1, 0);
    // It lies over the new-video button's caption and gives the menu of the recent projects.
    zoneMenuRecents.setAccessibleName(tradWinOpen::TlecProjetsRecents());

    // Handlers last, so that the settings above raise no event; the choices that their rows set keep theirs
    // until their pages are laid out (preparerPagesCachees).
    zoneMenuRecents.ConstructContextualMenu = [this](fw::ContextualMenu& base, int, int) {
        return StaticText26_ConstructContextualMenu(base);
    };
    zoneMenuRecents.ContextualMenuAction = [this](fw::MenuItem& item) {
        return StaticText26_ContextualMenuAction(item);
    };
    // The button's picture beside the caption gives the same menu.
    BevelButton18.ConstructContextualMenu = zoneMenuRecents.ConstructContextualMenu;
    BevelButton18.ContextualMenuAction = zoneMenuRecents.ContextualMenuAction;
    for (auto& t : decor)
        if (estVersion(t->Name())) {
            fw::StaticText* label = t.get();
            label->Open = [this, label] { version_Open(*label); };
        }
    BevelButton1.Open = [this] { BevelButton1_Open(); };
    BevelButton2.Open = [this] { BevelButton2_Open(); };
    BevelButton18.Open = [this] { BevelButton18_Open(); };
    BevelButton11.Open = [this] { BevelButton11_Open(); };
    BevelButton11.Action = [this] { BevelButton11_Action(); };
    BevelButton12.Action = [this] { BevelButton12_Action(); };
    BevelButton1.Action = [this] { BevelButton1_Action(); };
    BevelButton18.Action = [this] { BevelButton18_Action(); };
    BevelButton2.Action = [this] { BevelButton2_Action(); };
    PlasticButtonClass1.Action = [this] { PlasticButtonClass1_Action(); };
    // Both read « Choisir » on the screen, beside the choice each serves: a reader hears which.
    BevelButton3.setAccessibleName(tradWinOpen::TlecChoisirImport());
    BevelButton6.setAccessibleName(tradWinOpen::TlecChoisirLien());
    BevelButton3.Action = [this] { BevelButton3_Action(); };
    BevelButton6.Action = [this] { BevelButton6_Action(); };
    BevelButton5.Action = [this] { BevelButton5_Action(); };
    BevelButton15.Action = [this] { BevelButton15_Action(); };
    BevelButton16.Action = [this] { BevelButton16_Action(); };
    BevelButton14.Action = [this] { BevelButton14_Action(); };
    BevelButton13.Action = [this] { BevelButton13_Action(); };
    BevelButton17.Action = [this] { BevelButton17_Action(); };
}

void WinOpen::creerListes()
{
    if (listBox1_) return;
    listBox1_ = std::make_unique<fw::ListBox>(*this, QStringLiteral("ListBox1"));
    listBox2_ = std::make_unique<fw::ListBox>(*this, QStringLiteral("ListBox2"));
    itunes.creerListe();
    listBox2_->setColumnCount(1);
    listBox2_->setHasHeading(false);
    listBox1_->CellBackgroundPaint = [this](fw::Graphics& g, int r, int c) { return ListBox1_CellBackgroundPaint(g, r, c); };
    listBox1_->CellClick = [this](int r, int c, int x, int y) { return ListBox1_CellClick(r, c, x, y); };
}

fw::ListBox& WinOpen::ListBox1()
{
    preparerPages();
    creerListes();
    return *listBox1_;
}

fw::ListBox& WinOpen::ListBox2()
{
    preparerPages();
    creerListes();
    return *listBox2_;
}

// The keyboard's order is the controls' order of making: the lists, made after the others, take the places
// they have in a window whose every control is made with it, each after the control it follows there.
void WinOpen::ordonnerClavier()
{
    const std::pair<const fw::Control*, fw::Control*> suites[] = {
        {&StaticText19, listBox1_.get()}, {&StaticText18, listBox2_.get()}, {&itunes.StaticText21, &itunes.List1()}};
    int rang = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        fw::Control* c = Control(i);
        if (std::any_of(std::begin(suites), std::end(suites), [c](const auto& s) { return s.second == c; })) continue;
        c->setTabIndex(rang++);
        for (const auto& [avant, liste] : suites)
            if (avant == c) liste->setTabIndex(rang++);
    }
}

void WinOpen::ouvrirDecorDepuis(std::size_t premier)
{
    // The labels made here open as those made with the window did, at once when it has opened already.
    for (std::size_t i = premier; i < decor.size(); ++i) {
        fw::StaticText* label = decor[i].get();
        if (estVersion(label->Name())) label->Open = [this, label] { version_Open(*label); };
        if (opened()) label->runOpen();
    }
}

void WinOpen::preparerChoixSon()
{
    if (std::exchange(choixSonPret_, true)) return;
    const std::size_t decorAvant = decor.size();
    appliquerDisposition(3);

    // The fonts here are wider than those the design was measured in: the two ways of choosing a sound keep
    // their captions whole and clear of their Choose buttons, and the one size of the pair.
    RadioButton1.setFitWithin(BevelButton3.Left() - 6 - RadioButton1.Left());
    RadioButton2.setFitWithin(BevelButton6.Left() - 6 - RadioButton2.Left());
    const double taille = std::min(RadioButton1.shownTextSize(), RadioButton2.shownTextSize());
    for (fw::RadioButton* r : {&RadioButton1, &RadioButton2})
        if (r->shownTextSize() > taille) r->setTextSize(taille);

    ouvrirDecorDepuis(decorAvant);
    RadioButton1.Action = [this] { RadioButton1_Action(); };
    RadioButton2.Action = [this] { RadioButton2_Action(); };
}

void WinOpen::preparerPagesCachees()
{
    preparerChoixSon();
    const std::size_t decorAvant = decor.size();
    for (int page : {4, 5, 6, -1}) appliquerDisposition(page);

    // What the rows do not say of page 5.
    StaticText20.setMultiline(true);
    listBox1_->setColumnCount(7);
    // The name takes what the state and link columns leave (a vertical scroll bar included); the columns
    // that only hold the check's values are never scrolled to.
    listBox1_->setColumnWidths(QStringLiteral("24,*,100,0,0,0,0"));
    listBox1_->setScrollBarHorizontal(false);
    listBox1_->setDefaultRowHeight(25);
    listBox1_->setHasHeading(false);
    listBox1_->setSelectionType(0);

    ouvrirDecorDepuis(decorAvant);
    CheckBox1.Action = [this] { CheckBox1_Action(); };
}

void WinOpen::version_Open(fw::StaticText& t) { t.setText(QStringLiteral("version ") + Version::texte()); }

void WinOpen::BevelButton1_Open() { BevelButton1.setIcon(image(QStringLiteral("fichierO1"))); }
void WinOpen::BevelButton2_Open() { BevelButton2.setIcon(image(QStringLiteral("fichierO2"))); }
void WinOpen::BevelButton18_Open() { BevelButton18.setIcon(image(QStringLiteral("fichierO3"))); }

// ---- Start page

void WinOpen::BevelButton1_Action()
{
    // A sound is chosen next and decoded at once: its decoders load while the user names the package.
    fw::ffmpeg::loadDecodersAhead();
    for (;;) {
        const std::optional<fw::FolderItem> choix = choisirEmplacement();
        f = choix.value_or(fw::FolderItem());
        if (!choix) return;
        // Only the package's own name is checked; the folders above it may hold anything.
        const QString nom = f.Name();
        if (nom.contains(QLatin1Char('\'')) || nom.contains(QLatin1Char('/')) || nom.contains(QLatin1Char('\\'))) {
            fw::MsgBox(tradWinOpen::TalertNom(), 0, QString());
            continue;
        }
        PagePanel1.setValue(3);
        return;
    }
}

void WinOpen::BevelButton18_Action()
{
    const std::optional<fw::FolderItem> choix = choisirEmplacement();
    f = choix.value_or(fw::FolderItem());
    if (!choix) return;
    PagePanel1.setValue(6);
}

void WinOpen::BevelButton2_Action()
{
    const std::optional<fw::FolderItem> choix =
        choisirFichier(tradWinOpen::TchoixFichier(), tradWinOpen::TouvrirProjet(), Orvalune::All(),
                       fw::SpecialFolder::Documents(), tradWinOpen::TpasUnProjet());
    f = choix.value_or(fw::FolderItem());
    if (!choix) return;
    etat().CheminProjet = f;
    testFichier();
}

bool WinOpen::StaticText26_ConstructContextualMenu(fw::MenuItem& base) { return projet::construireMenuRecents(base); }

bool WinOpen::StaticText26_ContextualMenuAction(fw::MenuItem& hitItem)
{
    projet::ouvrirProjetRecent(*this, hitItem.Text());
    return true;
}

void WinOpen::BevelButton5_Action() { PagePanel1.setValue(0); }
void WinOpen::BevelButton14_Action() { PagePanel1.setValue(0); }

void WinOpen::demarrerCreation()
{
    // A creation that failed earlier in this window left the steps advanced: this one starts from the first.
    reinitialiserCreation();
    PlasticButtonClass1.Disable();
    demarrerThread(QStringLiteral("convertSon"));
}

// ---- Sound choice page

void WinOpen::RadioButton1_Action()
{
    BevelButton3.setEnabled(RadioButton1.Value());
    BevelButton6.setEnabled(false);
}

void WinOpen::RadioButton2_Action()
{
    BevelButton6.setEnabled(RadioButton2.Value());
    BevelButton3.setEnabled(false);
}

void WinOpen::BevelButton3_Action()
{
    const std::optional<fw::FolderItem> choix = choisirFichier(tradWinMarqueur::T2(), tradWinOpen::TcreationSon());
    fson = choix.value_or(fw::FolderItem());
    if (!choix) return;
    importSon = true;
    pageRetour = 3;
    PagePanel1.setValue(1);
    demarrerCreation();
}

void WinOpen::BevelButton6_Action()
{
    const std::optional<fw::FolderItem> choix = choisirFichier(tradWinMarqueur::T2(), tradWinOpen::TcreationSon());
    fson = choix.value_or(fw::FolderItem());
    if (!choix) return;
    fsonName = fson.Name();
    fsonTaille = QString::number(fson.Length());
    importSon = false;
    pageRetour = 3;
    PagePanel1.setValue(1);
    demarrerCreation();
}

// ---- Video page

bool WinOpen::choixVideoComplet() const
{
    return filmAccepte_ && (CheckBox1.Value() || autreSonAccepte_);
}

void WinOpen::majContinuer() { BevelButton17.setEnabled(choixVideoComplet()); }

void WinOpen::BevelButton15_Action()
{
    const std::optional<fw::FolderItem> choix =
        choisirFichier(tradWinMarqueur::T7(), tradInspecteur::Tmark7(), QString(), fw::SpecialFolder::Movies());
    fvideo = choix.value_or(fw::FolderItem());
    // A movie chosen again that is cancelled or does not open leaves no accepted movie.
    filmAccepte_ = false;
    if (choix) {
        if (ouvrirFilm(fvideo)) {
            filmAccepte_ = true;
            CheckBox1.setEnabled(true);
            BevelButton15.setIcon(image(QStringLiteral("tickVert")));
        } else {
            BevelButton15.setIcon(nullptr);
            fw::MsgBox(tradWinOpen::Tv1(), 16, QString());
        }
    } else {
        BevelButton15.setIcon(nullptr);
    }
    majContinuer();
}

void WinOpen::CheckBox1_Action()
{
    BevelButton16.setEnabled(!CheckBox1.Value());
    majContinuer();
}

void WinOpen::BevelButton16_Action()
{
    const std::optional<fw::FolderItem> choix = choisirFichier(tradWinMarqueur::T2(), tradWinOpen::TcreationSon());
    fson = choix.value_or(fw::FolderItem());
    autreSonAccepte_ = false;
    BevelButton16.setIcon(nullptr);
    if (choix) {
        fsonName = fson.Name();
        fsonTaille = QString::number(fson.Length());
        const auto son = ouvrirFilm(fson);
        if (!son) {
            // Its duration can not be compared, and creation could not read it: it is refused.
            fw::MsgBox(tradWinOpen::TchoixSon(), 16, QString());
        } else {
            autreSonAccepte_ = true;
            const auto film = ouvrirFilm(fvideo);
            if (!film || film->Duration() != son->Duration()) {
                fw::MsgBox(tradWinOpen::TalertDuree(), 48, QString());
                BevelButton16.setIcon(image(QStringLiteral("esclamRouge")));
            } else {
                BevelButton16.setIcon(image(QStringLiteral("tickVert")));
            }
        }
    }
    majContinuer();
}

void WinOpen::BevelButton17_Action()
{
    if (!choixVideoComplet()) return;  // the button is disabled then; a push from code starts nothing either
    importSon = RadioButton3.Value();
    if (CheckBox1.Value()) {
        fson = fvideo;
        fsonName = fson.Name();
        fsonTaille = QString::number(fson.Length());
    }
    etat().video = true;
    pageRetour = 6;
    demarrerCreation();
}
