/*
 * Carries data between a drag source and a drop target by way of QMimeData. DragItem holds a list
 * of entries with a current index; Drag packs them with toMimeData and runs the drag, and
 * fromMimeData rebuilds them on the receiving side. DropTarget keeps the list of what it takes,
 * checks each entering drag against it, and holds the rebuilt item from enter until leave or drop
 * while its callbacks run. deliverDrop plays a whole drag onto a widget without a mouse, through
 * the same event handling.
 */
#include "framework/ui/DragDrop.h"

#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/ui/Control.h"
#include "framework/ui/Keyboard.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdlib>

namespace fw {

namespace {

const QString kRawPrefix = QStringLiteral("application/x-orvalune-");
// Several entries of one drag travel as numbered formats: "<mime>;item=<n>" for entries after the first.
const QString kItemSuffix = QStringLiteral(";item=");
// Where the pointer held the dragged rectangle; not a raw data type (it does not start with kRawPrefix).
const QString kHotSpot = QStringLiteral("application/x-orvalune.hotspot");

// Kept inside a function so that it exists on first use, even if a hook is set while other globals
// are still being constructed.
std::function<int(DragItem&)>& dragHook()
{
    static std::function<int(DragItem&)> h;
    return h;
}

// Anything but move or link becomes a copy, so DragActionDefault does not survive the trip: it
// goes out as a copy and fromQt gives DragActionCopy back.
Qt::DropAction toQt(int action)
{
    switch (action) {
    case DragActionMove: return Qt::MoveAction;
    case DragActionLink: return Qt::LinkAction;
    default: return Qt::CopyAction;
    }
}

int fromQt(Qt::DropAction a)
{
    switch (a) {
    case Qt::MoveAction: return DragActionMove;
    case Qt::LinkAction: return DragActionLink;
    case Qt::CopyAction: return DragActionCopy;
    // Qt::IgnoreAction lands here, so a drag that was cancelled or dropped on nothing reads as
    // DragActionDefault.
    default: return DragActionDefault;
    }
}

// Gives the last suffix only, in lower case and without its dot: "Song.TAR.GZ" gives "gz".
// AcceptFileDrop stores its types in the same form, so the two compare directly.
QString extensionOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}

}  // namespace

QString mimeTypeForRawData(const QString& type)
{
    return kRawPrefix + type.toLower();
}

// ---- DragItem ----

DragItem::DragItem(QWidget* source, int x, int y, int width, int height)
    : source_(source), rect_(x, y, width, height)
{
}

// The entry the setters write to. It creates the first entry when there is none and pulls an index
// past the end back to the last one, so a setter always has somewhere to write. The reference
// holds only until the list next grows.
DragItem::Entry& DragItem::cur()
{
    if (entries_.isEmpty())
        entries_.push_back(Entry{});
    if (current_ >= entries_.size())
        current_ = int(entries_.size()) - 1;
    return entries_[current_];
}

// The getters' counterpart of cur(): it adds nothing, so asking an empty item for its data leaves
// it empty.
const DragItem::Entry* DragItem::curOrNull() const
{
    if (current_ < 0 || current_ >= entries_.size())
        return nullptr;
    return &entries_[current_];
}

QString DragItem::Text() const
{
    const Entry* e = curOrNull();
    return e ? e->text : QString();
}

void DragItem::setText(const QString& text)
{
    cur().text = text;
    // Kept apart from the text itself so that an empty string still counts as text being
    // available. Paths and pictures have no such flag: an empty path or null image means none.
    cur().hasText = true;
}

bool DragItem::TextAvailable() const
{
    const Entry* e = curOrNull();
    return e && e->hasText;
}

// Builds a new Picture at each call, so changes made to the returned object do not reach the
// entry. Null when the entry holds no picture.
std::shared_ptr<fw::Picture> DragItem::Picture() const
{
    const Entry* e = curOrNull();
    if (!e || e->picture.isNull())
        return nullptr;
    return std::make_shared<fw::Picture>(e->picture);
}

void DragItem::setPicture(const fw::Picture& picture)
{
    // The mask travels as the alpha of the composite.
    cur().picture = picture.composite().copy();
}

fw::FolderItem DragItem::FolderItem() const
{
    return fw::FolderItem(FolderItemPath());
}

void DragItem::setFolderItem(const fw::FolderItem& item)
{
    cur().path = item.NativePath();
}

QImage DragItem::PictureImage() const
{
    const Entry* e = curOrNull();
    return e ? e->picture : QImage();
}

void DragItem::setPictureImage(const QImage& picture)
{
    cur().picture = picture;
}

bool DragItem::PictureAvailable() const
{
    const Entry* e = curOrNull();
    return e && !e->picture.isNull();
}

