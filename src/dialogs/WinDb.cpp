#include "dialogs/WinDb.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "model/ProjectSchema.h"
#include "dialogs/Centrage.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/ui/CloseKeys.h"
#include "framework/ui/StoppableRun.h"
#include "framework/db/Database.h"
#include "framework/db/SqlText.h"
#include "framework/db/StorageFailure.h"
#include "framework/graphics/Graphics.h"

#include <initializer_list>
#include <optional>

namespace {

fw::Database* base()
{
    if (!etatExiste() || !etat().dbProjet || !etat().dbProjet->IsConnected()) return nullptr;
    return etat().dbProjet.get();
}

}  // namespace

QString WinDb::avertissement() { return QStringLiteral("Commande avancée à n'utiliser qu'avec précaution !"); }

WinDb::WinDb() : fw::Window(fw::FrameDocument)
{
    setTitle(tradGeneral::Tdebug());
    setSize(800, 600);
    setResizeable(true);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(true);
    setMinWidth(64);
    setMinHeight(64);
    setMaxWidth(32000);
    setMaxHeight(32000);
    // Also where no window manager gives it a close box.
    fw::closeOnKeys(*this);

    ListBox1.setBounds(0, 46, 800, 440);
    ListBox1.setLocks(true, true, true, true);
    ListBox1.setColumnCount(1);
    ListBox1.setHasHeading(true);
    ListBox1.setHeading(0, QString());
    ListBox1.setSelectionType(fw::ListBox::SelectionSingle);
    // The label over it names the table's pop-up beside it: the list is the rows of the table chosen.
    ListBox1.setAccessibleName(tradGeneral::TlecDonneesTable());

    PopupMenu1.setBounds(165, 13, 270, 20);
    PopupMenu1.setLocks(true, true, false, false);

    StaticText1.setBounds(20, 14, 133, 20);
    StaticText1.setLocks(true, true, false, false);
    StaticText1.setText(tradGeneral::Tdonnees());
    StaticText1.setTextSize(12);

    EditField1.setBounds(20, 498, 668, 82);
    EditField1.setLocks(true, false, true, true);
    EditField1.setText(avertissement());
    // No label: the field holds the SQL command its button runs.
    EditField1.setAccessibleName(QStringLiteral("Commande SQL"));
    EditField1.setTextSize(12);

    PushButton1.setBounds(700, 560, 80, 20);
    PushButton1.setLocks(false, false, true, true);
    PushButton1.setCaption(QStringLiteral("mySQL"));
    PushButton1.setEnabled(false);

    ListBox1.CellBackgroundPaint = [this](fw::Graphics& g, int r, int c) { return ListBox1_CellBackgroundPaint(g, r, c); };
    PopupMenu1.Open = [this] { PopupMenu1_Open(); };
    PopupMenu1.Change = [this] { PopupMenu1_Change(); };
    EditField1.TextChange = [this] { EditField1_TextChange(); };
    PushButton1.Action = [this] { PushButton1_Action(); };
    Open = [this] { Event_Open(); };
}

bool WinDb::ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int)
{
    g.ForeColor = row % 2 == 0 ? fw::Color(255, 255, 255) : fw::Color(229, 229, 229);
    g.FillRect(0, 0, g.Width(), g.Height());
    return false;
}

void WinDb::PopupMenu1_Open()
{
    PopupMenu1.AddRow(QStringLiteral("Choisissez une table"));
    if (fw::Database* db = base())
        if (auto tables = db->TableSchema())
            for (; !tables->EOF_(); tables->MoveNext()) PopupMenu1.AddRow(tables->IdxField(1).StringValue());
    PopupMenu1.setListIndex(0);
}

void WinDb::PopupMenu1_Change() { ListboxAffichage(); }

void WinDb::EditField1_TextChange()
{
    const QString t = EditField1.Text();
    PushButton1.setEnabled(!t.isEmpty() && t != avertissement());
}

