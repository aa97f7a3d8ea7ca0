#include "framework/ui/RadioButton.h"

#include "framework/ui/ClickRoutedButton.h"
#include "framework/ui/ControlSignals.h"

#include "framework/graphics/Fonts.h"
#include "framework/ui/TextFit.h"
#include "framework/ui/Window.h"

#include <QFontMetricsF>
#include <QRadioButton>
#include <QStringList>

#include <cmath>

namespace fw {

RadioButton::RadioButton(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new ClickRoutedButton<QRadioButton>();
    // Every control's widget shares the content widget as parent, so Qt's grouping would join them all.
    b->setAutoExclusive(false);
    // A click only ever turns a radio button on.
    b->clickedNext = [this] { setValue(true); };
    setWidget(b);
}

QRadioButton* RadioButton::button() const
{
    return static_cast<QRadioButton*>(widget());
}

void RadioButton::setCaption(const QString& caption)
{
    caption_ = caption;
    button()->setText(caption);
    fit();
    wrap();
}

QString RadioButton::shownCaption() const { return button()->text(); }

void RadioButton::geometryChanged() { wrap(); }

void RadioButton::wrap()
{
    // A caption fitted on one line, or a button one line high, is drawn as it is.
    if (fitWidest_ > 0) return;
    QRadioButton* b = button();
    const QFontMetricsF m(b->font());
    if (Height() < 2 * m.lineSpacing()) {
        if (b->text() != caption_) b->setText(caption_);
        return;
    }
    // What the button draws beside its caption: its mark and the space after it.
    b->setText(QString());
    const double place = Width() - b->sizeHint().width();
    QStringList lignes;
    QString ligne;
    for (const QString& mot : caption_.split(QLatin1Char(' '))) {
        const QString essai = ligne.isEmpty() ? mot : ligne + QLatin1Char(' ') + mot;
        if (!ligne.isEmpty() && m.horizontalAdvance(essai) > place) {
            lignes << ligne;
            ligne = mot;
        } else {
            ligne = essai;
        }
    }
    lignes << ligne;
    b->setText(lignes.join(QLatin1Char('\n')));
}

void RadioButton::setTextSize(double size)
{
    size_ = size;
    shownSize_ = size;
    if (size > 0) button()->setFont(makeFont(QStringLiteral("System"), size, false, false, false, button()));
    else button()->setFont(QFont());
    fit();
    wrap();
}

void RadioButton::setFitWithin(int widest)
{
    if (fitWidest_ > 0) {
        fitWidest_ = 0;
        if (fitWidth_ != Width()) setWidth(fitWidth_);
        setTextSize(size_);
        setCaption(caption_);
        setHelpTag(QString());
    }
    fitWidest_ = widest;
    fitWidth_ = Width();
    fit();
}

void RadioButton::fit()
{
    if (fitWidest_ <= 0) return;
    QRadioButton* b = button();
    const double size = size_ > 0 ? size_ : kDefaultTextSize;
    const auto fontAt = [b](double s) { return makeFont(QStringLiteral("System"), s, false, false, false, b); };
    // What the button draws beside its caption: its mark and the space after it.
    b->setFont(fontAt(size));
    b->setText(caption_);
    const int mark = b->sizeHint().width() - int(std::ceil(QFontMetricsF(b->font()).horizontalAdvance(caption_)));
    const OneLineFit f = fitOneLine(caption_, size, fontAt, std::max(0, mark), fitWidth_, fitWidest_);
    b->setFont(fontAt(f.size));
    shownSize_ = f.size;
    b->setText(f.shown);
    setHelpTag(f.shown == caption_ ? QString() : caption_);
    if (f.width != Width()) setWidth(f.width);
}

bool RadioButton::sameGroup(const RadioButton& other) const
{
    return other.Parent() == Parent() && (Parent() == nullptr || other.PanelIndex() == PanelIndex());
}

void RadioButton::setValue(bool v)
{
    if (v == value_) {
        apply();
        return;
    }
    value_ = v;
    apply();
    if (!v) return;
    if (fw::Window* w = Window()) {
        for (int i = 0; i < w->ControlCount(); ++i) {
            auto* r = dynamic_cast<RadioButton*>(w->Control(i));
            if (r && r != this && r->value_ && sameGroup(*r)) {
                r->value_ = false;
                r->apply();
            }
        }
    }
    if (Action) Action();
}

void RadioButton::apply()
{
    if (button()->isChecked() != value_) {
        const bool blocked = button()->blockSignals(true);
        button()->setChecked(value_);
        button()->blockSignals(blocked);
    }
}

void RadioButton::Push()
{
    if (!isEffectivelyEnabled()) return;
    button()->click();
}

RadioButton::~RadioButton()
{
    silenceWidget(widget());
}

}  // namespace fw
