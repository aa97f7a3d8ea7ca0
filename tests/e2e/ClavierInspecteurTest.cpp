// The inspector worked from the keyboard alone, the keys typed through the X server (xdotool) as the user types
// them, bare and under openbox, on the smallest screen the window is made for (scripts/with-x-server --screen
// 1024x768): Tab round the window stops at every control of every page that the mouse works, the drawn ones too,
// each brought inside the panel as it takes the keyboard; the rotation slider moves by its keys; a page tab is
// chosen by Space; and Tab leaves a text annotation's « Texte » field, where Ctrl+Tab types one tab.

#include "CadencePalette.h"
#include "TourDeTab.h"
#include "support/EcranX.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "controls/AquaButton.h"
#include "controls/SmartColorWell.h"
#include "controls/SuperSlider.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/InspecteurPages.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace orvtest::x;

// The page of the inspector's panel that `c` lies on, through the containers it lies in; -1 off the panel.
int pageDe(const fw::Control& c, const fw::Control& panneau)
{
    for (const fw::Control* x = &c; x->Parent(); x = x->Parent())
        if (x->Parent() == &panneau) return x->PanelIndex();
    return -1;
}

class ClavierInspecteur : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("xprop")) GTEST_SKIP() << "needs an X server and xdotool";
        ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(scratch() / "Clavier.orvalune", rectangle));
        ASSERT_TRUE(orvtest::runUntil([] { return clavierSurGen(); }, 20s)) << "the keyboard is on " << clavierSur();
    }
    static bool clavierSurGen() { return QGuiApplication::focusWindow() == WinGen::instance().widget()->windowHandle(); }

    static QString rotation(int id)
    {
        return orvtest::valeurProjet(QStringLiteral("select rotation from d1 where id=%1").arg(id));
    }

    int rectangle = 0;
};

// Each page of the panel shown in turn and Tab pressed round the window: every control of the page that the
// mouse works is a stop, and each stop on the page lies inside the panel as it has the keyboard (the page
// scrolled to it at 1024 x 768).
TEST_F(ClavierInspecteur, TabStopsAtEveryControlTheMouseWorksInsideThePanel)
{
    WinGen& g = WinGen::instance();
    fw::PagePanel& panneau = g.inspecteur.PagePanel1;
    QWidget* fenetre = g.widget()->window();
    // The pages that show a control, and those of them whose round was walked: a page that shows controls but
    // none the mouse works is left out of the keyboard's check, and told.
    std::vector<int> pagesMontrees, pagesVues;
    // The chart page enables its settings by the chart chosen in its chooser: its round is walked for each chart.
    fw::PopupMenu& graphiques = g.inspecteurPages.PopupMenu9;
    const int pageGraphiques = pageDe(graphiques, panneau);
    ASSERT_GE(pageGraphiques, 0);
    for (int p = 0; p < panneau.PageCount(); ++p) {
        panneau.setValue(p);
        ASSERT_TRUE(orvtest::runPosted());
        const int choix = p == pageGraphiques ? graphiques.ListCount() : 1;
        for (int graphique = 0; graphique < choix; ++graphique) {
            if (p == pageGraphiques) {
                graphiques.setListIndex(graphique);
                ASSERT_TRUE(orvtest::runPosted());
            }
            std::vector<fw::Control*> attendus;
            bool montre = false;
            for (int i = 0; i < g.ControlCount(); ++i)
                if (fw::Control* c = g.Control(i); pageDe(*c, panneau) == p && c->isShown()) {
                    montre = true;
                    if (aLaSouris(*c)) attendus.push_back(c);
                }
            if (graphique == 0 && montre) pagesMontrees.push_back(p);
            if (attendus.empty()) continue;
            if (pagesVues.empty() || pagesVues.back() != p) pagesVues.push_back(p);
            SCOPED_TRACE(testing::Message() << "page " << p << (p == pageGraphiques ? " chart " : "")
                                            << (p == pageGraphiques ? std::to_string(graphique) : std::string()));
            g.SetFocus();

            // Every stop as it comes, and where it lies then.
            std::vector<std::string> dehors;
            const auto arrets = tourDeTab([&](QWidget* f) {
                if (!panneau.widget()->window()->isAncestorOf(f)) return;
                const fw::Control* c = nullptr;
                for (QWidget* x = f; x && !c; x = x->parentWidget()) c = fw::Control::fromWidget(x);
                if (!c || pageDe(*c, panneau) != p) return;
                const QRect r(f->mapTo(fenetre, QPoint(0, 0)), f->size());
                const QRect cadre(panneau.widget()->mapTo(fenetre, QPoint(0, 0)), panneau.widget()->size());
                if (r.top() < cadre.top() || r.bottom() > cadre.bottom() || !r.intersects(cadre) ||
                    !fenetre->rect().contains(r))
                    dehors.push_back(c->Name().toStdString() + " at " + std::to_string(r.y()));
            });
            ASSERT_FALSE(arrets.empty()) << "Tab moved the keyboard nowhere";
            EXPECT_TRUE(tourComplet(arrets)) << "Tab did not come round in " << arrets.size() << " stops";

            std::vector<std::string> sautes;
            for (fw::Control* c : attendus) {
                if (!atteint(arrets, *c)) sautes.push_back(c->Name().toStdString() + (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : ""));
            }
            EXPECT_TRUE(sautes.empty()) << "no stop: " << testing::PrintToString(sautes);
            EXPECT_TRUE(dehors.empty()) << "out of the panel: " << testing::PrintToString(dehors);
        }
    }
    EXPECT_GE(pagesMontrees.size(), 20u) << "the inspector's pages of controls";
    EXPECT_EQ(pagesVues, pagesMontrees) << "pages showing no control the mouse works";
}

