#pragma once
// What the end-to-end tests run on a real X server (scripts/with-x-server) ask of it and hand it: the window
// manager's root properties (xprop), a window's place as the server has it (xwininfo), and the mouse and keys
// typed through it (xdotool).

#include "support/ClavierX.h"
#include "support/TestEnv.h"

#include "framework/ui/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

namespace orvtest::x {

// The tests run on the toolkit's X platform.
inline bool sousX() { return qgetenv("QT_QPA_PLATFORM") == "xcb"; }
inline bool outil(const char* nom) { return !QStandardPaths::findExecutable(QString::fromLatin1(nom)).isEmpty(); }

// What a program prints on its output (nothing when it does not end within 10 s).
inline QString executer(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(10000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A window manager runs: it has put its check window on the root window.
inline bool gestionnaire() { return executer("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); }

// The numbers of an X property as xprop shows them ("NAME(TYPE) = 1, 2" or "... window id # 0x1, 0x2").
inline QList<qulonglong> nombres(const QString& sortie)
{
    QList<qulonglong> n;
    const int egal = int(sortie.indexOf('='));
    const int diese = int(sortie.indexOf('#'));
    const QString valeurs = sortie.mid(std::max(egal, diese) + 1);
    for (const QString& v : valeurs.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qulonglong x = v.trimmed().toULongLong(&ok, 0);
        if (ok) n.push_back(x);
    }
    return n;
}

inline QList<qulonglong> racine(const char* propriete) { return nombres(executer("xprop", {"-root", propriete})); }

inline qulonglong idX(fw::Window& w) { return qulonglong(w.widget()->winId()); }

// The title the window system holds for `w` (_NET_WM_NAME: what its title bar, the window list and the window
// switcher show).
inline QString titreX(const QWidget* fenetre)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(qulonglong(fenetre->winId())), QStringLiteral("-notype"),
                                      QStringLiteral("_NET_WM_NAME")});
    if (!p.waitForFinished(10000)) return {};
    const QByteArray s = p.readAllStandardOutput();
    // The bytes between the quotes, with xprop's escapes (\" \\ and \ooo for a byte it does not print) undone.
    const qsizetype debut = s.indexOf('"'), fin = s.lastIndexOf('"');
    if (debut < 0 || fin <= debut) return {};
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    QByteArray octets;
    for (qsizetype k = debut + 1; k < fin; ++k) {
        if (s[k] != '\\' || k + 1 >= fin) {
            octets += s[k];
        } else if (k + 3 < fin && octal(s[k + 1]) && octal(s[k + 2]) && octal(s[k + 3])) {
            octets += char(s.mid(k + 1, 3).toInt(nullptr, 8));
            k += 3;
        } else {
            octets += s[++k];
        }
    }
    return QString::fromUtf8(octets);
}
inline QString titreX(fw::Window& w) { return titreX(w.widget()); }

// The window the manager names active, 0 for none.
inline qulonglong actifX()
{
    const QList<qulonglong> a = racine("_NET_ACTIVE_WINDOW");
    return a.isEmpty() ? 0 : a[0];
}

// The manager's stacking of its clients, the bottom one first.
inline QList<qulonglong> pileX() { return racine("_NET_CLIENT_LIST_STACKING"); }

// The place and size on the screen of an X window ("-root" for the screen), as xwininfo gives them; its x is
// -100000 when the server does not know the window.
inline QRect rectangleX(const QString& id)
{
    const QString info = executer("xwininfo", id == QLatin1String("-root") ? QStringList{id} : QStringList{"-id", id});
    const auto champ = [&](const char* nom) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(nom) + ":\\s*(-?\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -100000;
    };
    return QRect(champ("Absolute upper-left X"), champ("Absolute upper-left Y"), champ("Width"), champ("Height"));
}

// The window mapped by the server (xwininfo's "IsViewable").
inline bool visibleX(fw::Window& w)
{
    return executer("xwininfo", {"-id", QString::number(idX(w))}).contains("IsViewable");
}

// The window the X server has `w` stand over (its WM_TRANSIENT_FOR), 0 for none.
inline qulonglong proprietaireX(fw::Window& w)
{
    const QList<qulonglong> n = nombres(executer("xprop", {"-id", QString::number(idX(w)), "WM_TRANSIENT_FOR"}));
    return n.isEmpty() ? 0 : n[0];
}

// The frame the window manager draws around the window, as the X server has it: the client's place on the
// screen grown by the extents the manager announced; empty while it announced none.
inline QRect cadre(fw::Window& w)
{
    const QString id = QString::number(idX(w));
    const QList<qulonglong> e = nombres(executer("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    if (e.size() != 4 || (e[0] == 0 && e[1] == 0 && e[2] == 0 && e[3] == 0)) return {};
    const QRect client = rectangleX(id);
    return client.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}

// The window is up as the X server shows it: mapped, and with a manager in its stacking and managed by it (it
// announced the frame it drew, none for a frameless window). What a click must wait for before it reads where
// the window lies.
inline bool montreeX(fw::Window& w)
{
    if (!w.Visible() || !visibleX(w)) return false;
    if (!gestionnaire()) return true;
    const QString id = QString::number(idX(w));
    return pileX().contains(idX(w)) && nombres(executer("xprop", {"-id", id, "_NET_FRAME_EXTENTS"})).size() == 4;
}

// The point `local` of the widget `c` on the screen where the X server has its window now (the manager may
// have moved it since the toolkit last heard of it).
inline QPoint pointX(QWidget* c, QPoint local)
{
    QWidget* haut = c->window();
    const QRect r = rectangleX(QString::number(qulonglong(haut->winId())));
    return r.topLeft() + c->mapTo(haut, local);
}
inline QPoint milieuX(QWidget* c) { return pointX(c, c->rect().center()); }

// The top window the X server shows at (x, y) of the screen, the pointer moved there (with a manager, the frame
// it drew around its client).
inline qulonglong sousPointeurX(QPoint p)
{
    QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y())});
    const QRegularExpressionMatch m =
        QRegularExpression("WINDOW=(\\d+)").match(executer("xdotool", {"getmouselocation", "--shell"}));
    return m.hasMatch() ? m.captured(1).toULongLong() : 0;
}

