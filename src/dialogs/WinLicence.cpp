#include "dialogs/WinLicence.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "stores/EcrituresRefusees.h"
#include "controls/Images.h"
#include "dialogs/FenetreFixe.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinLicence.h"

#include "framework/db/Database.h"

namespace {

void texte(fw::StaticText& t, int x, int y, int w, int h, const QString& s)
{
    t.setBounds(x, y, w, h);
    t.setTextSize(11);
    t.setText(s);
}

void radio(fw::RadioButton& r, fw::GroupBox& boite, int x, int y, int w, int h, const QString& s)
{
    r.setBounds(x, y, w, h);
    r.setTextSize(11);
    r.setCaption(s);
    r.setParent(&boite);
}

}  // namespace

WinLicence::WinLicence() : fw::Window(fw::FrameSheet)
{
    fenetreFixe(*this, 547, 503);
    setAccessibleTitle(tradWinLicence::Tl1());

    texte(StaticText1, 20, 14, 507, 20, tradWinLicence::Tl1());
    StaticText1.setBold(true);
    texte(StaticText2, 20, 46, 506, 39, tradWinLicence::Tl2());
    StaticText2.setMultiline(true);
    texte(StaticText5, 20, 380, 507, 20, tradWinLicence::Tl8());
    PushButton1.setBounds(20, 463, 178, 20);
    PushButton1.setCaption(QStringLiteral("Activer la licence"));
    PushButton1.setDefault(true);
    texte(StaticText6, 20, 85, 507, 20, tradWinLicence::Tl20());
    Separator1.setBounds(0, 110, 547, 9);
    GroupBox1.setBounds(20, 122, 507, 95);
    GroupBox1.setCaption(tradWinLicence::Tl3());
    radio(L1, GroupBox1, 36, 150, 100, 20, tradGeneral::Toui());
    radio(L2, GroupBox1, 36, 182, 100, 20, tradGeneral::Tnon());
    GroupBox2.setBounds(20, 229, 507, 139);
    GroupBox2.setCaption(tradWinLicence::Tl4());
    radio(L3, GroupBox2, 36, 258, 100, 20, tradGeneral::Toui());
    radio(L4, GroupBox2, 36, 290, 490, 29, tradWinLicence::Tl7());
    radio(L5, GroupBox2, 36, 331, 100, 20, tradGeneral::Tnon());
    // Both questions are answered « Oui » or « Non »: each answer is read with its question.
    L1.setAccessibleName(tradWinLicence::TlecCommerciales().arg(tradGeneral::Toui()));
    L2.setAccessibleName(tradWinLicence::TlecCommerciales().arg(tradGeneral::Tnon()));
    L3.setAccessibleName(tradWinLicence::TlecModifications().arg(tradGeneral::Toui()));
    L5.setAccessibleName(tradWinLicence::TlecModifications().arg(tradGeneral::Tnon()));
    L1.setValue(true);
    L3.setValue(true);
    Canvas1.setBounds(20, 412, 88, 31);
    Canvas1.setBackdrop(images::picture(licence::badge(0), 88, 31));
    HelpButton1.setBounds(501, 418, 25, 25);
    texte(StaticText7, 309, 419, 180, 20, tradWinLicence::Tl22());
    StaticText7.setTextAlign(3);
    PushButton2.setBounds(210, 463, 95, 20);
    PushButton2.setCaption(tradGeneral::Tfermer());

    for (fw::RadioButton* r : {&L1, &L2, &L3, &L4, &L5}) r->Action = [this] { licence(); };
    HelpButton1.Action = [this] { HelpButton1_Action(); };
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
    Open = [this] { Event_Open(); };
}

licence::Clauses WinLicence::clauses() const
{
    return {L1.Value(), L2.Value(), L3.Value(), L4.Value(), L5.Value()};
}

void WinLicence::licence()
{
    const int p = licence::page(clauses());
    if (p < 0) return;
    page_ = p;
    Canvas1.setBackdrop(images::picture(licence::badge(p), 88, 31));
}

void WinLicence::Event_Open()
{
    if (!etatExiste() || !etat().dbProjet) return;
    fw::Database& db = *etat().dbProjet;
    if (licence::active(db)) PushButton1.setCaption(tradWinLicence::Tl23());
    const licence::Clauses c = licence::lire(db);
    // Turning a button on turns its group's other off: only the stored true ones are set, then the badge.
    L1.setValue(c.commercial);
    L2.setValue(c.nonCommercial);
    L3.setValue(c.modifications);
    L4.setValue(c.partage);
    L5.setValue(c.sansModification);
    licence();
}

void WinLicence::HelpButton1_Action()
{
    const int p = licence::page(clauses());
    if (p >= 0) licence::ouvrirContrat(p);
}

void WinLicence::PushButton1_Action()
{
    if (!etatExiste() || !etat().dbProjet || etat().editionVerrouillee()) return;
    AppState& a = etat();
    fw::Database& db = *a.dbProjet;
    // Deactivation keeps the stored pair, whatever the buttons show now.
    const bool desactivation = PushButton1.Caption() == tradWinLicence::Tl23();
    const bool ecrit = desactivation ? licence::desactiver(db) : licence::activer(db, clauses());
    if (!ecrit) {
        const erreurs::EchecBase e = erreurs::echecDe(db);
        db.Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("WinLicence.PushButton1"));
    }
    // One undo step for the whole change (also for a part written before a refused write), so that a later
    // undo and redo keep it.
    historique::addHistorique();
    Close();
}

void WinLicence::PushButton2_Action() { Close(); }
