#include "mainwindow/objects/EditionAnno.h"

#include "stores/AppState.h"
#include "sonogram/PagesSonagramme.h"
#include "model/FondsDiapos.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "controls/Toolbars.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/plan/CommitsPlan.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "stores/EcrituresRefusees.h"
#include "texts/tradGeneral.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/graphics/Picture.h"

#include <QApplication>
#include <QFile>
#include <QCursor>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace editionAnno {

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

// Key 0 of an annotation record: its slide, 0 for the sonogram.
int cleDiapo() { return etat().sonnaAffichage ? 0 : gen::diapo(); }

// The first element equal to id, as the model's lists are kept.
void retirer(std::vector<int>& liste, int id)
{
    const auto it = std::find(liste.begin(), liste.end(), id);
    if (it != liste.end()) liste.erase(it);
}

void rafraichirVue()
{
    gen::repeindre(etat().sonnaAffichage ? "cSonagramme" : "cPlan");
    gen::repeindre("cScenario");
}

// The start, in seconds of the recording, of the annotation last copied into copie during this run: a
// slide's rows count from their slide's start, which the buffer row does not hold. Unknown (nullopt) for a
// buffer left by an earlier run.
std::optional<double>& debutCopie()
{
    static std::optional<double> d;
    return d;
}

// The 46 annotation columns' names, in record order.
const QStringList& nomsColonnes()
{
    static const QStringList noms = [] {
        QString c = projet::colonnesAnnotation().trimmed();
        c = c.mid(1, c.size() - 2);
        QStringList l;
        for (const QString& col : c.split(QLatin1Char(','))) l << col.trimmed().section(QLatin1Char(' '), 0, 0);
        return l;
    }();
    return noms;
}

// A slide's start and zoom; the start of the slide after it (more than 0.1 s later) or the sound's end.
struct Diapo {
    double debut = 0.0;
    int zoom = 50;
    double suivante = 0.0;
};
Diapo diapoCourante(fw::Database& db)
{
    Diapo d;
    d.suivante = etat().dureeMax;
    if (auto rs = db.SQLSelect(QStringLiteral("select debut,zoom from diapositives where id=%1").arg(gen::diapo()));
        rs && !rs->EOF_()) {
        d.debut = rs->IdxField(1).DoubleValue();
        d.zoom = rs->IdxField(2).IntegerValue();
    }
    if (auto rs = db.SQLSelect(QStringLiteral("select debut from diapositives where debut>%1 order by debut ASC")
                                   .arg(fw::Str(d.debut + 0.1)));
        rs && !rs->EOF_())
        d.suivante = rs->IdxField(1).DoubleValue();
    return d;
}

// The pointer in slide units over cPlan (also on the sonogram), for the drag state of a new selection.
QPointF pointeur(WinGen& w)
{
    const double f = std::max(1e-9, w.facteurZoom());
    const QPoint p = QCursor::pos();
    return {(p.x() - w.cPlan.Left()) / f, (p.y() - w.cPlan.Top()) / f};
}

// A new annotation at (x, y) made the selection, with the drag state the canvases read.
void selectionner(int id, int x, int y)
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    gen::nouvelleSelection();
    w->annoSelect = id;
    w->AffproprAnnotations(id);
    const QPointF p = pointeur(*w);
    auto& s = w->annoSelectPositionNew;
    s[0] = p.x() - x;
    s[1] = p.y() - y;
    s[2] = p.x() - s[0];
    s[3] = p.y() - s[1];
    s[4] = x;
    s[5] = y;
    s[8] = x + p.x();
    s[9] = y + p.y();
    w->redessincPlan = true;
    gen::selectionChangee();
}

// A new row read into the model (lignes::charger, before the commit): its id listed and its shape made.
void montrerNouvelle(int id, int zoom)
{
    dict::annoListe.push_back(id);
    dict::createAnno(cleDiapo(), id, cleDiapo() ? zoom : 50, false, false, -1, -1, -1);
}

}  // namespace

