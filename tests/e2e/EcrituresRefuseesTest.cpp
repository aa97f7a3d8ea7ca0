// Writes the project refuses, met through the main window as the user meets them: the inspector's text fields
// on a read-only or full base, a slide's name among them (one message, in French, with the file and the reason;
// the field showing what is stored), a creation on a read-only base (no "Erreur n°", no SQLite text, no place
// in the message), an undo snapshot that cannot be written (told; the undo that would do nothing is not
// offered), and an undo or a redo on a full disk (told, the project as it was). Read back with sqlite3.

#include "support/DisquePlein.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/WinGen.h"
#include "model/Historique.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const QString kCR(QChar(13));

class EcrituresRefusees : public orvtest::ProgrammeTest {
protected:
    fs::path paquet() const { return scratch() / "Refus"; }
    QString sqlite(const QString& sql) const
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {orvtest::q(paquet() / "base"), sql});
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static void executer(const char* sql) { ASSERT_TRUE(app().dbProjet->SQLExecute(QString::fromLatin1(sql))); }
    // What the user typed or pasted into a field, as the widget gets it (over the whole text when `remplacer`).
    static void saisir(fw::EditField& champ, const QString& texte, bool remplacer = false)
    {
        if (auto* l = qobject_cast<QLineEdit*>(champ.widget())) {
            if (remplacer) l->selectAll();
            l->insert(texte);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(champ.widget())) {
            if (remplacer) t->selectAll();
            t->insertPlainText(texte);
        } else {
            ADD_FAILURE() << "no text widget";
        }
    }
    // The one dialog the action shows (the loop turned after it, for a message left to tell later).
    template <typename F>
    fw::DialogRecord unMessage(F&& action)
    {
        const std::size_t avant = fw::DialogService::history().size();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        action();
        EXPECT_TRUE(orvtest::runPosted());
        EXPECT_EQ(fw::DialogService::history().size(), avant + 1) << "told once";
        return fw::DialogService::history().size() > avant ? fw::DialogService::history()[avant] : fw::DialogRecord{};
    }
    QString attendu(const QString& titre, const QString& fichier, const QString& raison) const
    {
        return titre + kCR + kCR + fichier + kCR + raison;
    }
    static void deposerRectangle(WinGen& g, int x, int y)
    {
        const double z = g.facteurZoom();
        fw::DragItem outil;
        outil.setRawData("creationAnno", "2");
        fw::deliverDrop(g.cPlan, outil, int(std::ceil(x * z)), int(std::ceil(y * z)));
    }
};