QString DragItem::FolderItemPath() const
{
    const Entry* e = curOrNull();
    return e ? e->path : QString();
}

void DragItem::setFolderItemPath(const QString& path)
{
    cur().path = path;
}

bool DragItem::FolderItemAvailable() const
{
    const Entry* e = curOrNull();
    return e && !e->path.isEmpty();
}

QByteArray DragItem::RawData(const QString& type) const
{
    const Entry* e = curOrNull();
    return e ? e->raw.value(type.toLower()) : QByteArray();
}

void DragItem::setRawData(const QString& type, const QByteArray& data)
{
    // Type names are lowered here and in every lookup, so case never matters; setting the same
    // type again replaces its data.
    cur().raw.insert(type.toLower(), data);
}

bool DragItem::RawDataAvailable(const QString& type) const
{
    const Entry* e = curOrNull();
    return e && e->raw.contains(type.toLower());
}

void DragItem::AddItem(int x, int y, int width, int height)
{
    // Data set before the first AddItem belongs to entry 0, which must exist before another is
    // added. On an item with nothing set yet, entry 0 is therefore left blank and the new current
    // entry is 1.
    if (entries_.isEmpty())
        entries_.push_back(Entry{});
    entries_.push_back(Entry{});
    current_ = int(entries_.size()) - 1;
    // Only an item made without a size takes its rectangle from here; later entries do not widen
    // it.
    if (rect_.isNull())
        rect_ = QRect(x, y, width, height);
}

bool DragItem::NextItem()
{
    // At the last entry the index stays put, so the getters keep answering for that entry. With
    // three entries, two calls return true and the third false.
    if (current_ + 1 >= entries_.size())
        return false;
    ++current_;
    return true;
}

void DragItem::setDragHook(std::function<int(DragItem&)> hook)
{
    // An empty function removes the hook, and Drag then runs real drags again.
    dragHook() = std::move(hook);
}

int DragItem::Drag()
{
    if (source_ && rect_.width() > 0 && rect_.height() > 0) {
        // The pointer's place inside the dragged rectangle, in the source's coordinates, held
        // within its edges. With the pointer at 130,45 and a rectangle starting at 100,40, the hot
        // spot is 30,5. It is worked out before the hook is called, so a hook sees it too.
        const QPoint p = source_->mapFromGlobal(QPoint(System::MouseX(), System::MouseY())) - rect_.topLeft();
        hot_ = QPoint(std::clamp(p.x(), 0, rect_.width()), std::clamp(p.y(), 0, rect_.height()));
    }
    if (dragHook())
        return dragHook()(*this);
    if (!source_)
        return DragActionDefault;
    auto* drag = new QDrag(source_);
    // The drag takes ownership of the data, hence release().
    drag->setMimeData(toMimeData().release());
    if (rect_.width() > 0 && rect_.height() > 0) {
        // The outline of the dragged rectangle, as the old framework showed it, held where the pointer held it.
        QPixmap outline(rect_.size());
        outline.fill(QColor(128, 128, 128, 96));
        drag->setPixmap(outline);
        drag->setHotSpot(hot_);
    }
    // Does not return until the drag is over; copy is the action offered unless the user's
    // modifiers choose another.
    const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    return fromQt(result);
}

// Raw data keeps its entry number through the format's suffix, while texts are joined by line
// breaks into one and paths become one list of URLs. A picture travels only from entry 0, as the
// data holds a single image.
std::unique_ptr<QMimeData> DragItem::toMimeData() const
{
    auto mime = std::make_unique<QMimeData>();
    QStringList texts;
    QList<QUrl> urls;
    for (int i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const QString suffix = i == 0 ? QString() : kItemSuffix + QString::number(i);
        if (e.hasText)
            texts << e.text;
        if (!e.path.isEmpty())
            urls << QUrl::fromLocalFile(e.path);
        if (!e.picture.isNull() && i == 0)
            mime->setImageData(e.picture);
        for (auto it = e.raw.constBegin(); it != e.raw.constEnd(); ++it)
            mime->setData(mimeTypeForRawData(it.key()) + suffix, it.value());
    }
    // A hot spot at 0,0 is not written; the receiver then keeps the item's initial one.
    if (!hot_.isNull())
        mime->setData(kHotSpot, QByteArray::number(hot_.x()) + ',' + QByteArray::number(hot_.y()));
    if (!texts.isEmpty())
        mime->setText(texts.join(QLatin1Char('\n')));
    if (!urls.isEmpty())
        mime->setUrls(urls);
    return mime;
}

