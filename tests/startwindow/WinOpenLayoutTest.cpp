// The start window as it is laid out: every control of its pages where it belongs, with its text, shown only
// on its own page; first states, backdrops by page and the version labels.

#include "support/MontresEnPassant.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/Version.h"
#include "startwindow/WinOpen.h"
#include "texts/tradWinOpen.h"

#include "framework/ui/Dialogs.h"

#include "framework/ui/CheckBox.h"

#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

using namespace std::chrono_literals;

struct Place {
    const char* nom;
    int page;
    int left, top, width, height;
    const char* texte;  // French text, nullptr when not checked here
};

// clang-format off
const Place kPlaces[] = {
    {"StaticText31", 0, 249, 37, 161, 29, "Orvalune"},
    {"StaticText15", 0, 249, 70, 327, 20, "Logiciel d'aide à l'analyse musicale"},
    {"StaticText11", 0, 33, 306, 185, 20, nullptr},
    {"StaticText12", 0, 33, 330, 161, 20, nullptr},
    {"StaticText42", 3, 249, 37, 161, 29, "Orvalune"},
    {"StaticText33", 3, 249, 70, 327, 20, "Logiciel d'aide à l'analyse musicale"},
    {"StaticText43", 3, 33, 306, 185, 20, nullptr},
    {"StaticText44", 3, 33, 330, 161, 20, nullptr},
    {"StaticText45", 4, 249, 37, 161, 29, "Orvalune"},
    {"StaticText34", 4, 249, 70, 327, 20, "Logiciel d'aide à l'analyse musicale"},
    {"StaticText46", 4, 33, 306, 185, 20, nullptr},
    {"StaticText47", 4, 33, 330, 161, 20, nullptr},
    {"StaticText49", 5, 249, 37, 161, 29, "Orvalune"},
    {"StaticText48", 5, 249, 70, 327, 20, "Logiciel d'aide à l'analyse musicale"},
    {"StaticText50", 5, 33, 306, 185, 20, nullptr},
    {"StaticText51", 5, 33, 330, 161, 20, nullptr},
    {"StaticText53", 6, 249, 37, 161, 29, "Orvalune"},
    {"StaticText52", 6, 249, 70, 327, 20, "Logiciel d'aide à l'analyse musicale"},
    {"StaticText54", 6, 33, 306, 185, 20, nullptr},
    {"StaticText55", 6, 33, 330, 161, 20, nullptr},
    {"BevelButton1", 0, 249, 117, 48, 48, nullptr},
    {"StaticText1", 0, 318, 131, 263, 20, "Nouveau projet"},
    {"BevelButton18", 0, 249, 177, 48, 48, nullptr},
    {"StaticText26", 0, 316, 191, 260, 20, "Nouveau projet vidéo"},
    {"BevelButton2", 0, 249, 237, 48, 48, nullptr},
    {"StaticText2", 0, 316, 251, 257, 20, "Ouvrir un projet"},
    {"PlasticButtonClass1", 0, 499, 398, 82, 22, "Quitter"},
    {"GroupBox2", 1, 260, 151, 320, 105, nullptr},
    {"StaticText3", 1, 280, 171, 288, 20, "Création du nouveau projet en cours..."},
    {"ProgressBar1", 1, 280, 210, 280, 20, nullptr},
    {"GroupBox1", 2, 260, 151, 320, 105, nullptr},
    {"StaticText32", 2, 280, 171, 281, 20, "Ouverture du projet en cours..."},
    {"ProgressBar2", 2, 280, 210, 280, 20, nullptr},
    {"StaticText5", 3, 249, 112, 218, 20, "Vous devez choisir un fichier son"},
    {"RadioButton1", 3, 249, 149, 229, 20, "Importez un fichier son"},
    {"BevelButton3", 3, 490, 149, 89, 22, "Choisir"},
    {"RadioButton2", 3, 249, 181, 229, 20, "Selectionnez un fichier son sans l'importer"},
    {"BevelButton6", 3, 490, 181, 89, 22, "Choisir"},
    {"BevelButton7", 3, 249, 217, 229, 22, "Accéder aux bibliothèques iTunes"},
    {"BevelButton5", 3, 249, 278, 89, 22, "Annuler"},
    {"StaticText23", 6, 249, 112, 324, 20, "Créer un projet à partir d'une vidéo"},
    {"RadioButton3", 6, 249, 144, 331, 20, "Importer les fichiers dans le projet"},
    {"RadioButton4", 6, 249, 176, 331, 20, "Lire les fichiers sans les importer dans le projet"},
    {"StaticText24", 6, 249, 218, 78, 20, "Piste vidéo"},
    {"BevelButton15", 6, 339, 218, 241, 22, "Choisissez un fichier vidéo"},
    {"StaticText25", 6, 249, 254, 78, 20, "Piste audio"},
    {"CheckBox1", 6, 339, 254, 241, 20, "Utiliser le fichier son de la vidéo"},
    {"BevelButton16", 6, 339, 285, 241, 22, "Choisissez un autre fichier son"},
    {"BevelButton14", 6, 249, 334, 89, 22, "Annuler"},
    {"BevelButton17", 6, 350, 334, 89, 22, "Continuer"},
    {"StaticText22", 5, 249, 112, 324, 20, "Importer un projet ML Annotation"},
    {"StaticText6", 5, 249, 146, 98, 20, "Nom du projet"},
    {"EditField1", 5, 343, 145, 237, 20, nullptr},
    {"StaticText19", 5, 249, 175, 327, 20, "Liste des fichiers liés au projet"},
    {"ListBox1", 5, 249, 202, 331, 98, nullptr},
    {"StaticText20", 5, 249, 310, 331, 38, "Avant de pouvoir importer le projet ML Annotation, vous devez sélectionner les fichiers liés introuvables (point d'exclamation)."},
    {"BevelButton13", 5, 249, 351, 89, 22, "Annuler"},
    {"BevelButton12", 5, 350, 351, 82, 22, "Importer"},
    {"BevelButton11", 0, 249, 297, 48, 48, nullptr},
    {"StaticText18", 0, 316, 311, 260, 20, "Importer un projet ML Annotation"},
    {"ListBox2", -1, 934, 124, 100, 188, nullptr},
};
// clang-format on

