#pragma once
// A small analysed project for the Flash and OpenMusic exports, added by SQL to the open project and loaded
// into the model: two slides (the second, "Mouvement (B)", at 30.5 s with a picture offset and zoom 60), a
// box and a picture annotation on slide 1, a sonogram box, a cursor, three functions (one on slide 1, one
// linked to an annotation, one of a deleted slide), a marker and a layer whose names need escaping.

#include "app/App.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include <gtest/gtest.h>

namespace orvtest {

inline void ajouterAnalyse(fw::Database& db, double dureeMax = 61)
{
    const char* sql[] = {
        "update diapositives set nom='Intro', debut=0, couleurFond='&h0000FF' where id=1",
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom) values (2,'Mouvement (B)','&hFFFFFF',1,5,30.5,24,0,0,0,0,0,60)",
        "create table d2 (id integer,nom varchar,affichNom integer,x integer,y integer,w integer,h integer,debut double,"
        "fin double,type varchar,couleurFond varchar,couleurBord varchar,tailleBord integer,arrondi integer,rotation "
        "integer,transparence integer,police varchar,tailletexte integer,texteGras boolean,texteItalic boolean,"
        "texteSouligne boolean,fondTransp boolean,visible boolean,calque integer,niveau integer,zoom double,image "
        "integer,verouillage boolean,flecheDebut integer,flecheFin integer,imageW integer,imageH integer,texte varchar,"
        "typeLigne integer,typeLiaison integer,coteA boolean,coteB boolean,coteC boolean,coteD boolean,x1 integer,x2 "
        "integer,fonction integer,y2 integer,flecheMilieu integer,orientation integer,note varchar)",
        "insert into images (id,nom,largeur,hauteur,fond) values (5,'fond bleu.jpg',1024,768,1)",
        "insert into d1 (id,nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,rotation,"
        "transparence,fondTransp,visible,calque,niveau,zoom,image) values (10,'Thème (un)',0,100,200,56,40,2,7,"
        "'rectangle','&hFF0000','&h000000',0,0,0,100,0,1,1,1,0,0)",
        "insert into d1 (id,nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,rotation,"
        "transparence,fondTransp,visible,calque,niveau,zoom,image) values (11,'photo',0,0,0,10,10,1,3,'image',"
        "'&hFFFFFF','&h000000',0,0,0,100,0,1,2,2,0,5)",
        "insert into sonagramme (id,nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,"
        "rotation,transparence,fondTransp,visible,calque,niveau,zoom,image) values (20,'bruit',0,0,300,0,100,"
        "12.5,20,'rectangle','&h00FF00','&h000000',0,0,0,50,0,1,1,1,-1,0)",
        "insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement) "
        "values (1,12,100,200,0,0,50,40,'&h00FF00',1,0,80,1)",
        "insert into fonctions (id,nom,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,debut,fin,x,y,"
        "diapositive,annotation,idfonction,xS,yS,sona) values (1,'',12,'5 J','b','',1,2,3,1,3,128,100,1,0,12,0,50,0)",
        "insert into fonctions (id,nom,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,debut,fin,x,y,"
        "diapositive,annotation,idfonction,xS,yS,sona) values (2,'',5,'I','','',0,0,0,4,6,0,0,1,10,5,0,60,0)",
        "insert into fonctions (id,nom,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,debut,fin,x,y,"
        "diapositive,annotation,idfonction,xS,yS,sona) values (3,'',1,'A','','',0,0,0,40,45,100,50,99,0,1,0,70,0)",
        "insert into marqueurs (id,nom,date,couleur,type,visible) values (4,'Reprise & \"coda\" <2>',33,'&hFF0000',0,1)",
        "update calques set nom='Voix & <basse>' where id=2",
        "update info set valeur='30' where id=103",
    };
    for (const char* s : sql) ASSERT_TRUE(db.SQLExecute(QString::fromUtf8(s))) << s << " " << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
    if (dureeMax >= 0) app().dureeMax = dureeMax;
    dict::suppressionDict();
    dict::chargementDict();
}

}  // namespace orvtest