// The rotation slider reached by Tab shows the focus ring and moves by its keys, each move written to the
// annotation as a drag writes it; a tab of the annotation's bar chosen by Space brings its page forward.
TEST_F(ClavierInspecteur, TheRotationSliderMovesByItsKeysAndSpaceChoosesATab)
{
    WinGen& g = WinGen::instance();
    auto* curseur = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider8")));
    ASSERT_TRUE(curseur);
    g.SetFocus();
    ASSERT_TRUE(tabJusqua(curseur->widget())) << "no Tab reaches the rotation";
    const QImage vue = curseur->widget()->grab().toImage();
    EXPECT_EQ(vue.pixelColor(1, vue.height() / 2), curseur->widget()->palette().highlight().color()) << "no focus ring";
    ASSERT_EQ(rotation(rectangle), "0");
    toucheX("Right");
    EXPECT_TRUE(orvtest::runUntil([&] { return curseur->value == 1 && rotation(rectangle) != "0"; }))
        << curseur->value << " " << rotation(rectangle).toStdString();
    toucheX("End");
    EXPECT_TRUE(orvtest::runUntil([&] { return curseur->value == curseur->Maximum; })) << curseur->value;
    const QString auBout = rotation(rectangle);
    EXPECT_NE(auBout, "0");
    toucheX("Page_Down");
    EXPECT_TRUE(orvtest::runUntil([&] { return curseur->value < curseur->Maximum && rotation(rectangle) != auBout; }));
    toucheX("Home");
    EXPECT_TRUE(orvtest::runUntil([&] { return curseur->value == curseur->Minimum && rotation(rectangle) == "0"; }))
        << rotation(rectangle).toStdString();

    // The first tab of the bar the page shows that stands for another page.
    const int page = g.inspecteur.PagePanel1.Value() + 1;
    const InspecteurPages::Onglet* onglet = nullptr;
    for (const auto& o : InspecteurPages::onglets())
        if (auto* b = dynamic_cast<AquaButton*>(g.control(QString::fromLatin1(o.bouton)));
            b && o.page == page && o.montre != page && b->IsEnabled() && !onglet)
            onglet = &o;
    ASSERT_TRUE(onglet);
    auto* bouton = dynamic_cast<AquaButton*>(g.control(QString::fromLatin1(onglet->bouton)));
    ASSERT_TRUE(tabJusqua(bouton->widget())) << "no Tab reaches the tab " << onglet->bouton;
    toucheX("space");
    EXPECT_TRUE(orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == onglet->montre - 1; }))
        << "page " << g.inspecteur.PagePanel1.Value();
    // The keyboard stays on the bar: on the tab of the page brought forward.
    fw::Control* surBarre = fw::Control::fromWidget(QApplication::focusWidget());
    EXPECT_TRUE(dynamic_cast<AquaButton*>(surBarre) && surBarre->isShown()) << "the keyboard is on " << clavierSur();
}

