// The program's pictures by name: every SVG of resources/pictures/ is shipped and draws at both densities,
// every name the sources and the toolbars ask for is shipped, and a name that is not is reported, never drawn
// as a stand-in.

#include "controls/Images.h"
#include "controls/Toolbars.h"
#include "mainwindow/WinGenPalette.h"
#include "support/OuvriersTenus.h"
#include "support/TestEnv.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <optional>
#include <vector>

namespace {

// Whether anything of the picture is drawn (not wholly transparent).
bool dessine(const QImage& im)
{
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qAlpha(im.pixel(x, y)) != 0) return true;
    return false;
}

QString source(const char* dossier) { return QString::fromStdString((orvtest::sourceDir() / dossier).string()); }

TEST(Images, EverySvgOfTheResourcesIsShippedAndDrawsAtBothDensities)
{
    QStringList fichiers;
    for (const QString& f : QDir(source("resources/pictures")).entryList({"*.svg"}, QDir::Files))
        fichiers << f.chopped(4);
    fichiers.sort();
    ASSERT_FALSE(fichiers.isEmpty());
    EXPECT_EQ(images::noms(), fichiers);

    for (const QString& nom : images::noms()) {
        const QSize taille = images::tailleNaturelle(nom);
        ASSERT_TRUE(taille.isValid()) << nom.toStdString();
        const auto simple = images::picture(nom, taille.width(), taille.height(), 1.0);
        const auto dense = images::picture(nom, taille.width(), taille.height(), 2.0);
        EXPECT_EQ(simple->image().size(), taille) << nom.toStdString();
        EXPECT_EQ(dense->image().size(), taille * 2) << nom.toStdString();
        EXPECT_EQ(QSize(dense->Width(), dense->Height()), taille) << nom.toStdString();
        EXPECT_TRUE(dessine(simple->image())) << nom.toStdString();
        // Drawn again at the finer grid, not the coarse one blown up.
        const QImage agrandi = simple->image().scaled(taille * 2);
        EXPECT_NE(dense->image().convertToFormat(agrandi.format()), agrandi) << nom.toStdString();
        // Kept: the same name, size and density give the same picture.
        EXPECT_EQ(images::picture(nom, taille.width(), taille.height(), 2.0), dense);
    }
    EXPECT_EQ(images::picture(QStringLiteral("play")), images::picture(QStringLiteral("play"), 32, 32));
}

TEST(Images, ANameThatIsNotShippedIsReportedAndDrawsNothing)
{
    std::shared_ptr<fw::Picture> vide;
    EXPECT_NONFATAL_FAILURE(vide = images::picture(QStringLiteral("pasUneImage"), 23, 21),
                            "no picture named \"pasUneImage\" is shipped");
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(vide->Width(), 23);
    EXPECT_EQ(vide->Height(), 21);
    EXPECT_FALSE(dessine(vide->composite()));
    EXPECT_FALSE(images::existe(QStringLiteral("pasUneImage")));
    EXPECT_TRUE(images::manquants().contains(QStringLiteral("pasUneImage")));
    EXPECT_NONFATAL_FAILURE(images::tailleNaturelle(QStringLiteral("autreAbsente")), "autreAbsente");
}

