#pragma once
// The end of a wait as the user sees it on an X server: the pixels of the screen read back from the server, on a
// connection of our own, until they show what the program drew. The server says where the screen changed (its
// damage extension, on the root window, which every window not redirected draws into); each change in the place
// watched is read back at once, and the reading that shows the drawing ends the wait. The server handles one
// request at a time, so a reading made after a change was reported comes back with that change done. Header only
// (the start-up benchmark's bare window uses it too); libxcb alone, no extension library.

#include "support/Bench.h"

#include <QApplication>
#include <QBackingStore>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/uio.h>

namespace bench {

class Ecran {
public:
    Ecran()
    {
        const QByteArray nom = qgetenv("DISPLAY");
        if (nom.isEmpty()) return;
        int numero = 0;
        c_ = xcb_connect(nom.constData(), &numero);
        if (!c_ || xcb_connection_has_error(c_)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < numero && it.rem; ++i) xcb_screen_next(&it);
        if (!it.rem) return;
        racine_ = it.data->root;
        profondeur_ = it.data->root_depth;
        taille_ = QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels);
        if (profondeur_ != 24 && profondeur_ != 32) return;
        ok_ = suivreDommages();
    }
    ~Ecran()
    {
        if (c_) xcb_disconnect(c_);
    }
    Ecran(const Ecran&) = delete;
    Ecran& operator=(const Ecran&) = delete;

    // Whether there is an X server whose screen this can read and whose changes it is told of.
    bool ok() const { return ok_; }

    // The screen's pixels in `zone` (the screen's coordinates) as they are now, RGB32; null when unreadable.
    QImage lire(const QRect& zone)
    {
        const QRect z = zone.intersected(taille_);
        if (!ok_ || z.isEmpty()) return {};
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, racine_, std::int16_t(z.x()), std::int16_t(z.y()),
                              std::uint16_t(z.width()), std::uint16_t(z.height()), ~0u),
            nullptr);
        if (!r) return {};
        QImage im;
        const int octets = xcb_get_image_data_length(r);
        if (octets >= z.width() * z.height() * 4) {
            im = QImage(z.width(), z.height(), QImage::Format_RGB32);
            const int ligne = octets / z.height();
            for (int y = 0; y < z.height(); ++y)
                std::memcpy(im.scanLine(y), xcb_get_image_data(r) + y * ligne, std::size_t(z.width()) * 4);
        }
        std::free(r);
        return im;
    }

    // Waits until the screen's `zone` shows what `montre` looks for, reading it now and again after each change
    // the server reports there; the moment the reading that showed it came back, none past `limite` seconds.
    std::optional<Clock::time_point> attendre(const QRect& zone, const std::function<bool(const QImage&)>& montre,
                                              double limite)
    {
        if (!ok_) return std::nullopt;
        const auto debut = Clock::now();
        ecarterDommages();
        for (;;) {
            const QImage im = lire(zone);
            if (!im.isNull() && montre(im)) return Clock::now();
            if (!attendreDommage(zone, debut, limite)) return std::nullopt;
        }
    }

    // The same until the zone shows `attendu` (the program's own drawing of it, its alpha left out); what lies
    // off the screen is left out.
    std::optional<Clock::time_point> attendreImage(const QRect& zone, const QImage& attendu, double limite)
    {
        const QRect z = zone.intersected(taille_);
        if (z.isEmpty()) return std::nullopt;
        const QImage voulu = attendu.copy(z.translated(-zone.topLeft())).convertToFormat(QImage::Format_RGB32);
        return attendre(z, [&](const QImage& im) { return memeImage(im, voulu); }, limite);
    }

    // Whether two pictures of the same size hold the same colours, alpha left out.
    static bool memeImage(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size()) return false;
        for (int y = 0; y < a.height(); ++y)
            if (!memeLigne(reinterpret_cast<const std::uint32_t*>(a.constScanLine(y)),
                           reinterpret_cast<const std::uint32_t*>(b.constScanLine(y)), a.width()))
                return false;
        return true;
    }
    // The same of `n` pixels of a row each.
    static bool memeLigne(const std::uint32_t* p, const std::uint32_t* q, int n)
    {
        for (int x = 0; x < n; ++x)
            if ((p[x] ^ q[x]) & 0xffffffu) return false;
        return true;
    }

