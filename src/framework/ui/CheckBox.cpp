#include "framework/ui/CheckBox.h"

#include "framework/ui/ClickRoutedButton.h"
#include "framework/ui/ControlSignals.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

namespace fw {

namespace {

const char* const kCaption = "fwCaption";

// A caption too long for one line goes on as many lines as the box is high (the design's two-line boxes),
// broken between words; what still does not fit is left to the style. The caption itself stays as given.
void reflow(QCheckBox* b)
{
    const QString caption = b->property(kCaption).toString();
    QStyleOptionButton o;
    o.initFrom(b);
    const int marque = b->style()->pixelMetric(QStyle::PM_IndicatorWidth, &o, b) +
                       b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &o, b);
    const int largeur = b->width() - marque - 2;
    const QFontMetrics fm(b->font());
    const int lignes = std::max(1, b->height() / std::max(1, fm.lineSpacing()));
    if (lignes < 2 || largeur <= 0 || fm.horizontalAdvance(caption) <= largeur || caption.contains(QLatin1Char('\n'))) {
        b->setText(caption);
        return;
    }
    QStringList rangs;
    QString rang;
    for (const QString& mot : caption.split(QLatin1Char(' '))) {
        const QString essai = rang.isEmpty() ? mot : rang + QLatin1Char(' ') + mot;
        if (!rang.isEmpty() && fm.horizontalAdvance(essai) > largeur && int(rangs.size()) < lignes - 1) {
            rangs << rang;
            rang = mot;
        } else {
            rang = essai;
        }
    }
    rangs << rang;
    b->setText(rangs.join(QLatin1Char('\n')));
}

class Reflow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            reflow(static_cast<QCheckBox*>(o));
        return false;
    }
};

}  // namespace

CheckBox::CheckBox(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new ClickRoutedButton<QCheckBox>();
    b->setTristate(true);
    // The state change of a click goes through the control, so that it keeps the old cycle.
    b->clickedNext = [this] { setState(state_ == Checked ? Unchecked : Checked); };
    setWidget(b);
    b->setProperty(kCaption, QString());
    b->installEventFilter(new Reflow(b));
}

QCheckBox* CheckBox::box() const
{
    return static_cast<QCheckBox*>(widget());
}

QString CheckBox::Caption() const
{
    return box()->property(kCaption).toString();
}

void CheckBox::setCaption(const QString& caption)
{
    box()->setProperty(kCaption, caption);
    reflow(box());
}

void CheckBox::setState(int state)
{
    if (state < Unchecked || state > Indeterminate) return;
    if (state == state_) {
        apply();  // a click on a checked box must not leave Qt's idea of it behind
        return;
    }
    state_ = state;
    apply();
    if (Action) Action();
}

void CheckBox::apply()
{
    static const Qt::CheckState qt[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (box()->checkState() != qt[state_]) {
        const bool blocked = box()->blockSignals(true);
        box()->setCheckState(qt[state_]);
        box()->blockSignals(blocked);
    }
}

void CheckBox::Push()
{
    if (!isEffectivelyEnabled()) return;
    box()->click();
}

CheckBox::~CheckBox()
{
    silenceWidget(widget());
}

}  // namespace fw
