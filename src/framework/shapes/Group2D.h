#pragma once
// A group of shapes: children drawn in append order (later over earlier) relative to the group's origin (X, Y);
// the group's Rotation and Scale turn and enlarge them all about that origin. The group's own fill and border
// properties are not used.

#include "framework/shapes/Object2D.h"

#include <vector>

namespace fw {

class Group2D : public Object2D {
public:
    Group2D() = default;

    // Adds a child on top. A null child, or one that would make the group contain itself, is not added.
    void Append(const std::shared_ptr<Object2D>& child);
    // Inserts at index (0-based; clamped to 0..Count).
    void Insert(int index, const std::shared_ptr<Object2D>& child);
    int Count() const { return int(children_.size()); }
    // 0-based; an index outside 0..Count-1 raises OutOfBoundsException.
    std::shared_ptr<Object2D> Item(int index) const;
    // Removes the child at an index (0-based; outside: nothing), or the given child wherever it is.
    void Remove(int index);
    void Remove(const std::shared_ptr<Object2D>& child);
    void Clear() { children_.clear(); }

    std::shared_ptr<Object2D> Clone() const override;
    void paint(ShapePaint& ctx, const QTransform& world) const override;
    bool hitLocal(const QPointF& p) const override;
    bool describe(ShapeKey& key) const override;
    QRectF paintBounds() const override;
    bool paintsShared() const override;
    // Asks memory ahead for what describing the group reads first, for a caller that describes many groups in
    // turn: its list of children, or with `children` the children themselves (their list asked for before).
    void prefetch(bool children) const
    {
        if (children)
            fetchChildren();
        else if (!children_.empty())
            __builtin_prefetch(children_.data());
    }

private:
    void fetchChildren() const;
    std::vector<std::shared_ptr<Object2D>> children_;
};

using Group2DPtr = std::shared_ptr<Group2D>;

}  // namespace fw
