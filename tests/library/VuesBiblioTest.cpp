// The library views: thumbnails by pixels (the same in the main window's page and in the floating window),
// the layout and its hit areas (strict edges, nothing left from an earlier, longer paint), the line builder,
// the categories, the trashes with a shared picture, the picture library page, and the Flash cursor numbers.

#include "BibliothequeFixture.h"

#include "framework/core/QtPrinters.h"

#include "export/flash/CurseurFlash.h"
#include "library/CategoriesBiblio.h"
#include "library/VignettesBiblio.h"
#include "library/WinBiblio.h"
#include "library/WinCateBiblio.h"

#include "framework/core/Numbers.h"
#include "framework/shapes/FigureShape.h"
#include "framework/shapes/RectShape.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/ScrollBar.h"
#include "mainwindow/EtatGen.h"
#include "support/Souris.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include <QPainter>
#include "texts/tradErreurs.h"
#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orvtest::q;

class VuesBiblio : public orvtest::BibliothequeTest {
protected:
    void SetUp() override
    {
        BibliothequeTest::SetUp();
        g().inspecteur.Canvas16.setBounds(787, 163, 205, 334);
    }
    void TearDown() override
    {
        fw::DragItem::setDragHook(nullptr);
        if (WinBiblio::isOpen()) WinBiblio::instance().Close();
        if (WinCateBiblio::isOpen()) WinCateBiblio::instance().Close();
        BibliothequeTest::TearDown();
    }
    static std::shared_ptr<fw::Picture> peindre(fw::Canvas& c)
    {
        auto pic = std::make_shared<fw::Picture>(c.Width(), c.Height());
        pic->Graphics().ForeColor = fw::Color(232, 232, 232);
        pic->Graphics().FillRect(0, 0, c.Width(), c.Height());
        c.DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        return pic;
    }
    static fw::Color px(const std::shared_ptr<fw::Picture>& p, int x, int y) { return p->RGBSurface().Pixel(x, y); }
    // One thumbnail drawn alone into a white picture with its cell at (10, 10).
    std::shared_ptr<fw::Picture> vignette(int id)
    {
        auto pic = std::make_shared<fw::Picture>(80, 80);
        fw::Graphics& gr = pic->Graphics();
        gr.ForeColor = fw::Color(255, 255, 255);
        gr.FillRect(0, 0, 80, 80);
        auto rs = glob().SQLSelect(QStringLiteral("select * from library where id=%1").arg(id));
        EXPECT_TRUE(rs && !rs->EOF_());
        const biblio::Entree e = biblio::Entree::lire(*rs);
        gr.ForeColor = fw::Variant(e.texte(11)).ColorValue();
        biblio::dessinerVignette(gr, e, 10, 10);
        gr.end();
        return pic;
    }
    biblio::Vue& vue() { return biblio::vuePrincipale(); }
};

const fw::Color kRouge(255, 0, 0), kBleu(0, 0, 255), kBlanc(255, 255, 255);

TEST_F(VuesBiblio, ThumbnailsFitTheirBoxByKind)
{
    entree(2, "rectangle", 94, 46);
    auto r = vignette(2);
    // 47 x 23 at (cell x, cell y + 12): filled red, outlined blue, white above and below.
    EXPECT_EQ(px(r, 33, 33), kRouge);
    EXPECT_EQ(px(r, 33, 21), kBlanc);
    EXPECT_EQ(px(r, 33, 46), kBlanc);
    EXPECT_EQ(px(r, 33, 22), kBleu);
    EXPECT_EQ(px(r, 10, 33), kBleu);

    // A Bézier of 150 x 90 becomes 15 x 9 at (cell x + 16, cell y + 19); three vertices close and fill it.
    entree(3, "bezier", 150, 90, 0, "0,90@0,0@0,0;75,0@0,0@0,0;150,90@0,0@0,0");
    auto b = vignette(3);
    EXPECT_EQ(px(b, 10 + 16 + 7, 10 + 19 + 6), kRouge);
    EXPECT_EQ(px(b, 10 + 16 + 7, 10 + 19 - 3), kBlanc);
    EXPECT_EQ(px(b, 10 + 16 + 20, 10 + 19 + 6), kBlanc);

    // A polygon whose border is a quarter pixel still shows an outline of one; a free drawing is never filled.
    entree(4, "polygone", 94, 46, 0, "0,0;94,0;94,46;0,46", "77", 0, "tailleBord=1");
    auto p = vignette(4);
    EXPECT_EQ(px(p, 33, 33), kRouge);
    entree(5, "dessin", 94, 46, 0, "0,0;94,0;94,46;0,46");
    auto d = vignette(5);
    EXPECT_EQ(px(d, 33, 33), kBlanc);

    // An oval without fill, a bubble filled whatever fondTransp says, an entry of no size left plain.
    entree(6, "oval", 94, 46, 0, "", "77", 0, "fondTransp='true'");
    EXPECT_EQ(px(vignette(6), 33, 33), kBlanc);
    entree(7, "bulle", 94, 46, 0, "", "77", 0, "fondTransp='true'");
    EXPECT_EQ(px(vignette(7), 33, 33), kRouge);
    entree(8, "rectangle", 0, 0);
    auto vide = vignette(8);
    for (int y = 10; y < 57; y += 4)
        for (int x = 10; x < 57; x += 4) ASSERT_EQ(px(vide, x, y), kBlanc) << x << "," << y;

    // A picture from the pictures in memory, stretched over the fitted box.
    ASSERT_NO_FATAL_FAILURE(imageBiblio("77-3", 20, 10, Qt::green));
    entree(9, "image", 94, 46, 0, "", "77", 3, "imageW=20, imageH=10");
    EXPECT_EQ(px(vignette(9), 33, 33), fw::Color(0, 255, 0));

    // A score page's picture is decoded at the tile's size, never whole: its left half red and its right half
    // blue on the tile, the table holding no more than a tile's pixels of it.
    {
        QImage page(900, 1200, QImage::Format_RGB32);
        page.fill(Qt::blue);
        QPainter(&page).fillRect(0, 0, 450, 1200, Qt::red);
        const std::filesystem::path f = imgBiblio() / "77-8.pct";
        ASSERT_TRUE(page.save(q(f), "PNG"));
        const int index = LibraryStore::ajouterImage(app(), "77-8", f);
        entree(10, "image", 900, 1200, 0, "", "77", 8, "imageW=900, imageH=1200");
        auto v = vignette(10);
        EXPECT_EQ(px(v, 33 - 8, 33), fw::Color(255, 0, 0));
        EXPECT_EQ(px(v, 33 + 8, 33), fw::Color(0, 0, 255));
        EXPECT_FALSE(app().imageLib.tenue(index)) << "the whole page is not decoded";
        EXPECT_LT(app().imageLib.octetsTenus(), std::size_t(100 * 100 * 4));
    }
}

