// Loading the open project into the model, and clearing it.

#include "model/dict.h"

#include "stores/AppState.h"
#include "model/ProjectSchema.h"
#include "framework/db/Database.h"
#include "framework/db/ReadTransaction.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dict {

namespace {

// The statements of the load that name no slide; the slides' own tables follow the slides' select.
QString selectDiapositives()
{
    return QStringLiteral("select * from diapositives where ") + QLatin1String(projet::kDiapositiveValide);
}
QString selectDiapo(int id) { return QStringLiteral("select * from d") + QString::number(id); }
// The notes of a slide, when its annotations were not read ahead (only a number is composed into the name).
QString selectNotes(int id)
{
    return QStringLiteral("select x,y,w,h,image,couleurFond,arrondi from d") + QString::number(id) +
           QStringLiteral(" where type like 'note'");
}
constexpr const char* kTablesLues[] = {"calques",   "fonctionGlobale", "fctVisible", "fctAvancees", "fonctions",
                                       "curseur",   "marqueurs",       "rapports",   "guides",      "graphiques",
                                       "postit",    "espace",          "multimedia"};
QString selectTable(const char* nom) { return QStringLiteral("select * from ") + QLatin1String(nom); }

// The tables loaded as they are, a record of keys 1..colonnes a row: the readers make their records too.
struct TableFiches {
    const char* nom;
    int colonnes;
};
constexpr TableFiches kTablesFiches[] = {{"fonctionGlobale", 9}, {"fctVisible", 2}, {"fctAvancees", 11},
                                         {"fonctions", 39},      {"curseur", 13},   {"marqueurs", 17},
                                         {"rapports", 3},        {"guides", 4},     {"graphiques", 14},
                                         {"postit", 7},          {"multimedia", 14}};
constexpr int kColonnesDiapositive = 16;
int colonnesDe(const char* nom)
{
    for (const TableFiches& t : kTablesFiches)
        if (std::strcmp(t.nom, nom) == 0) return t.colonnes;
    return 0;
}

// Keys first..last of a new record from columns first..last of the current row, as the database gives them.
Record& nouveau(IdStore<Record>& store, fw::RecordSet& rs, int id, int last, int first = 1)
{
    Record& r = store.fresh(id);
    r.reserve(last);
    for (int c = first; c <= last; ++c) r.setValue(c, rs.IdxField(c).Value());
    return r;
}

// A table's records as the load makes them, by id, and its ids in the order of its rows.
struct Fiches {
    IdStore<Record> fiches;
    std::vector<int> ids;
};
bool idDuProgramme(std::int64_t id) { return id >= INT_MIN && id <= INT_MAX; }

std::shared_ptr<Fiches> lireFiches(fw::RecordSet& rs, int colonnes)
{
    auto f = std::make_shared<Fiches>();
    f->fiches.reserve(std::size_t(rs.RecordCount()));
    f->ids.reserve(std::size_t(rs.RecordCount()));
    for (; !rs.EOF_(); rs.MoveNext()) {
        // An id past the program's is no object of it, never read as another's (the largest int).
        if (!idDuProgramme(rs.IdxField(1).Int64Value())) continue;
        const int id = rs.IdxField(1).IntegerValue();
        f->ids.push_back(id);
        nouveau(f->fiches, rs, id, colonnes);
    }
    return f;
}

// An annotation's record: key 0 its slide, then the table's 46 columns as the database gives them.
Record recordAnnotation(const fw::DatabaseRow& row, int slide)
{
    std::vector<fw::Variant> v;
    v.reserve(47);
    v.emplace_back(slide);
    for (int c = 1; c <= 46; ++c) v.push_back(row.Value(c));
    return Record::ofValues(std::move(v));
}
// A table's records by id in the order of its rows, with what the shown lists' index reads of each.
struct Annotations {
    std::vector<std::pair<int, Record>> fiches;
    std::vector<PlaceAnno> places;
};

// Where a note's fields are in a row: x, y, w, h, image, couleurFond, arrondi (0 when missing).
using ColonnesNote = std::array<int, 7>;
NoteDiapo noteDe(const fw::DatabaseRow& row, const ColonnesNote& c)
{
    return {row.IntegerValue(c[0]), row.IntegerValue(c[1]), row.IntegerValue(c[2]), row.IntegerValue(c[3]),
            row.IntegerValue(c[4]), row.StringValue(c[5]),  row.IntegerValue(c[6])};
}
// Whether a type is "note" as the notes' select matches it: like, letter case ignored in ASCII only.
bool estNote(const QString& type)
{
    if (type.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        const char16_t ch = type[i].unicode();
        if ((ch < 128 ? char16_t(std::tolower(ch)) : ch) != char16_t("note"[i])) return false;
    }
    return true;
}

// The annotations of one table as records, and when asked its notes, which are among the same rows (none in a
// table that lacks a column of theirs, where their own select would fail); null when the table cannot be read
// (a missing slide table, say).
std::shared_ptr<Annotations> lireAnnotations(fw::Database& db, const QString& sql, int slide,
                                             std::vector<NoteDiapo>* notes)
{
    auto a = std::make_shared<Annotations>();
    int type = -1;
    ColonnesNote colonnes{};
    const bool lu = db.SQLSelectEach(sql, [&](const fw::DatabaseRow& row) {
        if (type < 0) {
            type = row.FieldIndex(QStringLiteral("type"));
            int k = 0;
            for (const char* nom : {"x", "y", "w", "h", "image", "couleurFond", "arrondi"})
                colonnes[std::size_t(k++)] = row.FieldIndex(QLatin1String(nom));
            if (std::find(colonnes.begin(), colonnes.end(), 0) != colonnes.end()) type = 0;
        }
        if (!idDuProgramme(row.Int64Value(1))) return;
        const int id = row.IntegerValue(1);
        a->fiches.emplace_back(id, recordAnnotation(row, slide));
        a->places.push_back(placeAnno(id, a->fiches.back().second));
        if (notes && type > 0 && estNote(row.StringValue(type))) notes->push_back(noteDe(row, colonnes));
    });
    return lu ? a : nullptr;
}

// What lireAvance read, by the statement's text, for the statements that succeeded: the rows, or for the
// annotation tables their records made. The slides' tables are read in parts, each on a worker with a
// connection of its own; a connection is its worker's until the task is awaited, then this thread's, and stays
// open while its record sets are read.
struct PartieLue {
    std::unique_ptr<fw::Database> db;
    std::int64_t version = -1;
    QHash<QString, std::shared_ptr<fw::RecordSet>> lus;
    QHash<QString, std::shared_ptr<Annotations>> annotations;
    QHash<QString, std::shared_ptr<Fiches>> fiches;
    QHash<int, std::vector<NoteDiapo>> notes;  // by slide

