/*
 * Keeps one state and one caption per export key and shows them as a two-column check list.
 * Event_Open fills both arrays before it adds a row, because the folder and datum rows are built
 * from them. The key in a row's tag links the two sides: expanding a folder reads the arrays, and
 * a click writes the check box back.
 */
#include "export/Exportation.h"

#include "framework/core/Text.h"

Exportation::Exportation(fw::Window& window, const QString& name) : fw::ListBox(window, name)
{
    setColumnCount(2);
    setColumnWidths(QStringLiteral("50"));
    setHasHeading(false);
    setSelectionType(SelectionSingle);
    setTextFont(QStringLiteral("System"));
    setTextSize(11);
    Open = [this] { Event_Open(); };
    ExpandRow = [this](int row) { Event_ExpandRow(row); };
    CellAction = [this](int row, int col) { Event_CellAction(row, col); };
}

bool Exportation::valeurCheckbox(const QString& legende, int section) const
{
    // A negative section searches from key 0. The scan runs on past the section's end, so a
    // caption absent there can match a later section's key.
    for (int k = std::max(section, 0); k < exportation::kNombreCles; ++k)
        if (fw::textEquals(elementsText[std::size_t(k)], legende)) return elementsBool[std::size_t(k)];
    return false;
}

int Exportation::cleDeLigne(int row) const
{
    const fw::Variant tag = RowTag(row);
    // -1 keeps an untagged row apart from key 0.
    return tag.IsNull() ? -1 : tag.IntegerValue();
}

void Exportation::Event_Open()
{
    DeleteAllRows();
    for (int k = 0; k < exportation::kNombreCles; ++k) {
        elementsText[std::size_t(k)] = exportation::legende(k);
        elementsBool[std::size_t(k)] = true;
    }
    for (int s : exportation::kSections) {
        AddFolder(QStringList{QString(), elementsText[std::size_t(s)].toUpper()});
        const int row = LastIndex();
        setRowTag(row, s);
        setCellType(row, 0, TypeCheckbox);
        setCellCheck(row, 0, true);
        setCellBold(row, 1, true);
    }
    // From the last folder up, so that the folders not yet opened keep their row numbers.
    for (int row = int(exportation::kSections.size()) - 1; row >= 0; --row) setExpanded(row, true);
}

void Exportation::Event_ExpandRow(int row)
{
    const int section = cleDeLigne(row);
    if (!exportation::estSection(section)) return;
    // Starts at section + 1 because the folder row already carries the section key.
    for (int k = section + 1; k <= exportation::derniereCle(section); ++k) {
        AddRow(QStringList{QString(), elementsText[std::size_t(k)]});
        const int r = LastIndex();
        setRowTag(r, k);
        setCellType(r, 0, TypeCheckbox);
        setCellCheck(r, 0, elementsBool[std::size_t(k)]);
    }
}

void Exportation::Event_CellAction(int row, int col)
{
    if (col != 0) return;
    const int k = cleDeLigne(row);
    if (k < 0 || k >= exportation::kNombreCles) return;
    // Only this key changes: unticking a folder leaves its datum keys' states as they were.
    elementsBool[std::size_t(k)] = CellCheck(row, 0);
}