int collageRefuse(fw::Database& db, const QString& lieu, int id, int idImage, const QString& raison)
{
    return collageRefuse(db, erreurs::echecDe(db, raison), lieu, id, idImage);
}

int collageRefuse(fw::Database& db, const erreurs::EchecBase& e, const QString& lieu, int id, int idImage)
{
    db.Rollback();
    if (id > 0) {
        dict::eProprietes.remove(id);
        dict::aProprietes.remove(id);
    }
    oublierImageProjet(idImage);
    erreurs::signalerEchecEcriture(e, lieu);
    return 0;
}

void oublierImageProjet(int idImage)
{
    if (idImage <= 0) return;
    etat().image.remove(idImage);
    etat().imageTumb.remove(idImage);
    const fw::FolderItem f = fw::itemInside(etat().CheminProjet, QStringLiteral("IMAGES/%1.pct").arg(idImage));
    if (f.IsValid()) QFile::remove(f.NativePath());
}

namespace {

bool estImageProjet(const QString& type)
{
    return fw::textEquals(type, QStringLiteral("image")) || fw::textEquals(type, QStringLiteral("imagePlus"));
}

}  // namespace

QString pointsDecales(const QString& type, const QString& texte, int dx, int dy)
{
    const bool bezier = fw::textEquals(type, QStringLiteral("bezier"));
    const bool points = bezier || fw::textEquals(type, QStringLiteral("polygone")) ||
                        fw::textEquals(type, QStringLiteral("dessin"));
    if (!points || texte.isEmpty() || (dx == 0 && dy == 0)) return texte;
    QStringList sommets = texte.split(QLatin1Char(';'));
    for (QString& s : sommets) {
        // "x,y" then, on a curve, its two control offsets "@dx,dy", which stay.
        const int arobase = s.indexOf(QLatin1Char('@'));
        const QString point = arobase < 0 ? s : s.left(arobase);
        const int virgule = point.indexOf(QLatin1Char(','));
        if (virgule < 0) continue;
        const double x = fw::Val(point.left(virgule)) + dx, y = fw::Val(point.mid(virgule + 1)) + dy;
        s = fw::Str(x) + QLatin1Char(',') + fw::Str(y) + (arobase < 0 ? QString() : s.mid(arobase));
    }
    return sommets.join(QLatin1Char(';'));
}

QString decaler(dict::Record& r, int dx, int dy)
{
    r.setValue(4, fw::Variant(r.integer(4) + dx));
    r.setValue(5, fw::Variant(r.integer(5) + dy));
    r.setValue(41, fw::Variant(r.integer(41) + dx));
    r.setValue(43, fw::Variant(r.integer(43) + dy));
    const QString texte = pointsDecales(r.text(10), r.text(33), dx, dy);
    r.setValue(33, fw::Variant(texte));
    return texte;
}

bool imageNommee(fw::Database& db, int image)
{
    QStringList tables{QStringLiteral("sonagramme"), QStringLiteral("copie"), QStringLiteral("library")};
    if (auto rs = db.SQLSelect(QStringLiteral("select id from diapositives where ") +
                               QLatin1String(projet::kDiapositiveValide)))
        for (; !rs->EOF_(); rs->MoveNext()) tables << QStringLiteral("d%1").arg(rs->IdxField(1).IntegerValue());
    for (const QString& t : tables) {
        auto rs = db.SQLSelect(
            QStringLiteral("select id from %1 where image=%2 and type in ('image','imagePlus') limit 1").arg(t).arg(image));
        if (rs && !rs->EOF_()) return true;
    }
    return false;
}

