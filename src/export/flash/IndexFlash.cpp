/*
 * Writes the XML index of the presentation: settings, sound, markers, sonogram, slides, layers,
 * function kinds and cursors, in that order. reglagesIndex first copies the window's choices and
 * the sound's size into a ReglagesIndex; ecrireIndex then hands it to Index, which walks the
 * project database and the model's dictionaries and writes line by line. A part that is switched
 * off still gets its element, with a count of 0. Picture paths are built here from ranks and ids
 * and must agree with the names the export gives its files.
 */
#include "export/flash/IndexFlash.h"

#include "export/WinExporter.h"
#include "export/flash/CurseurFlash.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "stores/AppState.h"
#include "sonogram/PagesSonagramme.h"

#include "model/ProjectSchema.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/io/TextOutputStream.h"
#include "framework/xml/XmlText.h"

#include <QFileInfo>

#include <cmath>

namespace flash {

namespace {

QString vf(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
// Adds the quotes and nothing else; marker and layer names therefore go through
// fw::XmlAttributeText before they come here.
QString q(const QString& v) { return QLatin1Char('"') + v + QLatin1Char('"'); }
QString n(std::int64_t v) { return QString::number(qint64(v)); }
QString couleur(const QString& texte)
{
    QString c = texte;
    // Only the prefix changes, so "&hFF8000" becomes "0xFF8000"; a text without it passes as it
    // is.
    if (c.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)) c.replace(0, 2, QStringLiteral("0x"));
    return c;
}

// A function kind: its name in the index and the code stored for it in the project.
struct Genre {
    const char* nom;
    int code;
};
// The position in this table, counted from 1, is the item's id in the index, and it is not the
// stored code: the third entry, "Intervalle", has id 3 and code 12. Reordering the entries changes
// the ids written.
constexpr std::array<Genre, 17> kGenres{{
    {"Sructure", 1}, {"Thématique", 2}, {"Intervalle", 12}, {"Tonalité/mode", 3}, {"Accord", 4},
    {"Degrés harmoniques", 5}, {"Degrés mélodiques", 11}, {"Cadence", 13}, {"Vecteur harmonique", 14},
    {"Sérielle", 9}, {"Set-theory", 10}, {"Montage", 24}, {"Typo-morphologie", 6}, {"UST", 7},
    {"Objet-fonction", 17}, {"Plan de film", 20}, {"Divers", 8},
}};

// Keeps references to the stream, the database, the settings and the callback, so it may live only
// as long as they do; ecrireIndex uses it as a temporary for a single call.
class Index {
public:
    Index(fw::TextOutputStream& out, fw::Database& db, const ReglagesIndex& r, const std::function<void()>& ceder)
        : out_(out), db_(db), r_(r), ceder_(ceder)
    {
    }

