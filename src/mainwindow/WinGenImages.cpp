// The pictures of the main window's frame: the zoom ends beside the three zoom sliders, the functions' and
// annotations' row pictures, the icons of the time line's row-head buttons, the track rows' lock and display
// switches and the transport's stop and play/pause faces. The switches and faces draw the state they show at
// every paint; their presses belong to the track and playback code.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "controls/Images.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <vector>

namespace {

// The scenario's tracks in row order, top to bottom.
constexpr int kPistes = 5;

}  // namespace

QString WinGen::imageVerrouPiste(int piste)
{
    const bool verrouille = etatExiste() && piste >= 0 && piste < kPistes && etat().lockScenario[std::size_t(piste)];
    return verrouille ? QStringLiteral("lock") : QStringLiteral("unlock");
}

QString WinGen::imageAffichagePiste(int piste)
{
    if (!etatExiste() || piste < 0 || piste >= kPistes) return QStringLiteral("unlock");
    const AppState& a = etat();
    const auto oeil = [](bool montre) { return montre ? QStringLiteral("eye") : QStringLiteral("unlock"); };
    switch (piste) {
    case 1:  // functions: hidden, with their labels, without them
        if (!a.eyeScenario[1]) return QStringLiteral("unlock");
        return a.eyeFct == 1 ? QStringLiteral("eyeN2") : QStringLiteral("eye");
    case 2:  // annotations: hidden, current, until the end, all
        switch (a.eyeAnno) {
        case 0: return QStringLiteral("unlock");
        case 1: return QStringLiteral("eye");
        case 2: return QStringLiteral("eyeN3");
        case 3: return QStringLiteral("eyeN2");
        default: return QString();
        }
    default: return oeil(a.eyeScenario[std::size_t(piste)]);
    }
}

namespace {

// The track rows' switches and the transport's faces, at the size their pictures are drawn (their canvases').
constexpr const char* kInterrupteurs[] = {"lock", "unlock", "eye", "eyeN2", "eyeN3"};
constexpr int kTailleInterrupteur = 20;
constexpr const char* kFacesLecture[] = {"stop", "play", "pause"};
constexpr int kTailleFaceLecture = 32;

std::shared_ptr<fw::Picture> imageInterrupteur(const QString& nom)
{
    return images::picture(nom, kTailleInterrupteur, kTailleInterrupteur);
}

}  // namespace

void WinGen::Canvas13_Paint(fw::Graphics& g)
{
    g.DrawPicture(images::picture(QStringLiteral("stop"), kTailleFaceLecture, kTailleFaceLecture), 0, 0);
}

void WinGen::Canvas14_Paint(fw::Graphics& g)
{
    g.DrawPicture(images::picture(lecture ? QStringLiteral("pause") : QStringLiteral("play"), kTailleFaceLecture,
                                  kTailleFaceLecture),
                  0, 0);
}

namespace {

// The row-head buttons' icons, 16 units square.
constexpr std::pair<fw::BevelButton WinGen::*, const char*> kBoutonsPistes[] = {
    {&WinGen::BevelButton91, "oSelect2"}, {&WinGen::BevelButton92, "oAddMarqueur"}, {&WinGen::BevelButton93, "oAddCurseur"},
    {&WinGen::BevelButton94, "oAddDiapo2"}, {&WinGen::BevelButton96, "curseurGo"},  {&WinGen::BevelButton104, "phi"},
};
constexpr int kTailleBoutonPiste = 16;

}  // namespace

void WinGen::preparerImages()
{
    std::vector<images::Demande> d = WinGenPalette::imagesPrevues();
    for (const std::vector<images::Demande>& autres : {WinGenInspecteur::imagesPrevues(), tbWinGen::imagesPrevues()})
        d.insert(d.end(), autres.begin(), autres.end());
    for (const auto& [bouton, nom] : kBoutonsPistes) d.push_back({QString::fromLatin1(nom), kTailleBoutonPiste, kTailleBoutonPiste});
    images::preparer(d);
}

void WinGen::brancherImages()
{
    // Canvases whose picture is their backdrop, set once at the canvas's size.
    const auto fond = [](fw::Canvas& c, const char* nom) {
        c.setBackdrop(images::picture(QString::fromLatin1(nom), c.Width(), c.Height()));
    };
    for (fw::Canvas* c : {&Canvas45, &Canvas40, &Canvas42}) fond(*c, "bigzoomdude");
    for (fw::Canvas* c : {&Canvas46, &Canvas41, &Canvas43}) fond(*c, "littlezoomdude");
    fond(cFonction, "oFonction");
    fond(cAnno, "oAnno");

    // The row-head buttons take their icon as the window is built: a window built ahead draws them while the
    // sound is read, not once the user waits for it.
    for (const auto& [bouton, nom] : kBoutonsPistes)
        (this->*bouton).setIcon(images::picture(QString::fromLatin1(nom), kTailleBoutonPiste, kTailleBoutonPiste));

    // The switches of the five track rows, markers to slides: lock at left 47, display at left 23.
    fw::Canvas* const verrous[kPistes] = {&Canvas2, &Canvas3, &Canvas4, &Canvas5, &Canvas6};
    fw::Canvas* const affichages[kPistes] = {&Canvas24, &Canvas25, &Canvas26, &Canvas27, &Canvas7};
    for (int k = 0; k < kPistes; ++k) {
        verrous[k]->Paint = [k](fw::Graphics& g) { g.DrawPicture(imageInterrupteur(imageVerrouPiste(k)), 0, 0); };
        affichages[k]->Paint = [k](fw::Graphics& g) {
            const QString nom = imageAffichagePiste(k);
            if (!nom.isEmpty()) g.DrawPicture(imageInterrupteur(nom), 0, 0);
        };
    }

    palette.Canvas13.Paint = [this](fw::Graphics& g) { Canvas13_Paint(g); };
    palette.Canvas14.Paint = [this](fw::Graphics& g) { Canvas14_Paint(g); };

    // Every face the switches and the transport may show, drawn on the workers while the window is built: the
    // first frame finds them drawn.
    std::vector<images::Demande> faces;
    for (const char* nom : kInterrupteurs) faces.push_back({QString::fromLatin1(nom), kTailleInterrupteur, kTailleInterrupteur});
    for (const char* nom : kFacesLecture) faces.push_back({QString::fromLatin1(nom), kTailleFaceLecture, kTailleFaceLecture});
    images::preparer(faces);
}
