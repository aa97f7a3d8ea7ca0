// Sonogram pages, note pictures, the frequency limit and the start position of an opened project.

#include "model/DictTestFixture.h"

#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Sonagramme.h"
#include "model/dict.h"

#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"

#include <QFile>
#include <QImage>

#include <set>

namespace {

class SonagrammeOuvertureTest : public dicttest::DictProjectTest {
protected:
    void SetUp() override
    {
        DictProjectTest::SetUp();
        qputenv("ORV_NO_AUDIO", "1");
        app().CheminProjet = fw::FolderItem(scratch());
        std::filesystem::create_directories(pages());
    }
    void TearDown() override
    {
        if (WinOpen::isOpen()) WinOpen::instance().Close();
        if (App::exists()) app().m.reset();
        DictProjectTest::TearDown();
    }
    std::filesystem::path pages() const { return scratch() / "SONS" / "1"; }
    void page(int n)
    {
        QImage img(64, 32, QImage::Format_RGB32);
        img.fill(Qt::gray);
        ASSERT_TRUE(img.save(QString::fromStdString((pages() / (std::to_string(n) + ".jpg")).string()), "JPG"));
    }
    void autreFichier(const char* nom)
    {
        QFile f(QString::fromStdString((pages() / nom).string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

TEST_F(SonagrammeOuvertureTest, PagesAreCountedUntilTheFirstMissingOneAndReadWhenShown)
{
    struct Cas {
        const char* nom;
        bool disponible;
        std::set<int> presentes;
        int autres;
        int comptees;  // last page counted
        int maximum;   // progress maximum: items of SONS/1
    };
    const Cas cas[] = {
        {"1 2 4", true, {1, 2, 4}, 0, 2, 3},
        {"1 to 3 and two other files", true, {1, 2, 3}, 2, 3, 5},
        {"no sonogram available", false, {1, 2}, 0, 0, 2},
        {"page 1 missing", true, {2, 3}, 0, 0, 2},
    };
    WinOpen& w = WinOpen::instance();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove_all(pages());
        std::filesystem::create_directories(pages());
        for (int n : c.presentes) page(n);
        if (c.autres > 0) autreFichier("notes.txt");
        if (c.autres > 1) autreFichier("x.dat");
        // What an earlier project left goes in every case.
        app().imageSonagramme.set(1, std::make_shared<fw::Picture>(3, 3));
        app().SonnaDisponible = c.disponible;

        EXPECT_EQ(projet::chargerPagesSona(), c.comptees);
        EXPECT_EQ(w.ProgressBar2.Maximum(), c.maximum);
        EXPECT_EQ(app().imageSonagramme.nombre(), c.comptees);
        // Nothing is read ahead: a page comes from its file when asked, and not beyond the pages counted.
        EXPECT_EQ(app().imageSonagramme.gardees(), 0);
        for (int n = 1; n <= c.comptees; ++n) {
            const auto tuile = app().imageSonagramme[n];
            ASSERT_TRUE(tuile);
            EXPECT_EQ(tuile->Width(), 64);
        }
        EXPECT_FALSE(app().imageSonagramme[c.comptees + 1]);
        EXPECT_TRUE(app().sonaFond.empty());
    }
}

TEST_F(SonagrammeOuvertureTest, TilesOfAReplacementCutShortComeBack)
{
    // A crash between the two renames of a completed computation: SONS/1 gone, the previous tiles beside it,
    // and the unfinished folder of a later run.
    std::filesystem::remove_all(pages());
    const auto ancien = scratch() / "SONS" / "1.ancien";
    std::filesystem::create_directories(ancien);
    std::filesystem::create_directories(scratch() / "SONS" / "1.calcul");
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::gray);
    ASSERT_TRUE(img.save(QString::fromStdString((ancien / "1.jpg").string()), "JPG"));
    app().SonnaDisponible = true;

    EXPECT_EQ(projet::chargerPagesSona(), 1);
    EXPECT_TRUE(std::filesystem::exists(pages() / "1.jpg"));
    EXPECT_FALSE(std::filesystem::exists(ancien));
    EXPECT_FALSE(std::filesystem::exists(scratch() / "SONS" / "1.calcul"));
}

TEST_F(SonagrammeOuvertureTest, OnlyNoteRowsGetAPictureAndUnreadableSlidesArePassedOver)
{
    ajouterDiapo(2, 5.0, 50);
    // Slide 3 has no annotation table.
    exec(QStringLiteral("insert into diapositives (id,couleurFond,zoom) values (3,'&hFFFFFF',50)"));
    exec(QStringLiteral("insert into d1 (id,type,x,y,w,h,image,couleurFond,arrondi) "
                        "values (1,'texte',0,0,40,20,7,'&h000000',0)"));
    exec(QStringLiteral("insert into d1 (id,type,x,y,w,h,image,couleurFond,arrondi) "
                        "values (2,'note',10,10,40,20,1500,'&hFF0000',4)"));
    exec(QStringLiteral("insert into d2 (id,type,x,y,w,h,image,couleurFond,arrondi) "
                        "values (3,'Note',0,0,16,8,3,'&h00FF00',0)"));
    ASSERT_TRUE(db->Commit());

    // Read by the opening itself, from the model's reading ahead, and from a reading ahead that a commit made
    // since it began no longer serves: the same pictures, of what the base holds now.
    struct Cas {
        const char* nom;
        bool avance;
        bool commit;
    };
    for (const Cas& c :
         {Cas{"read here", false, false}, Cas{"read ahead", true, false}, Cas{"changed since", true, true}}) {
        SCOPED_TRACE(c.nom);
        app().imageNote = {};
        if (c.avance) dict::lireAvance();
        if (c.commit) {
            exec(QStringLiteral("update d1 set w=44 where id=2"));
            ASSERT_TRUE(db->Commit());
        }
        EXPECT_TRUE(projet::chargerNotes());
        ASSERT_TRUE(app().imageNote[1500]);
        EXPECT_EQ(app().imageNote[1500]->Width(), c.commit ? 44 : 40);
        EXPECT_EQ(app().imageNote[1500]->Height(), 20);
        ASSERT_TRUE(app().imageNote[3]);  // "like" ignores letter case
        EXPECT_EQ(app().imageNote[3]->Width(), 16);
        EXPECT_FALSE(app().imageNote[7]);
        dict::oublierLectureAvance();
    }
}

TEST_F(SonagrammeOuvertureTest, LimitComesFromSonogramRowOne)
{
    exec(QStringLiteral("update sonaListe set limite=11 where id=1"));
    EXPECT_TRUE(projet::chargerLimiteSona());
    EXPECT_EQ(app().SonnaLimite, 11);
    exec(QStringLiteral("delete from sonaListe"));
    app().SonnaLimite = 9;
    EXPECT_TRUE(projet::chargerLimiteSona());
    EXPECT_EQ(app().SonnaLimite, 9);
    exec(QStringLiteral("drop table sonaListe"));
    EXPECT_FALSE(projet::chargerLimiteSona());
    EXPECT_EQ(app().SonnaLimite, 9);
}

TEST_F(SonagrammeOuvertureTest, MovieStartsAtTheActiveSelection)
{
    orvtest::writeWavTone(scratch() / "son.wav", {.seconds = 1.0});
    app().m = fw::Movie::Open(QString::fromStdString((scratch() / "son.wav").string()));
    ASSERT_TRUE(app().m);
    app().m->TimeScaleMBS(600);

    app().debutFin = {0.5, 0.8, 0.0};
    app().debutFinActive = false;
    app().m->TimeMBS(60);
    projet::positionDepart();
    EXPECT_EQ(app().m->TimeMBS(), 60);

    app().debutFinActive = true;
    projet::positionDepart();
    EXPECT_EQ(app().m->TimeMBS(), 300);

    // Without a movie nothing moves and nothing breaks.
    app().m.reset();
    projet::positionDepart();
}

}  // namespace
