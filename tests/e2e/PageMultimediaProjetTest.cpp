// The multimedia item page, end to end: the program starts, a project is made from a tone through the start
// window; the media tool dropped on the slide with the tone makes an item and shows its page; a colour chosen in
// the well's picker fills the item on the slide, the title box puts its title beside it, typed characters change it,
// the slider and the size button change its size, the layer pop-up moves it; the Edit menu's undo takes back
// the last character; the project opened again shows the item so, and a click on it fills the page again.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using PageMultimediaProjet = orvtest::ProgrammeTest;

void cliquer(fw::Control& c, int x, int y)
{
    orvtest::cliquerSur(c.widget(), QPoint(x, y));
}

// The pixels of colour `c` that the slide shows in `zone`.
int pixels(QRect zone, const QColor& c)
{
    const QImage vue = orvtest::vueDe(WinGen::instance().cPlan);
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (vue.valid(x, y) && orvtest::procheRgb(vue.pixel(x, y), c.rgb(), 2)) ++n;
    return n;
}

// Where item `id` lies on the slide canvas, in its pixels: the square of its size, and the band to its right
// where its title goes.
struct Place {
    QRect carre, titre;
    QPoint centre;
};
Place place(int id)
{
    WinGen& g = WinGen::instance();
    const dict::Record& r = dict::multiProprietes[id];
    const double f = g.facteurZoom();
    const QPoint c(int(r.real(2) * f), int(r.real(3) * f));
    const int s = int((r.real(14) + 10) * f), h = s / 2;
    return {QRect(c.x() - h + 2, c.y() - h + 2, s - 4, s - 4), QRect(c.x() + h + 2, c.y() - h, 300, s + h), c};
}