Effacement effacerBase(fw::Database& db, const QString& table, int id, int& fonction)
{
    fonction = 0;
    auto rs = db.SQLSelect(QStringLiteral("select image, fonction, type from %1 where id=%2").arg(table).arg(id));
    if (!rs) return db.Error() ? Effacement::Refusee : Effacement::Absente;
    if (rs->EOF_()) return Effacement::Absente;
    const int image = rs->IdxField(1).IntegerValue();
    fonction = rs->IdxField(2).IntegerValue();
    const QString type = rs->IdxField(3).StringValue();
    rs.reset();
    // Its function goes with it (a link to a function already gone takes nothing).
    const std::int64_t fonctions =
        fonction > 0 ? db.RowCount(QStringLiteral("fonctions"), QStringLiteral("id=%1").arg(fonction)) : 0;
    if (fonctions < 0 || (fonction > 0 && (!db.SQLExecute(QStringLiteral("delete from fonctions where id=%1").arg(fonction)) ||
                                           !db.RowsWritten(QStringLiteral("fonctions"), fonctions))))
        return Effacement::Refusee;
    // The row just read is due to go: a trigger that drops the delete refuses it.
    if (!db.SQLExecute(QStringLiteral("delete from %1 where id=%2").arg(table).arg(id)) || !db.RowsWritten(table))
        return Effacement::Refusee;
    // Only the picture kinds own a project picture (a note's image column numbers its mask). Copies, the copy
    // buffer and the library name the same picture: it goes with the last row that names it.
    if (image > 0 && estImageProjet(type) && !imageNommee(db, image)) {
        // The file goes at the next clean-up; its row now.
        // An old package may lack the picture's row: what the base holds is what the delete must take.
        const QString ligne = QStringLiteral("id=%1").arg(image);
        const std::int64_t images = db.RowCount(QStringLiteral("images"), ligne);
        auto st = db.Prepare(QStringLiteral("insert into supprImage (nom) values (?)"));
        if (images < 0 || !st->SQLExecute(QString::number(image) + QStringLiteral(".pct")) ||
            !db.SQLExecute(QStringLiteral("delete from images where ") + ligne) ||
            !db.RowsWritten(QStringLiteral("images"), images))
            return Effacement::Refusee;
    }
    // Nor need every annotation have its motion path.
    const std::int64_t trajets = db.RowCount(QStringLiteral("espace"), QStringLiteral("id=%1").arg(id));
    if (trajets < 0 || !db.SQLExecute(QStringLiteral("delete from espace where id=%1").arg(id)) ||
        !db.RowsWritten(QStringLiteral("espace"), trajets))
        return Effacement::Refusee;
    return Effacement::Effacee;
}

void effacerModele(int diapo, int id, int fonction)
{
    if (fonction > 0) {
        retirer(dict::fonctionListe, fonction);
        dict::fProprietes.remove(fonction);
        dict::fShape.Remove(fonction);
        dict::listeFonctions(gen::diapo());
    }
    retirer(dict::annoListe, id);
    dict::aProprietes.remove(id);
    dict::eProprietes.remove(id);
    if (dict::ShapeDict* s = dict::aShape.at(diapo)) s->Remove(id);
    if (dict::ShapeDict* s = dict::aShapeMasque.at(diapo)) s->Remove(id);
}

namespace {

void apresSuppression()
{
    if (WinGen* w = gen::fenetre()) {
        w->annoSelect = 0;
        w->palette.tbWinGen1.changerImage(tbWinGen::kPositionBibliotheque, QStringLiteral("library"));
    }
    gen::selectionChangee();
    dict::listeAnno(objetsTemps::tempsLecture(), gen::diapo(), -1);
    gen::setPagePanel1(0);
    rafraichirVue();
}

}  // namespace

QString tableCourante()
{
    if (etatExiste() && etat().sonnaAffichage) return QStringLiteral("sonagramme");
    return QStringLiteral("d%1").arg(gen::diapo());
}

