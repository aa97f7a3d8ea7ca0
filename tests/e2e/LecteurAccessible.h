// A screen reader's view of the program, shared by the tests that read it: the toolkit's accessibility tree
// (which its bridge sends to the desktop's bus) walked in the process as a reader walks it, and, in the run given
// an accessibility bus of its own (ORVTEST_BUS, under the X server: tests/CMakeLists.txt), the reader of the bus
// (lecteur.py, on the desktop's reader library) run as a process of its own over this program.
#pragma once

#include "ParcoursFixture.h"

#include "framework/ui/Accessible.h"
#include "framework/ui/Control.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <map>
#include <set>

namespace orvtest::lecteur {

// What the reader of the bus finds: its faults (each with `ou` before it), its menu lines ("menu > Fichier >
// Nouveau off") and its items ("X,Y,W,H\trole\tname\tvalue\tstates\tW,H", the place in its window's coordinates,
// then the size in the screen's); nothing outside the run given a bus.
struct Lecture {
    QStringList fautes, menus, items;
};

inline bool surLeBus() { return qEnvironmentVariableIsSet("ORVTEST_BUS"); }

namespace detail {

// The faults and menus the reader printed for one reading, into `l`.
inline void analyser(const QString& ou, const QStringList& lignes, Lecture& l)
{
    for (const QString& ligne : lignes)
        if (ligne.startsWith(QLatin1String("fault ")))
            l.fautes << ou + QStringLiteral(" (bus)") + ligne.mid(5);
        else if (ligne.startsWith(QLatin1String("menu ")))
            l.menus << ligne.mid(4);
        else if (ligne.startsWith(QLatin1String("item ")))
            l.items << ligne.mid(5);
}

inline QString rectangle(const QWidget* fenetre)
{
    if (!fenetre) return {};
    const QPoint coin = fenetre->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1,%2,%3,%4").arg(coin.x()).arg(coin.y()).arg(fenetre->width()).arg(fenetre->height());
}

}  // namespace detail

// The reader started over this program in `p`, reading `fenetre` alone when given; it ends once it read.
inline void lancerLecteur(QProcess& p, const QWidget* fenetre = nullptr)
{
    QStringList arguments{QStringLiteral(ORV_LECTEUR), QString::number(QCoreApplication::applicationPid())};
    if (fenetre) arguments << detail::rectangle(fenetre);
    p.start(QStringLiteral("/usr/bin/python3"), arguments);
}

// What the reader started by lancerLecteur, now ended, found.
inline Lecture lectureFinie(const QString& ou, QProcess& p)
{
    Lecture l;
    const QStringList lignes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (p.exitCode() != 0 || !lignes.contains(QStringLiteral("end")))
        l.fautes << ou + QStringLiteral(": the reader failed: ") + lignes.join(QLatin1Char(' ')) +
                        QString::fromUtf8(p.readAllStandardError());
    detail::analyser(ou, lignes, l);
    return l;
}

// `fenetre`, when given, is the one window read. A reader started for this reading alone.
inline Lecture lireParLeBus(const QString& ou, const QWidget* fenetre = nullptr)
{
    using namespace std::chrono_literals;
    if (!surLeBus()) return {};
    QProcess p;
    lancerLecteur(p, fenetre);
    if (!runUntil([&] { return p.state() == QProcess::NotRunning; }, 120s)) {
        p.kill();
        p.waitForFinished();
        Lecture l;
        l.fautes << ou + QStringLiteral(": the reader did not end");
        return l;
    }
    return lectureFinie(ou, p);
}

// A reader that stays over the program, as a screen reader does, reading it whenever asked: one process for a
// test's many readings (lecteur.py --serve), ended with the object.
class LecteurPermanent {
public:
    ~LecteurPermanent()
    {
        if (p_.state() == QProcess::NotRunning) return;
        p_.closeWriteChannel();
        if (!p_.waitForFinished(10000)) p_.kill();
        p_.waitForFinished();
    }
    Lecture lire(const QString& ou, const QWidget* fenetre = nullptr)
    {
        return demander(ou, detail::rectangle(fenetre));
    }
    // A press, through the reader's action, of the showing push button `nom` inside `parent` in `fenetre`: its
    // faults, none when it was pressed.
    QStringList presser(const QWidget* fenetre, const QString& parent, const QString& nom)
    {
        return demander(parent + QStringLiteral(" > ") + nom,
                        QStringList{QStringLiteral("press ") + detail::rectangle(fenetre), parent, nom}.join(QLatin1Char('\t')))
            .fautes;
    }

private:
    // The reader's answer to `ligne`, ended by its "end".
    Lecture demander(const QString& ou, const QString& ligne)
    {
        using namespace std::chrono_literals;
        Lecture l;
        if (!surLeBus()) return l;
        if (p_.state() == QProcess::NotRunning) {
            p_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ORV_LECTEUR),
                                                          QString::number(QCoreApplication::applicationPid()),
                                                          QStringLiteral("--serve")});
            if (!p_.waitForStarted(30000)) {
                l.fautes << ou + QStringLiteral(": the reader did not start");
                return l;
            }
        }
        p_.write((ligne + QLatin1Char('\n')).toUtf8());
        QByteArray sortie;
        const auto fini = [&] {
            sortie += p_.readAllStandardOutput();
            return sortie.endsWith("end\n") || p_.state() == QProcess::NotRunning;
        };
        // Waited for in the loop as the program's own waits (no polling: the process's time is its answers').
        if (!fini()) {
            QEventLoop boucle;
            QTimer limite;
            limite.setSingleShot(true);
            QObject::connect(&limite, &QTimer::timeout, &boucle, &QEventLoop::quit);
            const QMetaObject::Connection lu = QObject::connect(&p_, &QProcess::readyReadStandardOutput, &boucle, [&] {
                if (fini()) boucle.quit();
            });
            const QMetaObject::Connection fin =
                QObject::connect(&p_, &QProcess::finished, &boucle, &QEventLoop::quit);
            limite.start(120s);
            if (!fini()) boucle.exec();
            QObject::disconnect(lu);
            QObject::disconnect(fin);
        }
        if (!fini()) {
            l.fautes << ou + QStringLiteral(": the reader did not end");
            p_.kill();
            p_.waitForFinished();
            return l;
        }
        const QStringList lignes = QString::fromUtf8(sortie).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!lignes.contains(QStringLiteral("end")))
            l.fautes << ou + QStringLiteral(": the reader failed: ") + lignes.join(QLatin1Char(' ')) +
                            QString::fromUtf8(p_.readAllStandardError());
        detail::analyser(ou, lignes, l);
        return l;
    }

    QProcess p_;
};

