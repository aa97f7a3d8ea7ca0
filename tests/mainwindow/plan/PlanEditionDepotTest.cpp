// Drops on the slide canvas and the drag-over that prepares them: the tools of the palette creating their
// kinds at the drop point, colours given to what lies under the pointer, library entries and pictures pasted,
// guides laid and the function palette opened, each change with exactly one undo snapshot.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"
#include "stores/LibraryStore.h"
#include "functions/palette/WinAddFonction.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/objects/WinPostIt.h"
#include "texts/tradErreurs.h"
#include "dialogs/Centrage.h"
#include "stores/EcranPrincipal.h"
#include "support/Souris.h"

#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using PlanDepot = orvtest::PlanEditionTest;

// Entry 3 of the shipped picture library's first category: a red 60 by 45 picture named "rouge" at `fichier`.
void imageRouge(const std::filesystem::path& fichier)
{
    QImage image(60, 45, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(orvtest::q(fichier)));
    App& a = app();
    a.biblioImagesPict.set(3, 0, orvtest::q(fichier));
    a.biblioImagesNom.set(3, 0, "rouge");
    a.biblioImagesPictW.set(3, 0, 60);
    a.biblioImagesPictH.set(3, 0, 45);
}

TEST_F(PlanDepot, EachToolCreatesItsKindAtTheDropPointWithOneSnapshot)
{
    WinGen& w = g();
    echelle(60);  // z = 2
    decalage(10, 5);
    // A picture file for the picture tool and the media tool.
    const auto fichier = photo();
    struct Cas {
        const char* code;
        const char* table;
        const char* genre;  // the type column, or the row's table for a post-it or media item
        int x, y;           // the point the creator gets
    };
    const Cas cas[] = {
        {"1", "d1", "texte", 40, 20},      {"2", "d1", "rectangle", 40, 20}, {"3", "d1", "oval", 40, 20},
        {"4", "d1", "ligne", 40, 20},      {"5", "d1", "liaison", 40, 20},   {"6", "d1", "image", 40, 20},
        {"7", "d1", "polygone", 42, 22},   {"8", "d1", "note", 40, 20},      {"9", "d1", "bulle", 40, 20},
        {"10", "postit", "", 40, 20},      {"12", "multimedia", "", 40, 20}, {"13", "d1", "bezier", 42, 22},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        if (QString::fromLatin1(c.code) == "6" || QString::fromLatin1(c.code) == "12")
            fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichier));
        const int avant = instantanes();
        const int lignes = compte(c.table);
        deposer("creationAnno", c.code, 100, 50);
        EXPECT_EQ(compte(c.table), lignes + 1);
        EXPECT_EQ(instantanes(), avant + 1) << "one creation, one undo step";
        const QString derniere = QStringLiteral(" from %1 order by id desc").arg(c.table);
        EXPECT_EQ(valeur("select x" + derniere), QString::number(c.x));
        EXPECT_EQ(valeur("select y" + derniere), QString::number(c.y));
        if (*c.genre) {
            EXPECT_EQ(valeur("select type" + derniere), c.genre);
            EXPECT_EQ(e().annoSelect, valeur("select id" + derniere).toInt()) << "the new one is the selection";
        }
        if (WinPostIt::isOpen()) WinPostIt::instance().Close();
    }
    // The shapes drawn point by point wait for their next vertices, with the hint shown.
    EXPECT_GT(w.polygoneEnCours, 0);
    EXPECT_GT(w.bezierEnCours, 0);
    ASSERT_TRUE(WinInfo::isOpen());
    EXPECT_EQ(WinInfo::instance().StaticText1.Text(), "Cliquez sur la touche ESC pour fermer la forme");
    EXPECT_EQ(valeur("select texte from d1 where type='polygone'"), "42,22");
    EXPECT_EQ(valeur("select count(*) from espace"), "10") << "every annotation has its motion path";
    // Unknown codes make nothing.
    const int n = compte("d1");
    for (const char* code : {"14", "0", "", "02"}) deposer("creationAnno", code, 100, 50);
    EXPECT_EQ(compte("d1"), n);
}

TEST_F(PlanDepot, TheDropPointDropsItsFractionsTowardZero)
{
    echelle(55);  // z = 1.5
    deposer("creationAnno", "2", 100, 100);
    EXPECT_EQ(valeur("select x from d1"), "66");
    decalage(70, 0);
    deposer("creationAnno", "2", 100, 100);
    EXPECT_EQ(valeur("select x from d1 order by id desc"), "-3") << "-3.33 toward zero";
}

