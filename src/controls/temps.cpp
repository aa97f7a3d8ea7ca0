#include "controls/temps.h"

#include <QKeyEvent>

#include <optional>

using tempsTexte::deuxChiffres;
using tempsTexte::valeurPartie;

temps::temps(fw::Window& window, const QString& name, int index) : fw::EditField(window, name, index)
{
    fw::EditField::SelChange = [this] { temps_SelChange(); };
}

void temps::temps_SelChange()
{
    const QString text = Text();
    const Parts p = parts(text);
    const int s = SelStart();
    // Only the start decides. A caret just after the first colon stands before the seconds: it takes them.
    int start, length = 2;
    if (s <= p.minutesLength) {
        start = p.minutes;
        length = p.minutesLength;
    } else if (s <= p.hundredths) {
        start = p.seconds;
    } else {
        start = p.hundredths;
    }
    setSelStart(start);
    setSelLength(length);
}

bool temps::widgetEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return fw::EditField::widgetEvent(event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int touche = k->key();
    if (touche != Qt::Key_Left && touche != Qt::Key_Right && touche != Qt::Key_Up && touche != Qt::Key_Down)
        return fw::EditField::widgetEvent(event);
    const bool sansModificateur = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!sansModificateur || SelLength() == 0) {
        // Not the field's: on to the window, neither moving the caret nor held back from the window's shortcuts.
        k->ignore();
        return true;
    }
    if (type == QEvent::ShortcutOverride) {
        k->accept();
        return true;
    }
    if (type == QEvent::KeyPress) {
        if (touche == Qt::Key_Up) up();
        else if (touche == Qt::Key_Down) down();
        else partVoisine(touche == Qt::Key_Right);
    }
    k->accept();
    return true;
}

void temps::partVoisine(bool droite)
{
    const Parts p = parts(Text());
    const int debuts[3] = {p.minutes, p.seconds, p.hundredths};
    const int longueurs[3] = {p.minutesLength, 2, 2};
    for (int i = 0; i < 3; ++i) {
        if (SelStart() != debuts[i]) continue;
        const int j = droite ? i + 1 : i - 1;
        if (j < 0 || j > 2) return;
        setSelStart(debuts[j]);
        setSelLength(longueurs[j]);
        return;
    }
}

void temps::up() { step(true); }
void temps::down() { step(false); }

void temps::step(bool isUp)
{
    if (SelLength() == 0) return;
    const QString text = Text();
    const Parts p = parts(text);
    const QString mm = text.mid(p.minutes, p.minutesLength);
    const QString ss = text.mid(p.seconds, 2);
    const QString cc = text.mid(p.hundredths, 2);
    const int M = valeurPartie(text, p.minutes, p.minutesLength);
    const int S = valeurPartie(text, p.seconds, 2);
    const int C = valeurPartie(text, p.hundredths, 2);

    enum Part { Minutes, Seconds, Hundredths };
    Part part;
    const int start = SelStart();
    if (start == p.minutes) part = Minutes;
    else if (start == p.seconds) part = Seconds;
    else if (start == p.hundredths) part = Hundredths;
    else return;

    struct Result {
        QString m, s, c;
    };
    std::optional<Result> r;
    const auto n = [](int v) { return deuxChiffres(v); };
    if (isUp) {
        switch (part) {
        case Minutes:
            if (M < 59) r = Result{n(M + 1), ss, cc};
            break;
        case Seconds:
            if (S < 59) r = Result{mm, n(S + 1), cc};
            else if (S == 59 && M < 59) r = Result{n(M + 1), n(0), cc};
            break;
        case Hundredths:
            if (C < 99) r = Result{mm, ss, n(C + 1)};
            else if (C == 99 && S < 59) r = Result{mm, n(S + 1), n(0)};
            else if (C == 99 && S == 59 && M < 59) r = Result{n(M + 1), n(0), n(0)};
            break;
        }
    } else {
        switch (part) {
        case Minutes:
            if (M > 0) r = Result{n(M - 1), ss, cc};
            break;
        case Seconds:
            if (S > 0) r = Result{mm, n(S - 1), cc};
            else if (S == 0 && M > 0) r = Result{n(M - 1), n(59), cc};
            break;
        case Hundredths:
            if (C > 0) r = Result{mm, ss, n(C - 1)};
            else if (C == 0 && S > 0) r = Result{mm, n(S - 1), n(99)};
            else if (C == 0 && S == 0 && M > 0) r = Result{n(M - 1), n(59), n(99)};
            break;
        }
    }
    if (!r) return;

    const QString now = r->m + QLatin1Char(':') + r->s + QLatin1Char(':') + r->c;
    setText(now);
    // The stepped part stays selected, where it now lies (minutes may have lost a digit).
    const Parts q = parts(now);
    switch (part) {
    case Minutes:
        setSelStart(q.minutes);
        setSelLength(q.minutesLength);
        break;
    case Seconds:
        setSelStart(q.seconds);
        setSelLength(2);
        break;
    case Hundredths:
        setSelStart(q.hundredths);
        setSelLength(2);
        break;
    }
}
