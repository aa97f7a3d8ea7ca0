// The creators of rectangles, ovals, texts, lines, links and pictures: the whole 46-column row each writes, the
// time span by the table it goes into, the counters, the motion path, the model and the undo step; and what a
// failure leaves: nothing, and a message.

#include "ObjetsFixture.h"
#include "texts/tradErreurs.h"

#include "framework/core/QtPrinters.h"

#include "app/App.h"
#include "stores/Erreurs.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/EditionAnno.h"
#include "model/ProjectSchema.h"

#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

class CreationAnno : public orvtest::ObjetsTest {
protected:
    void SetUp() override
    {
        ObjetsTest::SetUp();
        App& a = app();
        a.preferences.set(7, "5.0");
        a.preferences.set(8, "&h00CC00");
        a.preferences.set(9, "&h000000");
        a.preferences.set(11, "50");
        a.dureeMax = 100.0;
    }

    // A value as these tests spell it: "<null>" for none, booleans as "true" and "false".
    static QString texte(const fw::Variant& v)
    {
        if (v.IsNull()) return QStringLiteral("<null>");
        if (v.Type() == fw::Variant::TypeBoolean) return v.BooleanValue() ? QStringLiteral("true") : QStringLiteral("false");
        return v.StringValue();
    }
    // The 46 columns of a row in their order.
    QStringList ligne(const QString& table, int id)
    {
        QStringList l;
        auto rs = db().SQLSelect(QStringLiteral("select * from %1 where id=%2").arg(table).arg(id));
        if (!rs || rs->EOF_()) return l;
        for (int i = 1; i <= rs->FieldCount(); ++i) l << texte(rs->IdxField(i).Value());
        return l;
    }
    // The same from the model's record.
    QStringList enregistrement(int id)
    {
        QStringList l;
        const dict::Record& r = dict::aProprietes[id];
        for (int i = 1; i <= 46; ++i) l << texte(r[i]);
        return l;
    }

    // Slides 2 at `debut` and 3 at `suivante` (none when negative) beside slide 1 at 0; slide 2 is current.
    void diapos(double debut, double suivante)
    {
        executer(QStringLiteral("insert into diapositives (id,nom,debut,imageX,imageY,zoom,image,imageVisible) "
                                "values (2,'deux',%1,0,0,50,0,'false')").arg(debut));
        ASSERT_TRUE(projet::addDbAnnotation(db(), 2));
        if (suivante >= 0) {
            executer(QStringLiteral("insert into diapositives (id,nom,debut,imageX,imageY,zoom,image,imageVisible) "
                                    "values (3,'trois',%1,0,0,50,0,'false')").arg(suivante));
            ASSERT_TRUE(projet::addDbAnnotation(db(), 3));
        }
        db().Commit();
        recharger();
        g().diapo = 2;
    }
    // A picture file of w x h in the scratch folder.
    fs::path fichierImage(const char* nom, int w, int h)
    {
        const fs::path p = scratch() / nom;
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(20, 40, 200));
        EXPECT_TRUE(image.save(orvtest::q(p), "PNG"));
        return p;
    }
    int fichiersImages() const
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(paquet / "IMAGES")) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    // What a creation leaves, compared before and after one that must leave nothing.
    struct Empreinte {
        QString info9, info21, espace, images, d1;
        int snapshots = 0, fichiers = 0, selection = 0;
        bool operator==(const Empreinte&) const = default;
    };
    // The rectangle's row at (200, 120) on slide 1, played from 0 with 5 s of the preferences: the family's base.
    static QStringList ligneRectangle()
    {
        return {"", "Rectangle", "0", "200", "120", "150", "100", "0", "5", "rectangle", "&h00CC00", "&h000000", "0",
                "0", "0", "50", "", "0", "false", "false", "false", "false", "true", "1", "3", "0", "0", "false", "0",
                "0", "0", "0", "", "0", "0", "false", "false", "false", "false", "100", "350", "0", "220", "0", "0",
                ""};
    }
    // What a creator wrote, in the table and the model, against the rectangle's row changed where `autres` says.
    void verifierLigne(const QString& table, int id, const std::map<int, QString>& autres)
    {
        QStringList attendu = ligneRectangle();
        attendu[0] = QString::number(id);
        for (const auto& [colonne, valeur] : autres) attendu[colonne - 1] = valeur;
        EXPECT_EQ(ligne(table, id), attendu);
        EXPECT_EQ(enregistrement(id), attendu) << "the model holds the row as read back";
        EXPECT_EQ(valeur(QStringLiteral("select tableau from espace where id=%1").arg(id)), "175;175;0;true");
        EXPECT_EQ(g().annoSelect, id);
    }
    Empreinte empreinte()
    {
        return {info(9), info(21), valeur("select count(*) from espace"), valeur("select count(*) from images"),
                valeur("select count(*) from d1"), instantanes(), fichiersImages(), g().annoSelect};
    }
};