QString texteDe(fw::Control* c)
{
    if (auto* t = dynamic_cast<fw::StaticText*>(c)) return t->Text();
    if (auto* b = dynamic_cast<fw::BevelButton*>(c)) return b->Caption();
    if (auto* r = dynamic_cast<fw::RadioButton*>(c)) return r->Caption();
    if (auto* x = dynamic_cast<fw::CheckBox*>(c)) return x->Caption();
    if (auto* q = dynamic_cast<BoutonQuitter*>(c)) return q->Caption();
    return QStringLiteral("<no text>");
}

class WinOpenLayout : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fw::DialogService::reset();
        App::create();
    }
    void TearDown() override
    {
        if (WinOpen::isOpen()) WinOpen::instance().Close();
        EXPECT_TRUE(orvtest::runPosted());
        App::destroy();
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }
    // The window laid out whole as it is built, shown and read by `relever`, then closed.
    static void releverEntiere(const std::function<void(WinOpen&)>& relever)
    {
        WinOpen& w = WinOpen::instance();
        w.Show();
        ASSERT_TRUE(w.pagesPretes());
        relever(w);
        w.Close();
        ASSERT_TRUE(orvtest::runPosted());
    }
    // The window as the start builds it, its pages past the first laid out once it has painted, shown.
    static WinOpen& montrerDifferee()
    {
        WinOpen::differerPagesCachees(true);
        WinOpen& w = WinOpen::instance();
        WinOpen::differerPagesCachees(false);
        w.Show();
        return w;
    }
};

