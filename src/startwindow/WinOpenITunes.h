#pragma once
// The iTunes library browser page (page 4 of WinOpen's PagePanel1): the user's playlists as folder rows of
// List1, their audio tracks under them, and the two hand-over buttons that start creation with the chosen
// track as WinOpen's sound.

#include "startwindow/ITunesLibrary.h"

#include "framework/ui/BevelButton.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/StaticText.h"

#include <memory>
#include <optional>

class WinOpen;

struct WinOpenITunes {
    explicit WinOpenITunes(WinOpen& w);

    fw::StaticText StaticText21;
    // The page's list, made with the start window's pages that wait (creerListe); reaching it lays them out.
    fw::ListBox& List1();
    void creerListe();
    fw::BevelButton BevelButton10;
    fw::BevelButton BevelButton8;
    fw::BevelButton BevelButton9;

    // The library as last read (kept between presses of BevelButton7; a failed read keeps the earlier one).
    ITunesLibrary TheLib;

    // Texts, places and first states of the page's controls.
    void Layout();

    void BevelButton7_Action();
    // False (after the alert) when the folder or the file is missing or the file is no library.
    bool LoadMusicDictionary();
    void ShowPlaylists();
    void List1_ExpandRow(int row);
    void List1_Change();
    void BevelButton8_Action();
    void BevelButton9_Action();
    void BevelButton10_Action();

private:
    // The local file of the selected track row, or nullopt (no row, a folder row, not a local file URL).
    std::optional<fw::FolderItem> fichierChoisi() const;
    void remettre(bool importer);

    WinOpen& w_;
    std::unique_ptr<fw::ListBox> list1_;
};
