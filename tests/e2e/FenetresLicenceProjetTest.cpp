// The project licence, the duration ratios and the broken links end to end: the program starts as main starts
// it and a project is made through the start window's pages. The licence is chosen from the file page's
// button and activated; the sqlite3 program reads the six rows back, undo and redo keep them, and the project
// opened again from the recent-projects menu shows its licence: the close box gives the opening up with the
// base let go, the accepted licence opens it. The ratios are added, typed, recoloured and edited in their cell
// from the Edit menu's window and the time line's button; a marker whose file moved is listed at the opening
// and located: row, model and undo history follow.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "stores/CommandesOutils.h"
#include "controls/Images.h"
#include "dialogs/WinAttente.h"
#include "dialogs/WinLicence.h"
#include "mainwindow/WinLien.h"
#include "mainwindow/scenario/WinRapports.h"
#include "model/dict.h"
#include "startwindow/ouverture/WinLicenceOuv.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTreeWidget>

#include <fstream>

namespace {

using namespace orvtest;

class FenetresLicenceProjet : public Parcours {
protected:
    void SetUp() override
    {
        Parcours::SetUp();
        ancienneAdresse = commandes::ouvrirAdresse();
        commandes::ouvrirAdresse() = [this](const QUrl& u) {
            adresses << u.toString();
            return true;
        };
    }
    void TearDown() override
    {
        commandes::ouvrirAdresse() = ancienneAdresse;
        Parcours::TearDown();
    }
    // One value (or rows joined by "|") read by the sqlite3 program from the open project's base.
    static QString sqlite(const QString& sql)
    {
        QProcess p;
        const fs::path base = fs::path(app().CheminProjet.NativePath().toStdString()) / "base";
        p.start(QStringLiteral("sqlite3"), {q(base), sql});
        if (!p.waitForFinished(20000)) return QStringLiteral("<timeout>");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed().replace(QLatin1Char('\n'), QLatin1Char('|'));
    }
    static QString licence() { return sqlite("select group_concat(valeur,',') from (select valeur from info where id between 92 and 97 order by id)"); }
    // A press and release on a list's cell, where the user sees it.
    static void cliquerCellule(fw::ListBox& l, int ligne, int colonne = 0)
    {
        const QRect c = l.cellRect(ligne, colonne);
        ASSERT_TRUE(c.isValid());
        QWidget* v = l.tree()->viewport();
        orvtest::cliquerSur(v, QPoint(c.left() + 10, c.center().y()));
    }
    static void taperTexte(fw::EditField& e, const QString& texte)
    {
        e.lineEdit()->setFocus();
        e.lineEdit()->selectAll();
        for (QChar c : texte) taper(e.lineEdit(), c);
    }

