/*
 * Lays out the sonogram settings dialog, keeps its value labels in step with its controls and
 * turns the chosen values into a new computation. The constructor places the controls with their
 * design values, and Event_Open then lays the stored preferences over them. From there the
 * controls are the only holders of the settings: the handlers rewrite labels, and nothing is
 * stored until PushButton2_Action reads them back. That method writes the preferences first and
 * the project's row second, then marks the sonogram unavailable and restarts the drawing through
 * WinGen. The list indexes themselves are what is stored, so the order of the menu rows is part of
 * the data.
 */
#include "mainwindow/sonogram/WinSona.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/PrefsStore.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "sonogram/CalculSonagramme.h"
#include "texts/tradExporter.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinPrefs.h"
#include "texts/tradWinSona.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"

namespace {

// Places a label in 11 point text, 20 pixels high unless told otherwise; a label that wraps, such
// as StaticText8, passes its own height.
void texte(fw::StaticText& l, const QString& t, int left, int top, int width, int height = 20)
{
    l.setBounds(left, top, width, height);
    l.setText(t);
    l.setTextSize(11);
}

// Both sliders share one column, 177 to 381, which leaves the value label at 393 clear of them.
// Live scrolling lets that label follow the drag instead of waiting for the release.
void curseur(fw::Slider& s, int min, int max, int top)
{
    s.setBounds(177, top, 204, 16);
    s.setMinimum(min);
    s.setMaximum(max);
    s.setLineStep(1);
    s.setPageStep(20);
    s.setLiveScroll(true);
}

// Preference rows and the duration label hold numbers as text; list indexes, slider values and the
// arrows all read them through here.
int entier(const QString& v) { return fw::toInt(fw::Val(v)); }

}  // namespace

void WinSona::preparerAvance()
{
    // An open dialog is left alone, so its unsaved choices stay as they are.
    if (isOpen()) return;
    fw::ImplicitInstance<WinSona>::buildAhead();
    if (WinSona* w = fw::ImplicitInstance<WinSona>::peekAhead()) w->prepareFrame();
}

