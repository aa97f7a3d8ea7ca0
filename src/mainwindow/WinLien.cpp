#include "mainwindow/WinLien.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "stores/EcrituresRefusees.h"
#include "controls/Images.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinLien.h"

#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/WindowOwner.h"

void WinLien::montrer()
{
    if (WinGen::isOpen()) fw::showWithin(*this, WinGen::instance());
    else Show();
}

WinLien::WinLien() : fw::Window(fw::FrameMovableModal)
{
    setTitle(tradWinLien::T4());
    setSize(446, 359);
    setResizeable(false);
    setHasBackColor(true);
    setBackColor(fw::Color(0xE8, 0xE8, 0xE8));

    ListBox1.setBounds(20, 66, 406, 241);
    // Column 2 keeps the marker's id for the click; the declared widths leave it out of sight.
    ListBox1.setColumnCount(3);
    ListBox1.setColumnWidths(QStringLiteral("300,140"));
    ListBox1.setHasHeading(false);
    ListBox1.setDefaultRowHeight(25);
    ListBox1.setTextFont(QStringLiteral("System"));
    ListBox1.setTextSize(11);
    ListBox1.setSelectionType(0);
    ListBox1.setScrollBarHorizontal(false);
    StaticText1.setBounds(20, 14, 406, 47);
    StaticText1.setMultiline(true);
    StaticText1.setTextSize(11);
    StaticText1.setText(tradWinLien::T1());
    PushButton1.setBounds(20, 319, 80, 20);
    PushButton1.setCaption(tradGeneral::Tfermer());
    PushButton1.setDefault(true);

    // Drawn over the selection highlight, so that the located row keeps its picture.
    ListBox1.CellTextPaint = [this](fw::Graphics& g, int r, int c, int, int) { return ListBox1_CellBackgroundPaint(g, r, c); };
    ListBox1.CellClick = [this](int r, int c, int x, int y) { return ListBox1_CellClick(r, c, x, y); };
    PushButton1.Action = [this] { PushButton1_Action(); };
}

void WinLien::ajouterLien(const QString& nom, int idMarqueur)
{
    ListBox1.AddRow(nom);
    ListBox1.setCell(ListBox1.ListCount() - 1, 2, QString::number(idMarqueur));
}

bool WinLien::ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column)
{
    if (row < ListBox1.ListCount() && column == 1) {
        g.DrawPicture(images::picture(QStringLiteral("lier"), 24, 24), 0, 0);
    }
    return false;
}

bool WinLien::ListBox1_CellClick(int row, int, int, int)
{
    if (row < 0 || row >= ListBox1.ListCount()) return false;
    fw::OpenDialog d;
    d.InitialDirectory = fw::SpecialFolder::Desktop().path();
    d.PromptText = tradWinLien::T2() + ListBox1.Cell(row, 0) + QStringLiteral("' ?");
    d.Title = tradWinLien::T3();
    const std::optional<fw::FolderItem> choix = d.ShowModal();
    if (!choix || !etatExiste() || !etat().dbProjet || etat().editionVerrouillee()) return false;
    fw::Database& db = *etat().dbProjet;
    // The id is the number the list itself holds: only a number is composed into the statement.
    auto rs = db.SQLSelect(QStringLiteral("select * from marqueurs where id=") +
                           QString::number(ListBox1.Cell(row, 2).toInt()));
    if (!rs || rs->EOF_()) return false;
    rs->Edit();
    const int id = rs->IdxField(1).IntegerValue();
    const int colonne = projet::colonneLienMarqueur(rs->IdxField(6).IntegerValue());
    if (colonne <= 0) return false;
    rs->IdxField(colonne).SetStringValue(choix->AbsolutePath());
    if (!rs->Update() || !db.Commit()) {
        const erreurs::EchecBase e = erreurs::echecDe(db);
        rs.reset();
        db.Rollback();
        erreurs::signalerEchecEcriture(e, QStringLiteral("WinLien.ListBox1_CellClick"));
        return false;
    }
    // Marked once stored: a refused write leaves the row as it was.
    ListBox1.setCell(row, 0, ListBox1.Cell(row, 0) + QStringLiteral(" \u2714"));
    // Playback opens the file its record names: the record follows the row.
    if (dict::Record* m = dict::mProprietes.find(id)) m->setValue(colonne, fw::Variant(choix->AbsolutePath()));
    historique::addHistorique();
    return false;
}

void WinLien::PushButton1_Action()
{
    // Filled from the marker page: the page shows the marker again, with a path located for it.
    if (inspecteur && WinGen::isOpen()) {
        WinGen& g = WinGen::instance();
        g.AffProprMarqueurs(g.marqueur);
    }
    Close();
}