namespace {

// Why a typed command failed, in the user's words (want of storage as for any write); SQLite's own text goes
// to the log.
QString raisonCommande(int code, int codeEtendu, const QString& texte, const fw::TypedCommand& regles)
{
    using R = fw::TypedCommand::Refusal;
    if (regles.refusal == R::Transaction) return tradErreurs::TcommandeTransaction().arg(regles.refusedName);
    if (regles.refusal == R::Vacuum) return tradErreurs::TcommandeVacuum();
    if (regles.refusal == R::Extension) return tradErreurs::TcommandeExtension().arg(regles.refusedName);
    if (regles.refusal == R::EngineTable) return tradErreurs::TcommandeTableMoteur().arg(regles.refusedName);
    if (regles.refusal == R::NullCharacter) return tradErreurs::TcommandeCaractereNul();
    if (regles.refusal == R::KeptTable) return tradErreurs::TcommandeTableNecessaire().arg(regles.refusedName);
    if (regles.refusal == R::KeptTableTrigger) return tradErreurs::TcommandeDeclencheur().arg(regles.refusedName);
    if (regles.refusal == R::KeptTableIndex) return tradErreurs::TcommandeIndex().arg(regles.refusedName);
    if (regles.refusal == R::WriteSetting) return tradErreurs::TcommandeReglageBase().arg(regles.refusedName);
    if (regles.refusal == R::ProgramSetting) return tradErreurs::TcommandeReglageProgramme().arg(regles.refusedName);
    if (regles.refusal == R::NotAllowed) return tradErreurs::TcommandeNonPermise();
    if (regles.refusal == R::VirtualTable)
        return tradErreurs::TcommandeTableVirtuelle().arg(
            regles.refusedTemporary ? tradErreurs::TobjetTableVirtuelleTemp() : tradErreurs::TobjetTableVirtuelle(),
            regles.refusedName, regles.refusedModule);
    if (regles.refusal == R::ReservedName || regles.refusal == R::NameTaken) {
        using O = fw::TypedCommand::Object;
        const bool t = regles.refusedTemporary;
        const bool pris = regles.refusal == R::NameTaken;
        const bool moteur = fw::nomDuMoteur(regles.refusedName);
        QString objet;
        switch (regles.refusedObject) {
        case O::RenamedTable:
            return (pris     ? tradErreurs::TcommandeRenommagePris()
                    : moteur ? tradErreurs::TcommandeRenommageMoteur()
                             : tradErreurs::TcommandeRenommageReserve())
                .arg(regles.refusedName);
        case O::Table: objet = t ? tradErreurs::TobjetTableTemp() : tradErreurs::TobjetTable(); break;
        case O::View: objet = t ? tradErreurs::TobjetVueTemp() : tradErreurs::TobjetVue(); break;
        case O::Index: objet = t ? tradErreurs::TobjetIndexTemp() : tradErreurs::TobjetIndex(); break;
        case O::Trigger: objet = t ? tradErreurs::TobjetDeclencheurTemp() : tradErreurs::TobjetDeclencheur(); break;
        }
        return (pris     ? tradErreurs::TcommandeNomPris()
                : moteur ? tradErreurs::TcommandeNomMoteur()
                         : tradErreurs::TcommandeNomReserve())
            .arg(objet, regles.refusedName);
    }
    // A rule of the user's own tables, named as the base names it.
    using G = fw::RuleRefusal::Rule;
    const fw::RuleRefusal regle = fw::ruleRefusalOf(codeEtendu, texte);
    switch (regle.rule) {
    case G::Trigger: return tradErreurs::TcommandeRefusDeclencheur().arg(regle.object);
    case G::Check: return tradErreurs::TcommandeRefusVerification().arg(regle.object);
    case G::Unique: return tradErreurs::TcommandeRefusUnicite().arg(regle.object);
    case G::NotNull: return tradErreurs::TcommandeRefusNonNul().arg(regle.object);
    case G::ForeignKey: return tradErreurs::TcommandeRefusCleEtrangere();
    case G::Other:
        if (!regle.object.isEmpty()) return tradErreurs::TcommandeRefusRegle().arg(regle.object);
        break;
    case G::Ignored:
    case G::MissingRow:
    case G::MissingTable:
    case G::None: break;
    }
    using F = fw::DbFailure;
    switch (fw::dbFailureOf(code)) {
    case F::Interrupted: return tradErreurs::TcommandeArretee();
    case F::Refused: return tradErreurs::TcommandeHorsBase();
    case F::Constraint: return tradErreurs::TcommandeContrainte();
    case F::Busy: return tradErreurs::TcommandeOccupee();
    case F::Other: return tradErreurs::TcommandeInvalide();
    default: return erreurs::raisonEcritureBase(code);
    }
}

// The tables no project opens without are neither dropped nor altered (the names asked for before the command
// runs: the authorizer may not query the base); no create takes a name the program reads: those it gives its own
// tables, those of slides to come included, and those SQLite keeps for its own; no trigger or index goes on a
// table under those names. The base's gate refuses the rest of what the program's writes would meet (virtual
// tables, pragmas set); the names word its refusals.
void reglesDuProjet(fw::TypedCommand& regles, fw::Database& db)
{
    const QStringList noms = projet::tablesNecessaires(db);
    regles.keptTable = [noms](const QString& table) { return noms.contains(table, Qt::CaseInsensitive); };
    regles.reservedName = projet::nomReserve;
}

}  // namespace

