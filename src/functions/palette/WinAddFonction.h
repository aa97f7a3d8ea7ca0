#pragma once
// The function palette: the floating window in which a musical function is composed and handed to the project.
// A kind chooser on the left shows one page per kind; each page offers its vocabulary (Vocabulaire.h) as
// toggle groups, fields and pop-ups whose choices live in the palette's state (Composition.h). "Ajouter" (or
// "Modifier") and Return compose the page shown and hand it over; "Fermer", the close box and Escape hide the
// palette. Nothing is reset between uses: the pages keep what the last use left.
//
// Add mode: a function tool dropped on the slide or the sonogram opens it at the pointer (position) with the
// mode word 1 or 2 and the drop point. Edit mode: WinGen::affFonction fills the page of a stored function
// (remplir) with the mode word 3 or 4.

#include "functions/palette/Composition.h"
#include "functions/palette/ExtraitSon.h"

#include "controls/FWPopup.h"
#include "controls/FWPushbutton.h"
#include "controls/menuFonction.h"
#include "mainwindow/PaletteFlottante.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/RoundRectangle.h"
#include "framework/ui/StaticText.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class WinAddFonction : public PaletteFlottante {
    FW_IMPLICIT_INSTANCE(WinAddFonction)
public:
    WinAddFonction();
    ~WinAddFonction() override;

    static constexpr int kLargeur = 525;
    static constexpr int kHauteur = 370;
    // Focus codes the paste command reads (App.quiALeFocus); the set's name has a code of its own.
    static constexpr int kFocusEditField1 = 19, kFocusEditField2 = 20, kFocusEditField3 = 21,
                         kFocusEditField4 = 22, kFocusEditField7 = 23;

    // x and y of the function's box (slide units, or sonogram page pixels): the drop point when adding, the
    // function's own corner when editing.
    std::array<double, 3> coordonnees{};
    // 1, 2: add (without start time, at the play time); 3: edit the selected function; 4: the selected
    // annotation's function.
    int type = 0;
    // What the pages chose; the slots are WinAddFonction.fonction.
    palette::EtatPalette etat = palette::EtatPalette::initial();
    std::array<int, palette::kSlotsEtat>& fonction = etat.fonction;

    // At the pointer on its screen (10 pixels to its right, pulled inside the screen), showing the page last
    // chosen in the kind chooser (WinGen.fonctionDepart).
    void position();
    // Composes the page shown and hands it to the project, then repaints the views, hides the palette and
    // shows the function in the inspector.
    void ajout();
    // The page of a stored function filled from it (its groups released first, then the stored members lit),
    // its row selected in the kind chooser.
    void remplir(const fonctions::ValeursFonction& f);
    // Shows page `valeur` (PagePanel1), 0 showing page 1.
    void afficherPage(int valeur);
    int pageAffichee() const { return PagePanel1.Value(); }

    // The set page's chain on the pitch classes chosen; the clock repaints.
    void calculNormalForm();
    // The member pop-up filled with a category's members, its first chosen (other values: nothing).
    void objetFctPopup(int categorie);
    // Called after each change of the theme fields; there is nothing to compare them with.
    void thematiqueIdentique() {}

    // The keys: Return composes, Escape hides; the key is reported as not handled.
    bool Event_KeyDown(const QString& key);

    // Members of the toggle groups, by group name and index (nullptr outside).
    FWPushbutton* bouton(const char* groupe, int i) const;
    // The lit member of a group, -1 none.
    int allume(const palette::Groupe& g) const;
    // Lights member i of the group and releases the others (i outside the group: releases all); the group's
    // slot is left as it is. False for a name that is no group.
    bool allumerSeul(const char* groupe, int i);

    // ---- Controls (created in this order: later ones lie above).
    fw::PagePanel PagePanel1{*this, "PagePanel1"};
    menuFonction menuFonction1{*this, "menuFonction1"};
    fw::Canvas Canvas28{*this, "Canvas28"};
    FWPushbutton FWPushbutton2{*this, "FWPushbutton2"};
    FWPushbutton FWPushbutton1{*this, "FWPushbutton1"};

    fw::StaticText StaticText115{*this, "StaticText115"};
    fw::StaticText StaticText117{*this, "StaticText117"};
    fw::EditField EditField1{*this, "EditField1"};

    fw::StaticText StaticText118{*this, "StaticText118"};
    fw::StaticText StaticText116{*this, "StaticText116"};
    fw::StaticText StaticText119{*this, "StaticText119"};
    fw::StaticText StaticText120{*this, "StaticText120"};
    fw::StaticText StaticText121{*this, "StaticText121"};
    fw::StaticText StaticText122{*this, "StaticText122"};
    fw::EditField EditField2{*this, "EditField2"};
    fw::EditField EditField3{*this, "EditField3"};
    fw::EditField EditField4{*this, "EditField4"};
    menuFonction menuFonction2{*this, "menuFonction2"};

    fw::StaticText StaticText233{*this, "StaticText233"};
    fw::StaticText StaticText234{*this, "StaticText234"};

    // The sound-object legend: two boxes under six labels.
    fw::RoundRectangle info1{*this, "info1"};
    fw::RoundRectangle info11{*this, "info11"};
    fw::StaticText StaticText139{*this, "StaticText139"};
    fw::StaticText StaticText140{*this, "StaticText140"};
    fw::StaticText StaticText141{*this, "StaticText141"};
    fw::StaticText StaticText138{*this, "StaticText138"};
    fw::StaticText StaticText74{*this, "StaticText74"};
    fw::StaticText StaticText137{*this, "StaticText137"};

    fw::StaticText StaticText195{*this, "StaticText195"};
    fw::StaticText StaticText243{*this, "StaticText243"};
    fw::StaticText StaticText244{*this, "StaticText244"};

    fw::StaticText StaticText194{*this, "StaticText194"};
    fw::StaticText StaticText196{*this, "StaticText196"};
    fw::StaticText StaticText197{*this, "StaticText197"};
    fw::StaticText StaticText198{*this, "StaticText198"};
    fw::StaticText StaticText237{*this, "StaticText237"};

    fw::StaticText StaticText263{*this, "StaticText263"};
    fw::EditField EditField7{*this, "EditField7"};
    fw::StaticText StaticText282{*this, "StaticText282"};
    fw::StaticText ECH{*this, "ECH"};
    fw::StaticText StaticText281{*this, "StaticText281"};
    fw::StaticText PFORM{*this, "PFORM"};
    fw::StaticText StaticText283{*this, "StaticText283"};
    fw::StaticText forteName{*this, "forteName"};
    fw::StaticText StaticText285{*this, "StaticText285"};
    fw::StaticText StaticText284{*this, "StaticText284"};
    fw::StaticText forteZmate{*this, "forteZmate"};
    fw::StaticText StaticText278{*this, "StaticText278"};
    fw::StaticText SI{*this, "SI"};
    fw::StaticText StaticText280{*this, "StaticText280"};
    fw::StaticText VI{*this, "VI"};
    fw::Canvas horloge{*this, "horloge"};

    // The cadences' degree progressions (no label beside "Tierce picarde"), the vectors' explanations.
    fw::StaticText StaticText319{*this, "StaticText319"};
    fw::StaticText StaticText320{*this, "StaticText320"};
    fw::StaticText StaticText321{*this, "StaticText321"};
    fw::StaticText StaticText322{*this, "StaticText322"};
    fw::StaticText StaticText323{*this, "StaticText323"};
    fw::StaticText StaticText324{*this, "StaticText324"};
    fw::StaticText StaticText325{*this, "StaticText325"};
    fw::StaticText StaticText326{*this, "StaticText326"};
    fw::StaticText StaticText328{*this, "StaticText328"};
    fw::StaticText StaticText332{*this, "StaticText332"};
    fw::StaticText StaticText333{*this, "StaticText333"};
    fw::StaticText StaticText334{*this, "StaticText334"};

    fw::StaticText StaticText335{*this, "StaticText335"};
    fw::StaticText StaticText336{*this, "StaticText336"};
    fw::StaticText StaticText337{*this, "StaticText337"};
    FWPopup PopupMenu1{*this, "PopupMenu1"};
    FWPopup PopupMenu2{*this, "PopupMenu2"};
    fw::Canvas Canvas1{*this, "Canvas1"};
    // Page 18: no chooser row and no kind lead to it, yet its category pop-up drives the object page's.
    fw::StaticText StaticText338{*this, "StaticText338"};
    FWPopup PopupMenu110{*this, "PopupMenu110"};

    std::array<std::unique_ptr<fw::Canvas>, 5> canvasMontage;    // Canvas23 to Canvas27
    std::array<std::unique_ptr<FWPopup>, palette::kPopupsSpectraux> popupsSpectraux;  // PopupMenu11 to 24
    fw::Canvas Canvas2{*this, "Canvas2"};

    // Outside the window's area, never seen: the set computation's two tables (the chain works on its own
    // lists), a frame and a label that nothing reads.
    fw::ListBox setListbox{*this, "setListbox"};
    fw::ListBox setListboxInvert{*this, "setListboxInvert"};
    fw::RoundRectangle Rectangle1{*this, "Rectangle1"};
    fw::StaticText StaticText327{*this, "StaticText327"};

    // One control of the layout (DispositionPalette.cpp), in placing order: a member of a toggle group
    // (`indice` its place in the group, its page its group's) or a control by name, on page `page` of
    // PagePanel1 or on the palette itself (-1). Places are pixels from the palette's top-left corner. A label
    // is white bold "System" text from the lookup or `litteral`, at its size, alignment (the framework's: 0
    // left, 2 centred, 3 right) and lines; an edit field is "System" 12.
    enum class Genre { Autre, Bouton, Label, Champ };
    struct Ligne {
        const char* nom;
        int indice;
        Genre genre;
        int page;
        int left, top, width, height;
        QString (*texte)() = nullptr;
        const char16_t* litteral = nullptr;
        int taille = 12, alignement = 0;
        bool lignes = false;
    };
    static std::span<const Ligne> disposition();

    // The spectral pop-up k (1 to 14).
    FWPopup& popupSpectral(int k) const { return *popupsSpectraux[std::size_t(k - 1)]; }

    // Plays theme excerpts (the list menuFonction2 stays empty: nothing fills it).
    palette::ExtraitSon extrait;

