#pragma once
// What a child that runs the program as main does (EnfantProgramme.h) does through the X server, as the user's
// hand: menus chosen and controls clicked with the mouse, the event loop run to the end the program is brought
// to, and what a step found wrong said on the error output.

#include "support/EcranX.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/WinSona.h"
#include "startwindow/WinOpen.h"

#include "framework/ui/Menu.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvtest::x {

using namespace std::chrono_literals;

// What a step of a child found wrong, said on its error output before it gives up with `code`.
inline int echec(int code, const QString& quoi)
{
    std::fprintf(stderr, "step failed: %s\n", qPrintable(quoi));
    std::fflush(stderr);
    return code;
}

// The chain of menus down to the item `nom` of the main window's bar, chosen through the X server: a click on
// its title in the bar, then on each item in the menu that opens.
inline bool choisirX(const char* nom)
{
    fw::MenuBar& barre = app().menuBar();
    std::vector<fw::MenuItem*> chaine;
    for (fw::MenuItem* m = barre.Child(QString::fromLatin1(nom)); m; m = m->Parent()) chaine.insert(chaine.begin(), m);
    QMenuBar* qbarre = barre.widgetFor(&WinGen::instance());
    if (chaine.size() < 2 || !qbarre) return false;
    clicX(pointX(qbarre, qbarre->actionGeometry(chaine[0]->action()).center()));
    for (size_t i = 1; i < chaine.size(); ++i) {
        QMenu* deroule = chaine[i - 1]->menu();
        if (!orvtest::runUntil([&] { return deroule->isVisible() && deroule->windowHandle() && deroule->windowHandle()->isExposed(); }, 20s))
            return false;
        QAction* a = chaine[i]->action();
        if (!a->isEnabled() || !deroule->actionGeometry(a).isValid()) return false;
        clicX(pointX(deroule, deroule->actionGeometry(a).center()));
    }
    // The menus closed again, as the item's command ran.
    return orvtest::runUntil([] { return !QApplication::activePopupWidget(); }, 20s);
}

// A click through the X server on `w` at `local` (its middle by default), once it shows and takes clicks.
inline bool clicSur(QWidget* w, QPoint local = QPoint(-1, -1))
{
    if (!w || !orvtest::runUntil([&] { return w->isVisible() && w->isEnabled() && !QApplication::activePopupWidget(); }, 20s))
        return false;
    clicX(local.x() < 0 ? milieuX(w) : pointX(w, local));
    return true;
}

// The toolkit's modal dialog of kind D up, or null; with `auClavier` only once it is on the screen with the
// keyboard, as a user finds it before typing.
template <class D = QDialog>
D* dialogueMontre(bool auClavier = false)
{
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return nullptr;
    if (auClavier && !(d->windowHandle() && d->windowHandle()->isExposed() &&
                       QGuiApplication::focusWindow() == d->windowHandle()))
        return nullptr;
    return d;
}

// The one box `action` brings, answered with Return through the X server once it has the keyboard: its text, or
// what went wrong. Gone once no modal window is left, or once `parti` holds when given (a modal window the
// action brings back after the box, the start window).
inline std::optional<QString> uneBoiteX(const std::function<void()>& action, const std::function<bool()>& parti = {})
{
    auto texte = std::make_shared<std::optional<QString>>();
    orvtest::quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; },
                   [texte] {
                       QMessageBox* b = dialogueMontre<QMessageBox>(true);
                       *texte = b->text() + QLatin1Char('\n') + b->informativeText();
                       toucheX("Return");
                   },
                   30s);
    action();
    // (Without a window manager the keyboard goes back to no window once the box has gone.)
    if (!orvtest::runUntil([&] { return texte->has_value() && (parti ? parti() : !QApplication::activeModalWidget()); }, 30s))
        return std::nullopt;
    return *texte;
}

// The toolkit's chooser, once it is up on the screen with the keyboard, answered as the user answers it: `chemin`
// typed into its name field through the X server, then Return.
inline void repondreChoixX(const std::filesystem::path& chemin)
{
    orvtest::quand([] { return dialogueMontre<QFileDialog>(true) != nullptr; },
                   [chemin] {
                       toucheX("ctrl+a");
                       QProcess::execute("xdotool", {"type", "--delay", "15", QString::fromStdString(chemin.string())});
                       toucheX("Return");
                   },
                   30s);
}

inline bool clavierSurGen() { return QGuiApplication::focusWindow() == WinGen::instance().widget()->windowHandle(); }

// The sonogram question a new project asks, answered by its button once it is up, until the keyboard is back on
// the main window: 0, or what a step found wrong.
inline int repondreQuestionSonagramme()
{
    if (!orvtest::runUntil([] { return WinSona::isOpen() && montreeX(WinSona::instance()); }, 20s))
        return echec(2, "no sonogram question");
    if (!clicSur(WinSona::instance().PushButton3.widget())) return echec(2, "no answer to the sonogram question");
    if (!orvtest::runUntil([] { return (!WinSona::isOpen() || !WinSona::instance().Visible()) && clavierSurGen(); }, 20s))
        return echec(2, "the sonogram question stays");
    return 0;
}

}  // namespace orvtest::x
