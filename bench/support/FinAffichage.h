#pragma once
// The end of a wait as the user sees it: a control's paint counts once the window's repaint that holds it is on
// screen. The toolkit paints every control of a window marked for it in one pass (the window's update request)
// and then puts the window's backing store on screen, so the other controls painted in that pass come before
// the screen changes; the control's own paint returning is not yet the screen. A paint outside such a pass (a
// control painted at once) ends the wait where it returns. Header only.

#include "support/Bench.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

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

    // Waits for the next paint that counts.
    void armer()
    {
        peinte_ = fini_ = false;
    }
    bool fini() const { return fini_; }
    // When the window showing the paint was on screen.
    Clock::time_point quand;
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
        quand = Clock::now();
        fini_ = true;
    }
    QWidget* vue_;
    QWidget* haut_;
    std::function<bool()> compte_;
    std::function<void()> apres_;
    int passes_ = 0;
    bool peinte_ = false, fini_ = false;
};

}  // namespace bench
