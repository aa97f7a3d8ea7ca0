#pragma once
// A project whose rectangle's layer can be removed, with a question first: made through the start window, a
// rectangle dropped on its slide, and a second layer added and saved in the layer window.

#include "support/ProjectFixtures.h"

#include "mainwindow/objects/WinCalque.h"

#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>

namespace orvtest {

inline void projetACalqueSupprimable(const std::filesystem::path& paquet)
{
    int rectangle = 0;
    ASSERT_NO_FATAL_FAILURE(projetAvecRectangle(paquet, rectangle));
    fw::MenuHandlers::invoke(QStringLiteral("mCalques"));
    WinCalque& calques = WinCalque::instance();
    const int avant = calques.ListBox1.ListCount();
    calques.AddRemoveButtons1.PushAdd();
    calques.ListBox1.setCell(avant, 2, QStringLiteral("motifs"));
    cliquerSur(calques.PushButton1.widget(), QPoint(5, 5));
    ASSERT_EQ(valeurProjet(QStringLiteral("select count(*) from calques")), QString::number(avant + 1));
}

}  // namespace orvtest