TEST_F(WinOpenLayout, TheWaysOfChoosingASoundShowTheirCaptionsWholeClearOfTheirButtons)
{
    WinOpen& w = WinOpen::instance();
    const struct {
        fw::RadioButton* choix;
        fw::BevelButton* bouton;
    } cas[] = {{&w.RadioButton1, &w.BevelButton3}, {&w.RadioButton2, &w.BevelButton6}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.choix->Name().toStdString());
        EXPECT_EQ(c.choix->button()->text(), c.choix->Caption()) << "elided";
        EXPECT_LT(c.choix->Left() + c.choix->Width(), c.bouton->Left());
        EXPECT_LE(c.choix->button()->sizeHint().width(), c.choix->Width());
        EXPECT_GE(c.choix->shownTextSize(), 9.0);
        EXPECT_LE(c.choix->shownTextSize(), 11.0);
    }
    EXPECT_DOUBLE_EQ(w.RadioButton1.shownTextSize(), w.RadioButton2.shownTextSize()) << "one size for the pair";
}

TEST_F(WinOpenLayout, EveryControlAtItsPlaceWithItsTextOnItsPageOnly)
{
    WinOpen& w = WinOpen::instance();
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.nom);
        fw::Control* c = w.control(QString::fromLatin1(p.nom));
        ASSERT_NE(c, nullptr);
        // The drawn quit button takes the height of its face (25) when it opens.
        const int hauteur = c == &w.PlasticButtonClass1 ? c->Height() : p.height;
        if (c == &w.RadioButton1 || c == &w.RadioButton2) {
            // The ways of choosing a sound may take the room up to their Choose buttons to show their captions.
            EXPECT_EQ(c->bounds().topLeft(), QPoint(p.left, p.top));
            EXPECT_EQ(c->Height(), p.height);
            EXPECT_GE(c->Width(), p.width);
            EXPECT_LE(c->Left() + c->Width(), w.BevelButton3.Left() - 6);
        } else {
            EXPECT_EQ(c->bounds(), QRect(p.left, p.top, p.width, hauteur));
        }
        if (p.texte) {
            EXPECT_EQ(texteDe(c), QString::fromUtf8(p.texte));
        }
    }
    for (int page = 0; page <= 10; ++page) {
        w.PagePanel1.setValue(page);
        for (const Place& p : kPlaces) {
            if (p.page < 0) continue;
            EXPECT_EQ(w.control(QString::fromLatin1(p.nom))->isShown(), p.page == page) << p.nom << " page " << page;
        }
    }
    // The controls on the window itself lie on no page and out of the 600 x 436 content.
    for (const Place& p : kPlaces) {
        if (p.page >= 0) continue;
        fw::Control* c = w.control(QString::fromLatin1(p.nom));
        EXPECT_EQ(c->Parent(), nullptr) << p.nom;
        EXPECT_FALSE(c->bounds().intersects(QRect(0, 0, 600, 436))) << p.nom;
    }
}

TEST_F(WinOpenLayout, FirstStatesOfTheChoicePages)
{
    WinOpen& w = WinOpen::instance();
    EXPECT_TRUE(w.RadioButton1.Value());
    EXPECT_FALSE(w.RadioButton2.Value());
    EXPECT_TRUE(w.RadioButton3.Value());
    EXPECT_FALSE(w.RadioButton4.Value());
    EXPECT_TRUE(w.CheckBox1.Value());
    for (fw::Control* c : std::initializer_list<fw::Control*>{&w.BevelButton6, &w.BevelButton16, &w.BevelButton17,
                                                              &w.CheckBox1, &w.BevelButton12})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    for (fw::Control* c : std::initializer_list<fw::Control*>{&w.BevelButton3, &w.BevelButton7, &w.BevelButton5,
                                                              &w.BevelButton15, &w.BevelButton14})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    // Start buttons carry their icons; the video page's choice buttons none.
    EXPECT_TRUE(w.BevelButton1.Icon() && w.BevelButton2.Icon() && w.BevelButton18.Icon());
    EXPECT_NE(w.BevelButton1.Icon(), w.BevelButton2.Icon());
    EXPECT_FALSE(w.BevelButton15.Icon());
    // Every version label, on pages shown or not, names the running version.
    for (const char* n : {"StaticText12", "StaticText44", "StaticText47", "StaticText51", "StaticText55"})
        EXPECT_EQ(texteDe(w.control(QString::fromLatin1(n))), QStringLiteral("version ") + Version::texte()) << n;
    // Opening raised no page change and no radio action: still the start page, nothing chosen.
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_FALSE(w.fson.IsValid());
}

