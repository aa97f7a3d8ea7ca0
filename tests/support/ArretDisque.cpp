/*
 * Puts a counting layer between SQLite and its default VFS, to kill the process just before a
 * chosen disk event. Opens, writes, truncations, syncs and deletions take a number from one shared
 * counter before they are forwarded; other calls pass through uncounted. tuerAvantEvenementDisque
 * sets the target and, the first time, registers the layer as the default VFS, so it must run
 * before the databases to be watched are opened.
 */
#include "support/ArretDisque.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace orvtest {

namespace {

// Null until the layer is registered, which is also how a second registration is avoided.
sqlite3_vfs* reel = nullptr;
sqlite3_vfs compteur;
// The databases' files are written from several threads (the program's and the workers'): each event takes
// its own number, and only the one numbered as the target kills.
std::atomic<int> cible{0};
// Never reset: a target is a number counted from the registration, not from the latest call that
// set it.
std::atomic<int> vus{0};

// With a target of 3, the third event gets 2 from fetch_add, so n is 3 and the process dies with
// two events passed on. Numbers start at 1, so a target of 0 kills nothing.
void evenement(const char* quoi, const char* fichier)
{
    const int n = vus.fetch_add(1) + 1;
    if (n != cible.load()) return;
    std::fprintf(stderr, "killed before event %d: %s %s\n", n, quoi, fichier ? fichier : "?");
    // SIGKILL cannot be caught and runs no exit handlers, so the message must be out before it is
    // raised.
    std::fflush(stderr);
    std::raise(SIGKILL);
}

// The file as SQLite sees it, the real VFS's own file right behind it.
struct Fichier {
    // Must stay the first member: SQLite handles only a sqlite3_file pointer, which d() and nom()
    // cast back to Fichier.
    sqlite3_file base;
    sqlite3_file* dessous;
    const char* nom;  // kept valid by SQLite until xClose
};

sqlite3_file* d(sqlite3_file* f) { return reinterpret_cast<Fichier*>(f)->dessous; }
const char* nom(sqlite3_file* f) { return reinterpret_cast<Fichier*>(f)->nom; }

int fermer(sqlite3_file* f) { return d(f)->pMethods->xClose(d(f)); }
int lire(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return d(f)->pMethods->xRead(d(f), b, n, o); }
// Counted before forwarding, so the write that matches the target never reaches the file.
int ecrire(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    evenement("write", nom(f));
    return d(f)->pMethods->xWrite(d(f), b, n, o);
}
int tronquer(sqlite3_file* f, sqlite3_int64 t)
{
    evenement("truncate", nom(f));
    return d(f)->pMethods->xTruncate(d(f), t);
}
int synchroniser(sqlite3_file* f, int flags)
{
    evenement("sync", nom(f));
    return d(f)->pMethods->xSync(d(f), flags);
}
int taille(sqlite3_file* f, sqlite3_int64* t) { return d(f)->pMethods->xFileSize(d(f), t); }
int verrouiller(sqlite3_file* f, int n) { return d(f)->pMethods->xLock(d(f), n); }
int deverrouiller(sqlite3_file* f, int n) { return d(f)->pMethods->xUnlock(d(f), n); }
int reserve(sqlite3_file* f, int* r) { return d(f)->pMethods->xCheckReservedLock(d(f), r); }
int controle(sqlite3_file* f, int op, void* a) { return d(f)->pMethods->xFileControl(d(f), op, a); }
int secteur(sqlite3_file* f) { return d(f)->pMethods->xSectorSize(d(f)); }
int caracteristiques(sqlite3_file* f) { return d(f)->pMethods->xDeviceCharacteristics(d(f)); }
int shmMap(sqlite3_file* f, int i, int n, int e, void volatile** p) { return d(f)->pMethods->xShmMap(d(f), i, n, e, p); }
int shmLock(sqlite3_file* f, int o, int n, int fl) { return d(f)->pMethods->xShmLock(d(f), o, n, fl); }
void shmBarrier(sqlite3_file* f) { d(f)->pMethods->xShmBarrier(d(f)); }
int shmUnmap(sqlite3_file* f, int del) { return d(f)->pMethods->xShmUnmap(d(f), del); }
int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return d(f)->pMethods->xFetch(d(f), o, n, p); }
int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return d(f)->pMethods->xUnfetch(d(f), o, p); }

// The leading 3 is the interface version, which lets SQLite call the shared-memory and fetch
// entries too. The order is that of SQLite's struct.
const sqlite3_io_methods methodes = {3,        fermer,      lire,     ecrire,           tronquer, synchroniser,
                                     taille,   verrouiller, deverrouiller, reserve,     controle, secteur,
                                     caracteristiques, shmMap, shmLock, shmBarrier, shmUnmap, fetch,
                                     unfetch};

// SQLite supplies one block of szOsFile bytes: Fichier lies at its start and the real VFS's file
// directly after it, at p + 1. An open is counted even if it then fails.
int ouvrir(sqlite3_vfs*, const char* zNom, sqlite3_file* f, int flags, int* sortie)
{
    evenement("open", zNom);
    auto* p = reinterpret_cast<Fichier*>(f);
    p->dessous = reinterpret_cast<sqlite3_file*>(p + 1);
    p->nom = zNom;
    // SQLite calls xClose only when pMethods is set, so it stays null unless the real open has set
    // its own.
    p->base.pMethods = nullptr;
    const int rc = reel->xOpen(reel, zNom, p->dessous, flags, sortie);
    // The real file's methods must not be below version 3 for the forwarding above.
    if (p->dessous->pMethods) p->base.pMethods = &methodes;
    return rc;
}

int supprimer(sqlite3_vfs*, const char* zNom, int syncDir)
{
    evenement("delete", zNom);
    return reel->xDelete(reel, zNom, syncDir);
}

// The real VFS is passed on instead of the one received, which is the counting layer.
int acces(sqlite3_vfs*, const char* zNom, int flags, int* r) { return reel->xAccess(reel, zNom, flags, r); }
int cheminComplet(sqlite3_vfs*, const char* zNom, int n, char* out)
{
    return reel->xFullPathname(reel, zNom, n, out);
}

}  // namespace

// Later calls only move the target; the count goes on.
void tuerAvantEvenementDisque(int n)
{
    cible.store(n);
    if (reel) return;
    reel = sqlite3_vfs_find(nullptr);
    // Copying keeps the real VFS's other functions and its data pointer; only the four entries set
    // below are replaced.
    compteur = *reel;
    compteur.pNext = nullptr;
    compteur.zName = "orvtest-arret";
    // Room for both parts of the block that ouvrir divides.
    compteur.szOsFile = int(sizeof(Fichier)) + reel->szOsFile;
    compteur.xOpen = ouvrir;
    compteur.xDelete = supprimer;
    compteur.xAccess = acces;
    compteur.xFullPathname = cheminComplet;
    // The 1 makes it the default, so databases opened without naming a VFS go through it.
    sqlite3_vfs_register(&compteur, 1);
}

// After a run with target 0, this gives the highest number at which a same run could be killed.
int evenementsDisque() { return vus.load(); }

}  // namespace orvtest
