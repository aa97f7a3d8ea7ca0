#include "framework/ui/Dialogs.h"

#include "framework/graphics/Graphics.h"
#include "framework/threads/ThreadWork.h"
#include "framework/ui/Accessible.h"
#include "framework/ui/Gesture.h"
#include "framework/ui/InputHold.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>


#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

// A program (the test harness) may define this to hear of every dialog failure without linking a hook.
extern "C" __attribute__((weak)) void orvDialogFailure(const char* message);

namespace fw {

// ---------------------------------------------------------------------------------------------------------
// File types

namespace {

// Files here carry no type codes: the usual extensions of the codes the program names.
QStringList extensionsForMacType(const QString& macType)
{
    const QString t = macType.trimmed().toUpper();
    if (t == "AIFF" || t == "AIFC") return {"aif", "aiff", "aifc"};
    if (t == "WAVE") return {"wav"};
    if (t == "MPG3") return {"mp3"};
    if (t == "ULAW") return {"au", "snd"};
    if (t == "PICT") return {"pct", "pict"};
    if (t == "JPEG") return {"jpg", "jpeg"};
    if (t == "GIFF") return {"gif"};
    if (t == "PNGF") return {"png"};
    if (t == "BMP" || t == "BMPF") return {"bmp"};
    if (t == "TEXT") return {"txt"};
    if (t == "MOOV") return {"mov"};
    return {};
}

}  // namespace

QStringList FileType::extensionList() const
{
    QStringList out;
    for (QString e : Extensions.split(QRegularExpression("[\\s,;]+"), Qt::SkipEmptyParts)) {
        while (e.startsWith('.')) e.remove(0, 1);
        e = e.toLower();
        if (!e.isEmpty() && !out.contains(e)) out << e;
    }
    if (out.isEmpty()) out = extensionsForMacType(MacType);
    return out;
}

bool FileType::isFolderType() const
{
    return MacType.compare("fold", Qt::CaseInsensitive) == 0;
}

bool FileType::matches(const std::filesystem::path& path) const
{
    std::error_code ec;
    const bool isDir = std::filesystem::is_directory(path, ec);
    if (isDir != isFolderType()) {
        // A path that does not exist yet (a save target) is judged by its name only.
        if (std::filesystem::exists(path, ec)) return false;
    }
    QString name = QString::fromStdString(path.filename().string());
    if (name.isEmpty()) name = QString::fromStdString(path.parent_path().filename().string());
    const QStringList exts = extensionList();
    if (exts.isEmpty()) return !isFolderType() || isDir;
    for (const QString& e : exts)
        if (name.endsWith("." + e, Qt::CaseInsensitive) && name.size() > e.size() + 1) return true;
    if (!isFolderType() || !isDir || PackageEntries.isEmpty()) return false;
    for (const QString& entree : PackageEntries)
        if (!std::filesystem::is_regular_file(path / entree.toStdString(), ec)) return false;
    return true;
}

void FileTypeSet::Append(const FileType& type)
{
    for (FileType& t : types_) {
        if (t.Name.compare(type.Name, Qt::CaseInsensitive) == 0) {
            t = type;
            return;
        }
    }
    types_.push_back(type);
}

const FileType* FileTypeSet::find(const QString& name) const
{
    for (const FileType& t : types_)
        if (t.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString FileTypeSet::All() const
{
    QString out;
    for (const FileType& t : types_) out += t.Name + ";";
    return out;
}

FileTypeSet& registeredFileTypes()
{
    static FileTypeSet set;
    return set;
}

void registerFileType(const FileType& type)
{
    registeredFileTypes().Append(type);
}

std::vector<FileType> resolveFilter(const QString& filter)
{
    std::vector<FileType> out;
    for (const QString& name : filter.split(';', Qt::SkipEmptyParts)) {
        if (const FileType* t = registeredFileTypes().find(name)) out.push_back(*t);
    }
    return out;
}

bool filterAccepts(const QString& filter, const std::filesystem::path& path)
{
    if (filter.trimmed().isEmpty()) return true;
    for (const FileType& t : resolveFilter(filter))
        if (t.matches(path)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// The service

QString dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message";
    case DialogKind::OpenFile: return "open file";
    case DialogKind::SaveFile: return "save file";
    case DialogKind::SelectFolder: return "select folder";
    case DialogKind::Color: return "colour";
    case DialogKind::PageSetup: return "page setup";
    case DialogKind::Print: return "print";
    }
    return "dialog";
}

DialogAnswer DialogAnswer::pressButton(int msgBoxCode)
{
    DialogAnswer a;
    a.type = Type::ButtonCode;
    a.code = msgBoxCode;
    return a;
}

DialogAnswer DialogAnswer::press(DialogButton button)
{
    DialogAnswer a;
    a.type = Type::ButtonRole;
    a.role = button;
    return a;
}

DialogAnswer DialogAnswer::pressCaption(const QString& caption)
{
    DialogAnswer a;
    a.type = Type::ButtonCaption;
    a.caption = caption;
    return a;
}

DialogAnswer DialogAnswer::choosePath(const std::filesystem::path& path)
{
    DialogAnswer a;
    a.type = Type::Path;
    a.path = path;
    return a;
}

DialogAnswer DialogAnswer::chooseColor(const QColor& color)
{
    DialogAnswer a;
    a.type = Type::Color;
    a.color = color;
    return a;
}

DialogAnswer DialogAnswer::accept()
{
    DialogAnswer a;
    a.type = Type::Accept;
    return a;
}

DialogAnswer DialogAnswer::printTo(const std::filesystem::path& pdf)
{
    DialogAnswer a;
    a.type = Type::Accept;
    a.path = pdf;
    return a;
}

DialogAnswer DialogAnswer::cancel()
{
    return DialogAnswer{};
}

namespace {

// The dialogs of the toolkit execOver runs, and the commands that wait for them to go.
struct OverDialogs {
    int shown = 0;
    bool waiting = false;  // closed for a command, which has not run yet
    std::vector<std::function<void()>> then;
};

OverDialogs& overDialogs()
{
    static OverDialogs s;
    return s;
}

struct ServiceState {
    std::deque<DialogAnswer> queue;
    std::vector<DialogRecord> history;
    QStringList failures;
    int unanswered = 0;
    std::optional<bool> testMode;
    DialogService::FailureHook hook;
};

ServiceState& state()
{
    static ServiceState s;
    return s;
}

void fail(const QString& message)
{
    ServiceState& s = state();
    s.failures << message;
    std::fprintf(stderr, "dialog failure: %s\n", message.toLocal8Bit().constData());
    // A test that watches failures itself sets a hook; otherwise the test program's reporter (if linked) sees it.
    if (s.hook)
        s.hook(message);
    else if (orvDialogFailure)
        orvDialogFailure(message.toUtf8().constData());
}

QString describe(const DialogRecord& r)
{
    QString d = dialogKindName(r.kind) + " dialog";
    if (!r.title.isEmpty()) d += " \"" + r.title + "\"";
    if (!r.text.isEmpty()) d += ": " + r.text;
    if (!r.buttons.isEmpty()) d += " [" + r.buttons.join(", ") + "]";
    return d;
}

}  // namespace

void DialogService::answerNext(const DialogAnswer& answer)
{
    state().queue.push_back(answer);
}

std::size_t DialogService::pendingAnswers()
{
    return state().queue.size();
}

bool DialogService::testMode()
{
    if (state().testMode) return *state().testMode;
    static const bool offscreen = qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
    return offscreen || QGuiApplication::platformName() == "offscreen";
}

void DialogService::setTestMode(std::optional<bool> on)
{
    state().testMode = on;
}

int DialogService::unansweredCount()
{
    return state().unanswered;
}

const QStringList& DialogService::failures()
{
    return state().failures;
}

const std::vector<DialogRecord>& DialogService::history()
{
    return state().history;
}

const DialogRecord* DialogService::lastRecord()
{
    return state().history.empty() ? nullptr : &state().history.back();
}

void DialogService::setFailureHook(FailureHook hook)
{
    state().hook = std::move(hook);
}

void DialogService::reset()
{
    ServiceState& s = state();
    s.queue.clear();
    s.history.clear();
    s.failures.clear();
    s.unanswered = 0;
    forgetChooserFolder();
}

std::optional<DialogAnswer> DialogService::take(DialogRecord record)
{
    ServiceState& s = state();
    if (ThreadWork::stopping()) {
        record.answered = true;
        record.result = QStringLiteral("cancel");
        s.history.push_back(std::move(record));
        return DialogAnswer::cancel();
    }
    if (!s.queue.empty()) {
        record.answered = true;
        s.history.push_back(std::move(record));
        DialogAnswer a = s.queue.front();
        s.queue.pop_front();
        return a;
    }
    record.answered = false;
    const QString what = describe(record);
    s.history.push_back(std::move(record));
    if (!testMode()) return std::nullopt;
    ++s.unanswered;
    fail("unanswered " + what);
    setLastResult("cancel");
    return DialogAnswer::cancel();
}

namespace {

// The event loops running as a pop-up opened, kept on it: a menu run by its caller (QMenu::exec, a tool button's)
// runs a loop of its own, inside the one it opened from.
const char* const kOpenedAtLoop = "fwOpenedAtLoop";

// Closes the pop-ups up, the latest first; the loops running as the first of them opened.
int closePopups()
{
    int level = QThread::currentThread()->loopLevel();
    for (QWidget* p = QApplication::activePopupWidget(), *before = nullptr; p && p != before;
         before = p, p = QApplication::activePopupWidget()) {
        bool known = false;
        const int at = p->property(kOpenedAtLoop).toInt(&known);
        if (known) level = std::min(level, at);
        p->close();
    }
    return level;
}

// Runs `then` from the event loop once no more loops than `level` run: a menu's loop closed has returned to its
// caller, who has had its answer (no choice).
void onceBackTo(int level, std::function<void()> then)
{
    if (QThread::currentThread()->loopLevel() <= level) {
        then();
        return;
    }
    // A timer, not a posted call: the loop that is ending must get to its end before it comes again.
    QTimer::singleShot(5, qApp, [level, then = std::move(then)]() mutable { onceBackTo(level, std::move(then)); });
}

}  // namespace

namespace {

// The toolkit's dialog up that holds the input now (the question a dialog asks inside its own loop before the
// dialog), else any other still up; null for none.
QDialog* innermostDialog()
{
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->isVisible() && d->isModal())
        return d;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) return d;
    return nullptr;
}

// Closes `d` as its cancel closes it. A name being typed into one of its lists (a chooser's file renamed, its new
// folder named) is given up as Escape in it gives it up: the editor would hand it in as it loses the keyboard.
// A message box goes as its close box makes it go, by its escape button (its « Non », « Annuler », its only
// button), which its caller reads: a box rejected has no button pressed, and the toolkit's callers take that for
// no « Non » (the chooser deletes the file, the print dialog replaces it). One with no escape button, which
// refuses that close, is rejected.
void closeAsCancel(QDialog& d)
{
    for (QAbstractItemView* v : d.findChildren<QAbstractItemView*>()) {
        const QModelIndex i = v->currentIndex();
        QWidget* editeur = i.isValid() ? v->indexWidget(i) : nullptr;
        if (QAbstractItemDelegate* delegue = editeur ? v->itemDelegateForIndex(i) : nullptr)
            emit delegue->closeEditor(editeur, QAbstractItemDelegate::RevertModelCache);
    }
    if (qobject_cast<QMessageBox*>(&d)) d.close();
    if (d.isVisible()) d.reject();
}

}  // namespace

void DialogService::closeShownDialogs()
{
    // Their pop-ups first (a menu's loop inside the dialog's would hold it), the latest first.
    closePopups();
    // The innermost first: a question a dialog asks inside its own loop is answered before the dialog goes (each
    // hides as it closes, and the one under it holds the input then). Bounded: one that stayed is left up.
    for (int n = 0; n < 64; ++n) {
        QDialog* d = innermostDialog();
        if (!d) break;
        closeAsCancel(*d);
        if (d->isVisible()) break;
    }
}

bool toolkitDialogUp()
{
    return overDialogs().shown > 0;
}

bool dialogsClosedForCommand()
{
    return overDialogs().waiting;
}

bool closeDialogsThen(std::function<void()> then)
{
    OverDialogs& s = overDialogs();
    if (s.shown == 0) return false;
    s.waiting = true;
    s.then.push_back(std::move(then));
    DialogService::closeShownDialogs();
    return true;
}

void DialogService::setLastResult(const QString& result)
{
    if (!state().history.empty()) state().history.back().result = result;
}

void DialogService::mismatch(const QString& message)
{
    const DialogRecord* r = lastRecord();
    fail(message + (r ? " (" + describe(*r) + ")" : QString()));
    setLastResult("cancel");
}

namespace {

bool expectType(const DialogAnswer& a, std::initializer_list<DialogAnswer::Type> types, const char* wanted)
{
    for (DialogAnswer::Type t : types)
        if (a.type == t) return true;
    DialogService::mismatch(QString("reply does not fit: expected %1").arg(wanted));
    return false;
}

// The toolkit's dialog up that `w` is part of: its own window, or the one a pop-up of it (a chooser's completion
// list, a combo's list, a menu) opened over; null for none, or for a window of the program's.
QDialog* toolkitDialogOf(QWidget* w)
{
    QWidget* top = w->window();
    // A pop-up's parent leads to what opened it; one of none (a completion list) opened over the modal dialog.
    for (int depth = 0; top && top->windowType() == Qt::Popup && depth < 16; ++depth)
        top = top->parentWidget() ? top->parentWidget()->window() : QApplication::activeModalWidget();
    auto* d = qobject_cast<QDialog*>(top);
    return d && d->isVisible() && !Window::fromWidget(d) ? d : nullptr;
}

// The property of a toolkit's dialog that holds the window system's time it showed from, once it is on screen.
constexpr const char* kShownAt = "fwDialogShownAt";

// The item over every window of the key typed, chosen as the key chooses it, looked up again as it runs (the bar
// may have changed meanwhile).
void chooseLater(const QKeyEvent* k)
{
    const auto choisir = [key = k->key(), modifiers = k->modifiers()] {
        const QKeyEvent again(QEvent::KeyPress, key, modifiers);
        MenuBar* b = Window::programMenuBar();
        if (MenuItem* m = b ? b->itemOverEveryWindow(&again) : nullptr; m && MenuBar::usable(*m)) m->choose();
    };
    if (closeDialogsThen(choisir)) return;
    // Over a pop-up of the program's alone: it goes as Escape makes it go, and the item is chosen once the loop
    // of a menu its caller ran has returned.
    onceBackTo(closePopups(), choisir);
}

// The keys typed into one of the toolkit's dialogs or a pop-up of it, or into a pop-up of the program's (a
// pop-up menu's list, a menu a control or the tool bar shows): the dialog and the pop-up are top-level windows
// of their own, whose keys no window of the program sees, so they are taken on their way in.
// - The keys of the program's items over every window (its text fields use none of them): the dialog goes as its
//   Cancel makes it go, a pop-up as Escape makes it go, and the item is chosen once their callers have that
//   answer.
// - A held key's repeats, when its press came to another window (the one whose command opened the dialog): the
//   dialog never hears them, as the program's windows push no button at a repeat.
// - The keys typed before it showed (typed ahead while the command that raised it ran): the dialog is answered
//   only by a key pressed while the user can see it, and the release of a key so dropped goes with it.
class DialogKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type == QEvent::Expose && o->isWindowType() && overDialogs().shown > 0) {
            noteShown(static_cast<QWindow*>(o));
            return false;
        }
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
            o->isWidgetType() && overDialogs().shown > 0 && e->spontaneous())
            if (QDialog* d = toolkitDialogOf(static_cast<QWidget*>(o)); d && typedAhead(*d, static_cast<QKeyEvent*>(e))) {
                e->accept();
                return true;
            }
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
            !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        QDialog* d = overDialogs().shown > 0 ? toolkitDialogOf(w) : nullptr;
        if (!d && (w->window()->windowType() != Qt::Popup || !QApplication::activePopupWidget())) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (d && type != QEvent::ShortcutOverride && Keyboard::repeatFromElsewhere(k, d->windowHandle())) return true;
        if (type == QEvent::KeyRelease) return false;
        MenuBar* bar = Window::programMenuBar();
        MenuItem* item = bar ? bar->itemOverEveryWindow(k) : nullptr;
        if (!item || !MenuBar::usable(*item)) return false;
        // The key is the program's: no shortcut of the dialog takes it first.
        if (type == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (Keyboard::isRepeat(k) && item->keyRepeat() == KeyRepeat::Once) return true;
        chooseLater(k);
        return true;
    }

