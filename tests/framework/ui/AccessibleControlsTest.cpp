// The reader's tree of a window's controls: a control whose widget the toolkit described while it was being built
// (a text field given its text before it entered the window) is read as its control; a control with no label
// beside it is named by the label it lies over or by its frame's title; an unnamed canvas that only paints is a
// picture; frames without a title and shapes are left out, their content kept; a control lying outside its
// window is not shown to the reader; a list gives the cells of the rows it shows, the same items while they
// show; a window without a title on its bar is named by the name it gives a reader; a label names what lies beside
// it in its own container, never a read-out, and a picture button's caption lies on its right; a drawn control
// tells its role, value and state (a switch checked, a page tab chosen, a slider's value and bounds, a pop-up's
// choice, a drawn list's rows); a long drawn list gives the rows in sight and tells a scroll, a new choice and the
// keyboard's outline moving; a
// disclosure triangle tells it is open and each flip; a pop-up of glyphs is read by its rows' words.

#include "ControlTestKit.h"

#include "framework/ui/Accessible.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/DisclosureTriangle.h"
#include "framework/ui/EditField.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RoundRectangle.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/StaticText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <vector>

namespace {

using uitest::UiControls;

class AccessibleControls : public UiControls {
protected:
    QAccessibleInterface* racine() const { return QAccessible::queryAccessibleInterface(window->widget()); }
    // The names of the window's children on the tree.
    QStringList enfants() const
    {
        QStringList l;
        QAccessibleInterface* r = racine();
        for (int i = 0; r && i < r->childCount(); ++i)
            if (QAccessibleInterface* c = r->child(i)) l << c->text(QAccessible::Name);
        return l;
    }
    static QAccessibleInterface* item(fw::Control& c) { return QAccessible::queryAccessibleInterface(c.widget()); }
};

TEST_F(AccessibleControls, AFieldGivenItsTextWhileBuiltIsReadAsItsControlBesideItsLabel)
{
    for (bool plusieursLignes : {false, true}) {
        SCOPED_TRACE(plusieursLignes);
        fw::StaticText etiquette(*window, plusieursLignes ? "EtiquetteNote" : "EtiquetteNom");
        etiquette.setBounds(10, 10, 60, 20);
        etiquette.setText(QStringLiteral("Nom :"));
        // Its widget is given its text as it is built, before the window holds it: the toolkit describes it then.
        fw::EditField champ(*window, plusieursLignes ? "Note" : "Nom", -1, plusieursLignes);
        champ.setBounds(80, 10, 200, plusieursLignes ? 80 : 20);
        ASSERT_TRUE(orvtest::runPosted());
        QAccessibleInterface* i = item(champ);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Nom"));
        EXPECT_EQ(i->parent(), racine());
        EXPECT_GE(racine()->indexOfChild(i), 0);
        // Its scroll bars are its own children, their holders left out.
        for (int k = 0; k < i->childCount(); ++k) {
            ASSERT_TRUE(i->child(k));
            EXPECT_FALSE(fw::accessibility::isFiller(i->child(k))) << k;
            EXPECT_EQ(i->child(k)->parent(), i) << k;
        }
    }
}

// Where no label stands beside it: the label it lies over (a clear area taking the label's clicks), else its help
// tag, else the title of the frame it lies in.
TEST_F(AccessibleControls, AControlWithoutLabelBesideIsNamedByTheLabelUnderItOrItsFrame)
{
    fw::StaticText etiquette(*window, "Etiquette");
    etiquette.setBounds(20, 360, 200, 20);
    etiquette.setText(QStringLiteral("Projets récents"));
    fw::Canvas zone(*window, "Zone");
    zone.setBounds(20, 360, 200, 20);
    // A larger area the label only lies on is not named by it.
    fw::Canvas fond(*window, "Fond");
    fond.setBounds(10, 340, 200, 50);

    fw::GroupBox apercu(*window, "Apercu");
    apercu.setBounds(320, 10, 250, 300);
    apercu.setCaption(QStringLiteral("Aperçu"));
    fw::Canvas image(*window, "Image");
    fw::Canvas aide(*window, "Aide");
    for (fw::Canvas* c : {&image, &aide}) {
        c->MouseDown = [](int, int) { return true; };
        c->setParent(&apercu);
    }
    image.setBounds(330, 40, 230, 200);
    aide.setBounds(330, 250, 40, 40);
    aide.setHelpTag(QStringLiteral("Zoom"));
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(zone.accessibleName(), QStringLiteral("Projets récents"));
    EXPECT_NE(fond.accessibleName(), QStringLiteral("Projets récents"));
    EXPECT_EQ(image.accessibleName(), QStringLiteral("Aperçu"));
    EXPECT_EQ(aide.accessibleName(), QStringLiteral("Zoom"));
}

// Painted only and unnamed, a canvas is a picture to the reader; one taking the pointer stays a drawing area.
TEST_F(AccessibleControls, AnUnnamedCanvasThatOnlyPaintsIsAPicture)
{
    fw::Canvas dessin(*window, "Dessin");
    dessin.setBounds(10, 300, 40, 40);
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(item(dessin)->role(), QAccessible::Graphic);
    dessin.MouseDown = [](int, int) { return true; };
    EXPECT_EQ(item(dessin)->role(), QAccessible::Canvas);
}

TEST_F(AccessibleControls, FramesWithoutTitleAndShapesAreLeftOutTheirContentKept)
{
    fw::RoundRectangle forme(*window, "Forme");
    forme.setBounds(10, 10, 100, 40);
    fw::GroupBox cadre(*window, "Cadre");
    cadre.setBounds(10, 60, 300, 100);
    fw::PushButton dedans(*window, "Dedans");
    dedans.setBounds(20, 80, 100, 22);
    dedans.setCaption(QStringLiteral("Appliquer"));
    dedans.setParent(&cadre);
    fw::GroupBox titre(*window, "Titre");
    titre.setBounds(10, 170, 300, 60);
    titre.setCaption(QStringLiteral("Réglages"));
    ASSERT_TRUE(orvtest::runPosted());
    const QStringList l = enfants();
    EXPECT_TRUE(l.contains(QStringLiteral("Appliquer"))) << l.join(',').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Réglages"))) << l.join(',').toStdString();
    EXPECT_TRUE(fw::accessibility::isFiller(item(forme)));
    EXPECT_TRUE(fw::accessibility::isFiller(item(cadre)));
    EXPECT_FALSE(fw::accessibility::isFiller(item(titre)));
    EXPECT_EQ(item(dedans)->parent(), racine());
}

TEST_F(AccessibleControls, AControlOutsideItsWindowIsNotShownToTheReader)
{
    fw::PushButton dehors(*window, "Dehors");
    dehors.setBounds(700, 500, 80, 22);
    dehors.setCaption(QStringLiteral("Caché"));
    fw::PushButton bord(*window, "Bord");
    bord.setBounds(560, 390, 80, 22);  // partly inside
    bord.setCaption(QStringLiteral("Au bord"));
    ASSERT_TRUE(orvtest::runPosted());
    ASSERT_TRUE(dehors.widget()->isVisible());
    EXPECT_TRUE(item(dehors)->state().invisible);
    EXPECT_FALSE(item(bord)->state().invisible);
    // Back inside, it shows again.
    dehors.setBounds(10, 10, 80, 22);
    EXPECT_FALSE(item(dehors)->state().invisible);
}

// A list of 2,000 rows: its item's children are the cells of the rows in its viewport (and its header's), the
// same items asked again across the loop's passes, the bottom rows once it scrolls there; rows gone, their
// cells go.
TEST_F(AccessibleControls, AListGivesTheCellsOfTheRowsItShowsKeptWhileTheyShow)
{
    fw::ListBox liste(*window, "Liste");
    liste.setBounds(10, 10, 300, 200);
    liste.setColumnCount(2);
    for (int i = 0; i < 2000; ++i) liste.AddRow(QStringList{QStringLiteral("r%1").arg(i), QStringLiteral("b%1").arg(i)});
    ASSERT_TRUE(orvtest::runPosted());
    QAccessibleInterface* l = item(liste);
    ASSERT_TRUE(l);
    const int n = l->childCount();
    EXPECT_GT(n, 4);
    EXPECT_LT(n, 100) << "the rows shown, not the 2,000";
    const auto textes = [&] {
        QStringList t;
        for (int i = 0; i < l->childCount(); ++i)
            if (QAccessibleInterface* c = l->child(i)) t << c->text(QAccessible::Name);
        return t;
    };
    EXPECT_TRUE(textes().contains(QStringLiteral("r0"))) << textes().join(',').toStdString();
    EXPECT_FALSE(textes().contains(QStringLiteral("r1999")));
    QAccessibleInterface* premiere = l->child(n - 1);
    for (int passe = 0; passe < 3; ++passe) {
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_EQ(l->child(n - 1), premiere) << "the same item while it shows";
        EXPECT_EQ(l->indexOfChild(premiere), n - 1);
        EXPECT_EQ(premiere->parent(), l);
        EXPECT_EQ(l->childAt(premiere->rect().center().x(), premiere->rect().center().y()), premiere);
    }
    liste.tree()->scrollToBottom();
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_TRUE(textes().contains(QStringLiteral("r1999"))) << textes().join(',').toStdString();
    EXPECT_FALSE(textes().contains(QStringLiteral("r0")));
    EXPECT_LT(l->childCount(), 100);
    liste.DeleteAllRows();
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_FALSE(textes().contains(QStringLiteral("r1999")));
}

TEST_F(AccessibleControls, AWindowWithoutATitleIsNamedByTheNameItGivesAReader)
{
    window->setTitle(QString());
    window->setAccessibleTitle(QStringLiteral("Raccourcis clavier"));
    EXPECT_EQ(racine()->text(QAccessible::Name), QStringLiteral("Raccourcis clavier"));
    window->setTitle(QStringLiteral("Projet"));
    EXPECT_EQ(racine()->text(QAccessible::Name), QStringLiteral("Projet"));
    fw::StaticText dit(*window, "Dit");
    window->setTitle(QStringLiteral("Untitled"));
    window->setAccessibleTitle([&dit] { return dit.Text(); });
    dit.setText(QStringLiteral("Préparation"));
    EXPECT_EQ(racine()->text(QAccessible::Name), QStringLiteral("Préparation"));
}

// A label names the control beside it in its own container, and never a read-out (figures, a place, or a text
// that keeps changing); a picture button is named by its caption on its right, not by a label on its left.
TEST_F(AccessibleControls, ALabelNamesWhatLiesBesideItInItsContainerNeverAReadOut)
{
    struct Cas {
        const char* quoi;
        QString etiquette;
        int changements;  // texts set after the window opened
        bool dansUnCadre;  // the label inside a titled frame, the control outside it
        QString nom;
    };
    const Cas cas[] = {
        {"a label", QStringLiteral("Volume :"), 0, false, QStringLiteral("Volume")},
        {"a label set once more", QStringLiteral("Tempo"), 1, false, QStringLiteral("Tempo")},
        {"the pointer's place", QStringLiteral("503x607"), 0, false, QStringLiteral("Aide")},
        {"a time", QStringLiteral("00'00''00"), 0, false, QStringLiteral("Aide")},
        {"a text that keeps changing", QStringLiteral("Informations"), 2, false, QStringLiteral("Aide")},
        {"a label in another container", QStringLiteral("Volume"), 0, true, QStringLiteral("Aide")},
        {"figures after words and a colon", QStringLiteral("Rotation : 324°"), 0, false, QStringLiteral("Rotation")},
        {"a value after words that keeps changing", QStringLiteral("Rotation : 90°"), 2, false, QStringLiteral("Rotation")},
        {"words after the colon", QStringLiteral("Taille : 12 px"), 0, false, QStringLiteral("Taille : 12 px")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        fw::GroupBox cadre(*window, "Cadre");
        cadre.setBounds(0, 0, 100, 60);
        cadre.setCaption(QStringLiteral("Cadre"));
        fw::StaticText etiquette(*window, "Etiquette");
        if (c.dansUnCadre) etiquette.setParent(&cadre);
        etiquette.setBounds(10, 20, 80, 20);
        etiquette.setText(c.changements ? QStringLiteral("…") : c.etiquette);
        etiquette.runOpen();
        for (int k = 1; k <= c.changements; ++k)
            etiquette.setText(k == c.changements ? c.etiquette : c.etiquette + QString::number(k));
        fw::Canvas zone(*window, "Zone");
        zone.setBounds(140, 20, 100, 20);
        zone.setHelpTag(QStringLiteral("Aide"));
        EXPECT_EQ(zone.accessibleName(), c.nom);
    }
    // The button between a label on its left and its caption on its right.
    std::vector<std::unique_ptr<fw::StaticText>> textes;
    for (const auto& [x, texte] : {std::pair{10, QStringLiteral("© l'équipe")}, std::pair{185, QStringLiteral("Importer un projet")}}) {
        textes.push_back(std::make_unique<fw::StaticText>(*window, "Texte", int(textes.size())));
        textes.back()->setBounds(x, 120, 100, 20);
        textes.back()->setText(texte);
    }
    fw::BevelButton bouton(*window, "Bouton");
    bouton.setBounds(130, 110, 40, 40);
    EXPECT_EQ(bouton.accessibleName(), QStringLiteral("© l'équipe")) << "a button with no picture";
    bouton.setIcon(std::make_shared<fw::Picture>(16, 16));
    EXPECT_EQ(bouton.accessibleName(), QStringLiteral("Importer un projet"));
}

namespace {

// The names of a list's items as the reader gets them, a chosen one marked with "*"; each item knows its list and
// its place in it.
QStringList nomsDesRangees(QAccessibleInterface* l)
{
    QStringList n;
    for (int k = 0; k < l->childCount(); ++k) {
        QAccessibleInterface* r = l->child(k);
        EXPECT_EQ(r->parent(), l);
        EXPECT_EQ(l->indexOfChild(r), k);
        n << r->text(QAccessible::Name) + (r->state().selected ? QStringLiteral("*") : QString());
    }
    return n;
}

// Drawn controls as the program's own draw them: a slider, a pop-up, a list of rows.
class Glissiere : public fw::Canvas {
public:
    using fw::Canvas::Canvas;
    int valeur = 30;

protected:
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::Slider; }
    std::optional<AccessibleRange> accessibleRange() const override { return AccessibleRange{double(valeur), 0, 50}; }
    void accessibleSetValue(double v) override
    {
        valeur = int(v);
        Refresh();
    }
};

class Choix : public fw::Canvas {
public:
    using fw::Canvas::Canvas;
    QString valeur = QStringLiteral("Neutre");

protected:
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::PopUp; }
    QString accessibleValue() const override { return valeur; }
};

class Rangees : public fw::Canvas {
public:
    using fw::Canvas::Canvas;
    QStringList rangees{QStringLiteral("Structure"), QStringLiteral("Harmonie"), QStringLiteral("Thème")};
    int choisie = 1;

protected:
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::List; }
    int accessibleRowCount() const override { return int(rangees.size()); }
    QString accessibleRowText(int row) const override { return rangees.value(row); }
    int accessibleChosenRow() const override { return choisie; }
    // 20 pixels a row: the third lies below the list's 40.
    QRect accessibleRowRect(int row) const override { return QRect(0, row * 20, Width(), 20); }
};

}  // namespace

