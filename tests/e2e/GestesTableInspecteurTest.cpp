// The inspector's controls held while something else happens, as a table built from the pages themselves: every
// page an object shows (a slide, a marker, a cursor, a rectangle's tabs, a function, a media item) is walked for
// its controls shown and enabled, one of each kind (slider, arrows, check box, radio button, pop-up, colour
// well), each held by the mouse and by a key through the X server while a command comes (playback crossing into
// the next slide, Ctrl+D, Ctrl+U, Delete, Ctrl+Z, Ctrl+R, a click on another object). The whole base is read with
// sqlite3 before the gesture, once it has changed its object, after the command and after the release: before the
// command and after it, nothing but the object the page showed as the gesture began changes; the gesture before
// the command, the command and the rest of the gesture are a step each (a crossing or a click takes none, the
// whole hold one); then Ctrl+Z walks the steps back to the base as it was, Ctrl+R forth again, and Ctrl+Z back,
// each state read with sqlite3. Delete on a page whose object it does not delete (the slide shown by a click on
// the plan's corner) takes no step; Ctrl+Z or Ctrl+R over a box or a radio button held, which write at their
// release, walk the project's own steps and the release brings nothing back; the command's keys over an open
// pop-up or the colour picker do nothing, and the choice lands on the object alone. The rows are shared between
// children by command (ORVTEST_COMMANDES), so that one X server's run stays short.

#include "EnfantProgramme.h"
#include "BaseAttendue.h"
#include "EnfantSousX.h"
#include "ImagesDeFond.h"
#include "CadencePalette.h"
#include "TourDeTab.h"

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"

#include "controls/SmartColorWell.h"
#include "controls/SuperSlider.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/Historique.h"
#include "model/dict.h"

#include "framework/media/Movie.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Gesture.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/UpDownArrows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

// Where the second slide starts; a row with playback starts it a little before.
constexpr double kDeuxieme = 6.0;
constexpr double kAvantDeuxieme = kDeuxieme - 1.2;

fs::path paquet() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Table.orvalune"; }

// What a row found wrong, said at once and kept for the child's summary.
QStringList& echecs()
{
    static QStringList e;
    return e;
}
int echec(int code, const QString& quoi)
{
    echecs() << quoi;
    return orvtest::x::echec(code, quoi);
}

// ---- The base as sqlite3 reads it: each table's rows by their first column.

using Lignes = std::map<QString, QString>;  // « table|id » → the row's values
struct Base {
    Lignes lignes;
    bool lue = false;
    bool operator==(const Base& b) const { return lue && b.lue && lignes == b.lignes; }
    bool operator!=(const Base& b) const { return !(*this == b); }
};

QStringList lignesSqlite(const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {orvtest::q(paquet() / "base"), sql});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {QStringLiteral("\x01")};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

Base lireBase()
{
    Base b;
    std::map<QString, QStringList> colonnes;
    for (const QString& l : lignesSqlite(QStringLiteral("select m.name||char(31)||p.name from sqlite_master m join "
                                                        "pragma_table_info(m.name) p where m.type='table' order by m.name,p.cid"))) {
        const QStringList t = l.split(QChar(31));
        if (t.size() != 2) return b;
        colonnes[t[0]] << t[1];
    }
    QStringList selects;
    for (const auto& [table, cols] : colonnes) {
        QStringList valeurs;
        for (const QString& c : cols) valeurs << QStringLiteral("quote(\"%1\")").arg(c);
        selects << QStringLiteral("select '%1'||char(31)||quote(\"%2\")||char(31)||replace(%3,char(10),'\\n') from \"%1\"")
                       .arg(table, cols.front(), valeurs.join(QStringLiteral("||char(30)||")));
    }
    if (selects.isEmpty()) return b;
    for (const QString& l : lignesSqlite(selects.join(QStringLiteral(" union all ")))) {
        const QStringList t = l.split(QChar(31));
        if (t.size() != 3) return b;
        QString& ligne = b.lignes[t[0] + '|' + t[1]];
        // Rows sharing their first column are kept together, in an order of their own.
        ligne = ligne.isEmpty() ? t[2] : QStringList{ligne, t[2]}.join('\n');
    }
    b.lue = true;
    return b;
}

// The rows where `a` and `b` differ.
std::set<QString> ecarts(const Base& a, const Base& b)
{
    std::set<QString> e;
    for (const auto& [cle, v] : a.lignes)
        if (auto i = b.lignes.find(cle); i == b.lignes.end() || i->second != v) e.insert(cle);
    for (const auto& [cle, v] : b.lignes)
        if (!a.lignes.count(cle)) e.insert(cle);
    return e;
}

// Whether the rows in `e` are all among `o`.
bool dans(const std::set<QString>& e, const QStringList& o)
{
    return std::all_of(e.begin(), e.end(), [&](const QString& k) { return o.contains(k); });
}

QString dire(const std::set<QString>& e)
{
    QStringList l(e.begin(), e.end());
    return l.join(QStringLiteral(", "));
}

// ---- The objects and their pages.

struct Objet {
    QString nom;
    std::function<QStringList()> lignes;  // its rows, « table|id », its own first
    std::function<bool(WinGen&)> montrer;
    std::vector<int> pages;  // the pages it shows, their tabs included
    bool supprime = true;    // Delete with its page shown deletes it, else nothing
};

enum class Genre { Curseur, Fleches, Case, Radio, Popup, Puits };
const char* nomDe(Genre g)
{
    switch (g) {
    case Genre::Curseur: return "slider";
    case Genre::Fleches: return "arrows";
    case Genre::Case: return "check box";
    case Genre::Radio: return "radio button";
    case Genre::Popup: return "pop-up";
    case Genre::Puits: return "colour well";
    }
    return "";
}