TEST_F(VuesBiblio, TheLineIsBuiltOfItsPatternHeadsAndOrientation)
{
    struct Cas {
        int orientation, motif, debut, fin, bord;
        int formes;        // shapes in the group
        double rotation;
        double x0;         // first shape's centre (rectangles) or first segment's start x (figures)
    } cas[] = {
        {2, 0, 0, 0, 8, 1, 0, -15},
        {0, 0, 0, 0, 8, 1, M_PI / 4, -21},
        {1, 0, 0, 0, 8, 1, -M_PI / 4, -21},
        {3, 0, 0, 0, 8, 1, 1.570796325, -15},
        {7, 0, 0, 0, 8, 1, 0, 0},
        {2, 2, 0, 0, 0, 15, 0, -14},
        {2, 3, 0, 0, 4, 2, 0, -9},
        {2, 4, 0, 0, 4, 4, 0, -11},
        {2, 2, 0, 0, 40, 1, 0, 5},
        {2, 1, 2, 0, 4, 2, 0, -15},
        {2, 5, 1, 1, 4, 2, 0, -15},
        {2, -1, 1, 1, 4, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        gexec("delete from library");
        entree(2, "ligne", 10, 10, 0, "", "77", 0,
               QStringLiteral("orientation=%1, flecheMilieu=%2, flecheDebut=%3, flecheFin=%4, tailleBord=%5")
                   .arg(c.orientation).arg(c.motif).arg(c.debut).arg(c.fin).arg(c.bord));
        auto rs = glob().SQLSelect("select * from library where id=2");
        const fw::Group2DPtr l = biblio::dessinLigneSimple(biblio::Entree::lire(*rs), 30, 30, 100, fw::Variant("&h00FF00"));
        const QString nom = QStringLiteral("o%1 p%2 b%3").arg(c.orientation).arg(c.motif).arg(c.bord);
        ASSERT_EQ(l->Count(), c.formes) << nom.toStdString();
        EXPECT_NEAR(l->Rotation, c.rotation, 1e-9) << nom.toStdString();
        if (c.formes == 0) continue;
        if (auto r = std::dynamic_pointer_cast<fw::RectShape>(l->Item(0))) {
            EXPECT_DOUBLE_EQ(r->X, c.x0) << nom.toStdString();
        } else if (auto f = std::dynamic_pointer_cast<fw::FigureShape>(l->Item(0)); f && f->Count() > 0 && c.motif != 1) {
            EXPECT_DOUBLE_EQ(f->Item(0)->X, c.motif == 0 ? c.x0 : c.x0) << nom.toStdString();
        }
    }
    // Solid with both triangle heads (w = 2): the outline runs once around body and heads.
    gexec("delete from library");
    entree(2, "ligne", 10, 10, 0, "", "77", 0, "orientation=2, flecheMilieu=0, flecheDebut=1, flecheFin=1, tailleBord=4");
    auto rs = glob().SQLSelect("select * from library where id=2");
    const auto f = std::dynamic_pointer_cast<fw::FigureShape>(
        biblio::dessinLigneSimple(biblio::Entree::lire(*rs), 30, 30, 100, fw::Variant("&h00FF00"))->Item(0));
    ASSERT_TRUE(f);
    QStringList points;
    for (int i = 0; i < f->Count(); ++i) points << QStringLiteral("%1,%2").arg(f->Item(i)->X).arg(f->Item(i)->Y);
    EXPECT_EQ(points.join(' '), "-15,-1 -15,-4 -23,0 -15,4 -15,1 15,1 15,4 23,0 15,-4 15,-1");
}

TEST_F(VuesBiblio, TheLayoutPlacesHeadsAndCellsAndHitsOnlyWhatTheLastPaintDrew)
{
    const int c1 = biblio::ajouterCategorie("B");
    const int c2 = biblio::ajouterCategorie("A");
    ASSERT_GT(c1, 0);
    for (int i = 0; i < 5; ++i) entree(100 + i, "rectangle", 20, 20, c1);
    entree(200, "oval", 20, 20, c2);
    g().categorieSelect = c1;
    peindre(g().inspecteur.Canvas16);
    // Heads: sans catégorie, A, B (by name), catégorie sans nom; B is open with 5 entries.
    ASSERT_EQ(vue().entetes.size(), 4u);
    EXPECT_EQ(vue().entetes[2][1], c1);
    const int haut = vue().entetes[2][0];
    EXPECT_EQ(haut, 42);
    ASSERT_EQ(vue().cellules.size(), 5u);
    const int xs[] = {2, 53, 104, 155, 2};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(vue().cellules[std::size_t(k)][0], xs[k]);
    EXPECT_EQ(vue().cellules[0][1], haut + 23);
    EXPECT_EQ(vue().cellules[4][1], haut + 23 + 51);
    EXPECT_EQ(vue().entetes[3][0], haut + 125);
    EXPECT_FALSE(g().inspecteur.ScrollBar3.Visible());
    EXPECT_TRUE(g().inspecteurPages.AquaButton37.IsEnabled());

    // Strict edges of heads and cells.
    EXPECT_EQ(biblio::categorieEn(vue(), haut), -1);
    EXPECT_EQ(biblio::categorieEn(vue(), haut + 1), c1);
    EXPECT_EQ(biblio::categorieEn(vue(), haut + 20), -1);
    EXPECT_EQ(biblio::entreeEn(vue(), 2, haut + 30), 0);
    EXPECT_EQ(biblio::entreeEn(vue(), 3, haut + 30), 100);
    EXPECT_EQ(biblio::entreeEn(vue(), 50, haut + 30), 0);

    // A shorter list painted after: the third cell of before is no cell any more.
    g().categorieSelect = c2;
    peindre(g().inspecteur.Canvas16);
    EXPECT_EQ(vue().cellules.size(), 1u);
    EXPECT_EQ(biblio::entreeEn(vue(), 110, haut + 30), 0);

    // The project-only filter counts and shows only the open project's entries.
    entree(201, "oval", 20, 20, c2, "", "99");
    g().inspecteur.CheckBox47.setValue(true);
    peindre(g().inspecteur.Canvas16);
    EXPECT_EQ(vue().cellules.size(), 1u);
}

TEST_F(VuesBiblio, AnEntryDraggedOntoAHeadMovesThereAndThePlanPastesIt)
{
    const int c1 = biblio::ajouterCategorie("B");
    entree(100, "rectangle", 200, 100, 0);
    peindre(g().inspecteur.Canvas16);
    const int haut = vue().entetes[1][0];
    QRect rect;
    fw::DragItem::setDragHook([&](fw::DragItem& item) {
        rect = QRect(item.Left(), item.Top(), item.Width(), item.Height());
        EXPECT_EQ(QString::fromLatin1(item.RawData("anno")), "100");
        return fw::deliverDrop(g().inspecteur.Canvas16, item, 10, haut + 200 + 5);
    });
    // Dropped over the next head: but that head is below the grid here; rather drop on B's head.
    fw::DragItem::setDragHook([&](fw::DragItem& item) {
        rect = QRect(item.Left(), item.Top(), item.Width(), item.Height());
        return fw::deliverDrop(g().inspecteur.Canvas16, item, 10, vue().entetes[1][0] + 5);
    });
    const int cx = vue().cellules[0][0] + 10, cy = vue().cellules[0][1] + 10;
    biblio::appui(vue(), cx, cy);
    const double z = g().facteurZoom();
    EXPECT_EQ(rect, QRect(fw::toInt(787 + cx - 100 * z), fw::toInt(163 + cy - 50 * z), fw::toInt(200 * z), fw::toInt(100 * z)));
    EXPECT_EQ(g1("select categorie from library where id=100"), QString::number(c1));
    EXPECT_EQ(g().categorieDrag, -1);
}

TEST_F(VuesBiblio, CategoriesTakeFreeNamesAndFollowInTheProjectLibrary)
{
    EXPECT_EQ(biblio::ajouterCategorie(""), 0);
    EXPECT_EQ(biblio::ajouterCategorie("catégorie sans nom"), 0) << "taken";
    const int a = biblio::ajouterCategorie("L'été");
    EXPECT_EQ(a, 2);
    entree(10, "rectangle", 5, 5);  // entries share the counter
    gexec("update pref set valeur=10 where id=1");
    const int b = biblio::ajouterCategorie("B");
    EXPECT_EQ(b, 11);
    executer("insert into library (id,nom,type,categorie) values (1,'x','rectangle','L''été')");
    executer("insert into library (id,nom,type,categorie) values (2,'y','rectangle','B')");

    EXPECT_FALSE(biblio::renommerCategorie(a, "B"));
    EXPECT_TRUE(biblio::renommerCategorie(a, "Été"));
    EXPECT_EQ(valeur("select categorie from library where id=1"), "Été");
    EXPECT_EQ(valeur("select categorie from library where id=2"), "B");

    // Moved onto "Sans catégorie": global 0, project "0"; the selection goes to the entries without category.
    entree(11, "oval", 5, 5, a);
    g().categorieSelect = a;
    biblio::supprimerCategorie(a, false, 0);
    EXPECT_EQ(g1("select categorie from library where id=11"), "0");
    EXPECT_EQ(valeur("select categorie from library where id=1"), "0");
    EXPECT_EQ(g1(QStringLiteral("select count(*) from categorie where id=%1").arg(a)), "0");
    EXPECT_EQ(g().categorieSelect, 0);
}

TEST_F(VuesBiblio, ARenameTheProjectsCommitRefusesLeavesBothLibrariesAsTheyWere)
{
    const int a = biblio::ajouterCategorie("Kyrie");
    ASSERT_GT(a, 0);
    executer("insert into library (id,nom,type,categorie) values (1,'x','rectangle','Kyrie')");
    // A rule met only at the project's commit: a deferred foreign key on the entry's category.
    executer("create unique index seule on library(categorie)");
    executer("create table renvoi (nom varchar references library(categorie) deferrable initially deferred)");
    executer("insert into renvoi values ('Kyrie')");
    executer("pragma foreign_keys=ON");
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_FALSE(biblio::renommerCategorie(a, "Gloria"));
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.startsWith(tradErreurs::TmodificationNonEnregistree()))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(g1(QStringLiteral("select nom from categorie where id=%1").arg(a)), "Kyrie");
    EXPECT_EQ(g1("select count(*) from attente"), "0") << "nothing left for the next start";
    EXPECT_EQ(valeur("select categorie from library where id=1"), "Kyrie");
    executer("pragma foreign_keys=OFF");
}

