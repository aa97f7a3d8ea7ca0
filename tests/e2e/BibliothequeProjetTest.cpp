// The annotation library end to end: the program starts as main starts it, a project is made through the start
// window, a rectangle is dropped from the palette and stored with "Ajouter à la bibliothèque"; its thumbnail
// shows on the library page, a press on it drags it onto the slide where it becomes an annotation, and undo
// takes it away again. Then "Fenêtre flottante" opens the library window beside the main window, whose view
// drags the entry onto a category head, onto the slide, onto the sonogram and onto its drop zone. The databases are read back
// with the sqlite3 program.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "framework/core/QtPrinters.h"

#include "library/WinBiblio.h"
#include "mainwindow/sonogram/WinSona.h"

#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/ui/DragDrop.h"

#include <QProcess>

namespace {

using namespace orvtest;

class BibliothequeProjet : public Parcours {
protected:
    void TearDown() override
    {
        fw::DragItem::setDragHook(nullptr);
        Parcours::TearDown();
    }
    // One value read by the sqlite3 program from a database file.
    static QString sqlite(const fs::path& base, const QString& sql)
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {q(base), sql});
        if (!p.waitForFinished(20000)) return QStringLiteral("<timeout>");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static fs::path biblio() { return fs::path(app().dossierDonnees.NativePath().toStdString()) / "biblio"; }
    static fs::path projet() { return fs::path(app().CheminProjet.NativePath().toStdString()) / "base"; }
    static std::shared_ptr<fw::Picture> peindre(fw::Canvas& c)
    {
        auto pic = std::make_shared<fw::Picture>(c.Width(), c.Height());
        c.DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        return pic;
    }
    // A press on a library view at p, the drag it starts delivered to `cible` at q.
    static void glisser(fw::Control& source, QPoint p, fw::Control& cible, QPoint arrivee)
    {
        bool depose = false;
        fw::DragItem::setDragHook([&](fw::DragItem& item) {
            depose = true;
            return fw::deliverDrop(cible, item, arrivee.x(), arrivee.y());
        });
        cliquerSur(source.widget(), p);
        fw::DragItem::setDragHook(nullptr);
        EXPECT_TRUE(depose) << "the press started a drag";
    }
};

