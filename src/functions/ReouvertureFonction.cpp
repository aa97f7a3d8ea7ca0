// Editing a stored function (WinGen.affFonction): the palette opened over the main window on the page of its
// kind, filled from its row, its button saying "Modifier". The palette's corner is the function's own box
// (on the sonogram, its sonogram box), so that saving keeps the box where it stands.

#include "functions/palette/WinAddFonction.h"

#include "stores/AppState.h"
#include "functions/OperationsFonctions.h"
#include "mainwindow/WinGen.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinFonction.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"

void WinGen::affFonction(bool annotation)
{
    AppState& a = etat();
    if (!a.dbProjet) return;
    fw::Database& db = *a.dbProjet;
    int id = fonctionSelect;
    if (annotation) {
        const QString table = a.sonnaAffichage ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(diapo);
        auto rs = db.SQLSelect(QStringLiteral("select fonction from %1 where id=%2").arg(table).arg(annoSelect));
        if (!rs || rs->EOF_()) return;
        id = rs->IdxField(1).IntegerValue();
    }
    auto rs = db.SQLSelect(QStringLiteral("select * from fonctions where id=%1").arg(id));
    if (!rs || rs->EOF_()) return;
    dict::Record ligne;
    for (int i = 1; i <= rs->FieldCount(); ++i) ligne.setValue(i, rs->IdxField(i).Value());
    const fonctions::ValeursFonction f = fonctions::valeursEnregistrees(ligne);
    const bool sona = a.sonnaAffichage;

    WinAddFonction& p = WinAddFonction::instance();
    p.setLeft(fw::toInt(Left() + (Width() - p.Width()) / 2.0));
    p.setTop(fw::toInt(Top() + (Height() - p.Height()) / 2.0));
    p.FWPushbutton2.setCaption(tradGeneral::Tmodifier());
    p.setTitle(tradWinFonction::Tf63());
    p.type = annotation ? 4 : 3;
    p.coordonnees = {sona ? ligne.real(33) : f.x, sona ? ligne.real(34) : f.y, 0.0};
    p.remplir(f);
    p.menuFonction1.Refresh();
    p.Show();
    p.DoRefresh(true);
}
