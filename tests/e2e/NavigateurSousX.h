#pragma once
// The database browser brought up by a child that runs the program as main does, through the X server.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "dialogs/WinDb.h"

#include <QPlainTextEdit>

#include <filesystem>

namespace orvtest::x {

// The package at `paquet` opened, then « Fenêtre de débogage » chosen from the menus until the browser shows: its
// command field, or null once what failed is said.
inline QPlainTextEdit* navigateurOuvertX(const std::filesystem::path& paquet)
{
    if (!orvtest::ouvrirPaquetX(paquet)) return echec(2, "the package did not open"), nullptr;
    if (!choisirX("mDebogue")) return echec(2, "no « Fenêtre de débogage » in the menus"), nullptr;
    if (!orvtest::runUntil([] { return WinDb::isOpen() && montreeX(WinDb::instance()); }, 20s))
        return echec(2, "the browser did not show"), nullptr;
    QPlainTextEdit* champ = WinDb::instance().EditField1.textEdit();
    if (!champ) echec(2, "the command field is not one of several lines");
    return champ;
}

}  // namespace orvtest::x
