#pragma once
// Reading one row of the open project into the model: the record keyed by column number, as the loader makes
// them, for operations that add a row and must show it at once.

#include "model/ProjectRecord.h"

#include <QString>

namespace lignes {
// The row of `table` with that id into `store` (replacing an earlier record); false when there is no such row.
// `cleZero` >= 0 is written at key 0 (annotations: their slide, 0 for the sonogram).
bool charger(const QString& table, int id, dict::IdStore<dict::Record>& store, int cleZero = -1);
// Why charger found nothing just after the row was written: the base gone from the row (a rule of its own that
// removed it), or nothing when the read failed (its error says why).
QString raisonAbsente(const QString& table);
}  // namespace lignes
