#include "functions/SupprFonctions.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include <algorithm>

namespace fonctions {

bool supprFonctions(int id, bool historique)
{
    if (!App::exists() || !app().dbProjet || id <= 0) return false;
    fw::Database& db = *app().dbProjet;
    auto rs = db.SQLSelect(QStringLiteral("select id from fonctions where id=%1").arg(id));
    const bool trouve = rs && !rs->EOF_();
    rs.reset();
    db.SQLExecute(QStringLiteral("delete from fonctions where id=%1").arg(id));
    db.Commit();
    const int anno = dict::fProprietes[id].integer(27);
    auto& l = dict::fonctionListe;
    l.erase(std::remove(l.begin(), l.end(), id), l.end());
    dict::fProprietes.remove(id);
    dict::fShape.Remove(id);
    if (dict::Record* r = dict::aProprietes.find(anno); r && r->integer(42) == id) r->setValue(42, fw::Variant(0));
    dict::listeFonctions(gen::diapo());
    if (WinGen* w = gen::fenetre()) w->fonctionSelect = 0;
    gen::selectionChangee();
    gen::setPagePanel1(0);
    if (historique) app().addHistorique();
    gen::repeindre("cScenario");
    gen::repeindre("cPlan");
    return trouve;
}

}  // namespace fonctions
