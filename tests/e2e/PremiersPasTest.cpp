// What a new user meets on screen, end to end: the sonogram question at the end of creation belongs to the main
// window and goes with the project; the inspector's captions are read whole, once, at their places; the text
// page names the font the slide draws; a click on the function palette's kind list chooses the row under the
// pointer; a region copied in a fresh project can be pasted from the menu; a shape dropped on the sonogram
// gets the time under the pointer whatever the canvas's width; the colour picker has a French title.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "mainwindow/EtatGen.h"
#include "functions/palette/Vocabulaire.h"
#include "functions/palette/WinAddFonction.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Fonts.h"
#include "framework/media/Movie.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/WindowOwner.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWindow>

#include <cmath>

namespace {

using namespace orvtest;

class PremiersPas : public Parcours {
protected:
    void creer(const char* nom = "Premier.orvalune", double secondes = 8.0)
    {
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / nom, ton("ton.wav", secondes)));
    }
    static QString valeur(const QString& sql)
    {
        auto rs = base().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    static QPoint centre(const fw::Window& w) { return {w.Left() + w.Width() / 2, w.Top() + w.Height() / 2}; }
};

// Where a one-line label draws its text, in window coordinates: its advance in the label's own font, centred
// in the box's height as the label draws it.
QRect texteDessine(fw::StaticText& l)
{
    const QFontMetrics fm(l.label()->font());
    const int w = fm.horizontalAdvance(l.shownText());
    const int x = l.TextAlign() == 2 ? l.Left() + (l.Width() - w) / 2
                  : l.TextAlign() == 3 ? l.Left() + l.Width() - w
                                       : l.Left();
    return {x, l.Top() + (l.Height() - fm.height()) / 2, w, fm.height()};
}

TEST_F(PremiersPas, TheSonogramQuestionBelongsToTheMainWindowAndGoesWithTheProject)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(WinSona::isOpen());
    WinSona& s = WinSona::instance();
    ASSERT_TRUE(s.Visible());
    EXPECT_EQ(fw::ownerOf(s), &g);
    // The window system knows it as the main window's: kept over it, given back the keys.
    ASSERT_TRUE(s.widget()->windowHandle());
    EXPECT_EQ(s.widget()->windowHandle()->transientParent(), g.widget()->windowHandle());
    EXPECT_LE((centre(s) - centre(g)).manhattanLength(), 4) << "in the middle of the main window";
    EXPECT_TRUE(s.widget()->isModal());

    // The project closed by "Nouveau / Ouvrir": no window of it stays, the question neither.
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    EXPECT_FALSE(WinSona::isOpen());
    for (fw::Window* w : fw::Window::windows())
        EXPECT_TRUE(dynamic_cast<WinOpen*>(w)) << w->Title().toStdString();
}

TEST_F(PremiersPas, EveryInspectorCaptionShowsWholeOnceAtItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    WinGen& g = WinGen::instance();
    fw::PagePanel& panneau = g.inspecteur.PagePanel1;
    std::vector<fw::Control*> controles;
    for (int k = 0; k < g.ControlCount(); ++k)
        if (g.Control(k)->Parent() == &panneau) controles.push_back(g.Control(k));
    int libelles = 0;
    for (int page = 0; page < panneau.PageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        gen::setPagePanel1(page);
        std::vector<std::pair<fw::StaticText*, QRect>> textes;
        for (fw::Control* c : controles) {
            auto* l = dynamic_cast<fw::StaticText*>(c);
            if (!l || !l->isShown() || l->Multiline() || l->Text().isEmpty()) continue;
            SCOPED_TRACE(l->Name().toStdString() + " \"" + l->Text().toStdString() + "\"");
            EXPECT_EQ(l->shownText(), l->Text()) << "cut";
            const QRect t = texteDessine(*l);
            EXPECT_LE(t.right(), l->Left() + l->Width()) << "clipped by its own width";
            EXPECT_LE(t.right(), panneau.Left() + panneau.Width()) << "past the page's edge";
            textes.emplace_back(l, t);
            ++libelles;
        }
        for (std::size_t i = 0; i < textes.size(); ++i) {
            const auto& [l, t] = textes[i];
            for (std::size_t j = i + 1; j < textes.size(); ++j)
                EXPECT_FALSE(t.intersects(textes[j].second))
                    << l->Name().toStdString() << " over " << textes[j].first->Name().toStdString();
            // Nor over a field, a box, a button or a section rule of its page.
            for (fw::Control* c : controles) {
                if (c == l || !c->isShown() || dynamic_cast<fw::StaticText*>(c) || dynamic_cast<fw::GroupBox*>(c))
                    continue;
                const QRect r(c->Left(), c->Top(), c->Width(), c->Height());
                EXPECT_FALSE(t.intersects(r)) << l->Name().toStdString() << " over " << c->Name().toStdString();
            }
        }
    }
    EXPECT_GT(libelles, 100);
}

