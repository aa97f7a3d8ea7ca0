#include "framework/ui/FieldMenuKeys.h"

#include "framework/ui/Keyboard.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace fw {

namespace {

// Copy, cut, paste and select all: the field's always.
bool clipboardKey(const QKeyEvent* e)
{
    return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste) ||
           e->matches(QKeySequence::SelectAll);
}

// Whether the field has that edit (undo or redo) to do now.
bool hasEdit(const QWidget* field, QKeySequence::StandardKey edit)
{
    const bool undo = edit == QKeySequence::Undo;
    if (auto* l = qobject_cast<const QLineEdit*>(field))
        return !l->isReadOnly() && (undo ? l->isUndoAvailable() : l->isRedoAvailable());
    const QTextDocument* d = nullptr;
    if (auto* t = qobject_cast<const QPlainTextEdit*>(field); t && !t->isReadOnly()) d = t->document();
    if (auto* t = qobject_cast<const QTextEdit*>(field); t && !t->isReadOnly()) d = t->document();
    return d && (undo ? d->isUndoAvailable() : d->isRedoAvailable());
}

// The edit done by the field as its own key for it does it, so that what the field does at that key (the caret
// it puts back after a redo) is done the same.
void doEdit(QWidget* field, QKeySequence::StandardKey edit, const QKeyEvent* e)
{
    for (const QKeySequence& k : QKeySequence::keyBindings(edit))
        if (k.count() == 1) {
            QKeyEvent own(QEvent::KeyPress, k[0].key(), k[0].keyboardModifiers(), QString(), e->isAutoRepeat());
            // To the field itself, past the filters that sent the menu's key here.
            static_cast<QObject*>(field)->event(&own);
            return;
        }
}

class MenuKeysFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && o->isWidgetType() &&
               menuKeyFromField(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
    }
};

}  // namespace

bool menuKeyFromField(QWidget* field, QKeyEvent* e)
{
    if (!field || (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)) return false;
    Window* w = Window::fromWidget(field);
    if (!w || clipboardKey(e)) return false;
    MenuItem* item = w->shortcutItem(e);
    // Undo and redo: by the field's own keys, and by every key of the menu's items that stand for them.
    const QKeySequence::StandardKey edit = e->matches(QKeySequence::Undo)   ? QKeySequence::Undo
                                           : e->matches(QKeySequence::Redo) ? QKeySequence::Redo
                                           : item                           ? item->fieldEdit()
                                                                            : QKeySequence::UnknownKey;
    if (edit != QKeySequence::UnknownKey && hasEdit(field, edit)) {
        if (e->matches(edit)) return false;
        e->accept();
        if (e->type() == QEvent::KeyPress) {
            const Keyboard::Handling enCours(e);
            doEdit(field, edit, e);
        }
        return true;
    }
    if (!item) return false;
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    const Keyboard::Handling enCours(e);
    return w->shortcutKey(e);
}

void takeMenuKeys(QWidget* field)
{
    if (field) field->installEventFilter(new MenuKeysFilter(field));
}

}  // namespace fw
