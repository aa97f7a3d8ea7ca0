#include "export/TachesExport.h"

#include "export/FilsExport.h"
#include "export/WinExporter.h"

#include "framework/threads/WorkerPool.h"
#include "framework/threads/ThreadWork.h"

#include <array>

namespace exportation {

namespace {

struct Infos {
    const char* nom;
    int priorite;
};
constexpr std::array<Infos, kNombreTaches> kInfos{{
    {"exportIMG", 5},
    {"exportSonaIMG", 5},
    {"exportAudio", 5},
    {"exportAudioSona", 5},
    {"exportQT", 1},
    {"exportQTSona", 5},
    {"exportIpod", 1},
    {"exportIpodSona", 5},
    {"exportDataTXT", 1},
    {"exportFlash", 1},
    {"exportXML", 1},
    {"exportOpenMusic", 1},
}};

std::array<Ecrivain, kNombreTaches>& ecrivains()
{
    // The program's writers, until a test puts its own.
    static std::array<Ecrivain, kNombreTaches> e = [] {
        std::array<Ecrivain, kNombreTaches> p;
        for (int i = 0; i < kNombreTaches; ++i) p[std::size_t(i)] = ecrivainDuProgramme(Tache(i));
        return p;
    }();
    return e;
}

// The program's: the window's thread controls.
class TachesFenetre final : public Taches {
public:
    void demarrer(WinExporter& w, Tache t) override
    {
        fw::Thread& th = w.threadExport(t);
        th.Kill();
        th.Priority = prioriteTache(t);
        fw::ThreadWork::mark(th);
        th.Event_Run = [&w, t] {
            // On every way out, a kill included: what the export drew and encoded on every core, each thread
            // in a heap of its own, would otherwise stay resident as the heaps' free blocks, more of it after
            // each export.
            struct Rendre {
                ~Rendre() { fw::WorkerPool::instance().giveBackHeaps(); }
            } rendre;
            // The end of the program cancels the export as its button does, and waits for it.
            const fw::ThreadWork enCours([&w] { w.annulation = true; });
            if (const Ecrivain& e = ecrivain(t)) e(w);
            else w.finExport(t);
            w.tacheTerminee(t);
        };
        th.Run();
    }
    bool enCours(const WinExporter& w) const override
    {
        for (int i = 0; i < kNombreTaches; ++i)
            if (w.threadExport(Tache(i)).State() != fw::Thread::NotRunning) return true;
        return false;
    }
};

Taches*& enPlace()
{
    static Taches* t = nullptr;
    return t;
}

}  // namespace

QString nomTache(Tache t) { return QString::fromLatin1(kInfos[std::size_t(t)].nom); }
int prioriteTache(Tache t) { return kInfos[std::size_t(t)].priorite; }
bool tacheDeDonnees(Tache t) { return t == Tache::exportDataTXT || t == Tache::exportXML || t == Tache::exportOpenMusic; }

Taches& taches()
{
    static TachesFenetre programme;
    return enPlace() ? *enPlace() : programme;
}

TachesRemplacees::TachesRemplacees(Taches& t) : avant_(enPlace()) { enPlace() = &t; }
TachesRemplacees::~TachesRemplacees() { enPlace() = avant_; }

void setEcrivain(Tache t, Ecrivain e) { ecrivains()[std::size_t(t)] = std::move(e); }
const Ecrivain& ecrivain(Tache t) { return ecrivains()[std::size_t(t)]; }

}  // namespace exportation