void WinDb::PushButton1_Action()
{
    // The user's own command on the user's own file, on the project's base alone (no file attached from
    // elsewhere, none written outside the package, nothing that leaves the file unreadable or unopenable as a
    // project, nothing that changes how it is written). It is committed at once, or rolled back whole, and the
    // user is told which. A project locked with its password takes no change, from here either.
    fw::Database* db = base();
    if (!db) return;
    if (etatExiste() && etat().editionVerrouillee()) {
        etat().messageAlert(tradErreurs::TcommandeRefusee().arg(tradErreurs::TcommandeVerrouillee()), QString(), 0);
        return;
    }
    // What the program left pending is its own: committed first, so that a rollback takes the command alone.
    bool ok = !db->InTransaction() || db->Commit();
    const QString commande = EditField1.Text();
    fw::TypedCommand regles;
    reglesDuProjet(regles, *db);
    const std::int64_t avant = db->TotalChanges();
    const std::int64_t schemaAvant = db->SchemaVersion();
    // A long command can be stopped (the button, Escape, a quit of the program), the window answering meanwhile;
    // the rest of the window takes nothing until it is over, its run on the snapshots included.
    const std::initializer_list<fw::Control*> autres{&ListBox1, &PopupMenu1, &EditField1};
    // The one that has the keyboard gets it back after: taken off, it hands it to the next (the button), whose
    // Space would run the command again where the user types on.
    fw::Control* clavier = nullptr;
    for (fw::Control* c : autres)
        if (c->hasFocus()) clavier = c;
    for (fw::Control* c : autres) c->setEnabled(false);
    std::optional<fw::StoppableRun> enCours(std::in_place, *this, PushButton1, tradGeneral::Tarreter());
    const auto arretable = [&enCours](fw::Database& base) {
        base.setProgressHandler([&enCours] { return enCours->keepGoing(); });
    };
    if (ok) {
        arretable(*db);
        ok = db->SQLExecuteMainOnly(commande, &regles);
        db->setProgressHandler({});
    }
    ok = ok && (!db->InTransaction() || db->Commit());
    const int code = db->ErrorCode();
    const int codeEtendu = db->ExtendedErrorCode();
    const QString details = db->ErrorMessage();
    // A table made from a select counts its rows, which SQLite counts in no change.
    const std::int64_t lignes = db->TotalChanges() - avant + regles.rowsCreated;
    // Rows or tables changed (a pragma read, though no read-only statement, changes neither).
    const bool change = ok && (lignes > 0 || db->SchemaVersion() != schemaAvant);
    if (!ok) db->Rollback();
    // Rows it added may hold ids no counter knows of.
    if (ok && regles.wrote) projet::oublierIds();
    // It takes no undo step: the history's snapshots take it too, so that an undo across it keeps it (a stop
    // there leaves the snapshots not reached without it, and the user is told that an undo takes it back).
    bool reportee = true;
    if (ok && regles.wrote) {
        reportee = historique::reporterCommande([&](fw::Database& instantane) {
            fw::TypedCommand r;
            r.keptTable = regles.keptTable;
            r.reservedName = regles.reservedName;
            r.skipFailing = true;
            arretable(instantane);
            return instantane.SQLExecuteMainOnly(commande, &r);
        });
    }
    const fw::StoppableRun::Stop arret = enCours->stopped();
    enCours.reset();
    for (fw::Control* c : autres) c->setEnabled(true);
    if (clavier) clavier->SetFocus();
    // Stopped by a quit: the quit follows, with nothing to tell.
    if (arret == fw::StoppableRun::Stop::Quit) return;
    ListboxAffichage();
    if (ok) {
        // A change the snapshots took is one no undo takes back: the user is told, as when they could not.
        QString texte = tradErreurs::TcommandeFaite().arg(lignes);
        // Rows a trigger of the user's dropped without a failure are in no count: its name says where they went.
        for (const fw::TypedCommand::Trigger& d : regles.ignoringTriggers)
            texte += QLatin1Char(' ') + tradErreurs::TcommandeIgnoree().arg(d.name, d.table);
        if (!reportee) texte += QLatin1Char(' ') + tradErreurs::TcommandeHorsHistorique();
        else if (change) texte += QLatin1Char(' ') + tradErreurs::TcommandeSansAnnulation();
        etat().messageAlert(texte, QString(), reportee ? 2 : 1);
    } else {
        erreurs::journal(QStringLiteral("WinDb.PushButton1_Action"), code, details);
        const QString raison = raisonCommande(code, codeEtendu, details, regles);
        etat().messageAlert(tradErreurs::TcommandeRefusee().arg(raison), QString(), 0);
    }
}

void WinDb::Event_Open() { centrerSurEcran(*this); }

void WinDb::ListboxAffichage()
{
    ListBox1.DeleteAllRows();
    if (PopupMenu1.ListIndex() <= 0) return;
    fw::Database* db = base();
    if (!db) return;
    const QString table = PopupMenu1.Text();
    // A table that is gone (dropped by a command) keeps the headings there were and shows no rows.
    auto colonnes = db->FieldSchema(table);
    if (!colonnes || colonnes->RecordCount() == 0) return;
    ListBox1.setColumnCount(colonnes->RecordCount());
    for (int k = 0; !colonnes->EOF_(); colonnes->MoveNext(), ++k) ListBox1.setHeading(k, colonnes->IdxField(1).StringValue());
    // The name comes from the database: quoted, never pasted as SQL.
    auto rows = db->SQLSelect(QStringLiteral("select * from ") + fw::sqltext::quoteIdentifier(table));
    if (!rows) return;
    const int n = ListBox1.ColumnCount();
    QStringList cellules;
    for (; !rows->EOF_(); rows->MoveNext()) {
        cellules.clear();
        for (int j = 1; j <= n; ++j) cellules << rows->IdxField(j).StringValue();
        ListBox1.AddRow(cellules);
    }
}
