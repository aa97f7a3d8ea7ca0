#pragma once
// The base of every control placed on a window: a name (and index inside a control array), a place in the
// window's content coordinates, edge anchors, visibility and enabling that follow the containing control,
// focus and pointer events, and drop acceptance.
//
// Geometry: Left/Top/Width/Height are in the coordinates of the window's content area, also for a control
// that lies inside a container (group box, tab panel, page panel). A control's widget is a child of the window's
// content widget, or of the page widget of the page panel or tab panel page it lies on (see setHoldsPages), which
// covers the content from its corner, so that its coordinates are the window's too; a control made later lies
// above the ones made before it, so children drawn by their container's side stay visible over it.
//
// Containment: `setParent(container, panelIndex)` places a control inside another one. A contained control
// moves with its container (when the container's Left/Top are set), is hidden with it, disabled with it and,
// when `PanelIndex` >= 0, shown only while the container shows that page (`isPageShown`). Page indexes are
// 0-based like a page panel's Value (page n of a panel is PanelIndex n-1); -1 means on no particular page.

#include "framework/ui/DragDrop.h"
#include "framework/ui/MouseCursor.h"

#include <QPointer>
#include <QWidget>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class QEvent;
class QObject;

namespace fw {

class Window;
class ControlEventFilter;

class Control : public DropTarget {
public:
    // Registers the control in `window` under `name` (case-insensitive lookup) and, when index >= 0, as
    // element `index` of the control array `name`.
    Control(fw::Window& window, const QString& name, int index = -1);
    virtual ~Control();

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& Name() const { return name_; }
    int Index() const { return index_; }
    fw::Window* Window() const { return window_; }
    // The Qt widget the control wraps (nullptr for a control that has none, until a subclass adopts one).
    QWidget* widget() const;

    int Left() const { return rect_.x(); }
    int Top() const { return rect_.y(); }
    int Width() const { return rect_.width(); }
    int Height() const { return rect_.height(); }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void setBounds(int left, int top, int width, int height);
    QRect bounds() const { return rect_; }

    // Own flags; a control is actually shown only when its container chain is shown too (`isShown`).
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool isShown() const;          // visible, container chain visible, on the page its container shows
    bool isEffectivelyEnabled() const;

    const QString& HelpTag() const { return helpTag_; }
    void setHelpTag(const QString& t);

