#include "export/ExportXML.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "export/WinExporter.h"
#include "model/ProjectSchema.h"
#include "sonogram/PagesSonagramme.h"
#include "texts/tradErreurs.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/io/TextOutputStream.h"
#include "framework/threads/Thread.h"
#include "framework/xml/XmlText.h"

#include <cmath>
#include <memory>

namespace exportXML {

namespace {

// How a column's value becomes an attribute's text: as the database gives it, as a 32-bit whole number, as a
// double through Str, or as the framework's variant (booleans "True" and "False", nothing "").
enum class Forme { Texte, Entier, Reel, Variant };

QString valeur(fw::DatabaseField f, Forme forme)
{
    switch (forme) {
    case Forme::Texte: return f.StringValue();
    case Forme::Entier: return QString::number(f.IntegerValue());
    case Forme::Reel: return fw::Str(f.DoubleValue());
    case Forme::Variant: return f.Value().StringValue();
    }
    return {};
}

// One attribute of an entry: its literal piece, the column it reads and the key that governs it.
struct Attribut {
    const char* piece;
    int colonne;
    Forme forme;
    int cle;
};

// Thrown to stop the document at its first failure; caught in ecrire() only.
struct Interruption {
    Resultat r;
};

class Document {
public:
    Document(fw::TextOutputStream& out, const Sources& s) : out_(out), s_(s) {}

