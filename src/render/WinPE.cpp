#include "render/WinPE.h"

#include "framework/core/Color.h"

#include <QGuiApplication>
#include <QScreen>

WinPE::WinPE() : fw::Window(fw::FramePlainBox)
{
    setHasBackColor(true);
    setBackColor(fw::Color(0, 0, 0));
    setFullScreen(true);

    const QRect ecran = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                         : QRect(0, 0, 1680, 1050);
    const int W = ecran.width(), H = ecran.height();
    PagePanel1.setPageCount(5);
    PagePanel1.setBounds(0, 0, W, H - 40);
    PagePanel1.setValue(0);
    // Full page without the movie; the left three quarters beside it.
    const int aCote = W * 3 / 4;
    const std::pair<fw::Control*, int> pages[] = {{&cPlan, 0}, {&cPlan1, 1}, {&MoviePlayer1, 1},
                                                  {&cSonagramme, 2}, {&cSonagramme1, 3}, {&MoviePlayer2, 3}};
    for (const auto& [c, page] : pages) c->setParent(&PagePanel1, page);
    cPlan.setBounds(0, 0, W, H - 40);
    cSonagramme.setBounds(0, 0, W, H - 40);
    cPlan1.setBounds(0, 0, aCote, H - 40);
    cSonagramme1.setBounds(0, 0, aCote, H - 40);
    MoviePlayer1.setBounds(aCote, 0, W - aCote, (W - aCote) * 3 / 4);
    MoviePlayer2.setBounds(aCote, 0, W - aCote, (W - aCote) * 3 / 4);
    Canvas1.setBounds(0, H - 20, W, 20);
    StaticText1.setBounds(W - 200, H - 40, 100, 20);
    StaticText2.setBounds(W - 100, H - 40, 100, 20);
    StaticText1.setTextColor(fw::Color(255, 255, 255));
    StaticText2.setTextColor(fw::Color(255, 255, 255));

    apparition.Period = 5;
    apparition.Action = [this] {
        setVisible(true);
        if (Opacity() < 1.0) setOpacity(std::min(1.0, Opacity() + 0.1));
        else apparition.Mode = 0;
    };
    disparition.Period = 1;
    disparition.Action = [this] {
        if (Opacity() > 0.0) {
            setOpacity(std::max(0.0, Opacity() - 0.025));
            return;
        }
        disparition.Mode = 0;
        Close();
    };

    KeyDown = [this](const QString& key) {
        if (key == QStringLiteral("\x1b")) {
            if (fermeture) fermeture();
            else Close();
            return true;
        }
        if (key == QStringLiteral(" ") && lectureOuPause) {
            lectureOuPause();
            return true;
        }
        if ((key == QStringLiteral("\r") || key == QStringLiteral("\n")) && arret) {
            arret();
            return true;
        }
        return false;
    };
}

void WinPE::annulerDisparition()
{
    disparition.Mode = 0;
    setOpacity(1.0);
}
