// Redo typed in the inspector's fields, in the program run as main runs it, the keys through the X server
// (xdotool), bare and under openbox: « QQ » typed in the file information's author (a field of one line) and its
// notes (one of several), Ctrl+Z takes the typing back, and each of Edition ▸ Rétablir's keys (Ctrl+R, the one the menu
// shows, Ctrl+Y and Ctrl+Shift+Z beside it) brings it again, no step of the project's redone. With nothing left
// to redo in the field, Ctrl+R there redoes the project's step: a slide made by Ctrl+D and taken back by Ctrl+Z
// comes again, read back with sqlite3 once the run has quit.

#include "BaseAttendue.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "ObjetsDuPlan.h"

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"

#include "mainwindow/WinGen.h"

#include "framework/ui/EditField.h"
#include "framework/ui/Menu.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using namespace orvtest::x;

const QString kDiapos = QStringLiteral("select count(*) from diapositives");

int diapos() { return orvtest::valeurProjet(kDiapos).toInt(); }

// The file information's page shown, and the field clicked through the server until it has the keyboard, unless it
// has it.
bool auClavier(WinGen& g, fw::EditField& champ)
{
    if (g.inspecteur.PagePanel1.Value() != 13) fw::MenuHandlers::invoke(QStringLiteral("Minfo"));
    if (!orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 13 && champ.isShown(); }, 20s))
        return false;
    // (A second click on it would come as a double click, which selects a word.)
    if (champ.hasFocus() && clavierSurGen()) return true;
    return orvtest::runUntil([] { return orvtest::runPosted(); }, 20s) && clicSur(champ.widget()) &&
           orvtest::runUntil([&] { return champ.hasFocus() && clavierSurGen(); }, 20s);
}

// `touche` typed; true once the field shows `attendu`.
bool montre(fw::EditField& champ, const char* touche, const QString& attendu, const QString& ici)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(ici), touche);
    toucheX(touche);
    if (orvtest::runUntil([&] { return champ.Text() == attendu; }, 20s)) return true;
    echec(3, ici + ": after " + touche + " the field shows « " + champ.Text() + " », not « " + attendu + " »");
    return false;
}

ORVTEST_ENFANT(retablirDansLesChamps)
{
    const orvtest::EnfantProgramme programme;
    WinGen* gen = nullptr;
    if (const int code = preparerObjets(gen, "Retablir.orvalune")) return code;
    WinGen& g = *gen;
    auto* auteur = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField44")));
    auto* notes = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField46")));
    if (!auteur || auteur->Multiline() || !notes || !notes->Multiline()) return echec(2, "no author or notes field");

    const int avant = diapos();
    for (fw::EditField* champ : {auteur, notes})
        for (const char* touche : {"ctrl+r", "ctrl+y", "ctrl+shift+z"}) {
            const QString ici = champ->Name() + " " + touche;
            if (!auClavier(g, *champ)) return echec(3, ici + ": the field has not the keyboard");
            toucheX("ctrl+End");
            const QString avantQQ = champ->Text();
            QProcess::execute("xdotool", {"type", "--delay", "40", "QQ"});
            const QString texte = avantQQ + "QQ";
            if (!orvtest::runUntil([&] { return champ->Text() == texte; }, 20s))
                return echec(3, ici + ": « QQ » typed after « " + avantQQ + " », the field shows « " + champ->Text() + " »");
            // The field's typing taken back: what was typed since it had the keyboard, this « QQ » with it.
            std::fprintf(stderr, "%s: ctrl+z\n", qPrintable(ici));
            toucheX("ctrl+z");
            if (!orvtest::runUntil([&] { return texte.startsWith(champ->Text()) && champ->Text() != texte; }, 20s))
                return echec(3, ici + ": after ctrl+z the field shows « " + champ->Text() + " »");
            if (!montre(*champ, touche, texte, ici)) return 3;
            orvtest::runPosted();
            if (diapos() != avant) return echec(3, ici + ": a slide came or went");
        }

    // The project's step: a slide made from the field and taken back, then Ctrl+R in the field, which has nothing
    // of its own to redo.
    app().m->Time(kDeuxiemeDiapo + 1);
    if (!auClavier(g, *auteur)) return echec(3, "the author's field has not the keyboard");
    std::fprintf(stderr, "the project's step: ctrl+d, ctrl+z\n");
    toucheX("ctrl+d");
    if (!orvtest::runUntil([&] { return diapos() == avant + 1; }, 20s)) return echec(3, "Ctrl+D made no slide");
    toucheX("ctrl+z");
    if (!orvtest::runUntil([&] { return diapos() == avant; }, 20s)) return echec(3, "Ctrl+Z left the slide");
    if (!auClavier(g, *auteur)) return echec(3, "the author's field has not the keyboard after the undo");
    const QString texte = auteur->Text();
    std::fprintf(stderr, "the project's step: ctrl+r from the field\n");
    toucheX("ctrl+r");
    if (!orvtest::runUntil([&] { return diapos() == avant + 1; }, 20s))
        return echec(3, "Ctrl+R in a field with nothing to redo did not redo the project's step");
    orvtest::runPosted();
    if (auteur->Text() != texte) return echec(3, "Ctrl+R changed the field to « " + auteur->Text() + " »");
    annoncerAttendu(kDiapos, QString::number(avant + 1));
    return orvtest::jusquALaFin([] { app().menuBar().Child(QStringLiteral("FileQuit"))->choose(); });
}

class RetablirDansLesChamps : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
};

TEST_F(RetablirDansLesChamps, EachRedoKeyOfTheMenuRedoesTheFieldsTypingThenTheProjectsStep)
{
    EXPECT_EQ(relireAttendus("retablirDansLesChamps", scratch(), scratch() / "Retablir.orvalune" / "base", 180s), 1)
        << "the slide redone";
}

}  // namespace