std::optional<Genre> genreDe(fw::Control* c)
{
    if (dynamic_cast<SuperSlider*>(c)) return Genre::Curseur;
    if (dynamic_cast<fw::UpDownArrows*>(c)) return Genre::Fleches;
    if (dynamic_cast<fw::CheckBox*>(c)) return Genre::Case;
    if (auto* r = dynamic_cast<fw::RadioButton*>(c)) return r->Value() ? std::nullopt : std::optional(Genre::Radio);
    if (auto* m = dynamic_cast<fw::PopupMenu*>(c)) {
        // A pop-up whose rows open a window (« Nouveau calque… ») is a command, not a value held.
        bool choix = m->combo() && m->ListCount() > 1;
        for (int i = 0; choix && i < m->ListCount(); ++i) {
            const QString t = m->combo()->itemText(i);
            choix = !t.isEmpty() && t != QLatin1String("-") && !t.endsWith(QChar(0x2026)) && !t.endsWith(QLatin1String("..."));
        }
        return choix ? std::optional(Genre::Popup) : std::nullopt;
    }
    if (dynamic_cast<SmartColorWell*>(c)) return Genre::Puits;
    return std::nullopt;
}

int pageDe(const fw::Control& c, const fw::Control& panneau)
{
    for (const fw::Control* x = &c; x->Parent(); x = x->Parent())
        if (x->Parent() == &panneau) return x->PanelIndex();
    return -1;
}

// The first control of each kind the page shows enabled, in the window's order.
std::map<Genre, fw::Control*> controlesDe(WinGen& g, int page)
{
    std::map<Genre, fw::Control*> trouves;
    for (int i = 0; i < g.ControlCount(); ++i) {
        fw::Control* c = g.Control(i);
        if (pageDe(*c, g.inspecteur.PagePanel1) != page || !c->isShown() || !c->isEffectivelyEnabled()) continue;
        if (const auto genre = genreDe(c); genre && !trouves.count(*genre)) trouves[*genre] = c;
    }
    return trouves;
}

enum class Commande { Lecture, NouvelleDiapo, NouveauCurseur, Supprimer, Annuler, Retablir, Clic };
const char* nomDe(Commande c)
{
    switch (c) {
    case Commande::Lecture: return "playback crossing";
    case Commande::NouvelleDiapo: return "Ctrl+D";
    case Commande::NouveauCurseur: return "Ctrl+U";
    case Commande::Supprimer: return "Delete";
    case Commande::Annuler: return "Ctrl+Z";
    case Commande::Retablir: return "Ctrl+R";
    case Commande::Clic: return "a click on another object";
    }
    return "";
}

void xdotool(const QStringList& args) { QProcess::execute("xdotool", args); }
void pousserX(QPoint p) { xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "mousedown", "1"}); }
void bougerX(QPoint p) { xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())}); }
void lacherX() { xdotool({"mouseup", "1"}); }

QPoint surPiste(SuperSlider& s, double f)
{
    return pointX(s.widget(), QPoint(int(s.thumbCentre(int(s.Minimum + f * (s.Maximum - s.Minimum)))), s.Height() / 2));
}

struct Projet {
    int diapo = 0, suivante = 0, curseur = 0, marqueur = 0, rectangle = 0, fonction = 0, media = 0;
};

// The project made from a tone through the start window: a second slide, two background pictures (the first on
// every slide, shown), a marker, a cursor, a rectangle, a cadence and a media item on the first slide.
int preparer(Projet& p)
{
    if (const int code = deuxDiaposAvecImagesDeFond(paquet(), kDeuxieme)) return code;
    WinGen& g = WinGen::instance();
    p.diapo = dict::diapoListe.front();
    p.suivante = dict::diapoListe.back();
    app().m->Time(0.2);
    g.MdiapoEnCours();
    objetsTemps::addmarqueur();
    p.marqueur = dict::marqueurListe.back();
    objetsTemps::addCurseur(0.2, 100, 100);
    p.curseur = dict::curseurListe.back();
    const double z = g.facteurZoom();
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    if (fw::deliverDrop(g.cPlan, outil, int(std::ceil(100 * z)), int(std::ceil(80 * z))) < 0 || g.annoSelect <= 0)
        return echec(2, "no rectangle");
    p.rectangle = g.annoSelect;
    orvtest::cadenceDepuisLaPalette(int(300 * z), int(200 * z), p.fonction);
    if (p.fonction <= 0) return echec(2, "no function");
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(paquet().parent_path() / "ton.wav"));
    fw::DragItem media;
    media.setRawData(QStringLiteral("creationAnno"), "12");
    if (fw::deliverDrop(g.cPlan, media, int(400 * z), int(300 * z)) < 0) return echec(2, "no media item dropped");
    p.media = orvtest::valeurProjet("select id from multimedia").toInt();
    if (p.media <= 0) return echec(2, "no media item");
    return 0;
}

