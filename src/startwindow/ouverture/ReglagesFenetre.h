#pragma once
// Opening step: the main window's display and document settings from the project's info rows, kept in a
// record the main window reads (its controls connect to it), plus the App properties the rows set. It reads
// the project database and writes only row 100, when an older project kept the lock's password in the clear
// (replaced by its salted hash). In the middle of the step the movie is located (videoProjetOuvert).

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace projet {

struct ReglagesFenetre {
    // Scenario labels (inspector page 11).
    bool datesCurseurs = false;      // row 11, CheckBox51
    bool nomsMarqueurs = false;      // row 16, CheckBox17
    bool datesMarqueurs = false;     // row 17, CheckBox12
    bool nomsAnnotations = false;    // row 49, CheckBox42
    bool nomsDiapositives = false;   // row 50, CheckBox43
    bool datesFonctions = false;     // row 74, CheckBox13
    bool datesAnnotations = false;   // row 75, CheckBox48
    bool datesDiapositives = false;  // row 76, CheckBox49
    bool nomsRapports = false;       // row 88, CheckBox52
    bool nomsPagesSona = true;       // row 111, CheckBox61
    bool datesPagesSona = false;     // row 112, CheckBox50
    // Cursor interpolation (page 10).
    bool interpolation = false;      // row 25, CheckBox33; toolbar item 6 "ToolItem19" shows iconeInterpolation
    bool interpoX = false;           // row 26, CheckBox26
    bool interpoY = false;           // row 27, CheckBox27
    bool interpoW = false;           // row 28, CheckBox28
    bool interpoH = false;           // row 29, CheckBox29
    bool interpoSens = false;        // row 30, CheckBox34
    bool interpoCouleur = false;     // row 31, CheckBox31
    bool interpoTransparence = false;  // row 32, CheckBox32
    QString iconeInterpolation;      // "interpo2" when interpolation is on, else "interpo3"
    // Plan display (page 1).
    bool couleurMasque = false;      // row 43, CheckBox40
    QString couleurMasqueTexte;      // row 44, SmartColorWell10 (colour text as stored)
    bool transparenceMasque = false; // row 45, CheckBox41
    int transparence = 0;            // row 46, SuperSlider10 value (assigned, no change event)
    bool guides = false;             // row 47, CheckBox38; also enables BevelButton89 and BevelButton90
    bool postits = false;            // row 101, CheckBox39
    bool teteLectureSona = true;     // row 108, CheckBox62
    // File information (page 14).
    QString dateCreation;            // row 51 shown: short date " - " long time (StaticText75); raw if unreadable
    QString dateModification;        // row 52 shown (StaticText76)
    QString auteur;                  // row 53, EditField44
    QString infoSon;                 // row 54, EditField48
    QString notes;                   // row 55, EditField46 (line breaks kept)
    QString duree;                   // StaticText77: "Durée : mm:ss:cc" of etat().dureeMax
    bool selectionLecture = false;   // row 85, BevelButton91 pressed (and etat().debutFinActive)
    // Function kinds shown (ListBox4): code and check, in the list's order (1, 2, 12, 3, 4, 5, 11, 13, 14, 9,
    // 10, 24, 6, 7, 17, 20, 8). A kind with no fctVisible row keeps true.
    std::vector<std::pair<int, bool>> fonctionsVisibles;
};

// The record of the open project (one for the run).
ReglagesFenetre& reglagesFenetre();

// A date of rows 51 and 52 ("yyyy-MM-dd HH:mm:ss") as the file page shows it: the user's short date, " - ",
// the long time; a text that is no date is shown as it is.
QString texteDate(const QString& stocke);

// The kind codes of the function list, in its order.
const std::array<int, 17>& codesFonctionsListe();

// Reads the rows into the record and into etat() (longueurMax 40, protection 41, debutFinActive 85,
// Verouillage 99, MDP 100, SonnaDisponible 102, SonnaTaillePage 103, sonnaAffAnnoFct[0..1] 104-105), locates
// the movie, then reads fctVisible for the function list, and puts the record into the main window's controls
// when it is open (WinGen.appliquerReglagesFenetre, which ends WinGen.affBlock). A missing or unreadable row
// leaves its value as it was. Flags: "true" in any case is true, anything else false; numbers: leading decimal
// number, else 0.
void restaurerReglagesFenetre();

}  // namespace projet
