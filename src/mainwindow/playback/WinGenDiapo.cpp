// The current slide at the play time, the visible-annotation change test and the play line on the time line.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <cmath>

void WinGen::aDiapoMAJ()
{
    App& a = app();
    if (!a.dbProjet) return;
    auto rs = a.dbProjet->SQLSelect(QStringLiteral("select debut,id from diapositives order by debut ASC"));
    if (!rs) return;
    std::vector<double> dates;
    std::vector<int> ids;
    for (; !rs->EOF_(); rs->MoveNext()) {
        dates.push_back(rs->IdxField(1).DoubleValue());
        ids.push_back(rs->IdxField(2).IntegerValue());
        fw::loopYield();
    }
    // One entry more than the slides, as the table always had; readers stop at nbDiapos.
    nbDiapos = int(dates.size());
    dates.push_back(0.0);
    ids.push_back(0);
    aDiapoDate = std::move(dates);
    aDiapoId = std::move(ids);
}

void WinGen::calculDiapo(double t)
{
    // The last start at or before t wins; of equal starts, the later entry.
    const int n = std::min(nbDiapos, int(aDiapoDate.size()));
    if (n > 0) {
        int candidat = 0;
        for (int i = 0; i < n; ++i) {
            if (t < aDiapoDate[std::size_t(i)]) break;
            candidat = aDiapoId[std::size_t(i)];
        }
        diapo = candidat;
    }
    const double lecture = dict::soundPlayerPosition(-1);
    dict::listeAnno(lecture, diapo, -1);
    dict::listeFonctions(diapo);
}

void WinGen::MdiapoEnCours()
{
    App& a = app();
    const int avant = diapo;
    calculDiapo(dict::soundPlayerPosition(-1));
    if (diapo == avant && !diapoFonction) return;

    outilsSelectionOk = false;
    diapoFonction = false;
    affBlock = true;
    // A time before every slide gives no slide: nothing of a slide to show then.
    const dict::Record* r = dict::dProprietes.find(diapo);
    if (r) {
        palette.BevelButton111.setEnabled(r->integer(5) > 0 || a.sonnaAffichage);
        zoomDiapo.SetValue(r->integer(13));
        debutDiapoEnCours = r->real(6);
        decalageDiapo[0] = r->integer(7);
        decalageDiapo[1] = r->integer(8);
        finDiapoEnCours = a.dureeMax;
        for (int i = 0; i < nbDiapos && i < int(aDiapoDate.size()); ++i) {
            const double d = aDiapoDate[std::size_t(i)];
            if (d > debutDiapoEnCours) finDiapoEnCours = std::min(finDiapoEnCours, d);
        }
        dict::listeAnno(dict::soundPlayerPosition(-1), diapo, -1);
        bool lisible = false;
        const fw::Color fond = fw::Color::FromText(r->text(3), &lisible);
        if (lisible) fondBlanc.FillColor = fond;
        const bool montrer = r->integer(5) > 0 && r->boolean(4) && a.eyeScenario[4];
        // The full-screen canvases get their backdrop with the presentation window's own work.
        if (!PE) cPlan.setBackdrop(montrer ? a.imageFond[diapo] : nullptr);
    }
    affBlock = false;
    // The slide page of the inspector is refilled by the slide inspector once it exists.
}

void WinGen::MannoEnCours()
{
    App& a = app();
    if (!a.dbProjet || diapo <= 0) return;
    const double r = dict::soundPlayerPosition(-1) - debutDiapoEnCours;
    const QString table = QStringLiteral("d") + QString::number(diapo);
    const QString ou = QStringLiteral(" where debut<=") + fw::Str(r) + QStringLiteral(" and fin>=") + fw::Str(r);
    double moyenne = 0.0;
    double somme = 0.0;
    if (auto rs = a.dbProjet->SQLSelect(QStringLiteral("select avg(id),sum(id) from ") + table + ou); rs && !rs->EOF_()) {
        moyenne = rs->IdxField(1).DoubleValue();
        somme = double(rs->IdxField(2).IntegerValue());
    }
    int n = 0;
    double carres = 0.0;
    if (auto rs = a.dbProjet->SQLSelect(QStringLiteral("select id from ") + table + ou)) {
        for (; !rs->EOF_(); rs->MoveNext()) {
            const double e = rs->IdxField(1).IntegerValue() - moyenne;
            carres += e * e;
            ++n;
            fw::loopYield();
        }
    }
    const double k = (n == 0 ? 0.0 : std::sqrt(carres / n)) + somme;
    const auto repeindrePlan = [this] {
        redessincPlan = true;
        cPlan.Refresh();
    };
    if (k != stdDevAnno && lecture) {
        repeindrePlan();
        stdDevAnno = k;
    } else if (n == 0 && stdDevAnno > 0) {
        repeindrePlan();
        stdDevAnno = 0;
    }
}

void WinGen::positionCurseur()
{
    const App& a = app();
    // No sound, no time line to place it on.
    if (a.dureeMax <= 0) {
        lcurseur.setVisible(false);
        return;
    }
    const int L = cScenario.Left(), T = cScenario.Top(), W = cScenario.Width();
    const double wz = double(W * zoomScenario.value);
    const double decalage = (double(ScrollBar1.Value()) * (wz - W)) / 100.0;
    const int x = fw::toInt(((dict::soundPlayerPosition(-1) * wz) / a.dureeMax) - decalage);
    lcurseur.setLeft(L + x);
    lcurseur.setTop(T);
    lcurseur.setVisible(!(lcurseur.Left() >= L + W - 2 || lcurseur.Left() < L));
}
