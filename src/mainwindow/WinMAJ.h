#pragma once
// The new-version notice: a heading, the maker's release notes in a web view, "Télécharger" (the download in
// the default browser, then the notice closes) and "Plus tard". The update check shows it and has the notes
// loaded (chargerNotes); the window loads nothing by itself.

#include "framework/net/HTTPSocket.h"
#include "framework/ui/HTMLViewer.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QString>

class WinMAJ : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinMAJ)
public:
    WinMAJ();

    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::PushButton PushButton2{*this, "PushButton2"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::HTMLViewer HTMLViewer1{*this, "HTMLViewer1"};

    // The release-notes page of that address into HTMLViewer1: fetched by the window's socket (the view itself
    // never reaches the network), shown as it arrives; a page that does not come leaves the view as it is.
    void chargerNotes(const QString& adresse);
    // The address chargerNotes was last given.
    QString adresseNotes() const { return adresseNotes_; }

    void PushButton1_Action();
    void PushButton2_Action();

private:
    void Event_Open();
    void Event_Paint(fw::Graphics& g);
    fw::HTTPSocket notes_;
    QString adresseNotes_;
};