TEST_F(BibliothequeProjet, AnAnnotationStoredBrowsedPastedByDragAndUndone)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Biblio.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    // A rectangle from the palette, selected as it is made.
    fw::DragItem::setDragHook([&](fw::DragItem& item) { return fw::deliverDrop(g.cPlan, item, 200, 150); });
    cliquerSur(g.palette.BevelButton71.widget(), QPoint(5, 5));
    fw::DragItem::setDragHook(nullptr);
    const int rect = g.annoSelect;
    ASSERT_GT(rect, 0);
    const QString lignesAvant = sqlite(projet(), "select count(*) from d1");

    // "Ajouter à la bibliothèque": the library page, an entry in both libraries.
    ASSERT_TRUE(menu("mAjBiblio"));
    menu("mAjBiblio")->choose();
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 14);
    EXPECT_EQ(sqlite(projet(), "select count(*) from library"), "1");
    EXPECT_EQ(sqlite(biblio(), "select type||','||categorie||','||numFichier from library"),
              "rectangle,0," + app().numFichier);
    const int entree = sqlite(biblio(), "select id from library").toInt();
    ASSERT_GT(entree, 0);

    // Browsed: the open "sans catégorie" head and the entry's thumbnail in its colours.
    g.inspecteur.Canvas16.Refresh();
    auto page = peindre(g.inspecteur.Canvas16);
    EXPECT_EQ(page->RGBSurface().Pixel(5, 3), fw::Color(79, 128, 255));
    ASSERT_EQ(g.biblioAnnoSelect.size(), 1u);
    const QPoint cellule(g.biblioAnnoSelect[0][0] + 24, g.biblioAnnoSelect[0][1] + 24);
    const QString fond = sqlite(biblio(), "select couleurFond from library");
    EXPECT_EQ(page->RGBSurface().Pixel(cellule.x(), cellule.y()), fw::Variant(fond).ColorValue());

    // Pasted by dragging it onto the slide: one more annotation, selected, one undo step.
    const int pas = app().historiquePosition;
    glisser(g.inspecteur.Canvas16, cellule, g.cPlan, QPoint(400, 300));
    const int colle = g.annoSelect;
    EXPECT_NE(colle, rect);
    EXPECT_EQ(sqlite(projet(), "select count(*) from d1"), QString::number(lignesAvant.toInt() + 1));
    EXPECT_EQ(sqlite(projet(), QStringLiteral("select type from d1 where id=%1").arg(colle)), "rectangle");
    EXPECT_EQ(app().historiquePosition, pas + 1);

    // Undone: the pasted row is gone, the stored entry stays, in both libraries: the snapshot put back was taken
    // before the entry was stored, and library writes take no undo step. Redone: the same.
    const QString compteur = sqlite(projet(), "select valeur from info where id=72");
    ASSERT_FALSE(compteur.isEmpty());
    menu("Mannuler")->choose();
    EXPECT_TRUE(runUntil([&] { return sqlite(projet(), "select count(*) from d1") == lignesAvant; }, 10s));
    EXPECT_EQ(sqlite(biblio(), "select count(*) from library"), "1");
    EXPECT_EQ(sqlite(projet(), "select count(*) from library"), "1");
    EXPECT_EQ(sqlite(projet(), "select valeur from info where id=72"), compteur);
    menu("Mretablir")->choose();
    EXPECT_TRUE(runUntil([&] { return sqlite(projet(), "select count(*) from d1") != lignesAvant; }, 10s));
    EXPECT_EQ(sqlite(projet(), "select count(*) from library"), "1");
    EXPECT_EQ(sqlite(projet(), "select valeur from info where id=72"), compteur);
    menu("Mannuler")->choose();
    EXPECT_TRUE(runUntil([&] { return sqlite(projet(), "select count(*) from d1") == lignesAvant; }, 10s));

    // The undo left the project's page shown: the menu's "Bibliothèque" shows the library page again.
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 13);
    ASSERT_TRUE(menu("mBiblio"));
    menu("mBiblio")->choose();
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 14);
    // "Fenêtre flottante": the library window beside the main window, the same view.
    cliquerSur(g.inspecteur.CheckBox46.widget(), QPoint(5, 5));
    ASSERT_TRUE(runUntil([] { return WinBiblio::isOpen() && WinBiblio::instance().Visible(); }, 5s));
    WinBiblio& b = WinBiblio::instance();
    EXPECT_GE(b.Left(), g.Left() + g.Width() - b.Width() - 20);
    peindre(b.Canvas16);
    ASSERT_EQ(b.biblioAnnoSelect.size(), 1u);
    const QPoint celluleB(b.biblioAnnoSelect[0][0] + 24, b.biblioAnnoSelect[0][1] + 24);
    // Onto the head of "catégorie sans nom": moved there, both views follow.
    ASSERT_GE(b.biblioCategorieSelect.size(), 2u);
    glisser(b.Canvas16, celluleB, b.Canvas16, QPoint(50, b.biblioCategorieSelect[1][0] + 10));
    EXPECT_EQ(sqlite(biblio(), "select categorie from library"), "1");
    // Opened by a press on its head, then dragged onto the slide: pasted again.
    cliquerSur(b.Canvas16.widget(), QPoint(50, b.biblioCategorieSelect[1][0] + 10));
    EXPECT_EQ(g.categorieSelect, 1);
    peindre(b.Canvas16);
    ASSERT_EQ(b.biblioAnnoSelect.size(), 1u);
    const QPoint celluleC(b.biblioAnnoSelect[0][0] + 24, b.biblioAnnoSelect[0][1] + 24);
    glisser(b.Canvas16, celluleC, g.cPlan, QPoint(300, 200));
    EXPECT_EQ(sqlite(projet(), "select count(*) from d1"), QString::number(lignesAvant.toInt() + 1));
    // Onto the sonogram, once computed and shown: a sonogram annotation from the play position.
    app()._mEditSona_Action();
    ASSERT_TRUE(WinSona::isOpen());
    WinSona::instance().PushButton2.Action();
    ASSERT_TRUE(runUntil([&] { return app().SonnaDisponible && !g.dessinSonaEnCours; }, 60s));
    app().m->Time(1.0);
    app()._mSonagram_Action();
    ASSERT_TRUE(app().sonnaAffichage);
    peindre(b.Canvas16);
    glisser(b.Canvas16, celluleC, g.cSonagramme, QPoint(200, 150));
    EXPECT_EQ(sqlite(projet(), "select type||','||debut||','||zoom from sonagramme"), "rectangle,1.0,-1.0");

    // Onto its drop zone: gone from the library.
    peindre(b.Canvas16);
    glisser(b.Canvas16, celluleC, b.Canvas2, QPoint(10, 10));
    EXPECT_EQ(sqlite(biblio(), "select count(*) from library"), "0");

    // Its close box unticks "Fenêtre flottante".
    b.Close();
    EXPECT_TRUE(runUntil([] { return !WinBiblio::isOpen(); }, 5s));
    EXPECT_FALSE(g.inspecteur.CheckBox46.Value());
}

}  // namespace
