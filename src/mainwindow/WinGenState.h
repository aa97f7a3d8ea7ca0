#pragma once
// The main window's view and interaction state: what is current, selected and dragged, the search result, the
// hit areas of the library panels and the movie that is the clock of the whole system. None of it is saved;
// a fresh window starts from these defaults.

#include "framework/core/Variant.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace fw {
class Picture;
class Movie;
class BinaryStream;
}  // namespace fw

struct WinGenState {
    std::shared_ptr<fw::Movie> SoundPlayer;
    bool lecture = false;
    int diapo = 0;
    double debutDiapoEnCours = 0.0;
    double finDiapoEnCours = 0.0;
    // The slides' starts in time order and their ids, one entry more than slides (no bound on their number).
    std::vector<double> aDiapoDate = std::vector<double>(100);
    std::vector<int> aDiapoId = std::vector<int>(100);
    std::array<int, 3> initDiapo{};
    std::array<int, 3> premierCur{};
    int curseurEnCours = 0;
    int marqueurEnCours = 0;
    std::array<int, 3> curseurPosition{};
    bool finCurseur = false;
    double stdDevAnno = 0.0;
    int SonagrammeEnCours = 0;
    std::array<double, 3> datesSonaEnCours{};
    int annoSelect = 0;
    // The page the selections were chosen on (WinGen::pageMontree): a slide, or a sonogram page.
    struct PageSelection {
        bool connue = false, sonagramme = false;
        int numero = 0;
    } pageSelection;
    std::array<int, 11> annoSelectPosition{};
    std::array<double, 13> annoSelectPositionNew{};
    int annoClicAngle = 0;
    int fonctionSelect = 0;
    std::array<int, 4> fonctionSelectNew{};
    int curseurSelect = 0;
    int marqueur = 0;
    std::array<int, 5> multiSelect{};
    std::array<int, 5> postitSelect{};
    int imageId = 0;
    int diapoClic = 0;
    int marqueurClic = 0;
    int fonctionGlobaleClic = 0;
    int fonctionMenu = 0;
    int graphiqueProprieteActuel = 0;
    std::array<int, 5> outilsSelection{};
    bool outilsSelectionOk = false;
    std::array<bool, 7> alignement{};
    bool zoomEnr = false;
    double zoomMolette = 50.0;  // the slide zoom the wheel turns, with its fraction (zoomDiapo shows its whole part)
    bool xyEnr = false;
    bool tannEnr = false;
    std::array<int, 9> positionDiapo{};
    std::array<int, 3> decalageDiapo{};
    std::array<int, 3> deplacementPlan{};
    std::array<int, 3> taillePlan{};
    std::array<int, 4> deplacementDiapo{};
    std::array<double, 4> scenarioDiapoRedim{};
    std::array<int, 5> marqueurDeplacement{};
    std::array<int, 3> curseurDeplacement{};
    std::array<int, 5> annoScenarioDrag{};
    std::array<int, 4> annoScenarioRedim{};
    std::array<int, 5> fonctionScenarioDrag{};
    std::array<int, 4> fonctionScenarioRedim{};
    int audioeditDeplacement = 0;
    int audioEditClic = 0;
    std::array<double, 11> curseurClicPlan{};
    int curseurClicDrag = 0;
    int curseurClicCarre = 0;
    std::array<double, 5> fonctionClicPlan{};
    int fonctionClicDrag = 0;
    std::array<int, 4> dragCouleur{};
    std::array<int, 3> addAnnoDrag{};
    bool libraryOK = false;
    std::array<bool, 5> guideCreat{};
    int positionGuide = 0;
    bool redimWindowEnCours = false;
    bool dessinFormeEnCours = false;
    // The start window is fading out toward this window, whose fade-in then starts the time line's backdrop
    // pass: a waveform pass ending before it leaves that pass to the fade-in.
    bool apparitionPrevue = false;
    // What the opening found to tell (an import the last run's end stopped), said once the window is up.
    QString avisOuverture;
    int polygoneEnCours = -1;
    int polygoneAngle = -1;
    int polygoneNbrPoints = -1;
    bool polygoneClick = false;
    std::array<int, 3> polygoneXY{};
    std::vector<int> polygoneTableX;
    std::vector<int> polygoneTableY;
    std::vector<int> polygoneTableXOrigine;
    std::vector<int> polygoneTableYOrigine;
    int bezierEnCours = 0;
    int bezierAngle = 0;
    bool bezierClick = false;
    int bezierNbrPoints = 0;
    std::array<int, 3> bezierXY{};
    int bezierControl = 0;
    std::vector<int> bezierTableX;
    std::vector<int> bezierTableY;
    std::vector<int> bezierTableX1;
    std::vector<int> bezierTableY1;
    std::vector<int> bezierTableX2;
    std::vector<int> bezierTableY2;
    std::vector<int> bezierTableXOrigine;
    std::vector<int> bezierTableYOrigine;
    std::vector<int> bezierTableXControl;
    std::vector<int> bezierTableYControl;
    std::vector<int> bezierTableX2Control;
    std::vector<int> bezierTableY2Control;
    bool dessinMainLibre = false;
    std::vector<int> DessinMainLibreEnCoursX;
    std::vector<int> DessinMainLibreEnCoursY;
    int curseurRapide = 0;
    int curseurRapideNum = 0;
    bool curseurRapideAlign = true;
    int curseurRapideDebutLigne = 0;
    int curseurRapideDiapo = 0;
    int curseurRapideNiveau = 1;
    std::array<QString, 6> curseurModele{};
    int fonctionDepart = 1;
    bool diapoFonction = false;
    bool recherche = false;
    QString resultatRecherche;
    int categorieSelect = 0;
    // Where the last paint of the library page drew: headers (top, category id) and cells (x, y, entry id).
    std::vector<std::array<int, 3>> biblioCategorieSelect;
    std::vector<std::array<int, 4>> biblioAnnoSelect;
    bool AjoutCatBiblio = false;
    int categorieDrag = -1;
    int BiblioCatSelect = 0;
    // Where the last paint of the picture library page drew: band tops, and the open library's cells (x, y).
    std::vector<int> BiblioImageCategorieSelect;
    std::vector<std::array<int, 3>> BiblioImageSelect;
    int navigationCategorie = -1;
    std::array<int, 1000> navigationCategorieH{};
    std::array<int, 1000> navigationItemH{};
    int navigationCategorieItemNbr = 0;
    std::array<double, 1000> navigationItemDate{};
    int navigationItemClick = 0;
    bool affBlock = false;
    // `f` run as the window fills its controls (affBlock held): nothing it sets is written back.
    template <class F>
    void enRemplissant(F&& f)
    {
        const bool avant = affBlock;
        affBlock = true;
        f();
        affBlock = avant;
    }
    bool redessincPlan = false;
    bool PE = false;
    bool WinInfoOpen = false;
    bool guidesAff = true;
    std::shared_ptr<fw::Picture> mPictureBuffer;
    std::shared_ptr<fw::BinaryStream> readFile;
    bool stopSona = false;
    bool dessinSonaEnCours = false;
    // The background passes held by a press or playback (suspendreDessinsFond until reprendreDessinsFond).
    bool dessinsFondRetenus = false;
    std::vector<QString> listePolice;
    std::array<QString, 12> hauteurNotes{};
    std::array<int, 11> hauteurNotesNum{};
    bool exportation = false;
    bool affNote = false;
    bool fonctionRapide = false;
    bool WinAnalyseOpen = false;
    std::vector<int> listeImages;  // background-picture list of the inspector: the project's picture ids by name
};