TEST_F(AccessibleControls, ADrawnControlTellsItsRoleValueAndState)
{
    using R = fw::Control::AccessibleRole;
    struct Cas {
        R role;
        QAccessible::Role lu;
        bool coche, choisi;  // the states a reader hears once it is on
    };
    const Cas cas[] = {
        {R::PushButton, QAccessible::PushButton, false, false},
        {R::Switch, QAccessible::CheckBox, true, false},
        {R::RadioButton, QAccessible::RadioButton, true, false},
        {R::PageTab, QAccessible::PageTab, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.role));
        fw::Canvas dessin(*window, "Dessin");
        dessin.setBounds(10, 10, 40, 20);
        dessin.MouseDown = [](int, int) { return true; };
        bool on = false;
        dessin.setAccessibleRole(c.role, [&on] { return on; });
        QAccessibleInterface* i = item(dessin);
        EXPECT_EQ(i->role(), c.lu);
        for (bool etat : {false, true}) {
            on = etat;
            EXPECT_EQ(bool(i->state().checked), etat && c.coche) << etat;
            EXPECT_EQ(bool(i->state().checkable), c.coche);
            EXPECT_EQ(bool(i->state().selected), etat && c.choisi) << etat;
        }
    }

    Glissiere glissiere(*window, "Glissiere");
    glissiere.setBounds(10, 40, 100, 16);
    QAccessibleInterface* g = item(glissiere);
    EXPECT_EQ(g->role(), QAccessible::Slider);
    ASSERT_TRUE(g->valueInterface());
    glissiere.valeur = 42;
    EXPECT_EQ(g->valueInterface()->currentValue().toDouble(), 42);
    EXPECT_EQ(g->valueInterface()->minimumValue().toDouble(), 0);
    EXPECT_EQ(g->valueInterface()->maximumValue().toDouble(), 50);

    Choix choix(*window, "Choix");
    choix.setBounds(10, 70, 100, 20);
    choix.setAccessibleName(QStringLiteral("Fond"));
    QAccessibleInterface* p = item(choix);
    EXPECT_EQ(p->role(), QAccessible::ComboBox);
    EXPECT_EQ(p->text(QAccessible::Name), QStringLiteral("Fond"));
    choix.valeur = QStringLiteral("Clair");
    EXPECT_EQ(p->text(QAccessible::Value), QStringLiteral("Clair"));
    ASSERT_TRUE(p->textInterface());
    EXPECT_EQ(p->textInterface()->text(0, p->textInterface()->characterCount()), QStringLiteral("Clair"));

    Rangees liste(*window, "Liste");
    liste.setBounds(10, 100, 100, 40);
    QAccessibleInterface* l = item(liste);
    EXPECT_EQ(l->role(), QAccessible::List);
    const auto lues = [l] { return nomsDesRangees(l); };
    EXPECT_EQ(lues(), (QStringList{QStringLiteral("Structure"), QStringLiteral("Harmonie*")}));
    liste.choisie = 0;
    liste.rangees.removeLast();
    liste.rangees.removeLast();
    EXPECT_EQ(lues(), QStringList{QStringLiteral("Structure*")});
}

