#include "framework/pdf/PdfDocument.h"

#include "support/PdfFixtures.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <thread>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class PdfDocument : public orvtest::TempHomeTest {};

bool proche(QRgb a, QColor b) { return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) < 30; }

TEST_F(PdfDocument, CountsSizesAndDrawsItsPagesScaledIntoThePicture)
{
    const fs::path f = scratch() / "trois.pdf";
    ASSERT_TRUE(orvtest::ecrirePdf(f, {{595.276, 841.89}, {842, 595}, {300, 200}}));
    const auto doc = fw::PdfDocument::Open(QString::fromStdString(f.string()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->PageCount(), 3);
    EXPECT_NEAR(doc->MediaBox(1).width(), 595.276, 0.5);
    EXPECT_NEAR(doc->MediaBox(1).height(), 841.89, 0.5);
    EXPECT_NEAR(doc->MediaBox(2).width(), 842, 0.5);
    EXPECT_NEAR(doc->MediaBox(3).height(), 200, 0.5);
    EXPECT_TRUE(doc->MediaBox(0).isEmpty());
    EXPECT_TRUE(doc->MediaBox(4).isEmpty());

    // Any size asked is filled exactly: the coloured block inside its white margin.
    for (const QSize taille : {QSize(1200, 800), QSize(301, 97), QSize(1, 1)}) {
        const QImage img = doc->Render(3, taille.width(), taille.height());
        ASSERT_EQ(img.size(), taille);
        if (taille.width() < 10) continue;
        EXPECT_TRUE(proche(img.pixel(taille.width() / 2, taille.height() / 2), orvtest::couleurPage(3)));
        EXPECT_TRUE(proche(img.pixel(2, 2), Qt::white));
        EXPECT_TRUE(proche(img.pixel(taille.width() - 3, taille.height() - 3), Qt::white));
    }
    EXPECT_TRUE(proche(doc->Render(2, 400, 283).pixel(200, 141), orvtest::couleurPage(2)));
    EXPECT_TRUE(doc->Render(0, 10, 10).isNull());
    EXPECT_TRUE(doc->Render(4, 10, 10).isNull());
    EXPECT_TRUE(doc->Render(1, 0, 10).isNull());
}

TEST_F(PdfDocument, APageWhoseContentsAreDamagedDoesNotDrawAndABlankPageDoes)
{
    const fs::path f = scratch() / "abime.pdf";
    ASSERT_TRUE(orvtest::ecrirePdf(f, {{300, 200}, {300, 200}, {300, 200}}));
    ASSERT_GE(orvtest::abimerFlux(f), 3);
    const auto doc = fw::PdfDocument::Open(QString::fromStdString(f.string()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->PageCount(), 3) << "the pages still count";
    EXPECT_TRUE(proche(doc->Render(1, 300, 200).pixel(150, 100), orvtest::couleurPage(1)));
    EXPECT_TRUE(doc->Render(2, 300, 200).isNull());
    EXPECT_TRUE(doc->Render(3, 300, 200).isNull());

    // A page with nothing on it, read without a complaint, is a white picture.
    const fs::path blanc = scratch() / "blanc.pdf";
    {
        QFile out(QString::fromStdString(blanc.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                  "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                  "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]>>endobj\n"
                  "trailer<</Root 1 0 R>>\n%%EOF\n");
    }
    const auto vide = fw::PdfDocument::Open(QString::fromStdString(blanc.string()));
    ASSERT_NE(vide, nullptr);
    const QImage page = vide->Render(1, 30, 20);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixel(15, 10) & 0xFFFFFF, 0xFFFFFFu);
}

// The dark pixels of a page drawn at 1 pixel a point.
int encre(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
    return n;
}

// A score with 300 bytes changed in its middle: the page they fall in draws what comes before them and loses
// the rest of its notes and clefs, but is not blank. It draws, and says what the reader complained of; its
// neighbours draw whole and say nothing. Each page keeps its own complaints when pages of the document are
// drawn on several threads at once.
TEST_F(PdfDocument, APageDrawnWithTheReadersComplaintsSaysThemAndOnlyIt)
{
    const fs::path sain = scratch() / "partition.pdf", abime = scratch() / "abimee.pdf";
    ASSERT_TRUE(orvtest::ecrirePartition(sain, 9));
    fs::copy_file(sain, abime);
    ASSERT_TRUE(orvtest::abimerMilieu(abime));
    const auto bon = fw::PdfDocument::Open(QString::fromStdString(sain.string()));
    const auto doc = fw::PdfDocument::Open(QString::fromStdString(abime.string()));
    ASSERT_NE(bon, nullptr);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->PageCount(), 9);

    for (int p = 1; p <= 9; ++p) {
        SCOPED_TRACE(p);
        QStringList plaintes{QStringLiteral("d'avant")};
        const QImage page = doc->Render(p, 595, 842, &plaintes);
        ASSERT_FALSE(page.isNull());
        QStringList rien;
        const int entiere = encre(bon->Render(p, 595, 842, &rien));
        EXPECT_TRUE(rien.isEmpty());
        if (p == 5) {
            EXPECT_FALSE(plaintes.isEmpty());
            EXPECT_GT(encre(page), 0) << "not blank";
            EXPECT_LT(encre(page), entiere * 9 / 10) << "notes and clefs lost";
        } else {
            EXPECT_TRUE(plaintes.isEmpty()) << plaintes.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(encre(page), entiere);
        }
    }
    // Asked again, the page says it again.
    QStringList encore;
    doc->Render(5, 100, 140, &encore);
    EXPECT_FALSE(encore.isEmpty());

    // Eight threads, a document each, drawing every page in their own order, side by side.
    std::vector<std::vector<int>> avecPlaintes(8);
    std::vector<std::thread> fils;
    for (int t = 0; t < 8; ++t)
        fils.emplace_back([&, t] {
            const auto d = fw::PdfDocument::Open(QString::fromStdString(abime.string()));
            if (!d) return;
            for (int i = 0; i < 27; ++i) {
                const int p = t % 2 ? 9 - (i + t) % 9 : 1 + (i + t) % 9;
                QStringList plaintes;
                if (!d->Render(p, 300, 420, &plaintes).isNull() && !plaintes.isEmpty()) avecPlaintes[t].push_back(p);
            }
        });
    for (std::thread& f : fils) f.join();
    for (int t = 0; t < 8; ++t) {
        ASSERT_FALSE(avecPlaintes[t].empty()) << t;
        for (int p : avecPlaintes[t]) EXPECT_EQ(p, 5) << "thread " << t;
    }
}

