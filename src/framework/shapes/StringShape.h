#pragma once
// A text drawn in FillColor at opacity Fill: X is the horizontal centre of the text and Y its baseline. Line breaks
// (CR, LF, CR LF) start new lines, each centred on X, the first on the baseline Y and the next ones one line
// spacing lower. TextSize is in points at 72 dpi (pixels) and may be fractional; 0 or less draws at 12. The font
// name is mapped by fw::mapFontName. Rotation and Scale act about (X, Y).

#include "framework/graphics/Fonts.h"
#include "framework/shapes/Object2D.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace fw {

class StringShape : public Object2D {
public:
    StringShape() = default;
    explicit StringShape(const QString& text) : Text(text) {}

    QString Text;
    QString TextFont;
    double TextSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    std::shared_ptr<Object2D> Clone() const override;
    void paint(ShapePaint& ctx, const QTransform& world) const override;
    bool hitLocal(const QPointF& p) const override;
    bool describe(ShapeKey& key) const override;
    QRectF paintBounds() const override;

    // Layout for a device (nullptr: any, for measuring), cached until a property or the device resolution
    // changes.
    struct Layout {
        QFont font;
        QStringList lines;
        std::vector<ShapedLine> shaped;  // each line shaped once, for its advance, its ink and its drawing
        double ascent = 0, descent = 0, lineSpacing = 0;
        QRectF ink;  // where the glyphs lie as drawn (lines centred, the first on the baseline y = 0)
    };
    const Layout& layout(const QPaintDevice* device) const;

private:
    struct Key {
        QString text, font;
        double size = -1;
        bool bold = false, italic = false, underline = false;
        int dpi = 0;
        bool operator==(const Key&) const = default;
    };
    mutable Key key_;
    mutable Layout layout_;
    mutable bool layoutValid_ = false;
};

using StringShapePtr = std::shared_ptr<StringShape>;

// The texts of `shape` (a text, or a group holding some) are about to be drawn on `device`, their many pictures
// on every core at once: each of Qt's pool threads finds their fonts' engines now, in the background, rather
// than at its first drawing, where the threads would find them one after the other under the toolkit's lock.
// Each thread runs `first` (when given) before it looks for its fonts: work the frame needs too, which a thread
// does while another one is finding its fonts.
void findTextEnginesAhead(const std::vector<const Object2D*>& shapes, const QPaintDevice* device,
                          const std::function<void()>& first = {});

}  // namespace fw
