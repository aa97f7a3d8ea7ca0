#include "dialogs/WinStat.h"

#include "dialogs/Centrage.h"
#include "dialogs/Statistiques.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"

#include <cmath>

namespace {

void reglerPopup(fw::PopupMenu& p, int left, int width, const QStringList& items)
{
    p.setBounds(left, 28, width, 20);
    p.AddRows(items);
    p.setListIndex(0);
}

void reglerLegende(fw::StaticText& t, int left, int width, const QString& texte)
{
    t.setBounds(left, 4, width, 20);
    t.setTextSize(11);
    t.setTextAlign(0);
    t.setText(texte);
}

}  // namespace

WinStat::WinStat() : fw::Window(fw::FrameFloating)
{
    setTitle(QStringLiteral("Statistiques"));
    setSize(434, 271);
    setMinWidth(434);
    setMaxWidth(434);
    setMinHeight(271);
    setMaxHeight(650);
    setResizeable(true);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);

    ListBox1.setBounds(0, 55, 434, 207);
    ListBox1.setLocks(true, true, true, true);
    ListBox1.setColumnCount(3);
    ListBox1.setColumnWidths(QStringLiteral("*,120,0"));
    ListBox1.setHasHeading(false);
    ListBox1.setSelectionType(fw::ListBox::SelectionSingle);
    ListBox1.setTextSize(11);
    ListBox1.setUseFocusRing(false);
    // The results, under the three pop-ups and no label of their own: named as the window.
    ListBox1.setAccessibleName(QStringLiteral("Statistiques"));
    AddRemoveButtons1.setBounds(380, 27, 46, 20);
    AddRemoveButtons1.setAcceptFocus(false);
    // The field popup starts with the slide fields, matching the first source without a call.
    reglerPopup(PopupMenu1, 7, 144, statistiques::sources());
    reglerPopup(PopupMenu2, 156, 112, statistiques::champs(statistiques::Diapositives));
    reglerPopup(PopupMenu3, 273, 100, statistiques::operations());
    reglerLegende(StaticText1, 9, 142, QStringLiteral("Source"));
    reglerLegende(StaticText2, 158, 110, QStringLiteral("Données"));
    reglerLegende(StaticText3, 276, 98, QStringLiteral("Opération"));

    // Attached after the initial content, so that the first selection runs no handler.
    ListBox1.CellBackgroundPaint = [this](fw::Graphics& g, int r, int c) { return ListBox1_CellBackgroundPaint(g, r, c); };
    AddRemoveButtons1.Open = [this] { AddRemoveButtons1_Open(); };
    AddRemoveButtons1.Add = [this] { AddRemoveButtons1_Add(); };
    AddRemoveButtons1.Remove = [this] { AddRemoveButtons1_Remove(); };
    PopupMenu1.Change = [this] { PopupMenu1_Change(); };
    Open = [this] { Event_Open(); };
}

void WinStat::Event_Open() { centrerSurEcranPrincipal(*this); }

void WinStat::PopupMenu1_Change() { ChoixDonnes(PopupMenu1.ListIndex()); }

void WinStat::ChoixDonnes(int source)
{
    PopupMenu2.DeleteAllRows();
    PopupMenu2.AddRows(statistiques::champs(source));
    PopupMenu2.setListIndex(0);
}

void WinStat::recolteValeurs(int source) { statistiques::recolter(source, PopupMenu2.ListIndex(), Valeur); }

double WinStat::operation(int code) { return statistiques::operation(code, Valeur); }

void WinStat::AddRemoveButtons1_Open()
{
    AddRemoveButtons1.setAddEnabled(true);
    AddRemoveButtons1.setRemoveEnabled(false);
}

void WinStat::AddRemoveButtons1_Add()
{
    ListBox1.AddRow(PopupMenu1.Text() + QStringLiteral(" - ") + PopupMenu2.Text() + QStringLiteral(" - ") +
                    PopupMenu3.Text());
    const int ligne = ListBox1.LastIndex();
    recolteValeurs(PopupMenu1.ListIndex());
    const double r = operation(PopupMenu3.ListIndex());
    // A source with no object has no minimum, mean... : the cell stays empty rather than show a made-up 0.
    ListBox1.setCell(ligne, 1, std::isnan(r) ? QString() : fw::Str(r));
    AddRemoveButtons1.setRemoveEnabled(true);
}

void WinStat::AddRemoveButtons1_Remove()
{
    const int ligne = ListBox1.ListIndex();
    if (ligne > -1) ListBox1.RemoveRow(ligne);
    if (ListBox1.ListCount() == 0) AddRemoveButtons1.setRemoveEnabled(false);
}

bool WinStat::ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int)
{
    g.ForeColor = row % 2 == 0 ? fw::Color(255, 255, 255) : fw::Color(229, 229, 229);
    g.FillRect(0, 0, g.Width(), g.Height());
    return false;
}