private:
    void creerGroupes();
    void disposer();       // places of every control (DispositionPalette.cpp)
    void appliquer(const Ligne& l);
    void brancher();
    void pf_Open();
    void lireChamps();
    void ecrireChamps();
    void allumerPage(int page);
    void afficherEnsemble();
    void groupe_Action(const palette::Groupe& g, int i);
    void ST10_Action(int i);
    void PopupMenu1_Action();
    void PopupMenu110_Action();
    void categorieChoisie(int categorie);
    void PopupMenu2_Action();
    void popupSpectral_Action(int k);
    bool menuFonction1_MouseDown(int x, int y);
    bool menuFonction2_MouseDown(int x, int y);
    void horloge_Paint(fw::Graphics& g);
    void Canvas1_Paint(fw::Graphics& g);
    void Canvas28_Paint(fw::Graphics& g);
    void montage_Paint(fw::Graphics& g, int i);
    // The pop-ups' lists from the vocabulary, in the language of now.
    void remplirPopups();
    void majPopupsDepuisEtat();

    struct Rangee {
        const palette::Groupe* groupe;
        std::vector<FWPushbutton*> membres;
    };
    std::vector<Rangee> rangees_;
    // The close button's face, made from its two pictures at the canvas's size, again only when one of them
    // changes.
    struct FaceFermer {
        std::shared_ptr<fw::Picture> masque, face, image;
        int largeur = 0, hauteur = 0;
    } faceFermer_;
};
