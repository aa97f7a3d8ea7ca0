#include "framework/graphics/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <latch>
#include <thread>

namespace fw {

namespace {

// Never destroyed: the thread may still run while the program ends.
std::atomic<std::latch*> gLecture{nullptr};

}  // namespace

void readFontConfigurationAhead()
{
    auto* fin = new std::latch(1);
    std::latch* attendu = nullptr;
    if (!gLecture.compare_exchange_strong(attendu, fin)) {
        delete fin;
        return;
    }
    std::thread([fin] {
        FcInit();  // the toolkit's own call then finds the configuration made
        fin->count_down();
    }).detach();
}

void awaitFontConfiguration()
{
    if (std::latch* fin = gLecture.load()) fin->wait();
}

}  // namespace fw