TEST_F(CreationAnno, EveryKindWritesItsWholeRowAndTheModelHoldsTheSame)
{
    WinGen& w = g();
    const QStringList rectangle = ligneRectangle();
    struct Cas {
        const char* genre;
        std::function<int(const QString&, int, int)> creer;
        std::map<int, QString> autres;  // columns (1-based) that differ from the rectangle's
    } const cas[] = {
        {"rectangle", creation::addrectangle, {}},
        {"oval", creation::addOval, {{2, "Ovale"}, {10, "oval"}}},
        {"texte", creation::addTexte,
         {{2, "Texte"}, {6, "246"}, {7, "28"}, {10, "texte"}, {12, ""}, {16, "100"}, {17, "Arial"}, {18, "4"},
          {33, "Entrez votre texte ici"}, {41, "464"}, {43, "160"}}},
        {"ligne", creation::addLigne, {{2, "Ligne"}, {10, "ligne"}, {12, ""}, {13, "4"}}},
        {"liaison", creation::addLiaison,
         {{2, "Liaison"}, {7, "30"}, {10, "liaison"}, {12, ""}, {13, "4"}, {36, "true"}, {37, "true"},
          {39, "true"}, {43, "150"}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.genre);
        const int dernier = info(21).toInt();
        const int avant = instantanes();
        const int id = c.creer(QStringLiteral("d1"), 200, 120);
        ASSERT_EQ(id, dernier + 1) << "the id after the last one given out";
        EXPECT_EQ(info(21), QString::number(id));
        QStringList attendu = rectangle;
        attendu[0] = QString::number(id);
        for (const auto& [colonne, valeur] : c.autres) attendu[colonne - 1] = valeur;
        EXPECT_EQ(ligne("d1", id), attendu);
        EXPECT_EQ(enregistrement(id), attendu) << "the model holds the row as read back";
        EXPECT_EQ(dict::aProprietes[id].integer(0), 1);
        EXPECT_EQ(dict::annoListe.back(), id);
        EXPECT_EQ(valeur(QStringLiteral("select tableau from espace where id=%1").arg(id)), "175;175;0;true");
        EXPECT_EQ(dict::eProprietes[id].text(1), "175;175;0;true");
        ASSERT_TRUE(dict::aShape.at(1) && dict::aShape.at(1)->HasKey(id)) << "its shape built";
        EXPECT_NE(std::find(dict::aAffich.begin(), dict::aAffich.end(), id), dict::aAffich.end()) << "shown";
        EXPECT_EQ(w.annoSelect, id);
        EXPECT_EQ(gen::pagePanel1(), 1) << "the annotation's page of the inspector";
        EXPECT_EQ(instantanes(), avant + 1);
        EXPECT_FALSE(db().InTransaction()) << "everything committed before the snapshot";
    }
    // Ids are unique over every annotation table.
    diapos(10.0, -1);
    const int ailleurs = creation::addrectangle(QStringLiteral("d2"), 0, 0);
    EXPECT_EQ(ailleurs, info(21).toInt());
    EXPECT_EQ(valeur(QStringLiteral("select count(*) from d1 where id=%1").arg(ailleurs)), "0");
}

TEST_F(CreationAnno, TimesFollowTheTableCappedAtTheNextSlideAndNeverEndingFirst)
{
    ASSERT_NO_FATAL_FAILURE(son(40.0));
    diapos(10.0, 30.0);
    // Play time, then debut and fin for a rectangle (capped 0.1 s early) and for the others (capped at it).
    struct Cas {
        double t, debut, finRectangle, finAutres;
    } const cas[] = {
        {12.5, 2.5, 7.5, 7.5},
        {27.0, 17.0, 19.9, 20.0},
        {25.0, 15.0, 19.9, 20.0},    // t + L = n: capped
        {29.95, 19.95, 19.95, 20.0},  // the rectangle's cap falls before its start: it ends where it starts
    };
    const std::function<int(const QString&, int, int)> createurs[] = {
        creation::addrectangle, creation::addOval, creation::addTexte, creation::addLigne, creation::addLiaison};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.t);
        app().m->Time(c.t);
        const double t = app().m->Time();  // the movie's own time units
        for (std::size_t k = 0; k < std::size(createurs); ++k) {
            const int id = createurs[k](QStringLiteral("d2"), 10, 10);
            ASSERT_GT(id, 0);
            const dict::Record& r = dict::aProprietes[id];
            EXPECT_NEAR(r.real(8), c.debut + (t - c.t), 1e-9);
            EXPECT_NEAR(r.real(9), k == 0 ? std::max(c.finRectangle, r.real(8)) : c.finAutres, 1e-3);
            EXPECT_GE(r.real(9), r.real(8));
            EXPECT_DOUBLE_EQ(r.real(26), 0.0);
        }
    }
    // The table decides, whatever the view shows: a slide's table while the sonogram is shown keeps slide times.
    app().sonnaAffichage = true;
    app().m->Time(12.5);
    const int surDiapo = creation::addOval(QStringLiteral("d2"), 10, 10);
    EXPECT_NEAR(dict::aProprietes[surDiapo].real(8), 2.5, 1e-3);
    EXPECT_NEAR(dict::aProprietes[surDiapo].real(9), 7.5, 1e-3);
    // The sonogram's table: the time the box's 150 units cover on the page shown, from the sound's start, a unit
    // being s = min(W / 1024, H / 768) pixels of the canvas as the drags and the inspector count it.
    app().SonnaTaillePage = 60;
    g().cSonagramme.setBounds(0, 0, 1000, 300);
    g().datesSonaEnCours = {60.0, 120.0, 0.0};
    const double s = 300 / 768.0;
    for (const auto& creer : createurs) {
        const int id = creer(QStringLiteral("sonagramme"), 250, 40);
        const dict::Record& r = dict::aProprietes[id];
        EXPECT_DOUBLE_EQ(r.real(8), ((250 * s) * 60) / 1000 + 60.0);
        EXPECT_DOUBLE_EQ(r.real(9), ((400 * s) * 60) / 1000 + 60.0);
        EXPECT_DOUBLE_EQ(r.real(26), -1.0);
        EXPECT_EQ(r.integer(0), 0);
    }
    app().sonnaAffichage = false;
    // The last slide: the end of the sound stands for the next slide.
    executer("delete from diapositives where id=3");
    app().dureeMax = 40.0;
    app().m->Time(37.0);
    const int dernier = creation::addOval(QStringLiteral("d2"), 10, 10);
    EXPECT_NEAR(dict::aProprietes[dernier].real(9), 30.0, 1e-3);
}

