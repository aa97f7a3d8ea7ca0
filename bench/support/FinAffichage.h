#pragma once
// The end of a wait as the user sees it: a control's paint counts once the window's repaint that holds it is on
// screen. The toolkit paints every control of a window marked for it in one pass (the window's update request)
// and then puts the window's backing store on screen, so the other controls painted in that pass come before
// the screen changes; the control's own paint returning is not yet the screen. A paint outside such a pass (a
// control painted at once) ends the wait where it returns. On an X server the wait ends later still, when the
// screen read back from the server shows the control as the program drew it (support/Ecran.h). Header only.

#include "support/Bench.h"
#include "support/Ecran.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

namespace bench {

class FinAffichage : public QObject {
public:
    // Watches `vue`'s paints; `compte`, read just before each of them, tells whether it is the one waited for.
    // `apres`, when given, runs right after that paint (a benchmark reading the state it shows).
    FinAffichage(QWidget* vue, std::function<bool()> compte, std::function<void()> apres = {})
        : vue_(vue), haut_(vue->window()), compte_(std::move(compte)), apres_(std::move(apres))
    {
        vue_->installEventFilter(this);
        haut_->installEventFilter(this);
    }
    ~FinAffichage() override
    {
        vue_->removeEventFilter(this);
        haut_->removeEventFilter(this);
    }

    // Waits for the next paint that counts. On an X server, what the screen shows there now is read, so that the
    // reading after the paint looks where the drawing changes it.
    void armer()
    {
        peinte_ = fini_ = false;
        if (Ecran* e = ecran()) avant_ = e->lire(zoneEcran());
    }
    bool fini() const { return fini_; }
    // When the window showing the paint was on screen: on an X server, when the screen read back showed it.
    Clock::time_point quand;
    // When the frame was handed to the window system (the same as `quand` without an X server), and whether the
    // screen read back showed it (false when it did not within a second: `quand` is then the handing over).
    Clock::time_point remise;
    bool ecranVu = false;
    // False: the frame is timed to its handing over, the screen not read (a window shown for the first time, which
    // its caller waits for on the screen as a whole: fenetreSurEcran).
    bool lireEcran = true;
    // The way there: when the window's paint pass that holds the paint began (the paint's own start when it
    // came outside a pass), and when the control's paint began and returned.
    Clock::time_point passe, debutPeinture, finPeinture;

    // Armed, `action` done (a command chosen), then the events run until the paint that counts, for `limite`
    // seconds at most: the seconds from the action to that frame on screen, negative when it did not come.
    double apres(const std::function<void()>& action, double limite = 5.0)
    {
        armer();
        const auto debut = Clock::now();
        action();
        attendreQue([this] { return fini_; }, debut, limite);
        return fini_ ? std::chrono::duration<double>(quand - debut).count() : -1.0;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == haut_ && e->type() == QEvent::UpdateRequest) {
            ++passes_;
            const Clock::time_point debutPasse = Clock::now();
            if (!peinte_) passe = debutPasse;
            o->event(e);
            --passes_;
            if (peinte_ && !fini_) terminer();
            return true;
        }
        if (o != vue_ || e->type() != QEvent::Paint || peinte_ || fini_ || !compte_()) return false;
        debutPeinture = Clock::now();
        if (passes_ == 0) passe = debutPeinture;
        o->event(e);
        finPeinture = Clock::now();
        peinte_ = true;
        if (apres_) apres_();
        if (passes_ == 0) terminer();
        return true;
    }

private:
    void terminer()
    {
        remise = quand = Clock::now();
        ecranVu = false;
        fini_ = true;
        Ecran* e = lireEcran ? ecran() : nullptr;
        if (!e) return;
        // The control's rows read where the program drew them, in the window's backing store, and only the band
        // waited for copied: a copy of the whole control would be timed with the wait.
        const QRect dans(vue_->mapTo(haut_, QPoint(0, 0)), vue_->size());
        const QImage* fenetre = imageDeFenetre(haut_);
        QImage copie;
        QPoint origine = dans.topLeft();
        if (!fenetre || fenetre->depth() != 32 || !fenetre->rect().contains(dans)) {
            copie = dessinDuControle().convertToFormat(QImage::Format_RGB32);
            if (copie.isNull()) return;
            fenetre = &copie;
            origine = QPoint(0, 0);
        }
        const auto rangee = [&](const QImage& im, QPoint o, int y) {
            return reinterpret_cast<const std::uint32_t*>(im.constScanLine(o.y() + y)) + o.x();
        };
        const int largeur = dans.width(), hauteur = dans.height();
        // The rows the drawing changes (a band of them: a reading costs its size), else a band in the middle; rows
        // another window of the program covers are left out, the screen showing that window there.
        const QRect zone = zoneEcran();
        const AutresFenetres autres(haut_);
        const auto couverte = [&](int y) { return autres.couvrent(zone, y); };
        const bool avantLu = avant_.size() == dans.size() && avant_.format() == QImage::Format_RGB32;
        int premiere = -1, libre = -1;
        for (int y = 0; y < hauteur && premiere < 0; ++y) {
            if (couverte(y)) continue;
            if (libre < 0) libre = y;
            if (!avantLu || !Ecran::memeLigne(rangee(avant_, QPoint(0, 0), y), rangee(*fenetre, origine, y), largeur))
                premiere = y;
        }
        if (premiere < 0) premiere = libre;
        if (premiere < 0) return;
        int h = 0;
        while (h < kBandeEcran && premiere + h < hauteur && !couverte(premiere + h)) ++h;
        const QImage bande = fenetre->copy(origine.x(), origine.y() + premiere, largeur, h);
        const std::optional<Clock::time_point> vu =
            e->attendreImage(QRect(zone.x(), zone.y() + premiere, zone.width(), h), bande, 1.0);
        if (vu) quand = *vu;
        else std::fprintf(stderr, "the screen did not show the frame within a second: timed to its handing over\n");
        ecranVu = vu.has_value();
    }
    // The control's place on the screen.
    QRect zoneEcran() const { return QRect(vue_->mapToGlobal(QPoint(0, 0)), vue_->size()); }
    // What the program drew of the control in its window's backing store, the frame just handed over.
    QImage dessinDuControle() const { return dessinDansFenetre(haut_, QRect(vue_->mapTo(haut_, QPoint(0, 0)), vue_->size())); }
    // The screen read back, on an X server alone.
    static Ecran* ecran()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
        static Ecran e;
        return e.ok() ? &e : nullptr;
    }
    QWidget* vue_;
    QWidget* haut_;
    std::function<bool()> compte_;
    std::function<void()> apres_;
    QImage avant_;
    int passes_ = 0;
    bool peinte_ = false, fini_ = false;
};

}  // namespace bench
