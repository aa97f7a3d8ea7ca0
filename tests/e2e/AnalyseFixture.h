#pragma once
// A project of a 20-second tone with something for the key and synoptic charts to show, made by the creation
// chain and then written as the program's own tables hold it: a second slide from 10 s, three annotations (a
// green rectangle and a blue text on slide 1, an orange oval on slide 2 from 11 to 17 s on the sound) and two
// keys: "DO" from 0 to 10 s on its own span, "la" labelling the oval. Opened again as a user would.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvtest {

// Call through ASSERT_NO_FATAL_FAILURE, with the program started.
inline void projetAnalyse(const std::filesystem::path& dossier, const QString& nom)
{
    using namespace std::chrono_literals;
    const auto ton = dossier / (nom.toStdString() + ".wav");
    writeWavTone(ton, {.seconds = 20.0});
    ASSERT_NO_FATAL_FAILURE(creerParLaChaine(dossier / (nom.toStdString() + ".orvalune"), ton));
    fw::Database& db = *app().dbProjet;
    const auto sql = [&](const QString& s) { ASSERT_TRUE(db.SQLExecute(s)) << db.ErrorMessage().toStdString(); };
    sql("insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom,verouillage,commentaire,contraste) values (2,'Refrain','&hFFFFFF',0,0,10.0,0,0,0,0,0,0,"
        "50,0,'',100)");
    ASSERT_TRUE(projet::addDbAnnotation(db, 2));
    const QString colonnes = QStringLiteral(
        " (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,fondTransp,visible,calque,niveau,zoom,"
        "texte,transparence) values ");
    sql("insert into d1" + colonnes + "(1,'a',100,100,200,200,0.0,8.0,'rectangle','&h00A000','&h004000',4,0,1,1,1,0,'',0)");
    sql("insert into d1" + colonnes + "(2,'b',100,400,200,100,2.0,6.0,'texte','&h0000FF','&h0000FF',0,0,1,1,2,0,'',50)");
    sql("insert into d2" + colonnes + "(3,'c',500,300,200,300,1.0,7.0,'oval','&hFF8000','&hFF8000',0,0,1,1,1,0,'',100)");
    sql("insert into fonctions (id,nom,fonction,valeurA,valeurD,debut,fin,annotation,couleurT,couleurAc,idfonction,"
        "diapositive) values (1,'DO',3,'DO',7,0.0,10.0,-1,'&h000000',0,20,1)");
    sql("insert into fonctions (id,nom,fonction,valeurA,valeurD,debut,fin,annotation,couleurT,couleurAc,idfonction,"
        "diapositive) values (2,'la',3,'la',5,-1.0,-1.0,3,'&h000000',0,20,2)");
    ASSERT_TRUE(db.Commit());
    ASSERT_NO_FATAL_FAILURE(rouvrirJusquALaFenetre(nom));
}

}  // namespace orvtest
