#pragma once
// The export threads of the export window, reached through one interface: the start buttons ask it to start
// a kind's thread (stopping a run of it first) and whether any thread of the window still runs. The
// program's own runs thread controls placed on the window; what each one writes is the writers' (movies,
// pictures, text, XML, OpenMusic, Flash), assigned with ecrivain(). A test puts a stand-in in its place for
// its own lifetime.

#include <QString>

#include <functional>
#include <memory>

class WinExporter;

namespace exportation {

enum class Tache : int {
    exportIMG,
    exportSonaIMG,
    exportAudio,
    exportAudioSona,
    exportQT,
    exportQTSona,
    exportIpod,
    exportIpodSona,
    exportDataTXT,
    exportFlash,
    exportXML,
    exportOpenMusic,
};
constexpr int kNombreTaches = 12;

// The thread control's name ("exportIMG"...) and priority (1 or 5).
QString nomTache(Tache t);
int prioriteTache(Tache t);
// The text, XML and OpenMusic exports: they write from their own page, with no progress page.
bool tacheDeDonnees(Tache t);

class Taches {
public:
    virtual ~Taches() = default;
    // Stops a run of that thread that is still going, then starts it.
    virtual void demarrer(WinExporter& w, Tache t) = 0;
    // Whether any export thread of that window runs.
    virtual bool enCours(const WinExporter& w) const = 0;
};

// The one in use: a test's stand-in while one is in place, else the program's.
Taches& taches();

// A test's stand-in, in place from its construction to its destruction.
class TachesRemplacees {
public:
    explicit TachesRemplacees(Taches& t);
    ~TachesRemplacees();
    TachesRemplacees(const TachesRemplacees&) = delete;
    TachesRemplacees& operator=(const TachesRemplacees&) = delete;

private:
    Taches* avant_;
};

// What a thread writes, for the writers to assign once. Without one the run only ends the export as a
// thread ends it (WinExporter::finExport), so the window and the main window are never left half-way.
using Ecrivain = std::function<void(WinExporter& w)>;
void setEcrivain(Tache t, Ecrivain e);
const Ecrivain& ecrivain(Tache t);

}  // namespace exportation