TEST_F(CreationAnno, AFailedCreationKeepsNothingAndSaysSo)
{
    const Empreinte avant = empreinte();
    // A table that does not take the row: no counter, no motion path, no model record, no undo step.
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_EQ(creation::addrectangle(QStringLiteral("d9"), 10, 10), 0);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    // The French headline, the file and the reason; the code and SQLite's text only in the log.
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.startsWith(tradErreurs::TmodificationNonEnregistree()));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("/base") + QChar(13)));
    EXPECT_FALSE(fw::DialogService::lastRecord()->text.contains("Erreur"));
    EXPECT_TRUE(fw::DialogService::lastRecord()->explanation.isEmpty());
    EXPECT_TRUE(empreinte() == avant);
    EXPECT_FALSE(dict::aProprietes.find(avant.info21.toInt() + 1));
    EXPECT_FALSE(dict::eProprietes.find(avant.info21.toInt() + 1));
    EXPECT_FALSE(db().InTransaction());

    // Without the counter row there is no id to give.
    executer("delete from info where id=21");
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_EQ(creation::addTexte(QStringLiteral("d1"), 10, 10), 0);
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.startsWith(tradErreurs::TmodificationNonEnregistree()));
    EXPECT_EQ(compte("d1"), 0);
    EXPECT_EQ(compte("espace"), 0);
    EXPECT_EQ(instantanes(), avant.snapshots);
}