std::vector<Objet> objets(const Projet& p)
{
    const auto sur = [](WinGen& g, int page) { return orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == page; }, 20s); };
    return {
        {"slide", [&p] { return QStringList{QStringLiteral("diapositives|%1").arg(p.diapo)}; },
         [&p](WinGen& g) {
             // As a click on the plan's bare corner shows it.
             return clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40)) &&
                    orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 5 && g.pagesTemps.diapoAffichee == p.diapo; }, 20s);
         },
         {5},
         false},
        {"marker", [&p] { return QStringList{QStringLiteral("marqueurs|%1").arg(p.marqueur)}; },
         [&p, sur](WinGen& g) {
             // As a click on it in the time line chooses it: Delete then deletes it.
             g.marqueur = g.marqueurClic = p.marqueur;
             g.AffProprMarqueurs(p.marqueur);
             return sur(g, 6);
         },
         {6}},
        {"function", [&p] {
             // And the style row its page shows.
             return QStringList{QStringLiteral("fonctions|%1").arg(p.fonction),
                                QStringLiteral("fonctionGlobale|%1").arg(WinGen::instance().fonctionGlobaleClic)};
         },
         [&p, sur](WinGen& g) {
             g.fonctionSelect = p.fonction;
             g.AffproprFonctions(p.fonction, false);
             return sur(g, 7);
         },
         {7}},
        {"cursor", [&p] { return QStringList{QStringLiteral("curseur|%1").arg(p.curseur)}; },
         [&p, sur](WinGen& g) {
             g.curseurSelect = p.curseur;
             g.AffProprCurseur(p.curseur);
             return sur(g, 8);
         },
         {8}},
        {"rectangle", [&p] { return QStringList{QStringLiteral("d%1|%2").arg(p.diapo).arg(p.rectangle)}; },
         [&p, sur](WinGen& g) {
             g.annoSelect = p.rectangle;
             g.AffproprAnnotations(p.rectangle);
             // The tab shown stays where it is one of the rectangle's.
             return g.manipulateursAnno.affichee.id == p.rectangle && g.inspecteur.PagePanel1.Value() >= 1 &&
                    g.inspecteur.PagePanel1.Value() <= 4;
         },
         {1, 2, 3, 4}},
        {"media item", [&p] { return QStringList{QStringLiteral("multimedia|%1").arg(p.media)}; },
         [&p, sur](WinGen& g) {
             g.multiSelect[0] = p.media;
             g.AffProprMultimedia(p.media);
             return sur(g, 21);
         },
         {21}},
    };
}

QString valeurDe(fw::Control& c)
{
    if (auto* r = dynamic_cast<fw::RadioButton*>(&c)) return r->Value() ? "on" : "off";
    if (auto* b = dynamic_cast<fw::CheckBox*>(&c)) return b->Value() ? "on" : "off";
    if (auto* s = dynamic_cast<SuperSlider*>(&c)) return QString::number(s->value);
    return {};
}

// ---- One row.

// A key of the walk and the state it brings (`exact`: known whole).
struct Etape {
    const char* touche;
    Base base;
    bool exact;
};

struct Rangee {
    const Objet* objet;
    int page;
    Genre genre;
    QString controle;
    int index;
    bool clavier;
    Commande commande;
    QString nom() const
    {
        return QStringLiteral("%1 page %2 %3 %4 held by %5 across %6")
            .arg(objet->nom)
            .arg(page + 1)
            .arg(QString::fromLatin1(nomDe(genre)), controle, clavier ? QStringLiteral("a key") : QStringLiteral("the mouse"),
                 QString::fromLatin1(nomDe(commande)));
    }
};

// Whether the command is one to try over what the control holds open: over an open pop-up or a dialog the
// program's commands wait, and a click elsewhere needs a hand free of the mouse's hold.
bool ouvre(Genre g, bool clavier) { return g == Genre::Puits || (g == Genre::Popup && !clavier); }

bool aEssayer(Genre g, bool clavier, Commande c)
{
    if (c == Commande::Clic) return clavier && !ouvre(g, clavier);
    return true;
}

// A box or a radio button writes at its release: an undo or a redo before it is the project's last step's.
bool ecritALaRelache(Genre g) { return g == Genre::Case || g == Genre::Radio; }

// The command's keys for xdotool, and their old Mac code (the program's key holds are known by it).
std::pair<const char*, int> touchesDe(Commande c)
{
    switch (c) {
    case Commande::NouvelleDiapo: return {"ctrl+d", 0x02};
    case Commande::NouveauCurseur: return {"ctrl+u", 0x20};
    case Commande::Supprimer: return {"Delete", 0x75};
    case Commande::Annuler: return {"ctrl+z", 0x06};
    case Commande::Retablir: return {"ctrl+r", 0x0F};
    default: return {nullptr, 0};
    }
}

// The command's keys typed, until the program has read their press and their release.
bool taper(Commande c)
{
    const auto [touches, code] = touchesDe(c);
    const quint64 avant = fw::Keyboard::KeyHold(code);
    toucheX(touches);
    if (!orvtest::runUntil([&] { return fw::Keyboard::KeyHold(code) != avant && !fw::Keyboard::AsyncKeyDown(code); }, 20s))
        return false;
    orvtest::runPosted();
    return true;
}

// Whether the control still changes its object as it is held (a key's repeats, the arrows held): a state read
// meanwhile is not the one its step ends on, only the rest of the base is known of it.
bool enCours(const Rangee& r)
{
    return (r.clavier && r.genre != Genre::Case && r.genre != Genre::Radio) || (!r.clavier && r.genre == Genre::Fleches);
}

// Rows that fail on this build, left out of the run and told until they are mended: what each shows is in the
// comment beside it.
const QStringList kConnues = {
};

class Table {
public:
    Table(WinGen& g, const Projet& p) : g_(g), p_(p) {}

