#include "framework/ui/FieldMenuKeys.h"

#include "framework/ui/Keyboard.h"
#include "framework/ui/Window.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace fw {

namespace {

// Whether the key is one the field is known by, and it is the field's now.
bool fieldsOwnKey(const QWidget* field, const QKeyEvent* e)
{
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Paste) ||
        e->matches(QKeySequence::SelectAll))
        return true;
    const bool undo = e->matches(QKeySequence::Undo);
    if (!undo && !e->matches(QKeySequence::Redo)) return false;
    if (auto* l = qobject_cast<const QLineEdit*>(field))
        return !l->isReadOnly() && (undo ? l->isUndoAvailable() : l->isRedoAvailable());
    const QTextDocument* d = nullptr;
    if (auto* t = qobject_cast<const QPlainTextEdit*>(field); t && !t->isReadOnly()) d = t->document();
    if (auto* t = qobject_cast<const QTextEdit*>(field); t && !t->isReadOnly()) d = t->document();
    return d && (undo ? d->isUndoAvailable() : d->isRedoAvailable());
}

}  // namespace

bool menuKeyFromField(QWidget* field, QKeyEvent* e)
{
    if (!field || (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)) return false;
    Window* w = Window::fromWidget(field);
    if (!w || fieldsOwnKey(field, e) || !w->shortcutItem(e)) return false;
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    const Keyboard::Handling enCours(e);
    return w->shortcutKey(e);
}

}  // namespace fw