private:
    // Keys whose press was dropped as typed ahead, by the toolkit's code, till their release.
    QSet<int> dropped_;

    // The first time one of the toolkit's dialogs is on the screen: the time it shows from.
    static void noteShown(QWindow* w)
    {
        if (!w->isExposed()) return;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(t);
            if (!d || d->windowHandle() != w || Window::fromWidget(d) || d->property(kShownAt).isValid()) continue;
            d->setProperty(kShownAt, Keyboard::serverTime());
            return;
        }
    }
    bool typedAhead(QDialog& d, const QKeyEvent* k)
    {
        // Only the keys the X server sent carry its time (with the key's code on its keyboard); others carry
        // another clock or none.
        if (k->nativeScanCode() == 0 || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
        if (k->type() == QEvent::KeyRelease) return dropped_.remove(k->key());
        const QVariant depuis = d.property(kShownAt);
        const bool avant = !depuis.isValid() || k->timestamp() < depuis.toULongLong();
        if (avant && k->type() == QEvent::KeyPress) dropped_.insert(k->key());
        return avant;
    }
};

void installDialogKeys()
{
    static bool installed = false;
    QCoreApplication* a = QCoreApplication::instance();
    if (installed || !a) return;
    installed = true;
    a->installEventFilter(new DialogKeys(a));
}