    void ecrire()
    {
        // The byte order mark has to be the very first character, ahead of the XML declaration.
        out_.Write(QString(QChar(0xFEFF)));
        ligne(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        ligne(0, QStringLiteral("<orvalune>"));
        reglages();
        ligne(1, QStringLiteral("<audio actif=\"true\" fichier=\"data/audio.mp3\" taille=") + q(n(r_.tailleAudio)) +
                     QStringLiteral("></audio>"));
        ligne(1, QStringLiteral("<video actif=\"false\" fichier=\"\" taille=\"\"></video>"));
        marqueurs();
        sonagramme();
        diapositives();
        calques();
        catalogue();
        curseurs();
        ligne(0, QStringLiteral("</orvalune>"));
    }

private:
    void ligne(int tabs, const QString& t) { out_.WriteLine(QString(tabs, QLatin1Char('\t')) + t); }
    void ceder() const
    {
        if (ceder_) ceder_();
    }
    std::unique_ptr<fw::RecordSet> select(const QString& sql) { return db_.SQLSelect(sql); }
    // Opens a list with its item count. The count stands in the opening tag, so it must be known
    // before the first item is written, and each call needs its matching fin.
    void liste(int tabs, const char* nom, int nombre)
    {
        ligne(tabs, QLatin1Char('<') + QLatin1String(nom) + QStringLiteral(" nombre=") + q(n(nombre)) + QLatin1Char('>'));
    }
    void fin(int tabs, const char* nom) { ligne(tabs, QStringLiteral("</") + QLatin1String(nom) + QLatin1Char('>')); }
    void vide(int tabs, const char* nom)
    {
        liste(tabs, nom, 0);
        fin(tabs, nom);
    }

    void reglages()
    {
        ligne(1, QStringLiteral("<reglages>"));
        // The fixed size of the frame, the same 984 x 738 as the pictures and the scales given to
        // the cursor rectangles.
        ligne(2, QStringLiteral("<image largeur=\"984\" hauteur=\"738\"></image>"));
        ligne(2, QStringLiteral("<temps duree=") + q(fw::Str(r_.dureeMax)) + QStringLiteral("></temps>"));
        ligne(2, QStringLiteral("<plangraphique diapositive=\"true\" sonagramme=") + q(vf(r_.sonnaDisponible)) +
                     QStringLiteral("></plangraphique>"));
        ligne(2, QStringLiteral("<curseur>"));
        ligne(3, QStringLiteral("<sonagramme couleur=") + q(couleur(r_.couleurTete.ToText())) + QStringLiteral("></sonagramme>"));
        ligne(2, QStringLiteral("</curseur>"));
        ligne(2, QStringLiteral("<annotation>"));
        // Menu rows count from 0 and the modes of the index from 1, so the first row is written as
        // mode 1.
        ligne(3, QStringLiteral("<diapositive mode=") + q(n(r_.modeDiapo + 1)) + QStringLiteral("></diapositive>"));
        ligne(3, QStringLiteral("<sonagramme mode=") + q(n(r_.modeSona + 1)) + QStringLiteral("></sonagramme>"));
        ligne(2, QStringLiteral("</annotation>"));
        // The names follow the order in which reglagesIndex fills `interpolation`; both lists must
        // change together.
        static const char* const noms[8] = {"interpo", "x", "gd", "y", "largeur", "hauteur", "couleur", "transparence"};
        QString t = QStringLiteral("<interpolation");
        for (int i = 0; i < 8; ++i) t += QLatin1Char(' ') + QLatin1String(noms[i]) + QLatin1Char('=') + q(vf(r_.interpolation[std::size_t(i)]));
        ligne(2, t + QLatin1Char('>'));
        ligne(2, QStringLiteral("</interpolation>"));
        ligne(1, QStringLiteral("</reglages>"));
    }

    void marqueurs()
    {
        // The element is written even when markers are off or there are none, with a count of 0
        // and no items.
        if (!r_.marqueurs) return vide(1, "marqueur");
        liste(1, "marqueur", int(dict::marqueurListe.size()));
        for (std::size_t k = 0; k < dict::marqueurListe.size(); ++k) {
            const int id = dict::marqueurListe[k];
            const dict::Record& m = dict::mProprietes[id];
            ligne(2, QStringLiteral("<item id=") + q(n(id)) + QStringLiteral(" date=") + q(fw::Str(m.real(3))) +
                         QStringLiteral(" nom=") + q(fw::XmlAttributeText(m.text(2))) + QStringLiteral("></item>"));
            ceder();
        }
        fin(1, "marqueur");
    }

    // An annotation item: its picture, its times from the start of the sound, its layer and level.
    void itemAnnotation(int id, double debut, double finA, std::int64_t calque, std::int64_t niveau)
    {
        // The same path for slide and sonogram annotations, since both are saved by id in one
        // folder. The caller gives times counted from the start of the sound.
        ligne(3, QStringLiteral("<item id=") + q(n(id)) + QStringLiteral("  image=") + q(QStringLiteral("data/annotations/") + n(id) + QStringLiteral(".png")) +
                     QStringLiteral("  debut=") + q(fw::Str(debut)) + QStringLiteral("  fin=") + q(fw::Str(finA)) +
                     QStringLiteral("  calque=") + q(n(calque)) + QStringLiteral("  niveau=") + q(n(niveau)) +
                     QStringLiteral("></item>"));
    }

    // Called once for the sonogram and once for the slides. Both list every row of the table with
    // the same ids and times; only the picture folder differs.
    void fonctions(bool actif, const char* dossier)
    {
        if (!actif) return vide(2, "fonction");
        auto rs = select(QStringLiteral("select * from fonctions order by debut ASC"));
        liste(2, "fonction", rs ? rs->RecordCount() : 0);
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            ligne(3, QStringLiteral("<item id=") + q(n(id)) + QStringLiteral("  image=") +
                         q(QStringLiteral("data/") + QLatin1String(dossier) + QLatin1Char('/') + n(id) + QStringLiteral(".png")) +
                         QStringLiteral("  debut=") + q(fw::Str(rs->IdxField(18).DoubleValue())) + QStringLiteral("  fin=") +
                         q(fw::Str(rs->IdxField(19).DoubleValue())) + QStringLiteral("  type=") +
                         q(n(rs->IdxField(3).IntegerValue())) + QStringLiteral("></item>"));
            ceder();
        }
        fin(2, "fonction");
    }

