// The database browser end to end: the program starts as main starts it and a project is made from a tone.
// The help menu's "Fenêtre de débogage" opens the browser centred, on its prompt with the run button off;
// the layer table chosen with the keyboard shows the project's layers; a command typed into the field
// enables the button, a click runs it and the new row is listed at once; a command attaching a file outside
// the package is refused, and so is the drop of the slides' table; the list's rows are striped.

#include "support/ControlHost.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinDb.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

using namespace std::chrono_literals;

namespace {

class NavigateurDbProgramme : public orvtest::ProgrammeTest {
protected:
    static void touche(QWidget* w, int key, const QString& texte = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        orvtest::frapper(w, key, texte, mods);
    }
    static void taper(QWidget* w, const QString& texte)
    {
        for (const QChar c : texte) touche(w, 0, QString(c));
    }
};

TEST_F(NavigateurDbProgramme, TheHelpMenuOpensTheBrowserThatListsATableAndRunsATypedCommand)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Base.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    auto* item = app().menuBar().Child(QStringLiteral("mDebogue"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), tradGeneral::Tdebug());
    item->choose();
    ASSERT_TRUE(WinDb::isOpen());
    WinDb& w = WinDb::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    EXPECT_EQ(w.Title(), QStringLiteral("Fenêtre de débogage"));
    EXPECT_EQ(w.PopupMenu1.Text(), QStringLiteral("Choisissez une table"));
    EXPECT_FALSE(w.PushButton1.Enabled());
    EXPECT_EQ(w.ListBox1.ListCount(), 0);

    // The layer table, reached with the arrow key as a user would.
    int rang = -1;
    for (int i = 0; i < w.PopupMenu1.ListCount(); ++i)
        if (w.PopupMenu1.List(i) == QLatin1String("calques")) rang = i;
    ASSERT_GT(rang, 0);
    // The browser is the active window, its list of tables holding the keyboard (as a Tab brings it there).
    w.activate();
    QApplication::setActiveWindow(w.widget());
    w.PopupMenu1.combo()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < rang; ++i) touche(w.PopupMenu1.combo(), Qt::Key_Down);
    ASSERT_EQ(w.PopupMenu1.Text(), QStringLiteral("calques"));
    const int calques = orvtest::valeurProjet("select count(*) from calques").toInt();
    ASSERT_GT(calques, 0);
    EXPECT_EQ(w.ListBox1.ListCount(), calques);
    EXPECT_EQ(w.ListBox1.Heading(0), QStringLiteral("id"));

    // A command typed over the warning, then run by a click.
    QLineEdit* champ = w.EditField1.lineEdit();
    ASSERT_NE(champ, nullptr);
    orvtest::cliquerSur(champ);  // the field takes the keyboard
    champ->selectAll();
    touche(champ, Qt::Key_Backspace);
    EXPECT_FALSE(w.PushButton1.Enabled());
    taper(champ, QStringLiteral("insert into calques (id,nom,visible) values (77,'Réponses','true')"));
    EXPECT_TRUE(w.PushButton1.Enabled());
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
    ASSERT_TRUE(orvtest::runUntil([&] { return w.ListBox1.ListCount() == calques + 1; }, 5s));
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("1 ligne(s)")))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(orvtest::valeurProjet("select nom from calques where id=77"), QStringLiteral("Réponses"));
    const int dernier = w.ListBox1.ListCount() - 1;
    EXPECT_EQ(w.ListBox1.Cell(dernier, 0), QStringLiteral("77"));
    EXPECT_EQ(w.ListBox1.Cell(dernier, 1), QStringLiteral("Réponses"));

    // A command that would write a file outside the package is refused by the base itself; so is its second
    // statement, on the attachment; the base's own statements go on working.
    const std::filesystem::path dehors = scratch() / "dehors.db";
    orvtest::cliquerSur(champ);  // back in the field after the button's click
    champ->selectAll();
    touche(champ, Qt::Key_Backspace);
    taper(champ, QStringLiteral("attach '%1' as d; create table d.t (x); insert into calques (id,nom,visible) "
                                "values (78,'b','true')").arg(QString::fromStdString(dehors.string())));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
    ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::pendingAnswers() == 0; }, 5s));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("que sur la base du projet")))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dehors));
    EXPECT_EQ(orvtest::valeurProjet("select count(*) from calques where id=78"), QStringLiteral("0"));
    EXPECT_EQ(w.ListBox1.ListCount(), calques + 1);

    // The schema table written as rows would leave a base no opening reads: refused, said, and the project
    // reads as before.
    orvtest::cliquerSur(champ);  // back in the field after the button's click
    champ->selectAll();
    touche(champ, Qt::Key_Backspace);
    taper(champ, QStringLiteral("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='x' WHERE name='calques'"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
    ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::pendingAnswers() == 0; }, 5s));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains(QStringLiteral("n'a pas été exécutée")));
    EXPECT_EQ(orvtest::valeurProjet("pragma integrity_check"), QStringLiteral("ok"));
    EXPECT_NE(orvtest::valeurProjet("select sql from sqlite_master where name='calques'"), QStringLiteral("x"));

    // A table no project opens without is not dropped: refused with its reason, and the project keeps its slides.
    const QString diapositives = orvtest::valeurProjet("select count(*) from diapositives");
    orvtest::cliquerSur(champ);
    champ->selectAll();
    touche(champ, Qt::Key_Backspace);
    taper(champ, QStringLiteral("DROP TABLE diapositives"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    orvtest::cliquer(w.PushButton1.widget()->window(), orvtest::dansFenetre(w.PushButton1.widget()));
    ASSERT_TRUE(orvtest::runUntil([] { return fw::DialogService::pendingAnswers() == 0; }, 5s));
    EXPECT_EQ(fw::DialogService::lastRecord()->text,
              tradErreurs::TcommandeRefusee().arg(tradErreurs::TcommandeTableNecessaire().arg("diapositives")));
    EXPECT_EQ(orvtest::valeurProjet("select count(*) from diapositives"), diapositives);

    // What the user sees of the list: white first row, grey second.
    QImage img(w.ListBox1.tree()->viewport()->size(), QImage::Format_ARGB32);
    img.fill(Qt::black);
    w.ListBox1.tree()->viewport()->render(&img);
    for (int r = 0; r < 2; ++r) {
        const QRect c = w.ListBox1.cellRect(r, w.ListBox1.ColumnCount() - 1);
        ASSERT_TRUE(c.isValid());
        EXPECT_EQ(QColor(img.pixel(c.right() - 2, c.center().y())), r ? QColor(229, 229, 229) : QColor(Qt::white));
    }
    w.Close();
}

}  // namespace