    std::function<bool(const QUrl&)> ancienneAdresse;
    QStringList adresses;
};

TEST_F(FenetresLicenceProjet, ALicenceActivatedIsAskedForAtTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Licence.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    EXPECT_EQ(licence(), "false,true,false,true,false,false");

    // The file page's button shows the chooser on the new project's pair.
    choisir("Minfo");
    ASSERT_TRUE(g.inspecteur.AquaButton46.IsEnabled());
    cliquerSur(g.inspecteur.AquaButton46.widget(), QPoint(5, 5));
    ASSERT_TRUE(WinLicence::isOpen());
    WinLicence& w = WinLicence::instance();
    ASSERT_TRUE(runUntil([&] { return w.Visible(); }));
    EXPECT_EQ(w.PushButton1.Caption(), "Activer la licence");
    EXPECT_TRUE(w.L1.Value() && w.L3.Value());
    EXPECT_EQ(w.pageAffichee(), 0);

    // Not commercial, shared alike: its badge and its deed page.
    orvtest::cliquerSur(w.L2.widget(), QPoint(8, w.L2.widget()->height() / 2));
    orvtest::cliquerSur(w.L4.widget(), QPoint(8, w.L4.widget()->height() / 2));
    EXPECT_EQ(w.pageAffichee(), 3);
    EXPECT_EQ(w.Canvas1.Backdrop(), images::picture("cc13", 88, 31));
    w.HelpButton1.push();
    ASSERT_EQ(adresses.size(), 1);
    EXPECT_TRUE(adresses[0].endsWith("/licenses/by-nc-sa/2.0/fr/")) << adresses[0].toStdString();

    // Activated: six rows, one undo step that undo and redo keep.
    const int avant = app().historiquePosition;
    orvtest::cliquerSur(w.PushButton1.widget());
    EXPECT_TRUE(runUntil([] { return !WinLicence::isOpen(); }));
    EXPECT_EQ(licence(), "true,false,true,false,true,false");
    EXPECT_EQ(app().historiquePosition, avant + 1);
    choisir("Mannuler");
    EXPECT_EQ(licence(), "false,true,false,true,false,false");
    choisir("Mretablir");
    EXPECT_EQ(licence(), "true,false,true,false,true,false");

    // Opened again: the licence's page; the close box gives the opening up and lets the base go.
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Licence")));
    ASSERT_TRUE(runUntil([] { return WinLicenceOuv::isOpen() && WinLicenceOuv::instance().Visible(); }));
    WinLicenceOuv& o = WinLicenceOuv::instance();
    EXPECT_EQ(o.PagePanel1.Value(), 3);
    EXPECT_FALSE(o.PushButton1.Enabled());
    EXPECT_FALSE(app().chargement);
    o.aides[3]->push();
    ASSERT_EQ(adresses.size(), 2);
    EXPECT_TRUE(adresses[1].endsWith("/licenses/by-nc-sa/2.0/fr/"));
    o.Close();
    EXPECT_TRUE(runUntil([] { return !WinLicenceOuv::isOpen(); }));
    EXPECT_FALSE(app().dbProjet && app().dbProjet->IsConnected());
    EXPECT_EQ(WinOpen::instance().PagePanel1.Value(), 0);
    EXPECT_FALSE(WinGen::isOpen());

    // Accepted: the project opens.
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Licence")));
    ASSERT_TRUE(runUntil([] { return WinLicenceOuv::isOpen() && WinLicenceOuv::instance().Visible(); }));
    WinLicenceOuv& o2 = WinLicenceOuv::instance();
    EXPECT_FALSE(o2.CheckBox1.Value()) << "nothing remembers an acceptance";
    orvtest::cliquerSur(o2.CheckBox1.widget(), QPoint(8, o2.CheckBox1.widget()->height() / 2));
    EXPECT_TRUE(o2.PushButton1.Enabled());
    orvtest::cliquerSur(o2.CheckBox1.widget(), QPoint(8, o2.CheckBox1.widget()->height() / 2));
    EXPECT_FALSE(o2.PushButton1.Enabled());
    orvtest::cliquerSur(o2.CheckBox1.widget(), QPoint(8, o2.CheckBox1.widget()->height() / 2));
    orvtest::cliquerSur(o2.PushButton1.widget());
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    EXPECT_FALSE(WinLicenceOuv::isOpen());

    // Deactivated from the chooser: only row 92 changes.
    choisir("Minfo");
    cliquerSur(WinGen::instance().inspecteur.AquaButton46.widget(), QPoint(5, 5));
    WinLicence& d = WinLicence::instance();
    EXPECT_EQ(d.PushButton1.Caption(), "Désactiver la licence");
    EXPECT_TRUE(d.L2.Value() && d.L4.Value());
    orvtest::cliquerSur(d.L1.widget(), QPoint(8, d.L1.widget()->height() / 2));
    orvtest::cliquerSur(d.PushButton1.widget());
    EXPECT_EQ(licence(), "false,false,true,false,true,false");
}

TEST_F(FenetresLicenceProjet, RatiosEditedInTheirWindowAreStoredAndUndoable)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Rapports.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();

    // From the Edit menu: "+" adds the fields' value and colour, with the id after info row 87.
    choisir("mRapport");
    ASSERT_TRUE(WinRapports::isOpen());
    WinRapports& w = WinRapports::instance();
    ASSERT_TRUE(runUntil([&] { return w.Visible(); }));
    EXPECT_EQ(w.ListBox1.ListCount(), 0);
    EXPECT_FALSE(w.AddRemoveButtons1.RemoveEnabled());
    const int depart = app().historiquePosition;
    cliquerSur(w.AddRemoveButtons1.widget(), QPoint(8, 10));
    cliquerSur(w.AddRemoveButtons1.widget(), QPoint(8, 10));
    EXPECT_EQ(sqlite("select id||':'||valeur||':'||couleur from rapports"), "1:1/3:&hFF0000|2:1/3:&hFF0000");
    EXPECT_EQ(sqlite("select valeur from info where id=87"), "2");
    EXPECT_EQ(dict::listeRapport, (std::vector<int>{1, 2}));
    EXPECT_EQ(app().historiquePosition, depart + 2);