// Pictures asked ahead of a window's build are drawn on the workers; asked for, each is the drawing made on demand,
// whether a worker drew it or, with every worker held at other work, the asking thread did without waiting for
// one. A name asked twice is drawn once; one not shipped is reported when asked for, as without the asking ahead.
TEST(Images, PicturesAskedAheadAreTheDrawingsOnDemandWhetherOrNotAWorkerIsFree)
{
    struct Cas {
        bool ouvriersTenus;
        std::vector<images::Demande> demandes;
    };
    // Sizes no other test asks for: nothing is drawn already.
    const Cas cas[] = {
        {false, {{"play", 31, 29}, {"oRectangle", 17, 15}, {"TB_Unlock", 33, 33}, {"liaisonA", 45, 24}}},
        {true, {{"play", 27, 25}, {"oOval", 19, 13}, {"trash", 35, 35}, {"laisonB", 47, 26}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ouvriersTenus ? "every worker held" : "workers free");
        std::optional<orvtest::OuvriersTenus> tenus;
        if (c.ouvriersTenus) {
            // A wait for a held worker would last until it lets go by itself, which tousTenus() then tells.
            tenus.emplace(false, std::chrono::seconds(30));
            ASSERT_TRUE(tenus->tousTenus());
        }
        images::preparer(c.demandes);
        images::preparer(c.demandes);
        for (const images::Demande& d : c.demandes) {
            const std::shared_ptr<fw::Picture> vue = images::picture(d.nom, d.largeur, d.hauteur, images::ratio());
            ASSERT_NE(vue, nullptr) << d.nom.toStdString();
            const std::shared_ptr<fw::Picture> aLaDemande = fw::Picture::OpenVector(
                QStringLiteral(":/pictures/") + d.nom + QStringLiteral(".svg"), d.largeur, d.hauteur, images::ratio());
            ASSERT_NE(aLaDemande, nullptr) << d.nom.toStdString();
            EXPECT_EQ(vue->image(), aLaDemande->image()) << d.nom.toStdString();
            EXPECT_EQ(QSize(vue->Width(), vue->Height()), QSize(d.largeur, d.hauteur)) << d.nom.toStdString();
            // Kept, as a picture drawn on demand is.
            EXPECT_EQ(images::picture(d.nom, d.largeur, d.hauteur, images::ratio()), vue);
        }
        if (tenus) { EXPECT_TRUE(tenus->tousTenus()) << "the pictures waited for a held worker"; }
    }

    images::preparer({{QStringLiteral("pasPrevue"), 12, 12}});
    std::shared_ptr<fw::Picture> vide;
    EXPECT_NONFATAL_FAILURE(vide = images::picture(QStringLiteral("pasPrevue"), 12, 12),
                            "no picture named \"pasPrevue\" is shipped");
    ASSERT_NE(vide, nullptr);
    EXPECT_FALSE(dessine(vide->composite()));
}

// Names given as text to the picture calls, read from the program's sources: every literal name in a
// statement that calls the lookup (both sides of a choice too) or replaces a toolbar button's picture.
QSet<QString> nomsDesSources()
{
    const QRegularExpression appel(QStringLiteral(R"re((?:images::picture|images::image|imageOutil|changerImage)\()re"));
    const QRegularExpression litteral(QStringLiteral(R"re("(\w+)")re"));
    QSet<QString> noms;
    QDirIterator it(source("src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texte = QString::fromUtf8(f.readAll());
        for (auto m = appel.globalMatch(texte); m.hasNext();) {
            const auto debut = m.next().capturedEnd();
            const QString instruction = texte.mid(debut, texte.indexOf(QLatin1Char(';'), debut) - debut);
            for (auto l = litteral.globalMatch(instruction); l.hasNext();) noms.insert(l.next().captured(1));
        }
    }
    return noms;
}

TEST(Images, EveryNameTheProgramAsksForIsShipped)
{
    QSet<QString> noms = nomsDesSources();
    // The scan sees the lookup's callers: a few of them at least.
    for (const char* n : {"TB_Lock", "TB_Unlock", "pause", "play", "eyeN2"}) EXPECT_TRUE(noms.contains(QLatin1String(n))) << n;

    for (const WinGenPalette::Ligne& l : WinGenPalette::disposition())
        if (*l.image) noms.insert(QString::fromLatin1(l.image));

    // The three toolbars as they are built, the view drop-down and the pictures their buttons change to.
    tbWinGen principale;
    vueDeroulante(principale, false, true);
    tbExporter exportation;
    tbImage importation;
    for (const fw::Toolbar* bar : std::initializer_list<const fw::Toolbar*>{&principale, &exportation, &importation})
        for (int i = 0; i < bar->Count(); ++i)
            if (const QString nom = bar->Item(i)->Tag.StringValue(); !nom.isEmpty()) noms.insert(nom);
    for (const char* n : {"mMarkMarqueur", "mMarkLien", "mMarkUrl", "mMarkFile", "mMarkSon", "mMarkVideo",
                          "curseur1", "curseur3", "curseur4", "interpo3", "library2"})
        noms.insert(QLatin1String(n));

    QStringList absents;
    for (const QString& n : noms)
        if (!images::existe(n)) absents << n;
    absents.sort();
    EXPECT_TRUE(absents.isEmpty()) << absents.join(", ").toStdString();
    EXPECT_GT(noms.size(), 60);
}

}  // namespace
