#include "framework/ui/EditField.h"

#include "framework/ui/ControlSignals.h"
#include "framework/ui/FieldMenuKeys.h"

#include "framework/core/ColorQt.h"
#include "framework/graphics/Fonts.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Gesture.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/TextPaste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QValidator>
#include <QtGui/private/qtextcursor_p.h>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextengine_p.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace fw {

namespace {

QString normalizeLines(QString text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    // A paragraph's own separator ends a line as a line end does (Text gives both back as one).
    text.replace(QChar::ParagraphSeparator, '\n');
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

// The toolkit lays a paragraph out whole, and a long one shown takes as long as its whole length (a line of two
// million characters: seconds, whatever its shape). A paragraph coming in longer than this is held as paragraphs of
// some thousands of characters, each joined to the one before: the field shows them wrapped as the one line, and
// selects, copies and gives back (Text) their text as one; only those shown are laid out.
constexpr int kLongParagraph = 20000;
// The block format's mark of a paragraph joined to the one before it: the end between them is not the text's.
constexpr int kJoinedProperty = QTextFormat::UserProperty + 0x4a;

bool joined(const QTextBlock& b) { return b.isValid() && b.blockFormat().boolProperty(kJoinedProperty); }

// Where a held paragraph ends, at `at` or a little before: after a space or a tab, where the wrapping may end a
// line, else between two characters as the user sees them (never within a letter and its accents).
qsizetype cutNear(const QString& text, qsizetype at)
{
    constexpr qsizetype kSpaceSought = 512, kLetterSought = 64;
    for (qsizetype i = at - 1; i > at - kSpaceSought; --i)
        if (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')) return i + 1;
    const qsizetype from = at - kLetterSought, to = std::min(text.size(), at + kLetterSought);
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text.constData() + from, int(to - from));
    letters.setPosition(int(at - from));
    const qsizetype cut = letters.isAtBoundary() ? letters.position() : letters.toPreviousBoundary();
    if (cut > 0) return from + cut;
    return text[at].isLowSurrogate() ? at + 1 : at;
}

// Where `text`, coming in after `before` characters of the paragraph it starts in and before `after` of the one it
// ends in, starts each held paragraph joined to the one before (indexes of `text`, whose line ends are LF).
std::vector<qsizetype> joinsFor(const QString& text, qsizetype before, qsizetype after)
{
    std::vector<qsizetype> joins;
    for (qsizetype start = 0; start <= text.size();) {
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = lineEnd < 0 ? text.size() : lineEnd;
        const qsizetype length = end - start + (start == 0 ? before : 0) + (lineEnd < 0 ? after : 0);
        if (length > kLongParagraph)
            for (qsizetype from = start; end - from > kParagraphHeld + kParagraphHeld / 2;)
                joins.push_back(from = cutNear(text, from + kParagraphHeld));
        start = end + 1;
    }
    return joins;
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
        const QTextBlock first = e.document()->findBlock(from), last = e.document()->findBlock(to);
        joins_ = joinsFor(text_, from - first.position(), last.position() + last.length() - 1 - to);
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
    const std::vector<qsizetype>& joins() const { return joins_; }

private:
    // Far more than a field shows.
    static constexpr int kScrollBarAhead = 20000;
    QPlainTextEdit& e_;
    QString text_;
    std::vector<qsizetype> joins_;
    bool scrollBarShown_ = false;
};

// The first strong direction of `text`, else `otherwise`.
Qt::LayoutDirection firstStrong(QStringView text, Qt::LayoutDirection otherwise)
{
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirL) return Qt::LeftToRight;
        if (d == QChar::DirR || d == QChar::DirAL) return Qt::RightToLeft;
    }
    return otherwise;
}

// The rows of a held line, as the toolkit lays the line out whole: a paragraph joined to the one before goes on in
// the row where that one ends, its first line laid out in the row's rest (beside it, a line up), unless its first
// word does not fit there. Only what is shown is laid out: a part's rows follow from the part before, checked back
// to the first part seen since the last change.
class JoinedLayout : public QPlainTextDocumentLayout {
public:
    JoinedLayout(QTextDocument* d, std::function<bool()> holdsJoins)
        : QPlainTextDocumentLayout(d), holdsJoins_(std::move(holdsJoins))
    {
        goOn_.setSingleShot(true);
        goOn_.setInterval(0);
        QObject::connect(&goOn_, &QTimer::timeout, this, [this] { goOn(); });
    }

    QRectF blockBoundingRect(const QTextBlock& b) const override
    {
        if (joined(b)) const_cast<JoinedLayout*>(this)->layOutUpTo(b);
        return QPlainTextDocumentLayout::blockBoundingRect(b);
    }
    // `b` laid out as the line's rows now, however long the line before it: what the user acts on.
    void layOutNow(const QTextBlock& b)
    {
        const bool was = std::exchange(now_, true);
        blockBoundingRect(b);
        now_ = was;
    }
    // Whether `b`'s first line is drawn in the row of the paragraph before it (laid out now).
    bool sharesRow(const QTextBlock& b)
    {
        if (!joined(b)) return false;
        layOutNow(b);
        const Laid* laid = laidOf(b);
        return laid && laid->shared && matches(b, *laid);
    }

protected:
    void documentChanged(int from, int removed, int added) override
    {
        ++revision_;
        // The parts changed are laid out again: where their rows end is no longer known.
        for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= from + added; b = b.next())
            if (Laid* laid = laidOf(b)) laid->changed = true;
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
        // A change in a held line moves the rows of its parts after it, and a part's first line is drawn over the
        // one before: the view is drawn again from the top.
        if (holdsJoins_()) emit update(QRectF(0., -document()->documentMargin(), 1000000000., 1000000000.));
    }

