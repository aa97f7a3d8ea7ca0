#include "mainwindow/Recherche.h"

#include "stores/AppState.h"
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <memory>

namespace {

const char* const kDiapos[] = {"nom", "commentaire"};
const char* const kMarqueurs[] = {"nom", "commentaire", "url", "file", "son", "video"};
const char* const kAnnotations[] = {"nom", "texte", "note"};
const char* const kFonctions[] = {"recherche"};

// Accented lower-case letter -> plain letter (0: unchanged). Covers Latin-1 only, which is all the table has.
struct TablePliage {
    char16_t plain[256] = {};
    TablePliage()
    {
        auto mettre = [this](const char16_t* lettres, char16_t p) {
            for (const char16_t* c = lettres; *c; ++c) plain[*c] = p;
        };
        mettre(u"éèêë", u'e');
        mettre(u"ãàáâäå", u'a');
        mettre(u"ç", u'c');
        mettre(u"ùúûü", u'u');
        mettre(u"õöôóòø", u'o');
        mettre(u"ïîíì", u'i');
        mettre(u"ýÿ", u'y');
        mettre(u"ñ", u'n');
    }
};

bool contient(const QString& valeurPliee, const QString& plie)
{
    return valeurPliee.contains(plie, Qt::CaseInsensitive);
}

void ajouter(QString& resultat, QChar lettre, int id)
{
    resultat += lettre;
    resultat += QString::number(id);
    resultat += QLatin1Char(',');
}

}  // namespace

Recherche::Recherche(fw::Thread& thread) : thread_(thread) { thread_.Event_Run = [this] { tsearch_Run(); }; }

Recherche::~Recherche()
{
    // The body refers to this object: never leave it running past it.
    thread_.Kill();
    thread_.Event_Run = nullptr;
}

bool Recherche::enCours() const { return thread_.State() != fw::Thread::NotRunning; }

void Recherche::SearchFieldToolbarItem1_TextAccepted()
{
    if (vue.oterFocus) vue.oterFocus();
    // A running search stops at once; only the new one writes its count.
    thread_.Kill();
    thread_.Run();
}

void Recherche::SearchFieldToolbarItem1_Cancel()
{
    // A search still running would switch the filter on again when it ends: stop it.
    thread_.Kill();
    if (vue.changerTexte) vue.changerTexte(QString());
    if (vue.oterFocus) vue.oterFocus();
    recherche = false;
    if (vue.reconstruireFormes) vue.reconstruireFormes();
    if (vue.rafraichir) vue.rafraichir();
}

QString Recherche::RechercheAccents(const QString& texte)
{
    static const TablePliage table;
    QString r = texte.toLower();
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u < 256 && table.plain[u]) c = QChar(table.plain[u]);
    }
    return r;
}

bool Recherche::trouve(const QString& resultat, QChar lettre, int id)
{
    QString jeton;
    ajouter(jeton, lettre, id);
    // A token starts after a comma or at the start, so "a14," is never found inside "a140,".
    for (qsizetype p = resultat.indexOf(jeton); p >= 0; p = resultat.indexOf(jeton, p + 1))
        if (p == 0 || resultat.at(p - 1) == QLatin1Char(',')) return true;
    return false;
}

std::vector<Recherche::Element> Recherche::elements(const QString& resultat)
{
    std::vector<Element> r;
    qsizetype debut = 0;
    for (qsizetype v = resultat.indexOf(QLatin1Char(',')); v > debut; v = resultat.indexOf(QLatin1Char(','), debut)) {
        bool ok = false;
        const int id = resultat.mid(debut + 1, v - debut - 1).toInt(&ok);
        if (!ok) break;
        r.push_back({resultat.at(debut), id});
        debut = v + 1;
    }
    return r;
}

bool Recherche::chercherTable(fw::Database& db, const QString& table, const char* const* cols, int nCols,
                              QChar lettre, const QString& motif, const QString& plie, int& n)
{
    // Only the table name (fixed, or d<id>) and fixed column names are composed; the text is bound.
    QString sql = QStringLiteral("select id");
    QString condition;
    for (int c = 0; c < nCols; ++c) {
        sql += QStringLiteral(", ") + QLatin1String(cols[c]);
        if (c) condition += QStringLiteral(" or ");
        condition += QLatin1String(cols[c]) + QStringLiteral(" like ?");
    }
    sql += QStringLiteral(" from ") + table + QStringLiteral(" where ") + condition;
    auto st = db.Prepare(sql);
    std::vector<fw::PreparedStatement::Arg> args(static_cast<size_t>(nCols), fw::PreparedStatement::Arg(motif));
    auto rs = st->SQLSelectWith(args);
    if (!rs) return false;
    for (; !rs->EOF_(); rs->MoveNext()) {
        for (int c = 0; c < nCols; ++c) {
            if (contient(RechercheAccents(rs->IdxField(c + 2).StringValue()), plie)) {
                ajouter(resultatRecherche, lettre, rs->IdxField(1).IntegerValue());
                ++n;
                break;
            }
        }
        fw::loopYield();
    }
    return true;
}

void Recherche::tsearch_Run()
{
    const QString texte = vue.texte ? vue.texte() : QString();
    resultatRecherche.clear();
    int n = 0;
    // The project may close while the search pauses: keep its database for the run.
    const std::shared_ptr<fw::Database> db = etat().dbProjet;
    if (db && db->IsConnected()) {
        const QString motif = QLatin1Char('%') + texte + QLatin1Char('%');
        const QString plie = RechercheAccents(texte);
        chercherTable(*db, QStringLiteral("diapositives"), kDiapos, 2, u'd', motif, plie, n);
        chercherTable(*db, QStringLiteral("marqueurs"), kMarqueurs, 6, u'm', motif, plie, n);

        if (auto diapos = db->SQLSelect(QStringLiteral("select id from diapositives where ") +
                                                    QLatin1String(projet::kDiapositiveValide))) {
            std::vector<int> ids;
            for (; !diapos->EOF_(); diapos->MoveNext()) ids.push_back(diapos->IdxField(1).IntegerValue());
            for (int id : ids) {
                chercherTable(*db, QStringLiteral("d") + QString::number(id), kAnnotations, 3, u'a', motif, plie, n);
                fw::loopYield();
            }
        }

        chercherTable(*db, QStringLiteral("fonctions"), kFonctions, 1, u'f', motif, plie, n);

        if (auto media = db->SQLSelect(QStringLiteral("select id, titre from multimedia"))) {
            for (; !media->EOF_(); media->MoveNext()) {
                if (contient(RechercheAccents(media->IdxField(2).StringValue()), plie)) {
                    ajouter(resultatRecherche, u'i', media->IdxField(1).IntegerValue());
                    ++n;
                }
                fw::loopYield();
            }
        }
    }

    const QString actuel = vue.texte ? vue.texte() : QString();
    if (vue.changerTexte) vue.changerTexte(actuel + QStringLiteral("  (") + QString::number(n) + QLatin1Char(')'));
    recherche = true;
    if (vue.rafraichir) vue.rafraichir();
}
