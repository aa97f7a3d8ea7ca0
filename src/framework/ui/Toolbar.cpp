#include "framework/ui/Toolbar.h"

#include "framework/ui/FieldMenuKeys.h"
#include "framework/ui/FillsHere.h"
#include "framework/ui/Menu.h"
#include "framework/ui/TextPaste.h"
#include "framework/ui/NativeMenu.h"
#include "framework/ui/Window.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QFontInfo>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace fw {

namespace {

// Watches the search field's focus; the menu's keys typed there are the menu's, as from every field.
class FocusWatcher : public QObject {
public:
    explicit FocusWatcher(SearchFieldItem* item, QObject* parent) : QObject(parent), item_(item) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && o->isWidgetType() &&
            menuKeyFromField(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e)))
            return true;
        // A popped-up menu (the field's own search menu, a context menu) takes the keys only while it shows,
        // and a window in the background keeps its focused control: the field keeps the focus through both.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason)
                return false;
        }
        if (e->type() == QEvent::FocusIn && item_->GotFocus)
            item_->GotFocus();
        else if (e->type() == QEvent::FocusOut && item_->LostFocus)
            item_->LostFocus();
        return false;
    }

private:
    SearchFieldItem* item_;
};

// Keeps the toolbar's overflow menu filled. Qt lists only plain actions in its extension menu and disables the
// extension button when that list is empty; every item here is a widget, so the toolbar lists its hidden items
// itself: whenever Qt has laid the bar out (and disabled the button) and again as the button is pressed.
class OverflowWatcher : public QObject {
public:
    OverflowWatcher(Toolbar* bar, QToolButton* button) : QObject(button), bar_(bar), button_(button) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() == QEvent::EnabledChange && !button_->isEnabled()) || e->type() == QEvent::Show ||
            e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) {
            QMenu* m = button_->menu();
            bar_->fillOverflowMenu(m);
            if (m && !m->actions().isEmpty() && !button_->isEnabled())
                button_->setEnabled(true);
        }
        return false;
    }

private:
    Toolbar* bar_;
    QToolButton* button_;
};

// Fits a toolbar's items into its width again whenever that width changes.
class FitWatcher : public QObject {
public:
    FitWatcher(Toolbar* bar, QToolBar* widget) : QObject(widget), bar_(bar) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) bar_->fitItems();
        return false;
    }

private:
    Toolbar* bar_;
};

// The rows of a band of the search icon: its ring's antialiased edges give several spans a row.
constexpr int kIconBandRows = 4;

// The field's magnifier, drawn as the system's search fields draw theirs; with a menu, a small triangle
// beside it says that a press opens one.
QIcon loupe(bool withMenu, const QColor& ink)
{
    const qreal ratio = 2;
    QImage im(QSize(withMenu ? 22 : 16, 16) * ratio, QImage::Format_ARGB32_Premultiplied);
    im.setDevicePixelRatio(ratio);
    im.fill(Qt::transparent);
    // Drawn as the main window is made: in bands, so that its curves' spans are not handed to the pool.
    paintInBands(im, kIconBandRows, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
        p.drawLine(QPointF(9.6, 9.6), QPointF(14, 14));
        if (withMenu) {
            QPainterPath tri;
            tri.moveTo(16, 7);
            tri.lineTo(21, 7);
            tri.lineTo(18.5, 10);
            tri.closeSubpath();
            p.fillPath(tri, ink);
        }
    });
    return QIcon(QPixmap::fromImage(im));
}

// The menu among `menu` and its submenus whose own items hold `a`, depth first; nullptr when none does.
QMenu* menuHolding(QMenu* menu, QAction* a)
{
    if (!menu)
        return nullptr;
    if (menu->actions().contains(a))
        return menu;
    for (QAction* child : menu->actions())
        if (QMenu* found = menuHolding(child->menu(), a))
            return found;
    return nullptr;
}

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
        QObject::connect(b, &QToolButton::clicked, liens(), [this] { push(); });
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
    liens_.reset();
    if (action_) {
        if (toolbar_ && toolbar_->bar_)
            toolbar_->bar_->removeAction(action_);
        // A widget action made by the toolbar owns the item's widget and deletes it with itself, once the event
        // being handled is over (the bar, its parent, takes it sooner if it goes first).
        action_->deleteLater();
    }
    action_ = nullptr;
    widget_ = nullptr;
    toolbar_ = nullptr;
}

