// The inspector's page furniture in the main window: every control of its rows once, on its page; the tab bars
// and switches bring their pages to the front with the tab clicked highlighted, the highlighted or disabled
// ones do nothing; the chart page starts with only its chart kinds usable; the sonogram view renames the
// display switch; the name position, visibility, time snapping and picture size go through the edit cycle.

#include "app/MenuFixture.h"
#include "support/ControlHost.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/InspecteurPages.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/shapes/Group2D.h"
#include "framework/shapes/RectShape.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class InspecteurPagesTest : public orvtest::MenuProjetTest {
protected:
    WinGen& g() { return WinGen::instance(); }
    AquaButton& bouton(const char* nom) { return *dynamic_cast<AquaButton*>(g().control(QString::fromLatin1(nom))); }
    // A click on an inspector button as the user makes it, on its page brought to the front first.
    void cliquer(AquaButton& b)
    {
        QWidget* w = b.widget();
        ASSERT_TRUE(w);
        orvtest::sendMouse(w, QEvent::MouseButtonPress, 5, 5);
        orvtest::sendMouse(w, QEvent::MouseButtonRelease, 5, 5);
        // The click's gesture ends, and takes its step, once its release has been handled.
        orvtest::runPosted();
    }
};

TEST_F(InspecteurPagesTest, EveryControlOnceOnItsPage)
{
    WinGen& w = g();
    const int dy = w.Height() - WinGenInspecteur::hauteurDessin;
    for (const WinGenInspecteur::Ligne& l : InspecteurPages::disposition()) {
        SCOPED_TRACE(l.nom);
        int fois = 0;
        for (int k = 0; k < w.ControlCount(); ++k)
            fois += w.Control(k)->Name().compare(QLatin1String(l.nom), Qt::CaseInsensitive) == 0;
        EXPECT_EQ(fois, 1);
        fw::Control* c = w.control(QString::fromLatin1(l.nom));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Parent(), &w.inspecteur.PagePanel1);
        // The return button of the chart page keeps to the window's foot.
        const bool pied = QLatin1String(l.suit) == QLatin1String("RB");
        EXPECT_EQ(c->Top(), l.top + (pied ? dy : 0));
        const int gauche = l.left - 775 + w.inspecteur.PagePanel1.Left();
        // A label may take the room on its right to be read whole, and a section title's rule then starts
        // after it, keeping its end.
        if (l.genre == WinGenInspecteur::Genre::Label) {
            EXPECT_EQ(c->Left(), gauche);
            EXPECT_GE(c->Width(), l.width);
        } else if (l.genre == WinGenInspecteur::Genre::Separateur && l.width > l.height) {
            EXPECT_GE(c->Left(), gauche);
            EXPECT_EQ(c->Left() + c->Width(), gauche + l.width);
        } else {
            EXPECT_EQ(c->Left(), gauche);
            EXPECT_EQ(c->Width(), l.width);
        }
    }
}

TEST_F(InspecteurPagesTest, TabsAndSwitchesShowTheirPagesAndTheHighlightedOrDisabledOnesDoNothing)
{
    WinGen& w = g();
    for (const InspecteurPages::Onglet& o : InspecteurPages::onglets()) {
        SCOPED_TRACE(o.bouton);
        AquaButton& b = bouton(o.bouton);
        gen::setPagePanel1(o.page - 1);
        ASSERT_TRUE(b.widget());
        const bool lui = o.montre == o.page;
        EXPECT_EQ(b.Value, lui);
        if (!b.IsEnabled() || lui) {
            cliquer(b);
            EXPECT_EQ(w.inspecteur.PagePanel1.Value(), o.page - 1) << "nothing moves";
            continue;
        }
        cliquer(b);
        EXPECT_EQ(w.inspecteur.PagePanel1.Value(), o.montre - 1);
    }
    // Page 3's arrow tab and page 4's text tab stay disabled.
    EXPECT_FALSE(bouton("AquaButton21").IsEnabled());
    EXPECT_FALSE(bouton("AquaButton25").IsEnabled());

    const struct {
        const char* bouton;
        int depuis, vers;
    } bascules[] = {{"AquaButton2", 0, 10}, {"AquaButton3", 10, 0}, {"AquaButton5", 12, 14}, {"AquaButton8", 14, 12},
                    {"AquaButton1", 0, 0},  {"AquaButton4", 10, 10}};
    for (const auto& s : bascules) {
        SCOPED_TRACE(s.bouton);
        gen::setPagePanel1(s.depuis);
        cliquer(bouton(s.bouton));
        EXPECT_EQ(w.inspecteur.PagePanel1.Value(), s.vers);
    }
}