private:
    // The rest of the row a paragraph's last line leaves: its left edge and width (none: zero), and that row's top
    // and the next row's from the top of the paragraph after (a paragraph's height counts whole pixels; the rows
    // keep the spacing of the line laid out whole).
    struct Room {
        qreal left = 0, width = 0, y = 0, below = 0;
        bool operator==(const Room&) const = default;
    };
    // What a joined paragraph was laid out from and what its last row leaves the next, kept after its layout is let
    // go; and its layout as made, to know it again (the toolkit lays a paragraph out its own way when it is cleared).
    struct Laid : QTextBlockUserData {
        Room entry, exit;
        qreal textWidth = -1;
        bool changed = false, shared = false;
        int checked = -1;  // the document's change it was last found right at
        int lines = 0;
        qreal firstX = 0, firstY = 0, firstWidth = 0;
    };
    static Laid* laidOf(const QTextBlock& b) { return static_cast<Laid*>(b.userData()); }

    // The width the view lays the document out in (the frame's, as wide as the widest line it holds).
    qreal textWidth() const { return frameBoundingRect(nullptr).width(); }
    qreal lineWidth() const
    {
        const qreal w = textWidth() <= 0 ? qreal(INT_MAX) : textWidth();
        return w - 2 * document()->documentMargin();
    }
    Room roomAfter(const QTextBlock& b) const
    {
        const QTextLayout* l = b.layout();
        if (l->lineCount() == 0) return {};
        const QTextLine last = l->lineAt(l->lineCount() - 1);
        Room r;
        r.y = last.y() - l->boundingRect().bottom();
        r.below = r.y + last.height();
        // A row shared is the toolkit's only where its lines start from the same edge.
        const Qt::Alignment a = document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
        if (a != Qt::AlignLeft && a != 0) return r;
        // The row's text reaches as far as its glyphs and its trailing spaces, which go past its edge, if they
        // must, before the row ends (the caret after them is at the edge then).
        const qreal margin = document()->documentMargin(), used = last.horizontalAdvance();
        if (b.textDirection() == Qt::RightToLeft) {
            // Read from right to left, the spaces' end is the row's left, which the caret's place does not give.
            const QString text = b.text().mid(last.textStart(), last.textLength());
            qsizetype spaces = text.size();
            while (spaces > 0 && text[spaces - 1].isSpace()) --spaces;
            r.left = margin;
            r.width = last.x() + last.width() - used -
                      QFontMetricsF(document()->defaultFont()).horizontalAdvance(text.mid(spaces)) - margin;
        } else {
            const qreal afterSpaces = last.cursorToX(last.textStart() + last.textLength());
            r.left = std::max(last.x() + used, afterSpaces);
            r.width = margin + lineWidth() - r.left;
        }
        if (r.width < 1) r.width = 0;
        return r;
    }
    // Whether a joined part was found right since the document's last change, at this width.
    bool checked(const QTextBlock& b) const
    {
        const Laid* laid = laidOf(b);
        return laid && laid->checked == revision_ && laid->textWidth == textWidth();
    }
    static bool matches(const QTextBlock& b, const Laid& laid)
    {
        const QTextLayout* l = b.layout();
        if (l->lineCount() != laid.lines || l->lineCount() == 0) return false;
        const QTextLine first = l->lineAt(0);
        return first.x() == laid.firstX && first.y() == laid.firstY && first.width() == laid.firstWidth;
    }
    // `b` laid out as the line's rows, the parts of the line before it known as far as where their rows end: from
    // the last part found right since the last change. A part laid out only for that is let go again (a line of
    // two million characters laid out whole holds some 70 MB).
    void layOutUpTo(const QTextBlock& b)
    {
        if (checked(b) && matches(b, *laidOf(b))) return;
        bool resized = false;
        std::vector<QTextBlock> parts{b};
        while (joined(parts.back()) && joined(parts.back().previous()) && !checked(parts.back().previous()))
            parts.push_back(parts.back().previous());
        for (auto p = parts.rbegin(); p != parts.rend(); ++p) {
            QTextBlock part = *p;
            const QTextBlock before = part.previous();
            Room entry;
            if (joined(before)) {
                entry = laidOf(before)->exit;
            } else {
                QPlainTextDocumentLayout::blockBoundingRect(before);
                entry = roomAfter(before);
            }
            Laid* laid = laidOf(part);
            if (!laid) part.setUserData(laid = new Laid);
            const bool shown = part == b;
            const bool same = !laid->changed && laid->textWidth == textWidth() && laid->entry == entry;
            if (same && (!shown || matches(part, *laid))) {
                laid->checked = revision_;
                continue;
            }
            if (spent()) {
                // The rest of the line a slice at a time between events; meanwhile what is asked for is shown as
                // laid out now, or as rows of its own.
                QPlainTextDocumentLayout::blockBoundingRect(b);
                waiting_ = std::max(waiting_, b.blockNumber());
                if (!goOn_.isActive()) goOn_.start();
                break;
            }
            const bool hadLayout = part.layout()->lineCount() > 0;
            resized = layOut(part, entry) || resized;
            laid->entry = entry;
            laid->exit = roomAfter(part);
            laid->textWidth = textWidth();
            laid->changed = false;
            laid->checked = revision_;
            const QTextLine first = part.layout()->lineAt(0);
            laid->lines = part.layout()->lineCount();
            laid->firstX = first.x();
            laid->firstY = first.y();
            laid->firstWidth = first.width();
            if (!shown && !hadLayout) {
                part.layout()->clearLayout();
                part.layout()->engine()->invalidate();
            }
        }
        // Told once all is laid out: the view asks for the rows again.
        if (resized) emit documentSizeChanged(documentSize());
    }
    // The toolkit's layout of a paragraph, its first line in `room` when its first word fits there. Whether the
    // document's count of lines changed.
    bool layOut(QTextBlock& b, const Room& room)
    {
        QTextLayout* l = b.layout();
        l->setTextOption(document()->defaultTextOption());
        const int linesBefore = document()->lineCount();
        bool shared = false;
        if (room.width > 0) {
            l->beginLayout();
            QTextLine first = l->createLine();
            if (first.isValid()) {
                first.setLeadingIncluded(true);
                first.setLineWidth(room.width);
                first.setPosition(QPointF(room.left, room.y));
                // The toolkit draws a line's tabs at stops from the line's own start, not the row's: a line with a
                // tab starts a row of its own.
                shared = first.naturalTextWidth() <= room.width && endsWhereLinesMayEnd(b.text(), first) &&
                         !QStringView(b.text()).mid(first.textStart(), first.textLength()).contains(QLatin1Char('\t'));
                if (shared) layOutLines(*l, std::max(room.below, room.y + first.height()));
            }
            l->endLayout();
        }
        if (!shared) {
            l->beginLayout();
            layOutLines(*l, room.below);
            l->endLayout();
        }
        b.setLineCount(b.isVisible() ? l->lineCount() : 0);
        if (Laid* laid = laidOf(b)) laid->shared = shared;
        return document()->lineCount() != linesBefore;
    }
    // Lines from `y` down, as the toolkit lays a paragraph's out.
    void layOutLines(QTextLayout& l, qreal y) const
    {
        const qreal margin = document()->documentMargin(), width = lineWidth();
        for (QTextLine line = l.createLine(); line.isValid(); line = l.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            line.setPosition(QPointF(margin, y));
            y += line.height();
            if (line.leading() < 0) y += std::ceil(line.leading());
        }
    }
    // Whether a line ends where the line laid out whole may end one: the toolkit breaks a word that fits no line
    // anywhere, where the row's rest is too short for it; whole, the word would begin the next row.
    bool endsWhereLinesMayEnd(const QString& text, const QTextLine& line) const
    {
        const int end = line.textStart() + line.textLength();
        if (end >= text.size() || document()->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere) return true;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        breaks.setPosition(end);
        return breaks.isAtBoundary();
    }

    // Whether the parts laid out since the program last waited for events took their time: a long line's parts
    // before the one shown (two million characters: seconds) are laid out between events, a slice at a time.
    bool spent()
    {
        constexpr qint64 kSliceMs = 15;
        if (now_) return false;
        if (!slice_.isValid()) {
            slice_.start();
            QTimer::singleShot(0, this, [this] { slice_.invalidate(); });
        }
        return slice_.elapsed() > kSliceMs;
    }
    // The next slice: the part last asked for laid out, the rest of its line before it, then shown.
    void goOn()
    {
        slice_.invalidate();
        const QTextBlock b = document()->findBlockByNumber(std::exchange(waiting_, -1));
        if (b.isValid() && joined(b)) layOutUpTo(b);
        if (waiting_ < 0) emit update(QRectF(0., -document()->documentMargin(), 1000000000., 1000000000.));
    }

    std::function<bool()> holdsJoins_;
    int revision_ = 0;
    QElapsedTimer slice_;
    bool now_ = false;
    int waiting_ = -1;
    QTimer goOn_;
};