    // The same mark, field 26 at -1, by which the export sorts the annotations into its two
    // picture steps.
    static bool surSonagramme(const dict::Record& a) { return fw::toInt(a.real(26)) == -1; }

    void sonagramme()
    {
        // The sonogram has to be both asked for and available; otherwise the page count and the
        // interval are 0 and its two lists are empty.
        const bool actif = r_.sonagramme && r_.sonnaDisponible;
        const int pages = actif ? nombrePages(r_.dureeMax, r_.taillePage) : 0;
        ligne(1, QStringLiteral("<sonagramme pages=") + q(n(pages)) + QStringLiteral(" intervalle=") +
                     q(n(actif ? r_.taillePage : 0)) + QLatin1Char('>'));
        if (!actif) {
            vide(2, "annotation");
            vide(2, "fonction");
        } else {
            // A first pass over the model only counts, because the opening tag needs the number
            // before the items are read from the table.
            int nombre = 0;
            for (const int id : dict::annoListe) {
                if (const dict::Record* a = dict::aProprietes.find(id); a && surSonagramme(*a)) ++nombre;
                ceder();
            }
            if (r_.annotationsSona) {
                liste(2, "annotation", nombre);
                // Highest level first, then by start time within a level.
                if (auto rs = select(QStringLiteral("select * from sonagramme order by niveau DESC, debut ASC"))) {
                    for (; !rs->EOF_(); rs->MoveNext()) {
                        if (fw::toInt(rs->IdxField(26).DoubleValue()) == -1)
                            itemAnnotation(rs->IdxField(1).IntegerValue(), rs->IdxField(8).DoubleValue(), rs->IdxField(9).DoubleValue(),
                                           rs->IdxField(24).IntegerValue(), rs->IdxField(25).IntegerValue());
                        ceder();
                    }
                }
                fin(2, "annotation");
            } else {
                vide(2, "annotation");
            }
            fonctions(r_.fonctionsSona, "fonctionsS");
        }
        ligne(1, QStringLiteral("</sonagramme>"));
    }

