#pragma once
// The floating palettes' pop-up menu, drawn from pictures: a left end, a middle segment repeated as the width
// needs and a right end, with the current item's text over them at (6, 13). The items are one text, Values,
// separated by carriage returns (character 13). A press pops the items up at the pointer; choosing one sets
// Listindex to the first item with that caption (letter case ignored) and raises Action, after which the face
// repaints. Assigning Values rebuilds the menu but does not repaint.

#include "framework/ui/Canvas.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace fw {
class ContextualMenu;
class Picture;
}  // namespace fw

class FWPopup : public fw::Canvas {
public:
    FWPopup(fw::Window& window, const QString& name, int index = -1);
    ~FWPopup() override;

    int Listindex = 0;
    QString TextFont = QStringLiteral("System");
    int TextSize = 11;
    // The root of the pop-up menu: one child per item, in order (an empty Values gives no child). Each child's
    // Name is "FWPopup.<index>", so a duplicate caption can still be told apart.
    std::unique_ptr<fw::ContextualMenu> myMenu;
    // The caption chosen in the last pop-up; empty when it was dismissed.
    std::optional<QString> m;
    // The item text written on the face at the last paint.
    QString text;

    const QString& Values() const { return mValues; }
    void setValues(const QString& values);
    void Addrow(const QString& item);
    // Empties the items and repaints; Listindex stays.
    void DeleteAllRows();
    void ConstructionMenu();

    // The face segments "popup01" (left end), "popup02" (middle), "popup03" (right end), 20 high, with their masks
    // applied; made once, kept for the run; null for another name.
    static std::shared_ptr<fw::Picture> segment(const QString& name);

    std::function<void()> Action;

protected:
    void keyPressed() override;
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::PopUp; }
    QString accessibleValue() const override;

private:
    void pp_Open();
    void pp_Paint(fw::Graphics& g);
    bool pp_MouseDown(int x, int y);
    // Pops the items up, at the pointer or just below the control, and applies the choice.
    bool choisir(bool sousLeControle);
    QStringList items() const;

    QString mValues;
};
