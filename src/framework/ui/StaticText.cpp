/*
 * Drives a QLabel from settings kept in the control, which stay the source from which the label's
 * font, look and text are set. Font setters go through applyFont() and look setters through
 * applyLook(), and both only note their kind while a Batch is open. Once a fit width is set, fit()
 * decides the drawn size, the shown text and the width, so text and font changes lead back to it.
 */
#include "framework/ui/StaticText.h"

#include <QRegularExpression>

#include <algorithm>

#include "framework/core/ColorQt.h"
#include "framework/graphics/Fonts.h"
#include "framework/ui/TextFit.h"

#include <QLabel>
#include <QMouseEvent>

namespace fw {

StaticText::StaticText(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* l = new QLabel();
    l->setTextFormat(Qt::PlainText);
    l->setAutoFillBackground(false);
    setWidget(l);
    applyFont();
    applyLook();
}

QLabel* StaticText::label() const
{
    return static_cast<QLabel*>(widget());
}

void StaticText::setText(const QString& text)
{
    // Setting the same text again counts for nothing, and the count stops at 2, the number
    // isReadout() asks for.
    if (opened() && text != text_ && changesSinceOpen_ < 2)
        ++changesSinceOpen_;
    text_ = text;
    // The old Mac ended lines with CR.
    QString shown = text;
    // CR LF goes first: replacing lone CRs before it would turn one line end into two.
    shown.replace("\r\n", "\n").replace('\r', '\n');
    label()->setText(shown);
    fit();
}

bool StaticText::isReadout() const
{
    if (changesSinceOpen_ >= 2)
        return true;
    // A size or a place ("503x607") is figures; a word has two letters, or one standing alone ("x", "T").
    static const QRegularExpression mesure(QStringLiteral("\\d+\\s*[x\u00D7]\\s*\\d+"));
    // Sizes are cut out before the letter test because their x is a letter: "503x607" leaves
    // nothing and is a read-out, "503x607 px" keeps "px" and is not. An empty text is a read-out
    // too.
    QString t = text_;
    t.remove(mesure);
    return !std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

QString StaticText::namingText() const
{
    const auto lettre = [](QChar c) { return c.isLetter(); };
    // Tried before isReadout(), so a label such as "Rotation: 324" keeps its name however often
    // its figures change. "Name: Bob" has letters after the colon and is left to the last line;
    // "12:30" has none before it and ends as a read-out with no name.
    if (const int deuxPoints = text_.indexOf(QLatin1Char(':')); deuxPoints > 0) {
        const QString mots = text_.left(deuxPoints).simplified(), valeur = text_.mid(deuxPoints + 1).trimmed();
        if (!valeur.isEmpty() && std::none_of(valeur.begin(), valeur.end(), lettre) &&
            std::any_of(mots.begin(), mots.end(), lettre))
            return mots;
    }
    return isReadout() ? QString() : text_;
}

QString StaticText::shownText() const
{
    return label()->text();
}

void StaticText::setFitWithin(int widest)
{
    if (fitWidest_ > 0) {  // back to its own place, size and text first
        // Zeroed first so that the fit() reached from setText() returns at once instead of
        // shrinking the text again. The old place is restored before the new one is recorded
        // below, or a second call would take the grown width as the label's own.
        fitWidest_ = 0;
        if (fitWidth_ != Width()) setBounds(fitLeft_, Top(), fitWidth_, Height());
        applyFontAt(size_);
        setText(text_);
        setHelpTag(QString());
    }
    fitWidest_ = widest;
    fitLeft_ = Left();
    fitWidth_ = Width();
    fit();
}

void StaticText::fit()
{
    if (fitWidest_ <= 0) return;
    if (multiline_ || text_.contains('\n') || text_.contains('\r')) {
        applyFontAt(size_);  // wrapped texts are not fitted
        return;
    }
    const double size = size_ > 0 ? size_ : kDefaultTextSize;
    const OneLineFit f = fitOneLine(
        text_, size, [this](double s) { return makeFont(font_, s, bold_, italic_, underline_, label()); }, 0,
        fitWidth_, fitWidest_);
    applyFontAt(f.size);
    label()->setText(f.shown);
    setHelpTag(f.shown == text_ ? QString() : text_);
    // The left edge is worked out from the recorded place, not the current one, so repeated fits
    // do not drift: a centred label at 100, 80 wide, that grows to 120 moves to 100 - 40 / 2 = 80.
    if (f.width == Width()) return;
    // A centred label grows on both sides: its middle is its place.
    if (align_ == 2) setLeft(fitLeft_ - (f.width - fitWidth_) / 2);
    setWidth(f.width);
}

void StaticText::setTextFont(const QString& name)
{
    font_ = name;
    applyFont();
}

void StaticText::setTextSize(double size)
{
    size_ = size;
    applyFont();
}

void StaticText::setBold(bool v)
{
    bold_ = v;
    applyFont();
}

void StaticText::setItalic(bool v)
{
    italic_ = v;
    applyFont();
}

void StaticText::setUnderline(bool v)
{
    underline_ = v;
    applyFont();
}

void StaticText::setTextAlign(int align)
{
    align_ = align;
    applyLook();
}

void StaticText::setTextColor(const Color& c)
{
    color_ = c;
    applyLook();
}

void StaticText::setMultiline(bool v)
{
    multiline_ = v;
    applyLook();
    if (fitWidest_ > 0) fit();
}

void StaticText::setHasBackColor(bool v)
{
    hasBack_ = v;
    applyLook();
}

void StaticText::setBackColor(const Color& c)
{
    back_ = c;
    applyLook();
}

// Runs as the outermost batch closes, when defers() answers false again, so these calls apply
// instead of being noted once more.
void StaticText::applyDue(unsigned due)
{
    if (due & kLook) applyLook();
    if (due & kFont) applyFont();
}

void StaticText::applyFont()
{
    if (batch_.defers(kFont)) return;
    if (fitWidest_ > 0) fit();
    else applyFontAt(size_);
}

void StaticText::applyFontAt(double size)
{
    shownSize_ = size > 0 ? size : kDefaultTextSize;
    label()->setFont(makeFont(font_, shownSize_, bold_, italic_, underline_, label()));
}

void StaticText::applyLook()
{
    if (batch_.defers(kLook)) return;
    Qt::Alignment h = Qt::AlignLeft;
    if (align_ == 2) h = Qt::AlignHCenter;
    else if (align_ == 3) h = Qt::AlignRight;
    label()->setAlignment(h | (multiline_ ? Qt::AlignTop : Qt::AlignVCenter));
    label()->setWordWrap(multiline_);
    QPalette p = label()->palette();
    // When disabled, each channel goes 55 hundredths of its way to 255: black's 0 becomes 255 * 55
    // / 100 = 140.
    const QColor texte = toQColor(color_);
    p.setColor(QPalette::WindowText, texte);
    // A disabled label reads dimmed, its own colour halfway to white, as the old framework drew it.
    p.setColor(QPalette::Disabled, QPalette::WindowText,
               QColor(texte.red() + (255 - texte.red()) * 55 / 100, texte.green() + (255 - texte.green()) * 55 / 100,
                      texte.blue() + (255 - texte.blue()) * 55 / 100));
    p.setColor(QPalette::Window, toQColor(back_));
    label()->setPalette(p);
    label()->setAutoFillBackground(hasBack_);
}

bool StaticText::widgetEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && MouseDown) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The handler's answer is kept for the release: a refused press leaves pressed_ false, and
        // MouseUp is then not called for it.
        pressed_ = MouseDown(p.x(), p.y());
        return pressed_;
    }
    if (event->type() == QEvent::MouseButtonRelease && pressed_) {
        pressed_ = false;
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (MouseUp) MouseUp(p.x(), p.y());
        return true;
    }
    return false;
}

}  // namespace fw