    void diapositives()
    {
        ligne(1, QStringLiteral("<diapositive>"));
        // With the slides off, their annotations and functions are left out too, whatever their
        // own boxes say.
        if (!r_.diapositives) {
            vide(2, "page");
            vide(2, "annotation");
            vide(2, "fonction");
            ligne(1, QStringLiteral("</diapositive>"));
            return;
        }
        {
            auto rs = select(QStringLiteral("select * from diapositives where ") + QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC"));
            liste(2, "page", rs ? rs->RecordCount() : 0);
            // The item's id is its rank from 1, not the slide's record id, and it is also the name
            // of the picture. The rows must come in the order used when the slides were drawn.
            for (int i = 1; rs && !rs->EOF_(); ++i, rs->MoveNext()) {
                ligne(3, QStringLiteral("<item id=") + q(n(i)) + QStringLiteral(" image=") +
                             q(QStringLiteral("data/diapositives/") + n(i) + QStringLiteral(".jpg")) + QStringLiteral(" date=") +
                             q(fw::Str(rs->IdxField(6).DoubleValue())) + QStringLiteral("></item>"));
                ceder();
            }
            fin(2, "page");
        }
        if (r_.annotationsDiapo) {
            int nombre = 0;
            for (const int id : dict::annoListe) {
                if (const dict::Record* a = dict::aProprietes.find(id); a && !surSonagramme(*a)) ++nombre;
                ceder();
            }
            // As for the sonogram, the number comes from the model and is written before the
            // slides' tables are read.
            liste(2, "annotation", nombre);
            if (auto d = select(QStringLiteral("select * from diapositives where ") + QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC"))) {
                for (; !d->EOF_(); d->MoveNext()) {
                    const double debutDiapo = d->IdxField(6).DoubleValue();
                    // Each slide has its own annotation table, named "d" followed by the slide's
                    // id: slide 12 is read from d12.
                    auto rs = select(QStringLiteral("select * from d") + n(d->IdxField(1).IntegerValue()) +
                                     QStringLiteral(" order by niveau DESC, debut ASC"));
                    for (; rs && !rs->EOF_(); rs->MoveNext()) {
                        // The row's annotation as the model holds it; a row without a record is left out.
                        const dict::Record* a = dict::aProprietes.find(rs->IdxField(1).IntegerValue());
                        // An annotation's times count from the start of its slide, so the slide's
                        // start is added: 2.5 on a slide starting at 60 is written as 62.5. The
                        // sonogram's annotations need no such shift.
                        if (a && !surSonagramme(*a))
                            itemAnnotation(a->integer(1), a->real(8) + debutDiapo, a->real(9) + debutDiapo, a->integer(24),
                                           a->integer(25));
                        ceder();
                    }
                    ceder();
                }
            }
            fin(2, "annotation");
        } else {
            vide(2, "annotation");
        }
        fonctions(r_.fonctionsDiapo, "fonctionsA");
        ligne(1, QStringLiteral("</diapositive>"));
    }

    void calques()
    {
        // All the layers are listed by id and written as active; annotations refer to them through
        // their `calque` number.
        auto rs = select(QStringLiteral("select * from calques order by id ASC"));
        liste(1, "calque", rs ? rs->RecordCount() : 0);
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            ligne(2, QStringLiteral("<item id=") + q(n(rs->IdxField(1).IntegerValue())) + QStringLiteral(" nom=") +
                         q(fw::XmlAttributeText(rs->IdxField(2).StringValue())) + QStringLiteral(" actif=\"true\"></item>"));
            ceder();
        }
        fin(1, "calque");
    }

    void catalogue()
    {
        // The full catalogue is written whatever the project uses, and the number must stay equal
        // to the size of kGenres, which the loop indexes with i - 1.
        liste(1, "fonction", 17);
        for (int i = 1; i <= 17; ++i) {
            // The stored kind code of the named kind, so that `actif` agrees with the name.
            auto rs = select(QStringLiteral("select id from fonctions where fonction=") + n(codeDuGenre(i)) + QStringLiteral(" limit 1"));
            // One matching row is enough, hence the limit in the query: only the presence of the
            // kind counts, not how often it occurs.
            const bool actif = rs && rs->RecordCount() > 0;
            ligne(2, QStringLiteral("<item id=") + q(n(i)) + QStringLiteral(" nom=") + q(QString::fromUtf8(kGenres[std::size_t(i - 1)].nom)) +
                         QStringLiteral(" actif=") + q(actif ? QStringLiteral("true") : QString()) + QStringLiteral("></item>"));
        }
        fin(1, "fonction");
    }

    void curseurs()
    {
        // Cursors follow their own setting alone and sit outside the slide element, though their
        // rectangles are computed from the slides.
        if (!r_.curseurs) return vide(1, "curseur");
        auto rs = select(QStringLiteral("select * from curseur order by date ASC"));
        liste(1, "curseur", rs ? rs->RecordCount() : 0);
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            // x and y are positions and take the slide's picture offset, w and h are sizes and do
            // not; all four pass the cursor's id so that the slide's zoom applies. At zoom 50, an
            // x of 512 with an offset of 64 gives 576 x 984 / 1024 = 553.5, and the fraction is
            // kept.
            ligne(2, QStringLiteral("<item id=") + q(n(id)) + QStringLiteral(" date=") + q(fw::Str(rs->IdxField(2).DoubleValue())) +
                         QStringLiteral(" x=") + q(rectangleCurseur(rs->IdxField(3).IntegerValue(), 984, id, true, true)) +
                         QStringLiteral(" y=") + q(rectangleCurseur(rs->IdxField(4).IntegerValue(), 738, id, false, true)) +
                         QStringLiteral(" w=") + q(rectangleCurseur(rs->IdxField(7).IntegerValue(), 984, id, true, false)) +
                         QStringLiteral(" h=") + q(rectangleCurseur(rs->IdxField(8).IntegerValue(), 738, id, false, false)) +
                         QStringLiteral(" couleur=") + q(couleur(rs->IdxField(9).StringValue())) +
                         QStringLiteral(" visible=") + q(vf(rs->IdxField(10).BooleanValue())) +
                         QStringLiteral(" interpo=") + q(vf(rs->IdxField(11).BooleanValue())) +
                         QStringLiteral(" transparence=") + q(n(rs->IdxField(12).IntegerValue())) +
                         QStringLiteral(" finligne=") + q(vf(rs->IdxField(13).BooleanValue())) + QStringLiteral("></item>"));
            ceder();
        }
        fin(1, "curseur");
    }

