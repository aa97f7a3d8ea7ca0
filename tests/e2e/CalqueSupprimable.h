#pragma once
// A project whose rectangle's layer can be removed, with a question first: made through the start window, a
// rectangle dropped on its slide, and a second layer added and saved in the layer window.

#include "EnfantSousX.h"
#include "support/ProjectFixtures.h"

#include "mainwindow/objects/WinCalque.h"

#include <QPoint>
#include <QTreeWidget>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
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

// Through the X server, in a child that runs the program: the layer window opened by its command, up with the
// keyboard, and the row of the rectangle's layer picked by a click on it, as the user picks it before its remove
// half; `ligne` its row. Empty once done, else what did not come.
inline QString calquesSurLeRectangleX(std::chrono::seconds delai, int& ligne)
{
    using namespace x;
    fw::MenuHandlers::invoke(QStringLiteral("mCalques"));
    WinCalque& calques = WinCalque::instance();
    if (!runUntil([&] { return montreeX(calques) && QGuiApplication::focusWindow() == calques.widget()->windowHandle(); }, delai))
        return QStringLiteral("the layer window does not have the keyboard: ") + QString::fromStdString(clavierSur());
    const QString calque = valeurProjet(QStringLiteral("select calque from d1"));
    ligne = -1;
    for (int r = 0; r < calques.ListBox1.ListCount(); ++r)
        if (calques.ListBox1.Cell(r, 1) == calque) ligne = r;
    if (ligne < 0 || calques.ListBox1.ListCount() < 2) return QStringLiteral("the layers are not listed");
    if (!clicSur(calques.ListBox1.tree()->viewport(), calques.ListBox1.cellRect(ligne, 1).center()) ||
        !runUntil([&] { return calques.ListBox1.ListIndex() == ligne && calques.AddRemoveButtons1.RemoveEnabled(); }, delai))
        return QStringLiteral("the layer's row is not picked");
    return {};
}

}  // namespace orvtest
