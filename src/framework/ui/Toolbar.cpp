#include "framework/ui/Toolbar.h"

#include "framework/ui/Menu.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace fw {

namespace {

// Watches the search field's focus.
class FocusWatcher : public QObject {
public:
    explicit FocusWatcher(SearchFieldItem* item, QObject* parent) : QObject(parent), item_(item) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && item_->GotFocus)
            item_->GotFocus();
        else if (e->type() == QEvent::FocusOut && item_->LostFocus)
            item_->LostFocus();
        return false;
    }

private:
    SearchFieldItem* item_;
};

}  // namespace

// ---- ToolItem ----

ToolItem::ToolItem(int style, const QString& name) : style_(style), name_(name) {}

ToolItem::~ToolItem()
{
    detach();
}

QWidget* ToolItem::makeWidget()
{
    switch (style_) {
    case ToolStyleSeparator:
        return nullptr;
    case ToolStyleSpace:
    case ToolStyleFlexibleSpace: {
        auto* w = new QWidget();
        if (style_ == ToolStyleFlexibleSpace)
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        else
            w->setFixedWidth(16);
        return w;
    }
    default: {
        auto* b = new QToolButton();
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        QObject::connect(b, &QToolButton::clicked, b, [this] { push(); });
        return b;
    }
    }
}

QAction* ToolItem::action() const
{
    return action_.data();
}

QWidget* ToolItem::itemWidget() const
{
    return widget_.data();
}

void ToolItem::attach(Toolbar* bar, QAction* a)
{
    toolbar_ = bar;
    action_ = a;
    sync();
}

void ToolItem::detach()
{
    if (action_) {
        if (toolbar_ && toolbar_->bar_)
            toolbar_->bar_->removeAction(action_);
        // A widget action made by the toolbar owns the item's widget and deletes it with itself.
        delete action_.data();
    }
    action_ = nullptr;
    toolbar_ = nullptr;
}

void ToolItem::sync()
{
    if (action_) {
        action_->setEnabled(enabled_);
        action_->setObjectName(name_);
    }
    auto* b = qobject_cast<QToolButton*>(widget_.data());
    if (!b)
        return;
    b->setObjectName(name_);
    b->setText(caption_);
    b->setToolTip(helpTag_);
    b->setEnabled(enabled_);
    b->setIcon(icon_.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon_)));
    if (!icon_.isNull())
        b->setIconSize(icon_.deviceIndependentSize().toSize());
    b->setCheckable(style_ == ToolStyleToggleButton);
    b->setChecked(pushed_);
    if (style_ == ToolStyleDropDown) {
        b->setPopupMode(QToolButton::InstantPopup);
        b->setMenu(menu_ ? menu_->menu() : nullptr);
    }
}

void ToolItem::setCaption(const QString& c)
{
    caption_ = c;
    sync();
}

void ToolItem::setIcon(const QImage& icon)
{
    icon_ = icon;
    sync();
}

void ToolItem::setHelpTag(const QString& t)
{
    helpTag_ = t;
    sync();
}

void ToolItem::setEnabled(bool v)
{
    enabled_ = v;
    sync();
}

void ToolItem::setPushed(bool v)
{
    pushed_ = v;
    sync();
}

void ToolItem::setDropDownMenu(std::unique_ptr<MenuItem> menu)
{
    menu_ = std::move(menu);
    if (menu_ && !menu_->menu()) {
        // An empty menu still needs its QMenu to be shown under the button.
        menu_->Append(QStringLiteral("-"));
        menu_->Remove(0);
    }
    if (menu_ && menu_->menu()) {
        QObject::connect(menu_->menu(), &QMenu::triggered, menu_->menu(), [this](QAction* a) {
            MenuItem* chosen = nullptr;
            menu_->forEach([&](MenuItem& m) {
                if (!chosen && &m != menu_.get() && m.action() == a)
                    chosen = &m;
            });
            if (chosen && toolbar_ && toolbar_->DropDownMenuAction)
                toolbar_->DropDownMenuAction(*this, *chosen);
        });
    }
    sync();
}

void ToolItem::push()
{
    if (!enabled_)
        return;
    if (style_ == ToolStyleSeparator || style_ == ToolStyleSpace || style_ == ToolStyleFlexibleSpace)
        return;
    if (style_ == ToolStyleToggleButton) {
        // The button's own check state already flipped on a click; keep ours in step.
        auto* b = qobject_cast<QToolButton*>(widget_.data());
        pushed_ = b && b->isChecked() != pushed_ ? b->isChecked() : !pushed_;
        sync();
    }
    if (toolbar_ && toolbar_->Action)
        toolbar_->Action(*this);
}

// ---- SearchFieldItem ----

SearchFieldItem::SearchFieldItem(const QString& name) : ToolItem(ToolStyleSearchField, name) {}

QWidget* SearchFieldItem::makeWidget()
{
    auto* e = new QLineEdit();
    e->setObjectName(name_);
    e->setClearButtonEnabled(cancelButton_);
    e->setPlaceholderText(placeholder_);
    e->setText(text_);
    e->installEventFilter(new FocusWatcher(this, e));
    QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString& t) {
        text_ = t;
        if (TextChanged)
            TextChanged();
        if (toolbar_ && toolbar_->SearchTextChanged)
            toolbar_->SearchTextChanged(*this);
    });
    QObject::connect(e, &QLineEdit::returnPressed, e, [this] {
        if (TextAccepted)
            TextAccepted();
        if (toolbar_ && toolbar_->SearchAction)
            toolbar_->SearchAction(*this);
    });
    widget_ = e;
    connectClearButton();
    applyWidth();
    return e;
}

