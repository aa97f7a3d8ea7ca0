/*
 * Reads the project database and writes it as one nested, parenthesised text list for OpenMusic.
 * exportOpenMusicRun gathers the sources (database, ticked keys, sound length, page length) and
 * passes them to ecrireListe, where a Liste writes the sections in a fixed order. Each section
 * runs its query, builds one Item per row from the ticked value groups, writes it as a line and
 * then gives up the thread's turn. Text from the database goes through valeurTexte, so that a
 * blank or parenthesis in a name cannot change the list's structure. Key numbers are the contract
 * between this code and the field chooser: a section has its own key, and the keys just after it
 * select its value groups.
 */
#include "export/openmusic/ListeOpenMusic.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "export/ExportXML.h"
#include "export/WinExporter.h"
#include "sonogram/PagesSonagramme.h"
#include "texts/tradErreurs.h"

#include "model/ProjectSchema.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/io/TextOutputStream.h"
#include "framework/threads/Thread.h"

#include <cmath>
#include <memory>

namespace openmusic {

namespace {

// One item: "(" and its number, each value after one blank, closed by ") ".
class Item {
public:
    // The text grows as values are added: Item(3) << "a" << "12" gives "(3 a 12) " from fin().
    // Values are appended as they come, so free text must already have been through valeurTexte.
    explicit Item(int numero) : t_(QLatin1Char('(') + QString::number(numero)) {}
    Item& operator<<(const QString& v)
    {
        t_ += QLatin1Char(' ');
        t_ += v;
        return *this;
    }
    QString fin() const { return t_ + QStringLiteral(") "); }

private:
    QString t_;
};

QString reel(fw::DatabaseField f) { return fw::Str(f.DoubleValue()); }
QString entier(fw::DatabaseField f) { return QString::number(f.IntegerValue()); }
QString texte(fw::DatabaseField f) { return valeurTexte(f.StringValue()); }

class Liste {
public:
    Liste(fw::TextOutputStream& out, const Sources& s) : out_(out), s_(s), db_(*s.db) {}

    // The outer parentheses are written even when no section is ticked. A section's key governs
    // all that is inside it: with key 0 off, keys 1 to 3 have no effect.
    void ecrire()
    {
        out_.Write(QString(QChar(0xFEFF)));
        ligne(QStringLiteral("("));
        if (cle(0)) diapositives();
        if (cle(7)) sonagramme();
        if (cle(9)) annotationsDiapositive();
        if (cle(37)) annotationsSonagramme();
        if (cle(65)) curseurs();
        if (cle(72)) fonctions();
        ligne(QStringLiteral(") "));
    }

private:
    // An empty function counts as nothing ticked; calling it unchecked would throw.
    bool cle(int k) const { return s_.cle && s_.cle(k); }
    void ligne(const QString& t) { out_.WriteLine(t); }
    void ceder() const
    {
        if (s_.ceder) s_.ceder();
    }
    std::unique_ptr<fw::RecordSet> select(const QString& sql) { return db_.SQLSelect(sql); }

