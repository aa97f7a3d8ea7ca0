#pragma once
// What a screen reader reads of the program: the toolkit's accessibility tree, which its bridge sends to the
// desktop's bus. One rule over it:
// - every control's widget is named by its control (`Control::accessibleName`: the name set, what its kind
//   gives, the label beside it, its help tag), a pop-up menu by its label and never by its value;
// - the widgets that only hold controls (a window's content, the pages of page and tab panels, an unnamed
//   panel) and the ornaments (a frame without a title, a shape) are left out: their controls are their window's
//   own children, as a reader shows them;
// - a control's widget that the toolkit reports as a bare client area reports what it is: a drawing area, a
//   group for one that holds buttons of its own, or a picture for one the user acts on nowhere;
// - a control that says what it is (`Control::accessibleRole`: a drawn button, switch, radio button, page tab,
//   slider, pop-up or list) is that, with its state (checked, the tab chosen), a slider its value and bounds, a
//   pop-up (the toolkit's and the drawn ones) its chosen value as its text (a row shown as a glyph by its words), a
//   drawn list its rows in sight alone, however many lie behind, the one it shows chosen selected, the one the
//   keyboard's outline is on focused while it has the keyboard, told as it paints a scroll or a new choice; a disclosure triangle is expandable, open or closed;
// - the buttons a control draws in itself (an add and a remove half) are push buttons inside it, each pressed by
//   a reader as a click on it;
// - a radio button whose group the program keeps itself is a radio button still;
// - a menu shown at the pointer is among the application's children while it shows (the toolkit leaves every
//   pop-up window out of them);
// - a widget lying wholly outside its window is not shown to the reader: nothing of it is drawn.
// - a window is named by its title, or where its title bar shows none, by the name it gives a reader
//   (`Window::accessibleTitle`);
// - a list, a tree or a table gives the cells of the rows it shows (a closed pop-up's list, its current row), not
//   one for each row behind it; they are kept while they show and let go once they no longer do; its table gives
//   the same cells; a reader's toggle of a cell is a click on it (the view's own choosing, its current row, what
//   the list does at a click), carried out once the reader has its answer, refused under a modal window;
// - a drawn slider offers the reader's increase and decrease (named in the program's words, `ActionName`), and
//   tells the reader when the value it shows changes, whatever moved it (Control.h);
// - a drawn button or switch takes a reader's press as a click at its middle;
// - a scroll bar is named by what it scrolls, the tool bar's button for the items it has no room for by what it
//   shows (`PartName`);
// - the list of an item's children is read once and kept until a widget comes, goes, moves among its
//   siblings, shows or hides.

#include <QString>

#include <functional>

class QAccessibleInterface;
class QMenu;
class QWidget;

namespace fw::accessibility {

// The actions a reader offers on a control of the program's.
enum class Action { Increase, Decrease };
// The words for them in the interface's language, which the program gives (the toolkit's own are not its
// words, nor always translated); unset, the toolkit's.
extern std::function<QString(Action)> ActionName;
QString actionName(Action a);

// The toolkit's own pieces a reader meets among the program's controls: a scroll bar (of a text area, a list, or a
// scroll bar control named by nothing else), named by what it scrolls (`%1`: that control's name), and the tool
// bar's button that shows the items it has no room for, the row of a message box's buttons. Their words in the
// interface's language, which the program gives; unset, plain ones.
enum class Part { VerticalScrollBar, HorizontalScrollBar, ToolBarMore, BoxAnswers };
extern std::function<QString(Part)> PartName;
QString partName(Part p);
// The name of the scroll bar `bar` (its orientation) that scrolls what is named `scrolled`.
QString scrollBarName(Qt::Orientation bar, const QString& scrolled);

// Installs the rule (the first window does it; again is harmless).
void install();

// A widget now a control's or a window's (with what it holds): the toolkit asks for a widget's item at every
// change of it, a reader there or not, and keeps the first it made, so one asked for while the widget was being
// built is the toolkit's own, outside the rule; it is dropped, and the rule's is made when next asked.
void adopt(QWidget* w);

// A drawn list's rows shown moved (`scrolled`), or its chosen or its outlined row did: a reader is told of the row
// now chosen, and of the outlined one focused while the list has the keyboard (once, where they are one row).
void tellRows(QWidget* list, bool scrolled, bool chosenMoved, bool outlineMoved);

// Whether `i` is one of the containers the rule leaves out.
bool isFiller(QAccessibleInterface* i);

}  // namespace fw::accessibility
