/*
 * A sheet of eight check boxes edits one row of fctAvancees. Opening it copies the row's columns
 * into the boxes; nothing is stored while they are being ticked. The first button writes the boxes
 * back through the annotation edit cycle, then to the model's record 0, and then has the current
 * style's functions and the shown view follow. The second closes and leaves row and model as they
 * were. Reading, writing and captions all rely on the box order given by cases().
 */
#include "mainwindow/inspector/WinFctAvance.h"

#include "stores/AppState.h"
#include "functions/Symboles.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinFctAvance.h"
#include "texts/tradWinFonction.h"

#include "framework/db/Database.h"

namespace {

// Shared by the read and the write, so a column number means the same field in both.
constexpr const char* kSelect = "select * from fctAvancees where id=0";

}  // namespace

WinFctAvance::WinFctAvance() : fw::Window(fw::FrameSheet)
{
    setTitle(QString());
    setAccessibleTitle(tradWinFctAvance::tfa1());
    setSize(408, 346);
    setResizeable(false);
    setMaximizeButton(false);
    setCloseButton(true);
    setHasBackColor(true);
    setBackColor(fw::Color(0xE8, 0xE8, 0xE8));

    PagePanel1.setBounds(0, 0, 408, 346);
    PagePanel1.setPageCount(2);
    PagePanel1.setValue(0);
    StaticText1.setParent(&PagePanel1, 0);
    StaticText1.setBounds(14, 14, 374, 20);
    StaticText1.setText(tradWinFctAvance::tfa1());
    StaticText1.setTextSize(11);
    StaticText1.setBold(true);
    StaticText1.setFitWithin(374);  // whole, smaller where the heading is too long

    using Texte = QString (*)();
    const Texte legendes[] = {&tradInspecteur::Tnom,     &tradWinFctAvance::tfa2, &tradWinFctAvance::tfa4,
                              &tradWinFonction::tf41,    &tradWinFctAvance::tfa6, &tradWinFctAvance::tfa7,
                              &tradWinFctAvance::tfa8,   &tradWinFctAvance::tfa9};
    // Focus goes to the buttons first, then down the boxes.
    int n = 0;
    for (fw::CheckBox* c : cases()) {
        c->setParent(&PagePanel1, 0);
        c->setBounds(14, 46 + 32 * n, 374, 20);
        // Captions pair with boxes by position, without a bounds check: legendes needs an entry
        // for each box of cases(), in the same order.
        c->setCaption(legendes[n]());
        c->setTabIndex(2 + n);
        ++n;
    }
    for (fw::PushButton* b : {&PushButton1, &PushButton2}) b->setParent(&PagePanel1, 0);
    PushButton1.setBounds(14, 306, 112, 20);
    PushButton1.setCaption(tradGeneral::Tenregistrer());
    PushButton1.setDefault(true);
    PushButton1.setTabIndex(0);
    PushButton2.setBounds(138, 306, 112, 20);
    PushButton2.setCaption(tradGeneral::Tannuler());
    PushButton2.setCancel(true);
    PushButton2.setTabIndex(1);

    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
    Open = [this] { Event_Open(); };
}

// The order is a contract: box n, from 0, is column n + 2 of the row and key n + 2 of the model
// record. CheckBox1 is thus 2 and CheckBox8 is 9; swapping two entries would swap their stored
// values.
std::array<fw::CheckBox*, 8> WinFctAvance::cases()
{
    return {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8};
}

void WinFctAvance::Event_Open()
{
    if (!etatExiste() || !etat().dbProjet) return;
    // Without its row (a damaged project) the boxes stay clear, and a save finds nothing to write.
    auto rs = etat().dbProjet->SQLSelect(QString::fromLatin1(kSelect));
    if (!rs || rs->EOF_()) return;
    // Fields count from 1 and the first is the id, so the boxes start at 2.
    int colonne = 2;
    for (fw::CheckBox* c : cases()) c->setValue(rs->IdxField(colonne++).BooleanValue());
}

void WinFctAvance::PushButton1_Action()
{
    // With the project locked, the ticks are dropped and the sheet just closes.
    if (!etatExiste() || etat().editionVerrouillee()) {
        Close();
        return;
    }
    const std::array<fw::CheckBox*, 8> boites = cases();
    cycleAnno::Relu relu = cycleAnno::Relu::Telle;
    bool ecrit = cycleAnno::ecrireLigne(QString::fromLatin1(kSelect),
                                        [&](fw::RecordSet& rs) {
                                            for (int n = 0; n < 8; ++n)
                                                rs.IdxField(n + 2).SetBooleanValue(boites[std::size_t(n)]->Value());
                                            return true;
                                        },
                                        "WinFctAvance.PushButton1_Action", nullptr, &relu);
    WinGen* w = gen::fenetre();
    // A false result here also keeps the model and the views as they were. Without a main window
    // this step is skipped and the write's own result stands.
    if (ecrit && w) ecrit = cycleAnno::relueGardee(*w, relu, QStringLiteral("WinFctAvance.PushButton1_Action"));
    if (ecrit) {
        // Keys 1, 10 and 11 (id, varI, varJ) are not this window's.
        dict::Record& r = dict::fFctAvancees.ref(0);
        // Comes before the re-read row is taken over; run later, this loop would put the boxes'
        // values back over it.
        for (int n = 0; n < 8; ++n) r.setValue(n + 2, fw::Variant(boites[std::size_t(n)]->Value()));
        // Rewritten as written: the model holds the row the base kept (the window shows it when it opens again).
        cycleAnno::prendreReecrite(relu, QStringLiteral("fctAvancees"), 0, dict::fFctAvancees, nullptr);
        if (w) {
            dict::modifFonctions(w->fonctionGlobaleClic);
            gen::repeindre(etat().sonnaAffichage ? "cSonagramme" : "cPlan");
        }
    }
    // Reached after a failed write too: the sheet does not stay open for another try.
    Close();
}

void WinFctAvance::PushButton2_Action() { Close(); }
