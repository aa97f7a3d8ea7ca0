// The full-screen window: its design (controls in creation order with their places, pages and looks, the
// timers), the fades, the pointer, the keys and the movie players' events.

#include "render/WinPE.h"

#include "stores/AppState.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Menu.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinPE.h"

#include "framework/core/Color.h"

#include <QWidget>

WinPE::WinPE() : fw::Window(fw::FramePlainBox)
{
    // The application's menu bar stays hidden: its shortcuts still reach it.
    ShortcutsMenuBar = []() -> fw::MenuBar* { return etatExiste() ? etat().barreMenus() : nullptr; };
    setBounds(0, 0, 695, 603);
    setMinWidth(64);
    setMinHeight(64);
    setResizeable(false);
    setCloseButton(false);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setHasBackColor(true);
    setBackColor(fw::Color(0, 0, 0));
    setTitle(QString());
    setAccessibleTitle(tradMenuWinGen::Taff5());
    setFullScreen(true);
    setStandsAlone(true);  // its screen is its own

    const fw::Color texte(200, 200, 200);
    Canvas1.setBounds(0, 583, 695, 20);
    // The time bar: the time written over it is a read-out, not its name.
    Canvas1.setAccessibleName(tradWinGen::TlecPositionLecture());
    StaticText1.setBounds(0, 583, 695, 20);
    StaticText1.setLocks(true, false, true, true);
    StaticText1.setTextAlign(2);
    StaticText1.setText(QStringLiteral("00'00\"00"));
    StaticText2.setText(tradWinPE::Tarret());
    StaticText2.setBounds(20, 583, 170, 20);
    StaticText2.setLocks(true, false, false, true);
    StaticText2.setTextAlign(1);
    for (fw::StaticText* t : {&StaticText1, &StaticText2}) {
        t->setTextColor(texte);
        t->setTextSize(12);
        t->setBold(true);
        // Drawn over the time bar: a click on them is the bar's.
        t->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    disparition.Mode = 0;
    disparition.Period = 1;

    PagePanel1.setBounds(0, 0, 695, 583);
    PagePanel1.setLocks(true, true, true, true);
    PagePanel1.setPageCount(5);
    PagePanel1.setValue(0);
    cPlan.setParent(&PagePanel1, 0);
    cPlan.setBounds(0, 0, 300, 278);
    cPlan1.setParent(&PagePanel1, 1);
    cPlan1.setBounds(312, 0, 383, 278);
    MoviePlayer1.setParent(&PagePanel1, 1);
    MoviePlayer1.setBounds(0, 0, 300, 225);
    // The project's movie beside the slide or the sonogram, no label there.
    MoviePlayer1.setAccessibleName(tradMenuWinGen::Tmovie());
    cSonagramme.setParent(&PagePanel1, 2);
    cSonagramme.setBounds(0, 0, 387, 305);
    cSonagramme1.setParent(&PagePanel1, 3);
    cSonagramme1.setBounds(312, 0, 383, 278);
    MoviePlayer2.setParent(&PagePanel1, 3);
    MoviePlayer2.setBounds(0, 0, 300, 225);
    MoviePlayer2.setAccessibleName(tradMenuWinGen::Tmovie());
    for (fw::Canvas* c : {&Canvas1, &cPlan, &cPlan1, &cSonagramme, &cSonagramme1}) {
        c->setAcceptFocus(false);
        c->setAcceptTabs(false);
        c->setEraseBackground(true);
    }
    for (fw::MoviePlayer* p : {&MoviePlayer1, &MoviePlayer2}) {
        p->setControllerVisible(false);
        p->setSpeaker(true);
        p->setHasStepControls(true);
    }
    apparition.Mode = 0;
    apparition.Period = 5;
    Timer1.Period = 2000;
    Timer1.Mode = 2;

    memoirePlan_ = std::make_unique<plan::Memoire>();
    memoireSonagramme_ = std::make_unique<plan::Memoire>();
    Canvas1.Paint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
    Canvas1.MouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    disparition.Action = [this] { disparition_Action(); };
    cPlan.Paint = [this](fw::Graphics& g) { cPlan_Paint(cPlan, g); };
    cPlan1.Paint = [this](fw::Graphics& g) { cPlan_Paint(cPlan1, g); };
    cSonagramme.Paint = [this](fw::Graphics& g) { cSonagramme_Paint(cSonagramme, g); };
    cSonagramme1.Paint = [this](fw::Graphics& g) { cSonagramme_Paint(cSonagramme1, g); };
    for (fw::MoviePlayer* p : {&MoviePlayer1, &MoviePlayer2}) {
        p->Event_Play = [this, p] { MoviePlayer_Play(*p); };
        p->Event_Stop = [this, p] { MoviePlayer_Stop(*p); };
    }
    apparition.Action = [this] { apparition_Action(); };
    Timer1.Action = [this] { Timer1_Action(); };
    KeyDown = [this](const QString& key) { return Event_KeyDown(key); };
    Event_Close = [this] { rendreReglages(); };
}

WinPE::~WinPE() = default;

int WinPE::pageVue() const
{
    const bool sona = etatExiste() && etat().sonnaAffichage;
    return avecVideo_ ? (sona ? 3 : 1) : (sona ? 2 : 0);
}

fw::Canvas& WinPE::canvasVue()
{
    switch (pageVue()) {
    case 1: return cPlan1;
    case 2: return cSonagramme;
    case 3: return cSonagramme1;
    default: return cPlan;
    }
}

fw::Canvas* WinPE::canvasEnUsage()
{
    const WinGen* w = gen::fenetre();
    if (!w || !w->PE || !isOpen()) return nullptr;
    return &instance().canvasVue();
}

void WinPE::annulerDisparition()
{
    disparition.Mode = 0;
    setOpacity(1.0);
}

void WinPE::disparition_Action()
{
    const double a = Opacity();
    if (a > 0.0) {
        setOpacity(a - 0.025);
        return;
    }
    disparition.Mode = 0;
    Close();
}

void WinPE::apparition_Action()
{
    setVisible(true);
    if (Opacity() < 1.0) setOpacity(Opacity() + 0.1);
    else apparition.Mode = 0;
}

void WinPE::Timer1_Action() { ObscureCursor(); }

void WinPE::MoviePlayer_Play(fw::MoviePlayer& p)
{
    // The main window is looked up at each event: the presentation may outlive it.
    if (!gen::lecture()) p.Stop();
    p.setPosition(WinGen::SoundPlayerPosition(-1));
    p.setVolume(0);
}

void WinPE::MoviePlayer_Stop(fw::MoviePlayer& p)
{
    if (gen::lecture()) p.Play();
}

bool WinPE::Event_KeyDown(const QString& key)
{
    // Each of its keys toggles or leaves: a held key acts at its press only (the Escape that opened the
    // presentation, still held, does not close it).
    if (fw::Keyboard::KeyRepeating()) return false;
    if (key == QStringLiteral("\x1b")) fermeture();
    if (key == QStringLiteral(" "))
        objetsTemps::controleLecture(gen::lecture() ? QStringLiteral("pause") : QStringLiteral("play"));
    // Return or the keypad's Enter, alone or with a modifier.
    if (key == QStringLiteral("\r") || key == QStringLiteral("\x03")) objetsTemps::controleLecture(QStringLiteral("stop"));
    return false;
}