TEST_F(WinOpenLayout, BackdropFollowsThePageAndTheStartPageClearsTheVideoMarks)
{
    WinOpen& w = WinOpen::instance();
    const auto normal = WinOpen::image(QStringLiteral("WinOpenImage"));
    const auto progres = WinOpen::image(QStringLiteral("WinOpenImageB"));
    ASSERT_TRUE(normal && progres);
    EXPECT_EQ(w.Backdrop(), normal);
    for (int page : {1, 2, 3, 6, 10, 0}) {
        w.PagePanel1.setValue(page);
        EXPECT_EQ(w.Backdrop(), page == 1 || page == 2 ? progres : normal) << page;
    }
    const auto tick = WinOpen::image(QStringLiteral("tickVert"));
    w.PagePanel1.setValue(6);
    w.BevelButton15.setIcon(tick);
    w.BevelButton16.setIcon(tick);
    w.PagePanel1.setValue(3);
    EXPECT_EQ(w.BevelButton15.Icon(), tick);
    w.PagePanel1.setValue(0);
    EXPECT_FALSE(w.BevelButton15.Icon());
    EXPECT_FALSE(w.BevelButton16.Icon());
}

// What a control shows of its layout: place, page, states, text, font and pictures.
struct Etat {
    QRect bounds;
    const fw::Control* parent;
    int page;
    bool visible, enabled, shown, valeur;
    QString texte;
    QString police;
    double taille;
    bool gras;
    const void* image;
    bool operator==(const Etat&) const = default;
};
using Cle = std::pair<QString, int>;

std::map<Cle, Etat> releve(const WinOpen& w)
{
    std::map<Cle, Etat> r;
    for (int i = 0; i < w.ControlCount(); ++i) {
        fw::Control* c = w.Control(i);
        Etat e{c->bounds(), c->Parent(), c->PanelIndex(), c->Visible(), c->Enabled(), c->isShown(), false,
               texteDe(c), QString(), 0, false, nullptr};
        if (QWidget* v = c->widget()) {
            e.police = v->font().family();
            e.taille = v->font().pointSizeF();
            e.gras = v->font().bold();
        }
        if (auto* rb = dynamic_cast<fw::RadioButton*>(c)) e.valeur = rb->Value();
        if (auto* x = dynamic_cast<fw::CheckBox*>(c)) e.valeur = x->Value();
        if (auto* cv = dynamic_cast<fw::Canvas*>(c)) e.image = cv->Backdrop().get();
        if (auto* b = dynamic_cast<fw::BevelButton*>(c)) e.image = b->Icon().get();
        r[{c->Name(), c->Index()}] = e;
    }
    return r;
}

// The control whose widget is `v` or holds it (a list's view), nullptr for none.
const fw::Control* controleDe(const WinOpen& w, const QWidget* v)
{
    const fw::Control* trouve = nullptr;
    for (int i = 0; i < w.ControlCount(); ++i) {
        const fw::Control* c = w.Control(i);
        const QWidget* cw = c->widget();
        if (!cw) continue;
        if (cw == v) return c;
        if (cw->isAncestorOf(v) && (!trouve || trouve->widget()->isAncestorOf(cw))) trouve = c;
    }
    return trouve;
}

// The keyboard's order: the controls that Tab reaches, from the window's content round its focus chain.
std::vector<QString> ordreTab(const WinOpen& w)
{
    std::vector<QString> noms;
    const QWidget* depart = w.content();
    for (const QWidget* v = depart->nextInFocusChain(); v && v != depart; v = v->nextInFocusChain())
        if (v->focusPolicy() & Qt::TabFocus)
            if (const fw::Control* c = controleDe(w, v)) noms.push_back(c->Name() + QString::number(c->Index()));
    return noms;
}