TEST_F(CreationAnno, APictureFromAFileIsStoredReducedAndShownAtItsSize)
{
    // The stored size: the longer side at most 1024, proportions kept, never enlarged.
    const std::pair<QSize, QSize> tailles[] = {
        {{2048, 512}, {1024, 256}}, {{3000, 1500}, {1024, 512}}, {{1600, 1200}, {1024, 768}},
        {{800, 1600}, {512, 1024}}, {{1024, 1024}, {1024, 1024}}, {{500, 300}, {500, 300}},
    };
    for (const auto& [source, stockee] : tailles)
        EXPECT_EQ(creation::tailleStockee(source.width(), source.height()), stockee) << source.width();

    executer("update info set valeur='41' where id=9");
    const fs::path photo = fichierImage("Concert photo.png", 2048, 512);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(photo));
    const int avant = instantanes();
    const int id = creation::addImageAnnotation(QStringLiteral("d1"), 100, 50);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_EQ(fw::DialogService::lastRecord()->filter, "pict;jpg;gif;png;bmp;");
    EXPECT_EQ(fw::DialogService::lastRecord()->text, "Choisissez un fichier image");
    EXPECT_EQ(fw::DialogService::lastRecord()->title, "Importation d'image");
    EXPECT_EQ(info(9), "42");
    EXPECT_EQ(valeur("select nom||','||largeur||','||hauteur||','||fond from images where id=42"),
              "Concert photo.png,1024,256,false");
    EXPECT_TRUE(fs::exists(paquet / "IMAGES" / "42.pct"));
    ASSERT_TRUE(app().image[42]);
    EXPECT_EQ(app().image[42]->Width(), 1024);
    const QStringList l = ligne("d1", id);
    ASSERT_EQ(l.size(), 46);
    EXPECT_EQ(l[1], "image");
    EXPECT_EQ(l.mid(3, 4), (QStringList{"100", "50", "1024", "256"}));
    EXPECT_EQ(l[9], "image");
    EXPECT_EQ(l.mid(10, 2), (QStringList{"", ""}));
    EXPECT_EQ(l[15], "100") << "opaque, whatever the preferences";
    EXPECT_EQ(l[26], "42");
    EXPECT_EQ(l.mid(30, 2), (QStringList{"1024", "256"}));
    EXPECT_EQ(l[39], "100") << "x1 is the drop point's x";
    EXPECT_EQ(l[40], "1124");
    EXPECT_EQ(l[42], "306");
    EXPECT_EQ(l.mid(43, 3), (QStringList{"<null>", "<null>", "<null>"}));
    EXPECT_EQ(l[8], "5") << "5 s, not the preference's duration";
    EXPECT_EQ(enregistrement(id), l);
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_FALSE(db().InTransaction());
    // Not offered as a slide background.
    EXPECT_TRUE(std::find(g().listeImages.begin(), g().listeImages.end(), 42) == g().listeImages.end());

    // Cancelled, undecodable, or unwritable: nothing is left, and the last two are reported.
    const Empreinte base = empreinte();
    fw::DialogService::answerNext(fw::DialogAnswer::cancel());
    EXPECT_EQ(creation::addImageAnnotation(QStringLiteral("d1"), 0, 0), 0);
    EXPECT_TRUE(empreinte() == base);
    const fs::path faux = scratch() / "faux.png";
    { std::ofstream(faux) << "not a picture"; }
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(faux));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_EQ(creation::addImageAnnotation(QStringLiteral("d1"), 0, 0), 0);
    EXPECT_EQ(fw::DialogService::lastRecord()->text.toStdString(),
              erreurs::message(QStringLiteral("Ce fichier n'est pas une image !"), fw::FolderItem(faux),
                               tradErreurs::TpasUneImage())
                  .toStdString());
    EXPECT_TRUE(empreinte() == base);
    // The row of the annotation refused after the picture was written: the picture goes with it.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichierImage("petite.png", 50, 40)));
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_EQ(creation::addImageAnnotation(QStringLiteral("d9"), 0, 0), 0);
    EXPECT_TRUE(empreinte() == base);
    EXPECT_FALSE(app().image[43]);
}

