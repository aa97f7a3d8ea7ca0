/*
 * Keeps a button's settings in its own fields and pushes them onto a `QToolButton` through
 * `applyLook`, which works from those fields alone and so can run at any time. Setters whose
 * setting shows store it and call that method. A click of the widget comes back through `clicked`,
 * which either shows the row menu or changes the value and fires `Action`. Mouse events pass
 * through `widgetEvent` first, where the program may take a press before it becomes a click.
 */
#include "framework/ui/BevelButton.h"

#include "framework/ui/ControlSignals.h"

#include "framework/graphics/Fonts.h"
#include "framework/graphics/Picture.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

namespace fw {

BevelButton::BevelButton(fw::Window& window, const QString& name, int index)
    : Control(window, name, index)
{
    auto* b = new QToolButton();
    b->setCheckable(false);
    b->setFocusPolicy(Qt::TabFocus);
    // The connection has no receiver object, so it lasts as long as the widget, not this control;
    // the destructor therefore deals with the widget first.
    QObject::connect(b, &QToolButton::clicked, [this] { clicked(); });
    setWidget(b);
    applyLook();
}

BevelButton::~BevelButton()
{
    silenceWidget(widget());
}

QToolButton* BevelButton::button() const
{
    return static_cast<QToolButton*>(widget());
}

void BevelButton::setCaption(const QString& caption)
{
    caption_ = caption;
    applyLook();
}

void BevelButton::setIcon(std::shared_ptr<Picture> picture)
{
    icon_ = std::move(picture);
    applyLook();
}

// An unknown type falls back to a push button, which can never hold a true value.
void BevelButton::setButtonType(int t)
{
    type_ = (t >= TypeButton && t <= TypeSticky) ? t : TypeButton;
    if (type_ == TypeButton) value_ = false;
    applyLook();
}

void BevelButton::setValue(bool v)
{
    value_ = type_ == TypeButton ? false : v;
    applyLook();
}

void BevelButton::setHasMenu(int v)
{
    hasMenu_ = (v == 1 || v == 2) ? v : 0;
    applyLook();
}

void BevelButton::AddRow(const QString& text)
{
    rows_ << text;
}

void BevelButton::AddSeparator()
{
    rows_ << "-";
}

void BevelButton::DeleteAllRows()
{
    rows_.clear();
    // The chosen row is an index into the rows, so it cannot outlive them.
    menuValue_ = -1;
}

QString BevelButton::MenuRow(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_[row] : QString();
}

void BevelButton::setMenuValue(int row)
{
    menuValue_ = (row >= 0 && row < rows_.size()) ? row : -1;
}

void BevelButton::setCaptionPlacement(int v)
{
    captionPlacement_ = v;
    applyLook();
}

void BevelButton::setTextFont(const QString& name)
{
    font_ = name;
    applyLook();
}

void BevelButton::setTextSize(double size)
{
    size_ = size;
    applyLook();
}

void BevelButton::setBold(bool v)
{
    bold_ = v;
    applyLook();
}

void BevelButton::applyLook()
{
    // While the batch defers, nothing reaches the widget; `applyDue` makes this same call later.
    if (batch_.defers(1)) return;
    QToolButton* b = button();
    b->setText(caption_);
    if (icon_) {
        const QImage& img = icon_->composite();
        b->setIcon(QIcon(QPixmap::fromImage(img)));
        // Logical size, not pixels: a 64 x 64 image with a pixel ratio of 2 gives a 32 x 32 icon.
        b->setIconSize(img.deviceIndependentSize().toSize());
    } else {
        b->setIcon(QIcon());
    }
    Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon;
    if (!icon_) style = Qt::ToolButtonTextOnly;
    else if (caption_.isEmpty()) style = Qt::ToolButtonIconOnly;
    else if (captionPlacement_ == 3 || captionPlacement_ == 4) style = Qt::ToolButtonTextUnderIcon;
    b->setToolButtonStyle(style);
    b->setFont(makeFont(font_, size_ > 0 ? size_ : kDefaultTextSize, bold_, false, false, b));
    // The sunken look of a toggle or sticky button that is down.
    b->setCheckable(type_ != TypeButton);
    // `setChecked` has no effect on a button that is not checkable, so it follows `setCheckable`;
    // with signals blocked, it announces no toggle.
    const bool blocked = b->blockSignals(true);
    b->setChecked(value_);
    b->blockSignals(blocked);
}

bool BevelButton::widgetEvent(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        return runContextualMenu(ConstructContextualMenu, ContextualMenuAction, e->pos().x(), e->pos().y(),
                                 e->globalPos().x(), e->globalPos().y());
    }
    // A disabled button takes no press (its widget would drop it; this filter sees it first).
    if (event->type() != QEvent::MouseButtonPress || !MouseDown || !isEffectivelyEnabled()) return false;
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton) return false;
    const QPoint p = e->position().toPoint();
    return MouseDown(p.x(), p.y());
}

void BevelButton::Push()
{
    if (!isEffectivelyEnabled()) return;
    button()->click();
}

// Qt has already flipped a checkable button when this runs, so `applyLook` puts back what `value_`
// says: a sticky button that is down gets unchecked by the click, `value_` stays true, and it is
// checked again.
void BevelButton::clicked()
{
    if (hasMenu_ != 0) {
        applyLook();  // a click must not leave a checkable look behind
        // Made at the first click that shows it: most buttons have no menu, and a window has many buttons.
        if (!menu_) menu_ = std::make_unique<QMenu>();
        // Rebuilt from the rows at each click, so rows added or removed since, and the current
        // check mark, are right.
        menu_->clear();
        for (int i = 0; i < rows_.size(); ++i) {
            if (rows_[i] == "-") {
                menu_->addSeparator();
                continue;
            }
            QAction* a = menu_->addAction(rows_[i]);
            a->setCheckable(true);
            a->setChecked(i == menuValue_);
            QObject::connect(a, &QAction::triggered, [this, i] { chooseMenuRow(i); });
        }
        // Shown without a nested event loop: the choice arrives as the action fires.
        if (!menu_->isEmpty()) menu_->popup(button()->mapToGlobal(QPoint(0, button()->height())));
        return;
    }
    if (type_ == TypeToggle) value_ = !value_;
    else if (type_ == TypeSticky) value_ = true;
    applyLook();
    if (Action) Action();
}

// Also reached from code with no menu made yet. The row is tested again because the rows may have
// changed while the menu was up, and it is stored before `Action` so that the handler reads the
// new `MenuValue`.
void BevelButton::chooseMenuRow(int row)
{
    if (row < 0 || row >= rows_.size() || rows_[row] == "-") return;
    if (menu_) menu_->hide();
    menuValue_ = row;
    if (Action) Action();
}

}  // namespace fw
