/*
 * Turns the project's database into the text export's list of lines, reading it section by section
 * in a fixed order. lignes() puts down the header lines, then hands one Ecriture, which holds the
 * inputs, the output list and the first error, to six section functions. Each leaves at once when
 * its own key is not chosen; otherwise it writes a title, runs its query and builds rows with
 * Ligne, which passes values through champ(). Field keys are plain numbers that run on from
 * section to section: 0-6, 7-8, 9-36, 37-64, 65-71 and 72-79. A failed section query discards the
 * whole result, while a failed look-up only reads as no row.
 */
#include "export/TexteDonnees.h"

#include "controls/temps.h"
#include "texts/tradExporter.h"
#include "texts/tradMenu.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinGen.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"

#include <array>
#include <cmath>
#include <utility>

namespace exportTexte {

namespace {

// One record's row: the first field without separator, every other after one.
class Ligne {
public:
    // Keeps a reference to the separator, not a copy, so the string passed in must outlive the
    // row; the sections pass the one in Entrees.
    explicit Ligne(const QString& sep) : sep_(sep) {}
    // A field that begins with the separator, or not (the section's first one).
    void ajouter(const QString& valeur, bool avecSeparateur = true)
    {
        // The flag decides, not whether the row is still empty: when a section's first key is not
        // chosen, the row begins with a separator.
        if (avecSeparateur) t_ += sep_;
        t_ += champ(valeur, sep_);
    }
    const QString& texte() const { return t_; }

private:
    const QString& sep_;
    QString t_;
};

// Columns count from 1 in the order of the select, so 1 is its first column.
QString temps(fw::RecordSet& rs, int col) { return temps::texte(rs.IdxField(col).DoubleValue()); }
QString texteCol(fw::RecordSet& rs, int col) { return rs.IdxField(col).StringValue(); }
QString entier(fw::RecordSet& rs, int col) { return QString::number(rs.IdxField(col).Int64Value()); }

// The state the sections share. It holds references to the inputs and to the list being filled, so
// both must outlive it; lignes() keeps them for the whole run.
class Ecriture {
public:
    Ecriture(const Entrees& e, QStringList& l) : e_(e), l_(l) {}

