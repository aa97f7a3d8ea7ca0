#include "mainwindow/objects/EditionAnno.h"

#include "app/App.h"
#include "app/Erreurs.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/graphics/Picture.h"

#include <algorithm>
#include <cmath>

namespace editionAnno {

namespace {

fw::Database* base() { return App::exists() && app().dbProjet ? app().dbProjet.get() : nullptr; }

// Key 0 of an annotation record: its slide, 0 for the sonogram.
int cleDiapo() { return app().sonnaAffichage ? 0 : etatGen().diapo; }

void retirer(std::vector<int>& liste, int id) { liste.erase(std::remove(liste.begin(), liste.end(), id), liste.end()); }

void rafraichirVue()
{
    gen::repeindre(app().sonnaAffichage ? "cSonagramme" : "cPlan");
    gen::repeindre("cScenario");
}

// Removes the annotation everywhere but the undo history; false when the table has no such annotation.
bool effacer(fw::Database& db, const QString& table, int diapo, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select image, fonction from %1 where id=%2").arg(table).arg(id));
    if (!rs || rs->EOF_()) return false;
    const int image = rs->IdxField(1).IntegerValue();
    const int fonction = rs->IdxField(2).IntegerValue();
    rs.reset();
    if (image > 0) {
        // The file goes at the next clean-up; its row now.
        auto st = db.Prepare(QStringLiteral("insert into supprImage (nom) values (?)"));
        if (st) st->SQLExecute(QString::number(image) + QStringLiteral(".pct"));
        db.SQLExecute(QStringLiteral("delete from images where id=%1").arg(image));
    }
    if (fonction > 0) {
        db.SQLExecute(QStringLiteral("delete from fonctions where id=%1").arg(fonction));
        retirer(dict::fonctionListe, fonction);
        dict::fProprietes.remove(fonction);
        dict::fShape.Remove(fonction);
    }
    db.SQLExecute(QStringLiteral("delete from %1 where id=%2").arg(table).arg(id));
    db.SQLExecute(QStringLiteral("delete from espace where id=%1").arg(id));
    retirer(dict::annoListe, id);
    dict::aProprietes.remove(id);
    dict::eProprietes.remove(id);
    if (dict::ShapeDict* s = dict::aShape.at(diapo)) s->Remove(id);
    if (dict::ShapeDict* s = dict::aShapeMasque.at(diapo)) s->Remove(id);
    return true;
}

void apresSuppression()
{
    etatGen().annoSelect = 0;
    dict::listeAnno(objetsTemps::tempsLecture(), etatGen().diapo, -1);
    gen::setPagePanel1(0);
    rafraichirVue();
}

}  // namespace

QString tableCourante()
{
    if (App::exists() && app().sonnaAffichage) return QStringLiteral("sonagramme");
    return QStringLiteral("d%1").arg(etatGen().diapo);
}

void supprGuides()
{
    fw::Database* db = base();
    if (!db) return;
    db->SQLExecute(QStringLiteral("delete from guides"));
    db->Commit();
    dict::listeGuide.clear();
    dict::gProprietes.clear();
    gen::repeindre("cPlan");
    gen::repeindre("cSonagramme");
}

bool supprAnno(int id, bool historique)
{
    fw::Database* db = base();
    if (!db || id <= 0) return false;
    const bool trouve = effacer(*db, tableCourante(), cleDiapo(), id);
    db->Commit();
    if (trouve && historique) app().addHistorique();
    apresSuppression();
    return trouve;
}

bool supprPostit(int id, bool historique)
{
    fw::Database* db = base();
    if (!db || id <= 0) return false;
    auto rs = db->SQLSelect(QStringLiteral("select id from postit where id=%1").arg(id));
    const bool trouve = rs && !rs->EOF_();
    rs.reset();
    db->SQLExecute(QStringLiteral("delete from postit where id=%1").arg(id));
    db->Commit();
    retirer(dict::noteListe, id);
    dict::nProprietes.remove(id);
    etatGen().postitSelect[0] = 0;
    if (historique) app().addHistorique();
    rafraichirVue();
    return trouve;
}

void supprAnnoDiapo()
{
    fw::Database* db = base();
    const int diapo = etatGen().diapo;
    if (!db || diapo <= 0) return;
    const QString table = QStringLiteral("d%1").arg(diapo);
    std::vector<int> ids;
    if (auto rs = db->SQLSelect(QStringLiteral("select id from %1").arg(table)))
        for (; !rs->EOF_(); rs->MoveNext()) ids.push_back(rs->IdxField(1).IntegerValue());
    for (int id : ids) effacer(*db, table, diapo, id);
    db->Commit();
    app().addHistorique();
    apresSuppression();
}

void copieAnno(int id)
{
    fw::Database* db = base();
    if (!db || id <= 0) return;
    const QString table = tableCourante();
    auto rs = db->SQLSelect(QStringLiteral("select id from %1 where id=%2").arg(table).arg(id));
    if (!rs || rs->EOF_()) return;
    rs.reset();
    db->SQLExecute(QStringLiteral("delete from copie"));
    db->SQLExecute(QStringLiteral("insert into copie select * from %1 where id=%2").arg(table).arg(id));
    db->SQLExecute(QStringLiteral("update copie set id=1, fonction=0"));
    db->Commit();
}

int collerAnno()
{
    fw::Database* db = base();
    if (!db) return 0;
    auto rs = db->SQLSelect(QStringLiteral("select debut, fin from copie where id=1"));
    if (!rs || rs->EOF_()) return 0;
    const double duree = std::max(0.0, rs->IdxField(2).DoubleValue() - rs->IdxField(1).DoubleValue());
    rs.reset();
    const QString table = tableCourante();
    if (!app().sonnaAffichage && etatGen().diapo <= 0) return 0;
    const int id = objetsTemps::idSuivant(21);
    if (id <= 0) return 0;
    const double t = objetsTemps::tempsLecture();
    db->SQLExecute(QStringLiteral("insert into %1 select * from copie where id=1").arg(table));
    auto st = db->Prepare(QStringLiteral("update %1 set id=?, debut=?, fin=? where id=1").arg(table));
    if (!st || !st->SQLExecute(id, t, t + duree)) return 0;
    db->Commit();
    lignes::charger(table, id, dict::aProprietes, cleDiapo());
    dict::annoListe.push_back(id);
    etatGen().annoSelect = id;
    dict::listeAnno(t, etatGen().diapo, -1);
    app().addHistorique();
    gen::setPagePanel1(1);
    rafraichirVue();
    return id;
}

int collerSelection()
{
    fw::Database* db = base();
    if (!db) return 0;
    const auto& s = app().selectionCopie;
    const int source = int(s[4]);
    PictureRef image;
    if (s[6] == 1.0) image = app().imageFond[source];
    else if (s[6] == 2.0 && source >= 0 && std::size_t(source) < app().imageSonagramme.size())
        image = app().imageSonagramme[std::size_t(source)];
    if (!image || image->image().isNull()) return 0;
    // The rectangle in slide coordinates, then in the picture's by the scale held with it.
    const double echelle = s[5] > 0 ? s[5] : 1.0;
    const int x1 = int(std::min(s[0], s[2]) * echelle), y1 = int(std::min(s[1], s[3]) * echelle);
    const int x2 = int(std::max(s[0], s[2]) * echelle), y2 = int(std::max(s[1], s[3]) * echelle);
    const QRect zone = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(image->image().rect());
    if (zone.width() < 1 || zone.height() < 1) return 0;
    const int idImage = objetsTemps::idSuivant(9);
    if (idImage <= 0) return 0;
    auto decoupe = std::make_shared<fw::Picture>(image->image().copy(zone));
    // Written only inside the package: an IMAGES folder that links elsewhere takes no file.
    const fw::FolderItem fichier =
        fw::itemInside(app().CheminProjet, QStringLiteral("IMAGES/") + QString::number(idImage) + QStringLiteral(".pct"));
    if (!fichier.IsValid() || !decoupe->Save(fichier.NativePath(), QStringLiteral("PNG"))) {
        const QString nom = QStringLiteral("IMAGES/") + QString::number(idImage) + QStringLiteral(".pct");
        app().messageAlert(erreurs::message(tradErreurs::TimageNonEnregistree(), erreurs::cheminDans(app().CheminProjet, nom),
                                            fichier.IsValid() ? tradErreurs::TecritureImpossible()
                                                              : tradErreurs::ThorsDuProjet()),
                           QString(), 0);
        return 0;
    }
    const QString nom = s[6] == 1.0 ? QStringLiteral("copie de la diapositive ") + QString::number(source)
                                    : QStringLiteral("copie de la page ") + QString::number(source) +
                                          QStringLiteral(" du sonagramme");
    auto st = db->Prepare(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (?,?,?,?,'false')"));
    if (!st || !st->SQLExecute(idImage, nom, zone.width(), zone.height())) return 0;
    app().image.set(idImage, decoupe);
    const QString table = tableCourante();
    if (!app().sonnaAffichage && etatGen().diapo <= 0) return 0;
    const int id = objetsTemps::idSuivant(21);
    const double t = objetsTemps::tempsLecture();
    auto ins = db->Prepare(QStringLiteral(
        "insert into %1 (id,nom,affichNom,x,y,w,h,debut,fin,type,visible,calque,niveau,zoom,image,imageW,imageH,"
        "transparence,rotation,fonction) values (?,?,0,?,?,?,?,?,?,'image','true',1,1,1,?,?,?,0,0,0)")
                           .arg(table));
    const int w = int(zone.width() / echelle), h = int(zone.height() / echelle);
    if (!ins || !ins->SQLExecute(id, nom, int(std::min(s[0], s[2])) + w / 2, int(std::min(s[1], s[3])) + h / 2, w,
                                 h, t, app().dureeMax, idImage, zone.width(), zone.height()))
        return 0;
    db->Commit();
    lignes::charger(table, id, dict::aProprietes, cleDiapo());
    dict::annoListe.push_back(id);
    dict::listeAnno(t, etatGen().diapo, -1);
    app().addHistorique();
    rafraichirVue();
    return id;
}

}  // namespace editionAnno