private:
    // The damage extension's requests, sent as its protocol words them (libxcb-damage is not installed with the
    // toolkit): its version asked first, then a damage object reporting each rectangle drawn on the root window.
    bool suivreDommages()
    {
        static xcb_extension_t extension = {"DAMAGE", 0};
        const xcb_query_extension_reply_t* e = xcb_get_extension_data(c_, &extension);
        if (!e || !e->present) return false;
        premierEvenement_ = e->first_event;
        struct {
            std::uint8_t majeur, mineur;
            std::uint16_t longueur;
            std::uint32_t versionMajeure, versionMineure;
        } version{0, 0, 0, 1, 1};
        xcb_protocol_request_t q{2, &extension, 0, 0};
        iovec parts[4];
        parts[2] = {&version, sizeof version};
        parts[3] = {nullptr, 0};
        const unsigned numero = xcb_send_request(c_, XCB_REQUEST_CHECKED, parts + 2, &q);
        xcb_generic_error_t* erreur = nullptr;
        void* reponse = xcb_wait_for_reply(c_, numero, &erreur);
        std::free(erreur);
        if (!reponse) return false;
        std::free(reponse);
        struct {
            std::uint8_t majeur, mineur;
            std::uint16_t longueur;
            std::uint32_t dommage, dessin;
            std::uint8_t niveau, bourre[3];
        } creer{0, 0, 0, xcb_generate_id(c_), racine_, 0 /* each rectangle */, {}};
        xcb_protocol_request_t r{2, &extension, 1, 1};
        parts[2] = {&creer, sizeof creer};
        const xcb_void_cookie_t cookie{xcb_send_request(c_, XCB_REQUEST_CHECKED, parts + 2, &r)};
        xcb_generic_error_t* refus = xcb_request_check(c_, cookie);
        if (refus) {
            std::free(refus);
            return false;
        }
        return true;
    }

    // The changes reported before a wait are no part of it.
    void ecarterDommages()
    {
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) std::free(ev);
    }

    // Waits for a change the server reports in `zone`; false past `limite` seconds from `debut`.
    bool attendreDommage(const QRect& zone, Clock::time_point debut, double limite)
    {
        for (;;) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
                const bool dommage = (ev->response_type & 0x7f) == premierEvenement_;
                QRect ou;
                if (dommage) {
                    // DamageNotify: level, sequence, drawable, damage, timestamp, then the rectangle drawn.
                    const auto* octets = reinterpret_cast<const std::uint8_t*>(ev);
                    std::int16_t x, y;
                    std::uint16_t l, h;
                    std::memcpy(&x, octets + 16, 2);
                    std::memcpy(&y, octets + 18, 2);
                    std::memcpy(&l, octets + 20, 2);
                    std::memcpy(&h, octets + 22, 2);
                    ou = QRect(x, y, l, h);
                }
                std::free(ev);
                if (dommage && ou.intersects(zone)) return true;
            }
            if (xcb_connection_has_error(c_)) return false;
            const double reste = limite - secondsSince(debut);
            if (reste <= 0) return false;
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, int(reste * 1000) + 1);
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t racine_ = 0;
    QRect taille_;
    int profondeur_ = 0;
    std::uint8_t premierEvenement_ = 0;
    bool ok_ = false;
};

// What the program drew of `zone` (in the top-level `haut`'s coordinates) in its backing store, the last frame
// handed over; null where the store is no picture at the screen's own scale.
inline const QImage* imageDeFenetre(QWidget* haut)
{
    QBackingStore* b = haut->backingStore();
    QPaintDevice* d = b ? b->paintDevice() : nullptr;
    if (!d || d->devType() != QInternal::Image) return nullptr;
    const auto* image = static_cast<const QImage*>(d);
    return image->devicePixelRatio() == 1.0 ? image : nullptr;
}
inline QImage dessinDansFenetre(QWidget* haut, const QRect& zone)
{
    const QImage* image = imageDeFenetre(haut);
    return image ? image->copy(zone) : QImage();
}

// The rows a reading compares at most: a reading costs its size.
constexpr int kBandeEcran = 32;

// Whether row `y` of `zone` (the screen's coordinates, within the top-level `haut`) is covered by another window of
// the program that is shown: the screen shows that window there, not `haut`.
// The places of those windows are taken once for the rows asked (AutresFenetres), in a wait being timed.
struct AutresFenetres {
    std::vector<QRect> places;
    explicit AutresFenetres(QWidget* haut)
    {
        for (QWidget* autre : QApplication::topLevelWidgets())
            if (autre != haut && autre->isVisible()) places.emplace_back(autre->mapToGlobal(QPoint(0, 0)), autre->size());
    }
    bool couvrent(const QRect& zone, int y) const
    {
        const QRect ligne(zone.x(), zone.y() + y, zone.width(), 1);
        return std::any_of(places.begin(), places.end(), [&](const QRect& r) { return r.intersects(ligne); });
    }
};
inline bool ligneCouverte(QWidget* haut, const QRect& zone, int y) { return AutresFenetres(haut).couvrent(zone, y); }

// Waits until the screen shows the top-level `haut` as its last frame drew it (a band of rows from its middle down,
// those no other window of the program covers); the moment it did, none past `limite` seconds or where it cannot
// be read.
inline std::optional<Clock::time_point> fenetreSurEcran(Ecran& e, QWidget* haut, double limite)
{
    const QRect ecran(haut->mapToGlobal(QPoint(0, 0)), haut->size());
    int debut = haut->height() / 2;
    while (debut < haut->height() && ligneCouverte(haut, ecran, debut)) ++debut;
    if (debut >= haut->height())
        for (debut = 0; debut < haut->height() && ligneCouverte(haut, ecran, debut);) ++debut;
    int h = 0;
    while (h < kBandeEcran && debut + h < haut->height() && !ligneCouverte(haut, ecran, debut + h)) ++h;
    if (h == 0) return std::nullopt;
    const QRect zone(0, debut, haut->width(), h);
    const QImage attendu = dessinDansFenetre(haut, zone);
    if (attendu.isNull()) return std::nullopt;
    return e.attendreImage(zone.translated(ecran.topLeft()), attendu, limite);
}

// The connection made on a thread of its own, so that a process timed from its start does not wait for it.
using EcranAVenir = std::shared_future<std::shared_ptr<Ecran>>;
inline EcranAVenir ouvrirEcranEnFond()
{
    return std::async(std::launch::async, [] { return std::make_shared<Ecran>(); }).share();
}

// When the screen showed the window `haut` as its last frame drew it, on an X server (5 s at most); now, with no
// server to read back; none when the screen did not show it.
inline std::optional<Clock::time_point> quandSurEcran(QWidget* haut, const EcranAVenir& ecran)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return Clock::now();
    const std::shared_ptr<Ecran> e = ecran.get();
    if (!e || !e->ok()) return std::nullopt;
    return fenetreSurEcran(*e, haut, 5.0);
}

}  // namespace bench