std::string decrire(const Cle& k, const Etat& e)
{
    return QStringLiteral("%1[%2] (%3,%4 %5x%6) page %7 visible %8 enabled %9 shown %10 value %11 \"%12\" %13 %14%15")
        .arg(k.first).arg(k.second).arg(e.bounds.x()).arg(e.bounds.y()).arg(e.bounds.width()).arg(e.bounds.height())
        .arg(e.page).arg(e.visible).arg(e.enabled).arg(e.shown).arg(e.valeur).arg(e.texte).arg(e.police)
        .arg(e.taille).arg(e.gras ? QStringLiteral(" bold") : QString())
        .toStdString();
}

// The start builds the window with its start page alone laid out; each other page, once reached, is as a
// window laid out whole shows it, and the user's first acts on it do what they do there.
TEST_F(WinOpenLayout, PagesLaidOutOnceTheStartIsUpAreAsThoseLaidOutWithTheWindow)
{
    std::map<int, std::map<Cle, Etat>> attendu;
    std::vector<QString> ordre;
    ASSERT_NO_FATAL_FAILURE(releverEntiere([&](WinOpen& w) {
        for (int page : {0, 1, 2, 3, 4, 5, 6}) {
            w.PagePanel1.setValue(page);
            attendu[page] = releve(w);
        }
        ordre = ordreTab(w);
    }));
    WinOpen& w = montrerDifferee();
    EXPECT_FALSE(w.pagesPretes());
    // The start page and what lies on the window are whole already, but the lists (the window's ListBox2 with
    // those of the pages), made with the pages that wait.
    {
        const auto maintenant = releve(w);
        EXPECT_EQ(maintenant.count({QStringLiteral("ListBox1"), -1}) + maintenant.count({QStringLiteral("ListBox2"), -1}) +
                      maintenant.count({QStringLiteral("List1"), -1}),
                  0u);
        for (const auto& [cle, e] : attendu[0]) {
            if (e.page != 0 && e.parent) continue;
            if (cle.first == QLatin1String("ListBox2")) continue;
            const auto it = maintenant.find(cle);
            ASSERT_NE(it, maintenant.end()) << cle.first.toStdString();
            EXPECT_EQ(decrire(cle, it->second), decrire(cle, e));
        }
    }
    // The new project's road lays out its own pages alone: each shows what it shows on the window laid out
    // whole, in the same keyboard order, and its choices answer, while the rest still waits.
    // The keyboard's order of the controls a page shows (the list on the window is made with the rest).
    const auto montresSeuls = [](const std::map<Cle, Etat>& r, const std::vector<QString>& tab) {
        std::vector<std::string> noms;
        for (const QString& n : tab)
            for (const auto& [cle, e] : r)
                if (e.shown && cle.first != QLatin1String("ListBox2") && cle.first + QString::number(cle.second) == n)
                    noms.push_back(n.toStdString());
        return noms;
    };
    for (int page : {3, 1}) {
        SCOPED_TRACE(page);
        w.PagePanel1.setValue(page);
        EXPECT_FALSE(w.pagesPretes());
        const auto maintenant = releve(w);
        for (const auto& [cle, e] : attendu[page]) {
            if (cle.first == QLatin1String("ListBox2")) continue;  // on the window, made with the rest
            const auto it = maintenant.find(cle);
            if (!e.shown) {
                EXPECT_TRUE(it == maintenant.end() || !it->second.shown) << cle.first.toStdString();
                continue;
            }
            ASSERT_NE(it, maintenant.end()) << cle.first.toStdString();
            EXPECT_EQ(decrire(cle, it->second), decrire(cle, e));
        }
        EXPECT_EQ(montresSeuls(maintenant, ordreTab(w)), montresSeuls(attendu[page], ordre));
    }
    w.PagePanel1.setValue(3);
    w.RadioButton2.Push();
    EXPECT_TRUE(w.BevelButton6.Enabled());
    EXPECT_FALSE(w.BevelButton3.Enabled());
    w.RadioButton1.Push();
    EXPECT_TRUE(w.BevelButton3.Enabled());
    EXPECT_FALSE(w.BevelButton6.Enabled());
    EXPECT_FALSE(w.pagesPretes());

    for (int page : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(page);
        w.PagePanel1.setValue(page);
        EXPECT_TRUE(w.pagesPretes());
        const auto maintenant = releve(w);
        ASSERT_EQ(maintenant.size(), attendu[page].size());
        for (const auto& [cle, e] : attendu[page]) {
            const auto it = maintenant.find(cle);
            ASSERT_NE(it, maintenant.end()) << cle.first.toStdString();
            EXPECT_EQ(decrire(cle, it->second), decrire(cle, e));
        }
    }
    EXPECT_EQ(ordreTab(w), ordre);
    // The video page's choices answer as they do on a window laid out whole.
    w.PagePanel1.setValue(6);
    w.CheckBox1.setEnabled(true);
    w.CheckBox1.Push();
    EXPECT_FALSE(w.CheckBox1.Value());
    EXPECT_TRUE(w.BevelButton16.Enabled());
}