TEST_F(PageMultimediaProjet, TheItemsPageChangesWhatTheSlideShowsAndTheProjectKeeps)
{
    const auto paquet = scratch() / "Multimedia.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));
    WinGenInspecteur& i = g.inspecteur;

    // The media tool dropped on the slide with the tone: the item and its page.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(paquet.parent_path() / "ton.wav"));
    fw::DragItem outil;
    outil.setRawData(QStringLiteral("creationAnno"), "12");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 240, 200), 0);
    const int id = orvtest::valeurProjet("select id from multimedia").toInt();
    ASSERT_GT(id, 0);
    ASSERT_EQ(g.multiSelect[0], id);
    ASSERT_EQ(i.PagePanel1.Value(), 21);
    EXPECT_EQ(i.EditField51.Text(), "ton.wav");
    EXPECT_EQ(int(i.SuperSlider21.value), 30);
    const int depart = app().historiquePosition;

    // A colour confirmed in the well's picker fills the item.
    const QColor vert(20, 180, 60);
    EXPECT_EQ(pixels(place(id).carre, vert), 0);
    fw::DialogService::answerNext(fw::DialogAnswer::chooseColor(vert));
    cliquer(i.SmartColorWell27, 10, 10);
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select couleur from multimedia where id=%1").arg(id)), "&h14B43C");
    EXPECT_GT(pixels(place(id).carre, vert), place(id).carre.width() * place(id).carre.height() / 4);

    // The title drawn beside the item once its box is checked, then two characters typed into it.
    EXPECT_EQ(pixels(place(id).titre, vert), 0) << "a title not asked for is not drawn";
    cliquer(i.CheckBox63, 5, 5);
    EXPECT_TRUE(i.CheckBox63.Value());
    EXPECT_GT(pixels(place(id).titre, vert), 20);
    i.EditField51.widget()->setFocus();
    for (QChar c : QStringLiteral("IV")) orvtest::taper(i.EditField51.widget(), c);
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select titre from multimedia where id=%1").arg(id)), "ton.wavIV");
    EXPECT_EQ(app().historiquePosition, depart + 4);

    // The Edit menu's undo takes back the last character only.
    fw::MenuHandlers::invoke(QStringLiteral("Mannuler"));
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select titre||titreVisible from multimedia where id=%1").arg(id)),
              "ton.wavI1");
    EXPECT_EQ(dict::multiProprietes[id].text(11), "ton.wavI");
    // The undo leaves the project's page shown; a click on the item brings its page back.
    EXPECT_EQ(i.PagePanel1.Value(), 13);
    cliquer(g.cPlan, place(id).centre.x(), place(id).centre.y());
    ASSERT_EQ(i.PagePanel1.Value(), 21);

    // The slider near its right end makes the item larger; the size button puts 30 back.
    const int avant = place(id).carre.width();
    cliquer(i.SuperSlider21, i.SuperSlider21.Width() - 10, i.SuperSlider21.Height() / 2);
    const int taille = i.SuperSlider21.value;
    EXPECT_GT(taille, 45);
    EXPECT_EQ(dict::multiProprietes[id].integer(14), taille);
    EXPECT_GT(place(id).carre.width(), avant);
    EXPECT_GT(pixels(place(id).carre, vert), place(id).carre.width() * place(id).carre.height() / 4);
    cliquer(i.AquaButton50, 5, 5);
    EXPECT_EQ(int(i.SuperSlider21.value), 30);
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select taille from multimedia where id=%1").arg(id)), "30");

    // A press, five moves and the release are one undo step; the size button puts 30 back.
    const int pas = app().historiquePosition;
    const int y = i.SuperSlider21.Height() / 2, dx = (i.SuperSlider21.Width() - 20) / 5;
    orvtest::pointeur(i.SuperSlider21.widget(), QEvent::MouseButtonPress, QPoint(10, y));
    for (int k = 1; k <= 5; ++k) orvtest::pointeur(i.SuperSlider21.widget(), QEvent::MouseMove, QPoint(10 + k * dx, y));
    orvtest::pointeur(i.SuperSlider21.widget(), QEvent::MouseButtonRelease, QPoint(10 + 5 * dx, y));
    orvtest::runPosted();
    EXPECT_GT(int(i.SuperSlider21.value), 45);
    EXPECT_EQ(dict::multiProprietes[id].integer(14), int(i.SuperSlider21.value));
    EXPECT_EQ(app().historiquePosition, pas + 1) << "one step for the drag";
    cliquer(i.AquaButton50, 5, 5);
    EXPECT_EQ(int(i.SuperSlider21.value), 30);

    // The third layer chosen in the pop-up.
    ASSERT_GE(i.PopupMenu14.ListCount(), 5);
    const int calques = app().dernierCalqueSelect;
    ASSERT_TRUE(orvtest::choisirDansListe(i.PopupMenu14.combo(), i.PopupMenu14.List(2)));
    EXPECT_EQ(orvtest::valeurProjet(QStringLiteral("select calque from multimedia where id=%1").arg(id)), "3");
    EXPECT_EQ(app().dernierCalqueSelect, calques);

    // Opened again: the slide shows the item in its colour with its title; a click on it fills its page.
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u);
    EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
    fw::DialogService::reset();  // the reopening asks for no dialog of its own
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Multimedia")));
    WinGen& h = WinGen::instance();
    EXPECT_GT(pixels(place(id).carre, vert), place(id).carre.width() * place(id).carre.height() / 4);
    EXPECT_GT(pixels(place(id).titre, vert), 20);
    const QPoint centre = place(id).centre;
    cliquer(h.cPlan, centre.x(), centre.y());
    ASSERT_EQ(h.inspecteur.PagePanel1.Value(), 21);
    EXPECT_EQ(h.inspecteur.EditField51.Text(), "ton.wavI");
    EXPECT_TRUE(h.inspecteur.CheckBox63.Value());
    EXPECT_EQ(h.inspecteur.SmartColorWell27.getColor(), fw::Color(20, 180, 60));
    EXPECT_EQ(int(h.inspecteur.SuperSlider21.value), 30);
    EXPECT_EQ(h.inspecteur.PopupMenu14.RowTag(h.inspecteur.PopupMenu14.ListIndex()).IntegerValue(), 3);
}

}  // namespace
