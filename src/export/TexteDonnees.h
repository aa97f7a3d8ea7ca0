#pragma once
// The delimited-text data export: the byte-order mark, three header lines, then the sections whose key is
// chosen (slides, sonogram pages, slide annotations, sonogram annotations, cursors, functions), one line per
// record with the chosen fields joined by the separator. A value holding the separator, a double quote or a
// line break is put between double quotes (its quotes doubled), so that every record stays one row of its
// fields; every other value is written as stored.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace fw {
class Database;
}

namespace exportTexte {

struct Entrees {
    fw::Database* db = nullptr;
    QString separateur = QStringLiteral("\t");
    // Whether an export field key is chosen, asked afresh at every test.
    std::function<bool(int cle)> cle;
    QString nomPaquet, cheminPaquet;
    // "Orvalune - 0.1.0 - <short date> <short time>".
    QString ligneVersion;
    double dureeMax = 0.0;
    // App.SonnaTaillePage; 0 or less: info row 103; none there either: no page rows.
    int taillePage = 0;
    // Called after every written row (the thread's yield point).
    std::function<void()> ceder;
};

// The separator of PopupMenu8's row: the tab for row 0, the row's own text otherwise.
QString separateur(int ligne, const QString& texteLigne);

// The lines of the file after the byte-order mark, in order; none when a query of a section failed (the
// database's message in *erreur).
std::optional<QStringList> lignes(const Entrees& e, QString* erreur = nullptr);

// The value as a field of a row: quoted only when it holds the separator, a double quote or a line break.
QString champ(const QString& valeur, const QString& separateur);

// The kind text of a function kind code; "" for a code without one.
QString texteType(int code);

}  // namespace exportTexte