    // The name a screen reader reads (Accessible.h): the one set here, else what the control's kind gives (its
    // caption, a label's text), else the text of the label it lies over or beside it (on its left in its row, else
    // just above, else just right of it in its row; its closing colon left out; a label naming a row of controls of
    // one kind under column headers, with the header over it: « Marqueurs : Dates »; a check box's or a button's caption
    // counts only on its left in its row, after a label there; none for a container), else its help tag, else the
    // title of the frame it lies in, else what its kind falls back on. Set one only where none of those says what
    // it does.
    QString accessibleName() const;
    void setAccessibleName(const QString& name) { accessibleName_ = name; }
    // A name that follows what the control does now (a button whose face changes with the state it acts on,
    // « Lecture » then « Pause »): asked each time a reader reads it, and told to the reader as the control
    // paints a new one. It comes before the name set above.
    void setAccessibleName(std::function<QString()> name) { accessibleNameNow_ = std::move(name); }
    // What the control is to a reader where its widget does not tell (a drawn control is a bare area to the
    // toolkit): a button, a switch that stays on or off, a radio button, a page tab, a slider, a pop-up, a list
    // of rows it draws.
    enum class AccessibleRole { Widget, PushButton, Switch, RadioButton, PageTab, Slider, PopUp, List };
    // The one set, else what the control's kind is.
    AccessibleRole accessibleRole() const;
    // `on`, when given, tells whether a switch or a radio button is on, a page tab the page shown.
    void setAccessibleRole(AccessibleRole role, std::function<bool()> on = nullptr);
    std::optional<bool> accessibleOn() const;
    // A slider's value and bounds.
    struct AccessibleRange {
        double value = 0, minimum = 0, maximum = 0;
        double step = 1;  // a reader's increase or decrease
    };
    // A reader is told of a new value as the control paints it (however it came: the pointer, the keys, the
    // program assigning it).
    virtual std::optional<AccessibleRange> accessibleRange() const { return std::nullopt; }
    // A slider moved by a reader (its increase and decrease), as the keys move it.
    virtual void accessibleSetValue(double) {}
    // A pop-up's chosen value, as its face shows it (the toolkit's pop-up: the words of a row shown as a glyph);
    // a switch's face where it has more than on and off (hidden, the current ones, all), read beside its state.
    virtual QString accessibleValue() const { return accessibleValueNow_ ? accessibleValueNow_() : QString(); }
    void setAccessibleValue(std::function<QString()> value) { accessibleValueNow_ = std::move(value); }
    // Whether a control that opens and closes what it shows (a disclosure triangle) is open; none for others.
    virtual std::optional<bool> accessibleExpanded() const { return std::nullopt; }
    // A control whose widget counts in its text ends the control's text has not (a field holding a long line in
    // parts): a reader is given the control's text, and its positions, those of the widget's text mapped to the
    // text's (`accessibleTextPosition`) and back (`accessibleWidgetPosition`).
    virtual bool accessibleTextMapped() const { return false; }
    virtual QString accessibleText() const { return {}; }
    virtual int accessibleTextPosition(int widgetPosition) const { return widgetPosition; }
    virtual int accessibleWidgetPosition(int textPosition) const { return textPosition; }
    // The text's characters of `widgetText`, which the widget holds from its position `widgetPosition`.
    virtual QString accessibleWidgetText(int, const QString& widgetText) const { return widgetText; }
    // A drawn list's rows: how many, each one's text and place in the control, the one the list shows chosen
    // (-1: none), and the one the keyboard's outline is on, which a reader is told is focused while the list has
    // the keyboard (the chosen one, unless the list outlines another). A reader is given the rows that show,
    // however many lie behind them.
    virtual int accessibleRowCount() const;
    virtual QString accessibleRowText(int row) const;
    virtual int accessibleChosenRow() const;
    virtual int accessibleOutlinedRow() const;
    virtual QRect accessibleRowRect(int row) const;
    // The same for a control that draws a list its owner keeps (a canvas): the control is a list to a reader.
    struct AccessibleRows {
        std::function<int()> count;
        std::function<QString(int)> text;
        std::function<QRect(int)> place;
        std::function<int()> chosen;
        std::function<int()> outlined = nullptr;  // unset: the chosen row
    };
    void setAccessibleRows(AccessibleRows rows);
    // The buttons a control draws side by side in itself (an add and a remove half): each a push button to a
    // reader, with its name, its place in the control and whether it takes a press; a reader's press does what a
    // click on it does.
    struct AccessibleButton {
        QString name;
        QRect place;
        bool enabled = true;
    };
    virtual std::vector<AccessibleButton> accessibleButtons() const { return {}; }
    virtual void accessiblePress(int) {}
    // A reader's press of the control itself, where it is a drawn button or switch: a click of the left button at
    // its middle, as the pointer gives it (refused, as the pointer's is, while a modal window stands over it).
    virtual void accessibleClick();
    // Whether the control only draws around or under others (a frame without a title, a shape): a reader does not
    // meet it, only what it holds.
    virtual bool accessibleOrnament() const { return false; }
    // Whether the user acts on it with the pointer or the keys; one that is only drawn is a picture to a reader.
    virtual bool takesInput() const { return true; }
    // The name of a part of the control's widget that a reader reaches on its own (a button of it), or empty.
    virtual QString accessiblePartName(const QWidget* part) const;
    // The control whose widget `w` is, or nullptr.
    static Control* fromWidget(const QWidget* w);

    // The pointer shape shown over the control; null or the standard arrow: the system's arrow.
    const std::shared_ptr<const fw::MouseCursor>& MouseCursor() const { return cursor_; }
    void setMouseCursor(std::shared_ptr<const fw::MouseCursor> c);

