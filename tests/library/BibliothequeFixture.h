#pragma once
// An open project with the global library of a fresh data folder ("biblio" with its first rows, the picture
// folder img-biblio), the project numbered 77 in it, and the main window's library page at its design size.

#include "mainwindow/objects/ObjetsFixture.h"

#include "app/App.h"
#include "stores/DataFolders.h"
#include "stores/LibraryStore.h"
#include "library/PageBiblio.h"
#include "library/VueBiblio.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"

#include <QImage>

#include <filesystem>

namespace orvtest {

class BibliothequeTest : public ObjetsTest {
protected:
    void SetUp() override
    {
        ObjetsTest::SetUp();
        App& a = app();
        ASSERT_TRUE(DataFolders::creerDossierDonnees());
        a.dossierDonnees = DataFolders::dossierDonnees();
        LibraryStore::ouvrir(a, a.dossierDonnees);
        ASSERT_TRUE(a.dbLibrary && a.dbLibrary->IsConnected());
        a.numFichier = QStringLiteral("77");
        a.preferences.set(16, "false");
    }

    fw::Database& glob() { return *app().dbLibrary; }
    QString g1(const QString& sql)
    {
        auto rs = glob().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    void gexec(const QString& sql)
    {
        ASSERT_TRUE(glob().SQLExecute(sql)) << glob().ErrorMessage().toStdString();
        ASSERT_TRUE(glob().Commit());
    }
    std::filesystem::path imgBiblio() { return LibraryStore::dossierImages(app().dossierDonnees).path(); }

    // A global entry of kind `type` in category `categorie`, by its row; returns its id.
    int entree(int id, const QString& type, int w, int h, int categorie = 0, const QString& texte = QString(),
               const QString& numFichier = QStringLiteral("77"), int image = 0, const QString& extra = QString())
    {
        gexec(QStringLiteral("insert into library (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,"
                             "arrondi,fondTransp,texte,image,imageW,imageH,categorie,numFichier,visible,calque,niveau) "
                             "values (%1,'e',0,0,%2,%3,0,3,'%4','&hFF0000','&h0000FF',8,20,'false','%5',%6,%2,%3,%7,"
                             "'%8','true',1,3)")
                  .arg(id).arg(w).arg(h).arg(type, texte).arg(image).arg(categorie).arg(numFichier));
        if (!extra.isEmpty()) gexec(QStringLiteral("update library set %1 where id=%2").arg(extra).arg(id));
        return id;
    }
    // A picture file of the library, w x h, filled with `couleur`, and in memory as the start loads it.
    void imageBiblio(const QString& cle, int w, int h, QColor couleur)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(couleur);
        const std::filesystem::path f = imgBiblio() / (cle + ".pct").toStdString();
        ASSERT_TRUE(img.save(q(f), "PNG"));
        LibraryStore::ajouterImage(app(), cle, f);
    }
};

}  // namespace orvtest
