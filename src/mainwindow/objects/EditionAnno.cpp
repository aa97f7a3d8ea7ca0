#include "mainwindow/objects/EditionAnno.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"

#include "framework/core/Text.h"
#include "framework/graphics/Picture.h"

#include <algorithm>
#include <cmath>

namespace editionAnno {

namespace {

fw::Database* base() { return App::exists() && app().dbProjet ? app().dbProjet.get() : nullptr; }

// Key 0 of an annotation record: its slide, 0 for the sonogram.
int cleDiapo() { return app().sonnaAffichage ? 0 : gen::diapo(); }

void retirer(std::vector<int>& liste, int id) { liste.erase(std::remove(liste.begin(), liste.end(), id), liste.end()); }

void rafraichirVue()
{
    gen::repeindre(app().sonnaAffichage ? "cSonagramme" : "cPlan");
    gen::repeindre("cScenario");
}

}  // namespace

bool effacer(fw::Database& db, const QString& table, int diapo, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select image, fonction, type from %1 where id=%2").arg(table).arg(id));
    if (!rs || rs->EOF_()) return false;
    const int image = rs->IdxField(1).IntegerValue();
    const int fonction = rs->IdxField(2).IntegerValue();
    const QString type = rs->IdxField(3).StringValue();
    rs.reset();
    // Only the picture kinds own a project picture; a note's image column numbers its mask picture.
    const bool imageProjet = fw::textEquals(type, QStringLiteral("image")) || fw::textEquals(type, QStringLiteral("imagePlus"));
    if (image > 0 && imageProjet) {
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

namespace {

void apresSuppression()
{
    if (WinGen* w = gen::fenetre()) w->annoSelect = 0;
    gen::selectionChangee();
    dict::listeAnno(objetsTemps::tempsLecture(), gen::diapo(), -1);
    gen::setPagePanel1(0);
    rafraichirVue();
}

}  // namespace

QString tableCourante()
{
    if (App::exists() && app().sonnaAffichage) return QStringLiteral("sonagramme");
    return QStringLiteral("d%1").arg(gen::diapo());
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

int addGuide(int sens, int position)
{
    fw::Database* db = base();
    if (!db) return 0;
    const int id = objetsTemps::idSuivant(38);
    if (id <= 0) return 0;
    const bool sona = app().sonnaAffichage;
    auto st = db->Prepare(QStringLiteral("insert into guides (id,sens,position,sona) values (?,?,?,?)"));
    if (!st || !st->SQLExecute(id, sens, position, sona)) return 0;
    db->Commit();
    dict::listeGuide.push_back(id);
    dict::Record& r = dict::gProprietes.fresh(id);
    r.setValue(1, fw::Variant(id));
    r.setValue(2, fw::Variant(sens));
    r.setValue(3, fw::Variant(position));
    r.setValue(4, fw::Variant(sona));
    gen::repeindre(sona ? "cSonagramme" : "cPlan");
    app().addHistorique();
    return id;
}

namespace {

// The table of the source recorded in App.copieStyle (element 2: 1 the current slide's, 2 the sonogram's).
QString tableSource()
{
    return app().copieStyle[2] == 2 ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(gen::diapo());
}

void apresEdition(fw::Database& db)
{
    db.Commit();
    app().addHistorique();
    gen::repeindre(app().sonnaAffichage ? "cSonagramme" : "cPlan");
}

}  // namespace

void colleStyle(int cible)
{
    fw::Database* db = base();
    const int source = App::exists() ? app().copieStyle[1] : 0;
    if (!db || cible <= 0 || source <= 0) return;
    const int mode = app().copieStyle[0];
    dict::Record* r = dict::aProprietes.find(cible);
    if (mode >= 2 && mode <= 4) {
        // The width, the height or both; the right and bottom edges follow.
        auto src = db->SQLSelect(QStringLiteral("select w,h from %1 where id=%2").arg(tableSource()).arg(source));
        auto dst = db->SQLSelect(QStringLiteral("select x,y,w,h,x2,y2 from %1 where id=%2").arg(tableCourante()).arg(cible));
        if (!src || src->EOF_() || !dst || dst->EOF_()) return;
        const int w = mode == 3 ? dst->IdxField(3).IntegerValue() : src->IdxField(1).IntegerValue();
        const int h = mode == 2 ? dst->IdxField(4).IntegerValue() : src->IdxField(2).IntegerValue();
        const int x = dst->IdxField(1).IntegerValue(), y = dst->IdxField(2).IntegerValue();
        dst->Edit();
        dst->IdxField(3).SetIntegerValue(w);
        dst->IdxField(4).SetIntegerValue(h);
        dst->IdxField(5).SetIntegerValue(x + w);
        dst->IdxField(6).SetIntegerValue(y + h);
        if (!dst->Update()) return;
        if (r) {
            r->setValue(6, fw::Variant(w));
            r->setValue(7, fw::Variant(h));
            r->setValue(41, fw::Variant(r->integer(4) + w));
            r->setValue(43, fw::Variant(r->integer(5) + h));
        }
    } else {
        static const char* const kStyle =
            "couleurFond,couleurBord,tailleBord,arrondi,rotation,transparence,police,tailletexte,texteGras,"
            "texteItalic,texteSouligne,fondTransp,flecheDebut,flecheFin,typeLigne,typeLiaison,coteA,coteB,coteC,"
            "coteD,flecheMilieu,orientation";
        static const int kCles[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                    29, 30, 34, 35, 36, 37, 38, 39, 44, 45};
        const QString colonnes = QString::fromLatin1(kStyle);
        auto src = db->SQLSelect(QStringLiteral("select %1 from %2 where id=%3").arg(colonnes, tableSource()).arg(source));
        auto dst = db->SQLSelect(QStringLiteral("select %1 from %2 where id=%3").arg(colonnes, tableCourante()).arg(cible));
        if (!src || src->EOF_() || !dst || dst->EOF_()) return;
        dst->Edit();
        for (int i = 1; i <= src->FieldCount(); ++i) {
            const fw::Variant v = src->IdxField(i).Value();
            dst->IdxField(i).SetValue(v);
            if (r) r->setValue(kCles[i - 1], v);
        }
        if (!dst->Update()) return;
    }
    if (r) dict::createAnno(cleDiapo(), cible, cleDiapo() ? dict::zoomDiapo(cleDiapo()) : 50, false, false, -1, -1, -1);
    apresEdition(*db);
    gen::repeindre("cScenario");
}

void copieAlignement(int id)
{
    fw::Database* db = base();
    if (!db || id <= 0) return;
    App& a = app();
    if (a.copieStyle[1] < 1) {
        a.copieStyle[1] = id;
        return;
    }
    const QString table = tableCourante();
    auto ref = db->SQLSelect(QStringLiteral("select x,y,w,h from %1 where id=%2").arg(table).arg(a.copieStyle[1]));
    auto cible = db->SQLSelect(QStringLiteral("select x,y,w,h,x2,y2 from %1 where id=%2").arg(table).arg(id));
    if (!ref || ref->EOF_() || !cible || cible->EOF_()) return;
    const int rx = ref->IdxField(1).IntegerValue(), ry = ref->IdxField(2).IntegerValue();
    const int rw = ref->IdxField(3).IntegerValue(), rh = ref->IdxField(4).IntegerValue();
    int x = cible->IdxField(1).IntegerValue(), y = cible->IdxField(2).IntegerValue();
    const int w = cible->IdxField(3).IntegerValue(), h = cible->IdxField(4).IntegerValue();
    switch (a.outil) {
    case 6: x = rx; break;
    case 7: x = rx + rw - w; break;
    case 8: y = ry; break;
    case 9: y = ry + rh - h; break;
    default: return;
    }
    cible->Edit();
    cible->IdxField(1).SetIntegerValue(x);
    cible->IdxField(2).SetIntegerValue(y);
    if (a.outil <= 7) cible->IdxField(5).SetIntegerValue(x + w);
    else cible->IdxField(6).SetIntegerValue(y + h);
    if (!cible->Update()) return;
    if (dict::Record* r = dict::aProprietes.find(id)) {
        r->setValue(4, fw::Variant(x));
        r->setValue(5, fw::Variant(y));
        if (a.outil <= 7) r->setValue(41, fw::Variant(x + w));
        else r->setValue(43, fw::Variant(y + h));
    }
    apresEdition(*db);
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
    if (WinGen* w = gen::fenetre()) w->postitSelect[0] = 0;
    gen::selectionChangee();
    if (historique) app().addHistorique();
    rafraichirVue();
    return trouve;
}

void supprAnnoDiapo()
{
    fw::Database* db = base();
    const int diapo = gen::diapo();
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
    if (!app().sonnaAffichage && gen::diapo() <= 0) return 0;
    const int id = objetsTemps::idSuivant(21);
    if (id <= 0) return 0;
    const double t = objetsTemps::tempsLecture();
    // The buffer row takes its new id and times before it goes in: the table may hold an annotation 1 of its own.
    auto st = db->Prepare(QStringLiteral("update copie set id=?, debut=?, fin=? where id=1"));
    if (!st || !st->SQLExecute(id, t, t + duree)) return 0;
    const bool insere = db->SQLExecute(QStringLiteral("insert into %1 select * from copie where id=%2").arg(table).arg(id));
    db->SQLExecute(QStringLiteral("update copie set id=1 where id=%1").arg(id));
    if (!insere) {
        db->Commit();
        return 0;
    }
    // A pasted note gets a mask picture of its own: sharing its source's slot, one would show the other's cut.
    if (auto rs = db->SQLSelect(QStringLiteral("select type from %1 where id=%2").arg(table).arg(id));
        rs && !rs->EOF_() && fw::textEquals(rs->IdxField(1).StringValue(), QStringLiteral("note"))) {
        rs.reset();
        if (const int numero = objetsTemps::idSuivant(89); numero > 0)
            db->SQLExecute(QStringLiteral("update %1 set image=%2 where id=%3").arg(table).arg(numero).arg(id));
    }
    creation::CreationAnnoEspace(id);
    db->Commit();
    lignes::charger(table, id, dict::aProprietes, cleDiapo());
    dict::annoListe.push_back(id);
    dict::createAnno(cleDiapo(), id, cleDiapo() ? dict::zoomDiapo(cleDiapo()) : 50, false, false, -1, -1, -1);
    if (WinGen* w = gen::fenetre()) w->annoSelect = id;
    gen::selectionChangee();
    dict::listeAnno(t, gen::diapo(), -1);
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
    else if (s[6] == 2.0)
        image = app().imageSonagramme[source];
    if (!image || image->image().isNull()) return 0;
    // The rectangle in slide coordinates, then in the picture's by the scale held with it.
    const double echelle = s[5] > 0 ? s[5] : 1.0;
    const int x1 = int(std::min(s[0], s[2]) * echelle), y1 = int(std::min(s[1], s[3]) * echelle);
    const int x2 = int(std::max(s[0], s[2]) * echelle), y2 = int(std::max(s[1], s[3]) * echelle);
    const QRect zone = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(image->image().rect());
    if (zone.width() < 1 || zone.height() < 1) return 0;
    const QString nom = s[6] == 1.0 ? QStringLiteral("copie de la diapositive ") + QString::number(source)
                                    : QStringLiteral("copie de la page ") + QString::number(source) +
                                          QStringLiteral(" du sonagramme");
    const int idImage = creation::ajouterImageProjet(image->image().copy(zone), nom);
    if (idImage <= 0) return 0;
    const QString table = tableCourante();
    if (!app().sonnaAffichage && gen::diapo() <= 0) return 0;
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
    creation::CreationAnnoEspace(id);
    db->Commit();
    lignes::charger(table, id, dict::aProprietes, cleDiapo());
    dict::annoListe.push_back(id);
    dict::listeAnno(t, gen::diapo(), -1);
    app().addHistorique();
    rafraichirVue();
    return id;
}

}  // namespace editionAnno
