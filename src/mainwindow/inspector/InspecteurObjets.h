#pragma once
// The inspector pages of the objects: the cursor page (design page 9), the project pictures page (5) with its
// list of background pictures, and the two link-kind radio buttons of the link page (4, WinGen.liaisonC).
// Their controls are the inspector layout's, but for the cursor page's labels, made here and placed by their
// rows. WinGen.AffProprMultimedia and WinGen.listeImageDeFond
// fill them with affBlock held; the cursor page's filler and handlers, and the pictures list's removal, are the
// time-object pages' (PagesTemps).

#include "mainwindow/inspector/WinGenInspecteur.h"

#include "controls/AddRemoveButtons.h"
#include "controls/temps.h"

#include "framework/ui/RadioButton.h"
#include "framework/ui/Window.h"

#include <array>
#include <memory>
#include <span>

class WinGen;

struct InspecteurObjets {
    InspecteurObjets(WinGen& w, WinGenInspecteur& inspecteur);
    InspecteurObjets(const InspecteurObjets&) = delete;
    InspecteurObjets& operator=(const InspecteurObjets&) = delete;

    static std::span<const WinGenInspecteur::Ligne> disposition();

    // The controls by name, whoever made them (nullptr when none).
    template <class T> T* c(const char* nom) const { return dynamic_cast<T*>(f_.control(QString::fromLatin1(nom))); }

    // The link kinds: member i is kind i.
    std::array<fw::RadioButton*, 2> liaisonC{};

private:
    WinGen& w_;
    fw::Window& f_;
    std::vector<std::unique_ptr<fw::Control>> faits_;
    void creer(WinGenInspecteur& inspecteur);
    void brancher();
};
