#pragma once
// The export window's pages that the starts, the page switch and the field choosers work on: the text, Flash,
// XML and OpenMusic pages, the progress page, and the Export and Cancel buttons of those pages. Every control
// lies on the window's page panel PagePanel2 and registers in the window under its name. The picture and
// movie pages' own controls are made with the window's frame; the starts reach them by name.

#include "controls/SmartColorWell.h"
#include "export/Exportation.h"

#include "framework/ui/CheckBox.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"

namespace fw {
class Window;
}

struct WinExporterPages {
    WinExporterPages(fw::Window& w, fw::PagePanel& panneau);
    WinExporterPages(const WinExporterPages&) = delete;
    WinExporterPages& operator=(const WinExporterPages&) = delete;

    // The window height of each kind page (PagePanel2 values 0 to 6); the width is always 625.
    static int hauteurPage(int page);
    static constexpr int largeur = 625;
    // The progress page, value 10, and the window's size while it shows.
    static constexpr int pageProgression = 10;
    static constexpr int largeurProgression = 526;
    static constexpr int hauteurProgression = 174;

private:
    fw::Window& w_;

public:
    // Page 3, text data.
    fw::StaticText StaticText28{w_, "StaticText28"};
    Exportation ListBoxTXT{w_, "ListBoxTXT"};
    fw::StaticText StaticText20{w_, "StaticText20"};
    fw::PopupMenu PopupMenu8{w_, "PopupMenu8"};  // the field separator
    fw::Separator Separator8{w_, "Separator8"};
    fw::PushButton PushButton14{w_, "PushButton14"};
    fw::PushButton PushButton18{w_, "PushButton18"};
    // Page 4, Flash presentation: format and sound quality, the elements, the presentation's defaults.
    fw::StaticText StaticText21{w_, "StaticText21"};
    fw::PopupMenu PopupMenu9{w_, "PopupMenu9"};
    fw::StaticText StaticText22{w_, "StaticText22"};
    fw::PopupMenu PopupMenu10{w_, "PopupMenu10"};
    fw::GroupBox GroupBox7{w_, "GroupBox7"};
    fw::CheckBox CheckBox1{w_, "CheckBox1"};    // slides: master of 50, 52 and 55
    fw::CheckBox CheckBox50{w_, "CheckBox50"};
    fw::CheckBox CheckBox52{w_, "CheckBox52"};
    fw::CheckBox CheckBox55{w_, "CheckBox55"};
    fw::Separator Separator7{w_, "Separator7"};
    fw::CheckBox CheckBox2{w_, "CheckBox2"};    // sonogram: master of 51 and 53
    fw::CheckBox CheckBox51{w_, "CheckBox51"};
    fw::CheckBox CheckBox53{w_, "CheckBox53"};
    fw::CheckBox CheckBox54{w_, "CheckBox54"};  // markers, no master
    fw::GroupBox GroupBox1{w_, "GroupBox1"};
    fw::StaticText StaticText23{w_, "StaticText23"};
    SmartColorWell SmartColorWell1{w_, "SmartColorWell1"};
    fw::StaticText StaticText24{w_, "StaticText24"};
    fw::PopupMenu PopupMenu11{w_, "PopupMenu11"};
    fw::StaticText StaticText25{w_, "StaticText25"};
    fw::PopupMenu PopupMenu12{w_, "PopupMenu12"};
    fw::Separator Separator10{w_, "Separator10"};
    fw::PushButton PushButton16{w_, "PushButton16"};
    fw::PushButton PushButton20{w_, "PushButton20"};
    // Page 5, XML data.
    fw::StaticText StaticText26{w_, "StaticText26"};
    Exportation ListboxXML{w_, "ListboxXML"};
    fw::Separator Separator11{w_, "Separator11"};
    fw::PushButton PushButton22{w_, "PushButton22"};
    fw::PushButton PushButton21{w_, "PushButton21"};
    // Page 6, OpenMusic data.
    fw::StaticText StaticText27{w_, "StaticText27"};
    Exportation ListboxOM{w_, "ListboxOM"};
    fw::Separator Separator12{w_, "Separator12"};
    fw::PushButton PushButton23{w_, "PushButton23"};
    fw::PushButton PushButton24{w_, "PushButton24"};
    // Page 10, progress.
    fw::StaticText StaticText1{w_, "StaticText1"};
    fw::ProgressBar ProgressBar1{w_, "ProgressBar1"};
    fw::StaticText StaticText2{w_, "StaticText2"};
    fw::StaticText StaticText3{w_, "StaticText3"};
    fw::PushButton PushButton19{w_, "PushButton19"};
};