    int jouer(const Rangee& r)
    {
        ici_ = r.nom();
        static QElapsedTimer montre;
        std::fprintf(stderr, "row: %s (%lld ms)\n", qPrintable(ici_), montre.isValid() ? montre.restart() : (montre.start(), 0LL));
        const bool lecture = r.commande == Commande::Lecture;
        if (const int code = montrer(r, lecture ? kAvantDeuxieme : 1.0)) return code;
        fw::Control* c = g_.control(r.controle, r.index);
        // Of a group of radio buttons, one not chosen as the page shows them now.
        if (auto* radio = dynamic_cast<fw::RadioButton*>(c); radio && radio->Value())
            for (int i = 0; i < 8; ++i)
                if (auto* autre = dynamic_cast<fw::RadioButton*>(g_.control(r.controle, i)); autre && !autre->Value()) c = autre;
        if (!c || !c->isShown() || !c->isEffectivelyEnabled()) return echec(3, ici_ + ": the control is not shown enabled");
        g_.SetFocus();
        if (r.clavier && !tabJusqua(c->widget())) return echec(3, ici_ + ": no Tab reaches the control");
        const QStringList o = r.objet->lignes();
        const Base s0 = lireBase();
        if (!s0.lue) return echec(3, ici_ + ": the base was not read");
        const int pas = app().historiquePosition;
        pasAuDebut_ = pas;
        const bool retablir = historique::retablirPossible();
        if (lecture && !choisirLecture(true)) return 3;
        if (r.clavier && QApplication::focusWidget() != c->widget() && !tabJusqua(c->widget()))
            return echec(3, ici_ + ": the keyboard left the control");
        if (lecture && passee()) return echec(3, ici_ + ": playback crossed before the gesture began");

        // The gesture begun, until it has changed its object where it changes it as it goes.
        if (const int code = commencer(r, *c, s0, o)) return code;
        const Base s1 = lireBase();
        if (const auto e = ecarts(s0, s1); !dans(e, o))
            return relacher(r, echec(4, ici_ + ": the gesture changed " + dire(e) + ", not only " + o.join(' ')));

        // The command in its middle, until it has done its work.
        if (const int code = commander(r, s0, s1, retablir)) return relacher(r, code);
        const Base s2 = lireBase();
        // Over an open pop-up or the picker the command's keys are the pop-up's: they do nothing.
        const bool surOuvert = ouvre(r.genre, r.clavier) && r.commande != Commande::Lecture;
        const bool coupe = (r.commande == Commande::Annuler || r.commande == Commande::Retablir) && !surOuvert;

        // The rest of the gesture and its end.
        if (const int code = finir(r, *c, s2, o, coupe)) return code;
        const Base s3 = lireBase();
        if (const auto e = ecarts(s2, s3); !(e.empty() || (dans(e, o) && !coupe && std::all_of(e.begin(), e.end(), [&](const QString& k) {
                                                  return s2.lignes.count(k) > 0;
                                              }))))
            return echec(4, ici_ + ": after the command the gesture changed " + dire(e) + (coupe ? "" : QString(", not only " + o.join(' '))));
        if (lecture && !choisirLecture(false)) return 3;

        // The steps it made, in order.
        // A state read while the control still changes its object (a key's repeats, the arrows held) is not the
        // one its step ends on: only the rest of the base is known of it.
        const bool avantExact = !enCours(r);
        const bool apresExact = !(!r.clavier && r.genre == Genre::Fleches && !coupe);
        std::vector<Etape> etats{{"", s0, true}};
        const auto pousser = [&etats](const Base& b, bool exact) {
            if (b != etats.back().base) etats.push_back({"", b, exact});
        };
        const auto pasFaits = [&](int n) {
            return app().historiquePosition == pas + n
                       ? 0
                       : echec(4, ici_ + QStringLiteral(": %1 undo steps, not %2").arg(app().historiquePosition - pas).arg(n));
        };
        switch (surOuvert ? Commande::Lecture : r.commande) {
        case Commande::Annuler:
            if (ecritALaRelache(r.genre)) {
                // The project's last step taken back, and the release brings it back no more.
                if (const int code = pasFaits(-1)) return code;
                return parcourir({{"ctrl+r", s0, true}, {"ctrl+z", s2, true}, {"ctrl+r", s0, true}}, o);
            }
            if (s1 == s0) return echec(3, ici_ + ": the gesture wrote nothing before Ctrl+Z");
            if (s2 != s0) return echec(4, ici_ + ": Ctrl+Z did not take the gesture back: " + dire(ecarts(s0, s2)));
            // Redone, then undone again.
            return parcourir({{"ctrl+r", s1, avantExact}, {"ctrl+z", s0, true}}, o);
        case Commande::Retablir:
            if (ecritALaRelache(r.genre)) {
                // The project's next step redone, and nothing more at the release.
                if (const int code = pasFaits(1)) return code;
                return parcourir({{"ctrl+z", s0, true}, {"ctrl+r", s2, true}, {"ctrl+z", s0, true}}, o);
            }
            [[fallthrough]];
        case Commande::Lecture:
        case Commande::Clic:
            // A crossing takes no step: the whole hold is one; a click ends a key's hold; Ctrl+R, with nothing left
            // to redo once the gesture's step is taken, and Delete deleting nothing take none either and the rest
            // joins it. A pop-up or the picker is one step, whatever was typed over it.
            pousser(s3, true);
            break;
        case Commande::Supprimer:
            if (!r.objet->supprime) {
                pousser(s3, true);
                break;
            }
            [[fallthrough]];
        default:
            pousser(s1, avantExact);
            pousser(s2, apresExact);
            pousser(s3, true);
            break;
        }
        // A button pressed by its key and a click elsewhere before its release: the press is cancelled, as when
        // the keyboard leaves the button, and nothing is written at all.
        // So it is with Delete deleting nothing.
        const bool annulee = (r.commande == Commande::Clic || (r.commande == Commande::Supprimer && !r.objet->supprime && r.clavier)) &&
                             ecritALaRelache(r.genre);
        if (etats.size() < 2 && !(annulee && app().historiquePosition == pas))
            return echec(3, ici_ + QStringLiteral(": nothing written (the control shows %1)").arg(valeurDe(*c)));
        if (const int code = pasFaits(int(etats.size()) - 1)) return code;
        std::vector<Etape> pasApres;
        for (std::size_t i = etats.size() - 1; i-- > 0;) pasApres.push_back({"ctrl+z", etats[i].base, etats[i].exact});
        for (std::size_t i = 1; i < etats.size(); ++i) pasApres.push_back({"ctrl+r", etats[i].base, etats[i].exact});
        for (std::size_t i = etats.size() - 1; i-- > 0;) pasApres.push_back({"ctrl+z", etats[i].base, etats[i].exact});
        return parcourir(pasApres, o);
    }

