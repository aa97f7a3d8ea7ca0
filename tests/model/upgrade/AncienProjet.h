#pragma once
// Builders of project databases in the shapes older releases left them: a current project is made, then the
// tables, columns and settings rows that a release did not have yet are taken away.

#include "support/TestEnv.h"

#include "model/ProjectDefaultRows.h"
#include "model/ProjectSchema.h"
#include "model/ProjectSettingsDefaults.h"

#include "framework/db/Database.h"
#include "framework/io/FolderItem.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace upgradetest {

// What an older release lacked.
struct Forme {
    const char* nom;
    int lignesInfo;             // info rows 1..n
    bool sansSonagramme;        // and sonaListe, multimedia, the sonogram columns, guides.sona
    bool sansEspace;
    bool postitCourt;           // postit without sona and date
    bool sansPostit;
    int lignesFctVisible;       // 0: no table
    bool sansGraphiques;        // and fctAvancees, diapositives.contraste
};

inline const Forme kV88{"v88", 88, true, true, false, true, 0, true};
inline const Forme kV100{"v100", 100, true, true, true, false, 10, false};
inline const Forme kV102{"v102", 102, false, true, false, false, 50, false};
inline const Forme kV110{"v110", 110, false, false, false, false, 50, false};

inline QString S(const char* t) { return QString::fromUtf8(t); }

