#include "DemoWindow.h"

#include "framework/graphics/Graphics.h"

#include <QStringList>

#include <algorithm>

namespace {

const QColor kColours[] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};

}  // namespace

DemoWindow::DemoWindow()
    : cPlan(*this, "cPlan"),
      ListBox1(*this, "ListBox1"),
      PopupMenu1(*this, "PopupMenu1"),
      PushButton1(*this, "PushButton1"),
      PushButton2(*this, "PushButton2")
{
    Layout();
    CreateControls();
}

DemoWindow::~DemoWindow()
{
    fw::MenuHandlers::unbind("Msupprimer");
}

void DemoWindow::Layout()
{
    setMenuBar(&menus);
    fw::MenuItem& edit = menus.Append("Edition", "EditMenu");
    edit.Append("Supprimer", "Msupprimer").setKeyboardShortcut("Cmd+X");
    fw::MenuHandlers::bind("Msupprimer", [this] {
        deleteSelected();
        return true;
    });
    setSize(500, 300);
    setMinWidth(500);
    setMinHeight(300);
    setHasBackColor(true);
    setBackColor(fw::Color(0xE8, 0xE8, 0xE8));
    setTitle("Demo");
}

void DemoWindow::CreateControls()
{
    cPlan.setBounds(10, 10, 300, 280);
    cPlan.setLocks(true, true, true, true);
    cPlan.setAcceptFocus(true);
    cPlan.AcceptRawDataDrop("creationAnno");
    cPlan.Paint = [this](fw::Graphics& g) { cPlan_Paint(g); };
    cPlan.MouseDown = [this](int x, int y) { return cPlan_MouseDown(x, y); };
    cPlan.MouseDrag = [this](int x, int y) { cPlan_MouseDrag(x, y); };
    cPlan.MouseUp = [this](int x, int y) { cPlan_MouseUp(x, y); };
    cPlan.KeyDown = [this](const QString& k) { return cPlan_KeyDown(k); };
    cPlan.DropObject = [this](fw::DragItem& item, int action) { cPlan_DropObject(item, action); };

    ListBox1.setBounds(320, 10, 170, 200);
    ListBox1.setLocks(false, true, true, true);
    ListBox1.Change = [this] { ListBox1_Change(); };

    PopupMenu1.setBounds(320, 220, 170, 22);
    PopupMenu1.setLocks(false, false, true, true);
    PopupMenu1.AddRows(QStringList{"Rouge", "Vert", "Bleu"});
    PopupMenu1.setListIndex(0);

    PushButton1.setBounds(320, 260, 80, 24);
    PushButton1.setLocks(false, false, true, true);
    PushButton1.setCaption("Ajouter");
    PushButton1.Action = [this] { PushButton1_Action(); };

    PushButton2.setBounds(410, 260, 80, 24);
    PushButton2.setLocks(false, false, true, true);
    PushButton2.setCaption("Supprimer");
    PushButton2.setEnabled(false);
    PushButton2.Action = [this] { PushButton2_Action(); };

    Open = [this] { Event_Open(); };
    EnableMenuItems = [this] { Event_EnableMenuItems(); };
}

void DemoWindow::Event_Open()
{
    refreshList();
}

void DemoWindow::Event_EnableMenuItems()
{
    menus.Child("Msupprimer")->setEnabled(selected >= 0);
}

void DemoWindow::addAnno(const QString& name, QRect rect)
{
    const int colour = std::clamp(PopupMenu1.ListIndex(), 0, 2);
    annos.push_back({name, rect, kColours[colour]});
    refreshList();
    select(int(annos.size()) - 1);
}

void DemoWindow::select(int index)
{
    selected = index >= 0 && index < int(annos.size()) ? index : -1;
    PushButton2.setEnabled(selected >= 0);
    syncing_ = true;
    ListBox1.setListIndex(selected);
    syncing_ = false;
    cPlan.Refresh();
}

void DemoWindow::deleteSelected()
{
    if (selected < 0)
        return;
    annos.erase(annos.begin() + selected);
    refreshList();
    select(-1);
}

int DemoWindow::annoAt(int x, int y) const
{
    for (int i = int(annos.size()) - 1; i >= 0; --i)
        if (annos[size_t(i)].rect.contains(x, y))
            return i;
    return -1;
}

void DemoWindow::refreshList()
{
    syncing_ = true;
    ListBox1.DeleteAllRows();
    for (const Anno& a : annos)
        ListBox1.AddRow(a.name);
    syncing_ = false;
}

void DemoWindow::cPlan_Paint(fw::Graphics& g)
{
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, g.Width(), g.Height());
    for (size_t i = 0; i < annos.size(); ++i) {
        const Anno& a = annos[i];
        g.ForeColor = fw::fromQColor(a.color);
        g.FillRect(a.rect.x(), a.rect.y(), a.rect.width(), a.rect.height());
        if (int(i) == selected) {
            g.ForeColor = fw::Color(0, 0, 0);
            g.DrawRect(a.rect.x(), a.rect.y(), a.rect.width(), a.rect.height());
        }
    }
}

bool DemoWindow::cPlan_MouseDown(int x, int y)
{
    const int hit = annoAt(x, y);
    select(hit);
    if (hit < 0)
        return false;  // nothing to drag
    dragFrom_ = QPoint(x, y);
    dragStartRect_ = annos[size_t(hit)].rect;
    return true;
}

void DemoWindow::cPlan_MouseDrag(int x, int y)
{
    if (selected < 0)
        return;
    annos[size_t(selected)].rect = dragStartRect_.translated(x - dragFrom_.x(), y - dragFrom_.y());
    cPlan.Refresh();
}

void DemoWindow::cPlan_MouseUp(int x, int y)
{
    cPlan_MouseDrag(x, y);
}

bool DemoWindow::cPlan_KeyDown(const QString& key)
{
    if (key.size() != 1 || selected < 0)
        return false;
    QRect& r = annos[size_t(selected)].rect;
    switch (key[0].unicode()) {
    case 8:
    case 127:
        deleteSelected();
        return true;
    case 28: r.translate(-1, 0); break;
    case 29: r.translate(1, 0); break;
    case 30: r.translate(0, -1); break;
    case 31: r.translate(0, 1); break;
    default: return false;
    }
    cPlan.Refresh();
    return true;
}

void DemoWindow::cPlan_DropObject(fw::DragItem& item, int)
{
    // Payload "name;width;height": a new box centred on the drop point.
    const QStringList parts = QString::fromUtf8(item.RawData("creationAnno")).split(u';');
    if (parts.size() != 3)
        return;
    const int w = std::clamp(parts[1].toInt(), 1, 1000);
    const int h = std::clamp(parts[2].toInt(), 1, 1000);
    addAnno(parts[0], QRect(item.DropLeft() - w / 2, item.DropTop() - h / 2, w, h));
}

void DemoWindow::ListBox1_Change()
{
    if (!syncing_)
        select(ListBox1.ListIndex());
}

void DemoWindow::PushButton1_Action()
{
    const int n = int(annos.size());
    addAnno(QStringLiteral("Anno %1").arg(n + 1), QRect(20 + 30 * n, 20 + 30 * n, 40, 30));
}

void DemoWindow::PushButton2_Action()
{
    deleteSelected();
}