// A press and release of the left button at (x, y) of the screen, through the X server.
inline void clicX(QPoint p)
{
    QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

// A drag through the X server: pressed at `de`, moved in steps to `a`, let go there (the screen's points). The
// whole gesture is handed to the server at once: the press may start a drag whose loop then reads the rest.
inline void glisserX(QPoint de, QPoint a)
{
    QStringList args{"mousemove", QString::number(de.x()), QString::number(de.y()), "mousedown", "1"};
    for (int i = 1; i <= 8; ++i) {
        const QPoint p = de + (a - de) * i / 8;
        args << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    args << "mouseup" << "1";
    QProcess::execute("xdotool", args);
}

// Keys typed through the X server, as xdotool names them ("space", "ctrl+z").
inline void toucheX(const char* touches) { QProcess::execute("xdotool", {"key", QString::fromLatin1(touches)}); }

// The pointer moved through the X server to a corner of the screen where no window of the program lies (where
// there is one): a key let go there, once the window it was pressed in has gone, may go to no window of ours.
inline void pointeurAilleursX()
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QRect r = ecran->geometry().adjusted(2, 2, -3, -3);
    for (QPoint coin : {r.bottomRight(), r.bottomLeft(), r.topRight(), r.topLeft()}) {
        const QWidgetList fenetres = QApplication::topLevelWidgets();
        if (std::none_of(fenetres.begin(), fenetres.end(),
                         [&](QWidget* w) { return w->isVisible() && w->frameGeometry().contains(coin); })) {
            QProcess::execute("xdotool", {"mousemove", QString::number(coin.x()), QString::number(coin.y())});
            return;
        }
    }
}

// Keys pressed through the X server and held until `fait` (called between runs of the event loop) says what
// the press did is done, then let go, as a hand lets go after the window it closed has gone. Whether it was
// done within `delai` is returned. Held without the server's repeats: a hand lets go long before them, and a
// busy machine's slow close would otherwise reach them.
inline bool tenirX(const char* touches, const std::function<bool()>& fait,
                   std::chrono::milliseconds delai = std::chrono::seconds(20))
{
    const SansRepetitionX sansRepetition(QString::fromLatin1(touches));
    QProcess::execute("xdotool", {"keydown", QString::fromLatin1(touches)});
    const bool vu = orvtest::runUntil(fait, delai);
    QProcess::execute("xdotool", {"keyup", QString::fromLatin1(touches)});
    return vu;
}

// The window the toolkit gives the keys to, by its title (for a failure's message).
inline std::string clavierSur()
{
    QWindow* f = QGuiApplication::focusWindow();
    // And where the X server has it, for a failure that the toolkit alone cannot explain.
    const QString x = executer("xdotool", {"getwindowfocus"}).trimmed();
    const QString quoi = x.isEmpty() ? QString() : executer("xprop", {"-id", x, "WM_NAME", "WM_CLASS", "WM_TRANSIENT_FOR"});
    return (f ? f->title().toStdString() : "no window") + " (the X server's focus: " + x.toStdString() + " " +
           quoi.simplified().toStdString() + "; " + executer("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).simplified().toStdString() +
           ")";
}

// The native window each press of the left button reached, the last one first.
class Presses : public QObject {
public:
    Presses() { qApp->installEventFilter(this); }
    ~Presses() override { qApp->removeEventFilter(this); }
    QPointer<QWindow> derniere;
    int nombre = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            if (auto* w = qobject_cast<QWindow*>(o)) {
                derniere = w;
                ++nombre;
            }
        return false;
    }
};

}  // namespace orvtest::x