TEST_F(PlanDepot, AColourGoesToTheCursorFirstThenTheAnnotationThenTheFunction)
{
    WinGen& w = g();
    app().eyeScenario[1] = app().eyeScenario[3] = true;
    const int rect = anno("rectangle", 100, 100, 100, 100);
    curseur(150, 150, 30, 30);
    fonction(9, 160, 160);
    const QString couleur3 = app().paletteCouleur[2].ToText();
    // Over all three: the cursor takes the colour, the other slots keep theirs.
    int avant = instantanes();
    deposer("couleur", "3", 165, 165);
    EXPECT_EQ(valeur("select couleur from curseur where id=1"), couleur3);
    EXPECT_EQ(dict::cProprietes[1][9].ColorValue(), app().paletteCouleur[2]);
    EXPECT_EQ(w.dragCouleur[0], -1);
    EXPECT_EQ(w.dragCouleur[1], rect);
    EXPECT_EQ(w.dragCouleur[2], 9);
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(colonne(rect, "couleurFond"), "&h00FF00");
    // Over the annotation alone: its fill, its record and one snapshot (not two).
    avant = instantanes();
    deposer("couleur", "1", 110, 110);
    EXPECT_EQ(colonne(rect, "couleurFond"), app().paletteCouleur[0].ToText());
    EXPECT_EQ(dict::aProprietes[rect][11].ColorValue(), app().paletteCouleur[0]);
    EXPECT_EQ(instantanes(), avant + 1);
    // Over the function alone, after the annotation went: its own colour, switched on.
    executer("delete from d1");
    executer("delete from curseur");
    recharger();
    avant = instantanes();
    deposer("couleur", "5", 170, 165);
    EXPECT_EQ(valeur("select couleurT from fonctions where id=9"), app().paletteCouleur[4].ToText());
    EXPECT_EQ(valeur("select count(*) from fonctions where id=9 and couleurAc in (1,'true')"), "1");
    EXPECT_TRUE(dict::fProprietes[9].boolean(30));
    EXPECT_EQ(instantanes(), avant + 1);
    // Over nothing: nothing written, no snapshot.
    avant = instantanes();
    deposer("couleur", "2", 600, 600);
    EXPECT_EQ(instantanes(), avant);
    // Hidden tracks are not looked at.
    fonction(10, 300, 300);
    app().eyeScenario[1] = false;
    deposer("couleur", "2", 310, 305);
    EXPECT_EQ(valeur("select count(*) from fonctions where id=10 and couleurAc in (1,'true')"), "0");
}

TEST_F(PlanDepot, TheDragOverFindsStrictlyInsideAndNeverLeavesAStaleAnnotationForAFunction)
{
    WinGen& w = g();
    const int rect = anno("rectangle", 100, 100, 50, 50);
    fw::DragItem couleur;
    couleur.setRawData("couleur", "1");
    struct Cas {
        int x, y, attendu;
    };
    for (const Cas& c : {Cas{100, 120, -1}, Cas{101, 120, rect}, Cas{150, 120, -1}, Cas{149, 149, rect}}) {
        w.cPlan_DragOver(c.x, c.y, couleur, 1);
        EXPECT_EQ(w.dragCouleur[1], c.attendu) << c.x << "," << c.y;
    }
    EXPECT_FALSE(w.cPlan_DragOver(0, 0, couleur, 1)) << "no drop is refused";
    // A colour drag left over the annotation, then abandoned: the second function tool attaches to nothing.
    w.cPlan_DragOver(120, 120, couleur, 1);
    ASSERT_EQ(w.dragCouleur[1], rect);
    fw::DragItem fonction2;
    fonction2.setRawData("fonction", "2");
    w.cPlan_DragOver(500, 500, fonction2, 1);
    EXPECT_EQ(w.dragCouleur[1], -1);
    // The first tool takes the annotation under it, but not while annotations are hidden.
    fw::DragItem fonction1;
    fonction1.setRawData("fonction", "1");
    w.cPlan_DragOver(120, 120, fonction1, 1);
    EXPECT_EQ(w.dragCouleur[1], rect);
    app().eyeAnno = 0;
    w.cPlan_DragOver(120, 120, fonction1, 1);
    EXPECT_EQ(w.dragCouleur[1], -1);
    // Nothing is looked for during the assistant's recording steps.
    app().eyeAnno = 1;
    w.curseurRapide = 2;
    w.cPlan_DragOver(120, 120, couleur, 1);
    EXPECT_EQ(w.dragCouleur[1], -1);
}