// The toolkit's field of several lines, whose pastes and drops come in as Entering makes them. Its document
// positions count the ends of joined paragraphs, which the text has not: the field's positions are the text's.
class SeveralLines : public PlainTextField {
public:
    SeveralLines()
    {
        // A document of its own, whose held lines are laid out as the line's rows.
        auto* d = new QTextDocument(this);
        layout_ = new JoinedLayout(d, [this] { return holdsJoins(); });
        d->setDocumentLayout(layout_);
        setDocument(d);
        QObject::connect(document(), &QTextDocument::contentsChange, this,
                         [this](int from, int removed, int added) { keepJoins(from, removed, added); });
        QObject::connect(document(), &QTextDocument::undoAvailable, this, [this](bool any) {
            if (!any) caretsAfterRedo_.clear();
        });
    }

    bool holdsJoins() const { return !joins().empty(); }
    // The text's position of the document's `pos`, and the document's of the text's `at` (after a joined end).
    int textPosition(int pos) const
    {
        const std::vector<int>& j = joins();
        return pos - int(std::lower_bound(j.begin(), j.end(), pos) - j.begin());
    }
    int documentPosition(int at) const
    {
        const std::vector<int>& j = joins();
        std::size_t before = 0;
        for (std::size_t n = j.size(); n > 0;) {
            const std::size_t half = n / 2;
            if (j[before + half] - int(before + half) <= at) {
                before += half + 1;
                n -= half + 1;
            } else {
                n = half;
            }
        }
        return at + int(before);
    }
    int textLength() const { return document()->characterCount() - 1 - int(joins().size()); }
    // The text between document positions `from` and `to`, its line ends LF.
    QString textBetween(int from, int to) const
    {
        QTextCursor c(document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        const QString raw = c.selectedText();
        QString text;
        text.reserve(raw.size());
        qsizetype since = 0;
        const std::vector<int>& j = joins();
        for (auto k = std::lower_bound(j.begin(), j.end(), from); k != j.end() && *k < to; ++k) {
            text += QStringView(raw).mid(since, *k - from - since);
            since = *k - from + 1;
        }
        text += QStringView(raw).mid(since);
        for (QChar& ch : text)
            if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) ch = QLatin1Char('\n');
        return text;
    }

