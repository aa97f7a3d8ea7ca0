// The slide, cursor and marker pages, end to end: the program starts, a project is made from a tone through
// the start window; a click on the empty slide shows the slide page filled from its row, the name typed key by
// key is stored with one undo step a key and shown on the time line's model; a new cursor shows its page, a
// new width moves its right edge, and undo brings the old box back; a new marker's name is stored; locked, the
// pages write nothing.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class InspecteurObjetsTemps : public orvtest::ProgrammeTest {
protected:
    static QString valeur(const QString& sql)
    {
        auto rs = app().dbProjet->SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    static void taper(QWidget* w, QChar c)
    {
        orvtest::frapper(w, 0, QString(c));
    }
    static void cliquer(fw::Control& c, QPoint p)
    {
        ASSERT_TRUE(c.widget());
        orvtest::cliquerSur(c.widget(), p);
    }
    template <class T>
    static T& c(const char* nom)
    {
        return *dynamic_cast<T*>(WinGen::instance().control(QString::fromLatin1(nom)));
    }
    static void taperDans(const char* nom, const QString& texte)
    {
        auto& champ = c<fw::EditField>(nom);
        champ.SetFocus();
        for (const QChar ch : texte) taper(champ.widget(), ch);
    }
};

TEST_F(InspecteurObjetsTemps, SlideCursorAndMarkerPagesFilledEditedUndoneAndLocked)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Objets.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    App& a = app();
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));

    // A click on the empty slide: its page, filled from its row.
    ASSERT_NO_FATAL_FAILURE(cliquer(g.cPlan, QPoint(30, 30)));
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 5);
    const int diapo = g.diapo;
    ASSERT_GT(diapo, 0);
    const QString nomSql = QStringLiteral("select nom from diapositives where id=%1").arg(diapo);
    EXPECT_EQ(c<fw::EditField>("EditField3").Text(), valeur(nomSql));
    EXPECT_EQ(c<fw::EditField>("EditField4").Text(), "00:00:00");
    EXPECT_FALSE(c<fw::EditField>("EditField4").Enabled()) << "the first slide's start stays at 0";

    auto& nom = c<fw::EditField>("EditField3");
    nom.setText(QString());
    const int depart = a.historiquePosition;
    taperDans("EditField3", QStringLiteral("Intro"));
    EXPECT_EQ(valeur(nomSql), "Intro");
    EXPECT_EQ(dict::dProprietes[diapo].text(2), "Intro");
    // The name typed is one undo step, taken as Return is pressed; then the keyboard leaves the field.
    EXPECT_EQ(a.historiquePosition, depart);
    orvtest::touche(nom.widget(), Qt::Key_Return);
    EXPECT_EQ(a.historiquePosition, depart + 1);
    g.SetFocus();

    // A new cursor shows its page; a new width moves its right edge; undo brings the box back.
    objetsTemps::addCurseur(1.0, 100, 100);
    const int curseur = g.curseurSelect;
    ASSERT_GT(curseur, 0);
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 8);
    const QString boite = QStringLiteral("select x||' '||largeur||' '||x2 from curseur where id=%1").arg(curseur);
    const QString avant = valeur(boite);
    EXPECT_EQ(c<fw::EditField>("EditField15").Text(), avant.section(' ', 0, 0));
    auto& largeur = c<fw::EditField>("EditField17");
    largeur.setText("60");
    EXPECT_EQ(valeur(boite), QStringLiteral("%1 60 %2").arg(avant.section(' ', 0, 0)).arg(avant.section(' ', 0, 0).toInt() + 60));
    EXPECT_EQ(dict::cProprietes[curseur].integer(5), avant.section(' ', 0, 0).toInt() + 60);
    ASSERT_TRUE(a.historiqueRetour());
    EXPECT_EQ(valeur(boite), avant);

    // A new marker's page: its name stored.
    objetsTemps::addmarqueur();
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 6);
    const int marqueur = g.marqueur;
    ASSERT_GT(marqueur, 0);
    c<fw::EditField>("EditField5").setText("Coda");
    EXPECT_EQ(valeur(QStringLiteral("select nom from marqueurs where id=%1").arg(marqueur)), "Coda");

    // Locked with its password on the project's page, shown by the menu's "Informations": the pages write
    // nothing more.
    ASSERT_TRUE(app().menuBar().Child(QStringLiteral("Minfo")));
    app().menuBar().Child(QStringLiteral("Minfo"))->choose();
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 13);
    g.inspecteur.EditField49.setText("s3cret");
    g.inspecteur.EditField50.setText("s3cret");
    ASSERT_NO_FATAL_FAILURE(cliquer(g.inspecteur.Canvas44, QPoint(5, 5)));
    ASSERT_TRUE(a.Verouillage);
    const int verrou = a.historiquePosition;
    c<fw::EditField>("EditField5").setText("Verrou");
    EXPECT_EQ(valeur(QStringLiteral("select nom from marqueurs where id=%1").arg(marqueur)), "Coda");
    EXPECT_EQ(a.historiquePosition, verrou);
}

}  // namespace