// A reader listening on the bus for what the program tells it has changed (lecteur.py --values): its lines
// ("value NAME\tVALUE", "state NAME\tSTATE\t0|1", "children NAME") as they come.
class EcouteBus {
public:
    EcouteBus()
    {
        p_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ORV_LECTEUR),
                                                      QString::number(QCoreApplication::applicationPid()),
                                                      QStringLiteral("--values")});
    }
    ~EcouteBus()
    {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(10000)) p_.kill();
        p_.waitForFinished();
    }
    // Whether it listens, within `limite`.
    bool ecoute(std::chrono::milliseconds limite = std::chrono::seconds(60))
    {
        return runUntil([&] { return lues().contains(QStringLiteral("listening")); }, limite);
    }
    // The lines heard so far.
    const QStringList& lues()
    {
        while (p_.canReadLine()) lignes_ << QString::fromUtf8(p_.readLine()).trimmed();
        return lignes_;
    }
    // Whether `ligne` is heard within `limite`.
    bool entendu(const QString& ligne, std::chrono::milliseconds limite = std::chrono::seconds(5))
    {
        return runUntil([&] { return lues().contains(ligne); }, limite);
    }
    // How many times `ligne` was heard.
    int fois(const QString& ligne) { return int(lues().count(ligne)); }
    void oublier() { lues(), lignes_.clear(); }
    std::string dit() { return (lues().join(QLatin1Char('|')) + QString::fromUtf8(p_.readAllStandardError())).toStdString(); }

private:
    QProcess p_;
    QStringList lignes_;
};

// The roles of what a user acts on or reads as a control: each needs a name.
inline bool controleNomme(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Canvas:
    case QAccessible::Grouping:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ProgressBar:
    case QAccessible::Dial:
    case QAccessible::Link:
    case QAccessible::ScrollBar:
        return true;
    default:
        return false;
    }
}

// The controls of one window that share a name and do the same, by their controls' names (sorted): the slide
// zoom's two resets each bring it back to 50; the function palette's close box and its « Fermer » button each
// hide it.
inline bool fontLeMeme(const QStringList& controles)
{
    static const QList<QStringList> memes{{QStringLiteral("Canvas42"), QStringLiteral("Canvas43")},
                                          {QStringLiteral("Canvas28"), QStringLiteral("FWPushbutton1")}};
    return memes.contains(controles);
}

// Whether a reader tells a control of role `r` apart from the others of its window by its name alone: a group
// is named by what its buttons change, a menu's item by its menu.
inline bool nomPropre(QAccessible::Role r)
{
    return controleNomme(r) && r != QAccessible::Grouping && r != QAccessible::MenuItem;
}

// A walk of the tree: `garder` chooses the items whose faults count (all when unset); `gardes` is how many of
// them it met, so a test can tell that it reached what it meant to read. Besides each item's faults, two controls
// of one window read by one name (but those that do the same) are a fault of that window.
struct LectureArbre {
    std::function<bool(QObject*)> garder;
    int gardes = 0;
    QStringList fautes;
    std::set<QAccessibleInterface*> vus;
    // The controls met under the window being walked, by the name a reader hears.
    std::map<QString, QStringList> parNom;

