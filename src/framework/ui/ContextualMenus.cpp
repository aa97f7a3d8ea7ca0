/*
 * Builds a menu for one click, shows it and passes on the chosen item while the menu still exists.
 */
#include "framework/ui/ContextualMenus.h"

#include "framework/ui/Menu.h"

namespace fw {

bool runContextualMenu(const ConstructContextualMenuEvent& construct, const ContextualMenuActionEvent& action, int x,
                       int y, int globalX, int globalY)
{
    if (!construct)
        return false;
    ContextualMenu menu;
    if (!construct(menu, x, y) || menu.Count() == 0)
        return false;
    MenuItem* hit = menu.PopUp(globalX, globalY);
    if (hit && action)
        action(*hit);
    // True even with nothing chosen; action's own result is dropped.
    return true;
}

}  // namespace fw
