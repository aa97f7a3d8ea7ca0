// Printing the slide of an opened project, end to end: a project whose first slide holds an annotation, a key,
// a multimedia item and a cursor is opened from the recent projects, the File menu's Print command prints it to a
// PDF after the page set-up, and the slide picture inside the PDF shows each of them at its place.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/Impression.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QByteArray>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using ImpressionPlanProjet = orvtest::ProgrammeTest;

// The widest picture of a PDF, decoded from its stream (JPEG or deflated RGB samples).
QImage plusGrandeImage(const fs::path& pdf)
{
    std::ifstream f(pdf, std::ios::binary);
    const QByteArray octets = QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(f), {}));
    QImage meilleure;
    const QRegularExpression entete(QStringLiteral("/Subtype\\s*/Image"));
    const QString texte = QString::fromLatin1(octets);
    for (auto it = entete.globalMatch(texte); it.hasNext();) {
        const qsizetype debut = it.next().capturedStart();
        const qsizetype flux = octets.indexOf("stream", debut);
        if (flux < 0) continue;
        const QString dico = texte.mid(debut, flux - debut);
        const auto nombre = [&dico](const char* cle) {
            const auto m = QRegularExpression(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(cle))).match(dico);
            return m.hasMatch() ? m.captured(1).toInt() : 0;
        };
        const int w = nombre("Width"), h = nombre("Height");
        qsizetype depart = flux + 6;
        if (octets[depart] == '\r') ++depart;
        if (octets[depart] == '\n') ++depart;
        const qsizetype fin = octets.indexOf("endstream", depart);
        if (w <= meilleure.width() || fin < 0) continue;
        const QByteArray donnees = octets.mid(depart, fin - depart);
        QImage image;
        if (dico.contains(QStringLiteral("DCTDecode"))) {
            image = QImage::fromData(donnees, "JPEG");
        } else if (dico.contains(QStringLiteral("FlateDecode")) && dico.contains(QStringLiteral("DeviceRGB"))) {
            QByteArray avecTaille(4, '\0');
            qToBigEndian<quint32>(quint32(w) * quint32(h) * 3, avecTaille.data());
            const QByteArray rgb = qUncompress(avecTaille + donnees);
            if (rgb.size() < qsizetype(w) * h * 3) continue;
            image = QImage(reinterpret_cast<const uchar*>(rgb.constData()), w, h, w * 3, QImage::Format_RGB888).copy();
        }
        if (!image.isNull()) meilleure = image.convertToFormat(QImage::Format_RGB32);
    }
    return meilleure;
}

TEST_F(ImpressionPlanProjet, ThePrintedPageShowsTheSlidesAnnotationKeyMediaItemAndCursor)
{
    demarrerProgramme();
    const fs::path ton = scratch() / "Plan.wav";
    orvtest::writeWavTone(ton, {.seconds = 6.0});
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(scratch() / "Plan.orvalune", ton));
    fw::Database& db = *app().dbProjet;
    const auto sql = [&](const QString& s) { ASSERT_TRUE(db.SQLExecute(s)) << db.ErrorMessage().toStdString(); };
    sql("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,fondTransp,visible,calque,"
        "niveau,zoom,texte,transparence) values (1,'a',100,100,200,200,0.0,5.0,'rectangle','&h00A000','&h00A000',0,0,"
        "1,1,1,0,'',100)");
    sql("insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,diapo,titre,calque,titreVisible,taille) values "
        "(1,600,200,0.0,'&hC800C8',0,'',0,0,1,'M',1,0,30)");
    sql("insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement)"
        " values (1,0.0,700,500,0,0,100,50,'&h0000FF',1,0,100,0)");
    sql("insert into fonctions (id,nom,fonction,valeurA,valeurD,debut,fin,x,y,w,h,annotation,couleurT,couleurAc,"
        "idfonction,diapositive) values (1,'DO',3,'DO',7,0.0,5.0,400,450,100,40,-1,'&h000000',0,20,1)");
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Plan")));
    WinGen& g = WinGen::instance();
    g.multiSelect[0] = 1;  // printing keeps a selected item's ring

    const fs::path pdf = scratch() / "Plan.pdf";
    fw::DialogService::answerNext(fw::DialogAnswer::accept());
    fw::DialogService::answerNext(fw::DialogAnswer::printTo(pdf));
    fw::MenuHandlers::invoke(QStringLiteral("Mimprimer"));
    ASSERT_TRUE(fs::exists(pdf));

    const QImage page = plusGrandeImage(pdf);
    fw::PrinterSetup reglage;
    const projet::MiseEnPage p = projet::miseEnPage(reglage.Width(), reglage.Height());
    ASSERT_EQ(page.width(), p.largeurRendu) << "the slide picture at four times its printed size";
    ASSERT_EQ(page.height(), p.hauteurRendu);
    const double s = p.s4;  // zoom 50: the slide fills the picture
    const auto vu = [&](double x, double y) { return page.pixel(int(x * s), int(y * s)); };
    const auto proche = [](QRgb a, QRgb b) { return orvtest::procheRgb(a, b, 40); };
    EXPECT_TRUE(proche(vu(900, 80), qRgb(255, 255, 255))) << "the slide's colour";
    EXPECT_TRUE(proche(vu(200, 200), qRgb(0, 160, 0))) << "the annotation";
    EXPECT_TRUE(proche(vu(600, 200), qRgb(200, 0, 200))) << "the media item";
    // Its ring: 2 pixels of the picture left of the square of side 40 slide units.
    const int cote = int(40 * s), gauche = int(600 * s) - int(cote / 2.0);
    EXPECT_FALSE(proche(page.pixel(gauche - 1, int(200 * s)), qRgb(255, 255, 255))) << "the selected item's ring";
    EXPECT_TRUE(proche(page.pixel(gauche - 6, int(200 * s)), qRgb(255, 255, 255)));
    EXPECT_TRUE(proche(vu(750, 525), qRgb(0, 0, 255))) << "the cursor";
    EXPECT_TRUE(proche(vu(750, 580), qRgb(255, 255, 255))) << "below the cursor";
    // The key's symbol, hanging from twice its box's height below the box's top (450 + 2 x 40).
    int sombres = 0;
    for (int y = int(450 * s); y < int(700 * s); y += 2)
        for (int x = int(350 * s); x < int(600 * s); x += 2) sombres += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(sombres, 20) << "the function's symbol";
    EXPECT_TRUE(fw::DialogService::failures().isEmpty());
}

}  // namespace