// No stored setting is read here: a window built ahead may be opened long after, when the
// preference rows have changed, so Event_Open does the reading.
WinSona::WinSona() : fw::Window(fw::FrameMovableModal)
{
    setTitle(tradMenu::Tplan3());
    setSize(480, 446);
    setResizeable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);

    texte(StaticText7, tradWinGen::Tsonna1(), 19, 14, 464);
    StaticText7.setBold(true);
    texte(StaticText8, tradWinGen::Tsonna2(), 19, 46, 441, 33);
    StaticText8.setMultiline(true);
    Separator1.setBounds(0, 82, 480, 11);
    texte(StaticText6, tradWinSona::Ts1(), 19, 99, 441);
    StaticText6.setBold(true);

    texte(StaticText2, tradWinPrefs::Tp42(), 19, 131, 100);
    PopupMenu3.setBounds(177, 131, 153, 20);
    // The row's index is the stored quality and also picks the size in PopupMenu3_Change: 0 is
    // 512, 1 is 1024, 2 is 2048. Reordering the rows would change what stored settings mean.
    PopupMenu3.AddRows({tradWinPrefs::Tp54(), tradWinPrefs::Tp55(), tradWinPrefs::Tp56()});
    texte(StaticText4, tradWinPrefs::Tp44(), 19, 164, 128);
    texte(StaticText29, QStringLiteral("60"), 177, 164, 30);
    UpDownArrows1.setBounds(211, 163, 13, 23);
    texte(StaticText10, tradExporter::Tsecondes(), 236, 164, 66);
    texte(StaticText5, tradInspecteur::Tcouleur(), 19, 198, 112);
    PopupMenu2.setBounds(177, 198, 153, 20);
    // The colour scheme too is stored as an index, in preference 26 and in the couleur column, so
    // a new scheme belongs at the end.
    PopupMenu2.AddRows({tradWinPrefs::Tp46(), tradWinPrefs::Tp47(), tradWinPrefs::Tp51(), tradWinPrefs::Tp48(),
                        tradWinPrefs::Tp50(), tradWinPrefs::Tp58()});
    PopupMenu2.setListIndex(0);

    GroupBox1.setBounds(18, 230, 442, 164);
    GroupBox1.setCaption(tradWinSona::Ts6());
    for (fw::Control* c : std::initializer_list<fw::Control*>{&StaticText1, &PopupMenu1, &StaticText11, &StaticText12,
                                                              &StaticText3, &Slider1, &StaticText30, &StaticText9,
                                                              &Slider2, &StaticText31})
        c->setParent(&GroupBox1);
    // Controls inside the group keep window coordinates: top 258 lies 28 pixels under the group's
    // own top of 230.
    texte(StaticText1, tradWinPrefs::Tp41(), 29, 258, 136);
    PopupMenu1.setBounds(177, 258, 154, 20);
    // Fixed names: the computation knows the windows by these positions.
    PopupMenu1.AddRows({QStringLiteral("Rectangle"), QStringLiteral("Bartlett"), QStringLiteral("Hamming"),
                        QStringLiteral("Hanning"), QStringLiteral("Blackman")});
    PopupMenu1.setListIndex(0);
    texte(StaticText11, tradWinSona::Ts7(), 29, 290, 136);
    // Written by hand to match quality index 1, which is set below before the handler that would
    // otherwise fill this label.
    texte(StaticText12, QStringLiteral("1024"), 177, 290, 154);
    texte(StaticText3, tradWinPrefs::Tp43(), 29, 324, 136);
    curseur(Slider1, 1, 50, 328);
    texte(StaticText30, QStringLiteral("15"), 393, 322, 30);
    texte(StaticText9, tradWinSona::Ts4(), 29, 356, 136);
    curseur(Slider2, 5, 22, 362);
    texte(StaticText31, QStringLiteral("15Khz"), 393, 356, 57);

    PushButton2.setBounds(19, 406, 112, 20);
    PushButton2.setCaption(tradWinSona::Ts2());
    PushButton2.setDefault(true);
    PushButton3.setBounds(143, 406, 112, 20);
    PushButton3.setCaption(tradGeneral::Tannuler());
    PushButton3.setCancel(true);
    PushButton1.setBounds(322, 406, 138, 20);
    PushButton1.setCaption(tradWinPrefs::Tp49());

    // The design's quality set before its handler: the transform is planned by the Open, for the size it shows,
    // not by a window built ahead while the workers decode.
    PopupMenu3.setListIndex(1);
    PopupMenu3.Change = [this] { PopupMenu3_Change(); };
    Slider1.ValueChanged = [this] { Slider1_ValueChanged(); };
    Slider2.ValueChanged = [this] { Slider2_ValueChanged(); };
    Slider1.setValue(15);
    Slider2.setValue(15);
    UpDownArrows1.Up = [this] { UpDownArrows1_Up(); };
    UpDownArrows1.Down = [this] { UpDownArrows1_Down(); };
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
    PushButton3.Action = [this] { PushButton3_Action(); };
    Open = [this] { Event_Open(); };
}

void WinSona::PopupMenu3_Change()
{
    static const char* const tailles[] = {"512", "1024", "2048"};
    const int i = PopupMenu3.ListIndex();
    // An index outside the table, as when no row is chosen, leaves the last size shown.
    if (i >= 0 && i <= 2) StaticText12.setText(QString::fromLatin1(tailles[i]));
    // A run of that size is likely: its transform is planned meanwhile.
    sonagramme::preparerTransformee(i);
}

void WinSona::Slider1_ValueChanged() { StaticText30.setText(QString::number(Slider1.Value())); }

void WinSona::Slider2_ValueChanged() { StaticText31.setText(QString::number(Slider2.Value()) + QStringLiteral("Khz")); }

// The label's text is the page duration itself, with no number kept beside it. The bound is tested
// before the step: 1799 goes to 1800, which then stays.
void WinSona::UpDownArrows1_Up()
{
    const int n = entier(StaticText29.Text());
    if (n < kPageMax) StaticText29.setText(QString::number(n + 1));
}

void WinSona::UpDownArrows1_Down()
{
    const int n = entier(StaticText29.Text());
    // Only the direction of travel is bounded: a stored 3 stays at 3 here, while the up arrow
    // still takes it to 4.
    if (n > kPageMin) StaticText29.setText(QString::number(n - 1));
}

void WinSona::PushButton1_Action()
{
    PopupMenu1.setListIndex(0);
    PopupMenu2.setListIndex(0);
    PopupMenu3.setListIndex(1);
    Slider1.setValue(kGainDefaut);
    // No control stands behind the duration, so its label is set directly; the sliders' labels are
    // left to their ValueChanged handlers.
    StaticText29.setText(QStringLiteral("60"));
    Slider2.setValue(15);
}

