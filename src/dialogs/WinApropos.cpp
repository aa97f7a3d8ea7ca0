#include "dialogs/WinApropos.h"

#include "stores/CommandesOutils.h"
#include "stores/EcranPrincipal.h"
#include "stores/Version.h"
#include "dialogs/ImagesDialogues.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QPalette>
#include <QPlainTextEdit>

WinApropos::WinApropos()
    : fw::Window(fw::FrameDocument),
      Canvas2(*this, "Canvas2"),
      StaticText2(*this, "StaticText2"),
      StaticText1(*this, "StaticText1"),
      StaticText3(*this, "StaticText3"),
      EditField1(*this, "EditField1", -1, true),
      StaticText4(*this, "StaticText4")
{
    Layout();
    CreateControls();
}

QString WinApropos::texteVersion() { return QStringLiteral("version ") + Version::texte(); }

void WinApropos::Layout()
{
    setFrame(fw::FrameDocument);
    setTitle(QString());
    setAccessibleTitle(tradMenuWinGen::Tapropos());
    setHasBackColor(true);
    setBackColor(fw::Color(232, 232, 232));
    setResizeable(false);
    setCloseButton(true);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setMinWidth(64);
    setMinHeight(64);
    setMaxWidth(32000);
    setMaxHeight(32000);
    setSize(291, 363);
    Open = [this] { Event_Open(); };
}

void WinApropos::CreateControls() { _CreateControls0(); }

void WinApropos::_CreateControls0()
{
    int tab = 0;
    const auto placer = [&tab](fw::Control& c, int left, int top, int width, int height) {
        c.setBounds(left, top, width, height);
        c.setLocks(false, false, false, false);
        c.setTabIndex(tab++);
    };

    placer(Canvas2, 113, 20, 64, 64);
    Canvas2.setEraseBackground(true);
    Canvas2.setAcceptFocus(false);
    // The program's picture, and below the credits: read by what they are, no label beside them.
    Canvas2.setAccessibleName(tradGeneral::Tnom());
    Canvas2.Paint = [this](fw::Graphics& g) { Canvas2_Paint(g); };

    placer(StaticText2, 95, 96, 100, 26);
    StaticText2.setText(Version::kNomProduit);
    StaticText2.setBold(true);
    StaticText2.setTextSize(20);
    StaticText2.setTextAlign(2);
    StaticText2.setTextColor(fw::Color(0, 0, 0));
    StaticText2.setFitWithin(251);  // the name whole in a wider font, still centred, within the version's width

    placer(StaticText1, 20, 127, 251, 20);
    StaticText1.setText(QStringLiteral("version ?"));
    StaticText1.setTextSize(11);
    StaticText1.setTextAlign(2);
    StaticText1.setTextColor(fw::Color(0, 0, 0));
    StaticText1.setMultiline(false);
    StaticText1.Open = [this] { StaticText1_Open(); };

    placer(StaticText3, 20, 151, 251, 28);
    StaticText3.setText(Version::kSiteWeb);
    StaticText3.setUnderline(true);
    StaticText3.setTextColor(fw::Color(2, 0, 255));
    StaticText3.setTextSize(10);
    StaticText3.setTextAlign(2);
    StaticText3.setMultiline(true);
    StaticText3.MouseDown = [this](int x, int y) { return StaticText3_MouseDown(x, y); };

    placer(EditField1, 0, 188, 291, 155);
    EditField1.setReadOnly(true);
    EditField1.setAccessibleName(tradMenuWinGen::Tapropos());
    EditField1.setAlignment(2);
    EditField1.setTextSize(11);
    EditField1.setTextColor(fw::Color(0, 0, 0));
    EditField1.setLimitText(0);
    EditField1.setText(tradGeneral::Tapropos());  // the design text; Open sets it again
    if (QPlainTextEdit* e = EditField1.textEdit()) {
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setFrameShape(QFrame::StyledPanel);
        e->setAttribute(Qt::WA_MacShowFocusRect, false);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 255));
        p.setColor(QPalette::Text, QColor(0, 0, 0));
        e->setPalette(p);
    }
    EditField1.Open = [this] { EditField1_Open(); };

    placer(StaticText4, 0, 342, 291, 20);
    StaticText4.setText(Version::kMentionLegale);
    StaticText4.setTextSize(10);
    StaticText4.setTextAlign(2);
    StaticText4.setTextColor(fw::Color(0, 0, 0));
    StaticText4.setMultiline(false);
}

void WinApropos::Canvas2_Paint(fw::Graphics& g)
{
    if (const auto icone = ImagesDialogues::iconeApplication())
        g.DrawPicture(*icone, 0, 0, 64, 64, 0, 0, 128, 128);
}

void WinApropos::EditField1_Open() { EditField1.setText(tradGeneral::Tapropos()); }

void WinApropos::StaticText1_Open() { StaticText1.setText(texteVersion()); }

bool WinApropos::StaticText3_MouseDown(int, int)
{
    const QUrl page(Version::kSiteWeb);
    if (ouvrirPage) ouvrirPage(page);
    else commandes::ouvrirAdresseWeb(page);
    return false;
}

void WinApropos::Event_Open()
{
    // Centred on the main screen, its full height included; halves are cut to whole pixels.
    const QSize ecran = StartupHooks::tailleEcranPrincipal();
    setLeft(fw::toInt((ecran.width() - Width()) / 2.0));
    setTop(fw::toInt((ecran.height() - Height()) / 2.0));
}