    // The second row typed into: every key written, one undo step once the row is left.
    cliquerCellule(w.ListBox1, 1);
    ASSERT_EQ(w.ListBox1.ListIndex(), 1);
    EXPECT_TRUE(w.AddRemoveButtons1.RemoveEnabled());
    taperTexte(w.EditField1, "1/phi");
    EXPECT_EQ(sqlite("select valeur from rapports where id=2"), "1/phi");
    EXPECT_EQ(w.ListBox1.Cell(1, 0), "1/phi");
    EXPECT_EQ(dict::rPropriete[2].text(2), "1/phi");
    EXPECT_EQ(app().historiquePosition, depart + 2);
    cliquerCellule(w.ListBox1, 0);
    EXPECT_EQ(app().historiquePosition, depart + 3);
    EXPECT_EQ(w.EditField1.Text(), "1/3");

    // The first row's colour, and its value edited in the list's own cell.
    w.SmartColorWell1.setColor(fw::Color(0, 0x80, 0));
    EXPECT_EQ(sqlite("select couleur from rapports where id=1"), "&h008000");
    EXPECT_EQ(app().historiquePosition, depart + 4);
    // The click opened the row's value cell for editing, as a click on an editable cell does.
    QLineEdit* editeur = nullptr;
    for (QLineEdit* e : w.ListBox1.tree()->viewport()->findChildren<QLineEdit*>()) {
        if (e->isVisible()) editeur = e;
    }
    ASSERT_TRUE(editeur);
    editeur->setText("0,25");
    touche(editeur, Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return sqlite("select valeur from rapports where id=1") == "0,25"; }));
    EXPECT_EQ(dict::rPropriete[1].text(2), "0,25");
    EXPECT_EQ(w.EditField1.Text(), "0,25");
    EXPECT_EQ(app().historiquePosition, depart + 5);

    // "Fermer"; undo and redo keep the edits.
    orvtest::cliquerSur(w.PushButton2.widget());
    EXPECT_TRUE(runUntil([] { return !WinRapports::isOpen(); }));
    choisir("Mannuler");
    EXPECT_EQ(sqlite("select valeur from rapports where id=1"), "1/3");
    choisir("Mretablir");
    EXPECT_EQ(sqlite("select valeur||':'||couleur from rapports"), "0,25:&h008000|1/phi:&hFF0000");
    EXPECT_EQ(dict::rPropriete[1].text(2), "0,25");

    // From the time line's button: the stored rows; "-" removes the selected one.
    cliquerSur(g.BevelButton104.widget(), QPoint(5, 5));
    ASSERT_TRUE(WinRapports::isOpen());
    WinRapports& x = WinRapports::instance();
    ASSERT_TRUE(runUntil([&] { return x.Visible(); }));
    ASSERT_EQ(x.ListBox1.ListCount(), 2);
    cliquerCellule(x.ListBox1, 0);
    cliquerSur(x.AddRemoveButtons1.widget(), QPoint(32, 10));
    EXPECT_EQ(sqlite("select id from rapports"), "2");
    EXPECT_EQ(dict::listeRapport, (std::vector<int>{2}));
    x.Close();
}

TEST_F(FenetresLicenceProjet, AMovedFileLocatedFromTheOpeningIsStoredInRowAndModel)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Liens.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    executer("insert into marqueurs (id,nom,date,couleur,type,file) values (7,'Partition',0.5,'&h000000',4,'/gone/away/partition.pdf')");
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Liens")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    ASSERT_TRUE(WinLien::isOpen());
    WinLien& l = WinLien::instance();
    ASSERT_EQ(l.ListBox1.ListCount(), 1);
    EXPECT_EQ(l.ListBox1.Cell(0, 0), "partition.pdf");

    const fs::path trouve = scratch() / "partition.pdf";
    std::ofstream(trouve) << "%PDF";
    const int avant = app().historiquePosition;
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(trouve));
    cliquerCellule(l.ListBox1, 0, 1);
    EXPECT_EQ(l.ListBox1.Cell(0, 0), "partition.pdf \u2714");
    EXPECT_EQ(sqlite("select file from marqueurs where id=7"), q(trouve));
    EXPECT_EQ(dict::mProprietes[7].text(9), q(trouve)) << "playback opens the located file";
    EXPECT_EQ(app().historiquePosition, avant + 1);
    orvtest::cliquerSur(l.PushButton1.widget());
    EXPECT_TRUE(runUntil([] { return !WinLien::isOpen(); }));

    choisir("Mannuler");
    EXPECT_EQ(sqlite("select file from marqueurs where id=7"), "/gone/away/partition.pdf");
    choisir("Mretablir");
    EXPECT_EQ(sqlite("select file from marqueurs where id=7"), q(trouve));
    EXPECT_EQ(dict::mProprietes[7].text(9), q(trouve));
}

}  // namespace