    // After a row that failed: its steps taken back, so that the next row finds the project as it was.
    void remettre()
    {
        g_.SetFocus();
        for (int n = 0; n < 10 && app().historiquePosition > pasAuDebut_; ++n) {
            const int avant = app().historiquePosition;
            toucheX("ctrl+z");
            if (!orvtest::runUntil([&] { return app().historiquePosition < avant; }, 10s)) break;
        }
    }

private:
    bool passee() const { return g_.diapo != p_.diapo; }

    int montrer(const Rangee& r, double temps)
    {
        app().m->Time(temps);
        g_.MdiapoEnCours();
        if (g_.diapo != p_.diapo) return echec(3, ici_ + ": not on the first slide");
        gen::nouvelleSelection();
        if (!r.objet->montrer(g_)) return echec(3, ici_ + ": the object's page is not shown");
        if (g_.inspecteur.PagePanel1.Value() != r.page) {
            // The object's other tab, as its bar brings it forward.
            gen::setPagePanel1(r.page);
            if (!orvtest::runPosted() || g_.inspecteur.PagePanel1.Value() != r.page) return echec(3, ici_ + ": the page is not shown");
        }
        return 0;
    }

    bool choisirLecture(bool jouer)
    {
        if (!choisirX(jouer ? "Mlecture" : "Mstop") || !orvtest::runUntil([&] { return g_.lecture == jouer; }, 20s)) {
            echec(3, ici_ + (jouer ? ": Lecture did not play" : ": playback did not stop"));
            return false;
        }
        return true;
    }

    // Waits for the base to leave `avant` on the object's row.
    bool change(const Base& avant, const QStringList& o, std::chrono::milliseconds delai = 20s)
    {
        return orvtest::runUntil([&] {
            const auto e = ecarts(avant, lireBase());
            return std::any_of(o.begin(), o.end(), [&](const QString& k) { return e.count(k) > 0; });
        }, delai);
    }

    static const char* toucheDe(Genre g, bool monte)
    {
        switch (g) {
        case Genre::Curseur: return monte ? "Right" : "Left";
        case Genre::Fleches: return monte ? "Up" : "Down";
        case Genre::Popup: return monte ? "Down" : "Up";
        default: return "space";
        }
    }

    int commencer(const Rangee& r, fw::Control& c, const Base& s0, const QStringList& o)
    {
        if (r.genre == Genre::Puits) return puits(r, c);
        if (auto* f = dynamic_cast<fw::UpDownArrows*>(&c)) choisirSecondes(*f);
        if (r.clavier) {
            bool monte = true;
            // Towards the far end of the track: Right lowers a reversed slider.
            if (auto* s = dynamic_cast<SuperSlider*>(&c)) monte = (s->value < (s->Minimum + s->Maximum) / 2) != s->reverseDirection;
            if (auto* m = dynamic_cast<fw::PopupMenu*>(&c)) monte = m->ListIndex() < m->ListCount() - 1;
            touche_ = toucheDe(r.genre, monte);
            xdotool({"keydown", touche_});
            if (r.genre == Genre::Case || r.genre == Genre::Radio) {
                if (!orvtest::runUntil([&] { return fw::Gesture::control() == &c; }, 20s)) return relacher(r, echec(3, ici_ + ": the key reached no gesture"));
                return 0;
            }
            if (!change(s0, o)) {
                QWidget* f = QApplication::focusWidget();
                return relacher(r, echec(3, ici_ + QStringLiteral(": the held key wrote nothing (page %1, the keyboard on %2)")
                                                       .arg(g_.inspecteur.PagePanel1.Value())
                                                       .arg(f ? f->objectName() : QStringLiteral("nothing"))));
            }
            return 0;
        }
        switch (r.genre) {
        case Genre::Curseur: {
            auto& s = static_cast<SuperSlider&>(c);
            const bool haut = s.value < (s.Minimum + s.Maximum) / 2;
            depart_ = haut ? 0.2 : 0.8;
            pousserX(surPiste(s, depart_));
            // The press moves the thumb to where it lands: the state read is the move's, once it has come (a busy
            // machine may hand the move on after the press's write was seen).
            const bool presse = orvtest::runUntil([&] { return s.thumbPressed(); }, 20s);
            orvtest::runPosted();
            const int auPress = s.value;
            bougerX(surPiste(s, haut ? 0.4 : 0.6));
            if (!presse || !orvtest::runUntil([&] { return s.thumbPressed() && s.value != auPress; }, 20s) || !change(s0, o))
                return relacher(r, echec(3, ici_ + QStringLiteral(": the drag wrote nothing (pressed %1, at %2 of %3..%4)")
                                                       .arg(s.thumbPressed())
                                                       .arg(s.value)
                                                       .arg(s.Minimum)
                                                       .arg(s.Maximum)));
            return 0;
        }
        case Genre::Fleches: {
            auto& f = static_cast<fw::UpDownArrows&>(c);
            pousserX(milieuX(f.upButton()));
            if (!change(s0, o)) {
                lacherX();
                // At the top: the other arrow.
                pousserX(milieuX(f.downButton()));
                if (!change(s0, o)) return relacher(r, echec(3, ici_ + ": the arrows stepped nothing"));
            }
            return 0;
        }
        case Genre::Case:
        case Genre::Radio:
            pousserX(pointX(c.widget(), QPoint(8, c.Height() / 2)));
            if (!orvtest::runUntil([&] { return fw::Gesture::control() == &c; }, 20s)) return relacher(r, echec(3, ici_ + ": the press reached no gesture"));
            return 0;
        case Genre::Popup: {
            QComboBox* combo = static_cast<fw::PopupMenu&>(c).combo();
            if (!clicSur(combo) || !orvtest::runUntil([&] { return combo->view()->isVisible() && combo->view()->window()->windowHandle() &&
                                                                  combo->view()->window()->windowHandle()->isExposed(); }, 20s))
                return echec(3, ici_ + ": the pop-up did not open");
            return 0;
        }
        case Genre::Puits:
            break;
        }
        return 0;
    }

