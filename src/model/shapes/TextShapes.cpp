// "texte": one text shape on the box's vertical axis, 5 below its centre whatever the zoom; only its size
// follows the drawing factor. No border, no background, no opacity floor.

#include "model/shapes/AnnoBuilder.h"

#include <array>

namespace dict {

int texteSize(int index)
{
    static constexpr std::array<int, 18> points{9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 38, 44, 50, 58, 66, 72, 80};
    return index >= 0 && index < int(points.size()) ? points[std::size_t(index)] : 0;
}

void brancheTexte(const Branche& b)
{
    auto s = std::make_shared<fw::StringShape>();
    s->Bold = b.r.boolean(19);
    s->Fill = b.opacite;
    s->FillColor = b.fond;
    s->Italic = b.r.boolean(20);
    s->Rotation = rotationRadians(b.r.real(15));
    s->Text = b.r.text(33);
    s->TextFont = b.r.text(17);
    s->TextSize = texteSize(b.r.integer(18)) * b.f * 1.7;
    s->Underline = b.r.boolean(21);
    s->Y = 5.0;
    b.groupe.Append(s);
}

}  // namespace dict
