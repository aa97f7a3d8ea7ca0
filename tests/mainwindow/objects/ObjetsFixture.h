#pragma once
// What the tests of the objects' operations share: the plan's fixture project with a tone of its own as the
// project's movie, so that the play time can be placed, stopped again at the end.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"
#include "model/ProjectSchema.h"

#include "framework/media/Movie.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvtest {

class ObjetsTest : public PlanEditionTest {
protected:
    void TearDown() override
    {
        if (App::exists() && app().m) app().m->StopMBS();
        PlanEditionTest::TearDown();
    }
    // A tone of `secondes` as the project's movie, the sound's length the project's. Call through
    // ASSERT_NO_FATAL_FAILURE.
    void son(double secondes)
    {
        const std::filesystem::path p = scratch() / "ton.wav";
        ToneSpec tonalite;
        tonalite.seconds = secondes;
        tonalite.sampleRate = 8000;
        writeWavTone(p, tonalite);
        app().m = fw::Movie::Open(q(p));
        ASSERT_TRUE(app().m);
        app().dureeMax = secondes;
    }
    // A slide at `debut` with its table, as the model holds it.
    void diapo(int id, double debut)
    {
        executer(QStringLiteral("insert into diapositives (id,nom,debut,imageX,imageY,zoom,image,imageVisible) "
                                "values (%1,'d',%2,0,0,50,0,'false')").arg(id).arg(debut));
        ASSERT_TRUE(projet::addDbAnnotation(db(), id));
        executer(QStringLiteral("update info set valeur='%1' where id=1").arg(id));
    }
    // An annotation of table d<diapo> from debut to fin (slide times), with its motion path.
    void annotation(int diapo, int id, double debut, double fin, double zoom = 0.0, const char* type = "rectangle",
                    int image = 0, int fonction = 0)
    {
        executer(QStringLiteral("insert into d%1 (id,nom,x,y,w,h,debut,fin,type,zoom,image,fonction,calque,visible,"
                                "niveau) values (%2,'a',10,10,40,40,%3,%4,'%5',%6,%7,%8,1,'true',3)")
                     .arg(diapo).arg(id).arg(debut).arg(fin).arg(QLatin1String(type)).arg(zoom).arg(image).arg(fonction));
        executer(QStringLiteral("insert into espace (id,tableau) values (%1,'175;175;0;true')").arg(id));
    }
};

}  // namespace orvtest
