#include "support/TestEnv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <stdexcept>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orvtest {

namespace {

void setEnv(const char* name, const fs::path& value) { qputenv(name, QByteArray::fromStdString(value.string())); }

void restoreEnv(const char* name, const QByteArray& saved)
{
    if (saved.isNull())
        qunsetenv(name);
    else
        qputenv(name, saved);
}

QByteArray savedEnv(const char* name) { return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray(); }

}  // namespace

void TempHomeTest::SetUp()
{
    std::random_device rd;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : tag)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    home_ = fs::temp_directory_path() / ("orv-" + tag + "-" + std::to_string(rd()));
    fs::create_directories(home_ / ".local/share");
    fs::create_directories(home_ / ".config");
    fs::create_directories(home_ / ".cache");
    fs::create_directories(home_ / "Documents");
    fs::create_directories(home_ / "Desktop");
    fs::create_directories(home_ / "Music");
    fs::create_directories(home_ / "runtime");
    fs::permissions(home_ / "runtime", fs::perms::owner_all);
    fs::create_directories(scratch());

    savedHome_ = savedEnv("HOME");
    savedData_ = savedEnv("XDG_DATA_HOME");
    savedConfig_ = savedEnv("XDG_CONFIG_HOME");
    savedCache_ = savedEnv("XDG_CACHE_HOME");
    savedRuntime_ = savedEnv("XDG_RUNTIME_DIR");
    setEnv("HOME", home_);
    setEnv("XDG_DATA_HOME", dataHome());
    setEnv("XDG_CONFIG_HOME", configHome());
    setEnv("XDG_CACHE_HOME", home_ / ".cache");
    setEnv("XDG_RUNTIME_DIR", home_ / "runtime");
}

void TempHomeTest::TearDown()
{
    restoreEnv("HOME", savedHome_);
    restoreEnv("XDG_DATA_HOME", savedData_);
    restoreEnv("XDG_CONFIG_HOME", savedConfig_);
    restoreEnv("XDG_CACHE_HOME", savedCache_);
    restoreEnv("XDG_RUNTIME_DIR", savedRuntime_);
    std::error_code ec;
    fs::remove_all(home_, ec);
}

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= timeout.count()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
        // A real event loop deletes closed windows between passes; processEvents alone never does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void runFor(std::chrono::milliseconds duration)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < duration.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// Told when its event comes: posted at the lowest priority, it comes after every event posted before it.
class Temoin : public QObject {
public:
    bool vu = false;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        vu = true;
        return true;
    }
};

}  // namespace

bool runPosted(std::chrono::milliseconds timeout)
{
    Temoin temoin;
    QCoreApplication::postEvent(&temoin, new QEvent(QEvent::User), std::numeric_limits<int>::min());
    return runUntil([&] { return temoin.vu; }, timeout);
}

bool runTicks(std::chrono::milliseconds period, int times, std::chrono::milliseconds timeout)
{
    QTimer compagnon;
    compagnon.setTimerType(Qt::PreciseTimer);
    int tics = 0;
    QObject::connect(&compagnon, &QTimer::timeout, [&] { ++tics; });
    compagnon.start(period);
    return runUntil([&] { return tics >= times; }, timeout);
}

namespace {
// The passes by which root ignores the files' rights.
constexpr quint32 kPasseDroits =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
}  // namespace

SansPasseDroits::SansPasseDroits()
{
    if (::geteuid() != 0) {
        actif_ = true;
        return;
    }
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct donnees[2] = {};
    if (::syscall(SYS_capget, &entete, donnees) != 0) return;
    efficaces_[0] = donnees[0].effective;
    efficaces_[1] = donnees[1].effective;
    donnees[0].effective &= ~kPasseDroits;
    actif_ = ::syscall(SYS_capset, &entete, donnees) == 0;
}

