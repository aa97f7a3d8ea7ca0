#include "framework/ui/PopupMenu.h"

#include "framework/ui/ControlSignals.h"
#include "framework/ui/TextPaste.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace fw {

namespace {

// A row "-" is a separator: drawn as a line and never chosen, by the mouse or by the arrow keys (which skip
// rows that cannot be chosen), so the pop-up never shows it as its value.
void marquerSeparateur(QComboBox* c, int row, const QString& text)
{
    auto* model = qobject_cast<QStandardItemModel*>(c->model());
    QStandardItem* item = model ? model->item(row) : nullptr;
    if (!item) return;
    const bool separateur = text == QLatin1String("-");
    item->setEnabled(!separateur);
    item->setData(separateur ? QStringLiteral("separator") : QVariant(), Qt::AccessibleDescriptionRole);
}

}  // namespace

double PopupMenu::rowRoom() const
{
    QComboBox* c = combo();
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.subControls = QStyle::SC_All;
    // The style draws the label one pixel inside each side of its field.
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 2;
}

void PopupMenu::geometryChanged()
{
    // A move, or a height alone, leaves the rows as they were fitted: a window placed on its screen moves
    // every control, and the fit measures every row in every size it tries.
    if (fittedWidth_ >= 0 && combo()->width() == fittedWidth_) return;
    fitRows();
}

void PopupMenu::fitRows()
{
    QComboBox* c = combo();
    fittedWidth_ = -1;
    fitDue_ = false;
    if (c->isEditable() || c->width() <= 0) return;
    if (!c->isVisible()) {
        fitDue_ = true;
        fitAhead();
        return;
    }
    fitNow();
}

namespace {

// Runs `shown` once, when `window` is next shown (then goes); gone with `owner`.
class AtWindowShow : public QObject {
public:
    AtWindowShow(QWidget* window, QObject* owner, std::function<void()> shown)
        : QObject(owner), window_(window), shown_(std::move(shown))
    {
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == window_ && e->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            deleteLater();
            if (shown_) std::exchange(shown_, nullptr)();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> shown_;
};

}  // namespace

void PopupMenu::fitAhead()
{
    // Not shown (a hidden page's, a window not yet shown): fitted once the events of the moment are over in a
    // window shown, or once its window shows, so that showing the pop-up later (the page brought by a press that
    // selects what it edits) measures no rows: a list of thousands takes milliseconds.
    QComboBox* c = combo();
    QWidget* fenetre = c->window();
    if (!fenetre->isVisible()) {
        if (!atWindowShow_) atWindowShow_ = new AtWindowShow(fenetre, c, [this] { fitAhead(); });
        return;
    }
    if (fitAheadAsked_) return;
    fitAheadAsked_ = true;
    QTimer::singleShot(0, c, [this] {
        fitAheadAsked_ = false;
        QComboBox* c = combo();
        if (fitDue_ && !c->isVisible() && c->window()->isVisible()) fitNow();
    });
}

void PopupMenu::fitNow()
{
    QComboBox* c = combo();
    fitDue_ = false;
    const double place = rowRoom();
    QFont f = baseFont_;
    auto plusLarge = [&](const QFont& police) {
        const QFontMetricsF fm(police, c);
        double l = 0;
        for (int i = 0; i < c->count(); ++i) l = std::max(l, fm.horizontalAdvance(c->itemText(i)));
        return l;
    };
    // A row wider than the field is drawn smaller, then narrower, never below the smallest size still read with
    // ease.
    const int base = QFontInfo(baseFont_).pixelSize();
    struct Essai {
        int px;
        int etirement;
    };
    std::vector<Essai> essais;
    for (int px = base - 1; px > kSmallestRowPixels; --px) essais.push_back({px, QFont::Unstretched});
    for (int px = base - 1; px > kSmallestRowPixels; --px) essais.push_back({px, QFont::Condensed});
    essais.push_back({kSmallestRowPixels, QFont::Unstretched});
    essais.push_back({kSmallestRowPixels, QFont::Condensed});
    for (const Essai& e : essais) {
        if (plusLarge(f) <= place) break;
        f = baseFont_;
        f.setPixelSize(e.px);
        f.setStretch(e.etirement);
    }
    if (f != c->font()) c->setFont(f);
    fittedWidth_ = c->width();
}

bool PopupMenu::widgetEvent(QEvent* event)
{
    if (event->type() == QEvent::Show && fitDue_) fitRows();
    // The erase keys type no row's name: they go on to the window (its Delete command), as from every other
    // control, where the toolkit's type-ahead would take them for a search.
    if (event->type() == QEvent::KeyPress && !combo()->isEditable()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            event->ignore();
            return true;
        }
    }
    return Control::widgetEvent(event);
}

PopupMenu::PopupMenu(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    build(false);
}

PopupMenu::PopupMenu(fw::Window& window, const QString& name, int index, bool editable)
    : Control(window, name, index)
{
    build(editable);
}

