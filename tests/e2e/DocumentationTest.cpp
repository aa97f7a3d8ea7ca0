// The manual and the release notes as the build makes them from their HTML: PDF files beside the program that
// poppler's own tools read back, with their titles, their headings and the manual's pictures, and that
// Aide ▸ Manuel and Aide ▸ Nouveautés de cette version hand to the desktop's reader as they are.

#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/CommandesOutils.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path dossierProgramme() { return fs::path(ORV_PROGRAM).parent_path(); }

// A poppler tool's output, ligatures ("ﬁ") read as their letters.
QString lire(const QString& outil, const QStringList& args)
{
    QProcess p;
    p.start(outil, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << outil.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << outil.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

TEST(Documentation, TheManualAndTheReleaseNotesAreBuiltBesideTheProgramWithTheirHeadings)
{
    const struct {
        const char* fichier;
        const char* titre;
        int pagesAuMoins, imagesAuMoins;
        std::vector<const char*> intertitres;
    } documents[] = {
        {"manuel.pdf", "Manuel d'Orvalune", 12, 6,
         {"1. La fenêtre principale", "2. Un projet à partir d'un son", "3. La lecture",
          "4. Les pages de partition sur les diapositives", "5. Les annotations", "6. Les fonctions musicales",
          "7. Les curseurs", "8. Les marqueurs", "9. Les boucles et les extraits", "10. Le sonagramme",
          "11. Le plein écran", "12. Les exportations, l'impression et les graphiques", "13. Les importations",
          "14. Raccourcis clavier", "15. Réglages et fichiers"}},
        {"nouveautés.pdf", "Nouveautés d'Orvalune", 1, 0,
         {"Version 0.1.0", "Sur le bureau Linux", "Sons, vidéos et exportations", "Importations", "Aide",
          "Limites connues"}},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.fichier);
        const fs::path pdf = dossierProgramme() / fs::u8path(d.fichier);
        ASSERT_TRUE(fs::is_regular_file(pdf));
        const QString chemin = QString::fromStdString(pdf.string());

        const QString info = lire(QStringLiteral("pdfinfo"), {chemin});
        const auto champ = [&](const char* nom) {
            return info.section(QString::fromLatin1(nom), 1).section('\n', 0, 0).trimmed();
        };
        EXPECT_EQ(champ("Title:"), QString::fromUtf8(d.titre)) << info.toStdString();
        EXPECT_GE(champ("Pages:").toInt(), d.pagesAuMoins) << info.toStdString();

        // Every heading in the text, in its order.
        const QString texte = lire(QStringLiteral("pdftotext"), {chemin, QStringLiteral("-")});
        qsizetype depuis = 0;
        for (const char* t : d.intertitres) {
            const qsizetype ou = texte.indexOf(QString::fromUtf8(t), depuis);
            EXPECT_GE(ou, 0) << t;
            if (ou >= 0) depuis = ou;
        }
        // The pictures the manual shows are in it (a picture not found would leave its place empty).
        const QStringList images =
            lire(QStringLiteral("pdfimages"), {QStringLiteral("-list"), chemin}).split('\n', Qt::SkipEmptyParts);
        EXPECT_GE(images.size() - 2, d.imagesAuMoins);
    }
}

class DocumentationAide : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fw::DialogService::reset();
        App::create();
        commandes::setDossiersDocumentation({QString::fromStdString(dossierProgramme().string())});
        ancien = commandes::ouvrirDocument();
        ancienLecteur = commandes::programmePourDocument();
        commandes::ouvrirDocument() = [this](const QString& c) { ouverts << c; };
        commandes::programmePourDocument() = [](const QString&) { return true; };
    }
    void TearDown() override
    {
        commandes::ouvrirDocument() = ancien;
        commandes::programmePourDocument() = ancienLecteur;
        commandes::setDossiersDocumentation({});
        App::destroy();
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }
    QStringList ouverts;
    std::function<void(const QString&)> ancien;
    std::function<bool(const QString&)> ancienLecteur;
};

TEST_F(DocumentationAide, TheHelpMenuOpensTheBuiltFilesWithTheDesktopsReader)
{
    fw::MenuHandlers::invoke(QStringLiteral("Mmanuel"));
    fw::MenuHandlers::invoke(QStringLiteral("mNouveaute"));
    EXPECT_TRUE(fw::DialogService::history().empty()) << "neither is said to be missing";
    ASSERT_EQ(ouverts.size(), 2);
    EXPECT_TRUE(fs::equivalent(fs::path(ouverts[0].toStdString()), dossierProgramme() / "manuel.pdf"));
    EXPECT_TRUE(fs::equivalent(fs::path(ouverts[1].toStdString()), dossierProgramme() / fs::u8path("nouveautés.pdf")));
}

}  // namespace