    void lire(fw::Database& c, const QString& sql)
    {
        if (auto rs = c.SQLSelectReadOnly(sql)) lus.insert(sql, std::shared_ptr<fw::RecordSet>(std::move(rs)));
    }
    void lireFiches(fw::Database& c, const QString& sql, int colonnes)
    {
        if (auto rs = c.SQLSelectReadOnly(sql)) fiches.insert(sql, dict::lireFiches(*rs, colonnes));
    }
    // False when the table cannot be read.
    bool lireTable(fw::Database& c, const QString& sql, int slide, std::vector<NoteDiapo>* n = nullptr)
    {
        auto a = lireAnnotations(c, sql, slide, n);
        if (!a) return false;
        annotations.insert(sql, std::move(a));
        return true;
    }
    // One of the parts reading at once, on a connection of its own; none is opened once the waiter took the
    // tables left itself (`fermee`): its schema alone would cost more than what is left to read.
    void toutLire(const std::filesystem::path& fichier, std::size_t k, std::atomic<std::size_t>& suivante,
                  const std::atomic<bool>& fermee)
    {
        if (fermee.load()) return;
        db = std::make_unique<fw::Database>(fichier);
        if (!db->ConnectForReading()) return;
        parcourir(*db, k, suivante);
    }
    // Each part takes the next table not yet taken (the other tables first, then the slides in their order,
    // the first often the fullest) until none is left, so the parts end together whatever the tables hold;
    // part 0 keeps the slides' rows too.
    void parcourir(fw::Database& c, std::size_t k, std::atomic<std::size_t>& suivante)
    {
        // Taken before the first row: a commit by another connection from here on changes it.
        version = c.DataVersion();
        if (version < 0) return;
        auto diapos = c.SQLSelectReadOnly(selectDiapositives());
        if (!diapos) return;
        std::vector<int> ids;
        for (; !diapos->EOF_(); diapos->MoveNext()) ids.push_back(diapos->IdxField(1).IntegerValue());
        diapos->MoveFirst();
        if (k == 0) fiches.insert(selectDiapositives(), dict::lireFiches(*diapos, kColonnesDiapositive));
        // The file locked once for a few tables, not at every statement; never long, as the opening may commit
        // meanwhile and would wait for the lock.
        std::optional<fw::ReadTransaction> lot;
        for (std::size_t lues = 0;; ++lues) {
            const std::size_t t = suivante.fetch_add(1);
            if (t > ids.size()) break;
            if (lues % 20 == 0) {
                lot.reset();
                lot.emplace(c);
            }
            if (t == 0) {
                lireTable(c, selectTable("sonagramme"), 0);
                for (const char* nom : kTablesLues)
                    if (const int colonnes = colonnesDe(nom)) lireFiches(c, selectTable(nom), colonnes);
                    else lire(c, selectTable(nom));
                continue;
            }
            // A slide's notes are among its annotations' rows: no second reading of its table.
            const int id = ids[t - 1];
            std::vector<NoteDiapo> n;
            if (lireTable(c, selectDiapo(id), id, &n)) notes.insert(id, std::move(n));
        }
    }
};

struct LectureAvance {
    std::filesystem::path fichier;
    // What the program's own connection had written, and the schema, when the reading began: its own writes
    // are not seen by the readers' data_version when they came before a reader started.
    std::uint64_t ecrit = 0;
    std::int64_t schema = -1;
    std::vector<PartieLue> parties;
    std::atomic<std::size_t> suivante{0};  // the next table a part takes (PartieLue::parcourir)
    // What the waiter read itself through the program's own connection, once it found the reading unfinished;
    // no part begins on a connection of its own from then on.
    PartieLue parLAttente;
    std::atomic<bool> fermee{false};
    QHash<int, std::vector<NoteDiapo>> notes;
    bool reunie = false;  // the parts' rows moved into lus, annotations and notes
    QHash<QString, std::shared_ptr<fw::RecordSet>> lus;
    QHash<QString, std::shared_ptr<Annotations>> annotations;
    QHash<QString, std::shared_ptr<Fiches>> fiches;
};

struct EnAvance {
    std::shared_ptr<LectureAvance> lecture;
    fw::Task<void> tache;
};
EnAvance& enAvance()
{
    static EnAvance e;
    return e;
}

// The reading ahead of db's file once done, when nothing was committed to it since it began and db has
// nothing pending: what db itself would read now. Null otherwise, and then dropped.
LectureAvance* lectureValide(fw::Database& db)
{
    EnAvance& e = enAvance();
    LectureAvance* l = e.lecture.get();
    const auto pasEcrite = [&] {
        return l && l->fichier == db.DatabaseFile && !db.InTransaction() && db.WriteStamp() == l->ecrit &&
               l->schema >= 0 && db.SchemaVersion() == l->schema;
    };
    if (e.tache.valid()) {
        // Unfinished (workers that a busy machine gives no core, or none free): the tables left are read here,
        // through this connection and its schema, beside the parts under way, not waited for; a reading the
        // base no longer matches stops at the tables under way.
        if (!e.tache.ready()) {
            l->fermee.store(true);
            if (pasEcrite()) l->parLAttente.parcourir(db, 0, l->suivante);
            else l->suivante.store(std::numeric_limits<std::size_t>::max() / 2);
        }
        fw::await(e.tache);
        e.tache = {};
    }
    if (!l) return nullptr;
    bool valide = pasEcrite();
    // A part that never began read nothing; what this connection read is checked as its own reading is.
    for (PartieLue& p : l->parties)
        valide = valide && (!p.db || (p.version >= 0 && p.db->DataVersion() == p.version));
    if (l->parLAttente.version >= 0) valide = valide && db.DataVersion() == l->parLAttente.version;
    if (!valide) {
        e.lecture.reset();
        return nullptr;
    }
    if (!l->reunie) {
        const auto reunir = [l](PartieLue& p) {
            l->lus.insert(p.lus);
            l->annotations.insert(p.annotations);
            l->fiches.insert(p.fiches);
            l->notes.insert(p.notes);
        };
        for (PartieLue& p : l->parties) reunir(p);
        reunir(l->parLAttente);
        l->reunie = true;
    }
    return l;
}

// How many parts of the last reading taken opened a connection of their own.
int& partiesConnectees()
{
    static int n = 0;
    return n;
}

// The reading ahead for a load (see lectureValide), taken from the next ones either way.
std::shared_ptr<LectureAvance> prendreLectureAvance(fw::Database& db)
{
    std::shared_ptr<LectureAvance> l = lectureValide(db) ? enAvance().lecture : nullptr;
    enAvance().lecture.reset();
    partiesConnectees() = 0;
    if (l)
        for (const PartieLue& p : l->parties) partiesConnectees() += p.db != nullptr;
    return l;
}

// The plan's size through the last load, invalid when it changed during it.
QSize& tailleAuChargement()
{
    static QSize t;
    return t;
}

bool& luAvance()
{
    static bool lu = false;
    return lu;
}

// The freeing of the last load's reading, under way on a worker (replaced by the next, which waits for it).
fw::Task<void>& liberation()
{
    static fw::Task<void> t;
    return t;
}

// The rows of sql: read ahead when they were, else from db.
std::shared_ptr<LectureAvance>& lectureEnCours()
{
    static std::shared_ptr<LectureAvance> l;
    return l;
}
// The tables the load being made read itself although a reading ahead served it (one missing from the base aside).
int& horsAvance()
{
    static int n = 0;
    return n;
}

std::shared_ptr<fw::RecordSet> selection(fw::Database& db, const QString& sql)
{
    const auto& l = lectureEnCours();
    if (l)
        if (auto rs = l->lus.take(sql)) return rs;
    std::shared_ptr<fw::RecordSet> rs(db.SQLSelectReadOnly(sql));
    if (l && rs) ++horsAvance();
    return rs;
}

std::shared_ptr<fw::RecordSet> lire(fw::Database& db, const QString& sql)
{
    auto rs = selection(db, sql);
    if (!rs) qWarning().noquote() << "dict:" << sql << "->" << db.ErrorMessage();
    return rs;
}

// The records of sql's table as a reader made them, or made here from its rows (null when it cannot be read).
// The store the load fills is empty since the load began: the records made ahead take its place.
std::shared_ptr<Fiches> fiches(fw::Database& db, const QString& sql, int colonnes)
{
    if (const auto& l = lectureEnCours())
        if (std::shared_ptr<Fiches> f = l->fiches.take(sql)) return f;
    const auto rs = lire(db, sql);
    return rs ? lireFiches(*rs, colonnes) : nullptr;
}
void prendre(IdStore<Record>& store, Fiches& f)
{
    if (store.count() == 0) {
        store = std::move(f.fiches);
        placesChangees();
        return;
    }
    for (const int id : f.ids) store.set(id, f.fiches[id]);
}

// A whole table, one record per row with keys 1..its columns, its ids appended to a list when one is given.
void table(fw::Database& db, const char* nom, IdStore<Record>& store, std::vector<int>* liste)
{
    const std::shared_ptr<Fiches> f = fiches(db, selectTable(nom), colonnesDe(nom));
    if (!f) return;
    prendre(store, *f);
    if (liste) liste->insert(liste->end(), f->ids.begin(), f->ids.end());
    fw::loopYield();
}

// A slide's groups built when it is first asked for: those of its annotations still on it, at the zoom its
// record holds then and the plan's size then, as a rebuild after a change of either would make them.
void construireDiapo(int slide, const std::vector<int>& ids)
{
    const int zoom = zoomDiapo(slide);
    for (const int id : ids) {
        const Record* r = aProprietes.find(id);
        if (r && r->integer(0) == slide) createAnno(slide, id, zoom, false, false, -1, -1, -1);
    }
}

// What the load being made worked out for the shown lists' index, in annoListe's order.
std::vector<PlaceAnno>& placesChargement()
{
    static std::vector<PlaceAnno> p;
    return p;
}

// The annotations of one table (d<N> or sonagramme): records with key 0 = slide, ids listed; the sonogram's
// groups built, a slide's left to its first use (construireDiapo).
void annotations(fw::Database& db, const QString& sql, int slide)
{
    std::vector<int> ids;
    const auto ajouter = [&](int id, Record&& r) {
        aProprietes.fresh(id) = std::move(r);
        annoListe.push_back(id);
        if (slide == 0) createAnno(0, id, 50, false, false, -1, -1, -1);
        else ids.push_back(id);
        fw::loopYield();
    };
    const auto& l = lectureEnCours();
    std::shared_ptr<Annotations> a = l ? l->annotations.take(sql) : nullptr;
    if (!a && (a = lireAnnotations(db, sql, slide, nullptr)) && l) ++horsAvance();
    // A missing slide table is skipped without a word. No reserve for each table: to the exact size, every
    // table would copy the whole list again.
    if (a) {
        std::vector<PlaceAnno>& places = placesChargement();
        places.insert(places.end(), a->places.begin(), a->places.end());
        for (auto& [id, r] : a->fiches) ajouter(id, std::move(r));
    }
    if (slide != 0) aShape.differer(slide, std::move(ids), construireDiapo);
}

// Each load's own: a construction after the first frame stops when another load or a clearing came since.
std::uint64_t& generationChargement()
{
    static std::uint64_t g = 0;
    return g;
}

void viderListes()
{
    fAffich.clear();
    aAffich.clear();
    listeRapport.clear();
    marqueurListe.clear();
    diapoListe.clear();
    curseurListe.clear();
    fonctionListe.clear();
    annoListe.clear();
    noteListe.clear();
    listeGuide.clear();
    multiListe.clear();
}

}  // namespace