    // The first column of the one row a query gives; nothing when it gives none (a picture or a slide gone).
    QString premier(const QString& sql)
    {
        // No result and a result without rows both give an empty string, which valeurTexte then
        // writes as a pair of quotes, so the value keeps its position.
        auto rs = select(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
    }

    void diapositives()
    {
        ligne(QStringLiteral("(diapositive "));
        if (auto rs = select(QStringLiteral("select debut, nom,image from diapositives where ") + QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC"))) {
            // The item number is the slide's rank by start time, not its database id.
            for (int i = 1; !rs->EOF_(); ++i, rs->MoveNext()) {
                Item it(i);
                if (cle(1)) it << reel(rs->IdxField(1));
                if (cle(2)) it << texte(rs->IdxField(2));
                // A slide without a picture keeps its place in the item with an empty value.
                if (cle(3))
                    it << valeurTexte(premier(QStringLiteral("select nom from images where id=") +
                                              QString::number(rs->IdxField(3).IntegerValue())));
                ligne(it.fin());
                ceder();
            }
        }
        ligne(QStringLiteral(") "));
    }

    void sonagramme()
    {
        ligne(QStringLiteral("(sonagramme "));
        const double D = std::floor(s_.dureeMax);
        // A page length below 1 would never reach the end.
        if (s_.taillePage >= 1) {
            // Items are numbered by their starting second plus one, not by page rank. With 130.4
            // seconds of sound and pages of 60, D is 130 and the lines are "(1 0) ", "(61 60) "
            // and "(121 120) ".
            for (double t = 0; t <= D; t += s_.taillePage) {
                if (cle(8)) ligne(Item(int(t) + 1).operator<<(QString::number(qint64(t))).fin());
                ceder();
            }
        }
        ligne(QStringLiteral(") "));
    }

    // Shared by both kinds of annotation: k0 is the first of six consecutive keys, 10 to 15 for
    // slides and 38 to 43 for the sonogram. The column numbers follow the order in colonnesAnno,
    // so a change there must be made here too.
    void annotation(fw::RecordSet& rs, int j, int k0)
    {
        Item it(j);
        const QString type = rs.IdxField(1).StringValue();
        if (cle(k0)) it << valeurTexte(type);
        if (cle(k0 + 1)) it << reel(rs.IdxField(2)) << reel(rs.IdxField(3));
        if (cle(k0 + 2)) {
            it << texte(rs.IdxField(4));
            // Only an annotation of type "image" gets this extra value, so the group holds one or
            // two values depending on the type.
            if (type == QLatin1String("image")) it << entier(rs.IdxField(12));
        }
        if (cle(k0 + 3)) it << texte(rs.IdxField(5)) << texte(rs.IdxField(6));
        if (cle(k0 + 4)) it << entier(rs.IdxField(7)) << entier(rs.IdxField(8)) << entier(rs.IdxField(9)) << entier(rs.IdxField(10));
        if (cle(k0 + 5)) it << entier(rs.IdxField(11));
        ligne(it.fin());
    }

    static QString colonnesAnno()
    {
        return QStringLiteral("select type,debut,fin,nom,couleurFond,couleurBord,x,y,w,h,calque,image from ");
    }

    void annotationsDiapositive()
    {
        ligne(QStringLiteral("(annotationsDiapositive "));
        // The id is selected because each slide's annotations are in a table named after it: slide
        // 7 reads from d7. The filter and order are those of diapositives().
        if (auto d = select(QStringLiteral("select id,nom from diapositives where ") + QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC"))) {
            for (int i = 1; !d->EOF_(); ++i, d->MoveNext()) {
                ligne(QLatin1Char('(') + QString::number(i) + QLatin1Char(' '));
                // Without a result the slide's opening and closing lines are still written, which
                // keeps the parentheses balanced.
                if (auto rs = select(colonnesAnno() + QLatin1Char('d') + QString::number(d->IdxField(1).IntegerValue()) +
                                     QStringLiteral(" order by debut ASC"))) {
                    for (int j = 1; !rs->EOF_(); ++j, rs->MoveNext()) {
                        annotation(*rs, j, 10);
                        ceder();
                    }
                }
                ligne(QStringLiteral(") "));
                ceder();
            }
        }
        ligne(QStringLiteral(") "));
    }

    void annotationsSonagramme()
    {
        ligne(QStringLiteral("(annotationsSonagramme "));
        if (auto rs = select(colonnesAnno() + QStringLiteral("sonagramme order by debut ASC"))) {
            for (int j = 1; !rs->EOF_(); ++j, rs->MoveNext()) {
                annotation(*rs, j, 38);
                ceder();
            }
        }
        ligne(QStringLiteral(") "));
    }

    void curseurs()
    {
        ligne(QStringLiteral("(curseur "));
        if (auto rs = select(QStringLiteral("select date,x,y,largeur,hauteur from curseur order by date ASC"))) {
            for (int i = 1; !rs->EOF_(); ++i, rs->MoveNext()) {
                Item it(i);
                if (cle(66)) it << reel(rs->IdxField(1));
                if (cle(67)) it << entier(rs->IdxField(2)) << entier(rs->IdxField(3)) << entier(rs->IdxField(4)) << entier(rs->IdxField(5));
                ligne(it.fin());
                ceder();
            }
        }
        ligne(QStringLiteral(") "));
    }

    void fonctions()
    {
        ligne(QStringLiteral("(fonction "));
        if (auto rs = select(QStringLiteral("select fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,debut,fin,x,y,"
                                            "diapositive,annotation from fonctions order by debut ASC"))) {
            for (int i = 1; !rs->EOF_(); ++i, rs->MoveNext()) {
                Item it(i);
                // Zero or less means the function is linked to no annotation, and its own times
                // and position are used. Otherwise they come from the annotation: link 12 on slide
                // 5 reads row 12 of table d5.
                const int annotation = rs->IdxField(13).IntegerValue();
                const QString diapo = QString::number(rs->IdxField(12).IntegerValue());
                // The linked annotation's row in its slide's table; none when it is gone.
                const auto lie = [&](const char* colonnes) -> std::unique_ptr<fw::RecordSet> {
                    auto r = select(QStringLiteral("select ") + QLatin1String(colonnes) + QStringLiteral(" from d") + diapo +
                                    QStringLiteral(" where id=") + QString::number(annotation));
                    return r && r->RecordCount() == 1 ? std::move(r) : nullptr;
                };
                if (cle(73)) it << valeurTexte(nomGenre(rs->IdxField(1).IntegerValue()));
                if (cle(74)) {
                    // When the linked row is gone neither branch adds anything, and the item is
                    // two values shorter.
                    if (annotation <= 0) it << reel(rs->IdxField(8)) << reel(rs->IdxField(9));
                    else if (auto r = lie("debut,fin")) it << reel(r->IdxField(1)) << reel(r->IdxField(2));
                }
                // The first three values are written as text and quoted where needed, the last
                // three as integers.
                if (cle(75))
                    it << texte(rs->IdxField(2)) << texte(rs->IdxField(3)) << texte(rs->IdxField(4)) << entier(rs->IdxField(5))
                       << entier(rs->IdxField(6)) << entier(rs->IdxField(7));
                if (cle(76)) {
                    if (annotation <= 0) it << entier(rs->IdxField(10)) << entier(rs->IdxField(11));
                    else if (auto r = lie("x,y")) it << entier(r->IdxField(1)) << entier(r->IdxField(2));
                }
                // Only the name is quoted, not the prefix: a slide called Vue 2 gives
                // diapositive="Vue 2".
                if (cle(77))
                    it << QStringLiteral("diapositive=") +
                              valeurTexte(premier(QStringLiteral("select nom from diapositives where id=") + diapo));
                ligne(it.fin());
                ceder();
            }
        }
        ligne(QStringLiteral("\t) "));
    }

    fw::TextOutputStream& out_;
    const Sources& s_;
    fw::Database& db_;
};

}  // namespace

QString valeurTexte(const QString& texte)
{
    // Starts false for an empty text, which therefore takes the quoted path and comes out as two
    // quotes.
    bool nu = !texte.isEmpty();
    for (const QChar c : texte)
        if (c.isSpace() || c == u'(' || c == u')' || c == u'"' || c == u';' || c == u'\\' || c == u'|') nu = false;
    if (nu) return texte;
    QString q = QStringLiteral("\"");
    for (const QChar c : texte) {
        // The backslash is escaped as well as the quote; otherwise a text ending in a backslash
        // would escape the closing quote. The text a"b becomes "a\"b".
        if (c == u'"' || c == u'\\') q += QLatin1Char('\\');
        q += c;
    }
    return q + QLatin1Char('"');
}

QString nomGenre(int code)
{
    // The kind names of the XML export; the two kinds the palette stores without a name there take the
    // palette's names, and an unknown code stays a number.
    if (code == 13) return QStringLiteral("Cadence");
    if (code == 25) return QStringLiteral("Typologie spectrale");
    const QString nom = exportXML::nomCategorie(code);
    return nom.isEmpty() ? QString::number(code) : nom;
}

void ecrireListe(fw::TextOutputStream& out, const Sources& s)
{
    // Must come before the Liste is built, since its constructor dereferences the pointer.
    if (!s.db) return;
    Liste(out, s).ecrire();
}

void exportOpenMusicRun(WinExporter& w)
{
    AppState& a = etat();
    // Without a chosen file or an open project nothing is written and no error is shown, but
    // finExport below is still called.
    if (w.f && a.dbProjet) {
        const QString chemin = w.f->AbsolutePath();
        int erreur = 0;
        if (auto out = fw::TextOutputStream::Create(chemin.toStdString(), &erreur)) {
            Sources s;
            s.db = a.dbProjet.get();
            // The key is used directly as an index into the chooser's rows, so inserting or moving
            // a row there changes what each key selects. A key outside the list reads as not
            // ticked.
            s.cle = [&w](int k) { return k >= 0 && k < int(w.ListboxOM.elementsBool.size()) && w.ListboxOM.elementsBool[std::size_t(k)]; };
            s.dureeMax = a.dureeMax;
            // The project's own setting: App.SonnaTaillePage is 0 in a project created in this run.
            s.taillePage = sonagramme::taillePageProjet(*a.dbProjet);
            s.ceder = [] { fw::loopYield(); };
            ecrireListe(*out, s);
            // Success is decided only once the file is closed. A failed close without an error
            // code becomes -1, so that the test below still reports it.
            if (!out->Close()) erreur = out->LastErrorCode() ? out->LastErrorCode() : -1;
            else erreur = 0;
        } else if (!erreur) {
            erreur = -1;
        }
        if (erreur) {
            erreurs::journal(QStringLiteral("WinExporter.exportOpenMusic"), erreur, chemin);
            a.messageAlert(erreurs::message(tradErreurs::TecritureImpossible(), chemin, tradErreurs::TaccesRefuse()),
                           QStringLiteral("(WinExporter.exportOpenMusic)"), 0);
        }
    }
    w.finExport(exportation::Tache::exportOpenMusic);
}

}  // namespace openmusic