    // The text in place of `c`'s selection, its long paragraphs held, as one step of the undo.
    void insertHeld(QTextCursor& c, const Entering& entering)
    {
        const QString& text = entering.text();
        const std::vector<qsizetype>& joins = entering.joins();
        if (!joins.empty()) everJoined_ = true;
        c.beginEditBlock();
        removeKeepingMark(c);
        // A held paragraph keeps the direction of the line it belongs to, which its own letters may not have.
        Qt::LayoutDirection direction =
            joined(c.block()) ? c.blockFormat().layoutDirection()
                              : firstStrong(c.block().text().left(c.positionInBlock()), Qt::LayoutDirectionAuto);
        auto join = joins.begin();
        for (qsizetype start = 0;;) {
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), start);
            const qsizetype end = lineEnd < 0 ? text.size() : lineEnd;
            if (join != joins.end() && *join < end) {
                QTextBlockFormat held;
                held.setProperty(kJoinedProperty, true);
                held.setLayoutDirection(direction != Qt::LayoutDirectionAuto
                                            ? direction
                                            : firstStrong(QStringView(text).mid(start, end - start), layoutDirection()));
                for (; join != joins.end() && *join < end; start = *join++) {
                    c.insertText(text.mid(start, *join - start));
                    c.insertBlock(held);
                }
            }
            c.insertText(text.mid(start, end - start));
            if (lineEnd < 0) break;
            c.insertBlock(QTextBlockFormat());
            start = lineEnd + 1;
            direction = Qt::LayoutDirectionAuto;
        }
        c.endEditBlock();
    }
    // The whole text, as a text set: no undo to it, the caret at its start.
    void setHeld(const Entering& entering)
    {
        if (entering.joins().empty()) {
            setPlainText(entering.text());
            return;
        }
        setPlainText(QString());
        document()->setUndoRedoEnabled(false);
        QTextCursor c(document());
        insertHeld(c, entering);
        document()->setUndoRedoEnabled(true);
        setTextCursor(QTextCursor(document()));
    }

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        // An empty text leaves the selection where it is (the toolkit inserts nothing): it replaces nothing.
        const QString text = isReadOnly() ? QString() : pastedText(source);
        if (text.isEmpty()) return;
        QTextCursor c = textCursor();
        const Entering entering(*this, text, c.selectionStart(), c.selectionEnd());
        if (!entering.joins().empty()) {
            insertHeld(c, entering);
            setTextCursor(c);
            ensureCursorVisible();
            return;
        }
        QMimeData held;
        held.setText(entering.text());
        overSelection([&] { PlainTextField::insertFromMimeData(&held); });
    }
    // Copied, cut and dragged: the text, without the joined paragraphs' ends.
    QMimeData* createMimeDataFromSelection() const override
    {
        if (!holdsJoins()) return QPlainTextEdit::createMimeDataFromSelection();
        const QTextCursor c = textCursor();
        auto* data = new QMimeData;
        data->setText(textBetween(c.selectionStart(), c.selectionEnd()));
        return data;
    }
    // A line end an input method gives, in a joined paragraph, is the user's as a typed one is.
    void inputMethodEvent(QInputMethodEvent* e) override
    {
        const QString text = e->commitString();
        if (!holdsJoins() || isReadOnly() || !(text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                                               text.contains(QChar::ParagraphSeparator))) {
            if (text.isEmpty() || isReadOnly()) QPlainTextEdit::inputMethodEvent(e);
            else overSelection([&] { QPlainTextEdit::inputMethodEvent(e); });
            return;
        }
        QInputMethodEvent rest(e->preeditString(), e->attributes());
        rest.setCommitString(QString(), e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&rest);
        QTextCursor c = textCursor();
        const Entering entering(*this, text, c.selectionStart(), c.selectionEnd());
        insertHeld(c, entering);
        setTextCursor(c);
        e->accept();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (holdsJoins() && rowKey(e)) {
            keepCaretShown();
            return;
        }
        keyPressed(e);
        if (holdsJoins()) keepCaretShown();
    }
    void keyPressed(QKeyEvent* e)
    {
        if (!holdsJoins() || isReadOnly()) {
            QPlainTextEdit::keyPressEvent(e);
            return;
        }
        if (e->matches(QKeySequence::Redo)) {
            QPlainTextEdit::keyPressEvent(e);
            if (const auto caret = caretsAfterRedo_.find(document()->availableUndoSteps());
                caret != caretsAfterRedo_.end()) {
                QTextCursor c(document());
                c.setPosition(std::min(caret->second, document()->characterCount() - 1));
                setTextCursor(c);
            }
            return;
        }
        // A new line in a joined paragraph is the user's: the toolkit's would take the joined mark with it.
        if (e->matches(QKeySequence::InsertParagraphSeparator)) {
            QTextCursor c = textCursor();
            c.insertBlock(QTextBlockFormat());
            setTextCursor(c);
            ensureCursorVisible();
            e->accept();
            return;
        }
        if (const QString typed = e->text(); !typed.isEmpty() && (typed.front().isPrint() || typed.front() == u'\t')) {
            overSelection([&] { QPlainTextEdit::keyPressEvent(e); });
            return;
        }
        const QTextCursor c = textCursor();
        // By words: over the text's whole line, as the toolkit moves in a line held whole.
        const bool wordForward = e->matches(QKeySequence::DeleteEndOfWord);
        if (wordForward || e->matches(QKeySequence::DeleteStartOfWord)) {
            QTextCursor word = c;
            if (!word.hasSelection()) word.setPosition(wordStop(c.position(), wordForward), QTextCursor::KeepAnchor);
            word.removeSelectedText();
            setTextCursor(word);
            ensureCursorVisible();
            e->accept();
            return;
        }
        const bool selectWord = e->matches(QKeySequence::SelectNextWord) || e->matches(QKeySequence::SelectPreviousWord);
        if (selectWord || e->matches(QKeySequence::MoveToNextWord) || e->matches(QKeySequence::MoveToPreviousWord)) {
            const bool right = e->matches(QKeySequence::MoveToNextWord) || e->matches(QKeySequence::SelectNextWord);
            // Right goes on in a line read from left to right, back in one read from right to left.
            const bool forward = right != (c.block().textDirection() == Qt::RightToLeft);
            QTextCursor moved = c;
            moved.setPosition(wordStop(c.position(), forward),
                              selectWord ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(moved);
            ensureCursorVisible();
            e->accept();
            return;
        }
        // A key that deletes a character next to a joined end deletes the character, not the end.
        const bool forward = e->matches(QKeySequence::Delete);
        const bool backward = e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier);
        if (!c.hasSelection() && ((forward && c.atBlockEnd() && joined(c.block().next())) ||
                                  (backward && c.atBlockStart() && joined(c.block())))) {
            QTextCursor past = c;
            past.setPosition(c.position() + (forward ? 1 : -1));
            setTextCursor(past);
        }
        // A key that moves the caret over a character, met by a joined end, goes on to the character.
        const bool byCharacter = e->matches(QKeySequence::MoveToNextChar) ||
                                 e->matches(QKeySequence::MoveToPreviousChar) ||
                                 e->matches(QKeySequence::SelectNextChar) || e->matches(QKeySequence::SelectPreviousChar);
        const int position = textCursor().position(), at = textPosition(position);
        QPlainTextEdit::keyPressEvent(e);
        const QTextCursor now = textCursor();
        if (byCharacter && now.position() != position && textPosition(now.position()) == at) {
            // The toolkit takes the caret's line from its paragraph's layout, which may not be made yet.
            ensureCursorVisible();
            QPlainTextEdit::keyPressEvent(e);
        }
    }

    // Three clicks select the text's line, as the toolkit's select the paragraph they are in: the whole line held,
    // with its line end. The toolkit's own timing tells the third click (it selects the paragraph then).
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QPlainTextEdit::mouseDoubleClickEvent(e);
        doubleClickAt_ = e->button() == Qt::LeftButton ? std::optional(e->position().toPoint()) : std::nullopt;
        // The word drawn there, whole across the ends of the parts it lies in.
        if (!doubleClickAt_ || !holdsJoins()) return;
        const auto [from, to] = wordAround(positionAtPoint(*doubleClickAt_));
        QTextCursor c(document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        // Where it was clicked, as the toolkit leaves the view (the word's end may be far below).
        const int shown = verticalScrollBar()->value();
        setTextCursor(c);
        verticalScrollBar()->setValue(shown);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        QPlainTextEdit::mouseMoveEvent(e);
        if (holdsJoins() && (e->buttons() & Qt::LeftButton)) placeAtPoint(e->position().toPoint(), true);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        const bool third = e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier) && doubleClickAt_ &&
                           (e->position().toPoint() - *doubleClickAt_).manhattanLength() < QApplication::startDragDistance();
        doubleClickAt_.reset();
        QPlainTextEdit::mousePressEvent(e);
        if (!holdsJoins()) return;
        if (!third) {
            if (e->button() == Qt::LeftButton)
                placeAtPoint(e->position().toPoint(), e->modifiers() & Qt::ShiftModifier);
            return;
        }
        // The toolkit's three clicks: from the paragraph's start to past its end.
        QTextCursor c = textCursor();
        const QTextBlock b = document()->findBlock(c.anchor());
        if (c.anchor() != b.position() || c.position() != std::min(b.position() + b.length(), document()->characterCount() - 1))
            return;
        const auto [start, end] = lineAround(c.anchor());
        c.setPosition(start);
        c.setPosition(std::min(end + 1, document()->characterCount() - 1), QTextCursor::KeepAnchor);
        setTextCursor(c);
    }

    // A row may be drawn by two parts, the second's first line laid out beside the first's last: both are drawn
    // wherever one of them is to be.
    void paintEvent(QPaintEvent* e) override
    {
        if (!holdsJoins()) {
            QPlainTextEdit::paintEvent(e);
            return;
        }
        const int row = QFontMetrics(document()->defaultFont()).lineSpacing() + 1;
        QPaintEvent wider(e->rect().adjusted(0, -row, 0, row));
        QPlainTextEdit::paintEvent(&wider);
    }

