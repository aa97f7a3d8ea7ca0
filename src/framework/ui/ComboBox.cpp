/*
 * Typing, setText and a chosen row all lead to textEdited, which fires TextChange once for each
 * actual change.
 */
#include "framework/ui/ComboBox.h"

#include <QComboBox>
#include <QLineEdit>

namespace fw {

ComboBox::ComboBox(fw::Window& window, const QString& name, int index) : PopupMenu(window, name, index, true)
{
    QObject::connect(combo(), &QComboBox::editTextChanged, [this](const QString& t) { textEdited(t); });
}

QString ComboBox::Text() const
{
    return combo()->currentText();
}

void ComboBox::setText(const QString& text)
{
    combo()->setEditText(text);
    textEdited(text);
}

void ComboBox::afterIndexShown()
{
    // A chosen row's text goes into the field.
    if (ListIndex() >= 0 && combo()->currentText() != List(ListIndex())) combo()->setEditText(List(ListIndex()));
    textEdited(combo()->currentText());
}

void ComboBox::textEdited(const QString& text)
{
    // setText can arrive here twice, by the signal and directly; the second call finds text equal
    // to last_.
    if (text == last_) return;
    // Stored first, so a handler that sets the same text again stops above.
    last_ = text;
    if (TextChange) TextChange();
}

}  // namespace fw
