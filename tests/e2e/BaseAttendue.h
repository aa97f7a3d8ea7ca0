#pragma once
// What a child that runs the program through the X server tells its test the base must hold once the program has
// quit: a select and its value, one line of its standard output each; and the test's reading of them back from
// the base with the sqlite3 program.

#include "EnfantProgramme.h"

#include "support/Enfants.h"

#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace orvtest::x {

// Said by the child.
inline void annoncerAttendu(const QString& sql, const QString& valeur)
{
    std::printf("ATTENDU %s|%s\n", qPrintable(sql), qPrintable(valeur));
    std::fflush(stdout);
}

// The child `enfant` run on the test's folder `dossier` (ORVTEST_DOSSIER) until it ends, which must be with 0;
// then each value it announced compared with what sqlite3 reads of `base`. The number of values announced (-1:
// the child failed, told).
inline int relireAttendus(const char* enfant, const std::filesystem::path& dossier, const std::filesystem::path& base,
                          std::chrono::seconds delai)
{
    const FinEnfant fin = lancerEnfant(enfant, {{"ORVTEST_DOSSIER", q(dossier)}}, delai);
    if (!fin.fini || fin.crash || fin.code != 0) {
        ADD_FAILURE() << (fin.crash ? "crashed" : fin.fini ? "exited " + std::to_string(fin.code) : "did not end") << "\n"
                      << fin.erreurs.right(6000).toStdString();
        return -1;
    }
    int attendus = 0;
    for (const QString& l : QString::fromUtf8(fin.sortie).split('\n')) {
        if (!l.startsWith(QLatin1String("ATTENDU "))) continue;
        const QString requete = l.mid(8).section('|', 0, 0), valeur = l.mid(8).section('|', 1);
        EXPECT_EQ(sqlite3(base, requete), valeur) << requete.toStdString();
        ++attendus;
    }
    return attendus;
}

}  // namespace orvtest::x
