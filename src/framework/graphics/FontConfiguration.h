#pragma once
// The system's font configuration (some fifty files parsed, the font caches mapped: 10-15 ms) read on a thread
// of its own from the program's entry, while the toolkit connects to the display and the start builds its
// first window. Reading it twice at once is safe but gains nothing (each reader does the whole work), so the
// first text waits for this reading instead of starting its own.

namespace fw {

// Starts the reading; once per run, before any text is measured or drawn.
void readFontConfigurationAhead();

// Returns once the reading started above is done; at once when none was started.
void awaitFontConfiguration();

}  // namespace fw
