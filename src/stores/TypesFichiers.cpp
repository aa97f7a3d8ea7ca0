#include "stores/TypesFichiers.h"

namespace {

// Fields in the order the types are built: name, extensions, type code, creator; registered once complete.
// The two kinds of document the desktop hands over carry the MIME type under which resources/desktop declares
// them (the type codes mean nothing here).
void definir(fw::FileType& t, const char* nom, const char* extensions, const char* type, const char* createur,
             const char* mime = "")
{
    t = fw::FileType{};
    t.Name = QString::fromLatin1(nom);
    t.Extensions = QString::fromLatin1(extensions);
    t.MacType = QString::fromLatin1(type);
    t.MacCreator = QString::fromLatin1(createur);
    t.MimeType = QString::fromLatin1(mime);
    fw::registerFileType(t);
}

}  // namespace

namespace sons {
fw::FileType paiff, pMp3, pAu, pWav;
void construire()
{
    definir(paiff, "aiff", "", "AIFF", "????");
    definir(pMp3, "mp3", "", "MPG3", "????");
    definir(pAu, "au", "", "ULAW", "????");
    definir(pWav, "wav", "", "WAVE", "????");
}
}  // namespace sons

namespace images {
fw::FileType ppict, pJpg, pGif, pPng, pBmp;
void construire()
{
    definir(ppict, "pict", ".pct", "PICT", "????");
    definir(pJpg, "jpg", ".jpg", "JPEG", "????");
    definir(pGif, "gif", ".gif", "GIFf", "????");
    definir(pPng, "png", ".png", "PNGf", "????");
    definir(pBmp, "bmp", ".bmp", "BMP", "????");
}
QString All() { return QStringLiteral("pict;jpg;gif;png;bmp;"); }
}  // namespace images

namespace Orvalune {
fw::FileType pOrvalune;
void construire()
{
    definir(pOrvalune, "Orvalune", "orvalune", "fold", "MACS", "application/x-orvalune-project");
    // A package is known by what it holds whatever its name (an import names its package as the user typed it).
    pOrvalune.PackageEntries = {QStringLiteral("Contents/PkgInfo"), QStringLiteral("base")};
    fw::registerFileType(pOrvalune);
}
QString All() { return QStringLiteral("Orvalune;"); }
}  // namespace Orvalune

namespace MLAFile {
fw::FileType pMLA;
void construire() { definir(pMLA, "MLA", ".xml .mlx", "????", "????", "application/x-ml-annotation"); }
QString All() { return QStringLiteral("MLA;"); }
}  // namespace MLAFile

namespace TypesFichiers {
void construire()
{
    sons::construire();
    images::construire();
    Orvalune::construire();
    MLAFile::construire();
}
}  // namespace TypesFichiers
