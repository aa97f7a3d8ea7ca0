#pragma once
// A small window built the way the program builds its windows: an implicit instance, controls as members
// registered by name, handlers named <control>_<Event>, a menu bar with its enabling pass. It edits a list
// of coloured boxes ("annotations") on a canvas, with a list box beside it naming them.

#include "framework/ui/Canvas.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Window.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

class DemoWindow : public fw::Window {
    FW_IMPLICIT_INSTANCE(DemoWindow)
public:
    DemoWindow();
    ~DemoWindow() override;

    struct Anno {
        QString name;
        QRect rect;
        QColor color;
    };
    std::vector<Anno> annos;
    int selected = -1;  // index in annos, -1 none

    void addAnno(const QString& name, QRect rect);
    void select(int index);
    void deleteSelected();
    int annoAt(int x, int y) const;

    fw::MenuBar menus;
    fw::Canvas cPlan;
    fw::ListBox ListBox1;
    fw::PopupMenu PopupMenu1;
    fw::PushButton PushButton1;  // add
    fw::PushButton PushButton2;  // delete

private:
    void Layout();
    void CreateControls();
    void Event_Open();
    void Event_EnableMenuItems();

    void cPlan_Paint(fw::Graphics& g);
    bool cPlan_MouseDown(int x, int y);
    void cPlan_MouseDrag(int x, int y);
    void cPlan_MouseUp(int x, int y);
    bool cPlan_KeyDown(const QString& key);
    void cPlan_DropObject(fw::DragItem& item, int action);
    void ListBox1_Change();
    void PushButton1_Action();
    void PushButton2_Action();
    void refreshList();

    QPoint dragFrom_;
    QRect dragStartRect_;
    bool syncing_ = false;
};
