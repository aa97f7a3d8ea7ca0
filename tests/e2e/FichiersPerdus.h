#pragma once
// The files a project, a library or the run's marker name when they are gone, or there: an entry of the user's
// library whose picture is gone, another project whose library lists a picture its package lacks, a marker of
// the open project linking a document, and the marker a run killed in its course leaves.

#include "EnfantProgramme.h"

#include "stores/AppState.h"
#include "stores/CrashMarker.h"

#include "framework/db/Database.h"

#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orvtest {

// The id of the user's library entry entreeBiblioPerdue makes.
constexpr int kEntreePerdue = 9901;

// An entry of the user's library, for the open project, whose picture file is not in the library's picture
// folder; made again when a delete took it. False when the library refused it.
inline bool entreeBiblioPerdue()
{
    fw::Database* biblio = etat().dbLibrary.get();
    return biblio &&
           biblio->SQLExecute(
               QStringLiteral("insert or replace into library (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,"
                              "tailleBord,arrondi,fondTransp,texte,image,imageW,imageH,categorie,numFichier,visible,calque,"
                              "niveau) values (%1,'perdue',0,0,40,30,0,3,'image','&hFF0000','&h0000FF',1,0,'false','',4,40,"
                              "30,0,'%2','true',1,3)")
                   .arg(kEntreePerdue)
                   .arg(etat().numFichier)) &&
           biblio->Commit();
}

// The package `autre`, its base a copy of `base` (a closed project's) whose library lists a picture entry whose
// file is not in the package. Call through ASSERT_NO_FATAL_FAILURE.
inline void bibliothequeAImagePerdue(const std::filesystem::path& autre, const std::filesystem::path& base)
{
    std::filesystem::create_directories(autre);
    std::filesystem::copy_file(base, autre / "base");
    ASSERT_EQ(sqlite3(autre / "base", QStringLiteral("insert into library (id,nom,type,w,h,image,texte,categorie) values "
                                                     "(1,'perdue','image',10,10,12,'',0); "
                                                     "select count(*) from library where nom='perdue'")),
              QStringLiteral("1"));
}

// A marker of the open project at the recording's start, of the kind that opens a document, linking `fichier`.
// Call through ASSERT_NO_FATAL_FAILURE.
inline void marqueurDeDocument(const QString& fichier)
{
    fw::Database& db = *etat().dbProjet;
    auto st = db.Prepare(QStringLiteral("insert into marqueurs (id,nom,date,type,position,file) values (900,'m',0,4,0,?)"));
    ASSERT_TRUE(st && st->SQLExecute(fichier));
    ASSERT_TRUE(db.Commit());
}

// The run's marker as a run killed in its course leaves it, for the next start to read.
inline void laisserArretInattendu()
{
    const std::filesystem::path m = ImFrezze::markerFile(QStringLiteral("MyExample")).path();
    std::filesystem::create_directories(m.parent_path());
    std::ofstream(m, std::ios::binary | std::ios::trunc) << char(1);
}

}  // namespace orvtest
