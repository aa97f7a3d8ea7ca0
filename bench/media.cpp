// Makes the benchmarks' inputs once into <bench dir>/media: the music of support/Music.h encoded to MP3 at 1, 10
// and 60 minutes. Run by bench/run before the benchmarks; a later run finds them made.

#include "support/Bench.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("media"));
    QCoreApplication app(argc, argv);
    if (!bench::makeAllMusic()) {
        std::fprintf(stderr, "the benchmarks' inputs could not be made\n");
        return 1;
    }
    std::printf("inputs ready in %s\n", qPrintable(bench::mediaDir()));
    return 0;
}
