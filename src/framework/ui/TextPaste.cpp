#include "framework/ui/TextPaste.h"

#include <QLineEdit>
#include <QMimeData>

#include <limits>

namespace fw {

QString pastedText(const QMimeData* source)
{
    if (!source || !source->hasText()) return QString();
    return source->text();
}

void takesAnyLength(QLineEdit& e)
{
    e.setMaxLength(std::numeric_limits<int>::max());
}

bool PlainTextField::canInsertFromMimeData(const QMimeData* source) const
{
    return !isReadOnly() && !pastedText(source).isEmpty();
}

void PlainTextField::insertFromMimeData(const QMimeData* source)
{
    const QString text = isReadOnly() ? QString() : pastedText(source);
    if (text.isEmpty()) return;
    // Handed on as a source of the text alone, which the toolkit takes as it is.
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

}  // namespace fw
