#pragma once
// The tables a global store holds, each with the rows it starts with. Every start makes the ones its file
// lacks (a first start killed half-way leaves a file with some tables or none), all in one transaction: a kill
// at any moment leaves the store as it was before or whole, never with a table missing for good.

#include <QString>

#include <functional>
#include <vector>

namespace fw {
class Database;
}

namespace StoreTables {

struct Table {
    QString nom;                                // letter case ignored, as the database does
    QString creation;                           // its create statement
    std::function<bool(fw::Database&)> lignes;  // inserts the rows it starts with; none when empty
};

// Makes every table of `tables` that db lacks, with its first rows, in one transaction committed at the end
// (what was pending on db is committed first). False, with nothing made, when a statement failed or the
// tables cannot be listed.
bool completer(fw::Database& db, const std::vector<Table>& tables);

}  // namespace StoreTables