TEST_F(CreationAnno, ALibraryPictureBecomesTheProjectsOwnCopyEveryTime)
{
    App& a = app();
    // The catalogue lists 2048 x 1536 for a file that holds more: the catalogue's rectangle is what is drawn.
    const fs::path f = fichierImage("violon.png", 2100, 1600);
    a.biblioImagesPict.set(2, 1, orvtest::q(f));
    a.biblioImagesNom.set(2, 1, "Violon");
    a.biblioImagesPictW.set(2, 1, 2048);
    a.biblioImagesPictH.set(2, 1, 1536);
    g().BiblioCatSelect = 1;
    const int premier = creation::addImageSpec("2", QStringLiteral("d1"), 100, 50);
    const int second = creation::addImageSpec("2", QStringLiteral("d1"), 100, 50);
    ASSERT_GT(premier, 0);
    ASSERT_GT(second, premier);
    const QStringList l = ligne("d1", premier);
    EXPECT_EQ(l[1], "Violon");
    EXPECT_EQ(l.mid(3, 4), (QStringList{"100", "50", "1024", "768"}));
    EXPECT_EQ(l[9], "imagePlus");
    EXPECT_EQ(l[15], "100");
    EXPECT_EQ(l.mid(39, 4), (QStringList{"100", "1124", "0", "818"}));
    EXPECT_EQ(l.mid(43, 3), (QStringList{"<null>", "<null>", "<null>"}));
    EXPECT_NE(l[26], ligne("d1", second)[26]) << "each drop its own picture";
    EXPECT_EQ(valeur("select count(*) from images where fond='false' and largeur=1024 and hauteur=768"), "2");
    EXPECT_EQ(fichiersImages(), 2);

    // The library's file gone: the message, and nothing else.
    QFile::remove(orvtest::q(f));
    const Empreinte avant = empreinte();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_EQ(creation::addImageSpec("2", QStringLiteral("d1"), 100, 50), 0);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_EQ(fw::DialogService::lastRecord()->text, "Orvalune est incomplet, veuillez ré-installer le logiciel");
    EXPECT_TRUE(fw::DialogService::lastRecord()->explanation.isEmpty());
    EXPECT_EQ(fw::DialogService::lastRecord()->icon, 1) << "caution";
    EXPECT_TRUE(empreinte() == avant);
}

TEST_F(CreationAnno, PictureTimesRunFiveSecondsUpToTheNextSlide)
{
    ASSERT_NO_FATAL_FAILURE(son(40.0));
    diapos(8.0, 12.0);
    app().preferences.set(7, "1.0");
    app().m->Time(10.0);
    const double t = app().m->Time();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichierImage("p.png", 500, 300)));
    const int id = creation::addImageAnnotation(QStringLiteral("d2"), 100, 50);
    ASSERT_GT(id, 0);
    EXPECT_NEAR(dict::aProprietes[id].real(8), t - 8.0, 1e-9);
    EXPECT_NEAR(dict::aProprietes[id].real(9), 4.0, 1e-9) << "the next slide's start, with no margin";
    executer("update diapositives set debut=30 where id=3");
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichierImage("q.png", 500, 300)));
    const int long_ = creation::addImageAnnotation(QStringLiteral("d2"), 100, 50);
    EXPECT_NEAR(dict::aProprietes[long_].real(9) - dict::aProprietes[long_].real(8), 5.0, 1e-9);
    // On the sonogram the span is the picture's own width on the page shown, in units of its scale.
    app().SonnaTaillePage = 60;
    g().cSonagramme.setBounds(0, 0, 1000, 300);
    g().datesSonaEnCours = {120.0, 180.0, 0.0};
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichierImage("r.png", 500, 300)));
    const int sona = creation::addImageAnnotation(QStringLiteral("sonagramme"), 100, 50);
    const double s = 300 / 768.0;
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(8), ((100 * s) * 60) / 1000 + 120.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(9), ((600 * s) * 60) / 1000 + 120.0);
}

