#include "dialogs/WinShortcut.h"

#include "dialogs/FenetreFixe.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinShortcut.h"
#include "texts/tradMenuWinGen.h"

#include "framework/graphics/Fonts.h"
#include "framework/ui/Keyboard.h"

#include <QPushButton>
#include <QRect>

namespace {

// A key cap with its symbol; size 0 is the system font's own size.
struct Touche {
    QRect cap;
    QString symbole;
    QRect libelle;
    int taille;
};

// An explanation beside its caps: 29 points high or more wraps over several lines.
struct Explication {
    QRect boite;
    QString (*texte)();
};

// Ctrl and Alt stand where the original keys were Command and Option; the keys' names are a French keyboard's.
const QString kRetour = QStringLiteral("⏎");
const QString kG = QStringLiteral("←"), kD = QStringLiteral("→"), kH = QStringLiteral("↑"), kB = QStringLiteral("↓");

// The key that stands for Option, as its cap names it: Alt, or the one clavier.ini chose.
QString toucheOption()
{
    switch (fw::Keyboard::optionModifier()) {
    case Qt::MetaModifier: return tradErreurs::TtoucheSuper();
    case Qt::ControlModifier: return tradErreurs::TtoucheCtrl();
    case Qt::ShiftModifier: return tradErreurs::TtoucheMaj();
    default: return tradErreurs::TtoucheAlt();
    }
}

}  // namespace

WinShortcut::WinShortcut() : fw::Window(fw::FrameDocument), PushButton1(*this, "PushButton1")
{
    // No cancel button and no keys of its own: Escape does nothing here (Return closes it).
    setEscapeCloses(false);
    Layout();
    setAccessibleTitle(tradMenuWinGen::Traccourcis());
    CreateControls();
}

void WinShortcut::Layout()
{
    fenetreFixe(*this, 800, 404);
}

void WinShortcut::CreateControls()
{
    // Modifier words fit their caps only at the system size.
    const QString kCtrl = tradErreurs::TtoucheCtrl(), kMaj = tradErreurs::TtoucheMaj();
    const Touche caps[] = {
        {{20, 14, 99, 29}, tradWinShortcut::Ts8(), {23, 18, 95, 20}, 0},
        {{20, 65, 36, 29}, kCtrl, {20, 69, 35, 20}, 0},
        {{86, 55, 33, 50}, kRetour, {86, 70, 32, 20}, 18},
        {{20, 135, 36, 29}, kMaj, {21, 139, 35, 20}, 0},
        {{83, 117, 36, 29}, kD, {83, 121, 35, 20}, 30},
        {{82, 155, 36, 29}, kG, {82, 159, 35, 20}, 30},
        {{21, 212, 36, 29}, toucheOption(), {21, 216, 35, 20}, 0},
        {{84, 196, 36, 29}, kG, {84, 200, 35, 20}, 30},
        {{84, 231, 36, 29}, kD, {84, 235, 35, 20}, 30},
        {{20, 288, 36, 29}, kCtrl, {20, 292, 35, 20}, 0},
        {{83, 272, 36, 29}, kG, {83, 276, 35, 20}, 30},
        {{83, 307, 36, 29}, kD, {83, 311, 35, 20}, 30},
        {{426, 18, 99, 29}, tradErreurs::TtoucheEchap(), {427, 22, 95, 20}, 0},
        {{463, 60, 36, 29}, kH, {464, 59, 35, 30}, 30},
        {{426, 93, 36, 29}, kG, {426, 97, 35, 20}, 30},
        {{499, 93, 36, 29}, kD, {499, 97, 35, 20}, 30},
        {{463, 126, 36, 29}, kB, {464, 125, 35, 29}, 30},
        {{426, 201, 36, 29}, kCtrl, {426, 205, 35, 20}, 0},
        {{489, 185, 36, 29}, kH, {490, 184, 35, 30}, 30},
        {{489, 220, 36, 29}, kB, {490, 219, 35, 29}, 30},
    };
    const QPoint plus[] = {{59, 68}, {59, 138}, {60, 215}, {59, 291}, {465, 204}};
    const Explication explications[] = {
        {{130, 18, 243, 20}, tradWinShortcut::Ts1},  {{130, 71, 243, 20}, tradWinShortcut::Ts9},
        {{130, 138, 243, 38}, tradWinShortcut::Ts7}, {{131, 219, 242, 31}, tradWinShortcut::Ts5},
        {{130, 293, 243, 20}, tradWinShortcut::Ts6}, {{547, 17, 233, 36}, tradWinShortcut::Ts3},
        {{547, 94, 231, 51}, tradWinShortcut::Ts4},  {{547, 185, 243, 29}, tradWinShortcut::Ts11},
        {{547, 221, 243, 29}, tradWinShortcut::Ts12},
    };

    const auto texte = [this](const QRect& r) -> fw::StaticText& {
        auto t = std::make_unique<fw::StaticText>(*this, QStringLiteral("StaticText%1").arg(libelles.size() + 1));
        t->setBounds(r.x(), r.y(), r.width(), r.height());
        t->setTextColor(fw::Color(0, 0, 0));
        libelles.push_back(std::move(t));
        return *libelles.back();
    };
    for (const Touche& k : caps) {
        auto cap = std::make_unique<fw::RoundRectangle>(*this, QStringLiteral("RoundRectangle%1").arg(touches.size() + 1));
        cap->setBounds(k.cap.x(), k.cap.y(), k.cap.width(), k.cap.height());
        cap->setFillColor(fw::Color(255, 255, 255));
        cap->setBorderColor(fw::Color(0, 0, 0));
        cap->setBorderWidth(1);
        cap->setOvalWidth(8);
        cap->setOvalHeight(8);
        touches.push_back(std::move(cap));
        fw::StaticText& s = texte(k.libelle);
        s.setText(k.symbole);
        s.setTextSize(k.taille);
        s.setTextAlign(2);
    }
    for (const QPoint& p : plus) {
        fw::StaticText& s = texte(QRect(p, QSize(20, 20)));
        s.setText(QStringLiteral("+"));
        s.setTextSize(20);
        s.setBold(true);
        s.setTextAlign(2);
    }
    for (const Explication& e : explications) {
        fw::StaticText& s = texte(e.boite);
        s.setText(e.texte());
        s.setTextSize(11);
        s.setTextAlign(1);
        s.setMultiline(e.boite.height() >= 29);
    }

    // Which setting chooses the Option key, for desktops that keep Alt-drags for moving windows.
    fw::StaticText& reglage = texte(QRect(130, 330, 650, 58));
    reglage.setText(tradErreurs::ToptionClavier().arg(toucheOption()) + QLatin1Char(' ') + tradErreurs::TctrlClic());
    reglage.setTextSize(11);
    reglage.setTextAlign(1);
    reglage.setMultiline(true);

    PushButton1.setBounds(20, 364, 80, 20);
    PushButton1.setCaption(tradGeneral::Tfermer());
    if (QPushButton* b = PushButton1.button()) b->setFont(fw::makeFont(QStringLiteral("System"), 11, false, false, false, b));
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
}

void WinShortcut::PushButton1_Action() { Close(); }
