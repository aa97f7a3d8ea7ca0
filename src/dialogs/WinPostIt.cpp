#include "dialogs/WinPostIt.h"

#include "app/App.h"
#include "dialogs/Centrage.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/db/Database.h"

WinPostIt::WinPostIt() : fw::Window(fw::FrameFloating)
{
    setCloseButton(true);
    setSize(220, 180);
    EditField1.setBounds(0, 0, 220, 180);
    EditField1.setLocks(true, true, true, true);
    EditField1.setMultiline(true);
    EditField1.TextChange = [this] { EditField1_TextChange(); };
}

void WinPostIt::afficher()
{
    const bool ouverte = isOpen();
    WinPostIt& w = instance();
    if (!ouverte) placerAuPointeur(w, 0);
    const WinGen* g = gen::fenetre();
    const int id = g ? g->postitSelect[0] : 0;
    if (id != w.postit_) w.charger(id);
    w.Show();
    w.activate();
}

void WinPostIt::charger(int id)
{
    postit_ = id;
    chargement_ = true;
    EditField1.setText(dict::nProprietes[id].text(5));
    chargement_ = false;
}

void WinPostIt::EditField1_TextChange()
{
    if (chargement_ || postit_ <= 0 || !App::exists() || !app().dbProjet || app().editionVerrouillee()) return;
    if (!dict::nProprietes.has(postit_)) return;
    fw::Database& db = *app().dbProjet;
    const QString texte = EditField1.Text();
    auto st = db.Prepare(QStringLiteral("update postit set texte=? where id=%1").arg(postit_));
    if (!st || !st->SQLExecute(texte)) return;
    db.Commit();
    dict::nProprietes.ref(postit_).setValue(5, fw::Variant(texte));
}