void chargementDict()
{
    if (!etatExiste() || !etat().dbProjet) return;
    fw::Database& db = *etat().dbProjet;

    // A second load into a model not cleared would list every id twice, and a reload must not keep rows the
    // database no longer has: start from empty lists and stores (the automation records are not the
    // database's and stay).
    ++generationChargement();
    viderListes();
    placesChargement().clear();
    for (IdStore<Record>* s : {&dProprietes, &aProprietes, &calquePropr, &fFonctionGlobale, &fFctVisible,
                               &fFctAvancees, &fProprietes, &cProprietes, &mProprietes, &rPropriete,
                               &gProprietes, &graphiques, &nProprietes, &eProprietes, &multiProprietes})
        s->clear();
    aShape.clear();
    aShapeMasque.clear();
    fShape.Clear();
    // The rows read ahead serve this load only; what was not taken goes with them. Taken before this load's
    // own read transaction, which would count as pending.
    lectureEnCours() = prendreLectureAvance(db);
    luAvance() = lectureEnCours() != nullptr;
    horsAvance() = 0;
    // Sized once for every annotation read ahead, not grown table by table.
    if (const auto& l = lectureEnCours()) {
        std::size_t n = 0;
        for (const std::shared_ptr<Annotations>& a : std::as_const(l->annotations)) n += a->fiches.size();
        aProprietes.reserve(n);
        annoListe.reserve(n);
        placesChargement().reserve(n);
    }
    const QSize taille = taillePlan();
    tailleAuChargement() = QSize();
    struct Fin {
        // What is left of the reading (its connections, each with the whole schema, and the rows not taken)
        // goes on a worker: freed here it would hold up the first frame by several milliseconds.
        ~Fin()
        {
            if (std::shared_ptr<LectureAvance> l = std::exchange(lectureEnCours(), nullptr))
                liberation() = fw::WorkerPool::instance().submit([l = std::move(l)]() mutable { l.reset(); });
        }
    } fin;
    const fw::ReadTransaction lecture(db);

    // Slides, each with its annotations.
    if (const std::shared_ptr<Fiches> diapos = fiches(db, selectDiapositives(), kColonnesDiapositive)) {
        prendre(dProprietes, *diapos);
        diapoListe.reserve(diapos->ids.size());
        for (const int id : diapos->ids) {
            aShape.fresh(id);
            aShapeMasque.fresh(id);
            diapoListe.push_back(id);
            annotations(db, selectDiapo(id), id);
            fw::loopYield();
        }
    }
    // The mask pass; with both display options off it would only build the same groups a second time.
    if (masqueCouleur() || masqueTransparence()) createMasqueAnno();

    // The sonogram's index and its annotations.
    aShape.fresh(0);
    aShapeMasque.fresh(0);
    dProprietes.fresh(0);
    annotations(db, selectTable("sonagramme"), 0);

    // Layers: the only converted values.
    if (auto rs = lire(db, selectTable("calques"))) {
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            Record& r = calquePropr.fresh(id);
            r.setValue(1, id);
            r.setValue(2, rs->IdxField(2).StringValue());
            r.setValue(3, rs->IdxField(3).BooleanValue());
            fw::loopYield();
        }
    }
    table(db, "fonctionGlobale", fFonctionGlobale, nullptr);
    table(db, "fctVisible", fFctVisible, nullptr);
    table(db, "fctAvancees", fFctAvancees, nullptr);

    // Functions, each built at its slide's zoom (the slide records are loaded already) from its own record.
    if (const std::shared_ptr<Fiches> f = fiches(db, selectTable("fonctions"), colonnesDe("fonctions"))) {
        prendre(fProprietes, *f);
        fonctionListe.reserve(f->ids.size());
        for (const int id : f->ids) {
            fonctionListe.push_back(id);
            createFonction(id, zoomDiapo(fProprietes[id].integer(26)), -1, -1, -1, 0);
            fw::loopYield();
        }
    }

    table(db, "curseur", cProprietes, &curseurListe);
    table(db, "marqueurs", mProprietes, &marqueurListe);
    table(db, "rapports", rPropriete, &listeRapport);
    table(db, "guides", gProprietes, &listeGuide);
    table(db, "graphiques", graphiques, nullptr);
    table(db, "postit", nProprietes, &noteListe);

    // Motion paths: one key per "@"-separated key point, no id.
    if (auto rs = lire(db, selectTable("espace"))) {
        for (; !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            Record& r = eProprietes.fresh(id);
            const QStringList parts = rs->IdxField(2).StringValue().split(QLatin1Char('@'));
            for (int k = 0; k < parts.size(); ++k) r.setValue(k + 1, parts[k]);
            fw::loopYield();
        }
    }

    table(db, "multimedia", multiProprietes, &multiListe);
    // Last: a store filled after it would move the places on and make the index stale at once.
    indexerChargement(placesChargement());
    std::vector<PlaceAnno>().swap(placesChargement());
    if (taillePlan() == taille) tailleAuChargement() = taille;
    // A reload of the project open: its window is on screen already. An opening's window starts them itself
    // once its first frame is.
    if (etat().chargement) construireFormesDifferees();
}