    fw::TextOutputStream& out_;
    fw::Database& db_;
    const ReglagesIndex& r_;
    const std::function<void()>& ceder_;
};

}  // namespace

int nombrePages(double duree, int taille)
{
    // Written as !(duree > 0) so that a duration that is not a number is refused along with zero
    // and negative ones.
    if (taille < 1 || !(duree > 0)) return 0;
    // A started page counts as a whole one: 95 with pages of 30 gives 4, and 90 gives exactly 3.
    return int(std::ceil(duree / double(taille)));
}

// Turns an index id into the stored code, 4 into 3 for example; an id outside 1 to 17 gives 0.
int codeDuGenre(int item) { return item >= 1 && item <= 17 ? kGenres[std::size_t(item - 1)].code : 0; }

// Takes all the settings at one moment, so that later changes in the window do not reach an index
// being written. It must be called after the sound is encoded.
ReglagesIndex reglagesIndex(WinExporter& w, const QString& dossier)
{
    AppState& a = etat();
    ReglagesIndex r;
    r.diapositives = w.CheckBox1.Value();
    r.annotationsDiapo = w.CheckBox50.Value();
    r.fonctionsDiapo = w.CheckBox52.Value();
    r.curseurs = w.CheckBox55.Value();
    r.sonagramme = w.CheckBox2.Value();
    r.annotationsSona = w.CheckBox51.Value();
    r.fonctionsSona = w.CheckBox53.Value();
    r.marqueurs = w.CheckBox54.Value();
    r.couleurTete = w.SmartColorWell1.getColor();
    // A menu without a selection gives -1, which is raised to 0 and so ends up as mode 1.
    r.modeDiapo = std::max(0, w.PopupMenu11.ListIndex());
    r.modeSona = std::max(0, w.PopupMenu12.ListIndex());
    if (WinGen::isOpen()) {
        const auto& i = WinGen::instance().inspecteur;
        // In the order of the names in Index::reglages, which is not the numeric order of the
        // boxes. With the main window closed, the structure keeps its initial values.
        r.interpolation = {i.CheckBox33.Value(), i.CheckBox26.Value(), i.CheckBox34.Value(), i.CheckBox27.Value(),
                           i.CheckBox28.Value(), i.CheckBox29.Value(), i.CheckBox31.Value(), i.CheckBox32.Value()};
    }
    r.sonnaDisponible = a.SonnaDisponible;
    r.dureeMax = a.dureeMax;
    // With neither a page length nor a project this is 0, and nombrePages then answers 0 pages
    // instead of dividing by it.
    r.taillePage = a.SonnaTaillePage > 0 ? a.SonnaTaillePage : (a.dbProjet ? sonagramme::taillePageProjet(*a.dbProjet) : 0);
    // A file that does not exist has size 0, so a sound that left no file behind is written with
    // that size.
    r.tailleAudio = QFileInfo(dossier + QStringLiteral("/data/audio.mp3")).size();
    return r;
}

// Writes the content only; opening and closing the stream, and reporting a failure, stay with the
// caller.
void ecrireIndex(fw::TextOutputStream& out, fw::Database& db, const ReglagesIndex& r, const std::function<void()>& ceder)
{
    Index(out, db, r, ceder).ecrire();
}

}  // namespace flash
