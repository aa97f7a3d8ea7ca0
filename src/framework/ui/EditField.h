#pragma once
// A text field of one line or several. KeyDown sees each key first (the old key text: the character, or
// the control characters of special keys, see fw::keyText) and swallows it by returning true. TextChange
// fires whenever the text changes, by typing or by code. Selection positions count characters from 0.
// Tab leaves a field of several lines as it leaves one of one line; Ctrl+Tab types a tab there.
//
// Mask uses the old framework's characters: # digit, sign or blank (optional), 0 digit (required), 9 digit
// (optional), L letter (required), ? letter (optional), A alphanumeric (required), a alphanumeric (optional),
// & any character (required), C any character (optional), > upper case, < lower case, \ takes the next
// character literally; other characters are literals. "" removes the mask. Single-line fields only.
//
// Line ends: texts set with CR, LF or CR LF; Text and SelText give LF. The document of a field of several lines
// holds most line ends of a text of many lines (pasted or set) as line separators within its paragraphs, and a long
// line as paragraphs of some thousands of characters joined one to the next; selection positions, Text, what is
// copied and what a reader is given count the text's characters alone; the keys move over, select and delete
// characters and words, three clicks select, and a text typed over a selection is undone, as in one line.
//
// Typing: what the user changes in the text (keys, a paste, the field's own undo) is typing until it ends:
// Return or Enter in a field of one line, the keyboard leaving the field (Tab, another window; a menu or a
// pop-up opened over it leaves it typing), a press of the mouse anywhere in the program outside the field but
// in a menu, a text set by code, or EndTyping. TypingDone then fires once. At most one field is typing: the
// one with the keyboard. The field's own undo and redo (its keys, FieldMenuKeys.h) go back no further than the
// typing's start: what was typed before is the program's to take back.

#include <QWidget>  // complete type for Control.h

#include "framework/core/Color.h"
#include "framework/ui/Control.h"
#include "framework/ui/SettingsBatch.h"

#include <QString>

#include <functional>
#include <utility>

class QLineEdit;
class QPlainTextEdit;

namespace fw {

class EditField : public Control {
public:
    EditField(fw::Window& window, const QString& name, int index = -1, bool multiline = false);
    ~EditField() override;

    QString Text() const;
    void setText(const QString& text);
    void AppendText(const QString& text);

    bool Multiline() const { return multiline_; }
    void setMultiline(bool v);  // rebuilds the widget, keeping text and settings
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool v);
    bool Password() const { return password_; }
    void setPassword(bool v);
    QString Mask() const { return mask_; }
    void setMask(const QString& mask);
    // Most characters the field takes; 0 for no limit. Longer texts set by code are cut too. In a field of one line,
    // a key typed at the limit is not taken, as in the toolkit's line, and a paste or a drop past it is taken not
    // at all: TooLongText says so (%1 the limit, %2 the length the text would have had), once the paste is over.
    int LimitText() const { return limit_; }
    void setLimitText(int n);
    QString TooLongText;

    int SelStart() const;
    void setSelStart(int pos);  // collapses the selection there
    int SelLength() const;
    void setSelLength(int n);   // from SelStart
    QString SelText() const;
    void setSelText(const QString& text);  // replaces the selection
    void SelectAll();

    QString TextFont() const { return font_; }
    void setTextFont(const QString& name);
    double TextSize() const { return size_; }
    void setTextSize(double size);
    bool Bold() const { return bold_; }
    void setBold(bool v);
    Color TextColor() const { return color_; }
    void setTextColor(const Color& c);
    int Alignment() const { return align_; }  // 0 default, 1 left, 2 centre, 3 right
    void setAlignment(int a);

    bool Typing() const { return typing_; }
    void EndTyping();
    // The field's own undo and redo forget what was typed so far, as at the typing's end: the owner took it (an
    // undo step of the program's, before a command run during the typing), which the program's undo takes back.
    void ForgetUndo();
    // The field typing now, if any.
    static EditField* typingField();

    std::function<void()> TextChange;
    std::function<void()> TypingDone;
    // The user moved the caret or changed the selection (click, drag, keys); not fired for selections set
    // by code (SelStart, SelLength, SelText, SelectAll, Text).
    std::function<void()> SelChange;
    std::function<bool(const QString& key)> KeyDown;
    // LostFocus and GotFocus: see Control.

    QLineEdit* lineEdit() const;          // single-line fields
    QPlainTextEdit* textEdit() const;     // multi-line fields

    // The Qt input mask for an old mask.
    static QString qtInputMask(const QString& oldMask);

    // A reader reads the text as Text gives it: positions count its characters alone.
    bool accessibleTextMapped() const override;
    QString accessibleText() const override { return Text(); }
    int accessibleTextPosition(int widgetPosition) const override;
    int accessibleWidgetPosition(int textPosition) const override;
    QString accessibleWidgetText(int widgetPosition, const QString& widgetText) const override;

protected:
    bool widgetEvent(QEvent* event) override;

private:
    template <class>
    friend class Batch;
    void applyDue(unsigned) { applySettings(); }
    void build(const QString& text);
    void applySettings();
    void textChanged();
    void selectionMoved();
    void startTyping();

    bool multiline_ = false;
    bool readOnly_ = false, password_ = false;
    QString mask_;
    int limit_ = 0;
    QString font_ = "System";
    double size_ = 0;
    bool bold_ = false;
    Color color_;
    int align_ = 0;
    bool limiting_ = false;
    int settingSelection_ = 0;
    std::pair<int, int> lastSelection_{0, 0};
    bool typing_ = false;
    SettingsBatch batch_;
};

}  // namespace fw