namespace {

// Once every group is built, each slide's groups are measured as a frame's recording measures them (their
// texts laid out and shaped, their curves and figures made into paths, all kept by the shapes), a few
// milliseconds at a time, slide after slide: the first frame of a slide after an opening then costs nearly what
// a later one does (at 5,000 annotations a slide, some 8 ms less of laying out its texts). The pool's threads
// draw only inside a frame, which waits for them: between the loop's events no other thread reads these shapes.
// An export draws on a cooperative thread of this one (fw::Thread) and gives way only between annotations, its
// pictures handed to the encoders as copies of pixels: a step here never meets it inside a shape.
void mesurerFormes(std::uint64_t g)
{
    static std::uint64_t enCours = 0;  // the load whose groups are being measured
    static std::size_t suivante = 0;   // in diapoListe
    static int position = 0;           // in that slide's groups
    if (enCours == g) return;
    enCours = g;
    suivante = 0;
    position = 0;
    static const std::function<void()> etape = [] {
        if (enCours != generationChargement() || !etatExiste() || !etat().chargement) {
            enCours = 0;
            return;
        }
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
        while (suivante < diapoListe.size() && std::chrono::steady_clock::now() < fin) {
            // A slide still to be built is left to the building (one asked for in between builds itself).
            if (!aShape.has(diapoListe[suivante]) || aShape.attend(diapoListe[suivante])) {
                ++suivante;
                position = 0;
                continue;
            }
            // A slide of thousands takes some 20 ms: the step ends within it, and the next one goes on from there
            // (a click then waits for a step of 3 ms at most).
            const ShapeDict* formes = aShape.at(diapoListe[suivante]);
            const int n = formes ? formes->Count() : 0;
            for (; position < n; ++position) {
                if ((position & 31) == 31 && std::chrono::steady_clock::now() >= fin) break;
                if (const fw::Group2DPtr& groupe = formes->At(position).groupe) groupe->paintBounds();
            }
            if (position < n) break;
            ++suivante;
            position = 0;
        }
        if (suivante < diapoListe.size()) QTimer::singleShot(1, QCoreApplication::instance(), etape);
        else enCours = 0;
    };
    QTimer::singleShot(1, QCoreApplication::instance(), etape);
}

// The groups built between events, in steps of at most this many annotations.
constexpr std::size_t kFormesParPas = 250;

}  // namespace

