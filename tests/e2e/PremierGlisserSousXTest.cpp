// The first drag of an annotation once a package is opened, through the X server, bare and under openbox, on a
// slide of 5 and of 5,000 annotations: the press reaches the rectangle and every move of the held button moves
// it by as much (the next move waits until the plan has drawn the last one), and the release's place is the one
// the base holds, read back with sqlite3 once the program has quit.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Glisser.orvalune"; }

// The rectangle dragged: id 9 at (300, 200), 100 × 80, in front of the others.
constexpr int kId = 9, kX = 300, kY = 200;
constexpr int kPas = 12, kDx = 6, kDy = 4;

ORVTEST_ENFANT(premierGlisser)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the package did not open");
    WinGen& g = WinGen::instance();
    const dict::Record* r = dict::aProprietes.find(kId);
    if (!r) return echec(2, "no rectangle");
    const double z = g.facteurZoom();
    const auto ecran = [&g, z](int x, int y) { return pointX(g.cPlan.widget(), QPoint(int(x * z), int(y * z))); };
    // Pressed in its middle, then moved a step at a time: each step is drawn where the hand is before the next.
    const QPoint de = ecran(kX + 50, kY + 40);
    QProcess::execute("xdotool", {"mousemove", QString::number(de.x()), QString::number(de.y()), "mousedown", "1"});
    if (!orvtest::runUntil([&g] { return g.annoSelect == kId; }, 20s))
        return echec(3, "the press did not choose the rectangle");
    for (int i = 1; i <= kPas; ++i) {
        const QPoint p = ecran(kX + 50 + i * kDx, kY + 40 + i * kDy);
        QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y())});
        const int x = kX + i * kDx, y = kY + i * kDy;
        // A pixel of the screen is a slide unit and more at a zoom below 100: a unit either way.
        const auto ici = [&] { return std::abs(r->integer(4) - x) <= 1 && std::abs(r->integer(5) - y) <= 1; };
        if (!orvtest::runUntil(ici, 20s)) {
            QProcess::execute("xdotool", {"mouseup", "1"});
            return echec(3, QStringLiteral("move %1: the rectangle at %2,%3, not at %4,%5")
                                .arg(i).arg(r->integer(4)).arg(r->integer(5)).arg(x).arg(y));
        }
    }
    const int xModele = r->integer(4), yModele = r->integer(5);
    QProcess::execute("xdotool", {"mouseup", "1"});
    // The release's write once its timer has run.
    if (!orvtest::runUntil([&g] { return g.palette.tenrAnno.mode() == 0; }, 20s)) return echec(3, "the release wrote nothing");
    std::fprintf(stdout, "placed %d,%d\n", xModele, yModele);
    std::fflush(stdout);
    if (QApplication::activeModalWidget()) return echec(3, "a box came");
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class PremierGlisserSousX : public orvtest::ProgrammeTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
    QString sql(const QString& requete) const { return orvtest::sqlite3(scratch() / "Glisser.orvalune" / "base", requete); }
};

TEST_P(PremierGlisserSousX, TheFirstDragAfterTheOpeningMovesTheAnnotationAtEachMoveAndTheBaseHoldsItsPlace)
{
    const int autres = GetParam();
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Glisser.orvalune"));
    app().Quit(true);
    App::destroy();
    // The others small, lying to the left of it, under it; the dragged one last, in front.
    const int avant = sql("select count(*) from d1").toInt();
    sql("with recursive n(i) as (select 1 union all select i+1 from n where i<" + QString::number(autres - 1) +
        ") insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,visible,calque,niveau,zoom,"
        "image,transparence,texte,x2,y2) select 100+i,'a',(i % 50)*4,((i / 50) % 100)*4,3,3,0,1000,'rectangle',"
        "'&h00FF00','&h000000',1,'true',1,3,0,0,100,'',0,0 from n");
    sql(QStringLiteral("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,visible,calque,"
                       "niveau,zoom,image,transparence,texte,x2,y2) values (%1,'prise',%2,%3,100,80,0,1000,'rectangle',"
                       "'&h0000FF','&h0000FF',1,'true',1,5,0,0,100,'',%4,%5); insert into espace (id,tableau) values (%1,'175;175;0;true'); update info set valeur='%6' where id=21")
            .arg(kId).arg(kX).arg(kY).arg(kX + 100).arg(kY + 80).arg(100 + autres));
    ASSERT_EQ(sql("select count(*) from d1").toInt(), avant + autres);
    const orvtest::FinEnfant fin = orvtest::lancerEnfant("premierGlisser", {{"ORVTEST_DOSSIER", orvtest::q(scratch())}}, 180s);
    ASSERT_TRUE(fin.fini && !fin.crash && fin.code == 0) << fin.erreurs.right(4000).toStdString();
    // Where the plan left it is where the base holds it.
    const QString place = QString::fromUtf8(fin.sortie).section("placed ", 1, 1).section('\n', 0, 0).trimmed();
    ASSERT_FALSE(place.isEmpty()) << fin.erreurs.right(2000).toStdString();
    EXPECT_EQ(sql(QStringLiteral("select x||','||y from d1 where id=%1").arg(kId)), place);
    EXPECT_EQ(sql(QStringLiteral("select x||','||y from d1 where id=%1").arg(kId)),
              QStringLiteral("%1,%2").arg(kX + kPas * kDx).arg(kY + kPas * kDy));
}

INSTANTIATE_TEST_SUITE_P(Annotations, PremierGlisserSousX, ::testing::Values(5, 5000));

}  // namespace
