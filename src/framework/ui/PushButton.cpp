#include "framework/ui/PushButton.h"

#include "framework/ui/ControlSignals.h"

#include "framework/ui/Window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace fw {

// Watches the window's content for Return / Esc that no control took.
class ButtonKeyFilter : public QObject {
public:
    explicit ButtonKeyFilter(PushButton* b) : button_(b) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const bool ret = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool esc = k->key() == Qt::Key_Escape;
        if ((ret && button_->Default()) || (esc && button_->Cancel())) {
            if (!button_->isShown() || !button_->isEffectivelyEnabled()) return false;
            button_->Push();
            return true;
        }
        return false;
    }

private:
    PushButton* button_;
};

PushButton::PushButton(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* b = new QPushButton();
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, [this] {
        if (Action) Action();
    });
    setWidget(b);
}

PushButton::~PushButton()
{
    silenceWidget(widget());
    if (keys_ && Window() && Window()->content()) Window()->content()->removeEventFilter(keys_.get());
}

QPushButton* PushButton::button() const
{
    return static_cast<QPushButton*>(widget());
}

QString PushButton::Caption() const
{
    return button()->text();
}

void PushButton::setCaption(const QString& caption)
{
    button()->setText(caption);
}

void PushButton::setDefault(bool v)
{
    default_ = v;
    button()->setDefault(v);
    updateKeyFilter();
}

void PushButton::setCancel(bool v)
{
    cancel_ = v;
    updateKeyFilter();
}

void PushButton::updateKeyFilter()
{
    QWidget* content = Window() ? Window()->content() : nullptr;
    if (!content) return;
    if ((default_ || cancel_) && !keys_) {
        keys_ = std::make_unique<ButtonKeyFilter>(this);
        content->installEventFilter(keys_.get());
    } else if (!default_ && !cancel_ && keys_) {
        content->removeEventFilter(keys_.get());
        keys_.reset();
    }
}

void PushButton::Push()
{
    if (!isShown() || !isEffectivelyEnabled()) return;
    button()->click();
}

}  // namespace fw