// The controls of one window that the window system would draw: those whose widgets are shown.
std::set<std::string> controlesMontres(const WinOpen& w)
{
    std::set<std::string> noms;
    for (int i = 0; i < w.ControlCount(); ++i)
        if (const QWidget* v = w.Control(i)->widget(); v && v->isVisible())
            noms.insert((w.Control(i)->Name() + QString::number(w.Control(i)->Index())).toStdString());
    return noms;
}

// The start's first frame, drawn before the other pages are laid out, is the start page as a window laid out
// whole draws it: none of the waiting pages' controls shows at the window's corner, not yet in its page.
TEST_F(WinOpenLayout, TheFirstFrameBeforeTheOtherPagesAreLaidOutShowsTheStartPageAlone)
{
    std::set<std::string> attendus;
    QImage attendue;
    ASSERT_NO_FATAL_FAILURE(releverEntiere([&](WinOpen& w) {
        attendus = controlesMontres(w);
        attendue = w.content()->grab().toImage();
    }));
    WinOpen& w = montrerDifferee();
    ASSERT_FALSE(w.pagesPretes());
    // All but the list of linked paths, which lies outside the content and is made with the pages that wait.
    std::set<std::string> sansListe = attendus;
    EXPECT_EQ(sansListe.erase("ListBox2-1"), 1u);
    EXPECT_EQ(controlesMontres(w), sansListe);
    const QImage premiere = w.content()->grab().toImage();
    ASSERT_EQ(premiere.size(), attendue.size());
    EXPECT_TRUE(premiere == attendue);
    // Laid out after, every page shows what it shows on the window laid out whole (the test above).
    ASSERT_TRUE(orvtest::runUntil([&] { return w.pagesPretes(); }));
    EXPECT_EQ(controlesMontres(w), attendus);
}

// The lists, made after every other control, stand in the keyboard's order where the window's design puts
// them: the list of linked files after its field and before its buttons, the list of linked paths after the
// import button, the iTunes page's list before its buttons.
TEST_F(WinOpenLayout, TheListsMadeAfterTheOtherControlsKeepTheirPlacesInTheKeyboardsOrder)
{
    for (bool differee : {true, false}) {
        SCOPED_TRACE(differee);
        WinOpen::differerPagesCachees(differee);
        WinOpen& w = WinOpen::instance();
        WinOpen::differerPagesCachees(false);
        w.Show();
        ASSERT_TRUE(orvtest::runUntil([&] { return w.pagesPretes(); }));
        const std::vector<QString> ordre = ordreTab(w);
        const auto suivant = [&](const char* nom) {
            const auto it = std::find(ordre.begin(), ordre.end(), QString::fromLatin1(nom));
            return it == ordre.end() || it + 1 == ordre.end() ? std::string() : (it + 1)->toStdString();
        };
        EXPECT_EQ(suivant("EditField1-1"), "ListBox1-1");
        EXPECT_EQ(suivant("ListBox1-1"), "BevelButton13-1");
        EXPECT_EQ(suivant("BevelButton11-1"), "ListBox2-1");
        EXPECT_EQ(suivant("ListBox2-1"), "RadioButton3-1");
        EXPECT_EQ(suivant("List1-1"), "BevelButton10-1");
        w.Close();
        ASSERT_TRUE(orvtest::runPosted());
    }
}

