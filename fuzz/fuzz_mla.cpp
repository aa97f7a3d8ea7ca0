// The ML Annotation reader over any bytes: a plan or a reason, never both; every linked row the plan's pages
// and picture items name lies inside its list of linked files, and each picture it would draw fits a slide.

#include "FuzzSupport.h"

#include "import/MLADocument.h"

#include <QStringList>
#include <QtGlobal>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const mla::Lecture l = mla::lire(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (l.plan.has_value() == !l.erreur.isEmpty()) qFatal("a plan and a reason, or neither");
    if (!l.plan) return 0;
    const mla::Plan& p = *l.plan;
    const int liens = int(p.liens.size());
    if (liens < 1 || p.liens[0].genre != QLatin1String("media")) qFatal("no recording row");
    for (const mla::Page& page : p.pages) {
        if (page.ligneFichier <= 0 || page.ligneFichier >= liens) qFatal("page row outside the list");
        for (const mla::Element& e : page.elements) {
            if (e.genre == mla::Genre::Image && (e.ligneFichier <= page.ligneFichier || e.ligneFichier >= liens))
                qFatal("picture row outside the list");
            if (e.genre == mla::Genre::Image && (e.w < 0 || e.w > mla::kLargeurDiapo || e.h > mla::kHauteurDiapo))
                qFatal("picture larger than a slide");
            if (e.genre == mla::Genre::FormeLibre &&
                (e.pointsDiapo.empty() || double(e.w) - e.x > mla::kLargeurDiapo || double(e.h) - e.y > mla::kHauteurDiapo))
                qFatal("drawing larger than a slide");
        }
    }
    for (const mla::Lien& lien : p.liens) {
        const QString propre = mla::nettoyagePath(lien.chemin);
        if (propre.startsWith(QLatin1Char('/')) || propre.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            qFatal("a path that leaves the document's folder");
    }
    return 0;
}