bool supprGuides()
{
    fw::Database* db = base();
    if (!db) return false;
    if (db->InTransaction()) db->Commit();
    // Every row counted goes, or none: a rule of the base that keeps one keeps them all, on the screen too.
    const std::int64_t lignes = db->RowCount(QStringLiteral("guides"));
    if (lignes < 0 || !db->SQLExecute(QStringLiteral("delete from guides")) ||
        !db->RowsWritten(QStringLiteral("guides"), lignes) || !db->Commit()) {
        erreurs::ecritureRefusee(*db, QStringLiteral("supprGuides"));
        return false;
    }
    dict::listeGuide.clear();
    dict::gProprietes.clear();
    // Both views lose their guides at once: one step gives them back.
    historique::addHistorique();
    gen::repeindre(etat().sonnaAffichage ? "cSonagramme" : "cPlan");
    return true;
}

int addGuide(int sens, int position)
{
    fw::Database* db = base();
    if (!db) return 0;
    const QString lieu = QStringLiteral("addGuide");
    const int id = projet::idSuivant(*db, projet::Compteur::Guides);
    if (id <= 0) {
        erreurs::ecritureRefusee(*db, projet::echecSansId(*db, projet::Compteur::Guides), lieu);
        return 0;
    }
    const bool sona = etat().sonnaAffichage;
    auto st = db->Prepare(QStringLiteral("insert into guides (id,sens,position,sona) values (?,?,?,?)"));
    if (!st->SQLExecute(id, sens, position, sona) || !db->Commit()) {
        erreurs::ecritureRefusee(*db, lieu);
        return 0;
    }
    dict::listeGuide.push_back(id);
    dict::Record& r = dict::gProprietes.fresh(id);
    r.setValue(1, fw::Variant(id));
    r.setValue(2, fw::Variant(sens));
    r.setValue(3, fw::Variant(position));
    r.setValue(4, fw::Variant(sona));
    gen::repeindre(sona ? "cSonagramme" : "cPlan");
    historique::addHistorique();
    return id;
}

namespace {

// The table of the source recorded in App.copieStyle (element 2: 1 the current slide's, 2 the sonogram's).
QString tableSource()
{
    return etat().copieStyle[2] == 2 ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(gen::diapo());
}

// The plan zoom the shapes of the plan are rebuilt at: the slider's value, 50 on the sonogram.
int zoomVue()
{
    if (etat().sonnaAffichage) return 50;
    WinGen* w = gen::fenetre();
    return w ? int(w->zoomDiapo.value) : dict::zoomDiapo(gen::diapo());
}

void apresEdition(fw::Database& db)
{
    db.Commit();
    historique::addHistorique();
    gen::repeindre(etat().sonnaAffichage ? "cSonagramme" : "cPlan");
}

// An edit the base refused or dropped: the model and the views put back to what the base holds, the user told.
void editionRefusee(fw::Database& db, const char* lieu)
{
    if (WinGen* w = gen::fenetre()) return commitsPlan::echec(*w, QString(), QString::fromLatin1(lieu));
    erreurs::ecritureRefusee(db, QString::fromLatin1(lieu));
}

}  // namespace

void colleStyle(int cible)
{
    fw::Database* db = base();
    const int source = etatExiste() ? etat().copieStyle[1] : 0;
    if (!db || cible <= 0 || source <= 0) return;
    const int mode = etat().copieStyle[0];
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
        if (!dst->Update()) return editionRefusee(*db, "colleStyle");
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
        if (mode == 1) {
            for (int i = 1; i <= src->FieldCount(); ++i) {
                const fw::Variant v = src->IdxField(i).Value();
                dst->IdxField(i).SetValue(v);
                if (r) r->setValue(kCles[i - 1], v);
            }
        }
        if (!dst->Update()) return editionRefusee(*db, "colleStyle");
    }
    if (r) dict::createAnno(cleDiapo(), cible, zoomVue(), false, false, -1, -1, -1);
    apresEdition(*db);
    gen::repeindre("cScenario");
}