// The value changes a reader was told of, while a test listens.
std::vector<std::pair<QObject*, double>> valeursDites;
void noterValeur(QAccessibleEvent* e)
{
    if (e->type() == QAccessible::ValueChanged)
        valeursDites.emplace_back(e->object(), static_cast<QAccessibleValueChangeEvent*>(e)->value().toDouble());
}

// The reader there, listening through the test's handler, with the program's words; all put back after.
struct Ecoute {
    QPlatformAccessibility* plateforme = QGuiApplicationPrivate::platformIntegration()->accessibility();
    bool actif = QAccessible::isActive();
    QAccessible::UpdateHandler avant = nullptr;
    explicit Ecoute(QAccessible::UpdateHandler noter)
    {
        if (plateforme) plateforme->setActive(true);
        avant = QAccessible::installUpdateHandler(noter);
        fw::accessibility::ActionName = [](fw::accessibility::Action a) {
            return a == fw::accessibility::Action::Increase ? QStringLiteral("Augmenter") : QStringLiteral("Diminuer");
        };
        valeursDites.clear();
    }
    ~Ecoute()
    {
        fw::accessibility::ActionName = nullptr;
        QAccessible::installUpdateHandler(avant);
        if (plateforme) plateforme->setActive(actif);
    }
};

// A drawn slider tells a reader of each new value it paints, however it came (assigned by the program, moved by
// the reader's increase), never of one it shows already; its increase and decrease are named in the program's
// words and step it within its bounds.
TEST_F(AccessibleControls, ADrawnSliderTellsEachNewValueItPaintsAndStepsByTheReadersActions)
{
    Ecoute ecoute(&noterValeur);
    ASSERT_TRUE(QAccessible::isActive());

    Glissiere glissiere(*window, "Glissiere");
    glissiere.setBounds(10, 40, 100, 16);
    QWidget* w = glissiere.widget();
    ASSERT_TRUE(orvtest::runPosted());
    ASSERT_TRUE(w->isVisible());
    w->repaint();
    EXPECT_TRUE(valeursDites.empty()) << "the first value shown is no change";
    glissiere.valeur = 42;
    w->repaint();
    w->repaint();
    ASSERT_EQ(valeursDites.size(), 1u) << "told once";
    EXPECT_EQ(valeursDites[0], std::make_pair(static_cast<QObject*>(w), 42.0));

    QAccessibleInterface* i = item(glissiere);
    QAccessibleActionInterface* actions = i->actionInterface();
    ASSERT_TRUE(actions);
    const QString plus = QAccessibleActionInterface::increaseAction(), moins = QAccessibleActionInterface::decreaseAction();
    EXPECT_TRUE(actions->actionNames().contains(plus));
    EXPECT_TRUE(actions->actionNames().contains(moins));
    EXPECT_EQ(actions->localizedActionName(plus), QStringLiteral("Augmenter"));
    EXPECT_EQ(actions->localizedActionName(moins), QStringLiteral("Diminuer"));
    // The reader's steps, and a value it sets beyond the bounds.
    struct Pas {
        std::function<void()> faire;
        int attendu;
    };
    const Pas pas[] = {
        {[&] { actions->doAction(plus); }, 43},
        {[&] { actions->doAction(moins); }, 42},
        {[&] { i->valueInterface()->setCurrentValue(80); }, 50},
        {[&] { i->valueInterface()->setCurrentValue(-3); }, 0},
    };
    for (const Pas& p : pas) {
        valeursDites.clear();
        p.faire();
        EXPECT_EQ(glissiere.valeur, p.attendu);
        w->repaint();
        ASSERT_EQ(valeursDites.size(), 1u) << p.attendu;
        EXPECT_EQ(valeursDites[0].second, p.attendu);
    }
}

