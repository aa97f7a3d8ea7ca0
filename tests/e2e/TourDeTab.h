#pragma once
// The keyboard's road round a window, typed through the X server (xdotool) as the user types it: which controls
// the mouse works as they show now, Tab pressed until the first stop comes round again, and single Tabs to one
// control. For the tests that walk a window by Tab (the inspector's pages, the palettes).

#include "support/EcranX.h"
#include "support/TestEnv.h"

#include "controls/AquaButton.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/Control.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <vector>

namespace orvtest::x {

// Whether the user works `c` with the mouse as it shows now: a toolkit control that takes clicks, or a drawn one
// that takes presses (a gradient button shown disabled takes none).
inline bool aLaSouris(const fw::Control& c)
{
    QWidget* w = c.widget();
    if (!w || !w->isVisible() || !w->isEnabled() || !c.isEffectivelyEnabled()) return false;
    if (auto* a = dynamic_cast<const AquaButton*>(&c); a && !a->IsEnabled()) return false;
    if (auto* cv = dynamic_cast<const fw::Canvas*>(&c)) return bool(cv->MouseDown);
    const auto saisie = [](const QWidget* x) {
        return qobject_cast<const QAbstractButton*>(x) || qobject_cast<const QComboBox*>(x) ||
               qobject_cast<const QLineEdit*>(x) || qobject_cast<const QPlainTextEdit*>(x) ||
               qobject_cast<const QAbstractSlider*>(x) || qobject_cast<const QAbstractItemView*>(x) ||
               qobject_cast<const QAbstractSpinBox*>(x);
    };
    if (saisie(w)) return true;
    for (const QWidget* x : w->findChildren<QWidget*>())
        if (x->isVisible() && saisie(x)) return true;
    return false;
}

// The Tab presses the program's windows have been handed, as they come.
class TabsRecus : public QObject {
public:
    TabsRecus() { qApp->installEventFilter(this); }
    ~TabsRecus() override { qApp->removeEventFilter(this); }
    int nombre = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A key comes to its window first, then to the control with the keyboard.
        if (e->type() == QEvent::KeyPress && o->isWindowType() && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab)
            ++nombre;
        return false;
    }
};

// Tab typed round the window that has the keyboard, 25 at a time, each lot waited for until the program has had
// all its Tabs, until the first stop comes round again: every stop in the order it came, `arret` told of each as
// it comes (where it lies then).
inline std::vector<QPointer<QWidget>> tourDeTab(const std::function<void(QWidget*)>& arret = {})
{
    using namespace std::chrono_literals;
    std::vector<QPointer<QWidget>> arrets;
    QObject garde;
    QObject::connect(qApp, &QApplication::focusChanged, &garde, [&](QWidget*, QWidget* f) {
        if (!f) return;
        arrets.emplace_back(f);
        if (arret) arret(f);
    });
    // The first stop met again anywhere after it (none before the first Tab lands).
    const auto revenu = [&] {
        return arrets.size() > 1 && std::find(arrets.begin() + 1, arrets.end(), arrets.front()) != arrets.end();
    };
    TabsRecus recus;
    for (int lot = 1; lot <= 20 && !revenu(); ++lot) {
        const size_t avant = arrets.size();
        QStringList touches{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("3")};
        for (int k = 0; k < 25; ++k) touches << QStringLiteral("Tab");
        QProcess::execute(QStringLiteral("xdotool"), touches);
        orvtest::runUntil([&] { return revenu() || recus.nombre >= 25 * lot; }, 20s);
        orvtest::runPosted();
        // A whole lot that moved the keyboard nowhere new: a window of a single stop.
        if (arrets.size() == avant && avant > 0) break;
    }
    orvtest::runPosted();
    QObject::disconnect(qApp, &QApplication::focusChanged, &garde, nullptr);
    return arrets;
}

// Whether the round came back to its first stop (a single stop is its own round).
inline bool tourComplet(const std::vector<QPointer<QWidget>>& arrets)
{
    return arrets.size() == 1 ||
           (arrets.size() > 1 && std::find(arrets.begin() + 1, arrets.end(), arrets.front()) != arrets.end());
}

// Whether one of `arrets` is `c`'s widget or lies inside it.
inline bool atteint(const std::vector<QPointer<QWidget>>& arrets, const fw::Control& c)
{
    return std::any_of(arrets.begin(), arrets.end(), [&](const QPointer<QWidget>& f) {
        return f && (f == c.widget() || c.widget()->isAncestorOf(f));
    });
}

// Single Tabs until the keyboard is on `cible` (or inside it); false when a round of the window passed it.
inline bool tabJusqua(QWidget* cible)
{
    using namespace std::chrono_literals;
    std::set<QWidget*> vus;
    for (QWidget* f = QApplication::focusWidget(); !(f && (f == cible || cible->isAncestorOf(f)));) {
        if (f && !vus.insert(f).second) return false;
        toucheX("Tab");
        QWidget* avant = f;
        if (!orvtest::runUntil([&] { return (f = QApplication::focusWidget()) != avant; }, 5s)) return false;
    }
    return true;
}

}  // namespace orvtest::x