TEST_F(CreationAnno, ShapesDrawnPointByPointBubblesAndMasksWriteTheirWholeRows)
{
    WinGen& w = g();
    const int polygone = creation::addPolygone(QStringLiteral("d1"), 200, 120);
    verifierLigne("d1", polygone,
                  {{2, "Polygone"}, {6, "5"}, {7, "5"}, {10, "polygone"}, {33, "200,120"}, {41, "205"}, {43, "125"}});
    EXPECT_EQ(w.polygoneEnCours, polygone);
    EXPECT_EQ(w.polygoneTableX, std::vector<int>{200});
    EXPECT_EQ(gen::pagePanel1(), 1) << "the inspector shows the row once it exists";
    w.polygoneEnCours = -1;
    const int bezier = creation::addBezier(QStringLiteral("d1"), 200, 120);
    verifierLigne("d1", bezier,
                  {{2, "Bézier"}, {6, "5"}, {7, "5"}, {10, "bezier"}, {13, "2"}, {33, "200,120@-40,40@40,40"},
                   {41, "205"}, {43, "125"}});
    EXPECT_EQ(w.bezierEnCours, bezier);
    EXPECT_EQ((std::vector<int>{w.bezierTableX[0], w.bezierTableY[0], w.bezierTableX1[0], w.bezierTableY1[0],
                                w.bezierTableX2[0], w.bezierTableY2[0]}),
              (std::vector<int>{200, 120, 160, 160, 240, 160}));
    w.bezierEnCours = -1;
    const int bulle = creation::addBulle(QStringLiteral("d1"), 200, 120);
    verifierLigne("d1", bulle,
                  {{2, "Texte de la bulle"}, {3, "18"}, {7, "50"}, {10, "bulle"}, {13, "6"}, {14, "20"}, {16, "100"},
                   {31, "350"}, {32, "270"}, {43, "170"}});
    const int numero = info(89).toInt() + 1;
    const int note = creation::addNote(QStringLiteral("d1"), 200, 120);
    verifierLigne("d1", note,
                  {{2, "Masque d'image"}, {10, "note"}, {11, fw::Color(255, 0, 0).ToText()}, {16, "100"},
                   {27, QString::number(numero)}, {31, "150"}, {32, "100"}});
    EXPECT_EQ(info(89), QString::number(numero));
    ASSERT_TRUE(app().imageNote[numero]);
    EXPECT_EQ(app().imageNote[numero]->Width(), 150);

    // A pasted note cuts its own picture: the two never share a slot.
    editionAnno::copieAnno(note);
    const int collee = editionAnno::collerAnno();
    ASSERT_GT(collee, 0);
    EXPECT_EQ(colonne(collee, "image"), QString::number(numero + 1));
    EXPECT_EQ(info(89), QString::number(numero + 1));
    EXPECT_TRUE(app().imageNote[numero + 1]);
    EXPECT_EQ(valeur(QStringLiteral("select count(*) from espace where id=%1").arg(collee)), "1");
    ASSERT_EQ(polygone, 1) << "the table holds an annotation 1, as the paste buffer's row";
    EXPECT_EQ(valeur("select type from d1 where id=1"), "polygone") << "the paste renumbers only its own row";
    ASSERT_TRUE(dict::aShape.at(1) && dict::aShape.at(1)->HasKey(collee)) << "its shape built";
}

