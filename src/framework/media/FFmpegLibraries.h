#pragma once
// The FFmpeg libraries, loaded at the first call into them (FFmpegLibraries.cpp), so that the program starts
// without them.

namespace fw::ffmpeg {

// Loads them now (from any thread): a caller that knows media will soon be needed spares the first use the
// wait. Once loaded they stay for the run.
void load();

}  // namespace fw::ffmpeg
