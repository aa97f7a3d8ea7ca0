#pragma once
// The application's menu bar. Each menu is built by one function, in the bar's order; every command item is
// named as its handler App::_<name>_Action, and the table of commands (commandes()) binds each name to its
// handler in the application's registry, so that any window showing the bar reaches the same commands.
//
// Six menus: FileMenu, EditMenu, navigation, affichage, mRessources, MAide. The about, preferences and quit
// items sit in FileMenu and take their Qt menu roles, so a platform with an application menu shows them there.

#include "framework/ui/Menu.h"

#include <QString>

#include <vector>

class App;

class MenuWinGen : public fw::MenuBar {
public:
    MenuWinGen();

    struct Commande {
        QString nom;                 // the item's Name
        bool (App::*handler)();      // App::_<nom>_Action
    };
    // Every command of the bar with its handler, in binding order (70 names).
    static const std::vector<Commande>& commandes();

    // Binds every command to its handler on `application`, and the application's enabling pass; unbinds them.
    static void lierCommandes(App& application);
    static void delierCommandes();

private:
    void Untitled0();  // FileMenu
    void Untitled1();  // EditMenu
    void Untitled2();  // navigation
    void Untitled3();  // affichage
    void Untitled4();  // mRessources
    void Untitled5();  // MAide
};

// A bar with no menus at all. The start window shows the application's bar instead, its project menus grey
// (appliquerEnabling), so that the help is reached before any project is open.
class MenuWinOpen : public fw::MenuBar {
public:
    MenuWinOpen() = default;
};
