#include "support/Souris.h"

#include "support/TestEnv.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>
#include <memory>
#include <utility>

namespace orvtest {

namespace {

// The window the window system gives the pointer's events to: the open pop-up (it holds the pointer), else
// the top-level window itself. The point goes with it, in that window's coordinates.
struct Cible {
    QWindow* fenetre = nullptr;
    QPoint local;
};

Cible cible(QWidget* fenetre, QPoint p)
{
    QWidget* top = fenetre->window();
    const QPoint global = fenetre->mapToGlobal(p);
    if (QWidget* menu = QApplication::activePopupWidget(); menu && menu != top)
        top = menu;
    top->winId();  // a native window, as every shown top-level has
    return Cible{top->windowHandle(), top->mapFromGlobal(global)};
}

}  // namespace

QPoint dansFenetre(const QWidget* w, QPoint local)
{
    if (local == QPoint(-1, -1))
        local = w->rect().center();
    return w->mapTo(w->window(), local);
}

void presser(QWidget* fenetre, QPoint p, Qt::KeyboardModifiers mods)
{
    const Cible c = cible(fenetre, p);
    QTest::mousePress(c.fenetre, Qt::LeftButton, mods, c.local);
}

void bouger(QWidget* fenetre, QPoint p, Qt::KeyboardModifiers mods)
{
    const Cible c = cible(fenetre, p);
    // The held buttons are kept from the press: a move between press and release is a drag.
    QTest::mouseEvent(QTest::MouseMove, c.fenetre, Qt::NoButton, mods, c.local);
}

void relacher(QWidget* fenetre, QPoint p, Qt::KeyboardModifiers mods)
{
    const Cible c = cible(fenetre, p);
    QTest::mouseRelease(c.fenetre, Qt::LeftButton, mods, c.local);
}

void cliquer(QWidget* fenetre, QPoint p, Qt::KeyboardModifiers mods)
{
    QPointer<QWidget> garde(fenetre);
    bouger(fenetre, p);
    presser(fenetre, p, mods);
    if (garde)
        relacher(fenetre, p, mods);
}

void cliquerSur(QWidget* w, QPoint local, Qt::KeyboardModifiers mods)
{
    cliquer(w->window(), dansFenetre(w, local), mods);
}

void pointeur(QWidget* w, QEvent::Type type, QPoint local, Qt::KeyboardModifiers mods)
{
    QWidget* fenetre = w->window();
    const QPoint p = dansFenetre(w, local);
    if (type == QEvent::MouseButtonPress) {
        bouger(fenetre, p, mods);
        presser(fenetre, p, mods);
    } else if (type == QEvent::MouseMove) {
        bouger(fenetre, p, mods);
    } else {
        relacher(fenetre, p, mods);
    }
}

void glisser(QWidget* fenetre, QPoint de, QPoint a, Qt::KeyboardModifiers mods)
{
    QPointer<QWidget> garde(fenetre);
    bouger(fenetre, de);
    presser(fenetre, de, mods);
    constexpr int pas = 4;
    for (int i = 1; i <= pas && garde; ++i)
        bouger(fenetre, de + (a - de) * i / pas, mods);
    if (garde)
        relacher(fenetre, a, mods);
}

void molette(QWidget* fenetre, QPoint p, int crans, Qt::KeyboardModifiers mods)
{
    const Cible c = cible(fenetre, p);
    const QPoint global = fenetre->mapToGlobal(p);
    // One event a notch, as a wheel gives them; the top-level window hands each to the widget under the
    // pointer.
    for (int i = 0; i < std::abs(crans); ++i) {
        QWheelEvent e(QPointF(c.local), QPointF(global), QPoint(), QPoint(0, crans > 0 ? 120 : -120), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(c.fenetre, &e);
    }
}

void taper(QWidget* fenetre, const QString& texte)
{
    QWindow* w = fenetre->window()->windowHandle();
    for (const QChar ch : texte)
        QTest::keyClick(w, ch.toLatin1());
}

void touche(QWidget* fenetre, Qt::Key key, Qt::KeyboardModifiers mods)
{
    // The toolkit's click, each event sent only while its window lives: a key that closes the window in the
    // middle of the click (Ctrl+Q, whose release lets the quit end) gets no more events after it, as from the
    // window system; the toolkit's own click checks only between the press and the release.
    const QPointer<QWindow> w = fenetre->window()->windowHandle();
    QTest::keyPress(w.data(), key, mods);
    if (!w) return;
    const char ascii = QTest::keyToAscii(key);
    QTest::simulateEvent(w.data(), false, key, mods, ascii ? QString(QChar::fromLatin1(ascii)) : QString(), false);
    // The modifiers let go in the toolkit's order, each with those still held.
    const std::pair<Qt::KeyboardModifier, Qt::Key> modificateurs[] = {{Qt::MetaModifier, Qt::Key_Meta},
                                                                       {Qt::AltModifier, Qt::Key_Alt},
                                                                       {Qt::ControlModifier, Qt::Key_Control},
                                                                       {Qt::ShiftModifier, Qt::Key_Shift}};
    Qt::KeyboardModifiers tenus = mods;
    for (const auto& [m, k] : modificateurs) {
        if (!(mods & m)) continue;
        if (!w) return;
        QTest::simulateEvent(w.data(), false, k, tenus, QString(), false);
        tenus &= ~m;
    }
}

void cle(QWidget* fenetre, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& texte,
         bool repetition)
{
    QWidget* top = fenetre->window();
    top->winId();
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(top->windowHandle(), type, key,
                                                                                       mods, texte, repetition);
}

void frapper(QWidget* fenetre, int key, const QString& texte, Qt::KeyboardModifiers mods)
{
    cle(fenetre, QEvent::KeyPress, key, mods, texte);
    cle(fenetre, QEvent::KeyRelease, key, mods, texte);
}

void tenir(QWidget* fenetre, int key, int repetitions, const QString& texte, Qt::KeyboardModifiers mods)
{
    cle(fenetre, QEvent::KeyPress, key, mods, texte);
    for (int i = 0; i < repetitions; ++i) {
        cle(fenetre, QEvent::KeyRelease, key, mods, texte, true);
        cle(fenetre, QEvent::KeyPress, key, mods, texte, true);
    }
    cle(fenetre, QEvent::KeyRelease, key, mods, texte);
}

void quand(std::function<bool()> pret, std::function<void()> etape, std::chrono::milliseconds delai)
{
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(5);
    auto fin = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now() + delai);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, pret, etape, fin] {
        if (pret()) {
            minuterie->stop();
            minuterie->deleteLater();
            etape();
        } else if (std::chrono::steady_clock::now() > *fin) {
            minuterie->stop();
            minuterie->deleteLater();
        }
    });
    minuterie->start();
}