    // The last figures of the date the arrows step chosen, as a click on them chooses them: the field just left of
    // them.
    void choisirSecondes(fw::UpDownArrows& f)
    {
        const QRect fleches(f.widget()->mapToGlobal(QPoint(0, 0)), f.widget()->size());
        for (int i = 0; i < g_.ControlCount(); ++i) {
            auto* champ = dynamic_cast<fw::EditField*>(g_.Control(i));
            if (!champ || !champ->isShown()) continue;
            const QRect r(champ->widget()->mapToGlobal(QPoint(0, 0)), champ->widget()->size());
            if (r.bottom() < fleches.top() || r.top() > fleches.bottom() || r.right() > fleches.left() + 2 ||
                fleches.left() - r.right() > 30)
                continue;
            // Its last figures, the smallest unit: far from either end of the object's span.
            champ->setSelStart(std::max(0, int(champ->Text().size()) - 2));
            champ->setSelLength(2);
            return;
        }
    }

    // The well's picker runs its own loop from the click (or Space) that opens it: the crossing is waited for and
    // the colour chosen from inside it, as the user does with the picker up.
    int puits(const Rangee& r, fw::Control& c)
    {
        bool fait = false;
        QString rate;
        orvtest::quand([] { return dialogueMontre<QColorDialog>(true) != nullptr; },
                       [&] {
                           if (touche_) xdotool({"keyup", touche_});
                           touche_ = nullptr;
                           if (passee()) rate = QStringLiteral("playback crossed before the picker was up");
                           else if (r.commande == Commande::Lecture && !orvtest::runUntil([&] { return passee(); }, 30s))
                               rate = QStringLiteral("playback did not cross with the picker up");
                           else if (r.commande != Commande::Lecture && !taper(r.commande))
                               rate = QStringLiteral("the program read no keys over the picker");
                           auto* d = dialogueMontre<QColorDialog>(true);
                           if (d) d->setCurrentColor(d->currentColor().green() > 128 ? QColor(200, 20, 90) : QColor(20, 180, 60));
                           toucheX("Return");
                           fait = true;
                       },
                       30s);
        if (r.clavier) {
            touche_ = "space";
            xdotool({"keydown", touche_});
        } else if (!clicSur(c.widget(), QPoint(8, c.Height() / 2))) {
            return echec(3, ici_ + ": no well");
        }
        if (!orvtest::runUntil([&] { return fait && !dialogueMontre() && !fw::Gesture::control(); }, 60s))
            return relacher(r, echec(3, ici_ + ": the picker did not come and go"));
        if (!rate.isEmpty()) return echec(3, ici_ + ": " + rate);
        orvtest::runPosted();
        return 0;
    }

    // On a failure the hold is let go, so that the next child's X server is not left with it.
    int relacher(const Rangee& r, int code)
    {
        if (touche_) xdotool({"keyup", touche_});
        else if (!r.clavier) lacherX();
        touche_ = nullptr;
        return code;
    }