TEST_F(PremiersPas, TheTextPageNamesTheFontTheSlideDraws)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    const int id = creation::addTexte(QStringLiteral("d1"), 100, 100);
    ASSERT_GT(id, 0);
    ASSERT_EQ(valeur(QStringLiteral("select police from d1 where id=%1").arg(id)), "Arial");
    const dict::Record& r = dict::aProprietes[id];
    const double f = g.facteurZoom();
    cliquerSur(g.cPlan.widget(),
               QPoint(int((r.integer(4) + r.integer(6) / 2) * f), int((r.integer(5) + r.integer(7) / 2) * f)));
    ASSERT_EQ(g.annoSelect, id);
    const QString dessinee = fw::drawnFamily(QStringLiteral("Arial"));
    EXPECT_EQ(dessinee, "Liberation Sans") << "fontconfig's match for the name stored";
    EXPECT_EQ(g.inspecteur.PopupMenu2.Text(), dessinee);
    EXPECT_EQ(valeur(QStringLiteral("select police from d1 where id=%1").arg(id)), "Arial") << "showing writes nothing";
}

TEST_F(PremiersPas, TheColourPickerOpensWithAFrenchTitle)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    const int id = creation::addrectangle(QStringLiteral("d1"), 100, 100);
    ASSERT_GT(id, 0);
    ASSERT_EQ(g.annoSelect, id);
    // A click on the fill colour of the annotation's page opens the picker; the test answers it.
    fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    cliquerSur(g.inspecteur.SmartColorWell1.widget(), QPoint(5, 5));
    const fw::DialogRecord* r = fw::DialogService::lastRecord();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, fw::DialogKind::Color);
    EXPECT_EQ(r->text, "Couleur");
}

TEST_F(PremiersPas, AClickOnTheFunctionKindsChoosesTheRowUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    fw::DragItem outil;
    outil.setRawData("fonction", "1");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 200, 150), 0);
    ASSERT_TRUE(WinAddFonction::isOpen());
    WinAddFonction& p = WinAddFonction::instance();
    menuFonction& liste = p.menuFonction1;
    ASSERT_GT(liste.contentHeight(), liste.Height()) << "the list scrolls with the pointer";
    QWidget* w = liste.widget();
    const auto lignes = palette::choixGenres();
    // The pointer comes down the list, the press follows its last move before any paint: the row chosen is
    // the one the list then shows under it, in blue.
    int peints = 0;
    const auto peindre = liste.Paint;
    liste.Paint = [&](fw::Graphics& gr) {
        ++peints;
        peindre(gr);
    };
    for (int y : {40, 150, 200, 280}) {
        SCOPED_TRACE(y);
        const int avant = peints;
        bouger(w->window(), dansFenetre(w, QPoint(20, y - 30)));
        ASSERT_TRUE(runUntil([&] { return peints > avant; })) << "the list painted for that move";
        bouger(w->window(), dansFenetre(w, QPoint(20, y)));
        presser(w->window(), dansFenetre(w, QPoint(20, y)));
        relacher(w->window(), dansFenetre(w, QPoint(20, y)));
        const int ligne = liste.survolIndex();
        ASSERT_GE(ligne, 0);
        EXPECT_EQ(liste.selection, ligne);
        EXPECT_EQ(liste.selectionValeur, lignes[std::size_t(ligne)].page);
        EXPECT_EQ(p.pageAffichee(), lignes[std::size_t(ligne)].page);
        const QImage vue = liste.widget()->grab().toImage();
        // The row's bar as painted, the pointer within its row.
        const int haut = ligne * menuFonction::kRowStep - liste.decalageCourant();
        EXPECT_TRUE(haut <= y && y < haut + menuFonction::kRowStep);
        const QRgb barre = vue.pixel(12, haut + 11);
        EXPECT_TRUE(qBlue(barre) > 200 && qRed(barre) < 60 && qGreen(barre) < 60) << "the blue bar under the pointer";
    }
}

