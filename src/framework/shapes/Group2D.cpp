/*
 * Passes drawing, hit testing, description and bounds on to an ordered list of shared children.
 * Transforms are combined on the way down when painting, points are mapped into each child's
 * coordinates when testing, and bounds are mapped back out into the group's. These walks recurse
 * through nested groups and end because Append and Insert refuse a child that would close a loop.
 */
#include "framework/shapes/Group2D.h"

#include "framework/core/Exceptions.h"
#include "framework/shapes/ShapeCache.h"

#include <algorithm>

namespace fw {

namespace {

// Searches the child's whole subtree for the parent. If A holds B, B.Append(A) finds B among A's
// children and is refused. The same child twice, or in two groups, is no cycle and is allowed.
bool wouldCycle(const Group2D* parent, const Object2D* child)
{
    if (child == parent)
        return true;
    const auto* g = dynamic_cast<const Group2D*>(child);
    if (!g)
        return false;
    for (int i = 0; i < g->Count(); ++i)
        if (wouldCycle(parent, g->Item(i).get()))
            return true;
    return false;
}

}  // namespace

void Group2D::Append(const std::shared_ptr<Object2D>& child)
{
    if (!child || wouldCycle(this, child.get()))
        return;
    children_.push_back(child);
}

void Group2D::Insert(int index, const std::shared_ptr<Object2D>& child)
{
    if (!child || wouldCycle(this, child.get()))
        return;
    // With three children, -1 inserts at the front and 9 at the end.
    index = std::clamp(index, 0, Count());
    children_.insert(children_.begin() + index, child);
}

std::shared_ptr<Object2D> Group2D::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("Group2D.Item(%1) outside 0..%2").arg(index).arg(Count() - 1));
    return children_[size_t(index)];
}

void Group2D::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    children_.erase(children_.begin() + index);
}

void Group2D::Remove(const std::shared_ptr<Object2D>& child)
{
    // Takes out every occurrence, as a child may have been added more than once.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

std::shared_ptr<Object2D> Group2D::Clone() const
{
    auto g = std::make_shared<Group2D>(*this);
    for (auto& c : g->children_)
        c = c->Clone();
    return g;
}

void Group2D::paint(ShapePaint& ctx, const QTransform& world) const
{
    // Qt applies the left factor first: child to group to parent.
    const QTransform inner = localTransform() * world;
    for (const auto& c : children_)
        c->paint(ctx, inner);
}

bool Group2D::paintsShared() const
{
    return std::any_of(children_.begin(), children_.end(), [](const auto& c) { return c->paintsShared(); });
}

bool Group2D::hitLocal(const QPointF& p) const
{
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (Contains(**it, p.x(), p.y()))
            return true;
    return false;
}

// Asks for the children's first bytes at once, so that their reads from memory overlap instead of coming one
// after the other (a slide's groups are described every frame, mostly out of the processor's caches).
void Group2D::fetchChildren() const
{
    for (const auto& c : children_)
        __builtin_prefetch(c.get());
}

bool Group2D::describe(ShapeKey& key) const
{
    fetchChildren();
    describeBase(key, 1, true);
    const ShapeKey::Frame outer = key.enter(X, Y, Rotation, Scale);
    key.add(double(children_.size()));
    // On false the key is left half written and still in this group's frame, so the caller must
    // discard it.
    for (const auto& c : children_)
        if (!c->describe(key))
            return false;
    key.leave(outer);
    return true;
}

QRectF Group2D::paintBounds() const
{
    fetchChildren();
    QRectF r;
    for (const auto& c : children_) {
        const QRectF b = c->paintBounds();
        // A child at X = 10 with bounds -5..5 covers 5..15 here.
        if (!b.isNull())
            r = r.united(c->localTransform().mapRect(b));
    }
    return r;
}

}  // namespace fw