void construireFormesDifferees()
{
    if (!QCoreApplication::instance()) return;
    if (!aShape.attendQuelquUn()) {
        mesurerFormes(generationChargement());
        return;
    }
    static std::uint64_t enCours = 0;  // the load whose groups are being built
    const std::uint64_t g = generationChargement();
    if (enCours == g) return;
    enCours = g;
    // A timer, not a call posted: whatever the loop has waiting (the paint of a frame) goes first.
    static const std::function<void()> etape = [] {
        if (enCours != generationChargement()) return;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
        // A few hundred annotations at a time: a slide of thousands built at once held an input for 20 ms.
        while (aShape.construireUn(kFormesParPas) && std::chrono::steady_clock::now() < fin) {}
        if (aShape.attendQuelquUn()) {
            QTimer::singleShot(1, QCoreApplication::instance(), etape);
        } else {
            enCours = 0;
            mesurerFormes(generationChargement());
        }
    };
    QTimer::singleShot(1, QCoreApplication::instance(), etape);
}

void lireAvance()
{
    oublierLectureAvance();
    if (!etatExiste() || !etat().dbProjet || !etat().dbProjet->IsConnected()) return;
    EnAvance& e = enAvance();
    e.lecture = std::make_shared<LectureAvance>();
    e.lecture->fichier = etat().dbProjet->DatabaseFile;
    e.lecture->ecrit = etat().dbProjet->WriteStamp();
    e.lecture->schema = etat().dbProjet->SchemaVersion();
    fw::WorkerPool& pool = fw::WorkerPool::instance();
    // As many parts as the workers take beside this thread and another, 3 to 4: each connection reads the whole
    // schema again (some 8 ms at 500 slides), on cores a busy machine gives the opening's own thread too; the
    // reading is done long before it is asked for, and one asked for unfinished is finished by its asker.
    const std::size_t n = std::size_t(std::clamp(pool.size() - 2, 3, 4));
    e.lecture->parties.resize(n);
    e.tache = pool.parallelFor(
        n, [l = e.lecture](std::size_t k) { l->parties[k].toutLire(l->fichier, k, l->suivante, l->fermee); });
}

