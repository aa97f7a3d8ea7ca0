#include "mainwindow/objects/PostItMedia.h"

#include "app/App.h"
#include "dialogs/WinPostIt.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/LignesProjet.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"
#include "texts/tradMultimedia.h"

#include "framework/core/Color.h"
#include "framework/db/Database.h"
#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <filesystem>

namespace medias {

namespace {

fw::Database* base() { return App::exists() && app().dbProjet ? app().dbProjet.get() : nullptr; }

// Highest id of the table plus one (1 for an empty table): these tables have no counter row.
int idSuivant(fw::Database& db, const char* table)
{
    auto rs = db.SQLSelect(QStringLiteral("select id from %1 order by id DESC").arg(QString::fromLatin1(table)));
    return rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() + 1 : 1;
}

// The time under x on the sonogram page shown (the x-th part of the page the canvas covers).
double dateSonagramme(int x)
{
    const int largeur = WinGen::isOpen() ? std::max(1, WinGen::instance().cSonagramme.Width()) : 1024;
    return double(x * app().SonnaTaillePage) / largeur + dict::datesSonaEnCours()[0];
}

// After the row of a new post-it or media item: its record and place in the list, the view repainted, one
// undo snapshot, the new object selected.
bool apresInsertion(const QString& table, int id, dict::IdStore<dict::Record>& store, std::vector<int>& liste,
                    int* selection)
{
    if (!lignes::charger(table, id, store)) return false;
    liste.push_back(id);
    gen::repeindre(app().sonnaAffichage ? "cSonagramme" : "cPlan");
    app().addHistorique();
    if (selection) *selection = id;
    gen::selectionChangee();
    return true;
}

// The main window's selection of post-its or of media items; null while no main window is open.
int* selectionFenetre(bool postit)
{
    WinGen* w = gen::fenetre();
    if (!w) return nullptr;
    return postit ? &w->postitSelect[0] : &w->multiSelect[0];
}

}  // namespace

int addPostIt(int x, int y)
{
    fw::Database* db = base();
    if (!db) return 0;
    const int id = idSuivant(*db, "postit");
    const QString texte = tradGeneral::TentrezTexte();
    auto st = db->Prepare(QStringLiteral("insert into postit (id,diapo,x,y,texte,sona,date) values (?,?,?,?,?,?,?)"));
    if (!st || !st->SQLExecute(id, gen::diapo(), x, y, texte, app().sonnaAffichage, dateSonagramme(x))) return 0;
    db->Commit();
    if (!apresInsertion(QStringLiteral("postit"), id, dict::nProprietes, dict::noteListe, selectionFenetre(true)))
        return 0;
    if (WinGen::isOpen()) {
        WinPostIt::afficher();
        WinPostIt& w = WinPostIt::instance();
        w.EditField1.setSelStart(0);
        w.EditField1.setSelLength(int(texte.size()));
    }
    return id;
}

int addMultimedia(int diapo, int x, int y, double date)
{
    fw::Database* db = base();
    if (!db) return 0;
    fw::OpenDialog d;
    d.Title = tradMultimedia::Tm2();
    d.PromptText = tradMultimedia::Tm1();
    const auto choisi = d.ShowModal();
    if (!choisi) return 0;
    const QString source = choisi->NativePath();
    // A picture, a sound or a movie: what the movie layer reads, or a still picture.
    int type = 1, w = 0, h = 0;
    if (auto film = fw::Movie::Open(source)) {
        if (film->HasVideo()) {
            type = 2;
            w = film->MovieWidth();
            h = film->MovieHeight();
        }
        if (film->Duration() < 0.1) type = 3;
    } else if (QImageReader lecteur(source); choisi->RegularFile() && lecteur.canRead()) {  // a FIFO is never read
        type = 3;
        const QSize taille = lecteur.size();
        w = taille.width();
        h = taille.height();
    } else {
        fw::MessageDialog m;
        m.Icon = 2;
        m.Message = tradMultimedia::Tm3();
        m.ShowModal();
        return 0;
    }
    if (!WinGen::isOpen()) return 0;
    const int id = idSuivant(*db, "multimedia");
    // The file kept in the package under the item's id, with its own extension (the media window and the
    // painters read it by its content).
    const QString suffixe = QFileInfo(source).suffix();
    const QString chemin = QString::number(id) + (suffixe.isEmpty() ? QString() : QLatin1Char('.') + suffixe);
    // Written only inside the package: a MEDIAS folder that links elsewhere takes no file.
    const std::filesystem::path cible = fw::itemInside(app().CheminProjet, QStringLiteral("MEDIAS/") + chemin).path();
    if (cible.empty()) return 0;
    std::error_code ec;
    std::filesystem::remove(cible, ec);
    if (!QFile::copy(source, QString::fromStdString(cible.string()))) {
        app().messageAlert(tradGeneral::Terreur() + QStringLiteral("4"), QStringLiteral("(App.addMultimedia)"), 0);
        return 0;
    }
    auto st = db->Prepare(QStringLiteral("insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,diapo,titre,"
                                         "calque,titreVisible,taille) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    if (!st || !st->SQLExecute(id, x, y, date, fw::Color(128, 128, 128).ToText(), type, chemin, w, h, diapo,
                               QFileInfo(source).fileName(), app().dernierCalqueSelect, false, 30))
        return 0;
    db->Commit();
    if (!apresInsertion(QStringLiteral("multimedia"), id, dict::multiProprietes, dict::multiListe,
                        selectionFenetre(false)))
        return 0;
    if (WinGen::isOpen()) WinGen::instance().AffProprMultimedia(id);
    return id;
}

// Built here for the Delete key (the media items' editing comes later): the row, its file in MEDIAS, the model
// and the selection; an id without a row changes nothing.
bool supprMultimedia(int id, bool historique)
{
    fw::Database* db = base();
    if (!db || id <= 0) return false;
    auto rs = db->SQLSelect(QStringLiteral("select chemin from multimedia where id=%1").arg(id));
    if (!rs || rs->EOF_()) return false;
    const QString chemin = rs->IdxField(1).StringValue();
    rs.reset();
    // Only a file of the package's own MEDIAS folder is deleted; a path leading out of it is left alone.
    if (!chemin.isEmpty()) {
        const std::filesystem::path fichier =
            fw::itemInside(app().CheminProjet, QStringLiteral("MEDIAS/") + chemin).path();
        std::error_code ec;
        if (!fichier.empty() && std::filesystem::is_regular_file(fichier, ec)) std::filesystem::remove(fichier, ec);
    }
    db->SQLExecute(QStringLiteral("delete from multimedia where id=%1").arg(id));
    db->Commit();
    dict::multiListe.erase(std::remove(dict::multiListe.begin(), dict::multiListe.end(), id), dict::multiListe.end());
    dict::multiProprietes.remove(id);
    if (int* selection = selectionFenetre(false); selection && *selection == id) *selection = 0;
    gen::selectionChangee();
    if (historique) app().addHistorique();
    if (gen::fenetre()) gen::setPagePanel1(0);
    gen::repeindre(app().sonnaAffichage ? "cSonagramme" : "cPlan");
    return true;
}

}  // namespace medias
