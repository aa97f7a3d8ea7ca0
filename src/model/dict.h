#pragma once
// Module dict: the open project in memory, so that canvases, inspectors, exports and the time line never query
// the database while they draw. One record per loaded row, keyed by the row's id (no fixed bound: ids only
// grow); id lists in table order; the prepared vector groups of annotations and functions; and what is shown
// at the current time. The properties are plain module variables that every subsystem reads and writes in
// place; editing code keeps table, record, list and shape in step.
//
// Threads are cooperative and the model takes no lock; readers that may run while a project is loading test
// etat().chargement first.

#include "model/ProjectRecord.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fw {
class Database;
class RecordSet;
}  // namespace fw

namespace dict {

// ---- Records (key n = column n of the table's create statement), by row id.
extern IdStore<Record> dProprietes;       // diapositives 1-16; id 0 = the sonogram, an empty record
extern IdStore<Record> aProprietes;       // every d<N> and sonagramme, 1-46; key 0 = slide id (0 = sonogram)
extern IdStore<Record> calquePropr;       // calques 1-3 (id integer, nom text, visible boolean)
extern IdStore<Record> fFonctionGlobale;  // fonctionGlobale 1-9, by kind code
extern IdStore<Record> fFctVisible;       // fctVisible 1-2, by kind code
extern IdStore<Record> fFctAvancees;      // fctAvancees 1-11
extern IdStore<Record> fProprietes;       // fonctions 1-39
extern IdStore<Record> cProprietes;       // curseur 1-13
extern IdStore<Record> mProprietes;       // marqueurs 1-17
extern IdStore<Record> rPropriete;        // rapports 1-3
extern IdStore<Record> gProprietes;       // guides 1-4
extern IdStore<Record> graphiques;        // graphiques 1-14
extern IdStore<Record> nProprietes;       // postit 1-7
extern IdStore<Record> eProprietes;       // espace, by annotation id: key k = k-th "@" part of `tableau`
extern IdStore<Record> multiProprietes;   // multimedia 1-14
extern IdStore<Record> autoProprietes;    // never loaded; 0 flag, 1-3 automation steps

// ---- Id lists, in the order the rows were read, then appended ones (never sorted by time).
extern std::vector<int> diapoListe;
extern std::vector<int> annoListe;  // slide by slide in diapoListe order, then the sonogram's
extern std::vector<int> fonctionListe;
extern std::vector<int> curseurListe;
extern std::vector<int> marqueurListe;
extern std::vector<int> listeRapport;
extern std::vector<int> listeGuide;
extern std::vector<int> noteListe;
extern std::vector<int> multiListe;

// ---- Prepared vector groups.
extern ShapeStore aShape;           // per slide: annotation id -> group as drawn normally
extern ShapeStore aShapeMasque;     // per slide: the groups of mask mode (uniform colour or transparency)
extern ShapeDict fShape;            // function id -> symbol group
extern ShapeStore aFlashShape;      // the Flash export's sets (filled by the export)
extern ShapeStore aFlashMaskShape;
extern ShapeDict fdFlashShape;
extern ShapeDict fdFlashMaskShape;
extern ShapeDict fsFlashShape;
extern ShapeDict fsFlashMaskShape;

// ---- Shown sets and current objects.
extern std::vector<int> aAffich;      // annotations of one slide shown on the plan, back to front
extern std::vector<int> aAffichSona;  // sonogram annotations shown, back to front
extern std::vector<int> fAffich;      // functions shown
extern int curseurActuel;             // cursor in force at the last curseurActuelSuivant time; -1 none
extern int curseurSuivant;            // next cursor after that time; -1 none

// ---- What the model reads of the main window. The main window assigns these when it opens; unassigned, the
// defaults say: slide start 0, sonogram page [0, App.SonnaTaillePage], display options off, plan canvas
// 1024 by 768.
struct VueGen {
    std::function<double()> debutDiapoEnCours;                  // WinGen.debutDiapoEnCours
    std::function<std::array<double, 2>()> datesSonaEnCours;    // WinGen.datesSonaEnCours(0), (1)
    std::function<bool()> masqueCouleur;                        // WinGen.CheckBox40
    std::function<bool()> masqueTransparence;                   // WinGen.CheckBox41
    std::function<QSize()> taillePlan;                          // the canvas showing the plan on screen
    std::function<bool()> pleinEcran;                           // WinGen.PE, the presentation's canvas in use
};
VueGen& vueGen();
double debutDiapoEnCours();
std::array<double, 2> datesSonaEnCours();
bool masqueCouleur();
bool masqueTransparence();
QSize taillePlan();
bool pleinEcran();

// ---- Loading and clearing.
// Reads every table of etat().dbProjet into the model and builds the sonogram's and the functions' shapes; a
// slide's annotation groups are built when its dictionary is first asked for (aShape.at), or by
// construireFormesDifferees, whichever comes first. The model must be empty (fresh or cleared): the lists are
// appended to.
void chargementDict();
// Builds the slides' groups the last load left to their first use, a few milliseconds at a time between the
// event loop's other work, from now on. A load into the project open starts it itself; the opening, once its
// first frame is on screen.
void construireFormesDifferees();
// Reads the tables chargementDict reads from etat().dbProjet's file ahead, on a worker with a connection of its
// own, while the caller goes on. The next chargementDict on that file takes what was read when nothing was
// committed to the file since the reading began and nothing is pending on etat().dbProjet; otherwise it reads
// as usual. oublierLectureAvance drops a reading not taken (waiting for the worker when it is still reading).
void lireAvance();
void oublierLectureAvance();
// Whether the last chargementDict took its rows from a reading ahead, and how many of its tables it read itself
// all the same (none when the reading covered the whole load). A reading still unfinished when first asked for
// is finished by the asker through etat().dbProjet, and no part opens its connection after that:
// connexionsLectureAvance says how many did.
bool chargeLueAvance();
int tablesHorsLectureAvance();
int connexionsLectureAvance();
// A note of a slide (a row of type "note", the type's letter case aside), as its picture is made from it.
struct NoteDiapo {
    int x = 0, y = 0, w = 0, h = 0, image = 0;
    QString couleurFond;
    int arrondi = 0;
};
// The notes of each slide as the reading ahead found them among its annotations' rows, by slide id (a slide
// whose table was read is there, with no notes or some), under the same rule as chargementDict: empty when the
// reading no longer holds. Called with no transaction of the caller's open. lireNotes reads the notes of one
// slide from db (the id is a number: only a number is composed into the table's name); nothing when its table
// cannot be read.
QHash<int, std::vector<NoteDiapo>> prendreNotesAvance(fw::Database& db);
std::optional<std::vector<NoteDiapo>> lireNotes(fw::Database& db, int id);
// Whether createMasqueAnno would now build every annotation's groups as the last chargementDict did, the records
// and slides unchanged since: both mask options off, and the plan at the one size the load built them for.
bool masquesCommeAuChargement();
// Empties the lists, the shown sets, the function shapes and each slide's shape dictionary; cursors to -1.
void suppressionDict();

// ---- Shown at a time.
// Rebuilds aAffich (annotations of slide s at time t, d = that slide's start, -1 = WinGen.debutDiapoEnCours)
// and aAffichSona, by etat().eyeAnno, level 5 first.
void listeAnno(double t, int s, double d);
// The plan's list listeAnno would make for slide s at time t (d: the slide's start), into `liste`; aAffich stays.
void annotationsMontrees(double t, int s, double d, std::vector<int>& liste);
// Rebuilds fAffich: the functions of slide s, or in sonogram mode those overlapping the page shown.
void listeFonctions(int s);
// What the shown lists' index reads of an annotation's record: where it lies (a slide's plan, or the sonogram
// when key 26 is -1), its level and its times. The load works it out where it makes the records (on the
// reading-ahead workers), and hands the whole list over once annoListe is complete: the first listing after an
// opening then reads no record. The list is taken only when it names annoListe's ids in order, each id once.
struct PlaceAnno {
    int id = 0;
    int slide = 0;
    bool sona = false;
    int niveau = 0;
    double debut = 0, fin = 0;
};
PlaceAnno placeAnno(int id, const Record& r);
void indexerChargement(const std::vector<PlaceAnno>& places);

// ---- Neighbours in time.
// Sets curseurActuel (latest date <= t, not before 0) and curseurSuivant (earliest date > t, before the end).
void curseurActuelSuivant(double t);
// curseurListe in time order (ties keep their order), as playback takes its keyframes.
void trierCurseurs();
// End of a slide's span: the earliest later slide start, or App.dureeMax.
double diapoSuivante(int slide);
// End of a cursor's span: the earliest later cursor date, or App.dureeMax; 0 while no project is loaded.
double curseurSuivantCalc(int cursor);
// The slide in force at t: the latest start at or before t; at or before the first start, the first slide.
// -1 when the project has no slide.
int diapoEnCours(double t);
// The first slide starting strictly after t and before the end of the sound; -1 when none.
int diapoProchaine(double t);

// ---- Time of the project's movie (WinGen.SoundPlayerPosition, which the main window forwards here).
// Current time in seconds; 0 without movie.
double tempsCourant();
// t = -1: tempsCourant(); any other t: t times the movie's time scale (0 without movie). Never moves the movie.
double soundPlayerPosition(double t);

// ---- Shape scale.
// Slide zoom 0-100 to its factor: 1 at 50, 1 + (z - 50)/10 above, z/66.66 + 0.25 below.
double facteurZoom(int zoom);
// The scale of a slide shown at a fit (min(w/1024, h/768)) and a zoom multiplier, in the order every scale of a
// slide is taken, z / (1024 / (1024 fit)): pictures, canvases and shapes then agree to the last bit.
double echelleDiapo(double ajustement, double multiplicateur);
// min(w/1024, h/768); -1 and -1 = the plan canvas on screen (taillePlan()).
double facteurTaille(int largeur, int hauteur);
// The zoom of a slide's record (key 13); 50 when the slide has no record.
int zoomDiapo(int slide);

// What the annotation builder is given before its kind branch.
struct CadreAnno {
    int idDiapo = 0;
    int idAnno = 0;
    int zoom = 50;
    bool couleurMasque = false;
    bool transparenceMasque = false;
    int largeurCible = -1;
    int hauteurCible = -1;
    int variante = -1;
    double echelleCanvas = 1.0;  // size factor
    double facteurZoom = 1.0;    // 1 on the sonogram
    double facteurDessin = 1.0;  // lengths in slide coordinates are multiplied by it
};
CadreAnno cadreAnno(int idDiapo, int idAnno, int zoom, bool couleurMasque, bool transparenceMasque,
                    int largeurCible, int hauteurCible, int variante);

// ---- Shape builders: the single call points. Each builds a new group and stores it under the id, replacing
// an earlier one.
// Annotation: variante 0 -> aFlashShape, 1 -> aFlashMaskShape, other -> aShapeMasque when a mask option is set,
// else aShape; the slide's dictionary is made when missing.
void createAnno(int idDiapo, int idAnno, int zoom, bool couleurMasque, bool transparenceMasque, int largeurCible,
                int hauteurCible, int variante);
// The group createAnno would store, kept out of every dictionary (a slide drawn ahead at another zoom); null
// without the annotation's record. `echelle` takes the scale it was built for.
fw::Group2DPtr groupeAnno(int idDiapo, int idAnno, int zoom, bool couleurMasque, bool transparenceMasque,
                          int largeurCible, int hauteurCible, int variante, double* echelle = nullptr);
// Function (functions/CreateFonction.cpp): output 0 -> fdFlashShape / fsFlashShape (by the sonogram flag), 1 ->
// the mask sets, other -> fShape. Without its record or its style row nothing is built and the stored symbol
// stays.
void createFonction(int idFonction, int zoom, int largeurCible, int hauteurCible, int sortie, int sonagramme);
// Every listed annotation again with the plan display options (mask mode).
void createMasqueAnno();
// The same for the annotations of one slide (0: the sonogram's), or for every annotation but those.
void createMasqueAnnoDiapo(int slide, bool autres);

// ---- Rebuilds after a zoom or size change.
// One slide's groups after its zoom changed (the annotations that have a group, the slide's functions).
void modifZoomDiapo(int slide, int zoom);
// Its functions' groups alone (a zoom whose annotation groups are built later).
void modifZoomFonctions(int slide);
// Every function and annotation group for an output size; -1 and -1 = the plan canvas on screen. Without
// `diapos`, the slides' annotations keep the groups they have: what a sonogram page draws alone.
void MAJAnnoFonctions(int largeur, int hauteur, bool diapos = true);

}  // namespace dict