TEST_F(PlanDepot, GuidesAreLaidWhereTheDragShowedThem)
{
    WinGen& w = g();
    echelle(48);  // z = 0.97...
    const double z = g().facteurZoom();
    fw::DragItem vertical;
    vertical.setRawData("guide", "1");
    w.guideCreat[0] = true;
    w.cPlan_DragOver(301, 40, vertical, 1);
    const int position = fw::toInt(301 / z);
    EXPECT_EQ(w.positionGuide, position);
    EXPECT_EQ(w.palette.coordonnees.Text(),
              QStringLiteral("Guide (\u2502) : ") + QString::number(int(std::floor(position * z))) + "px");
    const int avant = instantanes();
    deposer("guide", "1", 301, 40);
    EXPECT_EQ(valeur("select sens||','||position from guides"), QStringLiteral("2,%1").arg(position))
        << "the vertical guide is stored with sens 2";
    EXPECT_FALSE(w.guideCreat[0]);
    EXPECT_EQ(instantanes(), avant + 1) << "a guide is a change of the project: one snapshot";
    EXPECT_EQ(dict::listeGuide.size(), 1u);
    fw::DragItem horizontal;
    horizontal.setRawData("guide", "2");
    w.cPlan_DragOver(10, 200, horizontal, 1);
    EXPECT_TRUE(w.palette.coordonnees.Text().startsWith(QStringLiteral("Guide ( \u2500 ) : ")));
    w.guideCreat[1] = true;
    deposer("guide", "2", 10, 200);
    EXPECT_EQ(valeur("select sens from guides order by id desc"), "1");
    EXPECT_FALSE(w.guideCreat[1]);
    deposer("guide", "3", 10, 200);
    EXPECT_EQ(compte("guides"), 2);
}

TEST_F(PlanDepot, AFunctionToolOpensThePaletteWhereTheFunctionWillStand)
{
    echelle(60);
    decalage(10, 5);
    deposer("fonction", "2", 100, 60);
    ASSERT_TRUE(WinAddFonction::isOpen());
    WinAddFonction& f = WinAddFonction::instance();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.coordonnees[0], 50.0);
    EXPECT_EQ(f.coordonnees[1], 25.0);
    EXPECT_EQ(f.type, 2);
    EXPECT_EQ(f.FWPushbutton2.Caption(), "Ajouter");
    EXPECT_EQ(f.Title(), "Ajouter une fonction");
    echelle(56);  // z = 1.6
    deposer("fonction", "1", 100, 60);
    EXPECT_DOUBLE_EQ(f.coordonnees[0], 120 / 1.6 - 10);
    EXPECT_DOUBLE_EQ(f.coordonnees[1], 60 / 1.6 - 5);
    EXPECT_EQ(f.type, 1);
    EXPECT_EQ(compte("fonctions"), 0) << "nothing is stored before the palette confirms";
}

TEST_F(PlanDepot, LibraryEntriesAndPicturesArePastedWithOneSnapshot)
{
    App& a = app();
    // A global library, made as start-up makes it, with a rectangle entry and a picture entry.
    a.dossierDonnees = fw::FolderItem(scratch());
    LibraryStore::ouvrir(a, a.dossierDonnees);
    ASSERT_TRUE(a.dbLibrary && a.dbLibrary->IsConnected());
    ASSERT_TRUE(a.dbLibrary->SQLExecute(
        "insert into library (id,nom,x,y,w,h,debut,fin,type,couleurFond,visible,calque,niveau,image) values "
        "(15,'modèle',1,2,70,30,3,8,'rectangle','&h123456','true',1,3,0)"));
    ASSERT_TRUE(a.dbLibrary->SQLExecute(
        "insert into library (id,nom,w,h,debut,fin,type,visible,calque,niveau,image,numFichier) values "
        "(16,'photo',40,30,0,5,'image','true',1,3,4,'77')"));
    a.dbLibrary->Commit();
    a.dureeMax = 100.0;
    int avant = instantanes();
    deposer("anno", "15", 40, 20);
    EXPECT_EQ(valeur("select nom||','||x||','||y||','||w||','||couleurFond from d1"), "modèle,40,20,70,&h123456");
    EXPECT_DOUBLE_EQ(valeur("select fin-debut from d1").toDouble(), 5.0) << "5 s from the play position";
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_GT(e().annoSelect, 0);
    // A picture entry whose file is missing is reported and pasted without a picture.
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    deposer("anno", "16", 40, 20);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.startsWith(tradErreurs::TimageBibliothequeIllisible()))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(valeur("select type||','||image from d1 order by id desc"), "image,0");
    EXPECT_EQ(compte("images"), 0);

    // A picture of the shipped picture library becomes a project picture shown by an "imagePlus".
    ASSERT_NO_FATAL_FAILURE(imageRouge(scratch() / "lib.png"));
    avant = instantanes();
    deposer("imagePlus", "3", 30, 30);
    EXPECT_EQ(valeur("select type||','||nom||','||w||','||h from d1 order by id desc"), "imagePlus,rouge,60,45");
    EXPECT_EQ(compte("images"), 1);
    EXPECT_EQ(instantanes(), avant + 1);
}