void PopupMenu::build(bool editable)
{
    auto* c = new QComboBox();
    c->setEditable(editable);
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        takesAnyLength(*c->lineEdit());
    }
    // A pop-up chosen with the mouse leaves the keyboard where it was (the window's own keys), as a menu
    // does; the Tab key still reaches it. A combo box is a text field and takes the focus on a click.
    if (!editable) c->setFocusPolicy(Qt::TabFocus);
    c->setMaxVisibleItems(30);
    baseFont_ = c->font();
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), [this](int row) { userChose(row); });
    setWidget(c);
    showIndex();
}

QComboBox* PopupMenu::combo() const
{
    return static_cast<QComboBox*>(widget());
}

void PopupMenu::showIndex()
{
    QComboBox* c = combo();
    const bool b = c->blockSignals(true);
    if (c->currentIndex() != index_) {
        // An editable combo box keeps its text when its row changes to none.
        const QString text = c->isEditable() ? c->currentText() : QString();
        c->setCurrentIndex(index_);
        if (c->isEditable() && index_ < 0) c->setEditText(text);
    }
    c->blockSignals(b);
    afterIndexShown();
}

void PopupMenu::AddRow(const QString& text)
{
    InsertRow(ListCount(), text);
}

void PopupMenu::AddRows(const QStringList& texts)
{
    // Fitted once all are in: fitting measures every row, so once a row would measure the list again and again.
    for (const QString& t : texts) insertUnfitted(ListCount(), t);
    fitRows();
}

void PopupMenu::InsertRow(int row, const QString& text)
{
    insertUnfitted(row, text);
    fitRows();
}

void PopupMenu::insertUnfitted(int row, const QString& text)
{
    row = std::clamp(row, 0, ListCount());
    QComboBox* c = combo();
    const bool b = c->blockSignals(true);
    const QString edit = c->isEditable() ? c->currentText() : QString();
    c->insertItem(row, text);
    marquerSeparateur(c, row, text);
    if (c->isEditable()) c->setEditText(edit);
    c->blockSignals(b);
    tags_.insert(tags_.begin() + row, Variant());
    if (index_ >= row) ++index_;  // the chosen row stays chosen
    showIndex();
}

void PopupMenu::RemoveRow(int row)
{
    if (row < 0 || row >= ListCount()) return;
    QComboBox* c = combo();
    const bool b = c->blockSignals(true);
    const QString edit = c->isEditable() ? c->currentText() : QString();
    c->removeItem(row);
    if (c->isEditable()) c->setEditText(edit);
    c->blockSignals(b);
    tags_.erase(tags_.begin() + row);
    fitRows();
    if (index_ == row) {
        index_ = -1;
        showIndex();
        if (Change) Change();
        return;
    }
    if (index_ > row) --index_;
    showIndex();
}

void PopupMenu::DeleteAllRows()
{
    QComboBox* c = combo();
    const bool b = c->blockSignals(true);
    const QString edit = c->isEditable() ? c->currentText() : QString();
    c->clear();
    if (c->isEditable()) c->setEditText(edit);
    c->blockSignals(b);
    tags_.clear();
    fitRows();
    const bool had = index_ != -1;
    index_ = -1;
    showIndex();
    if (had && Change) Change();
}

void PopupMenu::setInitialValue(const QString& rows)
{
    DeleteAllRows();
    static const QRegularExpression breaks("\r\n|\r|\n");
    AddRows(rows.split(breaks));
}

QString PopupMenu::List(int row) const
{
    if (row < 0 || row >= ListCount()) return QString();
    return combo()->itemText(row);
}

void PopupMenu::setList(int row, const QString& text)
{
    if (row < 0 || row >= ListCount()) return;
    combo()->setItemText(row, text);
    marquerSeparateur(combo(), row, text);
    fitRows();
}

Variant PopupMenu::RowTag(int row) const
{
    if (row < 0 || row >= ListCount()) return Variant();
    return tags_[std::size_t(row)];
}

void PopupMenu::setRowTag(int row, const Variant& tag)
{
    if (row < 0 || row >= ListCount()) return;
    tags_[std::size_t(row)] = tag;
}

void PopupMenu::setRowReaderName(int row, const QString& name)
{
    if (row < 0 || row >= ListCount()) return;
    combo()->setItemData(row, name.isEmpty() ? QVariant() : QVariant(name), Qt::AccessibleTextRole);
}

QString PopupMenu::accessibleValue() const
{
    if (index_ < 0) return {};
    const QVariant v = combo()->itemData(index_, Qt::AccessibleTextRole);
    return v.isValid() ? v.toString() : QString();
}

void PopupMenu::setListIndex(int row)
{
    if (row < 0 || row >= ListCount()) row = -1;
    if (row == index_) return;
    index_ = row;
    showIndex();
    if (Change) Change();
}

QString PopupMenu::Text() const
{
    return List(index_);
}

void PopupMenu::userChose(int row)
{
    setListIndex(row);
}

PopupMenu::~PopupMenu()
{
    silenceWidget(widget());
}

}  // namespace fw
