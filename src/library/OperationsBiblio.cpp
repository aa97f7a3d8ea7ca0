#include "library/OperationsBiblio.h"

#include "stores/AppState.h"
#include "dialogs/WinAttente.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"
#include "stores/LibraryStore.h"
#include "library/CategoriesBiblio.h"
#include "library/VueBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/objects/LignesProjet.h"
#include "texts/tradErreurs.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"
#include "startwindow/ouverture/Bibliotheque.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinOpen.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/graphics/Picture.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/StoppableRun.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <vector>

namespace biblio {

namespace {
// The 46 annotation columns, shared by d<N>, sonagramme, copie and both library tables.
const char* const kColonnes =
    "nom,affichNom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,arrondi,rotation,transparence,police,"
    "tailletexte,texteGras,texteItalic,texteSouligne,fondTransp,visible,calque,niveau,zoom,image,verouillage,"
    "flecheDebut,flecheFin,imageW,imageH,texte,typeLigne,typeLiaison,coteA,coteB,coteC,coteD,x1,x2,fonction,y2,"
    "flecheMilieu,orientation,note";
constexpr double kDuree = 5.0;

QString colonnes() { return QString::fromLatin1(kColonnes); }

// What the wait window of an import says: the command and how far it is.
QString enCours(int faites, int total)
{
    QString commande = tradMenuWinGen::TimportBiblio();
    if (commande.endsWith(QChar(0x2026))) commande.chop(1);
    return commande + QStringLiteral(" : ") + QString::number(faites) + QLatin1Char('/') + QString::number(total);
}

bool avecNote() { return etatExiste() && fw::textEquals(etat().preferences[16], QStringLiteral("true")); }

// The open library category, when it exists: its id and name; 0 and "0" otherwise.
std::pair<int, QString> categorieOuverte()
{
    WinGen* w = gen::fenetre();
    if (!w || w->categorieSelect <= 0 || !etat().dbLibrary) return {0, QStringLiteral("0")};
    auto rs = etat().dbLibrary->SQLSelect(QStringLiteral("select nom from categorie where id=") + fw::Str(w->categorieSelect));
    if (!rs || rs->EOF_()) return {0, QStringLiteral("0")};
    return {w->categorieSelect, rs->IdxField(1).StringValue()};
}

// A row's columns 2 to 46 as values, with `id` first: the arguments of an insert of (id, the 45 columns).
std::vector<fw::PreparedStatement::Arg> arguments(int id, const std::vector<fw::Variant>& valeurs)
{
    std::vector<fw::PreparedStatement::Arg> args;
    args.emplace_back(fw::Variant(id));
    for (const fw::Variant& v : valeurs) args.emplace_back(v);
    return args;
}

QString marques(int n)
{
    QString m = QStringLiteral("?");
    for (int i = 1; i < n; ++i) m += QStringLiteral(",?");
    return m;
}

}  // namespace

void addLibrary(int idAnno)
{
    if (!etatExiste() || !etat().dbProjet || idAnno <= 0) return;
    fw::Database& db = *etat().dbProjet;
    const QString table = editionAnno::tableCourante();
    auto lu = db.SQLSelect(QStringLiteral("select ") + colonnes() + QStringLiteral(" from ") + table +
                           QStringLiteral(" where id=") + fw::Str(idAnno));
    if (!lu || lu->EOF_()) return;
    std::vector<fw::Variant> valeurs;
    for (int i = 1; i <= lu->FieldCount(); ++i) valeurs.push_back(lu->IdxField(i).Value());
    lu.reset();
    valeurs[40] = fw::Variant(0);  // fonction: a template is attached to no function
    if (!avecNote()) valeurs[44] = fw::Variant(QString());
    // The project's entry, its counter and the global library's entry are one change: all or nothing.
    if (db.InTransaction()) db.Commit();
    const QString lieu = QStringLiteral("addLibrary");
    const int id = projet::idSuivant(db, projet::Compteur::Bibliotheque);
    if (id <= 0)
        return erreurs::ecritureRefusee(db, projet::echecSansId(db, projet::Compteur::Bibliotheque), lieu);
    const auto [categorie, nom] = categorieOuverte();
    std::vector<fw::PreparedStatement::Arg> args = arguments(id, valeurs);
    args.emplace_back(fw::Variant(nom));
    auto st = db.Prepare(QStringLiteral("insert into library (id,") + colonnes() + QStringLiteral(",categorie) values (") +
                         marques(int(args.size())) + QStringLiteral(")"));
    if (!st || !st->SQLExecuteWith(args)) return erreurs::ecritureRefusee(db, lieu);
    st.reset();
    fw::Database* globale = etat().dbLibrary.get();
    if (!globale) {
        if (!db.Commit()) return erreurs::ecritureRefusee(db, lieu);
        return repeindreVues();
    }
    // The global entry is committed first, with the note that the project's is due; the project's commit
    // follows. A global write that fails leaves the project as it was; a project commit that fails takes the
    // global entry back; a stop between them is put in step by the next start.
    bool refuse = false;
    const auto commettre = [&db, &refuse] {
        refuse = !db.Commit();
        return !refuse;
    };
    if (!projet::ajouterEntreeGlobale(table, idAnno, categorie, nullptr, commettre, id)) {
        if (refuse) return erreurs::ecritureRefusee(db, lieu);
        db.Rollback();
        erreurs::ecritureRefusee(*globale, lieu);
        return;
    }
    repeindreVues();
}

Temps tempsCollage(double debutDiapo, double suivante, double t)
{
    const double longueur = suivante - debutDiapo;
    double debut = t - debutDiapo;
    if (debut < 0) debut = 0;
    if (debut >= longueur) debut = std::max(0.0, longueur - kDuree);
    return {debut, std::min(debut + kDuree, std::max(debut, longueur))};
}

QString deplacerPoints(const QString& texte, bool bezier, int x, int y)
{
    if (texte.isEmpty()) return texte;
    const QStringList elements = texte.split(QLatin1Char(';'));
    struct Point {
        int x, y;
        QString reste;  // "@offset@offset" of a Bézier vertex
    };
    std::vector<Point> points;
    int minX = std::numeric_limits<int>::max(), minY = std::numeric_limits<int>::max();
    for (const QString& e : elements) {
        const int at = bezier ? int(e.indexOf(QLatin1Char('@'))) : -1;
        const QString p = at >= 0 ? e.left(at) : e;
        const QStringList xy = p.split(QLatin1Char(','));
        Point pt{fw::toInt(fw::Val(xy.value(0))), fw::toInt(fw::Val(xy.value(1))), at >= 0 ? e.mid(at) : QString()};
        minX = std::min(minX, pt.x);
        minY = std::min(minY, pt.y);
        points.push_back(pt);
    }
    QStringList sortie;
    for (const Point& p : points)
        sortie << fw::Str(p.x + x - minX) + QLatin1Char(',') + fw::Str(p.y + y - minY) + p.reste;
    return sortie.join(QLatin1Char(';'));
}

int collerLibrary(int idLibrary, int x, int y)
{
    if (!etatExiste() || !etat().dbProjet || !etat().dbLibrary || idLibrary <= 0) return 0;
    AppState& a = etat();
    fw::Database& db = *a.dbProjet;
    WinGen* w = gen::fenetre();
    const bool sonagramme = a.sonnaAffichage;
    const int diapo = sonagramme ? 0 : gen::diapo();
    if (!sonagramme && diapo <= 0) return 0;
    auto lu = a.dbLibrary->SQLSelect(QStringLiteral("select ") + colonnes() +
                                     QStringLiteral(",numFichier from library where id=") + fw::Str(idLibrary));
    if (!lu || lu->EOF_()) return 0;
    std::vector<fw::Variant> valeurs;
    for (int i = 1; i <= 45; ++i) valeurs.push_back(lu->IdxField(i).Value());
    const QString numFichier = lu->IdxField(46).StringValue();
    lu.reset();
    // Value k - 2 holds column k of the annotation record.
    const auto colonne = [&valeurs](int k) -> fw::Variant& { return valeurs[std::size_t(k - 2)]; };
    const QString type = colonne(10).StringValue();

    // From the play position for 5 s; on a slide within it and relative to it.
    const double t = objetsTemps::tempsLecture();
    Temps temps{t, t + kDuree};
    int zoom = 50;
    if (sonagramme) {
        if (a.dureeMax > t) temps.fin = std::min(temps.fin, a.dureeMax);
    } else {
        double s = 0;
        if (auto d = db.SQLSelect(QStringLiteral("select debut,zoom from diapositives where id=") + fw::Str(diapo));
            d && !d->EOF_()) {
            s = d->IdxField(1).DoubleValue();
            zoom = d->IdxField(2).IntegerValue();
        }
        double n = a.dureeMax;
        if (auto d = db.SQLSelect(QStringLiteral("select debut from diapositives where debut>") + fw::Str(s + 0.1) +
                                  QStringLiteral(" order by debut ASC"));
            d && !d->EOF_())
            n = d->IdxField(1).DoubleValue();
        temps = tempsCollage(s, n, t);
    }
    const int lw = colonne(6).IntegerValue(), lh = colonne(7).IntegerValue();
    colonne(4) = fw::Variant(x);
    colonne(5) = fw::Variant(y);
    colonne(8) = fw::Variant(temps.debut);
    colonne(9) = fw::Variant(temps.fin);
    colonne(26) = fw::Variant(sonagramme ? -1.0 : 0.0);
    colonne(41) = fw::Variant(x + lw);
    colonne(43) = fw::Variant(y + lh);
    colonne(42) = fw::Variant(0);

    // The rows of the paste are one change, whole or rolled back whole: what the program left pending first.
    if (db.InTransaction()) db.Commit();
    const QString lieu = QStringLiteral("collerLibrary");
    int image = 0, imageProjet = 0;
    if (fw::textEquals(type, QStringLiteral("image"))) {
        const QString cle = LibraryStore::cleImage(numFichier, colonne(27).IntegerValue());
        const fw::FolderItem dossier = LibraryStore::dossierImages(a.dossierDonnees);
        const std::filesystem::path fichier =
            dossier.path().empty() ? std::filesystem::path() : fw::resolveInside(dossier.path(), cle + QStringLiteral(".pct"));
        // Read to check it, and held by the table as the project's other pictures (the annotation shows it at
        // once); its file copied as it is.
        PictureRef pic;
        if (!fichier.empty()) pic = fw::Picture::Open(QString::fromStdString(fichier.string()));
        if (!pic) {
            // Named by its file: a key that leads out of the folder is named where it would have been.
            const fw::FolderItem f = fichier.empty() ? fw::FolderItem() : fw::FolderItem(fichier);
            a.messageAlert(erreurs::message(tradErreurs::TimageBibliothequeIllisible(),
                                            fichier.empty() ? erreurs::cheminDans(dossier, cle + QStringLiteral(".pct"))
                                                            : f.AbsolutePath(),
                                            erreurs::raisonImage(f)),
                           QStringLiteral("(App.collerLibrary)"), 0);
        }
        else if ((imageProjet = image = creation::copierImageProjet(fichier, cle + QStringLiteral(".pct"), pic)) <= 0) {
            db.Rollback();
            return 0;
        }
    }
    // A mask gets a picture of its own: sharing a slot, one would show the other's cut.
    if (fw::textEquals(type, QStringLiteral("note")) &&
        (image = projet::idSuivant(db, projet::Compteur::Masques)) <= 0)
        return editionAnno::collageRefuse(db, projet::echecSansId(db, projet::Compteur::Masques), lieu, 0);
    colonne(27) = fw::Variant(image);

    // Point lists move with the drop point; the window keeps their points as they were in the entry.
    const bool polygone = fw::textEquals(type, QStringLiteral("polygone")) || fw::textEquals(type, QStringLiteral("dessin"));
    const bool bezier = fw::textEquals(type, QStringLiteral("bezier"));
    if ((polygone || bezier) && w) {
        const QStringList pts = colonne(33).StringValue().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        std::vector<int> xs, ys;
        for (const QString& p : pts) {
            const QStringList xy = p.section(QLatin1Char('@'), 0, 0).split(QLatin1Char(','));
            xs.push_back(fw::toInt(fw::Val(xy.value(0))));
            ys.push_back(fw::toInt(fw::Val(xy.value(1))));
        }
        if (polygone) {
            w->polygoneNbrPoints = int(pts.size()) - 1;
            w->polygoneTableXOrigine = xs;
            w->polygoneTableYOrigine = ys;
            w->polygoneClick = true;
        } else {
            w->bezierNbrPoints = int(pts.size()) - 1;
            w->bezierTableXOrigine = xs;
            w->bezierTableYOrigine = ys;
            w->bezierClick = true;
        }
        colonne(33) = fw::Variant(deplacerPoints(colonne(33).StringValue(), bezier, x, y));
    }

    const int id = projet::idSuivant(db, projet::Compteur::Annotations);
    if (id <= 0)
        return editionAnno::collageRefuse(db, projet::echecSansId(db, projet::Compteur::Annotations), lieu, 0,
                                          imageProjet);
    const QString table = editionAnno::tableCourante();
    const std::vector<fw::PreparedStatement::Arg> args = arguments(id, valeurs);
    auto st = db.Prepare(QStringLiteral("insert into ") + table + QStringLiteral(" (id,") + colonnes() +
                         QStringLiteral(") values (") + marques(int(args.size())) + QStringLiteral(")"));
    if (!st->SQLExecuteWith(args)) return editionAnno::collageRefuse(db, lieu, 0, imageProjet);
    if (!creation::CreationAnnoEspace(id)) return editionAnno::collageRefuse(db, lieu, id, imageProjet);
    if (!lignes::charger(table, id, dict::aProprietes, diapo))
        return editionAnno::collageRefuse(db, lieu, id, imageProjet, lignes::raisonAbsente(table));
    if (!db.Commit()) return editionAnno::collageRefuse(db, lieu, id, imageProjet);
    dict::annoListe.push_back(id);
    dict::createAnno(diapo, id, sonagramme ? 50 : zoom, false, false, -1, -1, -1);
    dict::listeAnno(t, diapo, -1);
    historique::addHistorique();
    if ((w = gen::fenetre())) {
        gen::nouvelleSelection();
        w->annoSelect = id;
        w->AffproprAnnotations(id);
        objetsTemps::amorcerGlisser(w->annoSelectPositionNew, x, y, x, y);
        w->redessincPlan = true;
    }
    gen::selectionChangee();
    gen::repeindre(sonagramme ? "cSonagramme" : "cPlan");
    gen::repeindre("cScenario");
    return id;
}

void importBiblio(const QString& paquet)
{
    if (!etatExiste() || !etat().dbProjet) return;
    AppState& a = etat();
    fw::FolderItem dossier;
    if (paquet.isEmpty()) {
        fw::SelectFolderDialog d;
        d.InitialDirectory = fw::SpecialFolder::Desktop().path();
        d.PromptText = tradWinOpen::TchoixFichier();
        d.Title = tradWinOpen::TouvrirProjet();
        const auto choisi = d.ShowModal();
        if (!choisi) return;
        dossier = *choisi;
    } else {
        dossier = fw::FolderItem(paquet);
    }
    const fw::FolderItem fichier = fw::itemInside(dossier, QStringLiteral("base"));
    // The open project's own library is its library already.
    if (fichier.IsValid() && fichier.NativePath() == a.CheminProjet.Child(QStringLiteral("base")).NativePath()) return;
    fw::Database autre(fichier.path());
    std::unique_ptr<fw::RecordSet> rs;
    if (fichier.IsValid() && fichier.Exists() && autre.Connect())
        rs = autre.SQLSelect(QStringLiteral("select ") + colonnes() + QStringLiteral(" from library"));
    if (!rs) {
        // The file and what is wrong with it, as every damaged file is named.
        const bool connectee = autre.IsConnected();
        QString raison = erreurs::raisonBase(fichier, autre, connectee);
        if (raison.isEmpty()) raison = erreurs::raisonSelection(autre, QStringLiteral("library"));
        fw::MsgBox(erreurs::message(tradMenuWinGen::Timport2(), erreurs::cheminBase(dossier), raison), 16);
        return;
    }
    // The entries first; their pictures are checked and copied one an entry in the run below.
    std::vector<std::vector<fw::Variant>> entrees;
    for (; !rs->EOF_(); rs->MoveNext()) {
        std::vector<fw::Variant> valeurs;
        for (int i = 1; i <= 45; ++i) valeurs.push_back(rs->IdxField(i).Value());
        valeurs[40] = fw::Variant(0);  // fonction
        entrees.push_back(std::move(valeurs));
    }
    rs.reset();
    const auto estImage = [](const std::vector<fw::Variant>& v) {
        return fw::textEquals(v[8].StringValue(), QStringLiteral("image"));
    };
    const int n = int(entrees.size());
    const int nImages = int(std::count_if(entrees.begin(), entrees.end(), estImage));

    // The entries, their pictures and the counters are one change: all of them or none.
    fw::Database& db = *a.dbProjet;
    if (db.InTransaction()) db.Commit();
    const QString lieu = QStringLiteral("importBiblio");
    std::vector<int> stockees;  // the project pictures stored for the import, taken back with it
    const auto annuler = [&stockees] {
        for (int p : stockees) editionAnno::oublierImageProjet(p);
    };
    QStringList manquantes;  // the pictures that did not open
    if (n > 0) {
        const int premier = projet::idSuivant(db, projet::Compteur::Bibliotheque, n);
        if (premier <= 0)
            return erreurs::ecritureRefusee(db, projet::echecSansId(db, projet::Compteur::Bibliotheque, n),
                                                   lieu);
        const int premiereImage = nImages > 0 ? projet::idSuivant(db, projet::Compteur::Images, nImages) : 0;
        if (nImages > 0 && premiereImage <= 0)
            return erreurs::ecritureRefusee(db, projet::echecSansId(db, projet::Compteur::Images, nImages), lieu);
        auto st = db.Prepare(QStringLiteral("insert into library (id,") + colonnes() +
                             QStringLiteral(",categorie) values (") + marques(47) + QStringLiteral(")"));
        // One entry a step, the program answering between steps, its wait window telling how far it is; a stop
        // (the window's button or Escape, the program's end, the project's close) leaves the project as it was.
        // What a failure has to tell waits for the window to go: a box during the run would take no answer.
        std::function<void()> echec;
        bool arret = false, rate = false;
        {
            struct Attente {
                WinAttente& w = WinAttente::instance();
                ~Attente() { if (WinAttente::isOpen()) WinAttente::instance().Close(); }
            } attente;
            attente.w.avecArret(n);
            attente.w.StaticText1.setText(enCours(0, n));
            attente.w.Show();
            attente.w.UpdateNow();
            fw::StoppableRun run(attente.w, attente.w.PushButton1, tradGeneral::Tarreter());
            int image = premiereImage;
            for (int k = 0; k < n; ++k) {
                if (!run.keepGoing()) {
                    arret = true;
                    break;
                }
                std::vector<fw::Variant>& valeurs = entrees[std::size_t(k)];
                if (estImage(valeurs)) {
                    const int source = valeurs[25].IntegerValue();
                    const fw::FolderItem f =
                        fw::itemInside(dossier, QStringLiteral("IMAGES/") + fw::Str(source) + QStringLiteral(".pct"));
                    // Decoded whole once to check it, then let go: the file is copied as it is and read when drawn.
                    // The entry is kept without a picture when it does not open: the number is the other project's.
                    // Named by its file and what is wrong with it, once the run is over.
                    if (const QString raison = erreurs::raisonImage(f); !f.IsValid() || !raison.isEmpty()) {
                        const QString cle = QStringLiteral("IMAGES/") + fw::Str(source) + QStringLiteral(".pct");
                        manquantes << erreurs::message(tradErreurs::TimagesBibliothequeModifiees(),
                                                       f.IsValid() ? f.AbsolutePath() : erreurs::cheminDans(dossier, cle),
                                                       raison);
                        valeurs[25] = fw::Variant(0);
                    } else if (creation::copierImageProjet(image, f.path(), fw::Str(source) + QStringLiteral(".pct"),
                                                           nullptr, &echec)) {
                        stockees.push_back(image);
                        valeurs[25] = fw::Variant(image++);
                    } else {
                        rate = true;
                        break;
                    }
                }
                std::vector<fw::PreparedStatement::Arg> args = arguments(premier + k, valeurs);
                args.emplace_back(fw::Variant(QStringLiteral("0")));
                if (!st || !st->SQLExecuteWith(args)) {
                    const erreurs::EchecBase e = erreurs::echecDe(db);
                    echec = [&db, e, lieu] { erreurs::ecritureRefusee(db, e, lieu); };
                    rate = true;
                    break;
                }
                attente.w.ProgressBar1.setValue(k + 1);
                attente.w.StaticText1.setText(enCours(k + 1, n));
            }
        }
        st.reset();
        if (arret || rate) {
            db.Rollback();
            annuler();
            if (echec) echec();
            return;
        }
        if (!db.Commit()) {
            annuler();
            return erreurs::ecritureRefusee(db, lieu);
        }
    }
    for (const QString& m : manquantes) a.messageAlert(m, QStringLiteral("(App.importBiblio)"), 0);
    gen::setPagePanel1(4);
}

}  // namespace biblio