    void ecrire()
    {
        out_.Write(QString(QChar(0xFEFF)));
        ligne(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        ligne(QStringLiteral("<orvalune>"));
        if (cle(0)) diapositives();
        if (cle(7)) pagesSonagramme();
        if (cle(9)) annotationsDiapositive();
        if (cle(37)) annotationsSonagramme();
        if (cle(65)) curseurs();
        if (cle(72)) fonctions();
        ligne(QStringLiteral("</orvalune>"));
    }

private:
    bool cle(int k) const { return s_.cle && s_.cle(k); }

    // The thread's turn to give way, after every entry.
    void ceder()
    {
        fw::loopYield();
        if (s_.annule && s_.annule()) throw Interruption{{Resultat::Annule, 0, {}}};
    }

    void ligne(const QString& texte)
    {
        out_.WriteLine(texte);
        if (out_.LastErrorCode() != 0) throw Interruption{{Resultat::Ecriture, out_.LastErrorCode(), {}}};
    }

    std::unique_ptr<fw::RecordSet> selection(const QString& sql, const QString& table)
    {
        auto rs = s_.db.SQLSelect(sql);
        if (!rs) throw Interruption{{Resultat::Lecture, 0, table}};
        return rs;
    }

    static QString debutEntree(int tabs, int n)
    {
        return QString(tabs, QLatin1Char('\t')) + QStringLiteral("<item id=\"") + QString::number(n) +
               QLatin1Char('"');
    }
    static void ajouter(QString& l, const char* piece, const QString& v)
    {
        l += QLatin1String(piece);
        l += QLatin1Char('"');
        l += fw::XmlAttributeText(v);
        l += QLatin1Char('"');
    }
    void ajouter(QString& l, fw::RecordSet& rs, const Attribut& a, int decalage = 0)
    {
        if (cle(a.cle + decalage)) ajouter(l, a.piece, valeur(rs.IdxField(a.colonne), a.forme));
    }
    // The entry's closing, its line, the next row, and the thread's turn to give way.
    void finEntree(QString& l, fw::RecordSet& rs)
    {
        l += QStringLiteral("></item>");
        ligne(l);
        rs.MoveNext();
        ceder();
    }

    void diapositives()
    {
        ligne(QStringLiteral("\t<diapositives>"));
        auto rs = selection(
            QStringLiteral("select debut, nom,image,imageX,imageY,zoom,commentaire from diapositives where ") +
                QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC"),
            QStringLiteral("diapositives"));
        static const Attribut avant[] = {{" date=", 1, Forme::Reel, 1}, {" nom=", 2, Forme::Texte, 2}};
        static const Attribut apres[] = {{" x=", 4, Forme::Texte, 4},
                                         {" y=", 5, Forme::Texte, 4},
                                         {" zoom=", 6, Forme::Texte, 5},
                                         {" commentaire=", 7, Forme::Texte, 6}};
        for (int n = 1; n <= rs->RecordCount(); ++n) {
            QString l = debutEntree(2, n);
            for (const Attribut& a : avant) ajouter(l, *rs, a);
            if (cle(3)) {
                // A slide without a picture names one that no row has: its name is empty.
                auto image = selection(QStringLiteral("select nom from images where id=") +
                                           QString::number(rs->IdxField(3).IntegerValue()),
                                       QStringLiteral("images"));
                ajouter(l, " image=", image->EOF_() ? QString() : image->IdxField(1).StringValue());
            }
            for (const Attribut& a : apres) ajouter(l, *rs, a);
            finEntree(l, *rs);
        }
        ligne(QStringLiteral("\t</diapositives>"));
    }

    // The pages by their start second: entry t + 1 dated t, for t = 0, P, 2P ... up to the whole part of the
    // sound's duration.
    void pagesSonagramme()
    {
        ligne(QStringLiteral("\t<sonagramme>"));
        const std::int64_t D = fw::toInt(std::floor(s_.dureeMax));
        const std::int64_t P = s_.taillePage;
        for (std::int64_t t = 0; P > 0 && t <= D; t += P) {
            if (cle(8))
                ligne(QStringLiteral("\t\t<item id=\"%1\" date=\"%2\"></item>").arg(t + 1).arg(t));
            ceder();
        }
        ligne(QStringLiteral("\t</sonagramme>"));
    }

    static QString selectionAnnotations(const QString& table)
    {
        return QStringLiteral(
                   "select type,debut,fin,nom,couleurFond,couleurBord,x,y,w,h,calque,image,transparence, "
                   "tailleBord,arrondi,rotation,police,tailleTexte,texteGras,texteItalic,texteSouligne,fondTransp,"
                   "niveau, flecheDebut, flecheFin,texte,typeLigne,typeLiaison,coteA,coteB,coteC,coteD,fonction,"
                   "orientation,note from ") +
               table + QStringLiteral(" order by debut ASC");
    }

    // The items of one annotation table, `decalage` 0 for a slide's keys (10 to 36), 28 for the sonogram's.
    void annotations(fw::RecordSet& rs, int tabs, int decalage)
    {
        static const Attribut debut[] = {{" type=", 1, Forme::Texte, 10},
                                         {" debut=", 2, Forme::Reel, 11},
                                         {" fin=", 3, Forme::Reel, 11},
                                         {" nom=", 4, Forme::Texte, 12}};
        static const Attribut milieu[] = {{" couleurfond=", 5, Forme::Texte, 13}, {" couleurbord=", 6, Forme::Texte, 13},
                                          {" x=", 7, Forme::Entier, 14},          {" y=", 8, Forme::Entier, 14},
                                          {" largeur=", 9, Forme::Entier, 14},    {" hauteur=", 10, Forme::Entier, 14},
                                          {" calque=", 11, Forme::Entier, 15}};
        static const Attribut fin[] = {
            {" transparence=", 13, Forme::Entier, 17},   {" tailleBordure=", 14, Forme::Entier, 18},
            {" arrondi=", 15, Forme::Entier, 19},        {" rotation=", 16, Forme::Entier, 20},
            {" police=", 17, Forme::Variant, 21},        {" tailleTexte=", 18, Forme::Variant, 22},
            {" texteGras=", 19, Forme::Variant, 23},     {" texteItalique=", 20, Forme::Variant, 24},
            {" texteSouligne=", 21, Forme::Variant, 25}, {" fondTransparent=", 22, Forme::Variant, 26},
            {" niveau=", 23, Forme::Entier, 27},         {" flecheDebut=", 24, Forme::Entier, 28},
            {" flecheFin=", 25, Forme::Entier, 29},      {" texte=", 26, Forme::Texte, 30},
            {" ligneStyle=", 27, Forme::Entier, 31},     {" liaisonType=", 28, Forme::Entier, 32},
            {" coteA=", 29, Forme::Variant, 33},         {" coteB=", 30, Forme::Variant, 33},
            {" coteC=", 31, Forme::Variant, 33},         {" coteD=", 32, Forme::Variant, 33},
            {" fonction=", 33, Forme::Entier, 34},       {" orientation=", 34, Forme::Entier, 35},
            {" note=", 35, Forme::Texte, 36}};
        for (int j = 1; j <= rs.RecordCount(); ++j) {
            QString l = debutEntree(tabs, j);
            for (const Attribut& a : debut) ajouter(l, rs, a, decalage);
            // A picture annotation's picture id follows its name, and only once.
            const bool imageApresNom =
                cle(12 + decalage) && fw::textEquals(rs.IdxField(1).StringValue(), QStringLiteral("image"));
            if (imageApresNom) ajouter(l, " image=", valeur(rs.IdxField(12), Forme::Entier));
            for (const Attribut& a : milieu) ajouter(l, rs, a, decalage);
            if (!imageApresNom && cle(16 + decalage)) ajouter(l, " image=", valeur(rs.IdxField(12), Forme::Entier));
            for (const Attribut& a : fin) ajouter(l, rs, a, decalage);
            finEntree(l, rs);
        }
    }

    void annotationsDiapositive()
    {
        ligne(QStringLiteral("\t<annotationsDiapositive>"));
        auto diapos = selection(QStringLiteral("select id,nom from diapositives where ") +
                                    QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC"),
                                QStringLiteral("diapositives"));
        for (int i = 1; i <= diapos->RecordCount(); ++i) {
            ligne(QStringLiteral("\t\t<diapositive id=\"%1\">").arg(i));
            const QString table = QStringLiteral("d") + QString::number(diapos->IdxField(1).IntegerValue());
            auto rs = selection(selectionAnnotations(table), table);
            annotations(*rs, 3, 0);
            ligne(QStringLiteral("\t\t</diapositive>"));
            diapos->MoveNext();
            ceder();
        }
        ligne(QStringLiteral("\t</annotationsDiapositive>"));
    }

    void annotationsSonagramme()
    {
        ligne(QStringLiteral("\t<annotationsSonagramme>"));
        auto rs = selection(selectionAnnotations(QStringLiteral("sonagramme")), QStringLiteral("sonagramme"));
        annotations(*rs, 2, 28);
        ligne(QStringLiteral("\t</annotationsSonagramme>"));
    }

    void curseurs()
    {
        ligne(QStringLiteral("\t<curseur>"));
        auto rs = selection(QStringLiteral("select date,x,y,largeur,hauteur,couleur,visible,interpole,transparence "
                                           "from curseur order by date ASC"),
                            QStringLiteral("curseur"));
        static const Attribut attributs[] = {
            {" date=", 1, Forme::Reel, 66},          {" x=", 2, Forme::Variant, 67},
            {" y=", 3, Forme::Variant, 67},          {" largeur=", 4, Forme::Variant, 67},
            {" hauteur=", 5, Forme::Variant, 67},    {" couleur=", 6, Forme::Texte, 68},
            {" visible=", 7, Forme::Variant, 69},    {" interpolation=", 8, Forme::Variant, 70},
            {" transparence=", 9, Forme::Variant, 71}};
        for (int n = 1; n <= rs->RecordCount(); ++n) {
            QString l = debutEntree(2, n);
            for (const Attribut& a : attributs) ajouter(l, *rs, a);
            finEntree(l, *rs);
        }
        ligne(QStringLiteral("\t</curseur>"));
    }

    // The one row of the labelled annotation in its slide's table, or none: another count, or a table that a
    // deleted slide took with it.
    std::unique_ptr<fw::RecordSet> annotationEtiquetee(const char* colonnes, int N, int A)
    {
        auto rs = s_.db.SQLSelect(QStringLiteral("select %1 from d%2 where id=%3")
                                      .arg(QLatin1String(colonnes))
                                      .arg(N)
                                      .arg(A));
        if (!rs || rs->RecordCount() != 1) return nullptr;
        return rs;
    }

    // The function's own pair of columns, or the labelled annotation's.
    void paireEtiquetee(QString& l, fw::RecordSet& rs, const char* colonnes, const char* p1, const char* p2,
                        int propre1, Forme forme)
    {
        const int A = rs.IdxField(27).IntegerValue();
        if (A > 0) {
            if (auto anno = annotationEtiquetee(colonnes, rs.IdxField(26).IntegerValue(), A)) {
                ajouter(l, p1, valeur(anno->IdxField(1), forme));
                ajouter(l, p2, valeur(anno->IdxField(2), forme));
            }
            return;
        }
        ajouter(l, p1, valeur(rs.IdxField(propre1), forme));
        ajouter(l, p2, valeur(rs.IdxField(propre1 + 1), forme));
    }

    void fonctions()
    {
        ligne(QStringLiteral("\t<fonction>"));
        auto rs = selection(QStringLiteral("select * from fonctions order by debut ASC"), QStringLiteral("fonctions"));
        static const Attribut valeurs[] = {{" valeurA=", 4, Forme::Texte, 75},  {" valeurB=", 5, Forme::Texte, 75},
                                           {" valeurC=", 6, Forme::Texte, 75},  {" valeurD=", 7, Forme::Entier, 75},
                                           {" valeurE=", 8, Forme::Entier, 75}, {" valeurF=", 9, Forme::Entier, 75}};
        static const Attribut finales[] = {{" annotation=", 27, Forme::Variant, 78},
                                           {" couleurA=", 28, Forme::Variant, 79},
                                           {" couleurB=", 29, Forme::Variant, 79}};
        for (int n = 1; n <= rs->RecordCount(); ++n) {
            QString l = debutEntree(2, n);
            if (cle(73)) ajouter(l, " type=", nomCategorie(rs->IdxField(3).IntegerValue()));
            if (cle(74)) paireEtiquetee(l, *rs, "debut,fin", " debut=", " fin=", 18, Forme::Reel);
            for (const Attribut& a : valeurs) ajouter(l, *rs, a);
            if (cle(76)) paireEtiquetee(l, *rs, "x,y", " x=", " y=", 20, Forme::Entier);
            if (cle(77)) {
                // A deleted slide's name is no longer there: empty.
                auto diapo = selection(QStringLiteral("select nom from diapositives where id=") +
                                           QString::number(rs->IdxField(26).IntegerValue()),
                                       QStringLiteral("diapositives"));
                ajouter(l, " diapositive=", diapo->EOF_() ? QString() : diapo->IdxField(1).StringValue());
            }
            for (const Attribut& a : finales) ajouter(l, *rs, a);
            finEntree(l, *rs);
        }
        ligne(QStringLiteral("\t</fonction>"));
    }

    fw::TextOutputStream& out_;
    const Sources& s_;
};

}  // namespace

QString nomCategorie(int code)
{
    switch (code) {
    case 1: return QStringLiteral("structure");
    case 2: return QStringLiteral("thématique");
    case 3: return QStringLiteral("tonalité");
    case 4: return QStringLiteral("accord");
    case 5: return QStringLiteral("degre");
    case 6: return QStringLiteral("typo-morphologie");
    case 7: return QStringLiteral("UST");
    case 8: return QStringLiteral("divers");
    case 9: return QStringLiteral("serielle");
    case 10: return QStringLiteral("set-theory");
    case 11: return QStringLiteral("Degrés mélodiques");
    case 12: return QStringLiteral("Intervalles");
    case 14: return QStringLiteral("Vecteur harmonique");
    case 15: return QStringLiteral("Prédicat d'accord");
    case 16: return QStringLiteral("Réseau de hauteurs");
    case 17: return QStringLiteral("Objet-fonction");
    case 18: return QStringLiteral("Spectromorphologie");
    case 19: return QStringLiteral("Section temporelle");
    case 20: return QStringLiteral("Plan de film");
    case 24: return QStringLiteral("Montage");
    default: return QString();
    }
}

Resultat ecrire(fw::TextOutputStream& out, const Sources& s)
{
    try {
        Document(out, s).ecrire();
    } catch (const Interruption& a) {
        return a.r;
    }
    return {};
}

}  // namespace exportXML

// ---- The thread of the XML page.

void WinExporter::exportXML_Run()
{
    if (!f || !etatExiste() || !etat().dbProjet) return;
    AppState& a = etat();
    fw::Database& db = *a.dbProjet;
    const fw::FolderItem fichier = *f;
    const QString lieu = QStringLiteral("(WinExporter.exportXML_Run)");
    std::unique_ptr<fw::TextOutputStream> out = fichier.CreateTextFile();
    if (!out) {
        a.messageAlert(erreurs::message(tradErreurs::TecritureImpossible(), fichier,
                                        erreurs::raisonEcriture(fichier.LastSystemError())),
                       lieu, 0);
        return;
    }
    // Stopped on the way by the window closing under it: the file closes (as the stack unwinds when the thread
    // is killed), and a document without its end is no document.
    struct Garde {
        const fw::FolderItem& fichier;
        std::unique_ptr<fw::TextOutputStream>& out;
        bool fini = false;
        ~Garde()
        {
            if (fini) return;
            out.reset();
            fichier.Delete();
        }
    } garde{fichier, out};

    const exportXML::Sources sources{db,
                                     [this](int k) {
                                         return k >= 0 && k < exportation::kNombreCles &&
                                                ListboxXML.elementsBool[std::size_t(k)];
                                     },
                                     a.dureeMax, sonagramme::taillePageProjet(db), [this] { return isClosed(); }};
    const exportXML::Resultat r = exportXML::ecrire(*out, sources);
    const bool ferme = out->Close();
    const int erreurFermeture = out->LastErrorCode();
    if (r.arret == exportXML::Resultat::Annule) return;
    garde.fini = true;
    if (r.ok() && ferme) {
        finExport(exportation::Tache::exportXML);
        return;
    }
    const QString raison = r.arret == exportXML::Resultat::Lecture
                               ? erreurs::raisonSelection(db, r.table)
                               : erreurs::raisonEcriture(r.ok() ? erreurFermeture : r.erreur);
    erreurs::journal(lieu, r.arret == exportXML::Resultat::Lecture ? 1 : 2,
                     r.table.isEmpty() ? db.ErrorMessage() : r.table + QStringLiteral(": ") + db.ErrorMessage());
    a.messageAlert(erreurs::message(tradErreurs::TexportIncomplet(), fichier, raison), lieu, 0);
}