TEST_F(EcrituresRefusees, ChampsTexteCreationEtAnnulation)
{
    int id = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(paquet(), id));
    WinGen& g = WinGen::instance();
    const QString base = orvtest::q(paquet() / "base");
    g.inspecteur.PagePanel1.setValue(13);  // the project's file information
    fw::EditField& auteur = g.inspecteur.EditField44;
    fw::EditField& notes = g.inspecteur.EditField46;
    saisir(auteur, "Ana", true);
    EXPECT_EQ(sqlite("select valeur from info where id=53"), "Ana");

    // A read-only base: the typing is refused, told, and the field shows the stored text.
    executer("PRAGMA query_only=1");
    fw::DialogRecord r = unMessage([&] { saisir(auteur, "x"); });
    EXPECT_EQ(r.text, attendu(tradErreurs::TmodificationNonEnregistree(), base, tradErreurs::TbaseLectureSeule()));
    EXPECT_TRUE(r.explanation.isEmpty());
    EXPECT_EQ(auteur.Text(), "Ana");
    EXPECT_EQ(sqlite("select valeur from info where id=53"), "Ana");

    // A creation refused the same way: the French message, nothing of SQLite's nor of the code.
    const QString d1 = sqlite("select count(*) from d1");
    r = unMessage([&] { deposerRectangle(g, 300, 200); });
    EXPECT_EQ(r.text, attendu(tradErreurs::TmodificationNonEnregistree(), base, tradErreurs::TbaseLectureSeule()));
    EXPECT_FALSE(r.text.contains("Erreur") || r.text.contains("readonly") || r.explanation.contains("App."));
    EXPECT_EQ(sqlite("select count(*) from d1"), d1);

    // A full base: a pasted note that needs room the base's page limit does not give (the disk has room, and the
    // message says which).
    executer("PRAGMA query_only=0");
    saisir(notes, "Notes", true);
    const QString pages = sqlite("pragma page_count");
    ASSERT_TRUE(app().dbProjet->SQLExecute("PRAGMA max_page_count=" + pages));
    r = unMessage([&] { saisir(notes, QString(20000, QLatin1Char('n'))); });
    EXPECT_EQ(r.text, attendu(tradErreurs::TmodificationNonEnregistree(), base, tradErreurs::TbasePagesLimite()));
    EXPECT_EQ(notes.Text(), "Notes");
    EXPECT_EQ(sqlite("select valeur from info where id=55"), "Notes");
    // Nothing of the refused text is left pending for the close to write.
    EXPECT_FALSE(app().dbProjet->InTransaction());
    // A slide's name the same way, on the slide's page: the field gives back the name the row keeps.
    executer("PRAGMA max_page_count=1073741823");
    g.AffProprDiapo(g.diapo);
    fw::EditField& nomDiapo = g.inspecteur.EditField3;
    saisir(nomDiapo, "Kyrie", true);
    ASSERT_EQ(sqlite(QStringLiteral("select nom from diapositives where id=%1").arg(g.diapo)), "Kyrie");
    ASSERT_TRUE(app().dbProjet->SQLExecute("PRAGMA max_page_count=" + sqlite("pragma page_count")));
    r = unMessage([&] { saisir(nomDiapo, QString(20000, QLatin1Char('k'))); });
    EXPECT_EQ(r.text, attendu(tradErreurs::TmodificationNonEnregistree(), base, tradErreurs::TbasePagesLimite()));
    EXPECT_EQ(nomDiapo.Text(), "Kyrie");
    EXPECT_EQ(sqlite(QStringLiteral("select nom from diapositives where id=%1").arg(g.diapo)), "Kyrie");
    EXPECT_FALSE(app().dbProjet->InTransaction());
    executer("PRAGMA max_page_count=1073741823");

    // An undo snapshot that cannot be written: the edit stands, the user is told, and no undo is offered
    // that would do nothing.
    fs::rename(paquet() / "TEMP", paquet() / "TEMP.garde");
    std::ofstream(paquet() / "TEMP") << "un fichier";
    const int position = app().historiquePosition;
    r = unMessage([&] { deposerRectangle(g, 320, 240); });
    EXPECT_EQ(r.text, attendu(tradErreurs::ThistoriqueImpossible(),
                              orvtest::q(paquet() / "TEMP" / std::to_string(position + 1)), tradErreurs::TpasUnDossier()));
    EXPECT_EQ(sqlite("select count(*) from d1"), QString::number(d1.toInt() + 1));
    app().Event_EnableMenuItems();
    EXPECT_FALSE(app().menuBar().Child("Mannuler")->Enabled()) << "snapshot " << position << " is not in TEMP";
    // With its history back, undo is offered again and puts back the state before the rectangle.
    fs::remove(paquet() / "TEMP");
    fs::rename(paquet() / "TEMP.garde", paquet() / "TEMP");
    app().Event_EnableMenuItems();
    EXPECT_TRUE(app().menuBar().Child("Mannuler")->Enabled());
    ASSERT_TRUE(historique::historiqueRetour());
    EXPECT_EQ(sqlite("select count(*) from d1"), d1);
}

// Undo and redo on a full disk (a file size limit under the base's size stands in for it): the command says
// so, with the project's base, and the project stays as it was; with room again both do their work.
TEST_F(EcrituresRefusees, UndoAndRedoOnAFullDiskSayItAndLeaveTheProjectAsItWas)
{
    int id = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(paquet(), id));
    const QString base = orvtest::q(paquet() / "base");
    const auto taille = fs::file_size(paquet() / "base");
    const auto choisir = [](const char* nom) {
        app().Event_EnableMenuItems();
        fw::MenuItem* item = app().menuBar().Child(nom);
        ASSERT_TRUE(item && item->Enabled()) << nom;
        item->choose();
    };
    const struct {
        const char* commande;
        QString titre;
        const char* avant;  // rectangles before the command, and after it once the disk has room
        const char* apres;
    } cas[] = {
        {"Mannuler", tradErreurs::TannulationImpossible(), "1", "0"},
        {"Mretablir", tradErreurs::TretablissementImpossible(), "0", "1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande);
        const int position = app().historiquePosition;
        fw::DialogRecord r;
        {
            orvtest::DisquePlein plein(taille / 2);
            ASSERT_TRUE(plein.ok());
            r = unMessage([&] { choisir(c.commande); });
        }
        EXPECT_EQ(r.text, attendu(c.titre, base, tradErreurs::TdisquePlein()));
        EXPECT_EQ(sqlite("select count(*) from d1"), c.avant);
        EXPECT_EQ(app().historiquePosition, position);
        EXPECT_FALSE(fs::exists(paquet() / "base.restauree"));

        const std::size_t messages = fw::DialogService::history().size();
        choisir(c.commande);
        EXPECT_TRUE(orvtest::runPosted());
        EXPECT_EQ(fw::DialogService::history().size(), messages) << "nothing to tell";
        EXPECT_EQ(sqlite("select count(*) from d1"), c.apres);
    }
}

}  // namespace
