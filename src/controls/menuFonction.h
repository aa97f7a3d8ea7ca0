#pragma once
// The function choice list: a column of rows (a text and two values each), 22 pixels high every 26 pixels, with
// a grey hover bar that follows the pointer, a blue selected row, and scrolling driven by the pointer's height
// when the rows do not fit: the top 22 pixels show the first row, the bottom 22 the last, and in between the
// offset runs linearly. The window forwards presses through MouseClic; the list raises no event.
//
// The keys: a Tab stop whose arrows (Page Up, Page Down, Home, End) choose the row before or after as a click
// on it does, through the window's press handler, the list scrolled to show it until the pointer moves again;
// Return, Enter and Space click the chosen row.
//
// fond true draws every row as a square-cornered bar in couleurFond; fond false draws only the hover and the
// selection, with rounded corners, and leaves the other texts on the window's background.

#include "framework/core/Color.h"
#include "framework/ui/Canvas.h"

#include <QString>
#include <QStringList>

#include <vector>

class menuFonction : public fw::Canvas {
public:
    menuFonction(fw::Window& window, const QString& name, int index = -1);
    ~menuFonction() override;

    static constexpr int kRowHeight = 22;
    static constexpr int kRowStep = 26;
    static constexpr int kZone = 22;
    // A row's name keeps this far from the list's sides, drawn smaller down to kTailleMinimale to stay whole.
    static constexpr int kMarge = 4;
    static constexpr double kTailleMinimale = 9;

    QStringList rowTexte;
    int selection = -1;
    int selectionValeur = 0;
    int selectionValeur2 = 0;
    bool fond = false;
    fw::Color couleurFond{0, 0, 0};

    void addrow(const QString& text, int value, int value2);
    // Selects the row under the height y (the gap under a row belongs to it); outside the rows nothing changes.
    void MouseClic(int y);
    // Selects the first row whose first value is `value`; none: nothing changes.
    void choixMenu(int value);
    // Empties the list; hover, selection and scroll start afresh.
    void DeleteAllRows();

    int rowCount() const { return int(rowValeur.size()); }
    int survolIndex() const { return survol; }
    // The scroll offset the last paint used.
    int decalageCourant() const { return decalage; }
    // Height of the content: the bottom of the last row.
    int contentHeight() const;

protected:
    AccessibleRole ownAccessibleRole() const override { return AccessibleRole::List; }
    int accessibleRowCount() const override { return int(rowTexte.size()); }
    QString accessibleRowText(int row) const override { return rowTexte.value(row); }
    int accessibleChosenRow() const override { return selection; }
    QRect accessibleRowRect(int row) const override
    {
        return QRect(0, row * kRowStep - decalage, Width(), kRowHeight);
    }

private:
    void mf_Paint(fw::Graphics& g);
    void mf_MouseMove(int x, int y);
    void mf_MouseExit();
    void updateDecalage();
    int rowAt(int y) const;
    void mf_ListKey(fw::Canvas::ListKey k);

    std::vector<int> rowValeur;
    std::vector<int> rowValeur2;
    int survol = -1;
    int MousePosY = -1;
    int decalage = 0;
    // The offset the keys set, kept until the pointer moves over the list.
    bool decalageClavier = false;
};