// Each pop-up's opening, watched from the start: the loops running then are kept on it, and the keys typed
// into it are heard from then on. (The keys' filter is put in at that time, as at a dialog's, so that it hears
// them before the keyboard's tracker does.)
class PopupOpenings : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->windowType() == Qt::Popup) {
            o->setProperty(kOpenedAtLoop, QThread::currentThread()->loopLevel());
            installDialogKeys();
        }
        return false;
    }
};

void watchPopupOpenings()
{
    if (QCoreApplication* a = QCoreApplication::instance()) a->installEventFilter(new PopupOpenings(a));
}
Q_COREAPP_STARTUP_FUNCTION(watchPopupOpenings)

// The window a dialog opened without one stands over: the program's window that has the keyboard as it opens
// (the one whose command opened it, a dialog under a dialog), so that a window manager, which gives the keyboard
// to the dialog's transient parent as the dialog goes, gives it back there before the next key; else the window
// that owns the program's windows (Window::DefaultOwner), else the front window. The window system may still
// name a window that was closed a moment ago as the active one, and a window that stands alone, not full screen,
// keeps the keyboard while it goes in front of the owner that replaces it (the start window, fading out as the
// main window comes in behind it): neither is stood over. A pop-up is no window to stand over either.
QWidget* defaultParent()
{
    Window* owner = Window::DefaultOwner ? Window::DefaultOwner() : nullptr;
    if (owner && !owner->Visible()) owner = nullptr;
    QWidget* active = QApplication::activeWindow();
    const Window* fenetre = active ? Window::fromWidget(active) : nullptr;
    const bool partante =
        fenetre && (fenetre->isClosed() || (fenetre->StandsAlone() && !fenetre->FullScreen() && owner && fenetre != owner));
    if (active && active->isVisible() && active->windowType() != Qt::Popup && !partante) return active;
    if (owner) return owner->widget();
    Window* front = Window::frontmost();
    return front ? front->widget() : nullptr;
}