TEST_F(CreationAnno, AFreeDrawingTakesItsBoxFromThePointsAndItsLookFromItsPage)
{
    WinGen& w = g();
    w.inspecteur.SmartColorWell26.setColor(fw::Color(10, 20, 30));
    w.inspecteur.SuperSlider19.value = 7;
    w.inspecteur.SuperSlider20.value = 65;
    w.DessinMainLibreEnCoursX = {30, 10, 50};
    w.DessinMainLibreEnCoursY = {40, 80, 20};
    const QString couleur = fw::Color(10, 20, 30).ToText();
    const int id = creation::addDessinMainLibre(QStringLiteral("d1"));
    verifierLigne("d1", id,
                  {{2, "Dessin main libre"}, {4, "10"}, {5, "20"}, {6, "40"}, {7, "60"}, {10, "dessin"}, {11, couleur},
                   {12, couleur}, {13, "7"}, {16, "65"}, {33, "30,40;10,80;50,20"}, {41, "50"}, {43, "80"}});
    EXPECT_TRUE(w.DessinMainLibreEnCoursX.empty() && w.DessinMainLibreEnCoursY.empty());
    // One point: a box of nothing.
    w.DessinMainLibreEnCoursX = {70};
    w.DessinMainLibreEnCoursY = {90};
    const int point = creation::addDessinMainLibre(QStringLiteral("d1"));
    EXPECT_EQ(colonne(point, "texte"), "70,90");
    EXPECT_EQ(colonne(point, "w") + colonne(point, "x2"), "070");
    // On the sonogram the stroke's own extent gives its times, in units of the page's scale.
    app().SonnaTaillePage = 10;
    g().cSonagramme.setBounds(0, 0, 1000, 300);
    g().datesSonaEnCours = {20.0, 30.0, 0.0};
    w.DessinMainLibreEnCoursX = {100, 300, 200};
    w.DessinMainLibreEnCoursY = {10, 10, 20};
    const int sona = creation::addDessinMainLibre(QStringLiteral("sonagramme"));
    const double s = 300 / 768.0;
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(8), ((100 * s) * 10) / 1000 + 20.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(9), ((300 * s) * 10) / 1000 + 20.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(26), -1.0);
}

TEST_F(CreationAnno, CreatorsEndATenthBeforeTheNextSlideAndAVideoFrameEndsAtIt)
{
    // The project plays its sound; the frame comes from the video file beside it.
    const fs::path film = scratch() / "concert.mp4";
    ASSERT_NO_FATAL_FAILURE(orvtest::ecrireFilm(film, 40));
    ASSERT_NO_FATAL_FAILURE(son(40.0));
    app().cheminVideo = fw::FolderItem(film);
    diapos(10.0, 30.0);
    app().m->Time(28.0);
    const double t = app().m->Time();
    const std::function<int(const QString&, int, int)> createurs[] = {creation::addPolygone, creation::addBezier,
                                                                      creation::addBulle, creation::addNote};
    for (const auto& creer : createurs) {
        const int id = creer(QStringLiteral("d2"), 10, 10);
        EXPECT_NEAR(dict::aProprietes[id].real(8), t - 10.0, 1e-9);
        EXPECT_NEAR(dict::aProprietes[id].real(9), 19.9, 1e-9);
    }
    g().polygoneEnCours = g().bezierEnCours = -1;
    // Just before the next slide the end would come first: it ends where it starts.
    app().m->Time(29.95);
    const int tard = creation::addBulle(QStringLiteral("d2"), 10, 10);
    EXPECT_DOUBLE_EQ(dict::aProprietes[tard].real(9), dict::aProprietes[tard].real(8));

    app().m->Time(28.0);
    const int cadre = creation::addVideoImage(QStringLiteral("d2"), 30, 40);
    ASSERT_GT(cadre, 0);
    const dict::Record& r = dict::aProprietes[cadre];
    EXPECT_EQ(r.text(2), "concert.mp4-" + WinGen::timeDoubleString(t));
    EXPECT_NEAR(r.real(9), 20.0, 1e-9) << "the next slide's start, no margin";
    EXPECT_EQ(r.integer(6), 96);
    EXPECT_EQ(r.integer(7), 64);
    EXPECT_EQ(r.integer(40), 30) << "x1 is the drop point's x";
    EXPECT_EQ(r.integer(41), 126);
    EXPECT_DOUBLE_EQ(r.real(26), 100.0);
    EXPECT_EQ(valeur(QStringLiteral("select nom||' '||largeur||' '||hauteur from images where id=%1").arg(r.integer(27))),
              r.text(2) + " 96 64");
    // Without its video file there is no frame: nothing is written, the user is told.
    app().cheminVideo = fw::FolderItem(scratch() / "absent.mp4");
    const QString compteur = info(21);
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    EXPECT_EQ(creation::addVideoImage(QStringLiteral("d2"), 30, 40), 0);
    EXPECT_TRUE(fw::DialogService::lastRecord()->explanation.isEmpty());
    EXPECT_EQ(info(21), compteur);
}

}  // namespace