    int commander(const Rangee& r, const Base& s0, const Base& s1, bool retablir)
    {
        const QStringList o = r.objet->lignes();
        // Over the picker they are typed in its loop.
        if (ouvre(r.genre, r.clavier) && r.commande != Commande::Lecture)
            return r.genre == Genre::Puits || taper(r.commande) ? 0 : echec(3, ici_ + ": the program read no keys over the pop-up");
        switch (r.commande) {
        case Commande::Lecture:
            if (!orvtest::runUntil([&] { return passee(); }, 30s)) return echec(3, ici_ + ": playback did not cross into the next slide");
            // Held on a little into the next slide, where it changes as it goes.
            if ((r.clavier && r.genre != Genre::Case && r.genre != Genre::Radio && r.genre != Genre::Puits) ||
                r.genre == Genre::Fleches)
                change(lireBase(), o, 3s);
            return 0;
        case Commande::NouvelleDiapo:
        case Commande::NouveauCurseur: {
            const std::vector<int>& liste = r.commande == Commande::NouvelleDiapo ? dict::diapoListe : dict::curseurListe;
            const std::size_t avant = liste.size();
            toucheX(r.commande == Commande::NouvelleDiapo ? "ctrl+d" : "ctrl+u");
            if (!orvtest::runUntil([&] { return liste.size() == avant + 1; }, 20s)) return echec(3, ici_ + ": the command made nothing");
            return 0;
        }
        case Commande::Supprimer:
            if (!r.objet->supprime) {
                if (!taper(r.commande)) return echec(3, ici_ + ": the program read no Delete");
                if (const Base lu = lireBase(); !lu.lignes.count(o.front()) || !dans(ecarts(s1, lu), o))
                    return echec(4, ici_ + ": Delete changed " + dire(ecarts(s1, lu)));
                return 0;
            }
            toucheX("Delete");
            if (!orvtest::runUntil([&] {
                    const auto e = ecarts(s1, lireBase());
                    return std::any_of(e.begin(), e.end(), [&](const QString& k) { return !o.contains(k) || !lireBase().lignes.count(o.front()); });
                }, 20s))
                return echec(3, ici_ + ": Delete deleted nothing");
            return 0;
        case Commande::Annuler:
            toucheX("ctrl+z");
            if (ecritALaRelache(r.genre)) {
                if (!orvtest::runUntil([&] { return app().historiquePosition == pasAuDebut_ - 1; }, 20s))
                    return echec(4, ici_ + ": Ctrl+Z took back no step");
                orvtest::runPosted();
                return 0;
            }
            if (!orvtest::runUntil([&] { return lireBase() == s0; }, 20s))
                return echec(4, ici_ + ": after Ctrl+Z the base differs from before the gesture on " + dire(ecarts(s0, lireBase())));
            return 0;
        case Commande::Retablir:
            if (!retablir) return echec(3, ici_ + ": nothing to redo before the gesture");
            toucheX("ctrl+r");
            if (ecritALaRelache(r.genre)) {
                if (!orvtest::runUntil([&] { return app().historiquePosition == pasAuDebut_ + 1; }, 20s))
                    return echec(4, ici_ + ": Ctrl+R redid no step");
                orvtest::runPosted();
                return 0;
            }
            // The gesture's step taken first: nothing is left to redo.
            if (!orvtest::runUntil([] { return !historique::retablirPossible(); }, 20s))
                return echec(4, ici_ + ": Ctrl+R left a step to redo over the gesture");
            if (const Base lu = lireBase(); lu != s1 && !(enCours(r) && dans(ecarts(s1, lu), o)))
                return echec(4, ici_ + ": Ctrl+R redid a step over the gesture: " + dire(ecarts(s1, lu)));
            return 0;
        case Commande::Clic: {
            // Where the page shows another object: the rectangle from the slide's page, else the plan's bare corner.
            const double z = g_.facteurZoom();
            const QPoint ailleurs = r.objet->nom == QLatin1String("slide")
                                        ? QPoint(int(std::ceil(100 * z)) + 4, int(std::ceil(80 * z)) + 4)
                                        : QPoint(g_.cPlan.Width() - 40, g_.cPlan.Height() - 40);
            clicX(pointX(g_.cPlan.widget(), ailleurs));
            if (!orvtest::runUntil([] { return !fw::Gesture::control(); }, 20s)) return echec(3, ici_ + ": the click did not end the gesture");
            return 0;
        }
        }
        return 0;
    }

    int finir(const Rangee& r, fw::Control& c, const Base& s2, const QStringList& o, bool coupe)
    {
        const bool la = s2.lignes.count(o.front()) > 0;
        if (r.clavier) {
            if (touche_) xdotool({"keyup", touche_});
            touche_ = nullptr;
        } else {
            switch (r.genre) {
            case Genre::Curseur: {
                auto& s = static_cast<SuperSlider&>(c);
                bougerX(surPiste(s, 1.0 - depart_));
                // The rest of the drag goes on writing the object, unless an undo let go of it or it is gone.
                if (!coupe && la && !change(s2, o)) {
                    lacherX();
                    return echec(4, ici_ + ": the rest of the drag wrote nothing to its object");
                }
                lacherX();
                break;
            }
            case Genre::Fleches:
                if (!coupe && la && !change(s2, o)) {
                    lacherX();
                    return echec(4, ici_ + ": the arrows held stepped their object no more");
                }
                lacherX();
                break;
            case Genre::Case:
            case Genre::Radio:
                lacherX();
                break;
            case Genre::Popup: {
                QComboBox* combo = static_cast<fw::PopupMenu&>(c).combo();
                QAbstractItemView* v = combo->view();
                if (!v->isVisible()) return echec(3, ici_ + ": the pop-up closed");
                const int rang = combo->currentIndex() == combo->count() - 1 ? 0 : combo->count() - 1;
                // Where the user sees the row: a list narrower than its rows' own width shows their left part.
                clicX(pointX(v->viewport(), v->visualRect(v->model()->index(rang, 0)).intersected(v->viewport()->rect()).center()));
                if (!orvtest::runUntil([&] { return !v->isVisible(); }, 20s)) return echec(3, ici_ + ": the pop-up stays open");
                break;
            }
            case Genre::Puits:
                break;
            }
        }
        if (!orvtest::runUntil([] { return !fw::Gesture::control(); }, 20s)) return echec(3, ici_ + ": the gesture did not end");
        orvtest::runPosted();
        return 0;
    }