    // What a reader finds wrong under `i`, one line each, `chemin` the names of the items above.
    void parcourir(QAccessibleInterface* i, const QString& chemin)
    {
        if (!chemin.isEmpty()) return lire(i, chemin);
        parNom.clear();
        lire(i, chemin);
        const QString fenetre = i && i->isValid() ? i->text(QAccessible::Name) : QString();
        for (auto& [nom, controles] : parNom) {
            controles.sort();
            if (controles.size() > 1 && !fontLeMeme(controles))
                fautes << QStringLiteral(" / %1: %2 are all read \"%3\"").arg(fenetre, controles.join(QStringLiteral(", ")), nom);
        }
    }

private:
    // What `o` is among a window's controls: its control's name ("(i)" for one of an array), else, for a piece of
    // the toolkit's, the name of the control or the tool bar it lies in, " > ", and its own.
    static QString cleDuControle(QObject* o, const QString& nom)
    {
        if (!o || !o->isWidgetType()) return {};
        const auto cle = [](const fw::Control& c) {
            return c.Index() < 0 ? c.Name() : QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index());
        };
        auto* w = static_cast<QWidget*>(o);
        if (const fw::Control* c = fw::Control::fromWidget(w)) return cle(*c);
        for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
            if (const fw::Control* c = fw::Control::fromWidget(p)) return cle(*c) + QStringLiteral(" > ") + nom;
            if (qobject_cast<QToolBar*>(p)) return QStringLiteral("barre > ") + nom;
        }
        return {};
    }

    void lire(QAccessibleInterface* i, const QString& chemin)
    {
        if (!i || !i->isValid() || !vus.insert(i).second) return;
        const QAccessible::State s = i->state();
        if (s.invisible) return;
        const QAccessible::Role role = i->role();
        const QString nom = i->text(QAccessible::Name);
        const QString ici =
            chemin + QStringLiteral(" / ") +
            (nom.isEmpty() ? QStringLiteral("<%1 %2>").arg(int(role)).arg(i->object() ? i->object()->objectName() : QString())
                           : nom);
        const bool garde = !garder || garder(i->object());
        if (garde && garder) ++gardes;
        auto faute = [&](const QString& quoi) {
            if (garde) fautes << ici + QStringLiteral(": ") + quoi;
        };

        if (garde && nomPropre(role) && !nom.trimmed().isEmpty())
            if (const QString c = cleDuControle(i->object(), nom); !c.isEmpty()) parNom[nom] << c;
        if (role == QAccessible::Client) faute(QStringLiteral("a filler"));
        if (controleNomme(role) && nom.trimmed().isEmpty() && role != QAccessible::MenuItem) faute(QStringLiteral("no name"));
        if (role == QAccessible::MenuItem && nom.trimmed().isEmpty() && !i->object()) faute(QStringLiteral("no name"));
        if (QObject* o = i->object(); o && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (!w->isVisible()) faute(QStringLiteral("shown on the tree, hidden on screen"));
            if (bool(s.disabled) == w->isEnabled()) faute(QStringLiteral("enabled state differs"));
            if (!w->isWindow()) {
                const QRect dansFenetre(w->mapTo(w->window(), QPoint(0, 0)), w->size());
                if (!dansFenetre.intersects(w->window()->rect())) faute(QStringLiteral("outside its window"));
            }
            if (auto* c = qobject_cast<QComboBox*>(w); c && !c->currentText().isEmpty() && nom == c->currentText() &&
                                                        fw::Control::fromWidget(w))
                faute(QStringLiteral("a pop-up named by its value"));
        }
        // The rows of a list and a pop-up's choices are data, read as such.
        if (role == QAccessible::List || role == QAccessible::Tree || role == QAccessible::Table ||
            role == QAccessible::ComboBox)
            return;
        for (int k = 0; k < i->childCount(); ++k) {
            QAccessibleInterface* c = i->child(k);
            if (c && c->parent() != i && !fw::accessibility::isFiller(i) && (!garder || garder(c->object())))
                fautes << ici + QStringLiteral(": a child whose parent is another (") + c->text(QAccessible::Name) +
                              QStringLiteral(")");
            lire(c, ici);
        }
    }
};

// The faults a reader finds in the whole tree from the application's root, among the items `garder` keeps
// (all when unset); `gardes`, when given, receives how many kept items the walk met.
inline QStringList fautesDeLArbre(std::function<bool(QObject*)> garder = nullptr, int* gardes = nullptr)
{
    LectureArbre p;
    p.garder = std::move(garder);
    QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(qApp);
    if (!racine) return {QStringLiteral("no root")};
    for (int k = 0; k < racine->childCount(); ++k) p.parcourir(racine->child(k), QString());
    if (gardes) *gardes = p.gardes;
    return p.fautes;
}

}  // namespace orvtest::lecteur