DragItem DragItem::fromMimeData(const QMimeData* mime)
{
    DragItem item;
    if (!mime)
        return item;
    QList<Entry> entries;
    // Grows the list until entry i exists, filling any gap with blank entries, since formats may
    // arrive in any order. A returned reference must be used before the next call, which may move
    // the entries.
    auto entryAt = [&entries](int i) -> Entry& {
        while (entries.size() <= i)
            entries.push_back(Entry{});
        return entries[i];
    };
    for (const QString& format : mime->formats()) {
        if (!format.startsWith(kRawPrefix))
            continue;
        QString type = format.mid(kRawPrefix.size());
        int index = 0;
        // For a raw type "abc", the format ending in "abc;item=2" gives type "abc" and index 2;
        // without a suffix the data belongs to entry 0.
        const int at = type.indexOf(kItemSuffix);
        if (at >= 0) {
            bool ok = false;
            index = type.mid(at + kItemSuffix.size()).toInt(&ok);
            type = type.left(at);
            // The bound matters because entryAt creates every entry below the index too.
            if (!ok || index < 0 || index > 100000)
                continue;  // a malformed or absurd entry number from another program
        }
        entryAt(index).raw.insert(type, mime->data(format));
    }
    if (mime->hasUrls()) {
        const QList<QUrl> urls = mime->urls();
        // Counts local files only, so a web address in the list leaves no blank entry: a web
        // address followed by two files fills entries 0 and 1.
        int i = 0;
        for (const QUrl& u : urls)
            if (u.isLocalFile())
                entryAt(i++).path = u.toLocalFile();
    }
    if (mime->hasText()) {
        Entry& e = entryAt(0);
        e.text = mime->text();
        e.hasText = true;
    }
    if (mime->hasImage()) {
        QImage img = qvariant_cast<QImage>(mime->imageData());
        if (!img.isNull())
            entryAt(0).picture = img;
    }
    if (mime->hasFormat(kHotSpot)) {
        // Another program may write anything here: only two small whole numbers are taken.
        const QList<QByteArray> xy = mime->data(kHotSpot).split(',');
        bool okX = false, okY = false;
        const int x = xy.size() == 2 ? xy[0].toInt(&okX) : 0, y = xy.size() == 2 ? xy[1].toInt(&okY) : 0;
        if (okX && okY && std::abs(x) <= 100000 && std::abs(y) <= 100000) item.hot_ = QPoint(x, y);
    }
    item.entries_ = entries;
    return item;
}

// ---- DropTarget ----

void DropTarget::AcceptRawDataDrop(const QString& type)
{
    if (!rawTypes_.contains(type.toLower()))
        rawTypes_ << type.toLower();
    // Runs after the lists have changed, so acceptsAnyDrop already gives the new answer; the other
    // Accept methods and clearDropAcceptance keep the same order.
    dropAcceptanceChanged();
}

void DropTarget::AcceptFileDrop(const QString& fileType)
{
    // Brings the type to the form extensionOf returns: " .MP3" becomes "mp3". An empty type or one
    // of the wildcards below admits any local file.
    QString t = fileType.trimmed().toLower();
    if (t.startsWith(QLatin1Char('.')))
        t.remove(0, 1);
    if (t.isEmpty() || t == u"????" || t == u"*" || t == u"any")
        anyFile_ = true;
    else if (!fileTypes_.contains(t))
        fileTypes_ << t;
    dropAcceptanceChanged();
}

void DropTarget::AcceptPictureDrop()
{
    pictures_ = true;
    dropAcceptanceChanged();
}

void DropTarget::AcceptTextDrop()
{
    texts_ = true;
    dropAcceptanceChanged();
}

void DropTarget::clearDropAcceptance()
{
    rawTypes_.clear();
    fileTypes_.clear();
    anyFile_ = pictures_ = texts_ = false;
    dropAcceptanceChanged();
}

bool DropTarget::acceptsAnyDrop() const
{
    return !rawTypes_.isEmpty() || !fileTypes_.isEmpty() || anyFile_ || pictures_ || texts_;
}

// One match is enough: a drag of several files is taken as soon as one has an accepted extension,
// so DropObject may also be handed files of other types.
bool DropTarget::accepts(const QMimeData* mime) const
{
    if (!mime)
        return false;
    for (const QString& t : rawTypes_)
        if (mime->hasFormat(mimeTypeForRawData(t)))
            return true;
    if (texts_ && mime->hasText())
        return true;
    if (pictures_ && mime->hasImage())
        return true;
    if ((anyFile_ || !fileTypes_.isEmpty()) && mime->hasUrls()) {
        for (const QUrl& u : mime->urls()) {
            if (!u.isLocalFile())
                continue;
            if (anyFile_ || fileTypes_.contains(extensionOf(u.toLocalFile())))
                return true;
        }
    }
    return false;
}