TEST_F(PremiersPas, ARegionCopiedInAFreshProjectIsPastedFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(creer());
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    QWidget* plan = g.cPlan.widget();
    // A region over an empty part of the slide, drawn with Option held.
    QWidget* fenetre = plan->window();
    bouger(fenetre, dansFenetre(plan, QPoint(60, 60)), Qt::AltModifier);
    presser(fenetre, dansFenetre(plan, QPoint(60, 60)), Qt::AltModifier);
    bouger(fenetre, dansFenetre(plan, QPoint(160, 130)), Qt::AltModifier);
    relacher(fenetre, dansFenetre(plan, QPoint(160, 130)), Qt::AltModifier);
    ASSERT_TRUE(g.outilsSelectionOk);
    choisir("Mcopier");
    ASSERT_GT(app().selectionCopie[4], 0);
    app().menuBar().runEnablingPass();
    ASSERT_TRUE(menu("Mcoller"));
    EXPECT_TRUE(menu("Mcoller")->Enabled()) << "nothing was copied before but the region";
    const QString avant = valeur("select count(*) from d1");
    choisir("Mcoller");
    EXPECT_EQ(valeur("select count(*) from d1").toInt(), avant.toInt() + 1);
    EXPECT_EQ(valeur("select type from d1 order by id desc"), "image");
}

TEST_F(PremiersPas, AShapeDroppedOnTheSonogramTakesTheTimeUnderThePointerAtAnyWidth)
{
    ASSERT_NO_FATAL_FAILURE(creer("Sona.orvalune", 20.0));
    App& a = app();
    WinGen& g = WinGen::instance();
    WinSona& s = WinSona::instance();
    s.StaticText29.setText(QStringLiteral("20"));
    s.PushButton2.Action();
    ASSERT_TRUE(runUntil([&] { return a.SonnaDisponible && !g.dessinSonaEnCours; }, 60s));
    a.m->Time(0.0);
    a._mSonagram_Action();
    ASSERT_TRUE(a.sonnaAffichage);

    // The rectangle's left edge where the page shows 7.3 s, at two sizes of the window.
    std::vector<double> debuts;
    for (QSize taille : {QSize(1100, 700), QSize(1260, 760)}) {
        SCOPED_TRACE(taille.width());
        g.setSize(taille.width(), taille.height());
        ASSERT_TRUE(runUntil([&] { return g.content()->size() == taille; })) << "resized by the window system";
        ASSERT_TRUE(runPosted());
        const int W = g.cSonagramme.Width();
        const int px = int(std::lround(7.3 * W / a.SonnaTaillePage));
        fw::DragItem outil;
        outil.setRawData("creationAnno", "2");
        ASSERT_GE(fw::deliverDrop(g.cSonagramme, outil, px, 100), 0);
        const int id = valeur("select id from sonagramme order by id desc").toInt();
        ASSERT_GT(id, 0);
        const double debut = fw::Val(valeur(QStringLiteral("select debut from sonagramme where id=%1").arg(id)));
        const double fin = fw::Val(valeur(QStringLiteral("select fin from sonagramme where id=%1").arg(id)));
        EXPECT_NEAR(debut, 7.3, 2.0 * a.SonnaTaillePage / W) << "the time under the pointer";
        EXPECT_GT(fin, debut);
        EXPECT_LE(fin, a.dureeMax + 1e-9);
        // The inspector shows the same start.
        EXPECT_EQ(g.inspecteur.EditField42.Text(), WinGen::timeDoubleString(debut));
        debuts.push_back(debut);
    }
    EXPECT_NEAR(debuts[0], debuts[1], 0.05);
}

}  // namespace