// The rows a reader was told were chosen (their text), and the lists told their rows shown moved.
QStringList rangeesDites;
int defilementsDits = 0;
void noterRangee(QAccessibleEvent* e)
{
    if (e->type() == QAccessible::Focus || e->type() == QAccessible::Selection)
        if (QAccessibleInterface* i = e->accessibleInterface(); i && i->role() == QAccessible::ListItem)
            rangeesDites << i->text(QAccessible::Name) + (e->type() == QAccessible::Focus ? QStringLiteral(" focus") : QString());
    if (e->type() == QAccessible::ObjectReorder) ++defilementsDits;
    if (e->type() == QAccessible::ObjectCreated || e->type() == QAccessible::ObjectDestroyed)
        if (QAccessibleInterface* i = e->accessibleInterface(); i && i->role() == QAccessible::ListItem)
            rangeesDites << i->text(QAccessible::Name) + (e->type() == QAccessible::ObjectCreated ? QStringLiteral(" comes")
                                                                                                 : QStringLiteral(" goes"));
}

// A long list its owner draws: 20 pixels a row, scrolled by `decalage`.
class LongueListe : public fw::Canvas {
public:
    LongueListe(fw::Window& w, const char* nom) : fw::Canvas(w, nom)
    {
        setAccessibleRows({[] { return 2000; }, [](int k) { return QStringLiteral("Diapositive %1").arg(k + 1); },
                           [this](int k) { return QRect(0, k * 20 - decalage, Width(), 20); }, [this] { return choisie; },
                           [this] { return soulignee < 0 ? choisie : soulignee; }});
        setAcceptFocus(true);
    }
    int decalage = 0, choisie = 0, soulignee = -1;  // the keyboard's outline (-1: on the chosen row)
};