TEST_F(VuesBiblio, DeletingACategorysEntriesKeepsThePicturesOthersShow)
{
    const int c = biblio::ajouterCategorie("C");
    ASSERT_NO_FATAL_FAILURE(imageBiblio("77-3", 10, 10, Qt::blue));
    ASSERT_NO_FATAL_FAILURE(imageBiblio("77-4", 10, 10, Qt::blue));
    entree(20, "image", 10, 10, c, "", "77", 3);
    entree(21, "image", 10, 10, 0, "", "77", 3);  // another category shows the same picture
    entree(22, "image", 10, 10, c, "", "77", 4);
    executer("insert into library (id,nom,type,categorie) values (1,'x','image','C')");
    g().categorieSelect = c;
    biblio::supprimerCategorie(c, true, 0);
    EXPECT_EQ(g1("select group_concat(id) from library"), "21");
    EXPECT_TRUE(fs::exists(imgBiblio() / "77-3.pct"));
    EXPECT_FALSE(fs::exists(imgBiblio() / "77-4.pct"));
    EXPECT_EQ(compte("library"), 0);
    EXPECT_EQ(g().categorieSelect, 0);
}

TEST_F(VuesBiblio, TheCategoryDialogAddsRenamesAndDeletesThroughItsButtons)
{
    // "+": the proposed name, saved.
    g().inspecteur.AddRemoveButtons2.Add();
    ASSERT_TRUE(WinCateBiblio::isOpen());
    WinCateBiblio& d = WinCateBiblio::instance();
    EXPECT_EQ(d.StaticText1.Text(), "Ajouter une catégorie");
    EXPECT_EQ(d.EditField1.Text(), "Catégorie sans nom");
    d.PushButton1.Push();
    EXPECT_FALSE(WinCateBiblio::isOpen() && !WinCateBiblio::instance().isClosed());
    EXPECT_EQ(g1("select id from categorie where nom='Catégorie sans nom'"), "2");
    EXPECT_FALSE(g().AjoutCatBiblio);

    // "Modifier" with the open category's name; a taken name keeps the dialog open.
    g().categorieSelect = 2;
    g().inspecteurPages.AquaButton37.Action();
    WinCateBiblio& r = WinCateBiblio::instance();
    EXPECT_EQ(r.StaticText1.Text(), "Modifier le nom de la catégorie");
    EXPECT_EQ(r.EditField1.Text(), "Catégorie sans nom");
    r.EditField1.setText("catégorie sans nom");
    r.PushButton1.Push();
    EXPECT_FALSE(r.isClosed());
    r.EditField1.setText("Motifs");
    r.PushButton1.Push();
    EXPECT_EQ(g1("select nom from categorie where id=2"), "Motifs");

    // "-" on a category with entries: the delete page lists "Sans catégorie" then the others by name.
    entree(30, "rectangle", 5, 5, 2);
    g().inspecteur.AddRemoveButtons2.Remove();
    WinCateBiblio& s = WinCateBiblio::instance();
    EXPECT_EQ(s.PagePanel1.Value(), 1);
    EXPECT_EQ(s.StaticText3.Text(), "Motifs");
    ASSERT_EQ(s.PopupMenu1.ListCount(), 2);
    EXPECT_EQ(s.PopupMenu1.List(0), "Sans catégorie");
    EXPECT_EQ(s.PopupMenu1.RowTag(1).IntegerValue(), 1);
    s.PopupMenu1.setListIndex(1);
    s.PushButton3.Push();
    EXPECT_EQ(g1("select categorie from library where id=30"), "1");
    EXPECT_EQ(g1("select count(*) from categorie where id=2"), "0");
    EXPECT_EQ(g().categorieSelect, 0);
    EXPECT_FALSE(g().inspecteurPages.AquaButton37.IsEnabled() && (peindre(g().inspecteur.Canvas16), true));

    // "-" on an empty category deletes it at once.
    g().categorieSelect = 1;
    gexec("delete from library");
    g().inspecteur.AddRemoveButtons2.Remove();
    EXPECT_EQ(g1("select count(*) from categorie"), "0");
    EXPECT_EQ(g().categorieSelect, 0);
}

