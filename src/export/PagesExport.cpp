// The export window's pages: its opening, the page switch of the toolbar, the progress page's Cancel and the
// Flash page's options.

#include "export/WinExporter.h"

#include "app/App.h"

#include "framework/core/Color.h"
#include "framework/ui/PushButton.h"

#include <QToolBar>

#include <array>

namespace {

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

void WinExporter::brancherPages()
{
    WinExporterPages& p = pages;
    for (fw::PushButton* b : {&p.PushButton14, &p.PushButton16, &p.PushButton22, &p.PushButton23})
        b->Action = [this] { fermerSansExporter(); };
    p.PushButton18.Action = [this] { PushButton18_Action(); };
    p.PushButton20.Action = [this] { PushButton20_Action(); };
    p.PushButton21.Action = [this] { PushButton21_Action(); };
    p.PushButton24.Action = [this] { PushButton24_Action(); };
    p.PushButton19.Action = [this] { PushButton19_Action(); };
    p.CheckBox1.Action = [this] { CheckBox1_Action(); };
    p.CheckBox2.Action = [this] { CheckBox2_Action(); };
}

void WinExporter::Event_Open()
{
    setSize(WinExporterPages::largeur, WinExporterPages::hauteurPage(0));

    // The buttons of the picture and movie pages are made with those pages; they are reached by name.
    const auto brancher = [this](const char* nom, void (WinExporter::*action)()) {
        if (auto* b = dynamic_cast<fw::PushButton*>(control(QString::fromLatin1(nom))))
            b->Action = [this, action] { (this->*action)(); };
    };
    brancher("PushButton8", &WinExporter::fermerSansExporter);
    brancher("PushButton10", &WinExporter::fermerSansExporter);
    brancher("PushButton12", &WinExporter::fermerSansExporter);
    brancher("PushButton9", &WinExporter::PushButton9_Action);
    brancher("PushButton11", &WinExporter::PushButton11_Action);
    brancher("PushButton13", &WinExporter::PushButton13_Action);

    // The Flash options fit the project: the sonogram's ones only with a computed sonogram.
    WinExporterPages& p = pages;
    const bool s = App::exists() && app().SonnaDisponible;
    if (App::exists()) p.SmartColorWell1.setColor(fw::Color::FromText(app().preferences[1 - 1]));
    p.SmartColorWell1.setEnabled(s);
    for (fw::Control* c : std::initializer_list<fw::Control*>{&p.StaticText23, &p.StaticText25, &p.PopupMenu12})
        c->setEnabled(s);
    for (fw::CheckBox* c : {&p.CheckBox2, &p.CheckBox51, &p.CheckBox53}) {
        c->setEnabled(s);
        c->setValue(s);
    }
}

void WinExporter::allerALaPage(const QString& item)
{
    for (const Page& p : kPages) {
        if (item != QLatin1String(p.item)) continue;
        PagePanel2.setValue(p.page);
        const int h = WinExporterPages::hauteurPage(p.page);
        // A plain resize to the page's size stands for the old animated one.
        setSize(WinExporterPages::largeur, h);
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
    WinExporterPages& p = pages;
    const bool on = p.CheckBox1.Value();
    for (fw::CheckBox* c : {&p.CheckBox50, &p.CheckBox52, &p.CheckBox55}) {
        c->setValue(on);
        c->setEnabled(on);
    }
}

void WinExporter::CheckBox2_Action()
{
    WinExporterPages& p = pages;
    const bool on = p.CheckBox2.Value();
    for (fw::CheckBox* c : {&p.CheckBox51, &p.CheckBox53}) {
        c->setValue(on);
        c->setEnabled(on);
    }
}
