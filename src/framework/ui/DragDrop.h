#pragma once
// Drag and drop with the old framework's model: a DragItem carries typed payloads (text, picture, file paths,
// raw data of a named type); controls and windows declare what they accept and get DragEnter / DragOver /
// DragExit / DropObject events with the drop point in their own coordinates.
//
// Raw data types are short names ("anno", "couleur"...) carried as the MIME type
// "application/x-orvalune-<type>". An item may hold several entries (several files dropped at once);
// `NextItem` steps through them as the old framework's DragItem did.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDragEnterEvent;
class QDragMoveEvent;
class QDragLeaveEvent;
class QDropEvent;
class QEvent;
class QMimeData;
class QWidget;

namespace fw {

class Control;
class FolderItem;
class Picture;

// The old framework's drag actions.
enum DragAction { DragActionDefault = 0, DragActionCopy = 1, DragActionMove = 2, DragActionLink = 3 };

QString mimeTypeForRawData(const QString& type);

class DragItem {
public:
    DragItem() = default;
    // The rectangle the drag starts from, in the coordinates of `source` (its image outline while dragging).
    DragItem(QWidget* source, int x, int y, int width, int height);

    // Payload of the current entry.
    QString Text() const;
    void setText(const QString& text);
    bool TextAvailable() const;

    // The picture as the program's Picture (nullptr when the item carries none), or as a Qt image.
    std::shared_ptr<fw::Picture> Picture() const;
    void setPicture(const fw::Picture& picture);
    QImage PictureImage() const;
    void setPictureImage(const QImage& picture);
    bool PictureAvailable() const;

    // A file or folder (an empty FolderItem when the item carries none).
    fw::FolderItem FolderItem() const;
    void setFolderItem(const fw::FolderItem& item);
    QString FolderItemPath() const;
    void setFolderItemPath(const QString& path);
    bool FolderItemAvailable() const;

    QByteArray RawData(const QString& type) const;
    void setRawData(const QString& type, const QByteArray& data);
    bool RawDataAvailable(const QString& type) const;

    // Adds an entry and makes it current (an item starts with one entry).
    void AddItem(int x, int y, int width, int height);
    // Steps to the next entry; false when there is none (the current entry stays).
    bool NextItem();
    int itemCount() const { return int(entries_.size()); }
    void rewind() { current_ = 0; }

    // Where the drag started (source coordinates) and, on a drop, where it landed (target coordinates): the
    // place of the dragged rectangle's top left corner, the pointer less the point of the rectangle the pointer
    // held when the drag started (its hot spot; none for an item that came from another program).
    int Left() const { return rect_.x(); }
    int Top() const { return rect_.y(); }
    int Width() const { return rect_.width(); }
    int Height() const { return rect_.height(); }
    int DropLeft() const { return drop_.x(); }
    int DropTop() const { return drop_.y(); }
    // The pointer's place over the target; the rectangle's corner follows from the hot spot.
    void setDropPoint(QPoint pointer) { drop_ = pointer - hot_; }
    QPoint hotSpot() const { return hot_; }
    QWidget* source() const { return source_; }

    // Starts the drag and returns the action the target took (DragActionDefault when refused). The hot spot is
    // where the pointer is now within the rectangle (kept inside it). Runs the platform's drag loop, or the test
    // hook when one is set.
    int Drag();
    // Tests: a function that takes over `Drag()` (for instance delivering the item with deliverDrop);
    // pass an empty function to restore the platform drag.
    static void setDragHook(std::function<int(DragItem&)> hook);

    // Conversion to and from Qt's transfer format (all entries: texts joined by lines, paths as URLs).
    std::unique_ptr<QMimeData> toMimeData() const;
    static DragItem fromMimeData(const QMimeData* mime);

private:
    struct Entry {
        QString text;
        bool hasText = false;
        QImage picture;
        QString path;
        QMap<QString, QByteArray> raw;  // by lower-case type
    };
    Entry& cur();
    const Entry* curOrNull() const;

    QWidget* source_ = nullptr;
    QRect rect_;
    QPoint drop_;
    QPoint hot_;
    QList<Entry> entries_;
    int current_ = 0;
};

// What a control or window accepts, and its drop events.
class DropTarget {
public:
    virtual ~DropTarget() = default;

    void AcceptRawDataDrop(const QString& type);
    // A file type name as the program declares them: an extension ("aiff", ".png"), "????" or "" for any file.
    void AcceptFileDrop(const QString& fileType);
    void AcceptPictureDrop();
    void AcceptTextDrop();
    void clearDropAcceptance();
    bool acceptsAnyDrop() const;
    bool accepts(const QMimeData* mime) const;

    // Returning true refuses the drag.
    std::function<bool(DragItem& item, int action)> DragEnter;
    // x, y in the target's coordinates; returning true refuses the drop at this point.
    std::function<bool(int x, int y, DragItem& item, int action)> DragOver;
    std::function<void()> DragExit;
    // The item's DropLeft/DropTop hold the drop point in the target's coordinates.
    std::function<void(DragItem& item, int action)> DropObject;

    // Handles Qt's drag events sent to the target's widget; returns true when the event was consumed.
    bool handleDragEvent(QEvent* event);

protected:
    virtual void dropAcceptanceChanged() = 0;
    virtual QWidget* dropWidget() const = 0;
    // Maps a point of the widget that got the event into the target's coordinates.
    virtual QPoint dropPoint(QPoint widgetPoint) const { return widgetPoint; }

private:
    QStringList rawTypes_;
    QStringList fileTypes_;
    bool anyFile_ = false, pictures_ = false, texts_ = false;
    std::unique_ptr<DragItem> current_;  // item of the drag in progress over this target
};

// Delivers a drop of `item` at (x, y) of `target` as a user's comes: to the top-level window of a shown
// target at that place, through the window system's entry for drags, so that what lies there for the user
// takes it (or refuses it); to a target not shown, its drag enter, drag move and drop events sent to it.
// Returns the accepted action, or -1 when refused.
int deliverDrop(QWidget* target, const DragItem& item, QPoint pos, int action = DragActionCopy);
// The same on a control, (x, y) in the control's coordinates.
int deliverDrop(Control& target, const DragItem& item, int x, int y, int action = DragActionCopy);

}  // namespace fw
