#pragma once
// Straightens every segment between consecutive vertices of a Bézier point list: the outgoing control of each
// vertex goes one third of the way to the next vertex, the incoming control of the next one third of the way
// back. Vertex positions, the first vertex's incoming control and the last one's outgoing control keep their
// texts. Fewer than two vertices give the empty text. A malformed item is left out of the result.

#include <QString>

namespace dict {

QString ReajustementPointsBezier(const QString& liste);

}  // namespace dict
