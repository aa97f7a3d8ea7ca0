#pragma once
// The error-report window: a heading, the request to fill in the form, the maker's error-report form and
// "Fermer". There is no web engine here: the form opens in the default browser when the window is made, and
// the window's view keeps its address as a link that opens it there again. The program sends and keeps
// nothing of the report. Opened by the Help menu and by the question after an unclean exit.

#include "framework/ui/HTMLViewer.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QString>

class WinFeedback : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinFeedback)
public:
    WinFeedback();

    fw::PushButton annul1{*this, "annul1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::HTMLViewer HTMLViewer1{*this, "HTMLViewer1"};
    fw::StaticText StaticText5{*this, "StaticText5"};

    static constexpr const char* kChemin = "/form/orvalune/formErreur.html";
    // The form's address: the scheme and host of the program's web site (the setting "site", see
    // commandes::adresse) with the form's fixed path.
    static QString formulaire();

    void annul1_Action();

private:
    void HTMLViewer1_Open();
    void ouvrir(const QString& adresse);
};