inline void exec(fw::Database& db, const QString& sql) {
    ASSERT_TRUE(db.SQLExecute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
}

// A package folder with its base: SONS, IMAGES and TEMP (no VIDEO, as many packages).
class Paquet {
public:
    explicit Paquet(const std::filesystem::path& dossier) : dossier_(dossier) {
        std::filesystem::create_directories(dossier_ / "SONS");
        std::filesystem::create_directories(dossier_ / "IMAGES");
        std::filesystem::create_directories(dossier_ / "TEMP");
        db = std::make_unique<fw::Database>(dossier_ / "base");
        db->CreateDatabaseFile();
    }
    fw::FolderItem dossier() const { return fw::FolderItem(dossier_); }
    const std::filesystem::path& chemin() const { return dossier_; }
    std::unique_ptr<fw::Database> db;

private:
    std::filesystem::path dossier_;
};

inline void insererAnnotation(fw::Database& db, const QString& table, int id, const char* type, int x, int y, int w,
                              int h, const QString& texte = QString()) {
    fw::DatabaseRecord r;
    r.IntegerColumn(S("id")) = id;
    r.Column(S("type")) = S(type);
    r.IntegerColumn(S("x")) = x;
    r.IntegerColumn(S("y")) = y;
    r.IntegerColumn(S("w")) = w;
    r.IntegerColumn(S("h")) = h;
    r.IntegerColumn(S("x2")) = x + w;
    r.IntegerColumn(S("y2")) = y + h;
    r.Column(S("texte")) = texte;
    ASSERT_TRUE(db.InsertRecord(table, r)) << db.ErrorMessage().toStdString();
}

inline void insererDiapo(fw::Database& db, int id, double debut, int imageX, int imageY, bool verrou = false) {
    fw::DatabaseRecord r;
    r.IntegerColumn(S("id")) = id;
    r.Column(S("nom")) = S("Diapositive");
    r.DoubleColumn(S("debut")) = debut;
    r.IntegerColumn(S("imageX")) = imageX;
    r.IntegerColumn(S("imageY")) = imageY;
    r.BooleanColumn(S("verouillage")) = verrou;
    ASSERT_TRUE(db.InsertRecord(S("diapositives"), r)) << db.ErrorMessage().toStdString();
    ASSERT_TRUE(projet::addDbAnnotation(db, id));
}

// A current project (slides 1 at 0 s and 2 at 10 s, three annotations on slide 1, none on 2, two on the
// sonogram), then cut down to the shape.
inline void construire(fw::Database& db, const Forme& f) {
    projet::InfoContexte ctx;
    ctx.numFichier = S("20240101000000");
    ctx.utilisateur = S("test");
    ctx.versionMajeure = 1;
    ctx.versionMineure = 0;
    ctx.versionCorrective = 0;
    ASSERT_TRUE(projet::creerTables(db));
    ASSERT_TRUE(projet::insererInfo(db, ctx));
    for (int id : {70, 71, 98}) ASSERT_TRUE(projet::insererLigneInfo(db, id, projet::valeurInfoParDefaut(id, ctx)));
    ASSERT_TRUE(projet::insererLignesParDefaut(db));
    exec(db, S("delete from diapositives"));
    insererDiapo(db, 1, 0.0, 0, 0);
    insererDiapo(db, 2, 10.0, 0, 0);
    ASSERT_TRUE(projet::addDbSonagramme(db));
    insererAnnotation(db, S("d1"), 1, "rectangle", 10, 10, 20, 20);
    insererAnnotation(db, S("d1"), 2, "texte", 30, 30, 5, 5);
    insererAnnotation(db, S("d1"), 3, "polygone", 0, 0, 10, 10, S("0,0;10,10"));
    insererAnnotation(db, S("sonagramme"), 4, "rectangle", 1, 1, 1, 1);
    insererAnnotation(db, S("sonagramme"), 5, "rectangle", 2, 2, 2, 2);
    for (int id : {1, 2, 3, 4, 5})
        exec(db, S("insert into espace (id,tableau) values (") + QString::number(id) + S(",'175;175;0;true')"));

    exec(db, S("delete from info where id>") + QString::number(f.lignesInfo));
    if (f.sansSonagramme) {
        for (const char* t : {"sonagramme", "sonaListe", "multimedia"}) exec(db, S("drop table ") + S(t));
        for (const char* c : {"xS", "yS", "wS", "hS", "x2S", "y2S", "sona"})
            exec(db, S("alter table fonctions drop column ") + S(c));
        exec(db, S("alter table fonctionGlobale drop column tailleSona"));
        exec(db, S("alter table guides drop column sona"));
    }
    if (f.sansEspace) exec(db, S("drop table espace"));
    if (f.sansPostit) exec(db, S("drop table postit"));
    if (f.postitCourt) {
        exec(db, S("alter table postit drop column sona"));
        exec(db, S("alter table postit drop column date"));
    }
    if (f.lignesFctVisible == 0)
        exec(db, S("drop table fctVisible"));
    else
        exec(db, S("delete from fctVisible where id>") + QString::number(f.lignesFctVisible));
    if (f.sansGraphiques) {
        exec(db, S("drop table graphiques"));
        exec(db, S("drop table fctAvancees"));
        exec(db, S("alter table diapositives drop column contraste"));
    }
    ASSERT_TRUE(db.Commit());
}

// Every table, its statement and its rows in storage order, as one text: two dumps are equal exactly when the
// file holds the same data.
inline QString dump(fw::Database& db) {
    QString out;
    auto tables = db.SQLSelect(S("select name, sql from sqlite_master where type='table' order by name"));
    if (!tables) return S("<no schema>");
    QStringList noms;
    for (; !tables->EOF_(); tables->MoveNext()) {
        noms << tables->IdxField(1).StringValue();
        out += tables->IdxField(2).StringValue() + S("\n");
    }
    for (const QString& t : noms) {
        auto rs = db.SQLSelect(S("select * from \"") + t + S("\" order by rowid"));
        if (!rs) continue;
        out += S("== ") + t + S("\n");
        for (; !rs->EOF_(); rs->MoveNext()) {
            for (int c = 1; c <= rs->FieldCount(); ++c) {
                fw::DatabaseField f = rs->IdxField(c);
                out += f.IsNull() ? S("<null>") : f.StringValue();
                out += S("|");
            }
            out += S("\n");
        }
    }
    return out;
}

// The values of one column, in storage order, as texts.
inline QStringList colonne(fw::Database& db, const QString& sql) {
    QStringList v;
    auto rs = db.SQLSelect(sql);
    if (!rs) return {S("<error>")};
    for (; !rs->EOF_(); rs->MoveNext()) v << (rs->IdxField(1).IsNull() ? S("<null>") : rs->IdxField(1).StringValue());
    return v;
}

}  // namespace upgradetest
