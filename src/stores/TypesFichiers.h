#pragma once
// The four sets of file types the program opens: sounds, pictures, project packages and ML Annotation files.
// Each is built and registered once at start-up (before the application object); the open dialogs filter by
// the texts that `All` returns, which name registered types.

#include "framework/ui/Dialogs.h"

#include <QString>

namespace sons {
extern fw::FileType paiff, pMp3, pAu, pWav;
void construire();
}  // namespace sons

namespace images {
extern fw::FileType ppict, pJpg, pGif, pPng, pBmp;
void construire();
QString All();  // "pict;jpg;gif;png;bmp;"
}  // namespace images

namespace Orvalune {
extern fw::FileType pOrvalune;
void construire();
QString All();  // "Orvalune;"
}  // namespace Orvalune

namespace MLAFile {
extern fw::FileType pMLA;
void construire();
QString All();  // "MLA;"
}  // namespace MLAFile

namespace TypesFichiers {
// Builds and registers the four sets in their order: sons, images, Orvalune, MLAFile. Running it again
// registers the same types again (a type replaces its namesake).
void construire();
}  // namespace TypesFichiers
