#include "library/OperationsBiblio.h"

#include "app/App.h"
#include "app/LibraryStore.h"
#include "app/TypesFichiers.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/LignesProjet.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"

#include "framework/core/Text.h"
#include "framework/graphics/Picture.h"

#include "framework/ui/Dialogs.h"

#include <vector>

namespace biblio {

namespace {
// The 46 annotation columns, shared by d<N>, sonagramme, copie and both library tables.
const char* const kColonnes =
    "nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,rotation,transparence,police,"
    "tailletexte,texteGras,texteItalic,texteSouligne,fondTransp,visible,calque,niveau,zoom,image,verouillage,"
    "flecheDebut,flecheFin,imageW,imageH,texte,typeLigne,typeLiaison,coteA,coteB,coteC,coteD,x1,x2,fonction,y2,"
    "flecheMilieu,orientation,note";
}  // namespace

void addLibrary(int idAnno)
{
    if (!App::exists() || !app().dbProjet || idAnno <= 0) return;
    fw::Database& db = *app().dbProjet;
    const QString table = editionAnno::tableCourante();
    auto rs = db.SQLSelect(QStringLiteral("select id from %1 where id=%2").arg(table).arg(idAnno));
    if (!rs || rs->EOF_()) return;
    rs.reset();
    const int id = objetsTemps::idSuivant(72);
    if (id <= 0) return;
    const QString cols = QString::fromLatin1(kColonnes);
    db.SQLExecute(QStringLiteral("insert into library (id,%1) select %2,%1 from %3 where id=%4")
                      .arg(cols)
                      .arg(id)
                      .arg(table)
                      .arg(idAnno));
    db.Commit();
    // The global library keeps where the annotation came from.
    if (!app().dbLibrary) return;
    fw::Database& glob = *app().dbLibrary;
    auto lu = db.SQLSelect(QStringLiteral("select %1 from %2 where id=%3").arg(cols, table).arg(idAnno));
    if (!lu || lu->EOF_()) return;
    int suivant = 1;
    if (auto m = glob.SQLSelect(QStringLiteral("select max(id) from library")); m && !m->EOF_())
        suivant = m->IdxField(1).IntegerValue() + 1;
    const int n = lu->FieldCount();
    QString marques;
    for (int i = 0; i < n; ++i) marques += QStringLiteral(",?");
    auto st = glob.Prepare(QStringLiteral("insert into library (id,%1,categorie,numFichier) values (?%2,0,?)")
                               .arg(cols, marques));
    if (!st) return;
    std::vector<fw::PreparedStatement::Arg> args;
    args.emplace_back(fw::Variant(suivant));
    for (int i = 1; i <= n; ++i) args.emplace_back(lu->IdxField(i).Value());
    args.emplace_back(fw::Variant(app().numFichier));
    st->SQLExecuteWith(args);
    glob.Commit();
}

void importBiblio()
{
    if (!App::exists() || !app().dbProjet) return;
    fw::OpenDialog d;
    d.Filter = Orvalune::All();
    const auto choisi = d.ShowModal();
    if (!choisi) return;
    const fw::FolderItem fichier = choisi->Child(QStringLiteral("base"));
    if (!fichier.Exists() || fichier.NativePath() == app().CheminProjet.Child(QStringLiteral("base")).NativePath())
        return;
    fw::Database autre(fichier.NativePath().toStdString());
    if (!autre.Connect()) {
        app().messageAlert(autre.ErrorMessage(), QStringLiteral("(App.importBiblio)"), 0);
        return;
    }
    const QString cols = QString::fromLatin1(kColonnes);
    auto rs = autre.SQLSelect(QStringLiteral("select %1 from library").arg(cols));
    if (!rs) return;
    fw::Database& db = *app().dbProjet;
    QString marques;
    for (int i = 0; i < rs->FieldCount(); ++i) marques += QStringLiteral(",?");
    auto st = db.Prepare(QStringLiteral("insert into library (id,%1) values (?%2)").arg(cols, marques));
    if (!st) return;
    for (; !rs->EOF_(); rs->MoveNext()) {
        std::vector<fw::PreparedStatement::Arg> args;
        args.emplace_back(fw::Variant(objetsTemps::idSuivant(72)));
        for (int i = 1; i <= rs->FieldCount(); ++i) args.emplace_back(rs->IdxField(i).Value());
        st->SQLExecuteWith(args);
    }
    db.Commit();
}

int collerLibrary(int idLibrary, int x, int y)
{
    if (!App::exists() || !app().dbProjet || !app().dbLibrary || idLibrary <= 0) return 0;
    App& a = app();
    fw::Database& db = *a.dbProjet;
    const bool sonagramme = a.sonnaAffichage;
    const int diapo = sonagramme ? 0 : gen::diapo();
    if (!sonagramme && diapo <= 0) return 0;
    const QString cols = QString::fromLatin1(kColonnes);
    auto lu = a.dbLibrary->SQLSelect(QStringLiteral("select %1,numFichier from library where id=%2").arg(cols).arg(idLibrary));
    if (!lu || lu->EOF_()) return 0;
    std::vector<fw::Variant> valeurs;
    for (int i = 1; i <= 45; ++i) valeurs.push_back(lu->IdxField(i).Value());
    // Keys of the 45 columns after id: value k - 2 holds column k of the annotation record.
    const auto colonne = [&valeurs](int k) -> fw::Variant& { return valeurs[std::size_t(k - 2)]; };
    if (fw::textEquals(colonne(10).StringValue(), QStringLiteral("image"))) {
        const QString cle = LibraryStore::cleImage(lu->IdxField(46).StringValue(), colonne(27).IntegerValue());
        const std::filesystem::path fichier =
            fw::resolveInside(LibraryStore::dossierImages(a.dossierDonnees).path(), cle + QStringLiteral(".pct"));
        QImage image;
        if (!fichier.empty())
            if (const auto picture = fw::Picture::Open(QString::fromStdString(fichier.string()))) image = picture->image();
        if (image.isNull()) {
            a.messageAlert(QStringLiteral("Orvalune est incomplet, veuillez réinstaller le logiciel"),
                           QStringLiteral("(App.collerLibrary)"), 0);
            return 0;
        }
        const int idImage = creation::ajouterImageProjet(image, colonne(2).StringValue());
        if (idImage <= 0) return 0;
        colonne(27) = fw::Variant(idImage);
    }
    // At the drop point, from the play time for the entry's own length (slide times count from the slide).
    const double t = objetsTemps::tempsLecture();
    const double debut = sonagramme ? t : t - dict::dProprietes[diapo].real(6);
    const double duree = colonne(9).DoubleValue() - colonne(8).DoubleValue();
    const int w = colonne(6).IntegerValue(), h = colonne(7).IntegerValue();
    colonne(4) = fw::Variant(x);
    colonne(5) = fw::Variant(y);
    colonne(8) = fw::Variant(debut);
    colonne(9) = fw::Variant(debut + duree);
    colonne(26) = fw::Variant(sonagramme ? -1.0 : 0.0);
    colonne(41) = fw::Variant(x + w);
    colonne(43) = fw::Variant(y + h);
    colonne(42) = fw::Variant(0);
    const int id = objetsTemps::idSuivant(21);
    if (id <= 0) return 0;
    const QString table = editionAnno::tableCourante();
    QString marques = QStringLiteral("?");
    std::vector<fw::PreparedStatement::Arg> args;
    args.emplace_back(fw::Variant(id));
    for (const fw::Variant& v : valeurs) {
        marques += QStringLiteral(",?");
        args.emplace_back(v);
    }
    auto st = db.Prepare(QStringLiteral("insert into %1 (id,%2) values (%3)").arg(table, cols, marques));
    if (!st || !st->SQLExecuteWith(args)) return 0;
    db.Commit();
    creation::CreationAnnoEspace(id);
    lignes::charger(table, id, dict::aProprietes, diapo);
    dict::annoListe.push_back(id);
    dict::createAnno(diapo, id, sonagramme ? 50 : dict::zoomDiapo(diapo), false, false, -1, -1, -1);
    dict::listeAnno(t, diapo, -1);
    a.addHistorique();
    if (WinGen* w = gen::fenetre()) {
        w->annoSelect = id;
        w->AffproprAnnotations(id);
    }
    gen::selectionChangee();
    gen::repeindre(sonagramme ? "cSonagramme" : "cPlan");
    gen::repeindre("cScenario");
    return id;
}

}  // namespace biblio