QObject* ToolItem::liens()
{
    if (!liens_)
        liens_ = std::make_unique<QObject>();
    return liens_.get();
}

void ToolItem::sync()
{
    if (action_) {
        action_->setEnabled(enabled_);
        action_->setObjectName(name_);
        // What the toolbar's overflow menu shows for an item that does not fit.
        action_->setText(caption_);
    }
    auto* b = qobject_cast<QToolButton*>(widget_.data());
    if (!b) {
        // A search field shows no caption of its own: a reader reads it as its name.
        if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
            e->setAccessibleName(caption_);
        return;
    }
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
    if (v && style_ == ToolStyleToggleButton && toolbar_ && toolbar_->exclusiveToggles_)
        for (auto& other : toolbar_->items_)
            if (other.get() != this && other->style_ == ToolStyleToggleButton && other->pushed_) {
                other->pushed_ = false;
                other->sync();
            }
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
        if (toolbar_ && toolbar_->exclusiveToggles_) {
            // One of the bar's toggles stays pressed: the one last clicked.
            setPushed(true);
        } else {
            // The button's own check state already flipped on a click; keep ours in step.
            auto* b = qobject_cast<QToolButton*>(widget_.data());
            pushed_ = b && b->isChecked() != pushed_ ? b->isChecked() : !pushed_;
            sync();
        }
    }
    if (toolbar_ && toolbar_->Action)
        toolbar_->Action(*this);
}

// ---- SearchFieldItem ----

SearchFieldItem::SearchFieldItem(const QString& name) : ToolItem(ToolStyleSearchField, name) {}

SearchFieldItem::~SearchFieldItem()
{
    QObject::disconnect(menuShow_);
    QObject::disconnect(menuChoice_);
    // The toolbar's action owns the field; take it away now, while this item's handlers can still be cut.
    detach();
}

QWidget* SearchFieldItem::makeWidget()
{
    auto* e = new QLineEdit();
    takesAnyLength(*e);
    e->setObjectName(name_);
    e->setPlaceholderText(placeholder_);
    e->setText(text_);
    e->installEventFilter(new FocusWatcher(this, liens()));
    QObject::connect(e, &QLineEdit::textChanged, liens(), [this](const QString& t) {
        syncClearButton();
        text_ = t;
        if (TextChanged)
            TextChanged();
        if (toolbar_ && toolbar_->SearchTextChanged)
            toolbar_->SearchTextChanged(*this);
    });
    QObject::connect(e, &QLineEdit::returnPressed, liens(), [this] {
        if (TextAccepted)
            TextAccepted();
        if (toolbar_ && toolbar_->SearchAction)
            toolbar_->SearchAction(*this);
    });
    widget_ = e;
    lead_ = new QAction(e);
    lead_->setObjectName(QStringLiteral("searchMenuButton"));
    e->addAction(lead_, QLineEdit::LeadingPosition);
    QObject::connect(lead_, &QAction::triggered, liens(), [this] { popMenu(); });
    syncLeadingButton();
    syncClearButton();
    applyWidth();
    return e;
}

void SearchFieldItem::overflowChosen()
{
    if (overflowEnabled_ && OverflowMenuItemSelected)
        OverflowMenuItemSelected();
}

void SearchFieldItem::syncLeadingButton()
{
    if (!lead_)
        return;
    const bool withMenu = searchMenu_ && !searchMenu_->isEmpty() && searchMenu_->native();
    QLineEdit* e = lineEdit();
    lead_->setIcon(loupe(withMenu, e ? e->palette().color(QPalette::PlaceholderText) : QColor(Qt::gray)));
    lead_->setVisible(searchIcon_ || withMenu);
}

void SearchFieldItem::setSearchIcon(bool v)
{
    searchIcon_ = v;
    syncLeadingButton();
}

void SearchFieldItem::setMenu(MacMenu* menu)
{
    QObject::disconnect(menuShow_);
    QObject::disconnect(menuChoice_);
    searchMenu_.reset();
    if (menu && !menu->isEmpty() && menu->native())
        searchMenu_ = std::make_unique<MacMenu>(menu->native());
    connectMenu();
    syncLeadingButton();
}

std::unique_ptr<MacMenu> SearchFieldItem::Menu() const
{
    return std::make_unique<MacMenu>(searchMenu_ ? searchMenu_->native() : nullptr);
}

