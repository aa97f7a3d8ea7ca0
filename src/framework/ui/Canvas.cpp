#include "framework/ui/Canvas.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"
#include "framework/ui/ContextualMenus.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Menu.h"
#include "framework/ui/ScrollBar.h"

#include <QBackingStore>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fw {

namespace {

// The canvases given an opaque fill, whatever their colour now.
std::vector<Canvas*>& fillingCanvases()
{
    static std::vector<Canvas*> list;
    return list;
}

// Whether `above` is painted after `below` in their window: inside it, or in a branch stacked over its branch.
bool paintedOver(const QWidget* above, const QWidget* below)
{
    std::vector<const QWidget*> chain;  // `above` and its parents up to its window
    for (const QWidget* w = above; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.push_back(w);
    const QWidget* branch = nullptr;  // the child of `b` that `below` lies in
    for (const QWidget* b = below; b; b = b->isWindow() ? nullptr : b->parentWidget()) {
        const auto at = std::find(chain.begin(), chain.end(), b);
        if (at != chain.end()) {
            if (at == chain.begin())
                return false;  // `above` holds `below`, or is it
            if (!branch)
                return true;  // `below` holds `above`
            // Siblings are stacked in the order of their parent's children, the last on top.
            const QObjectList& children = b->children();
            return children.indexOf(const_cast<QWidget*>(*(at - 1))) > children.indexOf(const_cast<QWidget*>(branch));
        }
        branch = b;
    }
    return false;
}

// Whether `backdrop`, drawn at (0, 0), lays opaque pixels over all of a width x height canvas.
bool coversOpaque(const Picture* backdrop, int width, int height)
{
    if (!backdrop || backdrop->HasMask() || backdrop->Transparent() == 1)
        return false;
    const QImage& im = backdrop->image();
    const qreal ratio = im.devicePixelRatio();
    return !im.hasAlphaChannel() && im.width() >= width * ratio && im.height() >= height * ratio;
}

// The parts of each canvas waiting for another canvas's paint (RefreshRectAfter): pending while there are some, a
// paint of the canvas meanwhile taking none of them.
std::unordered_map<const Canvas*, int>& waitingAfter()
{
    static std::unordered_map<const Canvas*, int> waiting;
    return waiting;
}

}  // namespace

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(Canvas* c) : canvas(c)
    {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }
    Canvas* canvas;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        canvas->refreshPending_ = waitingAfter().count(canvas) > 0;
        // Posted from within the pass, what waits for this paint comes once the pass is on screen.
        if (!canvas->afterPaint_.empty()) {
            auto after = std::make_shared<decltype(canvas->afterPaint_)>(std::move(canvas->afterPaint_));
            canvas->afterPaint_.clear();
            QMetaObject::invokeMethod(
                this,
                [after] {
                    for (const auto& action : *after)
                        action();
                },
                Qt::QueuedConnection);
        }
        // Canvases over this one that lay their own pixels paint there in this same pass.
        const QRegion covered = Canvas::coveredOver(this, redirected(nullptr), e->region());
        const QRegion shown = covered.isEmpty() ? e->region() : e->region() - covered;
        if (shown.isEmpty())
            return;
        fw::Graphics g(this);
        if (!covered.isEmpty()) {
            g.painter().setClipRegion(shown);
            g.stateChanged();
        }
        // Under a backdrop that covers it with opaque pixels, the fill would not show.
        if (canvas->covers() && !coversOpaque(canvas->backdrop_.get(), width(), height())) {
            const fw::Color c = canvas->opaqueFill_();
            g.painter().fillRect(rect(), QColor(c.Red(), c.Green(), c.Blue()));
            g.stateChanged();
        }
        canvas->paintOn(g);
        if (hasFocus() && (canvas->acceptFocus_ || canvas->keyUse_ != Canvas::KeyUse::None) && canvas->useFocusRing_) {
            QPainter& p = g.painter();
            p.setPen(QPen(palette().highlight(), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(1, 1, -1, -1));
            g.stateChanged();
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton)
            canvas->onPress(p.x(), p.y());
        else
            e->ignore();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) {
            e->ignore();
            return;
        }
        // The second click is a press like the first, then the double click.
        const QPoint p = e->position().toPoint();
        canvas->onPress(p.x(), p.y());
        if (canvas->DoubleClick)
            canvas->DoubleClick(p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        canvas->onMove(p.x(), p.y(), e->buttons() & Qt::LeftButton);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton)
            canvas->onRelease(p.x(), p.y());
    }
    void wheelEvent(QWheelEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        if (!canvas->onWheel(p.x(), p.y(), e->angleDelta().x(), e->angleDelta().y()))
            e->ignore();
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (!canvas->ConstructContextualMenu) {
            e->ignore();
            return;
        }
        canvas->onContextMenu(e->pos().x(), e->pos().y(), e->globalPos().x(), e->globalPos().y());
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const Keyboard::Handling enCours(e);
        const QString k = keyText(e);
        if (!k.isEmpty() && canvas->KeyDown && canvas->KeyDown(k))
            return;
        if (!canvas->useKey(e))
            e->ignore();
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        // A held key's repeated release lets nothing go: KeyUp hears the key's own release only.
        const Keyboard::Handling enCours(e);
        const QString k = keyText(e);
        if (Keyboard::isRepeat(e) || k.isEmpty() || !canvas->KeyUp || !canvas->KeyUp(k))
            e->ignore();
    }
    bool event(QEvent* e) override
    {
        // The keys of its use are its own before a menu's shortcut on the same key (Space, the arrows).
        if (e->type() == QEvent::ShortcutOverride && Canvas::answersKey(this, static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        // With AcceptTabs the Tab key is the canvas's; without, it only moves the focus on.
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (canvas->acceptTabs_)
                    keyPressEvent(k);
                else
                    focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return QWidget::event(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        update();
        QWidget::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        update();
        QWidget::focusOutEvent(e);
    }
};

Canvas::Canvas(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    w_ = new CanvasWidget(this);
    setWidget(w_);
}

Canvas::~Canvas()
{
    std::erase(fillingCanvases(), this);
    waitingAfter().erase(this);
}

void Canvas::setOpaqueFill(std::function<fw::Color()> fill)
{
    opaqueFill_ = std::move(fill);
    auto& list = fillingCanvases();
    std::erase(list, this);
    if (opaqueFill_)
        list.push_back(this);
    Refresh();
}

bool Canvas::covers() const { return opaqueFill_ && opaqueFill_().Alpha() == 255; }

QRegion Canvas::coveredOver(const QWidget* widget, const QPaintDevice* device, const QRegion& region)
{
    QRegion covered;
    if (!widget || !device || region.isEmpty() || fillingCanvases().empty())
        return covered;
    QWidget* window = widget->window();
    // Only the window's own surface has every control over `widget` painted in the same pass.
    QBackingStore* store = window->backingStore();
    if (!store || device != store->paintDevice())
        return covered;
    const QPoint origin = widget->mapTo(window, QPoint());
    for (const Canvas* c : fillingCanvases()) {
        const QWidget* w = c->widget();
        if (!w || w == widget || w->window() != window || !w->isVisible() || !w->updatesEnabled() || !c->covers() ||
            !paintedOver(w, widget))
            continue;
        covered += w->visibleRegion().translated(w->mapTo(window, QPoint()) - origin);
    }
    return covered & region;
}

void Canvas::setBackdrop(std::shared_ptr<fw::Picture> picture)
{
    backdrop_ = std::move(picture);
    Refresh();
}

void Canvas::setAcceptFocus(bool v)
{
    acceptFocus_ = v;
    applyFocusPolicy();
}

void Canvas::setKeyUse(KeyUse use)
{
    keyUse_ = use;
    applyFocusPolicy();
}

void Canvas::applyFocusPolicy()
{
    // One worked by the keys is a stop of Tab; a press gives it the keyboard only where AcceptFocus says so, so
    // that a click on a drawn button leaves a field being typed into as it was.
    if (widget())
        widget()->setFocusPolicy(acceptFocus_                 ? Qt::StrongFocus
                                 : keyUse_ != KeyUse::None ? Qt::TabFocus
                                                           : Qt::NoFocus);
}

namespace {

// The keys of a use, with no modifier: Shift or a command key with them are the window's (its moves through
// slides, its shortcuts).
bool plainKey(const QKeyEvent* e)
{
    return !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool buttonKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool sliderKey(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool Canvas::keyOfUse(KeyUse use, const QKeyEvent* e)
{
    if (!e || !plainKey(e))
        return false;
    switch (use) {
    case KeyUse::Button: return buttonKey(e);
    case KeyUse::Slider: return sliderKey(e);
    case KeyUse::List: return buttonKey(e) || sliderKey(e);
    case KeyUse::None: break;
    }
    return false;
}

bool Canvas::answersKey(const QWidget* focus, const QKeyEvent* e)
{
    const auto* w = dynamic_cast<const CanvasWidget*>(focus);
    return w && w->canvas->isEffectivelyEnabled() && keyOfUse(w->canvas->keyUse_, e);
}

bool Canvas::useKey(const QKeyEvent* e)
{
    if (!answersKey(w_, e))
        return false;
    if (keyUse_ == KeyUse::Button) {
        // A held key presses once.
        if (Keyboard::acts(e, KeyRepeat::Once))
            keyPressed();
        return true;
    }
    if (keyUse_ == KeyUse::List) {
        // A held arrow goes on moving; a held Return acts once.
        if (buttonKey(e)) {
            if (Keyboard::acts(e, KeyRepeat::Once) && ListKeyPress)
                ListKeyPress(ListKey::Act);
            return true;
        }
        static const std::pair<int, ListKey> keys[] = {
            {Qt::Key_Left, ListKey::Left},         {Qt::Key_Right, ListKey::Right},
            {Qt::Key_Up, ListKey::Up},             {Qt::Key_Down, ListKey::Down},
            {Qt::Key_PageUp, ListKey::PageUp},     {Qt::Key_PageDown, ListKey::PageDown},
            {Qt::Key_Home, ListKey::Home},         {Qt::Key_End, ListKey::End},
        };
        for (const auto& [k, use] : keys)
            if (e->key() == k && ListKeyPress)
                ListKeyPress(use);
        return true;
    }
    const KeyRange r = keyRange();
    if (r.maximum <= r.minimum)
        return true;
    const int page = std::max(1, (r.maximum - r.minimum) / 10);
    // The arrow along the track moves the thumb the way it points; the one across it as its neighbour does (Up
    // as Right, Down as Left).
    const int up = r.rising ? 1 : -1;
    qint64 v = r.value;
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up: v += up; break;
    case Qt::Key_Left:
    case Qt::Key_Down: v -= up; break;
    case Qt::Key_PageUp: v += page; break;
    case Qt::Key_PageDown: v -= page; break;
    case Qt::Key_Home: v = r.minimum; break;
    case Qt::Key_End: v = r.maximum; break;
    default: return false;
    }
    v = std::clamp<qint64>(v, r.minimum, r.maximum);
    if (v != r.value)
        keyMoved(int(v));
    return true;
}

Canvas::ListPlace Canvas::listMove(const std::vector<ListRow>& rows, ListPlace at, ListKey key, int shown)
{
    // Rows with no item are passed over; the first and last rows that have one.
    const int n = int(rows.size());
    int first = 0, last = n - 1;
    while (first < n && rows[std::size_t(first)].items <= 0)
        ++first;
    while (last >= 0 && rows[std::size_t(last)].items <= 0)
        --last;
    if (first > last || key == ListKey::Act)
        return at;
    const auto lastItem = [&](int r) { return rows[std::size_t(r)].items - 1; };
    if (at.row < 0 || at.row >= n || rows[std::size_t(at.row)].items <= 0)
        return key == ListKey::End ? ListPlace{last, lastItem(last)} : ListPlace{first, 0};
    at.item = std::clamp(at.item, 0, lastItem(at.row));
    // The next row with items from `r` in direction `d`, or `r` itself at an end.
    const auto step = [&](int r, int d) {
        for (int k = r + d; k >= first && k <= last; k += d)
            if (rows[std::size_t(k)].items > 0)
                return k;
        return r;
    };
    const auto sameItem = [&](int r) { return ListPlace{r, std::min(at.item, lastItem(r))}; };
    switch (key) {
    case ListKey::Left:
        if (at.item > 0)
            return {at.row, at.item - 1};
        if (const int r = step(at.row, -1); r != at.row)
            return {r, lastItem(r)};
        return at;
    case ListKey::Right:
        if (at.item < lastItem(at.row))
            return {at.row, at.item + 1};
        if (const int r = step(at.row, 1); r != at.row)
            return {r, 0};
        return at;
    case ListKey::Up: return sameItem(step(at.row, -1));
    case ListKey::Down: return sameItem(step(at.row, 1));
    case ListKey::PageUp:
    case ListKey::PageDown: {
        const int d = key == ListKey::PageDown ? 1 : -1;
        const int top = rows[std::size_t(at.row)].top;
        // At least one row on, however tall the row.
        int r = step(at.row, d);
        for (int k = step(r, d); k != r && std::abs(rows[std::size_t(k)].top - top) <= std::max(shown, 0);
             k = step(k, d))
            r = k;
        return sameItem(r);
    }
    case ListKey::Home: return {first, 0};
    case ListKey::End: return {last, lastItem(last)};
    case ListKey::Act: break;
    }
    return at;
}

int Canvas::listScroll(const ListRow& row, int offset, int shown)
{
    if (row.top < offset || row.height > shown)
        return std::max(0, row.top);
    if (row.top + row.height > offset + shown)
        return std::max(0, row.top + row.height - shown);
    return std::max(0, offset);
}

void Canvas::listShow(const ListRow& row, ScrollBar& bar)
{
    const int s = listScroll(row, bar.Value(), Height());
    if (s == bar.Value())
        return;
    if (s > bar.Maximum())
        bar.setMaximum(s);
    bar.setValue(s);
}

void Canvas::paintListChoice(fw::Graphics& g, int x, int y, int width, int height, int round) const
{
    if (!w_->hasFocus())
        return;
    QPainter& p = g.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, round > 0);
    p.setPen(QPen(w_->palette().highlight(), 2));
    p.setBrush(Qt::NoBrush);
    if (round > 0)
        p.drawRoundedRect(QRectF(x, y, width, height), round / 2.0, round / 2.0);
    else
        p.drawRect(QRectF(x, y, width, height));
    p.restore();
    g.stateChanged();
}

void Canvas::keyPressed() { pressAt(Width() / 2, Height() / 2); }

void Canvas::pressAt(int x, int y)
{
    if (!MouseDown || !MouseDown(x, y))
        return;
    if (MouseUp)
        MouseUp(x, y);
}

void Canvas::setUseFocusRing(bool v)
{
    useFocusRing_ = v;
    Refresh();
}

void Canvas::Refresh(bool)
{
    if (widget()) {
        widget()->update();
        refreshPending_ = refreshPending_ || widget()->isVisible();
    }
}

void Canvas::RefreshRect(int x, int y, int width, int height, bool)
{
    if (widget() && width > 0 && height > 0) {
        widget()->update(x, y, width, height);
        refreshPending_ = refreshPending_ || widget()->isVisible();
    }
}

void Canvas::RefreshRectAfter(Canvas& first, int x, int y, int width, int height)
{
    if (!widget() || width <= 0 || height <= 0)
        return;
    if (&first == this || !first.widget() || !first.refreshPending() || !first.widget()->isVisible() ||
        !widget()->isVisible()) {
        RefreshRect(x, y, width, height);
        return;
    }
    first.afterPaint_.emplace_back([later = QPointer<QWidget>(w_), r = QRect(x, y, width, height)] {
        if (!later)
            return;
        Canvas* canvas = static_cast<CanvasWidget*>(later.data())->canvas;
        const auto at = waitingAfter().find(canvas);
        if (at != waitingAfter().end() && --at->second <= 0)
            waitingAfter().erase(at);
        canvas->RefreshRect(r.x(), r.y(), r.width(), r.height());
    });
    ++waitingAfter()[this];
    refreshPending_ = true;
}

void Canvas::afterShown(std::function<void()> action)
{
    if (!action)
        return;
    if (!widget() || !refreshPending() || !widget()->isVisible()) {
        action();
        return;
    }
    afterPaint_.push_back(std::move(action));
}

void Canvas::repaintNow()
{
    if (widget())
        widget()->repaint();
}

void Canvas::paintOn(fw::Graphics& g)
{
    // A paint can run on a thread's stack (a repaint asked from a thread): it must never give way with the
    // painter open, so it runs as event code.
    fw::EventScope eventCode;
    if (backdrop_)
        g.DrawPicture(*backdrop_, 0, 0);
    if (Paint)
        Paint(g);
}

void Canvas::DrawInto(fw::Graphics& g, int x, int y)
{
    if (Width() <= 0 || Height() <= 0)
        return;
    // Painted on its own surface so that Paint sees the canvas's size and origin, then laid on g.
    auto surface = std::make_shared<fw::Picture>(QImage(Width(), Height(), QImage::Format_ARGB32_Premultiplied));
    surface->mutableImage().fill(Qt::transparent);
    paintOn(surface->Graphics());
    surface->Graphics().end();
    g.DrawPicture(*surface, x, y);
}

std::unique_ptr<DragItem> Canvas::NewDragItem(int x, int y, int width, int height)
{
    return std::make_unique<DragItem>(widget(), x, y, width, height);
}

void Canvas::onPress(int x, int y)
{
    if (acceptFocus_ && widget())
        widget()->setFocus(Qt::MouseFocusReason);
    pressed_ = MouseDown && MouseDown(x, y);
}

void Canvas::onMove(int x, int y, bool buttonDown)
{
    if (pressed_ && buttonDown) {
        if (MouseDrag)
            MouseDrag(x, y);
    }
}

void Canvas::onRelease(int x, int y)
{
    if (!pressed_)
        return;
    pressed_ = false;
    if (MouseUp)
        MouseUp(x, y);
}

bool Canvas::onWheel(int x, int y, int angleX, int angleY)
{
    if (!MouseWheel)
        return false;
    // One step per 120 eighths of a degree; the rest waits for the next event (fine-grained wheels).
    wheelRestX_ -= angleX;
    wheelRestY_ -= angleY;
    const int dx = wheelRestX_ / 120, dy = wheelRestY_ / 120;
    wheelRestX_ -= dx * 120;
    wheelRestY_ -= dy * 120;
    if (dx == 0 && dy == 0)
        return true;
    return MouseWheel(x, y, dx, dy);
}

void Canvas::onContextMenu(int x, int y, int globalX, int globalY)
{
    runContextualMenu(ConstructContextualMenu, ContextualMenuAction, x, y, globalX, globalY);
}

bool Canvas::takesInput() const
{
    return MouseDown || MouseDrag || MouseUp || MouseWheel || DoubleClick || KeyDown || KeyUp || ListKeyPress ||
           ConstructContextualMenu || !children().empty();
}

}  // namespace fw