void SearchFieldItem::connectClearButton()
{
    QLineEdit* e = lineEdit();
    if (!e)
        return;
    // The clear button is an action of the line edit, made when the button is first enabled; its trigger is
    // the user's cancel.
    for (QAction* a : e->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("_q_qlineeditclearaction") && !a->property("fwCancel").toBool()) {
            a->setProperty("fwCancel", true);
            QObject::connect(a, &QAction::triggered, e, [this, e] {
                e->clear();
                if (Cancel)
                    Cancel();
            });
        }
}

QLineEdit* SearchFieldItem::lineEdit() const
{
    return qobject_cast<QLineEdit*>(widget_.data());
}

QString SearchFieldItem::Text() const
{
    return text_;
}

void SearchFieldItem::setText(const QString& t)
{
    if (QLineEdit* e = lineEdit())
        e->setText(t);  // fires TextChanged through the line edit
    else
        text_ = t;
}

void SearchFieldItem::setDescriptiveText(const QString& t)
{
    placeholder_ = t;
    if (QLineEdit* e = lineEdit())
        e->setPlaceholderText(t);
}

void SearchFieldItem::setCancelButton(bool v)
{
    cancelButton_ = v;
    if (QLineEdit* e = lineEdit()) {
        e->setClearButtonEnabled(v);
        connectClearButton();
    }
}

void SearchFieldItem::setMinWidth(int v)
{
    minWidth_ = std::max(0, v);
    applyWidth();
}

void SearchFieldItem::setMaxWidth(int v)
{
    maxWidth_ = std::max(0, v);
    applyWidth();
}

void SearchFieldItem::applyWidth()
{
    if (QLineEdit* e = lineEdit()) {
        e->setMinimumWidth(minWidth_);
        e->setMaximumWidth(std::max(minWidth_, maxWidth_));
    }
}

void SearchFieldItem::SetFocus()
{
    if (QLineEdit* e = lineEdit())
        e->setFocus(Qt::OtherFocusReason);
}

// ---- Toolbar ----

Toolbar::Toolbar() : bar_(new QToolBar())
{
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The old toolbars showed their pictures at 32 x 32; the style's default would shrink them.
    bar_->setIconSize(QSize(32, 32));
}

QToolBar* Toolbar::widget() const
{
    return bar_.data();
}

Toolbar::~Toolbar()
{
    // Items first (they remove their actions), then the bar unless its window already took it away.
    while (!items_.empty())
        items_.pop_back();
    delete bar_.data();
}

std::unique_ptr<ToolItem> Toolbar::makeButton(const QString& name, const QString& caption, const QImage& icon,
                                              int style)
{
    auto item = std::make_unique<ToolItem>(style, name);
    item->caption_ = caption;
    item->icon_ = icon;
    return item;
}

std::unique_ptr<ToolItem> Toolbar::makeSeparator()
{
    auto item = std::make_unique<ToolItem>(ToolStyleSeparator, QString());
    item->caption_ = QStringLiteral("Untitled");
    return item;
}

std::unique_ptr<ToolItem> Toolbar::makeFlexibleSpace()
{
    auto item = std::make_unique<ToolItem>(ToolStyleFlexibleSpace, QString());
    item->caption_ = QStringLiteral("Untitled");
    return item;
}

ToolItem& Toolbar::Append(std::unique_ptr<ToolItem> item)
{
    return Insert(Count(), std::move(item));
}

ToolItem& Toolbar::Insert(int position, std::unique_ptr<ToolItem> item)
{
    position = std::clamp(position, 0, Count());
    ToolItem& ref = *item;
    item->detach();
    QAction* before = position < Count() ? items_[size_t(position)]->action_.data() : nullptr;
    QWidget* w = item->makeWidget();
    item->widget_ = w;
    QAction* a = w ? bar_->insertWidget(before, w) : bar_->insertSeparator(before);
    items_.insert(items_.begin() + position, std::move(item));
    ref.attach(this, a);
    return ref;
}

std::unique_ptr<ToolItem> Toolbar::Take(int position)
{
    if (position < 0 || position >= Count())
        return nullptr;
    std::unique_ptr<ToolItem> out = std::move(items_[size_t(position)]);
    items_.erase(items_.begin() + position);
    out->detach();
    return out;
}

void Toolbar::Remove(int position)
{
    Take(position);
}

ToolItem& Toolbar::Replace(int position, std::unique_ptr<ToolItem> item)
{
    if (position < 0 || position >= Count())
        return Append(std::move(item));
    Remove(position);
    return Insert(position, std::move(item));
}

ToolItem* Toolbar::Item(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return items_[size_t(position)].get();
}

int Toolbar::positionOf(const ToolItem* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return int(i);
    return -1;
}

ToolItem* Toolbar::item(const QString& name) const
{
    for (auto& i : items_)
        if (i->Name() == name)
            return i.get();
    return nullptr;
}

void Toolbar::runOpen()
{
    if (opened_)
        return;
    opened_ = true;
    if (Open)
        Open();
}

}  // namespace fw