SansPasseDroits::~SansPasseDroits()
{
    if (::geteuid() != 0 || !actif_) return;
    __user_cap_header_struct entete{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct donnees[2] = {};
    if (::syscall(SYS_capget, &entete, donnees) != 0) return;
    donnees[0].effective = efficaces_[0];
    donnees[1].effective = efficaces_[1];
    ::syscall(SYS_capset, &entete, donnees);
}

double resident()
{
    long pages = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    return double(residentes) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

namespace {

void put16(std::ofstream& out, uint16_t v)
{
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v)
{
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(b, 4);
}

}  // namespace

namespace {

quint32 crcPng(const QByteArray& b)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : b) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

QByteArray be32(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

// A chunk of `type` (four letters) holding `body`, its length and checksum around it.
QByteArray morceauPng(const char* type, const QByteArray& body)
{
    const QByteArray tc = QByteArray(type, 4) + body;
    return be32(quint32(body.size())) + tc + be32(crcPng(tc));
}

}  // namespace

void writePngHeader(const fs::path& path, quint32 width, quint32 height)
{
    // IHDR: the size, 8 bits a sample, RGB, no interlace.
    const QByteArray ihdr = be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    QFile f(QString::fromStdString(path.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
    f.write(morceauPng("IHDR", ihdr));
    f.write(morceauPng("IDAT", QByteArray("\x78\x9c\x63\x00", 4)));
}

void writePngPastItsPalette(const fs::path& path, quint32 width, quint32 height, PngEnPlus enPlus, bool horsPalette)
{
    // IHDR: 8 bits a sample, a palette, no interlace; the palette black and white.
    const QByteArray ihdr = be32(width) + be32(height) + QByteArray("\x08\x03\x00\x00\x00", 5);
    QByteArray rangees;
    for (quint32 y = 0; y < height; ++y) {
        rangees.append('\0');  // no filter
        for (quint32 x = 0; x < width; ++x) rangees.append(char(x == y ? (horsPalette ? 7 : 0) : 1));
    }
    // qCompress puts the length before the zlib stream.
    QByteArray flux = qCompress(rangees).mid(4);
    if (enPlus == PngEnPlus::Fenetre1Ko) {
        // The header of a 1 KB window (CINFO 2), its check bits right: the rows must take no more.
        EXPECT_LE(rangees.size(), 1024);
        flux[0] = char(0x28);
        flux[1] = char(31 - (0x28 * 256) % 31);
    }
    if (enPlus == PngEnPlus::OctetsApresFlux) flux += QByteArray(4, '\0');
    QFile f(QString::fromStdString(path.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
    f.write(morceauPng("IHDR", ihdr));
    f.write(morceauPng("PLTE", QByteArray("\x00\x00\x00\xff\xff\xff", 6)));
    if (enPlus == PngEnPlus::TexteCrcFaux) {
        QByteArray texte = morceauPng("tEXt", QByteArray("Comment\0page", 12));
        texte[texte.size() - 1] = char(texte.back() ^ 1);
        f.write(texte);
    }
    f.write(morceauPng("IDAT", flux));
    f.write(morceauPng("IEND", {}));
}

void writeWavTone(const fs::path& path, const ToneSpec& spec)
{
    const uint32_t frames = static_cast<uint32_t>(spec.seconds * spec.sampleRate);
    const uint32_t dataBytes = frames * spec.channels * 2;
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint16_t>(spec.channels));
    put32(out, static_cast<uint32_t>(spec.sampleRate));
    put32(out, static_cast<uint32_t>(spec.sampleRate * spec.channels * 2));
    put16(out, static_cast<uint16_t>(spec.channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    const double step = 2.0 * M_PI * spec.frequency / spec.sampleRate;
    const double step2 = 2.0 * M_PI * spec.secondFrequency / spec.sampleRate;
    const double from2 = spec.secondFrom >= 0.0 ? spec.secondFrom * spec.sampleRate : double(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        const double phase = i < from2 ? step * i : step2 * (i - from2);
        const auto s = static_cast<int16_t>(std::lround(std::sin(phase) * spec.amplitude * 32767.0));
        for (int c = 0; c < spec.channels; ++c) put16(out, static_cast<uint16_t>(s));
    }
}

fs::path sourceDir()
{
    return fs::path(ORV_SOURCE_DIR);
}

fs::path fixturesDir()
{
    const QByteArray dir = qgetenv("ORV_TEST_FIXTURES");
    if (!dir.isEmpty()) return fs::path(dir.toStdString());
    return fs::path(ORV_SOURCE_DIR) / "tests" / "fixtures";
}

}  // namespace orvtest
