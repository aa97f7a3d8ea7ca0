#include "mainwindow/WinMAJ.h"

#include "stores/CommandesOutils.h"
#include "mainwindow/MiseAJour.h"
#include "texts/tradWinMAJ.h"

#include "framework/graphics/Graphics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

WinMAJ::WinMAJ() : fw::Window(fw::FrameDocument)
{
    setTitle(QString());
    setAccessibleTitle(tradWinMAJ::Tmaj1());
    setSize(623, 493);
    setResizeable(true);
    setMinWidth(600);
    setMinHeight(400);
    setMaxWidth(1024);
    setMaxHeight(768);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);

    PushButton1.setBounds(20, 453, 116, 20);
    PushButton1.setLocks(true, false, false, true);
    PushButton1.setCaption(tradWinMAJ::Tmaj2());
    PushButton2.setBounds(148, 453, 116, 20);
    PushButton2.setLocks(true, false, false, true);
    PushButton2.setCaption(tradWinMAJ::Tmaj3());
    StaticText1.setBounds(20, 14, 583, 20);
    StaticText1.setTextSize(11);
    StaticText1.setBold(true);
    StaticText1.setText(tradWinMAJ::Tmaj1());
    HTMLViewer1.setBounds(20, 46, 583, 388);
    HTMLViewer1.setLocks(true, true, true, true);

    notes_.Timeout = 15000;
    notes_.MaxBodySize = 1024 * 1024;
    // Only a page that came is shown; an error page shows what the server said.
    notes_.PageReceived = [this](const QString&, int, const QByteArray& contenu) {
        HTMLViewer1.LoadPage(QString::fromUtf8(contenu));
    };
    // No page came: the view keeps the notes' address as a link to the browser.
    notes_.Error = [this](int) {
        const QString a = adresseNotes_.toHtmlEscaped();
        HTMLViewer1.LoadPage(QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(a));
    };
    // Links of the notes open in the default browser (web addresses only).
    HTMLViewer1.CancelLoad = [](const QString& url) {
        commandes::ouvrirAdresseWeb(QUrl(url));
        return true;
    };

    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
    Open = [this] { Event_Open(); };
    Paint = [this](fw::Graphics& g) { Event_Paint(g); };
}

void WinMAJ::Event_Open()
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran) return;
    setLeft(int((double(ecran->size().width()) - Width()) / 2.0));
    setTop(int((double(ecran->size().height()) - Height()) / 2.0));
}

void WinMAJ::Event_Paint(fw::Graphics& g)
{
    g.ForeColor = fw::Color(0, 0, 0);
    g.DrawRect(19, 45, Width() - 38, Height() - 103);
}

void WinMAJ::chargerNotes(const QString& adresse)
{
    adresseNotes_ = adresse;
    notes_.Get(adresse);
}

void WinMAJ::PushButton1_Action()
{
    // The browser does the download; the program waits for nothing.
    commandes::ouvrirAdresseWeb(QUrl(MiseAJour::adresseTelechargement()));
    Close();
}

void WinMAJ::PushButton2_Action() { Close(); }
