#include "framework/ui/EditField.h"

#include "framework/ui/ControlSignals.h"
#include "framework/ui/FieldMenuKeys.h"

#include "framework/core/ColorQt.h"
#include "framework/graphics/Fonts.h"
#include "framework/ui/Gesture.h"
#include "framework/ui/Keyboard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QtGui/private/qtextdocument_p.h>

#include <algorithm>

namespace fw {

namespace {

QString normalizeLines(QString text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

// Selections the field's owner sets are not the user's: no SelChange for them.
struct SelectionByCode {
    explicit SelectionByCode(int& depth) : depth_(depth) { ++depth_; }
    ~SelectionByCode() { --depth_; }
    int& depth_;
};

// Wrapping at word boundaries looks, at each line's start, for the next boundary: along a run with none (a pasted
// hex value) that is the rest of the run for every line of it, so a long run takes time in its length squared
// (two million characters: minutes, the program answering nothing). Such a run is cut anywhere whatever the mode,
// so a document holding one is wrapped anywhere.
constexpr int kRunWrappedAnywhere = 2000;

bool holdsLongRun(QStringView text)
{
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kRunWrappedAnywhere) return true;
    }
    return false;
}

QTextOption::WrapMode wrapFor(QStringView text)
{
    return holdsLongRun(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// Set as the document changes, before it is laid out again: the undo's road, and typing.
void wrapForRuns(QPlainTextEdit& e)
{
    const QTextOption::WrapMode mode = wrapFor(e.document()->toRawText());
    if (e.wordWrapMode() != mode) e.setWordWrapMode(mode);
}

// The toolkit lays a paragraph out whole at each change of it, and keeps each in a structure of its own: a text of
// a million short lines took seconds in that structure alone. The lines of a text of many are held as line
// separators within paragraphs of some thousands of characters, which the field shows, selects, copies and gives
// back (Text) as line ends. The text's last line end stays a paragraph's: the toolkit's undo joins a key typed
// after a paste to it only when the paste ends in text.
constexpr int kManyLines = 10000;
constexpr int kParagraphHeld = 4000;

QString heldLines(QString text)
{
    if (text.count(QLatin1Char('\n')) <= kManyLines) return text;
    int since = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('\n')) {
            ++since;
        } else if (since < kParagraphHeld) {
            text[i] = QChar::LineSeparator;
            ++since;
        } else {
            since = 0;
        }
    }
    return text;
}

// A long text coming into the field (a paste, a drop, a text set by code) is laid out once: its wrapping is set
// before it comes, as is the scroll bar it will need (either, set after, laid the whole text out again).
class Entering {
public:
    // `from` to `to`: what the text replaces in the document.
    Entering(QPlainTextEdit& e, const QString& text, int from, int to) : e_(e), text_(heldLines(normalizeLines(text)))
    {
        const QString now = e.document()->toRawText();
        from = std::clamp(from, 0, int(now.size()));
        to = std::clamp(to, from, int(now.size()));
        const QTextOption::WrapMode mode = wrapFor(now.left(from) + text_ + now.mid(to));
        if (e.wordWrapMode() != mode) {
            if (from == 0 && to == now.size()) {
                // The text replaces the whole document: the wrapping changes with nothing laid out again (the
                // toolkit's setting lays out what goes, which in a long run costs as much as what comes).
                QTextDocumentPrivate::get(e.document())->defaultTextOption.setWrapMode(mode);
                e.setWordWrapMode(mode);
            } else if (mode == QTextOption::WrapAnywhere) {
                e.setWordWrapMode(mode);
            }
            // Wrapping at words over part of the document comes once a long run has gone (wrapForRuns): set now,
            // it would lay the run out so.
        }
        if (text_.size() > kScrollBarAhead && e.verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
            !e.verticalScrollBar()->isVisible()) {
            scrollBarShown_ = true;
            e.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    }
    ~Entering()
    {
        if (scrollBarShown_) e_.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    Entering(const Entering&) = delete;
    Entering& operator=(const Entering&) = delete;
    const QString& text() const { return text_; }

private:
    // Far more than a field shows.
    static constexpr int kScrollBarAhead = 20000;
    QPlainTextEdit& e_;
    QString text_;
    bool scrollBarShown_ = false;
};

// The toolkit's field of several lines, whose pastes and drops come in as Entering makes them.
class SeveralLines : public QPlainTextEdit {
protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        // An empty text leaves the selection where it is (the toolkit inserts nothing): it replaces nothing.
        const QString text = source && !isReadOnly() ? source->text() : QString();
        if (text.isEmpty()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        const QTextCursor c = textCursor();
        const Entering entering(*this, text, c.selectionStart(), c.selectionEnd());
        QMimeData held;
        held.setText(entering.text());
        QPlainTextEdit::insertFromMimeData(&held);
    }
};

EditField*& typing()
{
    static EditField* field = nullptr;
    return field;
}

// A press of the mouse outside the field typing ends its typing, before the press reaches what it pressed: a
// control that does not take the keyboard (a canvas, a button) leaves it in the field all the same. A menu
// and a pop-up are commands chosen over the typing, which goes on.
class PressElsewhere : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* pressed = qobject_cast<QWidget*>(watched);
        EditField* field = typing();
        if (!pressed || !field)
            return false;
        const QWidget* own = field->widget();
        if (own && (pressed == own || own->isAncestorOf(pressed)))
            return false;
        if (QApplication::activePopupWidget() || pressed->window()->windowType() == Qt::Popup)
            return false;
        for (const QWidget* w = pressed; w; w = w->parentWidget())
            if (qobject_cast<const QMenuBar*>(w))
                return false;
        field->EndTyping();
        return false;
    }
};

QObject* pressElsewhere()
{
    static QPointer<PressElsewhere> filter;
    if (!filter && qApp)
        filter = new PressElsewhere(qApp);
    return filter;
}

}  // namespace

