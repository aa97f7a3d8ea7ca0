// Pictures of the library page with a thumbnail of every kind, and of the floating library window over the
// main window. Only when ORV_SCREENSHOT names the folder to write them to (scripts/screenshot).

#include "CaptureFixture.h"

#include "app/App.h"
#include "stores/LibraryStore.h"
#include "library/WinBiblio.h"
#include "mainwindow/WinGen.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;

// Fills the library's own database straight through SQL, then has the inspector show the result.
// SetUp opens a project, inserts the entries and the category, and only then turns to page 14 and
// refreshes its canvas, so the rows exist before the redraw. Both tests start from that state: one
// saves the main window alone, the other opens the floating window and saves the screen.
class CaptureBibliotheque : public orvtest::CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        // GTEST_SKIP in the base SetUp leaves only that function, so without this return a project
        // would be opened with no program started.
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
        WinGen& g = WinGen::instance();
        remplir();
        g.categorieSelect = 0;
        g.inspecteur.PagePanel1.setValue(14);
        g.inspecteur.Canvas16.Refresh();
    }
    // One entry of every kind that has a thumbnail, and a second category.
    static void remplir()
    {
        App& a = app();
        fw::Database& db = *a.dbLibrary;
        QImage img(120, 80, QImage::Format_RGB32);
        img.fill(QColor(250, 220, 120));
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&img);
            p.setBrush(QColor(40, 90, 200));
            p.drawEllipse(20, 10, 60, 60);
        }
        // The key is built from the same file number and image number 1 that the "image" entry
        // below carries (numFichier, image=1), which ties that row to this picture.
        const QString cle = LibraryStore::cleImage(a.numFichier, 1);
        const std::filesystem::path f = LibraryStore::dossierImages(a.dossierDonnees).path() / (cle + ".pct").toStdString();
        // The format is given outright because the name ends in .pct, from which Qt could not tell
        // PNG.
        img.save(QString::fromStdString(f.string()), "PNG");
        LibraryStore::ajouterImage(a, cle, f);
        struct E {
            const char* type;
            int w, h;
            const char *fond, *bord, *texte, *extra;
        } entrees[] = {
            {"rectangle", 94, 46, "&hF08030", "&h202020", "", "arrondi=20"},
            {"polygone", 90, 80, "&h60C060", "&h104010", "0,80;45,0;90,80;60,60", ""},
            {"dessin", 90, 60, "&h3060F0", "&h2040C0", "0,30;20,0;40,50;60,10;90,40", "tailleBord=8"},
            {"bezier", 150, 90, "&hC040C0", "&h400040", "0,90@-40,40@40,40;75,0@-40,40@40,40;150,90@-40,40@40,40", ""},
            {"oval", 80, 50, "&h40B0E0", "&h004060", "", ""},
            {"texte", 80, 20, "&hB02020", "&h000000", "Thème A", "police='arial'"},
            {"ligne", 60, 60, "&h208020", "&h000000", "", "orientation=0, flecheMilieu=0, flecheFin=1"},
            {"liaison", 88, 44, "&hD06010", "&h000000", "", "coteA='true', coteB='true', coteD='true'"},
            {"image", 120, 80, "&hFFFFFF", "&h000000", "", "image=1, imageW=120, imageH=80"},
            {"bulle", 90, 50, "&hFFF0A0", "&h806000", "", "arrondi=40"},
        };
        int id = 100;
        for (const E& e : entrees) {
            ++id;
            // Ids run from 101 to 110, as id is raised before use. The last arg call fills %4 to
            // %8 in one pass, so a percent sign in an entry's text would not be taken for a
            // placeholder.
            db.SQLExecute(QStringLiteral("insert into library (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,"
                                         "tailleBord,arrondi,fondTransp,texte,image,categorie,numFichier,visible,calque,"
                                         "niveau) values (%1,'e',0,0,%2,%3,0,5,'%4','%5','%6',8,0,'false','%7',0,0,'%8',"
                                         "'true',1,3)")
                              .arg(id).arg(e.w).arg(e.h).arg(e.type, e.fond, e.bord, e.texte, a.numFichier));
            // Extra is a ready-made SET list that overrides the insert's defaults: the rectangle's
            // arrondi goes from 0 to 20. An empty one is skipped, since "set where" is not valid
            // SQL.
            if (*e.extra) db.SQLExecute(QStringLiteral("update library set %1 where id=%2").arg(e.extra).arg(id));
        }
        db.SQLExecute("insert into categorie (id,nom) values (500,'Cadences')");
        db.Commit();
    }
};

TEST_F(CaptureBibliotheque, LibraryPage) { enregistrer(QStringLiteral("library-page.png"), &WinGen::instance()); }

TEST_F(CaptureBibliotheque, LibraryWindow)
{
    WinGen& g = WinGen::instance();
    g.inspecteur.CheckBox46.setValue(true);
    // isOpen comes first, so instance() is not called while the window is closed.
    ASSERT_TRUE(orvtest::runUntil([] { return WinBiblio::isOpen() && WinBiblio::instance().Visible(); }, 5s));
    // With no window given the whole screen is saved, which keeps the main window behind the
    // floating one.
    enregistrer(QStringLiteral("library-window.png"));
}

}  // namespace