void SearchFieldItem::connectMenu()
{
    QMenu* m = searchMenu_ ? searchMenu_->native() : nullptr;
    if (!m)
        return;
    menuShow_ = QObject::connect(m, &QMenu::aboutToShow, m, [this] {
        if (EnableMenuItems)
            EnableMenuItems();
    });
    // Every choice of the menu ends here, whether or not a handler takes it.
    menuChoice_ = QObject::connect(m, &QMenu::triggered, m, [this, m](QAction* a) {
        if (!MenuItemSelected)
            return;
        QMenu* holder = menuHolding(m, a);
        if (!holder)
            return;
        MacMenu wrapper(holder);
        MenuItemSelected(wrapper, int(holder->actions().indexOf(a)) + 1);
    });
}

QAction* SearchFieldItem::menuAction() const
{
    return lead_.data();
}

QWidget* SearchFieldItem::PopUpField()
{
    QToolBar* bar = toolbar_ ? toolbar_->widget() : nullptr;
    if (!bar || !lineEdit())
        return nullptr;
    auto* cadre = new QFrame(bar, Qt::Popup);
    cadre->setAttribute(Qt::WA_DeleteOnClose);
    cadre->setObjectName(name_ + QStringLiteral(".popup"));
    cadre->setFrameShape(QFrame::StyledPanel);
    auto* champ = new QLineEdit(cadre);
    takesAnyLength(*champ);
    champ->setObjectName(name_);
    champ->setClearButtonEnabled(cancelButton_);
    champ->setPlaceholderText(placeholder_);
    champ->setText(text_);
    champ->setFont(lineEdit()->font());
    champ->setGeometry(4, 4, std::max({minWidth_, maxWidth_, 160}), champ->sizeHint().height());
    cadre->resize(champ->width() + 8, champ->height() + 8);
    // Typed there, the text is the toolbar field's (which raises the item's events).
    QObject::connect(champ, &QLineEdit::textChanged, liens(), [this](const QString& t) {
        if (QLineEdit* e = lineEdit(); e && e->text() != t) e->setText(t);
    });
    QObject::connect(champ, &QLineEdit::returnPressed, liens(), [this, cadre] {
        if (TextAccepted)
            TextAccepted();
        if (toolbar_ && toolbar_->SearchAction)
            toolbar_->SearchAction(*this);
        cadre->close();
    });
    QWidget* ancre = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (!ancre || !ancre->isVisible())
        ancre = bar;
    const QPoint bas = ancre->mapToGlobal(QPoint(ancre->width(), ancre->height()));
    cadre->move(bas.x() - cadre->width(), bas.y());
    cadre->show();
    champ->setFocus(Qt::PopupFocusReason);
    return cadre;
}

void SearchFieldItem::popMenu()
{
    QLineEdit* e = lineEdit();
    QMenu* m = searchMenu_ ? searchMenu_->native() : nullptr;
    if (!e || !m)
        return;
    m->popup(e->mapToGlobal(QPoint(0, e->height())));
}