void copieAlignement(int id)
{
    fw::Database* db = base();
    if (!db || id <= 0) return;
    AppState& a = etat();
    if (a.copieStyle[1] < 1) {
        a.copieStyle[1] = id;
        return;
    }
    const QString table = tableCourante();
    auto ref = db->SQLSelect(QStringLiteral("select x,y,w,h from %1 where id=%2").arg(table).arg(a.copieStyle[1]));
    auto cible = db->SQLSelect(QStringLiteral("select x,y,w,h,x2,y2,type,texte from %1 where id=%2").arg(table).arg(id));
    if (!ref || ref->EOF_() || !cible || cible->EOF_()) return;
    const int rx = ref->IdxField(1).IntegerValue(), ry = ref->IdxField(2).IntegerValue();
    const int rw = ref->IdxField(3).IntegerValue(), rh = ref->IdxField(4).IntegerValue();
    const int x = cible->IdxField(1).IntegerValue(), y = cible->IdxField(2).IntegerValue();
    const int w = cible->IdxField(3).IntegerValue(), h = cible->IdxField(4).IntegerValue();
    int dx = 0, dy = 0;
    switch (a.outil) {
    case 6: dx = rx - x; break;
    case 7: dx = rx + rw - w - x; break;
    case 8: dy = ry - y; break;
    case 9: dy = ry + rh - h - y; break;
    default: return;
    }
    // The whole annotation moves with its edge: its far corner and the points of a polygon or a curve.
    cible->Edit();
    cible->IdxField(1).SetIntegerValue(x + dx);
    cible->IdxField(2).SetIntegerValue(y + dy);
    cible->IdxField(5).SetIntegerValue(cible->IdxField(5).IntegerValue() + dx);
    cible->IdxField(6).SetIntegerValue(cible->IdxField(6).IntegerValue() + dy);
    cible->IdxField(8).SetStringValue(
        pointsDecales(cible->IdxField(7).StringValue(), cible->IdxField(8).StringValue(), dx, dy));
    if (!cible->Update()) return editionRefusee(*db, "copieAlignement");
    if (dict::Record* r = dict::aProprietes.find(id)) {
        decaler(*r, dx, dy);
        dict::createAnno(cleDiapo(), id, zoomVue(), false, false, -1, -1, -1);
    }
    apresEdition(*db);
}

bool supprAnno(int id, bool historique)
{
    fw::Database* db = base();
    if (!db || id <= 0) return false;
    // Its rows go together or stay together, the model following what the base kept.
    if (db->InTransaction()) db->Commit();
    int fonction = 0;
    const Effacement e = effacerBase(*db, tableCourante(), id, fonction);
    if (e == Effacement::Absente) return false;
    if (e == Effacement::Refusee || !db->Commit()) {
        erreurs::ecritureRefusee(*db, QStringLiteral("supprAnno"));
        return false;
    }
    effacerModele(cleDiapo(), id, fonction);
    if (historique) historique::addHistorique();
    apresSuppression();
    return true;
}

