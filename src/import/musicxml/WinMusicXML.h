#pragma once
// The MusicXML import window: the time mapping and the beat unit on its first page, the progress of the
// reading on its second. Its thread importXML reads the chosen score on a worker of the pool; a score read
// whole replaces the project's score at once and is kept in the package, a refused one changes nothing.

#include "import/musicxml/LectureMusicXML.h"

#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QByteArray>

#include <optional>

class WinMusicXML : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinMusicXML)
public:
    WinMusicXML();

    int nombreNotes = 0;                // progress steps expected
    std::optional<fw::FolderItem> fxml;  // the score chosen, itself and not its copy
    QByteArray contenu;                  // its bytes, read once

    // Loads fxml and sizes the progress bar from it; false (with a message shown) when it is not XML.
    bool nombreNode();
    // The mapping chosen on the first page, with the project's cursor and marker dates and the sound's length.
    importMusicXML::Alignement alignement() const;

    fw::Thread importXML;

    fw::PagePanel PagePanel1{*this, "PagePanel1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::GroupBox GroupBox1{*this, "GroupBox1"};
    fw::StaticText StaticText7{*this, "StaticText7"};
    fw::StaticText StaticText8{*this, "StaticText8"};
    fw::RadioButton RadioButton1{*this, "RadioButton1"};
    fw::StaticText StaticText3{*this, "StaticText3"};
    fw::StaticText StaticText6{*this, "StaticText6"};
    fw::RadioButton RadioButton2{*this, "RadioButton2"};
    fw::StaticText StaticText4{*this, "StaticText4"};
    fw::StaticText StaticText9{*this, "StaticText9"};
    fw::RadioButton RadioButton3{*this, "RadioButton3"};
    fw::StaticText StaticText5{*this, "StaticText5"};
    fw::StaticText StaticText10{*this, "StaticText10"};
    fw::GroupBox GroupBox2{*this, "GroupBox2"};
    fw::RadioButton RadioButton4{*this, "RadioButton4"};
    fw::RadioButton RadioButton5{*this, "RadioButton5"};
    fw::RadioButton RadioButton6{*this, "RadioButton6"};
    fw::RadioButton RadioButton7{*this, "RadioButton7"};
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::PushButton PushButton2{*this, "PushButton2"};
    fw::StaticText StaticText11{*this, "StaticText11"};
    fw::ProgressBar ProgressBar1{*this, "ProgressBar1"};

private:
    void PushButton1_Action();
    void importXML_Run();
    bool enCours_ = false;  // between "Importer" and the end of the reading
};

namespace importMusicXML {

// App.importMusicXML: the score chosen in a file dialog, then the import window over it.
void commande();

// The score kept in the open project's package read again with the mapping it was imported with, into the
// stores; nothing when the package keeps none, or when it no longer reads.
void relireDuPaquet();
// The score the base names (an undo, a redo, a reopened project): shown, or none drawn when it names none.
void relireSelonLaBase();

}  // namespace importMusicXML