TEST_F(InspecteurPagesTest, TheChartPageStartsWithItsKindsAloneAndTheSonogramRenamesTheDisplaySwitch)
{
    InspecteurPages& p = g().inspecteurPages;
    EXPECT_EQ(p.PopupMenu9.ListCount(), 7);
    EXPECT_EQ(p.PopupMenu9.Text(), "Choisissez un type de graphique");
    EXPECT_TRUE(p.PopupMenu9.Enabled());
    EXPECT_EQ(p.PopupMenu10.ListCount(), 28);
    EXPECT_EQ(p.PopupMenu11.ListCount(), 6);
    for (fw::Control* c : std::initializer_list<fw::Control*>{&p.PopupMenu10, &p.PopupMenu11, &p.CheckBox54, &p.CheckBox55,
                                                              &p.SuperSlider14, &p.SuperSlider17, &p.SmartColorWell7})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_FALSE(p.AquaButton42.IsEnabled());
    EXPECT_EQ(p.SuperSlider14.value, 100);
    EXPECT_EQ(p.Canvas111.choix, 1);
    EXPECT_EQ(p.StaticText81.Text(), "00'00''00");
    EXPECT_EQ(p.BevelButton113.Caption(), QString::fromUtf16(u"\u2193"));

    EXPECT_EQ(p.AquaButton1.Caption(), "DIAPOSITIVE");
    g().AffSonagramme(true);
    EXPECT_EQ(p.AquaButton1.Caption(), "SONAGRAMME");
    EXPECT_EQ(p.AquaButton3.Caption(), "SONAGRAMME");
    g().AffSonagramme(false);
    EXPECT_EQ(p.AquaButton3.Caption(), "DIAPOSITIVE");
}

TEST_F(InspecteurPagesTest, NamePositionVisibilitySnappingAndPictureSizeGoThroughTheEditCycle)
{
    WinGen& w = g();
    InspecteurPages& p = w.inspecteurPages;
    executer("insert into d1 (id,nom,x,y,w,h,debut,fin,type,visible,calque,niveau,zoom,image,imageW,imageH,x2,y2,"
             "transparence,couleurFond,couleurBord) values (7,'n',10,20,100,50,0,30,'image','true',1,3,0,0,320,240,110,"
             "70,100,'&h00FF00','&h000000')");
    dict::suppressionDict();
    dict::chargementDict();
    w.annoSelect = 7;
    w.AffproprAnnotations(7);
    int avant = app().historiquePosition;

    p.PopupMenu8.setListIndex(1);
    EXPECT_EQ(valeur("select x1 from d1 where id=7"), "1");
    EXPECT_EQ(dict::aProprietes[7].integer(40), 1);
    p.CheckBox60.setValue(true);
    EXPECT_EQ(valeur("select visible from d1 where id=7"), "1");
    p.CheckBox60.setValue(false);
    EXPECT_EQ(dict::aProprietes[7].boolean(23), false);
    EXPECT_EQ(valeur("select visible from d1 where id=7"), "0");
    cliquer(p.AquaButton36);
    EXPECT_EQ(valeur("select w||','||h||','||x2||','||y2 from d1 where id=7"), "320,240,330,260");
    EXPECT_EQ(dict::aProprietes[7].integer(6), 320);
    EXPECT_EQ(app().historiquePosition, avant + 4);

    // The start set to the play position, counted from the slide's start, only before the end.
    executer("update diapositives set debut=10 where id=1");
    const std::filesystem::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton, {.seconds = 60.0, .sampleRate = 8000});
    app().m = fw::Movie::Open(orvtest::q(ton));
    ASSERT_TRUE(app().m);
    w.affBlock = true;
    dynamic_cast<fw::EditField*>(w.control("EditField42"))->setText("00:10:00");
    dynamic_cast<fw::EditField*>(w.control("EditField43"))->setText("00:40:00");
    w.affBlock = false;
    app().m->Time(25.0);
    avant = app().historiquePosition;
    p.BevelButton113.Action();
    EXPECT_DOUBLE_EQ(dict::aProprietes[7].real(8), 15.0);
    EXPECT_EQ(valeur("select debut from d1 where id=7").toDouble(), 15.0);
    EXPECT_EQ(app().historiquePosition, avant + 1);
    app().m->Time(50.0);
    p.BevelButton113.Action();
    EXPECT_DOUBLE_EQ(dict::aProprietes[7].real(8), 15.0) << "not after the end";
    p.BevelButton114.Action();
    EXPECT_DOUBLE_EQ(dict::aProprietes[7].real(9), 40.0);
    EXPECT_EQ(app().historiquePosition, avant + 2);
    app().m->StopMBS();
}

}  // namespace