bool supprPostit(int id, bool historique)
{
    fw::Database* db = base();
    if (!db || id <= 0) return false;
    // What was typed in its open window is a step before the deletion, so that an undo brings the note back
    // as it was left.
    WinPostIt::solderHistorique();
    if (db->InTransaction()) db->Commit();
    auto rs = db->SQLSelect(QStringLiteral("select id from postit where id=%1").arg(id));
    if (!rs) return false;
    const bool trouve = !rs->EOF_();
    rs.reset();
    // The row read is due to go: a rule of the base that keeps it keeps the note, on the screen too.
    if (trouve && (!db->SQLExecute(QStringLiteral("delete from postit where id=%1").arg(id)) ||
                   !db->RowsWritten(QStringLiteral("postit")) || !db->Commit())) {
        erreurs::ecritureRefusee(*db, QStringLiteral("supprPostit"));
        return false;
    }
    retirer(dict::noteListe, id);
    dict::nProprietes.remove(id);
    if (WinGen* w = gen::fenetre()) w->postitSelect[0] = 0;
    // Its window goes with it: nothing more is written for a note that is gone.
    WinPostIt::noteDisparue();
    gen::selectionChangee();
    if (historique) historique::addHistorique();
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
    if (db->InTransaction()) db->Commit();
    std::vector<std::pair<int, int>> effacees;
    for (int id : ids) {
        int fonction = 0;
        const Effacement e = effacerBase(*db, table, id, fonction);
        if (e == Effacement::Refusee) return erreurs::ecritureRefusee(*db, QStringLiteral("supprAnnoDiapo"));
        if (e == Effacement::Effacee) effacees.emplace_back(id, fonction);
    }
    if (!db->Commit()) return erreurs::ecritureRefusee(*db, QStringLiteral("supprAnnoDiapo"));
    for (const auto& [id, fonction] : effacees) effacerModele(diapo, id, fonction);
    historique::addHistorique();
    apresSuppression();
    gen::repeindre("cPlan");
}

void copieAnno(int id)
{
    fw::Database* db = base();
    if (!db || id <= 0) return;
    const QString table = tableCourante();
    auto rs = db->SQLSelect(QStringLiteral("select debut from %1 where id=%2").arg(table).arg(id));
    if (!rs || rs->EOF_()) return;
    double debut = rs->IdxField(1).DoubleValue();
    rs.reset();
    if (!etat().sonnaAffichage) debut += diapoCourante(*db).debut;
    // The buffer holds the copied row alone, or what it held: a rule of the base that keeps it from it is told.
    if (db->InTransaction()) db->Commit();
    const std::int64_t tenues = db->RowCount(QStringLiteral("copie"));
    if (tenues < 0 || !db->SQLExecute(QStringLiteral("delete from copie")) ||
        !db->RowsWritten(QStringLiteral("copie"), tenues) ||
        !db->SQLExecute(QStringLiteral("insert into copie select * from %1 where id=%2").arg(table).arg(id)) ||
        !db->RowsWritten(QStringLiteral("copie")) || !db->SQLExecute(QStringLiteral("update copie set id=1, fonction=0")) ||
        !db->RowsWritten(QStringLiteral("copie")) || !db->Commit()) {
        erreurs::ecritureRefusee(*db, QStringLiteral("copieAnno"));
        return;
    }
    debutCopie() = debut;
    // A following Paste is not taken by a text field.
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    etat().quiALeFocus = 0;
}