// Returns whether the event was a drag event at all, not whether the drag was accepted; that is
// told through the event's accept and ignore. DragEnter and DragOver refuse by returning true.
bool DropTarget::handleDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        // Drops any item left from an earlier drag, so a refused enter cannot leave the old one
        // active.
        current_.reset();
        if (!accepts(e->mimeData())) {
            e->ignore();
            return true;
        }
        auto item = std::make_unique<DragItem>(DragItem::fromMimeData(e->mimeData()));
        item->setDropPoint(dropPoint(e->position().toPoint()));
        const int action = fromQt(e->proposedAction());
        if (DragEnter && DragEnter(*item, action)) {
            e->ignore();
            return true;
        }
        // Stored only once the drag is accepted: after a refusal, moves are ignored and the leave
        // calls no DragExit.
        current_ = std::move(item);
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (!current_) {
            e->ignore();
            return true;
        }
        const QPoint p = dropPoint(e->position().toPoint());
        current_->setDropPoint(p);
        // A callback may have walked through the entries with NextItem, so each move starts again
        // from the first.
        current_->rewind();
        if (DragOver && DragOver(p.x(), p.y(), *current_, fromQt(e->proposedAction()))) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        if (current_) {
            current_.reset();
            if (DragExit)
                DragExit();
        }
        event->accept();
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        // Taken out of current_ before the callback runs, so the target is already ready for
        // another drag inside DropObject and a late leave fires no DragExit.
        std::unique_ptr<DragItem> item = std::move(current_);
        if (!item) {
            // A drop with no enter first (some platforms): check it as an enter would.
            if (!accepts(e->mimeData())) {
                e->ignore();
                return true;
            }
            item = std::make_unique<DragItem>(DragItem::fromMimeData(e->mimeData()));
        }
        item->setDropPoint(dropPoint(e->position().toPoint()));
        item->rewind();
        // Accepting first sets the event's drop action to the proposed one, which is what
        // DropObject then receives.
        e->acceptProposedAction();
        if (DropObject)
            DropObject(*item, fromQt(e->dropAction()));
        return true;
    }
    default:
        return false;
    }
}

// ---- Delivering drops (tests) ----

int deliverDrop(QWidget* target, const DragItem& item, QPoint pos, int action)
{
    if (!target)
        return -1;
    std::unique_ptr<QMimeData> mime = item.toMimeData();
    const Qt::DropAction qa = toQt(action);
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const QPointF p(pos);
    // The platform proposes the action from the modifiers held, as a user would choose it.
    const Qt::KeyboardModifiers mods = qa == Qt::MoveAction   ? Qt::KeyboardModifiers(Qt::ShiftModifier)
                                       : qa == Qt::LinkAction ? (Qt::ControlModifier | Qt::ShiftModifier)
                                                              : Qt::KeyboardModifiers(Qt::ControlModifier);

    // A shown control: the drag comes to its top-level window at that place, as the window system brings a
    // user's, and the window gives it to whatever lies there for the user (the control, or what covers it).
    QWidget* top = target->window();
    if (target->isVisible() && top->windowHandle() && top->windowHandle()->isVisible()) {
        QWindow* window = top->windowHandle();
        const QPoint at = target->mapTo(top, pos);
        if (!QWindowSystemInterface::handleDrag(window, mime.get(), at, allowed, Qt::LeftButton, mods).isAccepted()) {
            QWindowSystemInterface::handleDrag(window, nullptr, at, allowed, Qt::NoButton, mods);  // it leaves
            return -1;
        }
        const QPlatformDropQtResponse drop =
            QWindowSystemInterface::handleDrop(window, mime.get(), at, allowed, Qt::LeftButton, mods);
        return drop.isAccepted() ? fromQt(drop.acceptedAction()) : -1;
    }

    // A target that is not on screen gets the events directly, in the order a real drag brings
    // them. Enter must come first, as it creates the item that the move needs.
    QDragEnterEvent enter(pos, allowed, mime.get(), Qt::LeftButton, mods);
    enter.setDropAction(qa);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return -1;

    QDragMoveEvent move(pos, allowed, mime.get(), Qt::LeftButton, mods);
    move.setDropAction(qa);
    QCoreApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        // The accepted enter left an item in the target; the leave lets it discard that item and
        // call DragExit.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        return -1;
    }

    QDropEvent drop(p, allowed, mime.get(), Qt::LeftButton, mods);
    drop.setDropAction(qa);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? fromQt(drop.dropAction()) : -1;
}

int deliverDrop(Control& target, const DragItem& item, int x, int y, int action)
{
    return deliverDrop(target.widget(), item, QPoint(x, y), action);
}

}  // namespace fw