TEST_F(VuesBiblio, BothTrashesKeepASharedPictureUntilItsLastEntryGoes)
{
    ASSERT_NO_FATAL_FAILURE(imageBiblio("77-3", 10, 10, Qt::blue));
    ASSERT_NO_FATAL_FAILURE(imageBiblio("88-3", 10, 10, Qt::blue));
    entree(20, "image", 10, 10, 0, "", "77", 3);
    entree(21, "image", 10, 10, 0, "", "77", 3);
    entree(22, "image", 10, 10, 0, "", "88", 3);
    const auto glisser = [](int id) {
        fw::DragItem item(nullptr, 0, 0, 10, 10);
        item.setRawData("anno", QByteArray::number(id));
        return item;
    };
    ASSERT_NO_FATAL_FAILURE(imageBiblio("77-4", 10, 10, Qt::blue));
    entree(23, "image", 10, 10, 0, "", "77", 4);
    entree(24, "image", 10, 10, 0, "", "77", 4);
    // The main window's trash.
    ASSERT_GE(fw::deliverDrop(g().inspecteur.Canvas1, glisser(20), 5, 5), 0);
    EXPECT_EQ(g1("select count(*) from library where id=20"), "0");
    EXPECT_TRUE(fs::exists(imgBiblio() / "77-3.pct"));
    EXPECT_TRUE(fs::exists(imgBiblio() / "88-3.pct")) << "another project's file";
    ASSERT_GE(fw::deliverDrop(g().inspecteur.Canvas1, glisser(21), 5, 5), 0);
    EXPECT_FALSE(fs::exists(imgBiblio() / "77-3.pct"));
    EXPECT_TRUE(fs::exists(imgBiblio() / "88-3.pct"));
    // The floating window's drop zone, the same way.
    g().inspecteur.CheckBox46.setValue(true);
    ASSERT_TRUE(WinBiblio::isOpen());
    WinBiblio& b = WinBiblio::instance();
    ASSERT_GE(fw::deliverDrop(b.Canvas2, glisser(23), 5, 5), 0);
    EXPECT_EQ(g1("select count(*) from library where id=23"), "0");
    EXPECT_TRUE(fs::exists(imgBiblio() / "77-4.pct"));
    ASSERT_GE(fw::deliverDrop(b.Canvas2, glisser(24), 5, 5), 0);
    EXPECT_FALSE(fs::exists(imgBiblio() / "77-4.pct"));
    EXPECT_FALSE(b.zoneMarquee());
    // A payload that is no id deletes nothing.
    fw::DragItem faux(nullptr, 0, 0, 10, 10);
    faux.setRawData("anno", "x");
    fw::deliverDrop(WinBiblio::instance().Canvas2, faux, 5, 5);
    EXPECT_EQ(g1("select count(*) from library"), "1");
}