private:
    // A line as the user sees it: the line `line` of a paragraph's layout, or lines of parts of a held line drawn
    // side by side, each going on in the row of the one before.
    struct Segment {
        QTextBlock block;
        int line = 0;
        QTextLine text() const { return block.layout()->lineAt(line); }
    };
    using Row = std::vector<Segment>;
    void laidOut(const QTextBlock& b) const { layout_->layOutNow(b); }
    Segment segmentAt(int pos) const
    {
        const QTextBlock b = document()->findBlock(pos);
        laidOut(b);
        const QTextLine l = b.layout()->lineForTextPosition(pos - b.position());
        return {b, l.isValid() ? l.lineNumber() : 0};
    }
    Row rowOf(const Segment& s) const
    {
        Row row{s};
        while (row.front().line == 0 && layout_->sharesRow(row.front().block)) {
            const QTextBlock before = row.front().block.previous();
            laidOut(before);
            row.insert(row.begin(), Segment{before, before.layout()->lineCount() - 1});
        }
        for (;;) {
            const Segment& last = row.back();
            const QTextBlock after = last.block.next();
            if (last.line != last.block.layout()->lineCount() - 1 || !layout_->sharesRow(after)) break;
            row.push_back(Segment{after, 0});
        }
        return row;
    }
    // The row above or below `row`, if any.
    std::optional<Row> rowBeside(const Row& row, bool below) const
    {
        const Segment& edge = below ? row.back() : row.front();
        const int lines = edge.block.layout()->lineCount();
        if (below ? edge.line + 1 < lines : edge.line > 0) return rowOf({edge.block, edge.line + (below ? 1 : -1)});
        const QTextBlock b = below ? edge.block.next() : edge.block.previous();
        if (!b.isValid()) return std::nullopt;
        laidOut(b);
        return rowOf({b, below ? 0 : b.layout()->lineCount() - 1});
    }
    // Whether the line goes on after `row`, in the row below, from a part joined to the one `row` ends in.
    static bool goesOnAfter(const Row& row)
    {
        const Segment& last = row.back();
        return last.line + 1 == last.block.layout()->lineCount() && joined(last.block.next());
    }
    // The document position nearest to `x` (in the paragraphs' coordinates) in `row`: in the part drawn there.
    int positionAt(const Row& row, qreal x) const
    {
        // Each part after the first is drawn from its line's place to the row's end (the row's start, read from
        // right to left).
        const bool rightToLeft = row.front().block.textDirection() == Qt::RightToLeft;
        const Segment* in = &row.front();
        for (const Segment& s : row)
            if (const QTextLine l = s.text(); &s != &row.front() && (rightToLeft ? x <= l.x() + l.width() : x >= l.x()))
                in = &s;
        const QTextLine l = in->text();
        int at = l.xToCursor(x);
        // Past the text of a row the line goes on after, the toolkit stops before the row's last character (the
        // space it takes to have ended the row), as in any row but the paragraph's last.
        if (!rightToLeft && in == &row.back() && goesOnAfter(row) && l.textLength() > 0) {
            const QString text = in->block.text();
            int glyphsEnd = l.textStart() + l.textLength();
            while (glyphsEnd > l.textStart() && text[glyphsEnd - 1].isSpace()) --glyphsEnd;
            if (x >= l.cursorToX(glyphsEnd)) at = l.textStart() + l.textLength() - 1;
        }
        return in->block.position() + at;
    }
    // The document position a point of the viewport shows: in a row two parts share, in the part drawn there (the
    // toolkit's finds the paragraph by its height, which the row counts in the first part's).
    int positionAtPoint(QPoint p) const
    {
        const int hit = cursorForPosition(p).position();
        const QTextBlock b = document()->findBlock(hit);
        laidOut(b);
        const QPointF in = QPointF(p) - (blockBoundingGeometry(b).topLeft() + contentOffset());
        const QTextLayout* l = b.layout();
        for (int i = 0; i < l->lineCount(); ++i)
            if (const QTextLine line = l->lineAt(i); in.y() >= line.y() && in.y() < line.y() + line.height()) {
                const Row row = rowOf({b, i});
                return row.size() < 2 && !goesOnAfter(row) ? hit : positionAt(row, in.x());
            }
        return hit;
    }
    // After the toolkit's press or drag put the caret where its own finding says, the caret at the place drawn
    // there; not where the toolkit left it elsewhere (a press in the selection, to drag it).
    void placeAtPoint(QPoint p, bool keepAnchor)
    {
        QTextCursor c = textCursor();
        const int hit = cursorForPosition(p).position();
        if (c.position() != hit) return;
        if (const int at = positionAtPoint(p); at != hit) {
            c.setPosition(at, keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(c);
        }
    }
    // Home, End, Up and Down, with or without Shift, where a row holds parts of a held line or ends where a part
    // does: over the rows as drawn. The toolkit's elsewhere.
    bool rowKey(QKeyEvent* e)
    {
        using K = QKeySequence;
        const bool select = e->matches(K::SelectPreviousLine) || e->matches(K::SelectNextLine) ||
                            e->matches(K::SelectStartOfLine) || e->matches(K::SelectEndOfLine);
        const bool up = e->matches(K::MoveToPreviousLine) || e->matches(K::SelectPreviousLine);
        const bool down = e->matches(K::MoveToNextLine) || e->matches(K::SelectNextLine);
        const bool home = e->matches(K::MoveToStartOfLine) || e->matches(K::SelectStartOfLine);
        const bool end = e->matches(K::MoveToEndOfLine) || e->matches(K::SelectEndOfLine);
        if (!up && !down && !home && !end) return false;
        QTextCursor c = textCursor();
        const Segment at = segmentAt(c.position());
        const Row row = rowOf(at);
        int to = 0;
        qreal x = -1;
        if (home) {
            if (row.size() < 2) return false;
            to = row.front().block.position() + row.front().text().textStart();
        } else if (end) {
            const Segment& last = row.back();
            const QTextLine l = last.text();
            // A row that ends where a part does is wrapped there, as any row the line goes on after.
            const bool inPart = last.line + 1 < last.block.layout()->lineCount();
            const bool atJoin = !inPart && joined(last.block.next());
            if (row.size() < 2 && !atJoin) return false;
            const bool wrapped = inPart || atJoin;
            to = std::min(last.block.position() + l.textStart() + l.textLength(),
                          last.block.position() + last.block.length() - 1);
            // The toolkit's End stops before the space a wrapped row ends with.
            if (wrapped && l.textLength() > 0 && last.block.text().at(l.textStart() + l.textLength() - 1).isSpace())
                --to;
        } else {
            const std::optional<Row> next = rowBeside(row, down);
            if (!next || (row.size() < 2 && next->size() < 2 && !goesOnAfter(*next))) return false;
            // The place kept across moves up and down, as precise as the toolkit keeps it.
            x = QTextCursorPrivate::getPrivate(&c)->x;
            if (x < 0) x = at.text().cursorToX(c.position() - at.block.position());
            to = positionAt(*next, x);
        }
        c.setPosition(to, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        if (x >= 0) QTextCursorPrivate::getPrivate(&c)->x = x;
        setTextCursor(c);
        ensureCursorVisible();
        e->accept();
        return true;
    }
    // The toolkit brings the caret into view by its paragraph's lines: in the row a part shares with the one before,
    // it is a row higher than the paragraph's top, where the toolkit scrolls to.
    void keepCaretShown()
    {
        QScrollBar* bar = verticalScrollBar();
        for (int n = 0; n < 4 && cursorRect().top() < 0 && bar->value() > bar->minimum(); ++n)
            bar->setValue(bar->value() - 1);
    }

    // The document positions of the start and the end (before its line end) of the text's line at document
    // position `pos`: across joined ends, within a paragraph that holds lines.
    std::pair<int, int> lineAround(int pos) const
    {
        const QTextBlock b = document()->findBlock(pos);
        int start = 0, end = 0;
        for (QTextBlock s = b; s.isValid(); s = s.previous()) {
            const QString t = s.text();
            const int from = s == b ? pos - s.position() : int(t.size());
            const qsizetype sep = from > 0 ? t.lastIndexOf(QChar::LineSeparator, from - 1) : -1;
            start = s.position() + (sep >= 0 ? int(sep) + 1 : 0);
            if (sep >= 0 || !joined(s)) break;
        }
        for (QTextBlock s = b; s.isValid(); s = s.next()) {
            const QString t = s.text();
            const qsizetype sep = t.indexOf(QChar::LineSeparator, s == b ? pos - s.position() : 0);
            end = s.position() + int(sep >= 0 ? sep : t.size());
            if (sep >= 0 || !joined(s.next())) break;
        }
        return {start, end};
    }
    // Where a move by words from document position `pos` stops, going forward or back: the toolkit's own move in
    // the line laid out whole (its words are the line's, whatever joined ends lie in them).
    int wordStop(int pos, bool forward) const
    {
        const auto [start, end] = lineAround(pos);
        if (forward && pos >= end) return std::min(end + 1, document()->characterCount() - 1);
        if (!forward && pos <= start) return std::max(start - 1, 0);
        const int first = textPosition(start);
        const int at = textPosition(pos) - first;
        const QTextLayout& l = wordsOf(start, end);
        return documentPosition(first + (forward ? l.nextCursorPosition(at, QTextLayout::SkipWords)
                                                 : l.previousCursorPosition(at, QTextLayout::SkipWords)));
    }
    // The word two clicks choose at document position `pos`: the toolkit's word under the caret, in the line laid
    // out whole (from the word's start, unless after the line's last one, to its end).
    std::pair<int, int> wordAround(int pos) const
    {
        const auto [start, end] = lineAround(pos);
        const int first = textPosition(start), length = textPosition(end) - first;
        const QTextLayout& l = wordsOf(start, end);
        QTextEngine* engine = l.engine();
        const QCharAttributes* attributes = engine->attributes();
        int from = textPosition(pos) - first;
        if (from > 0 && !(from == length && (attributes[from - 1].whiteSpace || engine->atWordSeparator(from - 1))))
            from = l.previousCursorPosition(from < length ? from + 1 : from, QTextLayout::SkipWords);
        int to = from;
        if (to < length && engine->atWordSeparator(to)) {
            while (to < length && engine->atWordSeparator(to)) ++to;
        } else {
            while (to < length && !attributes[to].whiteSpace && !engine->atWordSeparator(to)) ++to;
        }
        return {documentPosition(first + from), documentPosition(first + to)};
    }
    // The text's line between document positions `start` and `end`, laid out for its words (the toolkit's words
    // need no lines), until the document changes.
    const QTextLayout& wordsOf(int start, int end) const
    {
        if (!words_ || words_->revision != document()->revision() || words_->start != start || words_->end != end)
            words_.emplace(document()->revision(), start, end, textBetween(start, end));
        return words_->layout;
    }
    // What the toolkit types over a selection (`typing`: a key, an input method's text, a paste), in one step of the
    // undo with the selection's removal and last in it, as the toolkit's own typing has it (what is typed next joins
    // that step); else the paragraph's mark set after it would end the step.
    template <class Typing>
    void overSelection(Typing&& typing)
    {
        QTextCursor c = textCursor();
        if (!holdsJoins() || !c.hasSelection()) {
            typing();
            return;
        }
        c.beginEditBlock();
        removeKeepingMark(c);
        setTextCursor(c);
        typing();
        c.endEditBlock();
    }
    // The selection's text removed, the paragraph it starts in keeping its mark: the toolkit gives it the mark of the
    // one the selection ends in.
    void removeKeepingMark(QTextCursor& c) const
    {
        const QTextBlockFormat kept = document()->findBlock(c.selectionStart()).blockFormat();
        c.removeSelectedText();
        if (c.blockFormat() != kept) c.setBlockFormat(kept);
    }

    const std::vector<int>& joins() const { return joins_; }

    // The joined ends after a change of the document: those it left where they were, and those it brought (made so,
    // or brought back by the undo with their marks). A paragraph whose own end is taken away with the text before it
    // takes the next one's mark in the toolkit: each paragraph met by the change gets back the mark its end has.
    void keepJoins(int from, int removed, int added)
    {
        // The undo and the redo bring back paragraphs as they were, marks and all.
        const int undos = document()->availableUndoSteps(), redos = document()->availableRedoSteps();
        const bool replay = undos < undos_ || (redos > 0 && redos == redos_ - 1 && undos == undos_ + 1);
        undos_ = undos;
        redos_ = redos;
        if (!replay) caretsAfterRedo_.erase(caretsAfterRedo_.upper_bound(undos), caretsAfterRedo_.end());
        if (!everJoined_ || marking_) return;
        std::vector<int> now;
        now.reserve(joins_.size() + 1);
        for (const int p : joins_)
            if (p < from) now.push_back(p);
            else if (p >= from + removed) now.push_back(p - removed + added);
        for (QTextBlock b = document()->findBlock(from).next(); b.isValid() && b.position() - 1 < from + added;
             b = b.next())
            if (b.position() - 1 >= from && joined(b)) now.push_back(b.position() - 1);
        std::sort(now.begin(), now.end());
        joins_ = std::move(now);
        for (const QTextBlock& b : {document()->findBlock(from), document()->findBlock(from + added)}) {
            const int end = b.position() - 1;
            if (!b.isValid() || (end >= from && end < from + added)) continue;
            const bool join = end >= 0 && std::binary_search(joins_.begin(), joins_.end(), end);
            if (joined(b) != join) mark(b, join, replay, from);
        }
    }
    // The paragraph's mark set, in the change's own step of the undo (whose undo then brings the paragraphs back as
    // they were); in the undo's own changes, as it stands.
    void mark(const QTextBlock& b, bool join, bool replay, int caret)
    {
        QTextBlockFormat f = b.blockFormat();
        if (join) {
            f.setProperty(kJoinedProperty, true);
        } else {
            f.clearProperty(kJoinedProperty);
            f.clearProperty(QTextFormat::LayoutDirection);
        }
        if (replay) {
            QTextDocumentPrivate* d = QTextDocumentPrivate::get(document());
            d->blockMap().fragment(b.fragmentIndex())->format = d->formatCollection()->indexForFormat(f);
            return;
        }
        marking_ = true;
        QTextCursor step(b);
        step.joinPreviousEditBlock();
        step.setBlockFormat(f);
        step.endEditBlock();
        marking_ = false;
        undos_ = document()->availableUndoSteps();
        redos_ = document()->availableRedoSteps();
        // The redo ends on this last change of its step, and would leave the caret after the paragraph.
        caretsAfterRedo_[undos_] = caret;
    }

    // The line last moved over or chosen in by words, laid out for its words.
    struct Words {
        Words(int r, int s, int e, const QString& text) : revision(r), start(s), end(e), layout(text) {}
        int revision, start, end;
        QTextLayout layout;
    };
    mutable std::optional<Words> words_;
    std::optional<QPoint> doubleClickAt_;
    bool everJoined_ = false, marking_ = false;
    int undos_ = 0, redos_ = 0;
    // Where the caret goes after a redo that brings back the step of that many changes: the change's own place.
    std::map<int, int> caretsAfterRedo_;
    std::vector<int> joins_;
    JoinedLayout* layout_ = nullptr;
};

SeveralLines* severalLines(QPlainTextEdit* e) { return static_cast<SeveralLines*>(e); }

// A text put in by code: as the toolkit puts it, unless it or the document holds joined paragraphs (the toolkit's
// new lines would take the joined mark of the paragraph they are typed in).
void insertEntering(QPlainTextEdit& e, QTextCursor& c, const Entering& entering)
{
    if (entering.joins().empty() && !severalLines(&e)->holdsJoins()) c.insertText(entering.text());
    else severalLines(&e)->insertHeld(c, entering);
}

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

// A line's LimitText, kept as the toolkit keeps a validator's: a change past it is taken back whole, and its step of
// the undo with it. The toolkit's own length would cut a paste there and say nothing.
class WithinLimit : public QValidator {
public:
    WithinLimit(const EditField& field, QObject* parent) : QValidator(parent), field_(field) {}
    State validate(QString& input, int&) const override
    {
        const int limit = field_.LimitText();
        if (limit <= 0 || input.size() <= limit) {
            accepted_ = input.size();
            return Acceptable;
        }
        // More than one key's character: a paste, a drop, an input method's text. Said once the toolkit's change
        // is over, never within it, and once: the toolkit may ask again about the same change.
        if (input.size() > accepted_ + 1 && !field_.TooLongText.isEmpty() && !saying_) {
            saying_ = true;
            QTimer::singleShot(0, this, [this, text = field_.TooLongText.arg(limit).arg(input.size())] {
                saying_ = false;
                MsgBox(text, 48);
            });
        }
        return Invalid;
    }

private:
    const EditField& field_;
    mutable qsizetype accepted_ = 0;
    mutable bool saying_ = false;
};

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
            e->setHeld(entering);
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
        // The toolkit's line keeps 32,767 characters unless told otherwise: a field keeps whatever it is given.
        takesAnyLength(*e);
        if (limit_ > 0 && !e->validator()) e->setValidator(new WithinLimit(*this, e));
        if (limit_ > 0 && e->text().size() > limit_) e->setText(e->text().left(limit_));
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
    if (const SeveralLines* s = severalLines(textEdit()); s->holdsJoins())
        return s->textBetween(0, s->document()->characterCount() - 1);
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
        e->setText(limit_ > 0 ? one.left(limit_) : one);
    } else {
        const Entering entering(*textEdit(), t, 0, int(textEdit()->document()->characterCount()));
        severalLines(textEdit())->setHeld(entering);
    }
}

