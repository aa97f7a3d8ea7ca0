#pragma once
// A project whose creation stopped on the way (the program killed during the waveform steps) has its package,
// its database and its sound, but a short or missing waveform file, no waveform picture, and info rows 2, 3,
// 4 and 40 still at the placeholders creationProjet committed. The creation's last step marks a project
// complete (row 3 "true", in the same commit as the rows it depends on), and the opening finishes an
// unfinished one here from its sound, or says why it cannot.

#include "model/Waveform.h"
#include "framework/io/FolderItem.h"

#include <QString>

namespace fw {
class Database;
}

namespace projet {

// What the creation's last step writes: rows 2 and 4 (the duration), 40 (the last waveform record), 41 (empty),
// then row 3 "true", the mark of a complete project, all in one commit. False when a row cannot be written.
// When an ML Annotation import follows (`importSuit`), row 3 gets kImportEnCours instead: the import marks the
// project complete in its own commit (marquerImportFini), so that a project it did not finish never opens.
bool marquerProjetComplet(fw::Database& db, double duree, int longueurMax, bool importSuit = false,
                          int* code = nullptr);
inline constexpr char kImportEnCours[] = "importation";
// Row 3 "true", left for the caller's commit.
bool marquerImportFini(fw::Database& db);

struct Achevement {
    bool ok = true;        // the project is complete (as it was, or finished now)
    bool acheve = false;   // it was unfinished and has been finished
    bool inacheve = false; // ok false: the project was not marked complete (else a file of a complete one failed)
    QString fichier;       // the file that stopped it, as the user knows its path
    QString raison;        // why, in the interface language
    QString details;       // the libraries' text, for the log
    int longueurMax = 0;   // row 40 once finished
};

// Checks the project of `db` in `package` and finishes it when unfinished: not marked complete, or its waveform
// file short of the records row 40 counts, or its waveform picture missing. The waveform file is written
// again from `son` (the working AIFF), the picture drawn again, rows 98 (empty, when missing), 2, 4, 40, 41
// and 3 written with `duree` and committed. Files of SONS that are no regular file (a FIFO, a folder) stop it
// and are named. A project marked complete whose waveform files can not be made again (a read-only disk)
// stays as it is: ok, with the reason in the log. A project whose import did not reach its end (row 3
// kImportEnCours) cannot be finished: ok false, inacheve true, the package and TimportInacheve.
Achevement acheverProjet(fw::Database& db, const fw::FolderItem& package, const fw::FolderItem& son, double duree,
                         const ProgressionWF& progress = {});

}  // namespace projet