int collerAnno()
{
    fw::Database* db = base();
    if (!db) return 0;
    const bool sona = etat().sonnaAffichage;
    if (!sona && gen::diapo() <= 0) return 0;
    // What the program left pending is committed first: a refused paste rolls back the paste alone.
    if (db->InTransaction()) db->Commit();
    auto rs = db->SQLSelect(QStringLiteral("select * from copie where id=1"));
    if (!rs || rs->EOF_() || rs->FieldCount() < 46) return 0;
    std::vector<fw::Variant> v(47);
    for (int i = 1; i <= 46; ++i) v[std::size_t(i)] = rs->IdxField(i).Value();
    rs.reset();
    const int id = projet::idSuivant(*db, projet::Compteur::Annotations);
    if (id <= 0)
        return collageRefuse(*db, projet::echecSansId(*db, projet::Compteur::Annotations),
                             QStringLiteral("collerAnno"), 0);
    const Diapo d = diapoCourante(*db);
    const double t = objetsTemps::tempsLecture();
    const double b = v[8].DoubleValue(), e = v[9].DoubleValue();
    const bool duSonagramme = v[26].DoubleValue() == -1.0;
    // The offset keeps a copy pasted at the copied one's own time from hiding under it; both times in seconds
    // of the recording (a slide's rows count from their slide).
    const double debutSource = duSonagramme ? b : debutCopie().value_or(b + d.debut);
    const bool decale = std::abs(t - debutSource) < 1e-6;
    const int x0 = v[4].IntegerValue(), y0 = v[5].IntegerValue();
    int x = x0 + (decale ? 10 : 0);
    const int y = y0 + (decale ? 10 : 0);
    const int xSelection = x;
    if (sona) {
        v[8] = fw::Variant(t);
        v[9] = fw::Variant(t + e - b);
        x = fw::toInt(gen::reglePageSona().unites(t));
        v[26] = fw::Variant(-1.0);
    } else {
        const double duree = duSonagramme ? e - b : 5.0;
        v[8] = fw::Variant(t - d.debut);
        v[9] = fw::Variant(t + duree < d.suivante ? t + duree - d.debut : d.suivante - d.debut);
        v[26] = fw::Variant(0.0);
    }
    v[1] = fw::Variant(id);
    v[42] = fw::Variant(0);
    // Its far corner and its points go with the box.
    dict::Record r;
    for (int i = 1; i <= 46; ++i) r.setValue(i, v[std::size_t(i)]);
    decaler(r, x - x0, y - y0);
    for (int k : {4, 5, 33, 41, 43}) v[std::size_t(k)] = r[k];
    const QString table = tableCourante();
    const QStringList& noms = nomsColonnes();
    QStringList marques;
    std::vector<fw::PreparedStatement::Arg> args;
    for (int i = 1; i <= 46; ++i) {
        marques << QStringLiteral("?");
        args.emplace_back(v[std::size_t(i)]);
    }
    auto st = db->Prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                              .arg(table, noms.join(QLatin1Char(',')), marques.join(QLatin1Char(','))));
    // The row, its mask and its motion path are one change, committed whole or rolled back whole.
    const QString lieu = QStringLiteral("collerAnno");
    if (!st->SQLExecuteWith(args)) return collageRefuse(*db, lieu, 0);
    // A pasted note gets a mask picture of its own: sharing its source's slot, one would show the other's cut.
    if (fw::textEquals(v[10].StringValue(), QStringLiteral("note"))) {
        const int numero = projet::idSuivant(*db, projet::Compteur::Masques);
        if (numero <= 0) return collageRefuse(*db, projet::echecSansId(*db, projet::Compteur::Masques), lieu, 0);
        if (!db->SQLExecute(QStringLiteral("update %1 set image=%2 where id=%3").arg(table).arg(numero).arg(id)) ||
            !db->RowsWritten(table))
            return collageRefuse(*db, lieu, 0);
    }
    if (!creation::CreationAnnoEspace(id)) return collageRefuse(*db, lieu, id);
    if (!lignes::charger(table, id, dict::aProprietes, cleDiapo()))
        return collageRefuse(*db, lieu, id, 0, lignes::raisonAbsente(table));
    if (!db->Commit()) return collageRefuse(*db, lieu, id);
    montrerNouvelle(id, d.zoom);
    dict::listeAnno(t, cleDiapo(), -1);
    historique::addHistorique();
    selectionner(id, xSelection, y);
    rafraichirVue();
    return id;
}