// The controls another one enables, each in the state that enables it, set from the keyboard through the X
// server: the slide's picture pop-up once « Image » is checked, a marker's automatic opening once it has a kind
// and its address once that kind is an address, a function's two colour wells and the colour well of a function's
// annotation once their « Couleur » is checked. Tab
// reaches each inside the panel, and a key of its own changes it.
TEST_F(ClavierInspecteur, AControlAnotherEnablesIsATabStopInsideThePanelThatTakesItsKeys)
{
    WinGen& g = WinGen::instance();
    fw::PagePanel& panneau = g.inspecteur.PagePanel1;
    const auto controle = [&g](const char* nom) { return g.control(QString::fromLatin1(nom)); };
    const auto dansLePanneau = [&](QWidget* f) {
        QWidget* fenetre = g.widget()->window();
        const QRect r(f->mapTo(fenetre, QPoint(0, 0)), f->size());
        const QRect cadre(panneau.widget()->mapTo(fenetre, QPoint(0, 0)), panneau.widget()->size());
        return r.top() >= cadre.top() && r.bottom() <= cadre.bottom() && fenetre->rect().contains(r);
    };
    // What a key does to a control of that kind, and whether it did it.
    const auto changer = [](fw::Control* c) -> std::function<bool()> {
        if (auto* puits = dynamic_cast<SmartColorWell*>(c)) {
            const fw::Color avant = puits->getColor();
            const QColor choisie = avant == fw::Color(0x20, 0x90, 0x40) ? QColor(0x90, 0x20, 0x40) : QColor(0x20, 0x90, 0x40);
            fw::DialogService::answerNext(fw::DialogAnswer::chooseColor(choisie));
            toucheX("space");
            return [puits, avant] { return puits->getColor() != avant && fw::DialogService::pendingAnswers() == 0; };
        }
        if (auto* boite = dynamic_cast<fw::CheckBox*>(c)) {
            const bool avant = boite->Value();
            toucheX("space");
            return [boite, avant] { return boite->Value() != avant; };
        }
        if (auto* champ = dynamic_cast<fw::EditField*>(c)) {
            toucheX("End");
            toucheX("x");
            return [champ] { return champ->Text().endsWith(QLatin1Char('x')); };
        }
        // A pop-up opens its list on Space (the picture's offers no other row while the project has no
        // picture), which Escape closes again.
        if (auto* choix = dynamic_cast<fw::PopupMenu*>(c)) {
            auto* liste = c->widget()->findChild<QComboBox*>();
            if (!liste) liste = qobject_cast<QComboBox*>(c->widget());
            if (!liste) return {};
            toucheX("space");
            return [liste, choix] {
                if (!liste->view()->isVisible()) return false;
                toucheX("Escape");
                return orvtest::runUntil([&] { return !liste->view()->isVisible(); }) && choix->ListIndex() == 0 &&
                       !WinGen::instance().lecture;
            };
        }
        return {};
    };
    struct Cas {
        const char* nom;
        std::function<void()> montrer;    // the object whose page holds them, shown
        const char* interrupteur;         // the control that enables them
        std::vector<const char*> touches; // typed on it to enable them
        std::vector<const char*> controles;
    };
    const Cas cas[] = {
        {"the slide's picture", [&] { g.AffProprDiapo(g.diapo); }, "CheckBox18", {"space"}, {"PopupMenu4"}},
        {"a marker of the address kind",
         [&] {
             objetsTemps::addmarqueur();
             ASSERT_TRUE(orvtest::runUntil([&] { return controle("PopupMenu6")->isShown(); })) << "no marker page";
         },
         "PopupMenu6", {"Down", "Down"}, {"CheckBox22", "EditField23"}},
        {"a function of its own colour",
         [&] {
             int id = 0;
             ASSERT_NO_FATAL_FAILURE(orvtest::cadenceDepuisLaPalette(200, 150, id));
         },
         "CheckBox1", {"space"}, {"SmartColorWell13", "SmartColorWell8"}},
        {"the annotation of a function, of its own colour",
         [&] {
             // Dropped on the rectangle, the function is its own.
             int id = 0;
             const double z = g.facteurZoom();
             ASSERT_NO_FATAL_FAILURE(
                 orvtest::cadenceDepuisLaPalette(int(std::ceil(110 * z)), int(std::ceil(90 * z)), id));
             ASSERT_EQ(orvtest::valeurProjet(QStringLiteral("select fonction from d1 where id=%1").arg(rectangle)),
                       QString::number(id)) << "the function is not the rectangle's";
             g.annoSelect = rectangle;
             g.AffproprAnnotations(rectangle);
             panneau.setValue(pageDe(*controle("CheckBox2"), panneau));
         },
         "CheckBox2", {"space"}, {"SmartColorWell25"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(c.montrer());
        ASSERT_TRUE(orvtest::runPosted());
        g.SetFocus();
        ASSERT_TRUE(orvtest::runUntil([] { return clavierSurGen(); }, 20s)) << "the keyboard is on " << clavierSur();
        fw::Control* interrupteur = controle(c.interrupteur);
        ASSERT_TRUE(interrupteur && interrupteur->isShown());
        for (const char* nom : c.controles) EXPECT_FALSE(aLaSouris(*controle(nom))) << nom << " enabled already";
        ASSERT_TRUE(tabJusqua(interrupteur->widget())) << "no Tab reaches " << c.interrupteur;
        for (const char* t : c.touches) toucheX(t);
        for (const char* nom : c.controles) {
            SCOPED_TRACE(nom);
            fw::Control* cible = controle(nom);
            ASSERT_TRUE(orvtest::runUntil([&] { return aLaSouris(*cible); })) << "not enabled";
            ASSERT_TRUE(tabJusqua(cible->widget())) << "no Tab reaches it";
            EXPECT_TRUE(dansLePanneau(QApplication::focusWidget())) << "out of the panel";
            const std::function<bool()> fait = changer(cible);
            ASSERT_TRUE(fait) << "no key to try on it";
            EXPECT_TRUE(orvtest::runUntil(fait)) << "its key changed nothing; the keyboard on " << clavierSur();
        }
    }
}

// In a text annotation's « Texte », Tab passes the keyboard on and writes nothing; Ctrl+Tab types one tab.
TEST_F(ClavierInspecteur, TabLeavesTheTextFieldAndCtrlTabTypesOneTab)
{
    WinGen& g = WinGen::instance();
    const double z = g.facteurZoom();
    fw::DragItem outil;
    outil.setRawData("creationAnno", "1");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, int(std::ceil(200 * z)), int(std::ceil(200 * z))), 0);
    const int id = g.annoSelect;
    ASSERT_NE(id, rectangle);
    g.inspecteur.PagePanel1.setValue(2);  // its text's page
    const auto texte = [id] { return orvtest::valeurProjet(QStringLiteral("select texte from d1 where id=%1").arg(id)); };
    fw::EditField& champ = g.inspecteur.EditField2;
    ASSERT_TRUE(orvtest::runUntil([&] { return champ.isShown() && champ.widget()->isVisible(); }));
    // Near its top, inside the panel whatever the page's scroll.
    const QPoint dans(champ.Width() / 2, 8);
    clicX(pointX(champ.widget(), dans));
    ASSERT_TRUE(orvtest::runUntil([&] { return champ.widget()->hasFocus(); })) << "the keyboard is on " << clavierSur();
    const QString avant = texte();

    for (int i = 0; i < 3; ++i) {
        toucheX("Tab");
        EXPECT_TRUE(orvtest::runUntil([&] { return !champ.widget()->hasFocus(); })) << "Tab kept in the field";
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_EQ(texte(), avant);
        EXPECT_FALSE(champ.Text().contains(QLatin1Char('\t')));
        clicX(pointX(champ.widget(), dans));
        ASSERT_TRUE(orvtest::runUntil([&] { return champ.widget()->hasFocus(); }));
    }
    toucheX("ctrl+Tab");
    EXPECT_TRUE(orvtest::runUntil([&] { return texte().count(QLatin1Char('\t')) == 1; })) << texte().toStdString();
    EXPECT_TRUE(champ.widget()->hasFocus());
}

}  // namespace