QWidget* menuOuvert()
{
    return QApplication::activePopupWidget();
}

QPoint ligneMenu(const QWidget* fenetre, const QString& texte)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return QPoint(-1, -1);
    for (QAction* a : menu->actions()) {
        if (a->text() == texte) {
            const QRect r = menu->actionGeometry(a);
            if (r.isEmpty())
                return QPoint(-1, -1);
            return fenetre->mapFromGlobal(menu->mapToGlobal(r.center()));
        }
    }
    return QPoint(-1, -1);
}

bool choisirDansMenu(QWidget* fenetre, QPoint ou, const QString& ligne)
{
    QPointer<QWidget> garde(fenetre);
    auto choisi = std::make_shared<bool>(false);
    auto menu = std::make_shared<QPointer<QWidget>>();
    quand([garde, ligne] { return !garde || ligneMenu(garde, ligne) != QPoint(-1, -1); },
          [garde, ligne, choisi, menu] {
              if (!garde) return;
              *menu = menuOuvert();
              const QPoint p = ligneMenu(garde, ligne);
              bouger(garde, p);
              relacher(garde, p);
              *choisi = true;
          },
          std::chrono::seconds(5));
    bouger(fenetre, ou);
    presser(fenetre, ou);
    // A press that opened no menu: its own release, once the row was given up on.
    const bool vu = runUntil([choisi] { return *choisi; }, std::chrono::seconds(6));
    if (!vu && garde) relacher(fenetre, ou);
    // The menu closed (what the choice opened may be another pop-up).
    runUntil([menu] { return !*menu || !(*menu)->isVisible(); });
    return vu;
}

bool choisirDansListe(QComboBox* liste, const QString& texte)
{
    QWidget* fenetre = liste->window();
    cliquerSur(liste);
    QAbstractItemView* vue = liste->view();
    if (!runUntil([vue] { return vue->isVisible(); }, std::chrono::seconds(5))) return false;
    const int rang = liste->findText(texte);
    if (rang < 0) {
        cliquer(fenetre, dansFenetre(liste, QPoint(liste->width() / 2, -3)));
        return false;
    }
    const QModelIndex index = liste->model()->index(rang, liste->modelColumn(), liste->rootModelIndex());
    vue->scrollTo(index);
    const QPoint global = vue->viewport()->mapToGlobal(vue->visualRect(index).center());
    cliquer(fenetre, fenetre->mapFromGlobal(global));
    return runUntil([vue] { return !vue->isVisible(); }, std::chrono::seconds(5)) && liste->currentIndex() == rang;
}

}  // namespace orvtest