int collerSelection()
{
    fw::Database* db = base();
    if (!db) return 0;
    AppState& a = etat();
    const bool sona = a.sonnaAffichage;
    if (!sona && gen::diapo() <= 0) return 0;
    const auto& s = a.selectionCopie;
    const int source = fw::toInt(s[4]);
    const int gauche = fw::toInt(std::min(s[0], s[2])), haut = fw::toInt(std::min(s[1], s[3]));
    const int w = fw::toInt(std::max(s[0], s[2])) - gauche, h = fw::toInt(std::max(s[1], s[3])) - haut;
    // A click without a drag leaves no region; a picture no longer in memory has nothing to cut.
    if (w < 1 || h < 1 || source < 1) return 0;
    std::shared_ptr<fw::Picture> fond;
    if (s[6] == 1.0) fond = cachesProjet().imageFond[source];
    else if (s[6] == 2.0) fond = cachesSonagramme().sonaFond[source];
    if (!fond || fond->image().isNull()) return 0;
    // What the program left pending is committed first: a refused paste rolls back the paste alone.
    if (db->InTransaction()) db->Commit();
    // One pixel per slide unit, from the picture drawn at the scale of the copy.
    const double e5 = s[5] > 0 ? s[5] : 1.0;
    const QRect zone(fw::toInt(gauche * e5), fw::toInt(haut * e5), fw::toInt(w * e5), fw::toInt(h * e5));
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, w, h), fond->image(), zone);
    }
    const QString nom = s[6] == 1.0 ? QStringLiteral("copie de la diapositive ") + QString::number(source)
                                    : QStringLiteral("copie de la page ") + QString::number(source) +
                                          QStringLiteral(" du sonagramme");
    const int idImage = creation::ajouterImageProjet(image, nom);
    if (idImage <= 0) {
        db->Rollback();
        return 0;
    }
    // Held here: the table may let a picture go as others are read.
    const PictureRef tenue = a.image[idImage];
    const fw::Picture& stockee = *tenue;
    const QString lieu = QStringLiteral("collerSelection");
    const int id = projet::idSuivant(*db, projet::Compteur::Annotations);
    if (id <= 0) return collageRefuse(*db, projet::echecSansId(*db, projet::Compteur::Annotations), lieu, 0, idImage);
    const Diapo d = diapoCourante(*db);
    const double t = objetsTemps::tempsLecture();
    int x = gauche;
    double debut = t - d.debut, fin = t + 5.0 < d.suivante ? t - d.debut + 5.0 : d.suivante - d.debut;
    if (sona) {
        const sonagramme::ReglePage regle = gen::reglePageSona();
        x = fw::toInt(regle.unites(t));
        debut = t;
        fin = regle.temps(x + w);
    }
    const QString table = tableCourante();
    auto ins = db->Prepare(QStringLiteral(
        "insert into %1 (id,nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,"
        "rotation,transparence,police,tailletexte,texteGras,texteItalic,texteSouligne,fondTransp,visible,calque,"
        "niveau,zoom,image,verouillage,flecheDebut,flecheFin,imageW,imageH,texte,typeLigne,typeLiaison,coteA,coteB,"
        "coteC,coteD,x1,x2,fonction,y2) values (?,'image',0,?,?,?,?,?,?,'image','','',0,0,0,100,'',0,'false',"
        "'false','false','false','true',?,3,?,?,'false',0,0,?,?,'',0,0,'false','false','false','false',1,?,0,?)")
                               .arg(table));
    // The layer chosen last, the one new annotations take.
    if (!ins || !ins->SQLExecute(id, x, haut, w, h, debut, fin, a.dernierCalqueSelect, sona ? -1.0 : 100.0, idImage,
                                 stockee.Width(), stockee.Height(), x + w, haut + h))
        return collageRefuse(*db, lieu, 0, idImage);
    if (!creation::CreationAnnoEspace(id)) return collageRefuse(*db, lieu, id, idImage);
    if (!lignes::charger(table, id, dict::aProprietes, cleDiapo()))
        return collageRefuse(*db, lieu, id, idImage, lignes::raisonAbsente(table));
    if (!db->Commit()) return collageRefuse(*db, lieu, id, idImage);
    montrerNouvelle(id, d.zoom);
    dict::listeAnno(t, cleDiapo(), -1);
    historique::addHistorique();
    selectionner(id, x, haut);
    gen::listeImageDeFond();
    rafraichirVue();
    return id;
}

void fermetureProjet()
{
    if (etatExiste()) etat().selectionCopie = {};
    debutCopie().reset();
}

}  // namespace editionAnno