bool chargeLueAvance() { return luAvance(); }

int tablesHorsLectureAvance() { return luAvance() ? horsAvance() : 0; }

int connexionsLectureAvance() { return luAvance() ? partiesConnectees() : 0; }

QHash<int, std::vector<NoteDiapo>> prendreNotesAvance(fw::Database& db)
{
    LectureAvance* l = lectureValide(db);
    return l ? std::exchange(l->notes, {}) : QHash<int, std::vector<NoteDiapo>>();
}

std::optional<std::vector<NoteDiapo>> lireNotes(fw::Database& db, int id)
{
    std::vector<NoteDiapo> notes;
    const ColonnesNote colonnes{1, 2, 3, 4, 5, 6, 7};
    if (!db.SQLSelectEach(selectNotes(id), [&](const fw::DatabaseRow& row) { notes.push_back(noteDe(row, colonnes)); }))
        return std::nullopt;
    return notes;
}

bool masquesCommeAuChargement()
{
    return !masqueCouleur() && !masqueTransparence() && tailleAuChargement().isValid() &&
           tailleAuChargement() == taillePlan();
}

void oublierLectureAvance()
{
    EnAvance& e = enAvance();
    e.tache = {};  // waits for a reading under way
    e.lecture.reset();
}

void suppressionDict()
{
    ++generationChargement();
    // Every slide's dictionary goes, whether or not the database (under undo, the snapshot just copied back)
    // still has the slide; the sonogram's stays.
    std::vector<int> slides = diapoListe;
    if (etatExiste() && etat().dbProjet && etat().dbProjet->IsConnected()) {
        if (auto rs = etat().dbProjet->SQLSelectReadOnly(QStringLiteral("select id from diapositives where ") +
                                                             QLatin1String(projet::kDiapositiveValide)))
            for (; !rs->EOF_(); rs->MoveNext()) slides.push_back(rs->IdxField(1).IntegerValue());
    }
    for (int id : slides)
        if (id != 0) aShape.drop(id);
    fShape.Clear();
    curseurActuel = -1;
    curseurSuivant = -1;
    viderListes();
}

}  // namespace dict