    // Ctrl+Z and Ctrl+R typed on the window in turn, the base read with sqlite3 after each: the state each
    // brings, or where it is not known whole, a change that leaves the rest of the base as it should be; a
    // state met once is met again the same.
    int parcourir(std::vector<Etape> etapes, const QStringList& o)
    {
        g_.SetFocus();
        if (!orvtest::runUntil([] { return clavierSurGen(); }, 20s)) return echec(3, ici_ + ": the window has not the keyboard");
        Base avant = lireBase();
        for (std::size_t n = 0; n < etapes.size(); ++n) {
            Etape& e = etapes[n];
            toucheX(e.touche);
            Base lu;
            const auto tenu = [&] {
                lu = lireBase();
                return e.exact ? lu == e.base : (lu != avant && dans(ecarts(lu, e.base), o));
            };
            if (!orvtest::runUntil(tenu, 20s))
                return echec(4, ici_ + QStringLiteral(": after %1 (key %2 of the walk) the base differs on ").arg(QLatin1String(e.touche)).arg(n + 1) +
                                    dire(ecarts(e.base, lu)));
            // What it brought stands for that state wherever the walk meets it again.
            if (!e.exact)
                for (Etape& plus : etapes)
                    if (!plus.exact && plus.base == e.base && &plus != &e) plus = {plus.touche, lu, true};
            avant = lu;
        }
        return 0;
    }

    WinGen& g_;
    const Projet& p_;
    QString ici_;
    const char* touche_ = nullptr;
    double depart_ = 0.2;
    int pasAuDebut_ = 0;
};

// The commands this child runs: ORVTEST_COMMANDES lists their numbers (all when unset).
std::set<Commande> commandesDeLEnfant()
{
    std::set<Commande> c;
    const QString liste = qEnvironmentVariable("ORVTEST_COMMANDES");
    for (int i = 0; i <= int(Commande::Clic); ++i)
        if (liste.isEmpty() || liste.contains(QString::number(i))) c.insert(Commande(i));
    return c;
}

ORVTEST_ENFANT(tableDesGestes)
{
    const orvtest::EnfantProgramme programme;
    Projet p;
    if (const int code = preparer(p)) return code;
    WinGen& g = WinGen::instance();
    const std::vector<Objet> liste = objets(p);
    const std::set<Commande> commandes = commandesDeLEnfant();
    // The table, from each page's own controls as the object shows them.
    std::vector<Rangee> rangees;
    std::set<int> pagesVues;
    for (const Objet& o : liste)
        for (int page : o.pages) {
            app().m->Time(1.0);
            g.MdiapoEnCours();
            gen::nouvelleSelection();
            if (!o.montrer(g)) return echec(3, o.nom + ": its page is not shown");
            gen::setPagePanel1(page);
            orvtest::runPosted();
            for (const auto& [genre, c] : controlesDe(g, page)) {
                pagesVues.insert(page);
                for (bool clavier : {false, true})
                    for (Commande cmd : commandes)
                        if (aEssayer(genre, clavier, cmd)) rangees.push_back({&o, page, genre, c->Name(), c->Index(), clavier, cmd});
            }
        }
    std::fprintf(stderr, "%zu rows on %zu pages\n", rangees.size(), pagesVues.size());
    if (pagesVues.size() < 6) return echec(3, QStringLiteral("controls found on %1 pages only").arg(pagesVues.size()));
    Table table(g, p);
    // ORVTEST_RANGEES: the rows whose name holds it alone (to look into one), known to fail or not.
    const QString seules = qEnvironmentVariable("ORVTEST_RANGEES");
    // Each row begins from the base as it finds it: one that fails is told and the next ones still run.
    QStringList ratees;
    for (const Rangee& r : rangees) {
        if (!seules.isEmpty() && !r.nom().contains(seules)) continue;
        if (seules.isEmpty() && std::any_of(kConnues.begin(), kConnues.end(), [&](const QString& k) { return r.nom().contains(k); })) {
            std::fprintf(stderr, "left out, known to fail: %s\n", qPrintable(r.nom()));
            continue;
        }
        if (table.jouer(r) != 0) {
                ratees << r.nom();
                if (fw::Gesture::control()) xdotool({"mouseup", "1"});
                orvtest::runUntil([] { return !fw::Gesture::control() && !QApplication::activeModalWidget() &&
                                              !QApplication::activePopupWidget(); }, 20s);
                if (g.lecture) choisirX("Mstop");
                table.remettre();
            }
    }
    if (!ratees.isEmpty())
        std::fprintf(stderr, "%lld rows failed:\n  %s\n", qlonglong(ratees.size()), qPrintable(echecs().join(QStringLiteral("\n  "))));
    const int code = ratees.isEmpty() ? 0 : 4;
    const int fin = orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
    return code ? code : fin;
}

class GestesTableInspecteur : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
    void jouer(const char* commandes)
    {
        qputenv("ORVTEST_COMMANDES", commandes);
        EXPECT_EQ(relireAttendus("tableDesGestes", scratch(), scratch() / "Table.orvalune" / "base", 300s), 0);
        qunsetenv("ORVTEST_COMMANDES");
    }
};

TEST_F(GestesTableInspecteur, PlaybackCrossingAndAClickEndAGestureAsOneStepOnItsObject) { jouer("06"); }
TEST_F(GestesTableInspecteur, CtrlDAndCtrlUInAGestureAreStepsOfTheirOwnAndTheRestGoesToItsObject) { jouer("12"); }
TEST_F(GestesTableInspecteur, DeleteInAGestureIsAStepOfItsOwnAndNothingOfTheRestReachesAnotherObject) { jouer("3"); }
TEST_F(GestesTableInspecteur, CtrlZAndCtrlRInAGestureLetGoOfItsControl) { jouer("45"); }

}  // namespace