TEST_F(VuesBiblio, BothViewsDrawOneEntryAlike)
{
    entree(2, "rectangle", 94, 46);
    g().inspecteur.CheckBox46.setValue(true);
    ASSERT_TRUE(WinBiblio::isOpen());
    WinBiblio& b = WinBiblio::instance();
    auto p1 = peindre(g().inspecteur.Canvas16);
    auto p2 = peindre(b.Canvas16);
    ASSERT_EQ(vue().cellules.size(), 1u);
    ASSERT_EQ(b.biblioAnnoSelect.size(), 1u);
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 49; ++x)
            ASSERT_EQ(px(p1, 1 + x, 22 + y), px(p2, 1 + x, 22 + y)) << x << "," << y;
    EXPECT_EQ(px(p1, 25, 23 + 23), kRouge);

    // The filter boxes follow each other; closing the window unticks "Fenêtre flottante".
    b.CheckBox2.setValue(true);
    EXPECT_TRUE(g().inspecteur.CheckBox47.Value());
    g().inspecteur.CheckBox47.setValue(false);
    EXPECT_FALSE(b.CheckBox2.Value());
    b.DisclosureTriangle1.setValue(false);
    EXPECT_EQ(b.Height(), 20);
    EXPECT_FALSE(b.Canvas2.Visible());
    b.DisclosureTriangle1.setValue(true);
    EXPECT_EQ(b.Height(), 500);
    b.Close();
    EXPECT_FALSE(g().inspecteur.CheckBox46.Value());
    EXPECT_EQ(g().inspecteur.PagePanel1.Value(), 14);
}