// A list of thousands of rows has items for the rows in sight alone, the same ones while they show; a scroll or a
// new choice is told as the list paints it, the chosen row focused while the list has the keyboard.
TEST_F(AccessibleControls, ALongDrawnListGivesTheRowsInSightAndTellsTheirMoves)
{
    Ecoute ecoute(&noterRangee);
    rangeesDites.clear();
    defilementsDits = 0;
    LongueListe liste(*window, "Liste");
    liste.setBounds(10, 10, 100, 60);
    QAccessibleInterface* l = item(liste);
    EXPECT_EQ(l->role(), QAccessible::List);
    const auto lues = [l] { return nomsDesRangees(l); };
    EXPECT_EQ(lues(), (QStringList{QStringLiteral("Diapositive 1*"), QStringLiteral("Diapositive 2"),
                                   QStringLiteral("Diapositive 3")}));
    EXPECT_EQ(l->child(1)->rect(), QRect(liste.widget()->mapToGlobal(QPoint(0, 20)), QSize(100, 20)));
    QAccessibleInterface* deuxieme = l->child(1);

    QWidget* w = liste.widget();
    ASSERT_TRUE(orvtest::runPosted());
    // Told once the paint is over (the rows are where it puts them).
    const auto peindre = [w] {
        w->repaint();
        return orvtest::runPosted();
    };
    ASSERT_TRUE(peindre());
    EXPECT_TRUE(rangeesDites.isEmpty() && defilementsDits == 0) << "the first paint moves nothing";

    // Scrolled by a row and a half: the second row is the same item still, half of it in sight, and the fourth
    // and fifth come in sight.
    rangeesDites.clear();
    liste.decalage = 30;
    EXPECT_EQ(lues(), (QStringList{QStringLiteral("Diapositive 2"), QStringLiteral("Diapositive 3"),
                                   QStringLiteral("Diapositive 4"), QStringLiteral("Diapositive 5")}));
    EXPECT_EQ(l->child(0), deuxieme);
    ASSERT_TRUE(peindre());
    EXPECT_EQ(defilementsDits, 1);
    EXPECT_EQ(rangeesDites, (QStringList{QStringLiteral("Diapositive 1 goes"), QStringLiteral("Diapositive 4 comes"),
                                         QStringLiteral("Diapositive 5 comes")}))
        << "told of the rows that came and went since the reader read them";

    // Far down, and the choice moved there: told once, focused with the keyboard on the list.
    liste.decalage = 1500 * 20;
    liste.choisie = 1501;
    EXPECT_EQ(l->childCount(), 3);
    window->activate();
    liste.SetFocus();
    ASSERT_TRUE(liste.hasFocus());
    rangeesDites.clear();
    ASSERT_TRUE(peindre());
    ASSERT_TRUE(peindre());
    EXPECT_EQ(rangeesDites, QStringList{QStringLiteral("Diapositive 1502 focus")});
    EXPECT_TRUE(l->child(1)->state().selected);
    EXPECT_TRUE(l->child(1)->state().focused);

    // The keyboard's outline on another row than the one the list shows chosen: that row is the focused one, the
    // chosen one selected still; each move told of its own row alone, the outline's only with the keyboard there.
    struct Cas {
        const char* quoi;
        int choisie, soulignee;
        bool clavier;
        QStringList dites;
    };
    const Cas cas[] = {
        {"the outline moves", 1501, 1502, true, {QStringLiteral("Diapositive 1503 focus")}},
        {"the choice moves", 1500, 1502, true, {QStringLiteral("Diapositive 1501")}},
        {"both move", 1501, 1500, true, {QStringLiteral("Diapositive 1502"), QStringLiteral("Diapositive 1501 focus")}},
        {"the outline moves, the keyboard elsewhere", 1501, 1502, false, {}},
    };
    for (const Cas& c : cas) {
        if (!c.clavier) window->widget()->setFocus();
        ASSERT_EQ(liste.hasFocus(), c.clavier) << c.quoi;
        rangeesDites.clear();
        liste.choisie = c.choisie;
        liste.soulignee = c.soulignee;
        ASSERT_TRUE(peindre());
        EXPECT_EQ(rangeesDites, c.dites) << c.quoi;
        for (int k = 0; k < l->childCount(); ++k) {
            const int rang = 1500 + k;
            EXPECT_EQ(l->child(k)->state().selected, rang == c.choisie) << c.quoi << " " << rang;
            EXPECT_EQ(l->child(k)->state().focused, c.clavier && rang == c.soulignee) << c.quoi << " " << rang;
        }
    }
}

