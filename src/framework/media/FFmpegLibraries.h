#pragma once
// The FFmpeg libraries, loaded at the first call into them (FFmpegLibraries.cpp), so that the program starts
// without them.

namespace fw::ffmpeg {

// Loads them now (from any thread): a caller that knows media will soon be needed spares the first use the
// wait. Once loaded they stay for the run.
void load();
// Loads them on a thread of its own and returns at once. Nothing escapes that thread's top: a failure is
// written to the error output, and the first use loads them again.
void loadAhead();

}  // namespace fw::ffmpeg
