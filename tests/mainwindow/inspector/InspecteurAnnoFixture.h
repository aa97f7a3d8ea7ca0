#pragma once
// The annotation inspector's tests on the slide editing fixture: an annotation chosen on the slide or the
// sonogram view, the undo steps counted, a column of its row read back.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"

#include "framework/db/Database.h"

namespace orvtest {

class InspecteurAnnoTest : public PlanEditionTest {
protected:
    // Chosen as a click chooses it: selected, its pages filled (the row they write).
    void choisir(int id, bool sonagramme)
    {
        app().sonnaAffichage = sonagramme;
        g().annoSelect = id;
        g().AffproprAnnotations(id);
    }
    int instantanes() const { return app().historiquePosition; }
    QString colonne(const QString& table, int id, const char* col)
    {
        return valeur(QStringLiteral("select %1 from %2 where id=%3").arg(QLatin1String(col), table).arg(id));
    }
    double reel(const QString& table, int id, const char* col)
    {
        auto rs = db().SQLSelect(QStringLiteral("select %1 from %2 where id=%3").arg(QLatin1String(col), table).arg(id));
        return rs && !rs->EOF_() ? rs->IdxField(1).DoubleValue() : -1.0;
    }
    int dernier_ = 100;
};

}  // namespace orvtest