// Whether each flip a reader was told of left the triangle open.
std::vector<bool> ouverturesDites;
void noterOuverture(QAccessibleEvent* e)
{
    if (e->type() != QAccessible::StateChanged) return;
    const QAccessible::State change = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates();
    if (QAccessibleInterface* i = e->accessibleInterface(); i && change.expanded)
        ouverturesDites.push_back(i->state().expanded);
}

// A disclosure triangle is an expandable button, expanded as it shows, and tells each flip, whatever made it (a
// click, a key, the program), never a value it has already.
TEST_F(AccessibleControls, ADisclosureTriangleTellsItIsOpenAndEachFlip)
{
    Ecoute ecoute(&noterOuverture);
    ouverturesDites.clear();
    fw::DisclosureTriangle t(*window, "t");
    t.setBounds(10, 10, 16, 16);
    QAccessibleInterface* i = item(t);
    EXPECT_EQ(i->role(), QAccessible::PushButton);
    EXPECT_TRUE(i->state().expandable);
    EXPECT_FALSE(i->state().expanded);
    EXPECT_TRUE(i->state().collapsed);
    uitest::clickCentre(t.button());
    EXPECT_TRUE(i->state().expanded);
    EXPECT_FALSE(i->state().collapsed);
    t.button()->setFocus();
    QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(t.button(), &espace);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(t.button(), &relache);
    t.setValue(true);
    t.setValue(true);
    EXPECT_EQ(ouverturesDites, (std::vector<bool>{true, false, true}));
}

