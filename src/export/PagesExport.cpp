// The export window's pages: its opening, the toolbar's opening and page switch, the progress page's Cancel
// and the Flash page's options.

#include "export/WinExporter.h"

#include "stores/AppState.h"

#include "framework/core/Color.h"

#include <QToolBar>

#include <array>

namespace {

constexpr std::array<int, 7> kHauteurs{176, 433, 370, 453, 445, 453, 453};

// The toolbar items by name, with their page; the names do not follow the page order.
struct Page {
    const char* item;
    int page;
};
constexpr std::array<Page, 7> kPages{{
    {"ToolItem1", 0}, {"ToolItem2", 1}, {"ToolItem3", 2}, {"ToolItem5", 4},
    {"ToolItem4", 3}, {"ToolItem6", 5}, {"ToolItem7", 6},
}};

}  // namespace

int WinExporter::hauteurPage(int page)
{
    return page >= 0 && page < int(kHauteurs.size()) ? kHauteurs[std::size_t(page)] : kHauteurProgression;
}

void WinExporter::Event_Open()
{
    // The panel keeps its designed height until the first toolbar click.
    setHeight(hauteurPage(0));

    // The Flash options fit the project: the sonogram's ones only with a computed sonogram.
    const bool s = etatExiste() && etat().SonnaDisponible;
    if (etatExiste()) SmartColorWell1.setColor(fw::Color::FromText(etat().preferences[1 - 1]));
    SmartColorWell1.setEnabled(s);
    for (fw::Control* c : std::initializer_list<fw::Control*>{&StaticText23, &StaticText25, &PopupMenu12})
        c->setEnabled(s);
    for (fw::CheckBox* c : {&CheckBox2, &CheckBox51, &CheckBox53}) {
        c->setEnabled(s);
        c->setValue(s);
    }
}

// Every kind has its writer: the toolbar keeps its seven items.
void WinExporter::tbExporter1_Open() {}

void WinExporter::tbExporter1_Action(fw::ToolItem& item) { allerALaPage(item.Name()); }

void WinExporter::allerALaPage(const QString& item)
{
    for (const Page& p : kPages) {
        if (item != QLatin1String(p.item)) continue;
        // The page's item is the one pressed, also when code chose the page.
        if (fw::ToolItem* t = tbExporter1.item(item)) t->setPushed(true);
        PagePanel2.setValue(p.page);
        const int h = hauteurPage(p.page);
        // A plain resize to the page's size stands for the old animated one.
        setSize(kLargeur, h);
        PagePanel2.setHeight(h);
        return;
    }
}

void WinExporter::PushButton19_Action()
{
    if (QToolBar* b = tbExporter1.widget()) b->setVisible(true);
    annulation = true;
}

void WinExporter::CheckBox1_Action()
{
    const bool on = CheckBox1.Value();
    for (fw::CheckBox* c : {&CheckBox50, &CheckBox52, &CheckBox55}) {
        c->setValue(on);
        c->setEnabled(on);
    }
}

void WinExporter::CheckBox2_Action()
{
    const bool on = CheckBox2.Value();
    for (fw::CheckBox* c : {&CheckBox51, &CheckBox53}) {
        c->setValue(on);
        c->setEnabled(on);
    }
}
