#include "controls/menuFonction.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <cmath>

menuFonction::menuFonction(fw::Window& window, const QString& name, int index)
    : fw::Canvas(window, name, index)
{
    fw::Canvas::Paint = [this](fw::Graphics& g) { mf_Paint(g); };
    fw::Control::MouseMove = [this](int x, int y) { mf_MouseMove(x, y); };
    fw::Control::MouseExit = [this] { mf_MouseExit(); };
    setKeyUse(KeyUse::List);
    ListKeyPress = [this](ListKey k) { mf_ListKey(k); };
}

menuFonction::~menuFonction() = default;

int menuFonction::contentHeight() const
{
    const int n = rowCount();
    return n == 0 ? 0 : (n - 1) * kRowStep + kRowHeight;
}

int menuFonction::rowAt(int y) const
{
    return int(std::floor(double(y + decalage) / kRowStep));
}

void menuFonction::addrow(const QString& text, int value, int value2)
{
    rowTexte.append(text);
    rowValeur.push_back(value);
    rowValeur2.push_back(value2);
    Refresh(true);
}

void menuFonction::MouseClic(int y)
{
    // The row under the pointer as the list stands for this height, not as the last paint left it: the
    // list scrolls with the pointer, and a press may come before the paint of the last move.
    if (!decalageClavier) {
        MousePosY = y;
        updateDecalage();
    }
    const int k = rowAt(y);
    if (k < 0 || k >= rowCount())
        return;
    selection = k;
    selectionValeur = rowValeur[size_t(k)];
    selectionValeur2 = rowValeur2[size_t(k)];
    Refresh(true);
}

void menuFonction::choixMenu(int value)
{
    for (int i = 0; i < rowCount(); ++i) {
        if (rowValeur[size_t(i)] == value) {
            selection = i;
            Refresh(true);
            return;
        }
    }
}

void menuFonction::DeleteAllRows()
{
    rowTexte.clear();
    rowValeur.clear();
    rowValeur2.clear();
    // Indexes and an offset left from a longer list would point at the wrong rows of the next one (and a list
    // that fits never recomputes its offset).
    selection = -1;
    survol = -1;
    decalage = 0;
    decalageClavier = false;
    Refresh(true);
}

void menuFonction::mf_ListKey(ListKey k)
{
    std::vector<ListRow> rows;
    for (int i = 0; i < rowCount(); ++i) rows.push_back({i * kRowStep, kRowHeight, 1});
    const int ici = selection >= 0 && selection < rowCount() ? selection : -1;
    const int vers = k == ListKey::Act ? ici : listMove(rows, {ici, 0}, k, Height()).row;
    if (vers < 0) return;
    decalage = std::clamp(listScroll(rows[size_t(vers)], decalage, Height()), 0, std::max(0, contentHeight() - Height()));
    decalageClavier = true;
    // A click in the row's middle, as the window handles it.
    const int y = vers * kRowStep - decalage + kRowHeight / 2;
    if (MouseDown) pressAt(Width() / 2, y);
    else MouseClic(y);
    Refresh(true);
}

void menuFonction::mf_MouseMove(int, int y)
{
    decalageClavier = false;
    MousePosY = y;
    updateDecalage();
    survol = rowAt(y);
    Refresh(true);
}

void menuFonction::mf_MouseExit()
{
    survol = -1;
    Refresh(true);
}

void menuFonction::updateDecalage()
{
    if (decalageClavier) return;
    const int h = Height();
    const int c = contentHeight();
    const int m = MousePosY;
    if (m <= kZone) {
        decalage = 0;
    } else if (m < h - kZone) {
        if (c > h)
            decalage = fw::toInt(double((m - kZone) * (c - h)) / double(h - 2 * kZone));
    } else if (c > h) {
        decalage = c - h;
    }
}

void menuFonction::mf_Paint(fw::Graphics& g)
{
    updateDecalage();
    const int w = Width();
    const int cx = fw::toInt(w / 2.0);
    for (int i = 0; i < rowCount(); ++i) {
        const int top = i * kRowStep - decalage;
        bool bar = true;
        if (i == survol && i != selection)
            g.ForeColor = fw::Color(0x80, 0x80, 0x80);
        else if (i == selection)
            g.ForeColor = fw::Color(0, 0, 0xFF);
        else if (fond)
            g.ForeColor = couleurFond;
        else
            bar = false;
        if (bar) {
            if (fond)
                g.FillRect(0, top, w, kRowHeight);
            else
                g.FillRoundRect(0, top, w, kRowHeight, 16, 16);
        }

        g.ForeColor = fw::Color(255, 255, 255);
        g.TextFont = QStringLiteral("System");
        g.TextSize = 12;
        g.Bold = true;
        // rowTexte is public: a window that shortened it alone gets blank rows, not a crash.
        const QString text = i < rowTexte.size() ? rowTexte.at(i) : QString();
        // A name wider than the list is drawn smaller, whole.
        while (g.TextSize > kTailleMinimale && g.StringWidth(text) > w - 2 * kMarge) g.TextSize -= 0.5;
        g.DrawString(text, cx - g.StringWidth(text) / 2.0, top + 14);
        fw::loopYield();
    }
}
