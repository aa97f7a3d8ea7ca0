#pragma once
// What the program's text fields take from a paste or a drop, whatever the toolkit hands them: the plain text a
// line of the toolkit takes from the same source, all of it.

#include <QPlainTextEdit>
#include <QString>

class QLineEdit;
class QMimeData;

namespace fw {

// The source's plain text; nothing from no source, or from one holding no text (the clipboard, when no program
// holds it, is a source of no format at all).
QString pastedText(const QMimeData* source);

// A line of the toolkit taking a text of any length: its own default keeps the first 32,767 characters.
void takesAnyLength(QLineEdit& e);

// The toolkit's field of several lines, taking a paste or a drop as a line takes it: its plain text, or nothing.
// The toolkit's own reads the first of the source's formats before anything else, and dies on a source with none.
class PlainTextField : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace fw
