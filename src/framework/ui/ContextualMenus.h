#pragma once
// A control's contextual menu, as the old framework's controls had it: at a right click the control's
// ConstructContextualMenu fills an empty menu; when it returns true and filled it, the menu shows at the
// pointer and the chosen item goes to ContextualMenuAction.

#include <functional>

namespace fw {

class ContextualMenu;
class MenuItem;

using ConstructContextualMenuEvent = std::function<bool(ContextualMenu& base, int x, int y)>;
using ContextualMenuActionEvent = std::function<bool(MenuItem& hitItem)>;

// Runs the two events for a right click at (x, y) of the control, (globalX, globalY) on the screen. Returns
// whether a menu was built (and shown).
bool runContextualMenu(const ConstructContextualMenuEvent& construct, const ContextualMenuActionEvent& action, int x,
                       int y, int globalX, int globalY);

}  // namespace fw