// Shown by the start, the window lays out its other pages on its own once it has painted, the user doing
// nothing; a page reached before then is laid out at that moment (above).
TEST_F(WinOpenLayout, TheStartWindowLaysOutItsOtherPagesOnceItHasPainted)
{
    WinOpen::differerPagesCachees(true);
    WinOpen& w = WinOpen::instance();
    WinOpen::differerPagesCachees(false);
    EXPECT_FALSE(w.pagesPretes());
    EXPECT_TRUE(w.infoCrea.empty());
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.pagesPretes(); }));
    ASSERT_EQ(w.infoCrea.size(), 7u);
    EXPECT_EQ(w.infoCrea[0]->Text(), tradWinOpen::Tcrea1());
    EXPECT_EQ(texteDe(w.control(QStringLiteral("StaticText55"))), QStringLiteral("version ") + Version::texte());
    EXPECT_EQ(w.PagePanel1.Value(), 0);
}

// The waiting pages' controls that the window was built with go into their pages hidden: shown in the window
// on the way and hidden again, each would be drawn for nothing, and each showing in a window the pointer is in
// is a round trip to the window system. Whether laid out by the start's posted turn or by a page reached first.
TEST_F(WinOpenLayout, TheWaitingPagesControlsReachTheirPagesWithoutShowingOnTheWay)
{
    for (const int page : {-1, 3}) {
        SCOPED_TRACE(page);
        WinOpen& w = montrerDifferee();
        ASSERT_FALSE(w.pagesPretes());
        std::set<const QWidget*> avant;
        for (int i = 0; i < w.ControlCount(); ++i)
            if (const QWidget* v = w.Control(i)->widget(); v && !v->isVisible()) avant.insert(v);
        ASSERT_GT(avant.size(), 20u);
        std::optional<orvtest::MontresEnPassant> montres;
        montres.emplace([&](const QWidget* v) { return avant.count(v) > 0; });
        // Shown on the way means shown and hidden again: what is shown now is what the page shows.
        const auto verifier = [&] {
            const std::vector<std::string> enPassant = montres->cachesDepuis();
            EXPECT_TRUE(enPassant.empty()) << ::testing::PrintToString(enPassant);
        };
        if (page >= 0) {
            // The sound choice reached first lays out its page alone, and the turn after the first paint leaves
            // the rest but the creation's page to the next road the user takes: back to the start page here.
            w.PagePanel1.setValue(page);
            bool tourPasse = false;
            w.apresPremiereImage([&] { tourPasse = true; });
            ASSERT_TRUE(orvtest::runUntil([&] { return tourPasse; }));
            ASSERT_TRUE(orvtest::runPosted());
            EXPECT_FALSE(w.pagesPretes());
            // The creation's page, next on that road, is laid out meanwhile.
            EXPECT_EQ(w.infoCrea.size(), 7u);
            verifier();
            // Those the page showed are hidden by the page's change, as the user saw them.
            montres.emplace([&](const QWidget* v) { return avant.count(v) > 0; });
            w.PagePanel1.setValue(0);
        }
        ASSERT_TRUE(orvtest::runUntil([&] { return w.pagesPretes(); }));
        verifier();
        w.Close();
        ASSERT_TRUE(orvtest::runPosted());
    }
}

TEST_F(WinOpenLayout, QuitButtonLookFollowsEnabledWhoeverSetsIt)
{
    WinOpen& w = WinOpen::instance();
    EXPECT_EQ(w.PlasticButtonClass1.look(), 0);
    w.PlasticButtonClass1.setEnabled(false);
    EXPECT_EQ(w.PlasticButtonClass1.look(), 2);
    w.PlasticButtonClass1.setEnabled(true);
    EXPECT_EQ(w.PlasticButtonClass1.look(), 0);
}

}  // namespace