// A pop-up whose rows are glyphs is read by the words it gives them: its value while one is chosen, and its open
// list's items; a row given none is read by its text.
TEST_F(AccessibleControls, APopUpOfGlyphsIsReadByTheWordsOfItsRows)
{
    fw::PopupMenu p(*window, "orientation");
    p.setBounds(10, 10, 60, 20);
    p.setInitialValue(QStringLiteral("╲\n╱\n─"));
    p.setRowReaderName(0, QStringLiteral("Diagonale descendante"));
    p.setRowReaderName(1, QStringLiteral("Diagonale montante"));
    QAccessibleInterface* i = item(p);
    ASSERT_EQ(i->role(), QAccessible::ComboBox);
    struct Cas {
        int rang;
        const char* lu;
    };
    for (const Cas& c : {Cas{0, "Diagonale descendante"}, Cas{1, "Diagonale montante"}, Cas{2, "─"}}) {
        p.setListIndex(c.rang);
        EXPECT_EQ(i->text(QAccessible::Value), QString::fromUtf8(c.lu)) << c.rang;
    }
    QAbstractItemView* liste = p.combo()->view();
    const QModelIndex premiere = liste->model()->index(0, 0);
    EXPECT_EQ(premiere.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Diagonale descendante"));
    EXPECT_EQ(premiere.data(Qt::DisplayRole).toString(), QStringLiteral("╲")) << "the screen keeps its glyph";
}

// A name that follows what the control does now is read anew at each asking, before the one set.
TEST_F(AccessibleControls, ANameThatFollowsTheControlsStateIsReadAsItIsNow)
{
    fw::Canvas bouton(*window, "Bouton");
    bouton.setBounds(10, 10, 32, 32);
    bool joue = false;
    bouton.setAccessibleName(QStringLiteral("Fixe"));
    bouton.setAccessibleName([&joue] { return joue ? QStringLiteral("Pause") : QStringLiteral("Lecture"); });
    EXPECT_EQ(item(bouton)->text(QAccessible::Name), QStringLiteral("Lecture"));
    joue = true;
    EXPECT_EQ(item(bouton)->text(QAccessible::Name), QStringLiteral("Pause"));
}

// A reader's press of a drawn button or switch is a click at its middle: its press and its release, once each,
// once the reader has its answer (a click that opens a dialog would keep it waiting); none while it is disabled or
// while a modal window is up; the toolkit's own button keeps its own press.
TEST_F(AccessibleControls, AReadersPressOfADrawnButtonIsAClickAtItsMiddle)
{
    struct Cas {
        const char* quoi;
        fw::Control::AccessibleRole role;
        bool active;
        bool modale;
        int clics;
    };
    const Cas cas[] = {
        {"a drawn button", fw::Control::AccessibleRole::PushButton, true, false, 1},
        {"a drawn switch", fw::Control::AccessibleRole::Switch, true, false, 1},
        {"a disabled drawn button", fw::Control::AccessibleRole::PushButton, false, false, 0},
        {"a drawn button under a modal window", fw::Control::AccessibleRole::PushButton, true, true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QWidget modale;
        if (c.modale) {
            modale.setWindowModality(Qt::ApplicationModal);
            modale.show();
            ASSERT_TRUE(orvtest::runUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        }
        fw::Canvas bouton(*window, "Bouton");
        bouton.setBounds(10, 10, 32, 20);
        bouton.setAccessibleRole(c.role);
        bouton.setEnabled(c.active);
        std::vector<QPoint> appuis, relaches;
        bouton.MouseDown = [&](int x, int y) {
            appuis.emplace_back(x, y);
            return true;
        };
        bouton.MouseUp = [&](int x, int y) { relaches.emplace_back(x, y); };
        QAccessibleActionInterface* a = item(bouton)->actionInterface();
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->actionNames().contains(QAccessibleActionInterface::pressAction()));
        a->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(appuis.empty()) << "pressed before the reader had its answer";
        QCoreApplication::processEvents();
        EXPECT_EQ(int(appuis.size()), c.clics);
        EXPECT_EQ(int(relaches.size()), c.clics);
        if (c.clics && !appuis.empty()) {
            EXPECT_EQ(appuis.front(), QPoint(16, 10));
        }
    }
    fw::PushButton vrai(*window, "Vrai");
    vrai.setBounds(10, 40, 80, 22);
    int actions = 0;
    vrai.Action = [&actions] { ++actions; };
    QAccessibleActionInterface* a = item(vrai)->actionInterface();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->actionNames().count(QAccessibleActionInterface::pressAction()), 1);
    a->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(orvtest::runUntil([&] { return actions == 1; }));
}

// A scroll bar is named by what it scrolls: a scroll bar control by the control its long side lies against, a
// text area's own by its field; nothing names one beside nothing named.
TEST_F(AccessibleControls, AScrollBarIsNamedByWhatItScrolls)
{
    fw::ListBox liste(*window, "Liste");
    liste.setBounds(10, 10, 150, 200);
    liste.setAccessibleName(QStringLiteral("Marqueurs"));
    const struct {
        QRect place;
        QString nom;
    } barres[] = {
        {{160, 12, 13, 190}, fw::accessibility::scrollBarName(Qt::Vertical, QStringLiteral("Marqueurs"))},
        {{10, 210, 150, 13}, fw::accessibility::scrollBarName(Qt::Horizontal, QStringLiteral("Marqueurs"))},
        {{300, 10, 13, 200}, QString()},
    };
    for (const auto& b : barres) {
        auto& barre = window->own(std::make_unique<fw::ScrollBar>(*window, "Barre"));
        barre.setBounds(b.place.x(), b.place.y(), b.place.width(), b.place.height());
        EXPECT_EQ(item(barre)->text(QAccessible::Name), b.nom);
    }
    EXPECT_NE(barres[0].nom, barres[1].nom);

    fw::StaticText etiquette(*window, "Etiquette");
    etiquette.setBounds(10, 240, 80, 20);
    etiquette.setText(QStringLiteral("Informations"));
    fw::EditField champ(*window, "Champ");
    champ.setBounds(10, 262, 200, 60);
    champ.setMultiline(true);
    QStringList lignes;
    for (int k = 0; k < 40; ++k) lignes << QStringLiteral("ligne %1").arg(k);
    champ.setText(lignes.join(QLatin1Char('\n')));
    ASSERT_TRUE(orvtest::runPosted());
    QScrollBar* barre = champ.widget()->findChild<QScrollBar*>();
    ASSERT_TRUE(barre);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(barre)->text(QAccessible::Name),
              fw::accessibility::scrollBarName(barre->orientation(), QStringLiteral("Informations")));
}