void EditField::AppendText(const QString& text)
{
    const SelectionByCode byCode(settingSelection_);
    if (QLineEdit* e = lineEdit()) {
        const QString all = e->text() + text;
        e->setText(limit_ > 0 ? all.left(limit_) : all);
        return;
    }
    QTextCursor c(textEdit()->document());
    c.movePosition(QTextCursor::End);
    const Entering entering(*textEdit(), text, c.position(), c.position());
    insertEntering(*textEdit(), c, entering);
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

bool EditField::accessibleTextMapped() const
{
    // The document of several lines may hold ends the text has not, from one change to the next.
    return multiline_;
}

int EditField::accessibleTextPosition(int widgetPosition) const
{
    return multiline_ ? severalLines(textEdit())->textPosition(widgetPosition) : widgetPosition;
}

int EditField::accessibleWidgetPosition(int textPosition) const
{
    return multiline_ ? severalLines(textEdit())->documentPosition(textPosition) : textPosition;
}

QString EditField::accessibleWidgetText(int widgetPosition, const QString& widgetText) const
{
    if (!multiline_) return widgetText;
    // The ends of joined paragraphs go (their marks are there as soon as the text is), the others are line ends.
    const QTextDocument* d = textEdit()->document();
    QString text;
    text.reserve(widgetText.size());
    for (qsizetype k = 0; k < widgetText.size(); ++k) {
        const QChar ch = widgetText[k];
        if (ch == QChar::ParagraphSeparator) {
            const QTextBlock next = d->findBlock(widgetPosition + int(k) + 1);
            if (next.position() == widgetPosition + int(k) + 1 && joined(next)) continue;
        }
        text += ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator ? QChar(QLatin1Char('\n')) : ch;
    }
    return text;
}

int EditField::SelStart() const
{
    if (QLineEdit* e = lineEdit()) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return severalLines(textEdit())->textPosition(textEdit()->textCursor().selectionStart());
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
    c.setPosition(severalLines(textEdit())->documentPosition(pos));
    textEdit()->setTextCursor(c);
}

int EditField::SelLength() const
{
    if (QLineEdit* e = lineEdit()) return e->selectedText().size();
    const QTextCursor c = textEdit()->textCursor();
    const SeveralLines* s = severalLines(textEdit());
    return s->textPosition(c.selectionEnd()) - s->textPosition(c.selectionStart());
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
    const SeveralLines* s = severalLines(textEdit());
    c.setPosition(s->documentPosition(start));
    c.setPosition(s->documentPosition(end), QTextCursor::KeepAnchor);
    textEdit()->setTextCursor(c);
}

QString EditField::SelText() const
{
    if (QLineEdit* e = lineEdit()) return e->selectedText();
    if (const SeveralLines* s = severalLines(textEdit()); s->holdsJoins())
        return s->textBetween(s->textCursor().selectionStart(), s->textCursor().selectionEnd());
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
    insertEntering(*textEdit(), c, entering);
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
    if (QPlainTextEdit* t = textEdit(); t && limit_ > 0 && severalLines(t)->textLength() > limit_) {
        // Keep the first LimitText characters; the change that overflowed is cut.
        limiting_ = true;
        QTextCursor c(t->document());
        c.setPosition(severalLines(t)->documentPosition(limit_));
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