TEST_F(VuesBiblio, ThePictureLibraryPageLaysOutItsBandsAndDragsAPicture)
{
    App& a = app();
    a.biblioImageCatNbr = 2;
    for (int c = 0; c < 3; ++c) a.biblioImagesCategories.set(c, QStringLiteral("lib %1").arg(c));
    for (int e = 0; e < 6; ++e) {
        a.biblioImagesPict.set(e, 1, QStringLiteral("/p%1.png").arg(e));
        a.biblioImagesNom.set(e, 1, QStringLiteral("n%1").arg(e));
        a.biblioImagesPictW.set(e, 1, 400);
        a.biblioImagesPictH.set(e, 1, 300);
    }
    a.biblioImagesNbr.set(1, 5);
    a.biblioImagesPict.set(0, 0, QStringLiteral("/q.png"));  // category 0: one picture
    // Category 2: its title row but no picture (its last index stays 0).
    WinGen& w = g();
    w.inspecteur.Canvas17.setBounds(787, 58, 201, 439);
    w.BiblioCatSelect = 1;
    peindre(w.inspecteur.Canvas17);
    EXPECT_EQ(w.BiblioImageCategorieSelect, (std::vector<int>{0, 21, 172}));
    ASSERT_EQ(w.BiblioImageSelect.size(), 6u);
    EXPECT_EQ(w.BiblioImageSelect[3][0], 150);
    EXPECT_EQ(w.BiblioImageSelect[4][0], 0);
    EXPECT_EQ(w.BiblioImageSelect[4][1], 107);
    EXPECT_FALSE(w.inspecteur.ScrollBar4.Visible());

    // The drag: pointer (60, 100) of the canvas, a 400 x 300 picture at scale 0.5.
    w.cPlan.setBounds(0, 0, 512, 384);
    ASSERT_DOUBLE_EQ(w.facteurZoom(), 0.5);
    QRect rect;
    QString charge;
    fw::DragItem::setDragHook([&](fw::DragItem& item) {
        rect = QRect(item.Left(), item.Top(), item.Width(), item.Height());
        charge = QString::fromLatin1(item.RawData("imagePlus"));
        return 0;
    });
    biblio::appuiImages(60, 100);
    EXPECT_EQ(rect, QRect(747, 83, 200, 150));
    EXPECT_EQ(charge, "1");

    // A library without pictures shows and offers nothing.
    biblio::appuiImages(10, 172 + 5);
    EXPECT_EQ(w.BiblioCatSelect, 2);
    peindre(w.inspecteur.Canvas17);
    EXPECT_TRUE(w.BiblioImageSelect.empty());
}

TEST(CurseurFlash, PositionsTakeTheSlideInForceAndSizesNone)
{
    dict::suppressionDict();
    dict::diapoListe = {1, 2};
    dict::dProprietes.ref(1).setValue(6, fw::Variant(0.0));
    dict::dProprietes.ref(1).setValue(7, fw::Variant(24));
    dict::dProprietes.ref(1).setValue(8, fw::Variant(-10));
    dict::dProprietes.ref(2).setValue(6, fw::Variant(10.0));
    dict::dProprietes.ref(2).setValue(7, fw::Variant(100));
    dict::dProprietes.ref(2).setValue(8, fw::Variant(0));
    for (const auto& [id, date] : {std::pair{1, 5.0}, std::pair{2, 10.0}, std::pair{3, 50.0}})
        dict::cProprietes.ref(id).setValue(2, fw::Variant(date));
    struct Cas {
        int valeur, echelle, curseur;
        bool horizontal;
        const char* texte;
    } cas[] = {
        {512, 984, -1, true, "492"},      {100, 738, -1, false, "96.09375"}, {100, 984, 1, true, "119.15625"},
        {0, 984, -1, true, "0"},          {24, 984, 2, true, "119.15625"},   {0, 984, 3, true, "96.09375"},
        {10, 738, 1, false, "0"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(flash::ConvertXYWHCurseurXML(c.valeur, c.echelle, c.curseur, c.horizontal), c.texte)
            << c.valeur << " " << c.curseur;
    dict::suppressionDict();
}

}  // namespace

namespace {

// The shown caption of a check box: every line within the box beside its mark, as many lines as the box holds,
// in the box's font and in the wider one of a desktop that sets a larger size.
void captionEntiere(fw::CheckBox& c)
{
    QCheckBox* b = c.box();
    for (const double echelle : {1.0, 1.2}) {
        if (echelle != 1.0) {
            QFont f = b->font();
            f.setPointSizeF(f.pointSizeF() * echelle);
            b->setFont(f);
        }
        QStyleOptionButton o;
        o.initFrom(b);
        const int marque = b->style()->pixelMetric(QStyle::PM_IndicatorWidth, &o, b) +
                           b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &o, b);
        const QFontMetrics fm(b->font());
        const QStringList lignes = b->text().split(QLatin1Char('\n'));
        EXPECT_EQ(lignes.join(QLatin1Char(' ')), c.Caption()) << "every word shown";
        EXPECT_LE(int(lignes.size()) * fm.lineSpacing(), b->height() + 2) << c.Name().toStdString();
        for (const QString& l : lignes)
            EXPECT_LE(marque + fm.horizontalAdvance(l), b->width()) << c.Name().toStdString() << " at " << echelle
                                                                    << ": " << l.toStdString();
    }
}

TEST_F(VuesBiblio, TheLibraryPageScrollsByRowsAndShowsItsCaptionsAndNamesWhole)
{
    WinGen& w = g();
    const int c1 = biblio::ajouterCategorie("B");
    for (int i = 0; i < 57; ++i) entree(100 + i, "rectangle", 20, 20, c1);
    w.categorieSelect = c1;
    w.Show();
    gen::setPagePanel1(14);
    fw::ScrollBar& barre = w.inspecteur.ScrollBar3;
    ASSERT_TRUE(orvtest::runUntil([&] { return w.inspecteur.Canvas16.widget()->isVisible() && barre.Visible(); }));
    const QPoint liste = orvtest::dansFenetre(w.inspecteur.Canvas16.widget());
    orvtest::molette(w.widget(), liste, -1);
    const int cran = QApplication::wheelScrollLines() * biblio::kPasEntete;
    EXPECT_EQ(barre.Value(), cran) << "a notch down scrolls the desktop's lines";
    orvtest::molette(w.widget(), liste, 1);
    EXPECT_EQ(barre.Value(), 0);
    int crans = 0;
    while (barre.Value() < barre.Maximum() && crans < 100) {
        orvtest::molette(w.widget(), liste, -1);
        ++crans;
    }
    EXPECT_LE(crans, (barre.Maximum() + cran - 1) / cran) << "the whole library within a few notches";

    // The project-only filter's caption on two lines, on the page and in the floating window.
    captionEntiere(w.inspecteur.CheckBox47);
    w.inspecteur.CheckBox46.setValue(true);
    ASSERT_TRUE(WinBiblio::isOpen());
    captionEntiere(WinBiblio::instance().CheckBox2);

    // The picture library: two long names side by side keep to their own cells.
    App& a = app();
    a.biblioImageCatNbr = 0;
    a.biblioImagesCategories.set(0, QStringLiteral("Flèches"));
    const QString noms[] = {QStringLiteral("Flèche vers la droite"), QStringLiteral("Flèche vers la gauche")};
    for (int e = 0; e < 2; ++e) {
        a.biblioImagesPict.set(e, 0, QStringLiteral("/p%1.png").arg(e));
        a.biblioImagesNom.set(e, 0, noms[e]);
    }
    a.biblioImagesNbr.set(0, 1);
    w.inspecteur.Canvas17.setBounds(787, 58, 201, 439);
    w.BiblioCatSelect = 0;
    auto image = peindre(w.inspecteur.Canvas17);
    ASSERT_EQ(w.BiblioImageSelect.size(), 2u);
    const int haut = w.BiblioImageSelect[0][1];
    int encre[2] = {0, 0};
    for (int y = haut + 50; y < haut + 65; ++y)
        for (int x = 0; x < 100; ++x) {
            const fw::Color c = px(image, x, y);
            if (c.Red() > 160 || std::abs(c.Red() - c.Green()) > 10) continue;  // the grey of the names
            // No name's ink on the edge between the two cells, each one's ink in its cell.
            EXPECT_NE(x, 50) << "at " << y;
            ++encre[x < 50 ? 0 : 1];
        }
    EXPECT_GT(encre[0], 0);
    EXPECT_GT(encre[1], 0);
}

}  // namespace

