#include "mainwindow/EtatGen.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/ui/CheckBox.h"
#include "framework/ui/Control.h"
#include "framework/ui/PagePanel.h"

EtatGen& etatGen()
{
    static EtatGen etat;
    return etat;
}

void reinitialiserEtatGen() { etatGen() = EtatGen{}; }

namespace gen {

namespace {
// The window's own control of that name, when the window is open and has one of that class.
template <class T> T* controle(const char* nom)
{
    if (!WinGen::isOpen()) return nullptr;
    return dynamic_cast<T*>(WinGen::instance().control(QString::fromLatin1(nom)));
}
}  // namespace

void setPagePanel1(int page)
{
    if (etatGen().PagePanel1 != page && App::exists()) app().quiALeFocus = 0;
    etatGen().PagePanel1 = page;
    // The panel's own change comes back here with the same page and stops.
    if (auto* p = controle<fw::PagePanel>("PagePanel1"); p && p->Value() != page) p->setValue(page);
}

void setCheckBox38(bool on)
{
    EtatGen& e = etatGen();
    if (e.CheckBox38 == on) return;
    e.CheckBox38 = on;
    if (auto* c = controle<fw::CheckBox>("CheckBox38"); c && c->Value() != on) c->setValue(on);
    if (e.affBlock) return;
    if (App::exists() && app().dbProjet) {
        fw::Database& db = *app().dbProjet;
        db.SQLExecute(on ? QStringLiteral("update info set valeur='true' where id=47")
                         : QStringLiteral("update info set valeur='false' where id=47"));
        db.Commit();
    }
    repeindre(App::exists() && app().sonnaAffichage ? "cSonagramme" : "cPlan");
}

double facteurZoom() { return dict::facteurTaille(-1, -1) * dict::facteurZoom(dict::zoomDiapo(etatGen().diapo)); }

void listeImageDeFond()
{
    EtatGen& e = etatGen();
    e.listeImages.clear();
    if (!App::exists() || !app().dbProjet) return;
    if (auto rs = app().dbProjet->SQLSelect(QStringLiteral("select id from images order by nom")))
        for (; !rs->EOF_(); rs->MoveNext()) e.listeImages.push_back(rs->IdxField(1).IntegerValue());
}

void repeindre(const char* nom)
{
    if (!WinGen::isOpen()) return;
    if (fw::Control* c = WinGen::instance().control(QString::fromLatin1(nom))) c->Refresh();
}

}  // namespace gen