// A picture taken into a package whose IMAGES is a link out of it is written nowhere and named with its reason;
// a FIFO under a library picture's name is refused at once, never waited on.
TEST_F(PlanDepot, APastedPictureNeverLeavesThePackageNorWaitsOnAFifo)
{
    namespace fs = std::filesystem;
    App& a = app();
    const fs::path dehors = scratch() / "Mes images";
    fs::create_directories(dehors);
    const fs::path images = a.CheminProjet.path() / "IMAGES";
    fs::remove_all(images);
    fs::create_symlink(dehors, images);

    ASSERT_NO_FATAL_FAILURE(imageRouge(scratch() / "lib.png"));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    deposer("imagePlus", "3", 30, 30);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    const QString texte = fw::DialogService::lastRecord()->text;
    EXPECT_TRUE(texte.startsWith(tradErreurs::TimageNonEnregistree())) << texte.toStdString();
    EXPECT_TRUE(texte.contains(tradErreurs::ThorsDuProjet())) << texte.toStdString();
    EXPECT_TRUE(fs::is_empty(dehors));
    EXPECT_EQ(compte("images"), 0);
    EXPECT_EQ(compte("d1"), 0);

    fs::remove(images);
    fs::create_directories(images);
    const fs::path tube = scratch() / "tube.png";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    a.biblioImagesPict.set(3, 0, orvtest::q(tube));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    deposer("imagePlus", "3", 30, 30);
    EXPECT_EQ(compte("images"), 0);
    EXPECT_TRUE(fs::is_empty(images));
}

}  // namespace

namespace {

// A tool of the palette pressed with the pointer through the window and dragged onto the middle of the slide,
// where it is let go. The headless platform carries no drag and drop: the framework's drag hook stands in for
// the window system's, delivering the drag's events to the canvas under the drop; the drop's place on the
// screen is returned.
QPoint glisserOutil(fw::BevelButton& outil, fw::Canvas& plan)
{
    const QPoint local(plan.Width() / 2, plan.Height() / 2);
    bool lache = false;
    fw::DragItem::setDragHook([&](fw::DragItem& item) {
        lache = true;
        return fw::deliverDrop(plan, item, local.x(), local.y());
    });
    QWidget* source = outil.widget()->window();
    orvtest::cliquer(source, orvtest::dansFenetre(outil.widget()));
    fw::DragItem::setDragHook(nullptr);
    EXPECT_TRUE(lache) << "the press starts the tool's drag";
    return plan.widget()->mapToGlobal(local);
}

// The post-it tool pressed in the palette, dragged onto the slide and let go there, by the pointer through
// the window system: the note's window opens by the drop, not where the drag started.
TEST_F(PlanDepot, APostItDraggedFromThePaletteOpensWhereItWasDropped)
{
    WinGen& w = g();
    w.Show();
    w.palette.PagePanel3.setValue(3);  // the palette's page of the post-it tool
    fw::BevelButton& outil = w.palette.BevelButton112;
    ASSERT_TRUE(orvtest::runUntil([&] { return outil.widget()->isVisible() && w.cPlan.widget()->isVisible(); }));
    const QPoint depot = glisserOutil(outil, w.cPlan);
    ASSERT_EQ(compte("postit"), 1);
    ASSERT_TRUE(WinPostIt::isOpen());
    const WinPostIt& note = WinPostIt::instance();
    EXPECT_EQ(QPoint(note.Left(), note.Top()), WinPostIt::placement(depot, StartupHooks::tailleEcranPrincipal()));

    // The function tool's palette opens by its drop as well.
    w.palette.PagePanel3.setValue(0);
    fw::BevelButton& fonction = w.palette.BevelButton97;
    ASSERT_TRUE(orvtest::runUntil([&] { return fonction.widget()->isVisible(); }));
    const QPoint ici = glisserOutil(fonction, w.cPlan);
    ASSERT_TRUE(WinAddFonction::isOpen());
    WinAddFonction& palette = WinAddFonction::instance();
    const QScreen* ecran = QGuiApplication::screenAt(ici);
    ASSERT_TRUE(ecran);
    EXPECT_EQ(QPoint(palette.Left(), palette.Top()),
              placementAuPointeur(ecran->geometry(), QSize(palette.Width(), palette.Height()), ici, 10));
}

// A rectangle dropped from the palette is selected with its handles: Delete, pressed at once, removes it.
TEST_F(PlanDepot, DeleteRightAfterADropRemovesTheNewShape)
{
    WinGen& w = g();
    w.Show();
    fw::BevelButton& outil = w.palette.BevelButton71;
    ASSERT_TRUE(orvtest::runUntil([&] { return outil.widget()->isVisible() && w.cPlan.widget()->isVisible(); }));
    glisserOutil(outil, w.cPlan);
    ASSERT_EQ(compte("d1"), 1);
    ASSERT_GT(w.annoSelect, 0);
    orvtest::touche(w.widget(), Qt::Key_Delete);
    EXPECT_EQ(compte("d1"), 0);
}

}  // namespace
