#pragma once
// The project licence record: info rows 92 (a licence attached, "true" or "false") and 93 to 97 (commercial
// use allowed, not allowed; modifications allowed, allowed if shared alike, not allowed). The two choices make
// one of six Creative Commons 2.0 France licences; both licence windows show it by the same page number, with
// the same badge and deed page. Nothing of the record is kept in memory: it is read each time.

#include <QString>

namespace fw {
class Database;
}

namespace licence {

// Rows 93 to 97 in row order.
struct Clauses {
    bool commercial = true;
    bool nonCommercial = false;
    bool modifications = true;
    bool partage = false;
    bool sansModification = false;
    friend bool operator==(const Clauses&, const Clauses&) = default;
};

// The licence of a pair, 0 to 5 (by, by-nc, by-sa, by-nc-sa, by-nd, by-nc-nd): commercial use tested before
// its refusal, then modifications, shared alike, none; the first true one decides. -1 when no pair is complete.
int page(const Clauses& c);
// "cc10" to "cc15", the badge picture of a page.
QString badge(int page);
// The deed page's address of a page (tradWinLicence.Turl1 to Turl6 by the licence table's order).
QString adresseContrat(int page);
// Opens that page in the default browser; only a web address (http or https with a host) is handed over.
void ouvrirContrat(int page);
// The French text of a licence, paragraphs separated by an empty line (two carriage returns).
QString texteLicence(int page);

// Row 92 read as a flag (a missing row reads false).
bool active(fw::Database& db);
// Rows 93 to 97 as flags (a missing row reads false).
Clauses lire(fw::Database& db);
// Activation: row 92 "true", then rows 93 to 97; deactivation: row 92 "false" only (the clauses stay for the
// next activation). Each row committed as it is written; false at the first refused write.
bool activer(fw::Database& db, const Clauses& c);
bool desactiver(fw::Database& db);

}  // namespace licence