EditField::EditField(fw::Window& window, const QString& name, int index, bool multiline)
    : Control(window, name, index), multiline_(multiline)
{
    build(QString());
}

QLineEdit* EditField::lineEdit() const
{
    return multiline_ ? nullptr : static_cast<QLineEdit*>(widget());
}

QPlainTextEdit* EditField::textEdit() const
{
    return multiline_ ? static_cast<QPlainTextEdit*>(widget()) : nullptr;
}

void EditField::build(const QString& text)
{
    if (multiline_) {
        auto* e = new SeveralLines();
        // Tab passes the keyboard on, as in every other field; Ctrl+Tab types a tab (widgetEvent).
        e->setTabChangesFocus(true);
        QObject::connect(e->document(), &QTextDocument::contentsChange, e, [e] { wrapForRuns(*e); });
        {
            const Entering entering(*e, text, 0, 0);
            e->setPlainText(entering.text());
        }
        QObject::connect(e, &QPlainTextEdit::textChanged, [this] { textChanged(); });
        QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, [this] { selectionMoved(); });
        QObject::connect(e, &QPlainTextEdit::selectionChanged, [this] { selectionMoved(); });
        setWidget(e);
    } else {
        auto* e = new QLineEdit();
        QString one = text;
        e->setText(one.replace('\n', ' '));
        QObject::connect(e, &QLineEdit::textChanged, [this] { textChanged(); });
        QObject::connect(e, &QLineEdit::cursorPositionChanged, [this] { selectionMoved(); });
        QObject::connect(e, &QLineEdit::selectionChanged, [this] { selectionMoved(); });
        setWidget(e);
    }
    applySettings();
}

void EditField::applySettings()
{
    if (batch_.defers(1)) return;
    const SelectionByCode byCode(settingSelection_);
    const QFont f = makeFont(font_, size_ > 0 ? size_ : kDefaultTextSize, bold_, false, false, widget());
    Qt::Alignment h = align_ == 2 ? Qt::AlignHCenter : align_ == 3 ? Qt::AlignRight : Qt::AlignLeft;
    QPalette p = widget()->palette();
    p.setColor(QPalette::Text, toQColor(color_));
    widget()->setPalette(p);
    widget()->setFont(f);
    if (QLineEdit* e = lineEdit()) {
        e->setReadOnly(readOnly_);
        e->setEchoMode(password_ ? QLineEdit::Password : QLineEdit::Normal);
        const QString text = e->text();
        e->setInputMask(qtInputMask(mask_));
        if (!mask_.isEmpty()) {
            e->setText(text);
            // Typing starts after what is there, not after the mask's blanks.
            e->setCursorPosition(int(e->text().size()));
        }
        e->setMaxLength(limit_ > 0 ? limit_ : 32767);
        e->setAlignment(h | Qt::AlignVCenter);
    } else if (QPlainTextEdit* t = textEdit()) {
        t->setReadOnly(readOnly_);
        // Read-only text stays selectable and copyable.
        if (readOnly_)
            t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QTextOption o = t->document()->defaultTextOption();
        o.setAlignment(h);
        t->document()->setDefaultTextOption(o);
        textChanged();  // applies the limit
    }
}

QString EditField::Text() const
{
    if (QLineEdit* e = lineEdit()) return e->text();
    // As typed: the document's plain text would make its no-break spaces plain ones; its line and paragraph
    // separators are line ends.
    QString t = textEdit()->document()->toRawText();
    for (QChar& c : t)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
    return t;
}