namespace {

TEST_F(InspecteurPagesTest, TheFunctionTabRestylesTheKindAndTheFunctionItself)
{
    WinGen& w = g();
    InspecteurPages& p = w.inspecteurPages;
    const int style = valeur("select min(id) from fonctionGlobale").toInt();
    ASSERT_GT(style, 0);
    executer(QStringLiteral("insert into fonctions (id,nom,fonction,diapositive,annotation,idfonction,couleurT,couleurAc,x,y,"
                            "w,h,debut,fin) values (5,'f',1,1,7,%1,'&h000000','false',10,10,40,20,0,10)").arg(style));
    executer("insert into d1 (id,nom,x,y,w,h,debut,fin,type,visible,calque,niveau,zoom,fonction,transparence) values "
             "(7,'n',10,20,100,50,0,30,'rectangle','true',1,3,0,5,100)");
    dict::suppressionDict();
    dict::chargementDict();
    w.annoSelect = 7;
    w.AffproprAnnotations(7);
    const int avant = app().historiquePosition;

    const fw::Color rouge(200, 10, 10);
    p.SmartColorWell24.setColor(rouge);
    EXPECT_EQ(valeur(QStringLiteral("select couleurT from fonctionGlobale where id=%1").arg(style)), rouge.ToText());
    EXPECT_EQ(dict::fFonctionGlobale[style][2].ColorValue(), rouge);
    EXPECT_EQ(app().historiquePosition, avant + 1);

    p.SuperSlider15.SetValue(70);
    EXPECT_EQ(valeur(QStringLiteral("select taille from fonctionGlobale where id=%1").arg(style)), "70");
    EXPECT_EQ(w.palette.tHistoAnno.mode(), 2) << "one undo step for the gesture";
    ASSERT_TRUE(orvtest::runUntil([&] { return w.palette.tHistoAnno.mode() == 0; }));
    EXPECT_EQ(app().historiquePosition, avant + 2);

    // The size button puts 50 back and writes it itself: the plain assignment reports nothing.
    ASSERT_TRUE(w.inspecteur.AquaButton51.Action);
    w.inspecteur.AquaButton51.Action();
    EXPECT_EQ(p.SuperSlider15.value, 50);
    EXPECT_EQ(valeur(QStringLiteral("select taille from fonctionGlobale where id=%1").arg(style)), "50");
    EXPECT_EQ(dict::fFonctionGlobale[style][7].IntegerValue(), 50);
    ASSERT_TRUE(orvtest::runUntil([&] { return w.palette.tHistoAnno.mode() == 0; }));
    EXPECT_EQ(app().historiquePosition, avant + 3);

    p.CheckBox2.setValue(true);
    EXPECT_TRUE(p.SmartColorWell25.Enabled());
    EXPECT_EQ(valeur("select couleurAc from fonctions where id=5"), "1");
    p.SmartColorWell25.setColor(rouge);
    EXPECT_EQ(valeur("select couleurT from fonctions where id=5"), rouge.ToText());
    EXPECT_EQ(app().historiquePosition, avant + 5);
    ASSERT_TRUE(dict::fShape.Value(5)) << "the symbol is built again";

    // The preview: the symbol's origin at the middle of the width, 50 pixels down. A plain box stands in for
    // the symbol so that the placement alone is seen.
    auto symbole = std::make_shared<fw::Group2D>();
    auto boite = std::make_shared<fw::RectShape>();
    boite->Width = 20;
    boite->Height = 10;
    symbole->Append(boite);
    dict::fShape.setValue(5, symbole);
    const int lw = p.Canvas39.Width(), lh = p.Canvas39.Height();
    ASSERT_GT(lh, 100);
    fw::Picture vu(lw, lh), attendu(lw, lh);
    p.Canvas39.Paint(vu.Graphics());
    attendu.Graphics().DrawObject(*dict::fShape.Value(5), lw / 2, 50);
    int differents = 0, encre = 0;
    const fw::Color fond = attendu.Graphics().Pixel(0, 0);
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) {
            differents += vu.Graphics().Pixel(x, y) != attendu.Graphics().Pixel(x, y);
            encre += attendu.Graphics().Pixel(x, y) != fond;
        }
    EXPECT_GT(encre, 0) << "the symbol draws";
    EXPECT_EQ(differents, 0);

    // No function attached: nothing is written.
    executer("update d1 set fonction=0 where id=7");
    dict::aProprietes.ref(7).setValue(42, fw::Variant(0));
    p.SuperSlider16.SetValue(30);
    EXPECT_EQ(app().historiquePosition, avant + 5);
    EXPECT_EQ(w.palette.tHistoAnno.mode(), 0);
}

}  // namespace