    // Edge anchors, applied on every resize of the window: locked left and right stretches the width, right
    // alone moves the control with the right edge, neither keeps its place (same for top and bottom).
    bool LockLeft() const { return lockLeft_; }
    bool LockTop() const { return lockTop_; }
    bool LockRight() const { return lockRight_; }
    bool LockBottom() const { return lockBottom_; }
    void setLockLeft(bool v);
    void setLockTop(bool v);
    void setLockRight(bool v);
    void setLockBottom(bool v);
    void setLocks(bool left, bool top, bool right, bool bottom);
    // Placed by its rectangle at another size of the window (a design size): where its anchors put it at the
    // window's size now, and followed from that rectangle afterwards, so that a window smaller than the design
    // takes nothing for good from a control that stretches with it.
    void placeAtWindowSize(int left, int top, int width, int height, int windowWidth, int windowHeight);

    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int v);

    Control* Parent() const { return parent_; }
    // The controls placed inside this one, in creation order of their placing.
    const std::vector<Control*>& children() const { return children_; }
    int PanelIndex() const { return panelIndex_; }
    void setParent(Control* container, int panelIndex = -1);
    void setPanelIndex(int panelIndex);

    void SetFocus();
    bool hasFocus() const;
    // Schedules a repaint of the control.
    virtual void Refresh();

    // Events.
    std::function<void()> Open;
    std::function<void()> Close;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void(int x, int y)> MouseMove;  // control coordinates
    // A gesture of this control or of one inside it ended (Gesture.h): a press let go, with what it opened
    // closed; a key's act; a field's typing.
    std::function<void()> GestureEnd;

    // Fires Open once (the window calls it for its controls before its own Open event).
    void runOpen();
    bool opened() const { return opened_; }
    // Fires Close (the window calls it when it closes).
    void runClose();

    // Containers: whether page `panelIndex` is the one shown (page panels and tab panels override it).
    virtual bool isPageShown(int panelIndex) const;
    // Re-applies shown/enabled state to this control and every control inside it; containers call it when
    // the page they show changes.
    void updateShownState();

    // Moves the control by the window's resize from (oldW, oldH) to (newW, newH) following its anchors.
    void applyAnchors(int windowWidth, int windowHeight);

protected:
    // For a container that shows one page at a time (page panels, tab panels), called in its constructor: the
    // widgets of the controls on each of its pages (PanelIndex >= 0) lie in one widget of that page, laid right
    // over the container's own widget, which shows and hides them as one. Each widget shown on a window under
    // the pointer makes the toolkit ask the window system where the pointer is: a switch of page asks once, not
    // once for each control of the page. A page's widget takes no clicks itself: only where its controls are.
    void setHoldsPages();
    // Shows the widget of the page the container shows now (isPageShown) and hides the others; call it when
    // that page changes.
    void updatePages();
    // The container's pages move: a page's widget made before `page` (Insert), or the widget of `page` let go
    // once no control lies on it any more (Remove), later pages' widgets moving down.
    void insertPageWidget(int page);
    void removePageWidget(int page);
    // The widget of `page` shifted up by `offset` pixels and cut to `clip` (content coordinates; empty: not cut),
    // its controls scrolled inside the container; null while no control lies on that page.
    QWidget* scrollPage(int page, int offset, const QRect& clip);
    // Adopts the widget the subclass built: it is reparented to the window's content widget and given the
    // control's geometry, visibility, enabling and help tag; the control keeps watching its focus and pointer
    // events. The widget is owned by the content widget (deleted with the window) or by this control. A widget it
    // replaces is hidden and let go at once, and deleted once the event being handled is over.
    void setWidget(QWidget* w);
    // For subclasses that need more of their widget's events; return true to stop the event.
    virtual bool widgetEvent(QEvent* event);
    // Called after the geometry changed (subclasses re-layout).
    virtual void geometryChanged() {}
    // Called after shown/enabled state was applied to the widget.
    virtual void shownStateChanged() {}
    // The name the control's kind gives (its caption), or empty.
    virtual QString ownAccessibleName() const { return {}; }
    // What names it where nothing else does (a scroll bar: what it scrolls), or empty.
    virtual QString fallbackAccessibleName() const { return {}; }
    // What the control's kind is to a reader, and whether it is on (a switch's kind).
    virtual AccessibleRole ownAccessibleRole() const { return AccessibleRole::Widget; }
    virtual std::optional<bool> ownAccessibleOn() const { return std::nullopt; }
    // Whether it is a button that shows a picture and no caption: its caption lies beside it.
    virtual bool pictureButton() const { return false; }