void EditField::setText(const QString& text)
{
    // A text set over the typing takes its place.
    EndTyping();
    const SelectionByCode byCode(settingSelection_);
    const QString t = normalizeLines(text);
    if (QLineEdit* e = lineEdit()) {
        QString one = t;
        one.replace('\n', ' ');
        e->setText(one);
    } else {
        const Entering entering(*textEdit(), t, 0, int(textEdit()->document()->characterCount()));
        textEdit()->setPlainText(entering.text());
    }
}

void EditField::AppendText(const QString& text)
{
    const SelectionByCode byCode(settingSelection_);
    if (QLineEdit* e = lineEdit()) {
        e->setText(e->text() + text);
        return;
    }
    QTextCursor c(textEdit()->document());
    c.movePosition(QTextCursor::End);
    const Entering entering(*textEdit(), text, c.position(), c.position());
    c.insertText(entering.text());
}

void EditField::setMultiline(bool v)
{
    if (v == multiline_) return;
    EndTyping();
    const QString text = Text();
    multiline_ = v;
    build(text);
}

void EditField::setReadOnly(bool v)
{
    readOnly_ = v;
    applySettings();
}

void EditField::setPassword(bool v)
{
    password_ = v;
    applySettings();
}

void EditField::setMask(const QString& mask)
{
    mask_ = mask;
    applySettings();
}

void EditField::setLimitText(int n)
{
    limit_ = std::max(0, n);
    applySettings();
}

void EditField::setTextFont(const QString& name)
{
    font_ = name;
    applySettings();
}

void EditField::setTextSize(double size)
{
    size_ = size;
    applySettings();
}

void EditField::setBold(bool v)
{
    bold_ = v;
    applySettings();
}

void EditField::setTextColor(const Color& c)
{
    color_ = c;
    applySettings();
}

void EditField::setAlignment(int a)
{
    align_ = a;
    applySettings();
}

int EditField::SelStart() const
{
    if (QLineEdit* e = lineEdit()) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return textEdit()->textCursor().selectionStart();
}

void EditField::setSelStart(int pos)
{
    const SelectionByCode byCode(settingSelection_);
    const int n = Text().size();
    pos = std::clamp(pos, 0, n);
    if (QLineEdit* e = lineEdit()) {
        e->deselect();
        e->setCursorPosition(pos);
        return;
    }
    QTextCursor c = textEdit()->textCursor();
    c.setPosition(pos);
    textEdit()->setTextCursor(c);
}