void WinSona::Event_Open()
{
    if (!etatExiste()) return;
    AppState& a = etat();
    // The rows exist (the preferences are made with them); a missing one leaves the design value.
    const auto lire = [&a](int id, auto&& mettre) {
        const QString v = PrefsStore::lire(a, id);
        if (!v.isEmpty()) mettre(v);
    };
    lire(24, [this](const QString& v) { PopupMenu3.setListIndex(entier(v)); });
    // Asked for explicitly so that the transform is planned even when row 24 is missing and the
    // menu keeps its design index. With no row chosen, the first size is planned.
    sonagramme::preparerTransformee(std::max(0, PopupMenu3.ListIndex()));
    lire(25, [this](const QString& v) { Slider1.setValue(entier(v)); });
    lire(26, [this](const QString& v) { PopupMenu2.setListIndex(entier(v)); });
    // The text is shown as stored, without parsing or bounding, and PushButton2_Action stores it
    // back the same way.
    lire(27, [this](const QString& v) { StaticText29.setText(v); });
    lire(28, [this](const QString& v) { PopupMenu1.setListIndex(entier(v)); });
    lire(30, [this](const QString& v) { Slider2.setValue(entier(v)); });
}

void WinSona::PushButton2_Action()
{
    if (!etatExiste()) return;
    AppState& a = etat();
    // Without a project, or with a locked one, the method leaves before any write and the dialog
    // stays open.
    if (!a.dbProjet || a.editionVerrouillee()) return;
    // A popup without a chosen item (a stored index out of its list) stores the first.
    const int taille = std::max(0, PopupMenu3.ListIndex()), gain = Slider1.Value();
    const int couleur = std::max(0, PopupMenu2.ListIndex()), fenetre = std::max(0, PopupMenu1.ListIndex());
    const QString page = StaticText29.Text();
    const int limite = Slider2.Value();
    // In one commit: the press waits for each.
    PrefsStore::ecrire(a, {{24, QString::number(taille)},
                           {25, QString::number(gain)},
                           {26, QString::number(couleur)},
                           {27, page},
                           {28, QString::number(fenetre)},
                           {30, QString::number(limite)}});
    fw::Database& db = *a.dbProjet;
    // Writes already pending are committed first, so that the Rollback below can undo this update
    // alone and not earlier edits.
    if (db.InTransaction()) db.Commit();
    // A rule of the base that refuses or drops the row leaves the sonogram as it was, and says why.
    const std::int64_t lignes = db.RowCount(QStringLiteral("sonaListe"), QStringLiteral("id=1"));
    // A negative count means the count itself failed: no statement is made and the failure branch
    // takes over. The values bound below follow the order of these columns, which is not that of
    // the preference rows.
    auto st = lignes < 0 ? nullptr
                         : db.Prepare(QStringLiteral(
                               "update sonaListe set fenetrage=?,taille=?,gain=?,limite=?,taillepage=?,couleur=? where id=1"));
    if (!st || !st->SQLExecute(fenetre, taille, gain, limite, page, couleur) ||
        !db.RowsWritten(QStringLiteral("sonaListe"), lignes)) {
        // The error is taken before the rollback, which is another operation on the same base and
        // could replace it. The preferences written above stay stored, and the dialog stays open
        // with the user's choices.
        const erreurs::EchecBase e = erreurs::echecDe(db);
        db.Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("WinSona.PushButton2"));
        return;
    }
    // The run begun on the workers before the commit waits for the disk; a run under way is stopped first.
    const bool libre = WinGen::isOpen() && !WinGen::instance().dessinSonaEnCours &&
                       WinGen::instance().palette.dessinSona.State() == fw::Thread::NotRunning;
    if (libre) sonagramme::commencerDessinSona();
    // Kept at once: a run stopped or killed half way leaves the settings the user chose.
    a.dbProjet->Commit();


    // Set only once the row is committed, so a refused update leaves the old sonogram usable.
    // While it is false, WinGen::enrSonaFond makes no backgrounds.
    a.SonnaDisponible = false;
    a.SonnaLimite = limite;
    // Without the main window the settings are stored all the same, but no computation starts.
    if (WinGen::isOpen()) {
        WinGen& g = WinGen::instance();
        // The view is changed before the menu is rebuilt, so the panel showing the sonogram is
        // left once its drawing is out of use.
        if (g.PagePanel4.Value() == 2) g.montrerVue(WinGen::Vue::Diapositives);
        g.MAJMenuPlanGraphique(true, false);
        // Kill comes before Run so that a drawing begun with the former settings does not go on
        // beside the new one.
        g.palette.dessinSona.Kill();
        g.palette.dessinSona.Run();
    }
    Close();
}

void WinSona::PushButton3_Action() { Close(); }