    // Drop acceptance goes to the widget.
    void dropAcceptanceChanged() override;
    QWidget* dropWidget() const override;

private:
    friend class ControlEventFilter;
    friend class fw::Window;
    bool filterEvent(QEvent* event);
    // Where `rowLabel`, on the control's left, names a row of controls of its kind that stand under column
    // headers (a grid of check boxes): the header over this one; else empty.
    QString columnHeader(const Control& rowLabel) const;
    // A drawn list tells a reader, as it paints, that its rows shown moved (a scroll), or that the chosen or the
    // outlined one did.
    void tellShownRows();
    void applyGeometry();
    void moveBy(int dx, int dy);
    void rememberAnchorReference();
    void detachFromWindow();
    // The widget this control's widget lies in: the page widget of the nearest container holding pages that
    // it lies on a page of (through containers that do not), else the window's content widget.
    QWidget* hostWidget();
    QWidget* pageWidget(int page);
    // Puts `w` into `host` at its place among the widgets of the window's controls and pages there, in the order
    // of their keys; `adopted`: a widget adopted now, the newest of all. Other widgets are left where they are.
    void placeInHost(QWidget* w, QWidget* host, qint64 key, bool adopted);
    // Puts the widget (and the page widgets, and those of the controls inside) into the host they belong in.
    void rehost();
    // Shown as far as its host shows it: its own flags and those of the containers up to the one whose page
    // widget holds it (that page's being shown is the page widget's business).
    bool shownInHost() const;
    // Stacking order among the widgets of a host: the adoption of the control's widget, then its page widgets.
    qint64 stackingKey(int page = -1) const;

    fw::Window* window_;
    QString name_;
    int index_;
    QPointer<QWidget> widget_;
    std::unique_ptr<ControlEventFilter> filter_;
    QRect rect_{0, 0, 80, 22};
    QRect anchorRect_;  // geometry at the window size below, the base that anchors work from
    int anchorWinW_ = 0, anchorWinH_ = 0;
    bool visible_ = true, enabled_ = true;
    bool lockLeft_ = true, lockTop_ = true, lockRight_ = false, lockBottom_ = false;
    QString helpTag_;
    QString accessibleName_;
    std::function<QString()> accessibleNameNow_;
    std::function<QString()> accessibleValueNow_;
    QString accessibleNameTold_;  // the following name a reader was last told of
    QString accessibleFaceTold_;  // the switch's face a reader was last told of
    AccessibleRole accessibleRole_ = AccessibleRole::Widget;
    std::function<bool()> accessibleOn_;
    std::optional<double> accessibleValueTold_;  // the value a reader was last told of
    AccessibleRows accessibleRows_;
    // A list's chosen, outlined and first shown rows last told.
    int accessibleChosenTold_ = -2, accessibleOutlinedTold_ = -2, accessibleFirstTold_ = -2;
    std::shared_ptr<const fw::MouseCursor> cursor_;
    int tabIndex_ = 0;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    int panelIndex_ = -1;
    bool opened_ = false, closed_ = false;
    bool applyingAnchors_ = false;
    bool holdsPages_ = false;
    std::vector<QPointer<QWidget>> pages_;  // the page widgets, by page (null until a control lies there)
    quint64 serial_ = 0;                    // order of the widget's adoption
};

// Whether `w` is the widget of a page scrolled inside its container (Control::scrollPage with a clip): its
// controls come into sight by a scroll, which its container makes when one takes the keyboard.
bool isScrolledPage(const QWidget* w);

}  // namespace fw