int EditField::SelLength() const
{
    if (QLineEdit* e = lineEdit()) return e->selectedText().size();
    const QTextCursor c = textEdit()->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void EditField::setSelLength(int len)
{
    const SelectionByCode byCode(settingSelection_);
    const int start = SelStart();
    const int end = std::clamp(start + std::max(0, len), start, int(Text().size()));
    if (QLineEdit* e = lineEdit()) {
        e->setSelection(start, end - start);
        return;
    }
    QTextCursor c = textEdit()->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    textEdit()->setTextCursor(c);
}

QString EditField::SelText() const
{
    if (QLineEdit* e = lineEdit()) return e->selectedText();
    // Qt gives paragraph and line separators inside a selection.
    return textEdit()->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

void EditField::setSelText(const QString& text)
{
    const SelectionByCode byCode(settingSelection_);
    if (QLineEdit* e = lineEdit()) {
        e->insert(text);
        return;
    }
    QTextCursor c = textEdit()->textCursor();
    const Entering entering(*textEdit(), text, c.selectionStart(), c.selectionEnd());
    c.insertText(entering.text());
    textEdit()->setTextCursor(c);
}

void EditField::SelectAll()
{
    const SelectionByCode byCode(settingSelection_);
    if (QLineEdit* e = lineEdit()) e->selectAll();
    else textEdit()->selectAll();
}

void EditField::textChanged()
{
    if (limiting_) return;
    if (QPlainTextEdit* t = textEdit(); t && limit_ > 0 && t->toPlainText().size() > limit_) {
        // Keep the first LimitText characters; the change that overflowed is cut.
        limiting_ = true;
        QTextCursor c(t->document());
        c.setPosition(limit_);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        limiting_ = false;
    }
    if (!settingSelection_) startTyping();
    if (TextChange) TextChange();
}

void EditField::startTyping()
{
    if (typing_) return;
    if (EditField* other = typing(); other && other != this) other->EndTyping();
    typing_ = true;
    typing() = this;
    if (QObject* filter = pressElsewhere()) qApp->installEventFilter(filter);
}

void EditField::EndTyping()
{
    if (!typing_) return;
    typing_ = false;
    ForgetUndo();
    if (typing() == this) {
        typing() = nullptr;
        if (QObject* filter = pressElsewhere()) qApp->removeEventFilter(filter);
    }
    if (TypingDone) TypingDone();
    Gesture::tellEnd(*this);
}

EditField* EditField::typingField()
{
    return typing();
}

void EditField::ForgetUndo()
{
    if (QPlainTextEdit* t = textEdit()) {
        t->document()->clearUndoRedoStacks();
        return;
    }
    // The toolkit's line forgets its undo only with a text set: the same text, with the caret and the selection
    // put back, changes nothing the user sees.
    QLineEdit* e = lineEdit();
    if (!e->isUndoAvailable() && !e->isRedoAvailable()) return;
    const SelectionByCode byCode(settingSelection_);
    const int caret = e->cursorPosition(), start = e->selectionStart(), length = int(e->selectedText().size());
    const bool atStart = start >= 0 && caret == start;
    e->setText(e->text());
    if (start < 0) e->setCursorPosition(caret);
    else if (atStart) e->setSelection(start + length, -length);
    else e->setSelection(start, length);
}

void EditField::selectionMoved()
{
    if (limiting_) return;
    // Qt reports the caret and the selection apart; one change of either is one SelChange.
    const std::pair<int, int> now{SelStart(), SelLength()};
    if (settingSelection_) {
        lastSelection_ = now;
        return;
    }
    if (now == lastSelection_) return;
    lastSelection_ = now;
    if (SelChange) SelChange();
}

namespace {

// Where typing continues in a masked field: after the last input position that holds a character (the
// first input position when none does). Literals and the mask's blanks are not typed text.
int finSaisie(const QLineEdit& e)
{
    const QString mask = e.inputMask();
    const int point = mask.lastIndexOf(QLatin1Char(';'));
    const QChar blanc = point >= 0 && point + 1 < mask.size() ? mask[point + 1] : QLatin1Char(' ');
    const QString montre = e.displayText();
    static const QString saisies = QStringLiteral("AaNnXx90DdHhBb#");
    int pos = 0, fin = -1, premiere = -1;
    for (int i = 0; i < (point >= 0 ? point : mask.size()); ++i) {
        const QChar c = mask[i];
        if (QStringLiteral("<>!").contains(c)) continue;
        bool saisie = saisies.contains(c);
        if (c == QLatin1Char('\\')) {
            ++i;
            saisie = false;
        }
        if (saisie) {
            if (premiere < 0) premiere = pos;
            if (pos < montre.size() && montre[pos] != blanc) fin = pos + 1;
        }
        ++pos;
    }
    return fin >= 0 ? fin : std::max(0, premiere);
}

}  // namespace

bool EditField::widgetEvent(QEvent* event)
{
    // The menu's keys first: its items over what the field would do with them.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        menuKeyFromField(widget(), static_cast<QKeyEvent*>(event)))
        return true;
    // A click in a masked field past what is typed puts the caret after it: Qt leaves it among the mask's
    // blanks, where nothing more can be typed.
    if (event->type() == QEvent::MouseButtonRelease) {
        QLineEdit* e = lineEdit();
        if (e && !mask_.isEmpty() && !e->hasSelectedText()) {
            const int fin = finSaisie(*e);
            if (e->cursorPosition() > fin) e->setCursorPosition(fin);
        }
    }
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        EndTyping();
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const Keyboard::Handling enCours(k);
        const QString key = KeyDown ? keyText(k) : QString();
        const bool swallowed = !key.isEmpty() && KeyDown(key);
        if (!multiline_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) EndTyping();
        if (swallowed) return true;
        if (QPlainTextEdit* t = textEdit();
            t && k->key() == Qt::Key_Tab && k->modifiers() == Qt::ControlModifier && !t->isReadOnly()) {
            t->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    return false;
}

QString EditField::qtInputMask(const QString& oldMask)
{
    if (oldMask.isEmpty()) return QString();
    static const QString qtMeta = "AaNnXx90Dd#HhBb><!\\[]{};";
    QString out;
    for (int i = 0; i < oldMask.size(); ++i) {
        const QChar c = oldMask[i];
        switch (c.unicode()) {
        case '#': out += '#'; break;
        case '0': out += '9'; break;
        case '9': out += '0'; break;
        case 'L': out += 'A'; break;
        case '?': out += 'a'; break;
        case 'A': out += 'N'; break;
        case 'a': out += 'n'; break;
        case '&': out += 'X'; break;
        case 'C': out += 'x'; break;
        case '>': out += '>'; break;
        case '<': out += '<'; break;
        case '\\':
            if (i + 1 < oldMask.size()) {
                const QChar lit = oldMask[++i];
                if (qtMeta.contains(lit)) out += '\\';
                out += lit;
            }
            break;
        default:
            if (qtMeta.contains(c)) out += '\\';
            out += c;
        }
    }
    return out;
}

EditField::~EditField()
{
    if (typing() == this) {
        typing() = nullptr;
        if (QObject* filter = pressElsewhere()) qApp->removeEventFilter(filter);
    }
    silenceWidget(widget());
}

}  // namespace fw
