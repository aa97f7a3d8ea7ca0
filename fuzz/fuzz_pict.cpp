// The PICT reader over any bytes (the pictures of the program's earlier packages and libraries; the seeds hold
// their kinds: a colour table, direct bits, a JPEG inside, version 1): a picture it reads is of the size its
// header gives and says it is one; one it refuses says why; held to a limit below its own size, it is refused as
// too large, nothing of that size made.

#include "FuzzSupport.h"

#include "framework/graphics/PictReader.h"

#include <QtGlobal>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray pict(reinterpret_cast<const char*>(data), qsizetype(size));
    constexpr std::int64_t kLimite = std::int64_t(64) << 20;
    fw::pict::Failure pourquoi = fw::pict::Failure::None;
    QSize au;
    const QImage image = fw::pict::read(pict, kLimite, &pourquoi, &au);
    if (image.isNull()) {
        if (pourquoi == fw::pict::Failure::None) qFatal("refused without a reason");
        if (pourquoi == fw::pict::Failure::TooLarge && std::int64_t(au.width()) * au.height() * 4 <= kLimite)
            qFatal("too large at %dx%d", au.width(), au.height());
        return 0;
    }
    if (pourquoi != fw::pict::Failure::None) qFatal("read, yet refused");
    if (!fw::pict::isPict(pict.left(fw::pict::kHeadBytes))) qFatal("read what is no picture");
    if (image.size() != fw::pict::size(pict)) qFatal("read at a size other than its header's");
    if (image.format() != QImage::Format_RGB32) qFatal("read in format %d", int(image.format()));

    const std::int64_t sienne = std::int64_t(image.width()) * image.height() * 4;
    if (sienne > 1) {
        fw::pict::Failure serre = fw::pict::Failure::None;
        if (!fw::pict::read(pict, sienne - 1, &serre).isNull() || serre != fw::pict::Failure::TooLarge)
            qFatal("read within a limit below its size");
    }
    return 0;
}
