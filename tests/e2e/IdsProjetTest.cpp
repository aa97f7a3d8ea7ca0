// A project whose annotation counter lies behind its slide's table (an older copy of the base: an annotation
// the counter does not know of), opened as the program's argument: the « Rectangle » tool dragged from the
// palette onto the slide through the X server makes a rectangle under an id of its own, drawn beside the old
// one; opened again, the old one chosen by a click and deleted with the Delete key goes alone. Each part runs
// as main runs the program, in a child process; the base is read back with the sqlite3 program.

#include "EnfantProgramme.h"

#include "framework/core/Color.h"

#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

// The old rectangle: slide units, blue and opaque.
constexpr int kAncien = 30;
const QRect kBoiteAncienne(300, 200, 120, 80);

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Ids.orvalune"; }

int echec(int code, const char* quoi)
{
    std::fprintf(stderr, "step failed: %s\n", quoi);
    std::fflush(stderr);
    return code;
}

// A box of slide units as the plan canvas shows it, inside by a few pixels (the border and the smoothing).
QRect surLaToile(const QRect& b)
{
    const double z = WinGen::instance().facteurZoom();
    return QRect(int(b.x() * z), int(b.y() * z), int(b.width() * z), int(b.height() * z)).adjusted(4, 4, -4, -4);
}

// The share of the box's pixels `test` holds for, in what the canvas shows.
double part(const QImage& vue, const QRect& r, const std::function<bool(QRgb)>& test)
{
    int n = 0, tous = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++tous) n += vue.valid(x, y) && test(vue.pixel(x, y));
    return tous ? double(n) / tous : 0.0;
}
bool bleu(QRgb p) { return orvtest::procheRgb(p, qRgb(0, 0, 255), 16); }
QImage plan() { return orvtest::vueDe(WinGen::instance().cPlan).convertToFormat(QImage::Format_RGB32); }

// The box of annotation `id` as its record has it.
QRect boite(int id)
{
    const dict::Record& r = dict::aProprietes[id];
    return QRect(r.integer(4), r.integer(5), r.integer(6), r.integer(7));
}

// Part one: the rectangle tool dragged onto a bare place of the slide; both rectangles drawn.
ORVTEST_ENFANT(idsDepot)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the package did not open");
    WinGen& g = WinGen::instance();
    const QRect ancienne = surLaToile(kBoiteAncienne);
    if (!orvtest::runUntil([&] { return part(plan(), ancienne, bleu) > 0.9; }, 20s)) return echec(2, "the old one is not drawn");
    const QImage avant = plan();
    glisserX(milieuX(g.palette.BevelButton71.widget()), pointX(g.cPlan.widget(), surLaToile(QRect(100, 80, 0, 0)).topLeft()));
    if (!orvtest::runUntil([&] { return g.annoSelect > 0; }, 20s)) return echec(2, "no rectangle");
    const int id = g.annoSelect;
    if (id == kAncien) return echec(3, "the new rectangle took the old one's id");
    const QRect nouvelle = surLaToile(boite(id));
    if (nouvelle.intersects(ancienne)) return echec(2, "dropped on the old one");
    // Drawn: its box no longer shows what the slide showed there, and the old one still shows.
    const bool dessinees = orvtest::runUntil([&] {
        const QImage vue = plan();
        return part(vue, nouvelle, [&](QRgb p) { return !orvtest::procheRgb(p, avant.pixel(nouvelle.center()), 8); }) > 0.9 &&
               part(vue, ancienne, bleu) > 0.9;
    }, 20s);
    if (!dessinees) return echec(3, "the two rectangles are not both drawn");
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// Part two: the old rectangle chosen by a click and deleted with the Delete key; the new one stays drawn.
ORVTEST_ENFANT(idsSuppression)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the package did not open");
    WinGen& g = WinGen::instance();
    const QRect ancienne = surLaToile(kBoiteAncienne);
    const int autre = orvtest::valeurProjet(QStringLiteral("select id from d1 where id<>%1").arg(kAncien)).toInt();
    if (autre <= 0) return echec(2, "no new rectangle");
    const QRect nouvelle = surLaToile(boite(autre));
    if (!orvtest::runUntil([&] { return part(plan(), ancienne, bleu) > 0.9; }, 20s)) return echec(2, "the old one is not drawn");
    const QImage avant = plan();
    const QRgb couleurNouvelle = avant.pixel(nouvelle.center());
    clicX(pointX(g.cPlan.widget(), ancienne.center()));
    if (!orvtest::runUntil([&] { return g.annoSelect == kAncien && QGuiApplication::focusWindow() == g.widget()->windowHandle(); }, 20s))
        return echec(2, "the old one is not chosen");
    toucheX("Delete");
    const bool seule = orvtest::runUntil([&] {
        const QImage vue = plan();
        return orvtest::valeurProjet(QStringLiteral("select count(*) from d1 where id=%1").arg(kAncien)) == "0" &&
               part(vue, ancienne, bleu) < 0.05 &&
               part(vue, nouvelle, [&](QRgb p) { return orvtest::procheRgb(p, couleurNouvelle, 8); }) > 0.9;
    }, 20s);
    if (!seule) return echec(3, "the old one did not go alone");
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class IdsProjet : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
    void partie(const char* nom) { ASSERT_TRUE(orvtest::partieReussie(nom, scratch(), 120s)); }
    QString sql(const QString& requete) const { return orvtest::sqlite3(scratch() / "Ids.orvalune" / "base", requete); }
};

TEST_F(IdsProjet, ARectangleDroppedWhereTheCounterLagsTakesAnIdOfItsOwnAndTheOldOneGoesAlone)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Ids.orvalune"));
    app().Quit(true);
    App::destroy();
    // As an older copy of the base has it: an annotation on the slide the counter does not know of, the counter
    // one short of it.
    sql(QStringLiteral("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,visible,"
                       "calque,niveau,zoom,image,transparence,texte,x2,y2) values (%1,'ancienne',%2,%3,%4,%5,0,1000,"
                       "'rectangle','&h0000FF','&h0000FF',1,'true',1,3,0,0,100,'',0,0)")
            .arg(kAncien).arg(kBoiteAncienne.x()).arg(kBoiteAncienne.y()).arg(kBoiteAncienne.width())
            .arg(kBoiteAncienne.height()));
    sql(QStringLiteral("update info set valeur='%1' where id=21").arg(kAncien - 1));

    ASSERT_NO_FATAL_FAILURE(partie("idsDepot"));
    EXPECT_EQ(sql("select group_concat(id||':'||nom, ' ') from (select * from d1 order by id)"),
              QStringLiteral("%1:ancienne %2:Rectangle").arg(kAncien).arg(kAncien + 1));
    EXPECT_EQ(sql("select valeur from info where id=21"), QString::number(kAncien + 1));
    EXPECT_EQ(sql("select group_concat(id) from espace"), QString::number(kAncien + 1));

    ASSERT_NO_FATAL_FAILURE(partie("idsSuppression"));
    EXPECT_EQ(sql("select group_concat(id||':'||nom) from d1"), QStringLiteral("%1:Rectangle").arg(kAncien + 1));
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
}

}  // namespace