int SearchFieldItem::SelStart() const
{
    QLineEdit* e = lineEdit();
    if (!e)
        return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int SearchFieldItem::SelLength() const
{
    QLineEdit* e = lineEdit();
    return e ? e->selectionLength() : 0;
}

void SearchFieldItem::setSelStart(int v)
{
    if (QLineEdit* e = lineEdit())
        e->setSelection(v, SelLength());
}

void SearchFieldItem::setSelLength(int v)
{
    if (QLineEdit* e = lineEdit())
        e->setSelection(SelStart(), v);
}

int SearchFieldItem::Left() const
{
    QLineEdit* e = lineEdit();
    return e && e->parentWidget() ? e->geometry().x() : 0;
}

int SearchFieldItem::Width() const
{
    QLineEdit* e = lineEdit();
    return e && e->parentWidget() ? e->geometry().width() : 0;
}

SearchFieldItem* SearchFieldItem::Insert(std::unique_ptr<SearchFieldItem>& item, Window* window, int index)
{
    if (!item || !window || !window->toolbar())
        return nullptr;
    SearchFieldItem* placed = item.get();
    window->toolbar()->Insert(index, std::unique_ptr<ToolItem>(item.release()));
    return placed;
}

SearchFieldItem* SearchFieldItem::Append(std::unique_ptr<SearchFieldItem>& item, Window* window)
{
    if (!item || !window || !window->toolbar())
        return nullptr;
    return Insert(item, window, window->toolbar()->Count());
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
            QObject::connect(a, &QAction::triggered, liens(), [this, e] {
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
    syncClearButton();
}

void SearchFieldItem::syncClearButton()
{
    QLineEdit* e = lineEdit();
    if (!e) return;
    if (!cancelButton_) e->setClearButtonEnabled(false);
    else if (!e->isClearButtonEnabled() && !e->text().isEmpty()) e->setClearButtonEnabled(true);
    connectClearButton();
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
    // Qt lists only plain actions in its extension menu, and every item here is a widget: the toolbar
    // fills that menu itself when the extension button is pressed.
    // The extension button is made with the toolbar's layout.
    if (auto* ext = bar_->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        ext->installEventFilter(new OverflowWatcher(this, ext));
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

void Toolbar::fillOverflowMenu(QMenu* menu)
{
    if (!menu)
        return;
    for (QAction* a : menu->actions())
        if (a->property("fwOverflow").toBool())
            delete a;
    bool pendingSeparator = false;
    for (auto& item : items_) {
        QWidget* w = item->itemWidget();
        const bool hidden = item->Style() == ToolStyleSeparator ? false : (!w || w->isHidden());
        if (item->Style() == ToolStyleSeparator) {
            pendingSeparator = !menu->actions().isEmpty();
            continue;
        }
        if (!hidden || item->Style() == ToolStyleSpace || item->Style() == ToolStyleFlexibleSpace)
            continue;
        if (pendingSeparator) {
            menu->addSeparator()->setProperty("fwOverflow", true);
            pendingSeparator = false;
        }
        QAction* entry = menu->addAction(item->Caption());
        entry->setProperty("fwOverflow", true);
        entry->setObjectName(item->Name());
        entry->setEnabled(item->overflowEnabled());
        if (!item->Icon().isNull())
            entry->setIcon(QIcon(QPixmap::fromImage(item->Icon())));
        if (item->Style() == ToolStyleDropDown && item->DropDownMenu())
            entry->setMenu(item->DropDownMenu()->menu());
        else
            QObject::connect(entry, &QAction::triggered, menu, [this, raw = item.get()] {
                if (positionOf(raw) >= 0)
                    raw->overflowChosen();
            });
    }
}

void Toolbar::setExclusiveToggles(bool v)
{
    exclusiveToggles_ = v;
    if (!v)
        return;
    // The first pressed toggle keeps its state; the others are released.
    for (auto& item : items_)
        if (item->Style() == ToolStyleToggleButton && item->Pushed()) {
            item->setPushed(true);
            break;
        }
}

void Toolbar::setKeepsItemsShown(bool v)
{
    if (v && !keepsItemsShown_)
        new FitWatcher(this, bar_.data());
    keepsItemsShown_ = v;
    fitItems();
}

int Toolbar::itemsWidth() const
{
    QStyle* st = bar_->style();
    const QMargins m = bar_->contentsMargins();
    const int bord = st->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, bar_) +
                     st->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar_);
    const int espace = bar_->layout() ? bar_->layout()->spacing() : 0;
    int total = m.left() + m.right() + 2 * bord, n = 0;
    for (const auto& item : items_) {
        int w = 0;
        if (item->Style() == ToolStyleSeparator)
            w = st->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, bar_);
        else if (QWidget* iw = item->itemWidget())
            w = item->Style() == ToolStyleFlexibleSpace ? 0 : iw->sizeHint().width();
        total += w + (n++ > 0 ? espace : 0);
    }
    return total;
}

void Toolbar::fitItems()
{
    if (!keepsItemsShown_ || !bar_ || bar_->width() <= 0)
        return;
    // Captions too wide together for the bar are drawn smaller, down to the smallest size still read with
    // ease, so that no item goes behind the overflow button.
    QFont f = bar_->parentWidget() ? bar_->parentWidget()->font() : QFont();
    const int base = QFontInfo(f).pixelSize();
    bar_->setFont(f);
    for (int px = base - 1; px >= kSmallestCaptionPixels && itemsWidth() > bar_->width(); --px) {
        f.setPixelSize(px);
        bar_->setFont(f);
    }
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
