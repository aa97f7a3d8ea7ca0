/*
 * Lists the packages recorded in the preferences database as menu items, and opens the one whose
 * name was picked. Both entry points put the stored path through the same check, so an item is
 * offered only if it could be opened at that moment. The check is repeated on opening because the
 * package may vanish in between.
 */
#include "startwindow/ouverture/Recents.h"

#include "stores/AppState.h"
#include "startwindow/WinOpen.h"

#include "framework/db/Database.h"
#include "framework/ui/Menu.h"

#include <memory>

namespace projet {

namespace {

// A stored package path, as creation writes it (absolute); anything else names no package.
fw::FolderItem package(const QString& chemin)
{
    if (chemin.isEmpty()) return {};
    const fw::FolderItem f{chemin};
    if (!f.path().is_absolute() || !f.Exists() || !f.Directory()) return {};
    return f;
}

}  // namespace

bool construireMenuRecents(fw::MenuItem& base)
{
    AppState& a = etat();
    if (!a.dbPref) return false;
    auto rs = a.dbPref->SQLSelect(QStringLiteral("select * from fichiers order by nom ASC"));
    if (!rs || rs->EOF_()) return false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        // Fields are counted from 1 in the table's own column order, so changing the columns of
        // `fichiers` shifts what is read here.
        if (!package(rs->IdxField(2).StringValue()).IsValid()) continue;
        base.Append(std::make_unique<fw::MenuItem>(rs->IdxField(3).StringValue()));
    }
    return true;
}

bool ouvrirProjetRecent(WinOpen& w, const QString& nom)
{
    AppState& a = etat();
    if (!a.dbPref) return false;
    auto ps = a.dbPref->Prepare(QStringLiteral("select * from fichiers where nom=?"));
    auto rs = ps->SQLSelect(nom);
    if (!rs || rs->EOF_()) return false;
    const fw::FolderItem f = package(rs->IdxField(2).StringValue());
    if (!f.IsValid()) return false;
    // testFichier() takes no argument: the choice reaches it through these two, so both are set
    // first.
    w.f = f;
    a.CheminProjet = f;
    w.testFichier();
    return true;
}

}  // namespace projet
