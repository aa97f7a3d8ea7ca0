#include "app/MenuWinGen.h"

#include "app/App.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinOpen.h"

MenuWinGen::MenuWinGen() { menuApplication(); }

void MenuWinGen::menuApplication()
{
    fw::MenuItem& menu = Append(tradGeneral::Tnom(), QStringLiteral("AppleMenu"));
    menu.Append(tradMenuWinGen::Tapropos(), QStringLiteral("Mapropos"));
    menu.AppendSeparator();
    menu.Append(tradMenu::Tpreferences(), QStringLiteral("preferences"));
    menu.AppendSeparator();
    menu.Append(tradWinOpen::Tquitter(), QStringLiteral("FileQuit")).setKeyboardShortcut(QStringLiteral("Cmd+Q"));
}

const std::vector<MenuWinGen::Commande>& MenuWinGen::commandes()
{
    static const std::vector<Commande> table = {
        {QStringLiteral("Mapropos"), &App::_Mapropos_Action},
        {QStringLiteral("preferences"), &App::_preferences_Action},
        {QStringLiteral("FileQuit"), &App::_FileQuit_Action},
    };
    return table;
}

void MenuWinGen::lierCommandes(App& application)
{
    for (const Commande& c : commandes())
        fw::MenuHandlers::bind(c.nom, [&application, h = c.handler] { return (application.*h)(); });
}

void MenuWinGen::delierCommandes()
{
    for (const Commande& c : commandes()) fw::MenuHandlers::unbind(c.nom);
}
