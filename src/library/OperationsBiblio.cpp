#include "library/OperationsBiblio.h"

#include "app/App.h"
#include "app/TypesFichiers.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"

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

}  // namespace biblio
