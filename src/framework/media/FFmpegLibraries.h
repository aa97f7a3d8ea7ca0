#pragma once
// The FFmpeg libraries and libmpg123, loaded at the first call into them (FFmpegLibraries.cpp), so that the
// program starts without them.

namespace fw::ffmpeg {

// Loads them now (from any thread): a caller that knows media will soon be needed spares the first use the
// wait. Once loaded they stay for the run.
void load();
// Only those a sound's decoding and conversion call (no filters, no scaler), libmpg123 first: what a
// conversion waits for.
void loadDecoders();
// Starts load() on a thread of its own and returns at once (the decoders first); later calls do nothing. While
// it loads, the process's other library loads and lookups (dlopen, dlsym) and new threads wait for it: ask once
// the work at hand has loaded its plugins. The worker pool is started before.
void loadAhead();
// The same for the decoders alone: a new project's conversion does not wait for the filters and the scaler,
// whose loading would hold up the new threads and library lookups of the creation meanwhile. A later
// loadAhead loads the rest.
void loadDecodersAhead();

}  // namespace fw::ffmpeg