namespace {

// The rows the keys walk, as the painted places: (top, header's category id) and (left?, top, entry id).
void memesPlaces(const biblio::Rangees& r, const biblio::Vue& v)
{
    std::vector<std::array<int, 2>> tetes, cellules;
    for (std::size_t i = 0; i < r.rangs.size(); ++i)
        for (const auto& item : r.items[i]) (item.entete ? tetes : cellules).push_back({r.rangs[i].top, item.id});
    std::vector<std::array<int, 2>> peintes, peintesCellules;
    for (const auto& e : v.entetes) peintes.push_back({e[0], e[1]});
    for (const auto& c : v.cellules) peintesCellules.push_back({c[1], c[2]});
    EXPECT_EQ(tetes, peintes);
    EXPECT_EQ(cellules, peintesCellules);
}

}  // namespace

// The keys walk the view as its paint lays it out (heads, the open category's cells four to a row), scroll the
// choice into view, and Return opens the chosen head's category as a press does, or drops the chosen entry in
// the middle of the slide shown as its drag there would (nothing in the charts' view).
TEST_F(VuesBiblio, TheKeysWalkTheViewAsItsPaintLaysItOutAndReturnPastesTheChoice)
{
    using K = fw::Canvas::ListKey;
    const int c1 = biblio::ajouterCategorie("B");
    const int c2 = biblio::ajouterCategorie("A");
    for (int i = 0; i < 5; ++i) entree(100 + i, "rectangle", 20, 20, c1);
    entree(200, "oval", 20, 20, c2);
    g().categorieSelect = c1;
    fw::Canvas& c = g().inspecteur.Canvas16;
    EXPECT_EQ(c.keyUse(), fw::Canvas::KeyUse::List);
    peindre(c);
    memesPlaces(biblio::rangees(), vue());

    // From the open category's head into its cells and back up to the heads.
    struct Pas {
        K key;
        int entree, categorie;
    };
    const Pas pas[] = {{K::Down, 100, -1}, {K::Right, 101, -1}, {K::Down, 104, -1}, {K::Up, 100, -1},
                       {K::Left, 0, c1},   {K::Up, 0, c2},      {K::Home, 0, 0}};
    for (const Pas& p : pas) {
        biblio::touche(vue(), p.key);
        EXPECT_EQ(vue().choixEntree, p.entree) << int(p.key);
        if (p.entree == 0) { EXPECT_EQ(vue().choixCategorie, p.categorie) << int(p.key); }
    }
    // A key through the canvas itself; Return on a head opens it as a press does.
    QTest::keyClick(c.widget(), Qt::Key_Down);
    EXPECT_EQ(vue().choixCategorie, c2);
    QTest::keyClick(c.widget(), Qt::Key_Return);
    EXPECT_EQ(g().categorieSelect, c2);
    peindre(c);
    memesPlaces(biblio::rangees(), vue());

    // Return on an entry: the annotation pasted on the slide, selected; in the charts' view, nothing.
    biblio::touche(vue(), K::Down);
    ASSERT_EQ(vue().choixEntree, 200);
    const QString ovales = QStringLiteral("select count(*) from d1 where type='oval'");
    ASSERT_EQ(valeur(ovales), "0");
    g().PagePanel4.setValue(1);
    biblio::touche(vue(), K::Act);
    EXPECT_EQ(valeur(ovales), "0");
    g().PagePanel4.setValue(0);
    biblio::touche(vue(), K::Act);
    EXPECT_EQ(valeur(ovales), "1");
    EXPECT_EQ(valeur("select type from d1 where id=" + QString::number(g().annoSelect)), "oval");

    // A view too short for its rows: End scrolls to the last head, which the next paint draws inside.
    for (int i = 0; i < 30; ++i) entree(300 + i, "rectangle", 20, 20, c2);
    c.setBounds(787, 163, 205, 120);
    peindre(c);
    biblio::touche(vue(), K::End);
    peindre(c);
    EXPECT_GT(g().inspecteur.ScrollBar3.Value(), 0);
    ASSERT_FALSE(vue().entetes.empty());
    EXPECT_EQ(vue().choixCategorie, vue().entetes.back()[1]);
    EXPECT_GE(vue().entetes.back()[0], 0);
    EXPECT_LE(vue().entetes.back()[0] + biblio::kHauteurEntete, c.Height());
    biblio::touche(vue(), K::Home);
    EXPECT_EQ(g().inspecteur.ScrollBar3.Value(), 0);
}

