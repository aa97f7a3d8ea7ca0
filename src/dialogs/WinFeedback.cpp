#include "dialogs/WinFeedback.h"

#include "stores/CommandesOutils.h"
#include "dialogs/Centrage.h"
#include "texts/tradGeneral.h"

#include <QUrl>

WinFeedback::WinFeedback() : fw::Window(fw::FrameDocument)
{
    setTitle(QString());
    setAccessibleTitle(QStringLiteral("Envoyer un rapport de bogue par Internet"));
    setSize(594, 470);
    setResizeable(false);
    setCloseButton(false);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setBackColor(fw::Color(0xE8, 0xE8, 0xE8));
    setHasBackColor(true);

    annul1.setBounds(20, 430, 80, 20);
    annul1.setCaption(tradGeneral::Tfermer());
    // The window has no close box: Escape is its "Fermer".
    annul1.setCancel(true);
    annul1.Action = [this] { annul1_Action(); };
    StaticText2.setBounds(20, 14, 554, 20);
    StaticText2.setTextFont(QStringLiteral("System"));
    StaticText2.setTextSize(11);
    StaticText2.setBold(true);
    StaticText2.setText(tradGeneral::Tfeed1());
    HTMLViewer1.setBounds(20, 71, 554, 347);
    StaticText5.setBounds(20, 39, 554, 20);
    StaticText5.setTextFont(QStringLiteral("System"));
    StaticText5.setTextSize(11);
    StaticText5.setText(tradGeneral::Tfeed2());
    // A click on the link goes to the browser, like the form itself.
    HTMLViewer1.CancelLoad = [this](const QString& url) {
        ouvrir(url);
        return true;
    };

    Open = [this] {
        centrerSurEcranPrincipal(*this);
        HTMLViewer1_Open();
    };
}

QString WinFeedback::formulaire()
{
    QUrl u = commandes::adresse(commandes::Page::Site);
    u.setPath(QString::fromLatin1(kChemin));
    u.setQuery(QString());
    u.setFragment(QString());
    return u.toString();
}

void WinFeedback::HTMLViewer1_Open()
{
    const QString adresse = formulaire();
    const QString texte = adresse.toHtmlEscaped();
    HTMLViewer1.LoadPage(QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(texte));
    ouvrir(adresse);
}

void WinFeedback::ouvrir(const QString& adresse) { commandes::ouvrirAdresseWeb(QUrl(adresse)); }

void WinFeedback::annul1_Action() { Close(); }
