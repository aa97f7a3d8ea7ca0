// The reference of the first-play benchmark: the toolkit's own audio output used straight, as a program
// that has its device ready plays a sound. The device is made ready, a second passes (the user looks at the
// window), then the time from the start of the stream to the device's first reported played sound is
// printed in seconds. Exits non-zero without a device.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        std::fputs("no sound device\n", stderr);
        return 1;
    }
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Float);
    format.setSampleRate(44100);
    format.setChannelCount(2);
    QAudioSink sink(device, format);
    sink.setBufferSize(2 * 4 * 44100 * 150 / 1000);
    std::vector<float> son(2 * 44100);  // one second of a quiet tone
    for (size_t i = 0; i < son.size(); ++i) son[i] = 0.1f * float(std::sin(double(i / 2) * 2 * M_PI * 440 / 44100));

    QElapsedTimer attente;
    attente.start();
    while (attente.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    QElapsedTimer t;
    t.start();
    QIODevice* io = sink.start();
    if (!io) return 1;
    size_t ecrit = 0;
    while (t.elapsed() < 5000) {
        const qsizetype libre = sink.bytesFree() / 8 * 8;
        if (libre > 0 && ecrit < son.size()) {
            const size_t n = std::min(size_t(libre) / sizeof(float), son.size() - ecrit);
            io->write(reinterpret_cast<const char*>(son.data() + ecrit), qint64(n * sizeof(float)));
            ecrit += n;
        }
        if (sink.processedUSecs() > 0) {
            std::printf("%.6f\n", double(t.nsecsElapsed()) / 1e9);
            // Ended at once, the time being printed: tearing the sink down while the sound server's thread still
            // delivers its callbacks sometimes aborts in the sound library.
            std::fflush(stdout);
            std::_Exit(0);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
    }
    return 1;
}