// The picture page's keys walk its bands and the open library's thumbnails, four to a row; Return on a band
// opens that library as a press does, on a thumbnail drops its picture on the slide.
TEST_F(VuesBiblio, ThePicturePagesKeysWalkItsBandsAndThumbnails)
{
    using K = fw::Canvas::ListKey;
    App& a = app();
    a.biblioImageCatNbr = 2;
    for (int c = 0; c < 3; ++c) a.biblioImagesCategories.set(c, QStringLiteral("lib %1").arg(c));
    for (int e = 0; e < 6; ++e) a.biblioImagesPict.set(e, 1, QStringLiteral("/p%1.png").arg(e));
    a.biblioImagesNbr.set(1, 5);
    WinGen& w = g();
    fw::Canvas& c = w.inspecteur.Canvas17;
    c.setBounds(787, 58, 201, 439);
    ASSERT_TRUE(c.ListKeyPress);
    w.BiblioCatSelect = 0;
    peindre(c);
    c.ListKeyPress(K::Down);  // band 1 from band 0, the open one
    c.ListKeyPress(K::Act);
    EXPECT_EQ(w.BiblioCatSelect, 1);
    peindre(c);
    // Into the thumbnails (0 to 3, then 4 and 5): the first, two on, the row under it (its last), one back;
    // Return drops that picture on the slide.
    for (K k : {K::Down, K::Right, K::Right, K::Down, K::Left}) c.ListKeyPress(k);
    QString charge;
    const auto depot = w.cPlan.DropObject;
    w.cPlan.DropObject = [&](fw::DragItem& item, int) { charge = QString::fromLatin1(item.RawData("imagePlus")); };
    c.ListKeyPress(K::Act);
    w.cPlan.DropObject = depot;
    EXPECT_EQ(charge, "4");
    EXPECT_EQ(w.BiblioCatSelect, 1);
    // End: the last band, below the thumbnails.
    c.ListKeyPress(K::End);
    c.ListKeyPress(K::Act);
    EXPECT_EQ(w.BiblioCatSelect, 2);
}

// To a reader the picture page is a list of what it shows: the bands and, under the open library's band, its
// pictures, each by its whole name, only those in sight however many lie below; the open library's band is the
// chosen row, as its colour shows.
TEST_F(VuesBiblio, ThePicturePageReadsAsAListOfTheBandsAndPicturesInSight)
{
    App& a = app();
    a.biblioImageCatNbr = 2;
    for (int c = 0; c < 3; ++c) a.biblioImagesCategories.set(c, QStringLiteral("lib %1").arg(c));
    for (int e = 0; e < 40; ++e) {
        a.biblioImagesPict.set(e, 1, QStringLiteral("/p%1.png").arg(e));
        a.biblioImagesNom.set(e, 1, QStringLiteral("Fl\u00e8che vers la droite %1").arg(e));
    }
    a.biblioImagesNbr.set(1, 39);
    WinGen& w = g();
    fw::Canvas& c = w.inspecteur.Canvas17;
    c.setBounds(787, 58, 201, 439);
    w.BiblioCatSelect = 1;
    peindre(c);
    QAccessibleInterface* l = QAccessible::queryAccessibleInterface(c.widget());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->role(), QAccessible::List);
    QStringList lues, choisies;
    for (int k = 0; k < l->childCount(); ++k) {
        lues << l->child(k)->text(QAccessible::Name);
        if (l->child(k)->state().selected) choisies << lues.back();
    }
    // Two bands, then the rows of four that meet the page's 439 pixels (65 each, under a 21-pixel band).
    ASSERT_EQ(lues.size(), 2 + 4 * 7) << lues.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lues.mid(0, 3), (QStringList{QStringLiteral("lib 0"), QStringLiteral("lib 1"),
                                          QStringLiteral("Fl\u00e8che vers la droite 0")}));
    EXPECT_EQ(lues.back(), QStringLiteral("Fl\u00e8che vers la droite 27"));
    EXPECT_EQ(choisies, QStringList{QStringLiteral("lib 1")});
}