    // Without a key function no key counts as chosen, and the export is its header lines alone.
    bool cle(int k) const { return e_.cle && e_.cle(k); }
    void ligne(const QString& t) { l_.append(t); }
    void ceder() const
    {
        if (e_.ceder) e_.ceder();
    }
    // The empty line comes first, so it parts the section from what stands above it.
    void titre(const QString& t)
    {
        ligne(QString());
        ligne(t);
    }
    // A section's query; nullptr and the message kept when it fails.
    std::unique_ptr<fw::RecordSet> requete(const QString& sql)
    {
        auto rs = e_.db->SQLSelect(sql);
        // Only the first failure is kept. When the database gives no message the query's text
        // takes its place, because echoue() knows a failure only by a text that is not empty.
        if (!rs && erreur_.isEmpty()) erreur_ = e_.db->ErrorMessage().isEmpty() ? sql : e_.db->ErrorMessage();
        return rs;
    }
    // A look-up whose failure (a table dropped with its slide) counts as no row.
    std::unique_ptr<fw::RecordSet> recherche(const QString& sql) const { return e_.db->SQLSelect(sql); }
    const QString& sep() const { return e_.separateur; }
    const Entrees& entrees() const { return e_; }
    bool echoue() const { return !erreur_.isEmpty(); }
    QString erreur() const { return erreur_; }

private:
    const Entrees& e_;
    QStringList& l_;
    QString erreur_;
};

void diapositives(Ecriture& w)
{
    if (!w.cle(0)) return;
    w.titre(tradWinGen::Trech3());
    // The reads below go by position: debut is 1, commentaire is 7. A column added or moved here
    // shifts them all.
    auto rs = w.requete(QStringLiteral("select debut, nom,image,imageX,imageY,zoom,commentaire from diapositives order by debut ASC"));
    if (!rs) return;
    for (int i = 0; i < rs->RecordCount(); ++i) {
        Ligne l(w.sep());
        if (w.cle(1)) l.ajouter(temps(*rs, 1), false);
        if (w.cle(2)) l.ajouter(texteCol(*rs, 2));
        if (w.cle(3)) {
            // A slide without picture (or with one no longer there) has an empty name.
            QString nom;
            if (auto im = w.recherche(QStringLiteral("select nom from images where id=") + entier(*rs, 3)); im && !im->EOF_())
                nom = im->IdxField(1).StringValue();
            // Added even when empty, so the fields after it keep their place in the row.
            l.ajouter(nom);
        }
        if (w.cle(4)) {
            l.ajouter(texteCol(*rs, 4));
            l.ajouter(texteCol(*rs, 5));
        }
        if (w.cle(5)) l.ajouter(texteCol(*rs, 6));
        if (w.cle(6)) l.ajouter(texteCol(*rs, 7));
        w.ligne(l.texte());
        rs->MoveNext();
        w.ceder();
    }
}

// Writes one line per sonogram page, its start time, from 0 in steps of the page length. The end
// is included: with a length of 10, a duration of 25.7 gives 0, 10 and 20, and a duration of 30
// gives 30 as well.
void sonagramme(Ecriture& w)
{
    if (!w.cle(7)) return;
    w.titre(tradMenu::Tplan3());
    int P = w.entrees().taillePage;
    if (P <= 0) {
        // A project just created has no page length in memory yet: the project's own.
        if (auto rs = w.recherche(QStringLiteral("select valeur from info where id=103")); rs && !rs->EOF_())
            P = rs->IdxField(1).IntegerValue();
    }
    // A step of 0 would keep the loop below from ending. The section is then its title alone,
    // which is no error.
    if (P <= 0) return;
    const double fin = std::floor(w.entrees().dureeMax);
    for (std::int64_t t = 0; double(t) <= fin; t += P) {
        if (w.cle(8)) w.ligne(temps::texte(double(t)));
        w.ceder();
    }
}

// Stops after "from " so that each caller adds its table: "sonagramme", or "d" and the slide's id.
// ligneAnnotation() reads the 35 columns by position, so this order and its numbers must change
// together.
const QString kSelectAnnotations = QStringLiteral(
    "select type,debut,fin,nom,couleurFond,couleurBord,x,y,w,h,calque,image,transparence, tailleBord,arrondi,"
    "rotation,police,tailleTexte,texteGras,texteItalic,texteSouligne,fondTransp,niveau, flecheDebut, flecheFin,"
    "texte,typeLigne,typeLiaison,coteA,coteB,coteC,coteD,fonction,orientation,note from ");

// One annotation row; `k` is the key of its first field (10 on the slides, 38 on the sonogram).
QString ligneAnnotation(Ecriture& w, fw::RecordSet& rs, int k)
{
    // Keys k to k+26 cover the 35 columns, since some keys take several: k+1 and k+3 two each, k+4
    // and k+23 four each. Key k+11 is thus column 17, police: key 21 on the slides, 49 on the
    // sonogram.
    Ligne l(w.sep());
    if (w.cle(k)) l.ajouter(texteCol(rs, 1), false);
    if (w.cle(k + 1)) {
        l.ajouter(temps(rs, 2));
        l.ajouter(temps(rs, 3));
    }
    if (w.cle(k + 2)) {
        QString v = texteCol(rs, 4);
        // A picture's name is followed by its picture id: "plan" with picture 7 gives "plan 7".
        if (fw::textEquals(texteCol(rs, 1), QStringLiteral("image"))) v += QLatin1Char(' ') + entier(rs, 12);
        l.ajouter(v);
    }
    if (w.cle(k + 3)) {
        l.ajouter(texteCol(rs, 5));
        l.ajouter(texteCol(rs, 6));
    }
    if (w.cle(k + 4))
        for (int c = 7; c <= 10; ++c) l.ajouter(entier(rs, c));
    if (w.cle(k + 5)) l.ajouter(tradWinExportData::Texp8() + QLatin1Char(' ') + entier(rs, 11));
    // Keys k+6 to k+10: picture id, transparency, border, rounding, rotation, integers.
    for (int i = 0; i < 5; ++i)
        if (w.cle(k + 6 + i)) l.ajouter(entier(rs, 12 + i));
    // Keys k+11 to k+22: police to typeLiaison, as stored.
    for (int i = 0; i < 12; ++i)
        if (w.cle(k + 11 + i)) l.ajouter(texteCol(rs, 17 + i));
    if (w.cle(k + 23))
        for (int c = 29; c <= 32; ++c) l.ajouter(texteCol(rs, c));
    for (int i = 0; i < 3; ++i)
        if (w.cle(k + 24 + i)) l.ajouter(texteCol(rs, 33 + i));
    return l.texte();
}

void annotationsDiapositives(Ecriture& w)
{
    if (!w.cle(9)) return;
    w.titre(tradExporter::TE43());
    auto d = w.requete(QStringLiteral("select id,nom from diapositives order by debut ASC"));
    if (!d) return;
    for (int i = 0; i < d->RecordCount(); ++i) {
        w.ligne(QStringLiteral("- ") + tradExporter::TE43() + QStringLiteral(" : ") + champ(texteCol(*d, 2), w.sep()));
        // Each slide has its own table, d3 for slide 3. This goes through requete(), so one table
        // that cannot be read ends the whole export.
        auto a = w.requete(kSelectAnnotations + QStringLiteral("d") + entier(*d, 1) + QStringLiteral(" order by debut ASC"));
        if (!a) return;
        for (int j = 0; j < a->RecordCount(); ++j) {
            w.ligne(ligneAnnotation(w, *a, 10));
            a->MoveNext();
            w.ceder();
        }
        d->MoveNext();
        w.ceder();
    }
}

void annotationsSonagramme(Ecriture& w)
{
    if (!w.cle(37)) return;
    w.titre(tradExporter::TE42());
    auto a = w.requete(kSelectAnnotations + QStringLiteral("sonagramme order by debut ASC"));
    if (!a) return;
    for (int j = 0; j < a->RecordCount(); ++j) {
        w.ligne(ligneAnnotation(w, *a, 38));
        a->MoveNext();
        w.ceder();
    }
}

void curseurs(Ecriture& w)
{
    if (!w.cle(65)) return;
    w.titre(tradWinGen::Trech4());
    auto rs = w.requete(QStringLiteral(
        "select date,x,y,largeur,hauteur,couleur,visible,interpole,transparence from curseur order by date ASC"));
    if (!rs) return;
    for (int i = 0; i < rs->RecordCount(); ++i) {
        Ligne l(w.sep());
        if (w.cle(66)) l.ajouter(temps(*rs, 1), false);
        if (w.cle(67))
            for (int c = 2; c <= 5; ++c) l.ajouter(texteCol(*rs, c));
        // Keys 68 to 71 are columns 6 to 9: couleur, visible, interpole, transparence.
        for (int i2 = 0; i2 < 4; ++i2)
            if (w.cle(68 + i2)) l.ajouter(texteCol(*rs, 6 + i2));
        w.ligne(l.texte());
        rs->MoveNext();
        w.ceder();
    }
}

void fonctions(Ecriture& w)
{
    if (!w.cle(72)) return;
    w.titre(tradWinGen::Trech6());
    // With "select *" the positions below are those of the table itself: 3 is the kind code, 26
    // the slide's id, 27 the annotation's. A column put in before them in the table would shift
    // them.
    auto rs = w.requete(QStringLiteral("select * from fonctions order by debut ASC"));
    if (!rs) return;
    for (int i = 0; i < rs->RecordCount(); ++i) {
        Ligne l(w.sep());
        const QString diapo = entier(*rs, 26), annotation = entier(*rs, 27);
        // An annotation id above 0 means attached: time and position are then read from the
        // annotation's row, not from columns 18, 20 and 21 of the function.
        const bool attachee = rs->IdxField(27).IntegerValue() > 0;
        // The attached annotation's row in its slide's table; none when it is gone, with its slide or not.
        auto annotationDe = [&](const QString& colonnes) -> std::unique_ptr<fw::RecordSet> {
            // Uses recherche(), because the slide's table may have been dropped; that must not
            // fail the export.
            auto a = w.recherche(QStringLiteral("select ") + colonnes + QStringLiteral(" from d") + diapo +
                                 QStringLiteral(" where id=") + annotation);
            return a && a->RecordCount() == 1 ? std::move(a) : nullptr;
        };
        if (w.cle(73)) l.ajouter(texteType(rs->IdxField(3).IntegerValue()), false);
        if (w.cle(74)) {
            if (!attachee) l.ajouter(temps(*rs, 18));
            else if (auto a = annotationDe(QStringLiteral("debut"))) l.ajouter(temps(*a, 1));
        }
        if (w.cle(75)) {
            for (int c = 4; c <= 6; ++c) l.ajouter(texteCol(*rs, c));
            for (int c = 7; c <= 9; ++c) l.ajouter(entier(*rs, c));
        }
        if (w.cle(76)) {
            if (!attachee) {
                l.ajouter(entier(*rs, 20));
                l.ajouter(entier(*rs, 21));
            } else if (auto a = annotationDe(QStringLiteral("x,y"))) {
                l.ajouter(entier(*a, 1));
                l.ajouter(entier(*a, 2));
            }
        }
        if (w.cle(77)) {
            QString nom;
            if (auto s = w.recherche(QStringLiteral("select nom from diapositives where id=") + diapo); s && !s->EOF_())
                nom = s->IdxField(1).StringValue();
            l.ajouter(nom);
        }
        if (w.cle(78)) l.ajouter(texteCol(*rs, 27));
        if (w.cle(79)) {
            l.ajouter(texteCol(*rs, 28));
            l.ajouter(texteCol(*rs, 29));
        }
        w.ligne(l.texte());
        rs->MoveNext();
        w.ceder();
    }
}

}  // namespace

QString separateur(int ligne, const QString& texteLigne) { return ligne == 0 ? QStringLiteral("\t") : texteLigne; }

QString champ(const QString& valeur, const QString& separateur)
{
    // An empty separator is tested first, since a string always contains the empty string and
    // every value would be quoted.
    const bool aProteger = (!separateur.isEmpty() && valeur.contains(separateur)) || valeur.contains(QLatin1Char('"')) ||
                           valeur.contains(QLatin1Char('\n')) || valeur.contains(QLatin1Char('\r'));
    if (!aProteger) return valeur;
    QString v = valeur;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b becomes "a""b".
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QString texteType(int code)
{
    // The codes have gaps: 13 and 21 to 23 have no text and give an empty string. The array's size
    // is written out and must follow the number of entries.
    static const std::array<std::pair<int, const char*>, 20> kTypes{{
        {1, "structure"}, {2, "thématique"}, {3, "tonalité"}, {4, "accord"}, {5, "degre"},
        {6, "typo-morphologie"}, {7, "UST"}, {8, "divers"}, {9, "serielle"}, {10, "set-theory"},
        {11, "Degrés mélodiques"}, {12, "Intervalles"}, {14, "Vecteur harmonique"}, {15, "Prédicat d'accord"},
        {16, "Réseau de hauteurs"}, {17, "Objet-fonction"}, {18, "Spectromorphologie"},
        {19, "Section temporelle"}, {20, "Plan de film"}, {24, "Montage"},
    }};
    for (const auto& [c, t] : kTypes)
        if (c == code) return QString::fromUtf8(t);
    return QString();
}

std::optional<QStringList> lignes(const Entrees& e, QString* erreur)
{
    QStringList l;
    l << e.nomPaquet << e.cheminPaquet << e.ligneVersion;
    Ecriture w(e, l);
    // The order of this list is the order of the sections in the file.
    for (void (*section)(Ecriture&) : {diapositives, sonagramme, annotationsDiapositives, annotationsSonagramme,
                                       curseurs, fonctions}) {
        section(w);
        // Sections return nothing, so a failure shows only here. Checking after each one stops
        // before the next runs, and the lines already gathered are dropped rather than returned as
        // a partial file.
        if (w.echoue()) {
            if (erreur) *erreur = w.erreur();
            return std::nullopt;
        }
    }
    return l;
}

}  // namespace exportTexte