// Gives the keyboard back to `w` once a dialog over it went, unless it went too, or another modal window holds it.
void rendreClavier(QWidget* w)
{
    if (!w || !w->isVisible() || w->windowType() == Qt::Popup) return;
    if (QWidget* modale = QApplication::activeModalWidget(); modale && modale != w) return;
    if (Window* fenetre = Window::fromWidget(w); fenetre && fenetre->widget() == w)
        fenetre->activate();
    else
        w->activateWindow();
}

// Runs a dialog over the window `over`. The dialog is nobody's child: a window closed and deleted while it is
// up would delete it inside its own loop, and its owner would free it a second time when the loop returns.
// `over` is its transient parent, which places it over that window, keeps it in front of it and, for a sheet,
// makes it modal to that window alone; that link goes by itself with the window.
int execOver(QDialog& dlg, QWidget* over, bool sheet = false)
{
    QWidget* top = over ? over->window() : nullptr;
    dlg.winId();
    if (top) {
        top->winId();
        if (QWindow* mine = dlg.windowHandle()) mine->setTransientParent(top->windowHandle());
    }
    dlg.setWindowModality(sheet && top ? Qt::WindowModal : Qt::ApplicationModal);
    OverDialogs& s = overDialogs();
    // A command closed the dialogs up and waits for their callers to hear it: one asked for now is cancelled.
    if (s.waiting) return QDialog::Rejected;
    installDialogKeys();
    // The window that had the keyboard when the dialog came (the one whose command opened it) takes it back as
    // the dialog goes: nothing would give it to that window without a window manager, and a manager gives it to
    // the dialog's transient parent, which is another window where the caller named one.
    const QPointer<QWidget> clavier = QApplication::activeWindow() ? QApplication::activeWindow() : top;
    ++s.shown;
    // Shown again, it shows from the time it is on screen again.
    dlg.setProperty(kShownAt, QVariant());
    // From its answer until its caller has it, the user's input waits: a key typed at once after a box's
    // « Supprimer » acts once the caller has gone on, never on the window under it as it was before the answer.
    std::unique_ptr<InputHold> jusquAuRetour;
    const QMetaObject::Connection fin = QObject::connect(&dlg, &QDialog::finished, [&jusquAuRetour] {
        if (!jusquAuRetour) jusquAuRetour = std::make_unique<InputHold>();
    });
    const int result = dlg.exec();
    QObject::disconnect(fin);
    rendreClavier(clavier);
    // The gesture that opened it may end now, once its handler has taken the answer.
    Gesture::dialogReturned();
    if (--s.shown == 0 && s.waiting)
        QTimer::singleShot(0, qApp, [] {
            OverDialogs& after = overDialogs();
            after.waiting = false;
            for (std::function<void()>& f : std::exchange(after.then, {})) f();
        });
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Message boxes

namespace {

struct BoxButton {
    int code;
    QString caption;
    QMessageBox::ButtonRole role;
};

// A standard button's caption in the interface's language, as Qt's translations give it, without the
// keyboard mark ("&Oui" is shown and recorded as "Oui").
QString standardCaption(const char* source)
{
    QString t = QCoreApplication::translate("QPlatformTheme", source);
    static const QRegularExpression mark(QStringLiteral("&(?!&)"));
    return t.remove(mark);
}

std::vector<BoxButton> msgBoxButtons(int set)
{
    using R = QMessageBox::ButtonRole;
    const auto b = [](int code, const char* source, R role) { return BoxButton{code, standardCaption(source), role}; };
    switch (set) {
    case 1: return {b(1, "OK", R::AcceptRole), b(2, "Cancel", R::RejectRole)};
    case 2: return {b(3, "Abort", R::RejectRole), b(4, "Retry", R::AcceptRole), b(5, "Ignore", R::AcceptRole)};
    case 3: return {b(6, "&Yes", R::YesRole), b(7, "&No", R::NoRole), b(2, "Cancel", R::RejectRole)};
    case 4: return {b(6, "&Yes", R::YesRole), b(7, "&No", R::NoRole)};
    case 5: return {b(4, "Retry", R::AcceptRole), b(2, "Cancel", R::RejectRole)};
    default: return {b(1, "OK", R::AcceptRole)};
    }
}

// What Esc gives: Cancel when there is one, else No, else Abort, else OK.
int msgBoxEscape(const std::vector<BoxButton>& buttons)
{
    for (int wanted : {2, 7, 3, 1})
        for (const BoxButton& b : buttons)
            if (b.code == wanted) return wanted;
    return buttons.front().code;
}

// Messages are plain text (a file name with "<" must not turn into markup); the old Mac broke lines with CR.
QString shownText(QString text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

QMessageBox::Icon qtIcon(int kind)
{
    switch (kind) {
    case 0: return QMessageBox::Information;
    case 1: return QMessageBox::Warning;
    case 2: return QMessageBox::Critical;
    case 3: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

// The title a box gives the window system and a reader: its own, else its message on one line (the reader
// would read the message as its name, the window system the program's name).
QString boxTitle(const QString& title, const QString& text)
{
    return title.trimmed().isEmpty() ? shownText(text).simplified() : title;
}

// The row that holds a box's buttons is a panel to a reader, met before them: named by what it holds.
void nameAnswers(QMessageBox& box)
{
    if (auto* row = box.findChild<QDialogButtonBox*>())
        row->setAccessibleName(accessibility::partName(accessibility::Part::BoxAnswers));
}

}  // namespace

int MsgBox(const QString& text, int buttons, const QString& title)
{
    const std::vector<BoxButton> set = msgBoxButtons(buttons & 0x7);
    int icon = -1;
    switch (buttons & 0x70) {
    case 16: icon = 2; break;
    case 32: icon = 3; break;
    case 48: icon = 1; break;
    case 64: icon = 0; break;
    default: break;
    }
    const std::size_t defaultIndex = std::min<std::size_t>((buttons >> 8) & 0x3, set.size() - 1);

    DialogRecord rec;
    rec.kind = DialogKind::Message;
    rec.title = title;
    rec.text = text;
    rec.icon = icon;
    for (const BoxButton& b : set) rec.buttons << b.caption;

    auto captionOf = [&](int code) {
        for (const BoxButton& b : set)
            if (b.code == code) return b.caption;
        return QString();
    };

    if (std::optional<DialogAnswer> a = DialogService::take(rec)) {
        int code = 0;
        if (a->type == DialogAnswer::Type::Cancel) {
            code = msgBoxEscape(set);
        } else if (a->type == DialogAnswer::Type::ButtonCode) {
            if (!captionOf(a->code).isEmpty()) code = a->code;
        } else if (a->type == DialogAnswer::Type::ButtonCaption) {
            for (const BoxButton& b : set)
                if (b.caption.compare(a->caption, Qt::CaseInsensitive) == 0) code = b.code;
        } else {
            expectType(*a, {DialogAnswer::Type::ButtonCode}, "a button");
            return msgBoxEscape(set);
        }
        if (code == 0) {
            DialogService::mismatch("reply names a button the message box does not have");
            return msgBoxEscape(set);
        }
        DialogService::setLastResult(captionOf(code));
        return code;
    }

    QMessageBox box(qtIcon(icon), boxTitle(title, text), shownText(text), QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    nameAnswers(box);
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (std::size_t i = 0; i < set.size(); ++i) {
        QPushButton* b = box.addButton(set[i].caption, set[i].role);
        made.emplace_back(b, set[i].code);
        if (i == defaultIndex) box.setDefaultButton(b);
        if (set[i].code == msgBoxEscape(set)) box.setEscapeButton(b);
    }
    execOver(box, defaultParent());
    int code = msgBoxEscape(set);
    for (auto& [b, c] : made)
        if (box.clickedButton() == b) code = c;
    DialogService::setLastResult(captionOf(code));
    return code;
}

MessageDialog::MessageDialog()
{
    ActionButton.Caption = standardCaption("OK");
    ActionButton.Default = true;
    CancelButton.Caption = standardCaption("Cancel");
    CancelButton.Visible = false;
    CancelButton.Cancel = true;
    AlternateActionButton.Caption = standardCaption("Don't Save");
    AlternateActionButton.Visible = false;
}

MessageDialogButton* MessageDialog::ShowModal()
{
    return run(defaultParent(), false);
}

MessageDialogButton* MessageDialog::ShowModal(Window& over)
{
    return run(over.widget(), false);
}

MessageDialogButton* MessageDialog::ShowModalWithin(QWidget* parent)
{
    return run(parent, true);
}

MessageDialogButton* MessageDialog::ShowModalWithin(Window& window)
{
    return run(window.widget(), true);
}

MessageDialogButton* MessageDialog::byRole(DialogButton role)
{
    switch (role) {
    case DialogButton::Action: return &ActionButton;
    case DialogButton::Cancel: return &CancelButton;
    case DialogButton::Alternate: return &AlternateActionButton;
    }
    return &ActionButton;
}

// Esc presses the visible button marked Cancel; with none, the dialog gives its cancel button back (as a
// dialog closed without a choice), never the action.
MessageDialogButton* MessageDialog::cancelTarget()
{
    for (MessageDialogButton* b : {&CancelButton, &AlternateActionButton, &ActionButton})
        if (b->Visible && b->Cancel) return b;
    return &CancelButton;
}

MessageDialogButton* MessageDialog::run(QWidget* parent, bool sheet)
{
    // Shown in the platform's order: action, then alternate, then cancel.
    std::vector<MessageDialogButton*> shown;
    for (MessageDialogButton* b : {&ActionButton, &AlternateActionButton, &CancelButton})
        if (b->Visible) shown.push_back(b);

    DialogRecord rec;
    rec.kind = DialogKind::Message;
    rec.title = Title;
    rec.text = Message;
    rec.explanation = Explanation;
    rec.icon = Icon;
    for (MessageDialogButton* b : shown) rec.buttons << b->Caption;

    if (std::optional<DialogAnswer> a = DialogService::take(rec)) {
        MessageDialogButton* pressed = nullptr;
        switch (a->type) {
        case DialogAnswer::Type::Cancel: pressed = cancelTarget(); break;
        case DialogAnswer::Type::ButtonRole: pressed = byRole(a->role); break;
        case DialogAnswer::Type::ButtonCaption:
            for (MessageDialogButton* b : shown)
                if (b->Caption.compare(a->caption, Qt::CaseInsensitive) == 0) pressed = b;
            break;
        case DialogAnswer::Type::ButtonCode:
            // MsgBox codes map to the roles: OK/Yes the action, Cancel the cancel, No the alternate.
            if (a->code == 1 || a->code == 6) pressed = &ActionButton;
            else if (a->code == 2) pressed = &CancelButton;
            else if (a->code == 7) pressed = &AlternateActionButton;
            break;
        default: expectType(*a, {DialogAnswer::Type::ButtonRole}, "a button"); return cancelTarget();
        }
        if (a->type != DialogAnswer::Type::Cancel && (!pressed || !pressed->Visible)) {
            DialogService::mismatch("reply presses a button the message dialog does not show");
            return cancelTarget();
        }
        DialogService::setLastResult(pressed->Caption);
        return pressed;
    }

    QMessageBox box(qtIcon(Icon), boxTitle(Title, Message), shownText(Message), QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    nameAnswers(box);
    // The informative line guesses its format; an explicit rich text of the escaped words shows them as written.
    if (!Explanation.isEmpty())
        box.setInformativeText("<qt>" + shownText(Explanation).toHtmlEscaped().replace('\n', "<br>") + "</qt>");
    std::vector<std::pair<QAbstractButton*, MessageDialogButton*>> made;
    for (MessageDialogButton* b : shown) {
        const QMessageBox::ButtonRole role = b == &ActionButton ? QMessageBox::AcceptRole
                                             : b == &CancelButton ? QMessageBox::RejectRole
                                                                  : QMessageBox::DestructiveRole;
        QPushButton* qb = box.addButton(b->Caption, role);
        made.emplace_back(qb, b);
        if (b->Default) box.setDefaultButton(qb);
        if (b->Cancel) box.setEscapeButton(qb);
    }
    execOver(box, parent, sheet);
    MessageDialogButton* pressed = cancelTarget();
    for (auto& [qb, b] : made)
        if (box.clickedButton() == qb) pressed = b;
    DialogService::setLastResult(pressed->Caption);
    return pressed;
}

// ---------------------------------------------------------------------------------------------------------
// File and folder choosers

namespace {

std::filesystem::path& lastFolder()
{
    static std::filesystem::path p;
    return p;
}

}  // namespace

std::filesystem::path chooserStartFolder(const std::filesystem::path& preferred)
{
    std::error_code ec;
    for (const std::filesystem::path& p :
         {lastFolder(), preferred,
          std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString()),
          std::filesystem::path(QDir::homePath().toStdString())})
        if (!p.empty() && std::filesystem::is_directory(p, ec)) return p;
    return std::filesystem::path(QDir::homePath().toStdString());
}

void forgetChooserFolder() { lastFolder().clear(); }

namespace {

QString qtNameFilter(const QString& filter)
{
    QStringList parts;
    QStringList names, all;
    for (const FileType& t : resolveFilter(filter)) {
        QStringList globs;
        for (const QString& e : t.extensionList()) globs << "*." + e;
        if (globs.isEmpty()) globs << "*";
        all << globs;
        names << t.Name;
        parts << QString("%1 (%2)").arg(t.Name, globs.join(' '));
    }
    // Every type at once first, named by its types (no word of any language).
    if (parts.size() > 1) parts.prepend(QString("%1 (%2)").arg(names.join(", "), all.join(' ')));
    return parts.join(";;");
}

bool filterHasFolderType(const QString& filter)
{
    for (const FileType& t : resolveFilter(filter))
        if (t.isFolderType()) return true;
    return false;
}

bool isFolder(const std::filesystem::path& p)
{
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

// Given a folder that is not there, Qt's chooser would open its parent with the missing name typed in as the
// file's name: a chooser always opens on a folder that exists.
std::filesystem::path startFolder(const std::filesystem::path& wanted)
{
    if (isFolder(wanted)) return wanted;
    return chooserStartFolder({});
}

// The folder the user chose from, where the next chooser of the run opens.
void noteChosen(const std::filesystem::path& chosen, bool folderItself)
{
    const std::filesystem::path folder = folderItself ? chosen : chosen.parent_path();
    if (isFolder(folder)) lastFolder() = folder;
}

// Takes a queued path reply for a chooser; nullopt when cancelled or not fitting.
std::optional<std::optional<FolderItem>> queuedPath(DialogRecord rec)
{
    std::optional<DialogAnswer> a = DialogService::take(std::move(rec));
    if (!a) return std::nullopt;  // show the real dialog
    if (a->type == DialogAnswer::Type::Cancel) {
        DialogService::setLastResult("cancel");
        return std::optional<FolderItem>{};
    }
    if (!expectType(*a, {DialogAnswer::Type::Path}, "a path") || a->path.empty())
        return std::optional<FolderItem>{};
    DialogService::setLastResult(QString::fromStdString(a->path.string()));
    return std::optional<FolderItem>{FolderItem(a->path)};
}

std::optional<FolderItem> fromQt(const QString& chosen)
{
    if (chosen.isEmpty()) {
        DialogService::setLastResult("cancel");
        return std::nullopt;
    }
    DialogService::setLastResult(chosen);
    return FolderItem(std::filesystem::path(chosen.toStdString()));
}

// A chooser's answer, the folder it came from noted for the next chooser.
std::optional<FolderItem> noted(std::optional<FolderItem> chosen, bool folderItself = false)
{
    if (chosen) noteChosen(chosen->path(), folderItself);
    return chosen;
}

}  // namespace

std::optional<FolderItem> OpenDialog::ShowModal()
{
    return ShowModalWithin(defaultParent());
}

std::optional<FolderItem> OpenDialog::ShowModalWithin(Window& window)
{
    return ShowModalWithin(window.widget());
}

std::optional<FolderItem> OpenDialog::ShowModalWithin(QWidget* parent)
{
    DialogRecord rec;
    rec.kind = DialogKind::OpenFile;
    rec.title = Title;
    rec.text = PromptText;
    rec.filter = Filter;
    rec.initialDirectory = startFolder(InitialDirectory);
    if (auto q = queuedPath(rec)) {
        // The real dialog offers only what the filter admits.
        if (*q && !filterAccepts(Filter, (*q)->path())) {
            DialogService::mismatch("chosen path is not admitted by the filter \"" + Filter + "\"");
            return std::nullopt;
        }
        return noted(*q);
    }

    QFileDialog dlg(nullptr, Title.isEmpty() ? PromptText : Title,
                    QString::fromStdString(rec.initialDirectory.string()));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (filterHasFolderType(Filter)) {
        // Packages are folders: choose the folder itself.
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dlg.setFileMode(QFileDialog::ExistingFile);
        const QString nf = qtNameFilter(Filter);
        if (!nf.isEmpty()) dlg.setNameFilter(nf);
    }
    for (;;) {
        if (execOver(dlg, parent) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return fromQt(QString());
        const QString chosen = dlg.selectedFiles().front();
        if (filterAccepts(Filter, chosen.toStdString())) return noted(fromQt(chosen));
        if (!RefusedText.isEmpty()) MsgBox(RefusedText + QStringLiteral("\r\r") + chosen, 48);
    }
}

std::optional<FolderItem> SaveAsDialog::ShowModal()
{
    return ShowModalWithin(defaultParent());
}

std::optional<FolderItem> SaveAsDialog::ShowModalWithin(Window& window)
{
    return ShowModalWithin(window.widget());
}

std::optional<FolderItem> SaveAsDialog::ShowModalWithin(QWidget* parent)
{
    DialogRecord rec;
    rec.kind = DialogKind::SaveFile;
    rec.title = Title;
    rec.text = PromptText;
    rec.filter = Filter;
    rec.suggestedName = SuggestedFileName;
    rec.initialDirectory = startFolder(InitialDirectory);
    if (auto q = queuedPath(rec)) return noted(*q);

    QFileDialog dlg(nullptr, Title.isEmpty() ? PromptText : Title,
                    QString::fromStdString(rec.initialDirectory.string()));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    const QString nf = qtNameFilter(Filter);
    if (!nf.isEmpty()) dlg.setNameFilter(nf);
    // A name typed without its extension gets the first one the filter names.
    const std::vector<FileType> types = resolveFilter(Filter);
    if (!types.empty() && !types.front().isFolderType() && !types.front().extensionList().isEmpty())
        dlg.setDefaultSuffix(types.front().extensionList().front());
    if (!SuggestedFileName.isEmpty()) dlg.selectFile(SuggestedFileName);
    if (execOver(dlg, parent) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return fromQt(QString());
    return noted(fromQt(dlg.selectedFiles().front()));
}

std::optional<FolderItem> SelectFolderDialog::ShowModal()
{
    return ShowModalWithin(defaultParent());
}

std::optional<FolderItem> SelectFolderDialog::ShowModalWithin(Window& window)
{
    return ShowModalWithin(window.widget());
}

std::optional<FolderItem> SelectFolderDialog::ShowModalWithin(QWidget* parent)
{
    DialogRecord rec;
    rec.kind = DialogKind::SelectFolder;
    rec.title = Title;
    rec.text = PromptText;
    rec.initialDirectory = startFolder(InitialDirectory);
    if (auto q = queuedPath(rec)) return noted(*q, true);

    QFileDialog dlg(nullptr, Title.isEmpty() ? PromptText : Title,
                    QString::fromStdString(rec.initialDirectory.string()));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    if (execOver(dlg, parent) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return noted(fromQt(QString()), true);
    return noted(fromQt(dlg.selectedFiles().front()), true);
}

std::optional<FolderItem> GetOpenFolderItem(const QString& filter)
{
    OpenDialog d;
    d.Filter = filter;
    return d.ShowModal();
}

std::optional<FolderItem> GetSaveFolderItem(const QString& filter, const QString& defaultName)
{
    SaveAsDialog d;
    d.Filter = filter;
    d.SuggestedFileName = defaultName;
    return d.ShowModal();
}

std::optional<FolderItem> SelectFolder()
{
    SelectFolderDialog d;
    return d.ShowModal();
}

// ---------------------------------------------------------------------------------------------------------
// Colour picker

bool SelectColor(Color& color, const QString& prompt)
{
    QColor c = toQColor(color);
    if (!SelectColor(c, prompt)) return false;
    color = fromQColor(c);
    return true;
}

bool SelectColor(QColor& color, const QString& prompt)
{
    DialogRecord rec;
    rec.kind = DialogKind::Color;
    rec.text = prompt;
    rec.result = color.name();
    if (std::optional<DialogAnswer> a = DialogService::take(rec)) {
        if (a->type == DialogAnswer::Type::Cancel) {
            DialogService::setLastResult("cancel");
            return false;
        }
        if (!expectType(*a, {DialogAnswer::Type::Color}, "a colour") || !a->color.isValid()) return false;
        color = a->color;
        DialogService::setLastResult(color.name());
        return true;
    }
    QColorDialog dlg(color);
    dlg.setWindowTitle(prompt);
    const QColor chosen = execOver(dlg, defaultParent()) == QDialog::Accepted ? dlg.selectedColor() : QColor();
    if (!chosen.isValid()) {
        DialogService::setLastResult("cancel");
        return false;
    }
    color = chosen;
    DialogService::setLastResult(color.name());
    return true;
}

}  // namespace fw

// ---------------------------------------------------------------------------------------------------------
// Printing

namespace fw {

namespace {

QRectF pointsRect(const QPrinter& p, bool paper)
{
    const QPageLayout l = p.pageLayout();
    return paper ? l.fullRect(QPageLayout::Point) : l.paintRect(QPageLayout::Point);
}

}  // namespace

PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

PrinterSetup::~PrinterSetup() = default;

QPrinter& PrinterSetup::printer()
{
    return *printer_;
}

bool PrinterSetup::PageSetupDialog()
{
    DialogRecord rec;
    rec.kind = DialogKind::PageSetup;
    if (std::optional<DialogAnswer> a = DialogService::take(rec)) {
        if (a->type == DialogAnswer::Type::Cancel) {
            DialogService::setLastResult("cancel");
            return false;
        }
        if (!expectType(*a, {DialogAnswer::Type::Accept}, "accept or cancel")) return false;
        DialogService::setLastResult("accept");
        return true;
    }
    QPageSetupDialog dlg(printer_.get());
    const bool ok = execOver(dlg, defaultParent()) == QDialog::Accepted;
    DialogService::setLastResult(ok ? "accept" : "cancel");
    return ok;
}

// "size=<QPageSize id>;landscape=0|1;margins=l,t,r,b" (points).
QString PrinterSetup::SetupString() const
{
    const QPageLayout l = printer_->pageLayout();
    const QMarginsF m = l.margins(QPageLayout::Point);
    auto num = [](double v) { return QString::number(v, 'g', 10); };
    return QString("size=%1;landscape=%2;margins=%3,%4,%5,%6")
        .arg(int(l.pageSize().id()))
        .arg(l.orientation() == QPageLayout::Landscape ? 1 : 0)
        .arg(num(m.left()), num(m.top()), num(m.right()), num(m.bottom()));
}

void PrinterSetup::setSetupString(const QString& text)
{
    int size = -1, landscape = -1;
    std::optional<QMarginsF> margins;
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        const QString key = part.section('=', 0, 0).trimmed().toLower();
        const QString value = part.section('=', 1).trimmed();
        bool ok = false;
        if (key == "size") {
            const int v = value.toInt(&ok);
            if (ok && v >= 0 && v <= int(QPageSize::LastPageSize) && v != int(QPageSize::Custom)) size = v;
        } else if (key == "landscape") {
            const int v = value.toInt(&ok);
            if (ok && (v == 0 || v == 1)) landscape = v;
        } else if (key == "margins") {
            const QStringList n = value.split(',');
            if (n.size() == 4) {
                double m[4];
                bool all = true;
                for (int i = 0; i < 4; ++i) {
                    m[i] = n[i].toDouble(&ok);  // QString::toDouble always reads "."
                    all = all && ok && m[i] >= 0 && m[i] < 1000;
                }
                if (all) margins = QMarginsF(m[0], m[1], m[2], m[3]);
            }
        }
    }
    if (size >= 0) printer_->setPageSize(QPageSize(QPageSize::PageSizeId(size)));
    if (landscape >= 0) printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (margins) printer_->setPageMargins(*margins, QPageLayout::Point);
}

bool PrinterSetup::Landscape() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void PrinterSetup::setLandscape(bool on)
{
    printer_->setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int PrinterSetup::PageWidth() const { return int(pointsRect(*printer_, true).width()); }
int PrinterSetup::PageHeight() const { return int(pointsRect(*printer_, true).height()); }
int PrinterSetup::PageLeft() const { return -int(pointsRect(*printer_, false).left()); }
int PrinterSetup::PageTop() const { return -int(pointsRect(*printer_, false).top()); }
int PrinterSetup::Width() const { return int(pointsRect(*printer_, false).width()); }
int PrinterSetup::Height() const { return int(pointsRect(*printer_, false).height()); }

struct PrintJob::State {
    QPainter painter;
    std::shared_ptr<Graphics> graphics;
};

namespace {

// The drawing state over the job's painter.
std::shared_ptr<Graphics> makePrintGraphics(QPainter& painter, const QPageLayout&)
{
    return std::make_shared<Graphics>(painter);
}

}  // namespace

PrintJob::PrintJob() : state_(std::make_unique<State>()) {}

PrintJob::~PrintJob()
{
    Close();
}

// Pages are drawn in points (72 per inch) from the top left of the printable area, as the old framework's
// printer graphics did.
bool PrintJob::begin(std::unique_ptr<QPrinter> printer)
{
    printer_ = std::move(printer);
    // 72 dpi: the device's own size is then the printable area in points, which Graphics reports.
    printer_->setResolution(72);
    if (!state_->painter.begin(printer_.get())) return false;
    state_->graphics = makePrintGraphics(state_->painter, printer_->pageLayout());
    pages_ = 1;
    return true;
}

Graphics& PrintJob::graphics()
{
    return *state_->graphics;
}

QPainter& PrintJob::painter()
{
    return state_->painter;
}

void PrintJob::NextPage()
{
    if (!state_->painter.isActive()) return;
    printer_->newPage();
    ++pages_;
}

void PrintJob::Close()
{
    if (!state_ || !state_->painter.isActive()) return;
    state_->graphics.reset();
    state_->painter.end();
}

std::unique_ptr<PrintJob> OpenPrinterDialog(PrinterSetup* setup, QWidget* parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (setup) printer->setPageLayout(setup->printer().pageLayout());

    DialogRecord rec;
    rec.kind = DialogKind::Print;
    if (std::optional<DialogAnswer> a = DialogService::take(rec)) {
        if (a->type == DialogAnswer::Type::Cancel) {
            DialogService::setLastResult("cancel");
            return nullptr;
        }
        if (!expectType(*a, {DialogAnswer::Type::Accept}, "accept or cancel")) return nullptr;
        // Answered pages go to a PDF file, never to a real printer.
        std::filesystem::path pdf = a->path;
        if (pdf.empty()) {
            static int printed = 0;
            pdf = std::filesystem::path(QDir::tempPath().toStdString()) /
                  QString("orvalune-print-%1-%2.pdf").arg(QCoreApplication::applicationPid()).arg(++printed).toStdString();
        }
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf.string()));
        DialogService::setLastResult(QString::fromStdString(pdf.string()));
    } else {
        QPrintDialog dlg(printer.get());
        if (execOver(dlg, parent ? parent : defaultParent()) != QDialog::Accepted) {
            DialogService::setLastResult("cancel");
            return nullptr;
        }
        DialogService::setLastResult("accept");
    }
    std::unique_ptr<PrintJob> job(new PrintJob());
    if (!job->begin(std::move(printer))) return nullptr;
    return job;
}

}  // namespace fw