// A stream whose /Length is 5 bytes too long, each in turn (the reader finds its end, or rebuilds the
// cross-reference table the shift spoils): every page draws byte for byte as the sound file's and says nothing,
// since nothing it shows is lost.
TEST_F(PdfDocument, WhatTheReaderRepairsIsNoComplaint)
{
    const fs::path sain = scratch() / "partition.pdf", abime = scratch() / "abimee.pdf";
    ASSERT_TRUE(orvtest::ecrirePartition(sain, 4));
    QFile source(QString::fromStdString(sain.string()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray octets = source.readAll();
    const auto bon = fw::PdfDocument::Open(QString::fromStdString(sain.string()));
    ASSERT_NE(bon, nullptr);
    static const QRegularExpression longueur(QStringLiteral("/Length (\\d+)"));
    std::vector<QRegularExpressionMatch> longueurs;
    for (auto it = longueur.globalMatch(QString::fromLatin1(octets)); it.hasNext();) longueurs.push_back(it.next());
    ASSERT_GE(longueurs.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        QByteArray faux = octets;
        faux.replace(longueurs[k].capturedStart(1), longueurs[k].capturedLength(1),
                     QByteArray::number(longueurs[k].captured(1).toInt() + 5));
        QFile out(QString::fromStdString(abime.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(faux);
        out.close();
        const auto doc = fw::PdfDocument::Open(QString::fromStdString(abime.string()));
        ASSERT_NE(doc, nullptr);
        for (int p = 1; p <= 4; ++p) {
            SCOPED_TRACE(p);
            QStringList plaintes;
            EXPECT_EQ(doc->Render(p, 595, 842, &plaintes), bon->Render(p, 595, 842));
            EXPECT_TRUE(plaintes.isEmpty()) << plaintes.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(PdfDocument, WhatIsNoReadablePdfOpensAsNothing)
{
    const fs::path bon = scratch() / "bon.pdf";
    ASSERT_TRUE(orvtest::ecrirePdf(bon, {{200, 200}, {200, 200}}));
    QFile source(QString::fromStdString(bon.string()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray octets = source.readAll();

    const auto ecrire = [&](const char* nom, const QByteArray& contenu) {
        const fs::path p = scratch() / nom;
        QFile f(QString::fromStdString(p.string()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return QString::fromStdString(p.string());
    };
    // Each says whether it was a PDF that asks for a password: only the one that does.
    bool protege = true;
    EXPECT_EQ(fw::PdfDocument::Open(ecrire("texte.pdf", "ceci n'est pas un PDF"), &protege), nullptr);
    EXPECT_FALSE(protege);
    const fs::path secret = scratch() / "secret.pdf";
    ASSERT_TRUE(orvtest::ecrirePdfProtege(secret, "secret"));
    EXPECT_EQ(fw::PdfDocument::Open(QString::fromStdString(secret.string()), &protege), nullptr);
    EXPECT_TRUE(protege);
    EXPECT_NE(fw::PdfDocument::Open(QString::fromStdString(bon.string()), &protege), nullptr);
    EXPECT_FALSE(protege);
    EXPECT_EQ(fw::PdfDocument::Open(ecrire("vide.pdf", QByteArray())), nullptr);
    EXPECT_EQ(fw::PdfDocument::Open(ecrire("tronque.pdf", octets.left(40))), nullptr);
    EXPECT_EQ(fw::PdfDocument::Open(QString::fromStdString((scratch() / "absent.pdf").string())), nullptr);
    EXPECT_EQ(fw::PdfDocument::Open(QString::fromStdString(scratch().string())), nullptr);
    EXPECT_EQ(fw::PdfDocument::Open(QString()), nullptr);
    const fs::path tube = scratch() / "tube.pdf";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    EXPECT_EQ(fw::PdfDocument::Open(QString::fromStdString(tube.string())), nullptr) << "refused, never waited on";

    // A document cut short keeps what it can: whatever opens draws no page it cannot read.
    if (const auto d = fw::PdfDocument::Open(ecrire("moitie.pdf", octets.left(octets.size() / 2))))
        for (int p = 1; p <= d->PageCount(); ++p) {
            const QImage img = d->Render(p, 50, 50);
            EXPECT_TRUE(img.isNull() || img.size() == QSize(50, 50));
        }
}

}  // namespace
