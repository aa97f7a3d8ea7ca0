#pragma once
// A kill -9 at a chosen moment of the database files' life, for the tests that check what a killed run
// leaves: every open, write, truncation, sync and deletion of a database file or its journal is one event,
// counted from 1, and the process kills itself (SIGKILL, nothing flushed or closed) just before event n.
// A run is deterministic, so the same n is the same moment at every run.

namespace orvtest {

// Puts the counter in front of every database opened from now on; n <= 0 only counts. Before the first open.
void tuerAvantEvenementDisque(int n);
// Events counted so far.
int evenementsDisque();

}  // namespace orvtest
