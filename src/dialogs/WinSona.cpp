#include "dialogs/WinSona.h"

#include "app/App.h"
#include "app/PrefsStore.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinPrefs.h"
#include "texts/tradWinSona.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"

#include <algorithm>

namespace {

int preference(int id, int defaut)
{
    const QString v = App::exists() ? PrefsStore::lire(app(), id) : QString();
    return v.isEmpty() ? defaut : fw::toInt(fw::Val(v));
}

}  // namespace

WinSona::WinSona() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(420, 380);
    setTitle(tradWinSona::Ts1());

    const auto ligne = [](fw::StaticText& l, const QString& texte, int top) {
        l.setText(texte);
        l.setBounds(20, top, 150, 20);
    };
    StaticText1.setText(tradWinSona::Ts1());
    StaticText1.setBounds(20, 16, 380, 20);
    ligne(StaticText2, tradWinPrefs::Tp42(), 56);
    PopupMenu1.AddRows({tradWinPrefs::Tp54(), tradWinPrefs::Tp55(), tradWinPrefs::Tp56()});
    PopupMenu1.setBounds(180, 56, 220, 20);
    ligne(StaticText3, tradWinPrefs::Tp43(), 96);
    Slider1.setMinimum(1);
    Slider1.setMaximum(50);
    Slider1.setBounds(180, 96, 220, 20);
    ligne(StaticText4, tradInspecteur::TcouleurS(), 136);
    PopupMenu2.AddRows({tradWinPrefs::Tp46(), tradWinPrefs::Tp47(), tradWinPrefs::Tp51(), tradWinPrefs::Tp48(),
                        tradWinPrefs::Tp50(), tradWinPrefs::Tp58()});
    PopupMenu2.setBounds(180, 136, 220, 20);
    ligne(StaticText5, tradWinPrefs::Tp44(), 176);
    EditField1.setBounds(180, 176, 80, 22);
    ligne(StaticText6, tradWinSona::Ts5(), 216);
    PopupMenu3.AddRows({QStringLiteral("Rectangle"), QStringLiteral("Bartlett"), QStringLiteral("Hamming"),
                        QStringLiteral("Hanning"), QStringLiteral("Blackman")});
    PopupMenu3.setBounds(180, 216, 220, 20);
    ligne(StaticText7, tradWinSona::Ts4(), 256);
    Slider2.setMinimum(5);
    Slider2.setMaximum(22);
    Slider2.setBounds(180, 256, 160, 20);
    StaticText8.setBounds(350, 256, 60, 20);
    Slider2.ValueChanged = [this] { StaticText8.setText(QString::number(Slider2.Value()) + QStringLiteral(" kHz")); };
    PushButton2.setCaption(tradWinSona::Ts2());
    PushButton2.setBounds(240, 320, 160, 28);
    PushButton2.Action = [this] { PushButton2_Action(); };
    lirePreferences();
}

void WinSona::lirePreferences()
{
    PopupMenu1.setListIndex(std::clamp(preference(24, 1), 0, 2));
    Slider1.setValue(preference(25, 15));
    PopupMenu2.setListIndex(std::clamp(preference(26, 0), 0, 5));
    EditField1.setText(QString::number(std::max(5, preference(27, 60))));
    PopupMenu3.setListIndex(std::clamp(preference(28, 0), 0, 4));
    Slider2.setValue(preference(30, 15));
    StaticText8.setText(QString::number(Slider2.Value()) + QStringLiteral(" kHz"));
}

void WinSona::PushButton2_Action()
{
    if (!App::exists()) return;
    App& a = app();
    if (!a.dbProjet || a.editionVerrouillee()) return;
    const int taille = std::max(0, PopupMenu1.ListIndex()), gain = Slider1.Value();
    const int couleur = std::max(0, PopupMenu2.ListIndex()), fenetre = std::max(0, PopupMenu3.ListIndex());
    const int page = std::max(5, fw::toInt(fw::Val(EditField1.Text())));
    const int limite = Slider2.Value();
    for (const auto& [id, v] : {std::pair{24, taille}, {25, gain}, {26, couleur}, {27, page}, {28, fenetre}, {30, limite}})
        PrefsStore::ecrire(a, id, QString::number(v));
    if (auto st = a.dbProjet->Prepare(QStringLiteral(
            "update sonaListe set taille=?,gain=?,couleur=?,taillepage=?,fenetrage=?,limite=? where id=1")))
        st->SQLExecute(taille, gain, couleur, page, fenetre, limite);
    a.dbProjet->Commit();

    a.sonnaAffichage = false;
    a.SonnaDisponible = false;
    a.SonnaLimite = limite;
    if (WinGen::isOpen()) {
        WinGen& g = WinGen::instance();
        if (g.PagePanel4.Value() == 2) objetsTemps::AffSonagramme(false);
        g.MAJMenuPlanGraphique(true, false);
        g.palette.dessinSona.Kill();
        g.palette.dessinSona.Run();
    }
    Close();
}
