#pragma once
// The application's menu bar. Each menu is built by one function, in the bar's order; every command item is
// named as its handler App::_<name>_Action, and the table of commands (commandes()) binds each name to its
// handler in the application's registry, so that any window showing the bar reaches the same commands.
//
// Here the application menu (about, preferences, quit), the menu the Mac keeps under the program's name; the
// other menus of the main window join the bar with their commands.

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
    // Every command of the bar with its handler.
    static const std::vector<Commande>& commandes();

    // Binds every command to its handler on `application`; unbinds them again.
    static void lierCommandes(App& application);
    static void delierCommandes();

private:
    void menuApplication();
};