// The window system is given the title a reader hears (the title bar, the window list and the switcher name the
// window so), whatever gave it: its title, the name it gives a reader where it has none (a sheet too), or a
// name that says what it says now, given as it shows.
TEST_F(AccessibleControls, TheWindowSystemHasTheTitleAReaderHears)
{
    struct Cas {
        const char* quoi;
        int cadre;
        QString titre, pourLeLecteur, attendu;
    };
    const Cas cas[] = {
        {"a title", fw::FrameDocument, QStringLiteral("Projet"), QString(), QStringLiteral("Projet")},
        {"no title, a reader's name", fw::FrameDocument, QString(), QStringLiteral("Préférences"), QStringLiteral("Préférences")},
        {"a sheet's title", fw::FrameSheet, QStringLiteral("Gestion des calques"), QString(), QStringLiteral("Gestion des calques")},
        {"Untitled, a reader's name", fw::FrameDocument, QStringLiteral("Untitled"), QStringLiteral("Rapports de durée"),
         QStringLiteral("Rapports de durée")},
        {"nothing", fw::FrameDocument, QString(), QString(), QStringLiteral(" ")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        fw::Window w(c.cadre);
        w.setTitle(c.titre);
        if (!c.pourLeLecteur.isEmpty()) w.setAccessibleTitle(c.pourLeLecteur);
        EXPECT_EQ(w.widget()->windowTitle(), c.attendu);
        if (c.attendu.trimmed().isEmpty()) continue;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w.widget())->text(QAccessible::Name), c.attendu);
    }
    fw::Window w(fw::FrameDocument);
    QString dit = QStringLiteral("Préparation");
    w.setAccessibleTitle([&dit] { return dit; });
    EXPECT_EQ(w.widget()->windowTitle(), dit);
    dit = QStringLiteral("Calcul");
    w.Show();
    EXPECT_EQ(w.widget()->windowTitle(), QStringLiteral("Calcul"));
    w.Close();
}

// A label on the left of a row of controls of one kind under column headers (a grid of check boxes) names each
// by its row and its column, a row of one box too; a row of controls each with its own label is named as ever,
// and so is a control under labels that stand in different rows (a title over one, a field's label over another).
TEST_F(AccessibleControls, ARowOfAGridIsNamedByItsRowAndItsColumn)
{
    const auto libelle = [this](const char* n, const QString& texte, QRect r) {
        auto& l = window->own(std::make_unique<fw::StaticText>(*window, n));
        l.setText(texte);
        l.setBounds(r.x(), r.y(), r.width(), r.height());
    };
    const auto caseA = [this](const char* n, int x, int y) -> fw::CheckBox& {
        auto& c = window->own(std::make_unique<fw::CheckBox>(*window, n));
        c.setBounds(x, y, 21, 20);
        return c;
    };
    libelle("Noms", QStringLiteral("Noms"), {100, 10, 60, 20});
    libelle("Dates", QStringLiteral("Dates"), {160, 10, 60, 20});
    libelle("Marqueurs", QStringLiteral("Marqueurs"), {10, 40, 80, 20});
    fw::CheckBox& noms = caseA("C1", 120, 40);
    fw::CheckBox& dates = caseA("C2", 175, 40);
    libelle("Curseurs", QStringLiteral("Curseurs"), {10, 70, 80, 20});
    fw::CheckBox& seule = caseA("C3", 175, 70);
    libelle("X", QStringLiteral("x"), {10, 100, 12, 20});
    fw::CheckBox& x = caseA("C4", 120, 100);
    libelle("Y", QStringLiteral("y"), {150, 100, 12, 20});
    fw::CheckBox& y = caseA("C5", 175, 100);
    EXPECT_EQ(item(noms)->text(QAccessible::Name), QStringLiteral("Marqueurs : Noms"));
    EXPECT_EQ(item(dates)->text(QAccessible::Name), QStringLiteral("Marqueurs : Dates"));
    EXPECT_EQ(item(seule)->text(QAccessible::Name), QStringLiteral("Curseurs : Dates"));
    EXPECT_EQ(item(x)->text(QAccessible::Name), QStringLiteral("x"));
    EXPECT_EQ(item(y)->text(QAccessible::Name), QStringLiteral("y"));
    // Under the grid, two boxes of a row, the one under a title far above, the other under a field's label.
    libelle("Titre", QStringLiteral("PROPRIETES"), {300, 100, 100, 20});
    libelle("H", QStringLiteral("h"), {240, 130, 12, 20});
    libelle("Couleurs", QStringLiteral("Couleurs"), {10, 170, 80, 20});
    fw::CheckBox& sousLeChamp = caseA("C6", 236, 170);
    fw::CheckBox& sousLeTitre = caseA("C7", 340, 170);
    EXPECT_EQ(item(sousLeChamp)->text(QAccessible::Name), QStringLiteral("Couleurs"));
    EXPECT_EQ(item(sousLeTitre)->text(QAccessible::Name), QStringLiteral("Couleurs"));
}

}  // namespace
