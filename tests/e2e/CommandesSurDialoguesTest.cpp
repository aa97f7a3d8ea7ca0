// Ctrl+Q, Ctrl+N, the main window's close and SIGTERM while one of the toolkit's dialogs is up: Fichier ▸ Imprimer's page
// set-up and, past it, the print dialog; the image import's « Fichier PDF » chooser; a message box; the colour
// picker of the inspector's display page. Each row runs the program as main runs it, in a child, on a real X server (bare and under
// openbox): the keys typed and the close sent through the server, the close under openbox by a click on the
// close button of the frame it draws. The dialog goes, the command is carried out (the run exits 0, or the start
// window comes back with the project closed) and the slide made just before is in the base, read back with the
// sqlite3 program.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "import/WinImage.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"
#include "framework/ui/WindowSystemClose.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Dialogues.orvalune"; }

// Whether the dialog is the one the row brings up.
bool estLeDialogue(const QString& dialogue, QDialog* d)
{
    if (dialogue == QLatin1String("miseEnPage")) return qobject_cast<QPageSetupDialog*>(d);
    if (dialogue == QLatin1String("impression")) return qobject_cast<QPrintDialog*>(d);
    if (dialogue == QLatin1String("fichierPdf")) return qobject_cast<QFileDialog*>(d);
    if (dialogue == QLatin1String("message")) return qobject_cast<QMessageBox*>(d);
    if (dialogue == QLatin1String("couleur")) return qobject_cast<QColorDialog*>(d);
    return false;
}

// The dialog of that kind is up on the screen with the keyboard, as a user finds it before typing.
std::function<bool()> enPlace(std::function<bool(QDialog*)> genre)
{
    return [genre = std::move(genre)] {
        QDialog* d = dialogueMontre(true);
        return d && genre(d);
    };
}

// Brings the row's dialog up as the user does: Fichier ▸ Imprimer, the import window's « Fichier PDF », the
// command that asks before deleting, the colour well of the inspector's display page.
void ouvrir(const QString& dialogue)
{
    if (dialogue == QLatin1String("miseEnPage") || dialogue == QLatin1String("impression"))
        app().menuBar().Child(QStringLiteral("Mimprimer"))->choose();
    if (dialogue == QLatin1String("message")) fw::MenuHandlers::invoke(QStringLiteral("mSupprimer2"));
    if (dialogue == QLatin1String("couleur")) {
        // The inspector's display page: the annotations' colour.
        WinGenInspecteur& i = WinGen::instance().inspecteur;
        i.PagePanel1.setValue(1);
        orvtest::quand([&i] { return i.SmartColorWell10.widget()->isVisible() && i.SmartColorWell10.Enabled(); },
                       [&i] { clicSur(i.SmartColorWell10.widget()); }, 30s);
    }
    if (dialogue == QLatin1String("fichierPdf")) {
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& w = WinImage::instance();
        w.tbImage1.Item(3)->push();
        orvtest::quand([&w] { return montreeX(w) && w.PushButton8.widget()->isVisible(); },
                       [&w] { clicSur(w.PushButton8.widget()); }, 30s);
    }
}

// The click on the close button of the frame openbox draws around `w`: the last button of its title bar, at
// its right end.
void boutonDeFermeture(fw::Window& w)
{
    const QRect c = cadre(w);
    const QRect client = rectangleX(QString::number(idX(w)));
    const int titre = client.top() - c.top();
    clicX(QPoint(c.right() - titre / 2, c.top() + titre / 2));
}

// ORVTEST_DIALOGUE ("miseEnPage", "impression", "fichierPdf", "message", "couleur") up over the project of
// ORVTEST_DOSSIER, a slide made just before; then ORVTEST_FIN ("CtrlQ", "CtrlN", "Fermer" for the main window's
// close, "SIGTERM" for the system's request to end, as a session's logout sends it). Exits 0 once the command is carried out (for Ctrl+N and the close, the start window back, then the
// run's own quit); 2 when a step before failed, 3 when the dialog never came up, 4 when the run did not end, 6
// when the start window did not come back, 7 when a dialog was still up at the end.
ORVTEST_ENFANT(commandeSurDialogue)
{
    const orvtest::EnfantProgramme programme;
    const QString dialogue = qEnvironmentVariable("ORVTEST_DIALOGUE");
    const QString fin = qEnvironmentVariable("ORVTEST_FIN");
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the package did not open");
    // Work to keep: a new slide, which the base holds at once.
    app().menuBar().Child(QStringLiteral("MdiapoAdd"))->choose();
    if (orvtest::valeurProjet(QStringLiteral("select count(*) from diapositives")) != QLatin1String("2"))
        return echec(2, "no new slide");

    bool tapee = false, restant = false, fermeture = false;
    QTimer::singleShot(0, [dialogue] { ouvrir(dialogue); });
    // The print dialog comes once the page set-up is accepted (Return).
    if (dialogue == QLatin1String("impression"))
        orvtest::quand(enPlace([](QDialog* d) { return qobject_cast<QPageSetupDialog*>(d) != nullptr; }),
                       [] { toucheX("Return"); }, 40s);
    orvtest::quand(enPlace([dialogue](QDialog* d) { return estLeDialogue(dialogue, d); }),
                   [&tapee, fin] {
                       tapee = true;
                       if (fin == QLatin1String("CtrlQ")) toucheX("ctrl+q");
                       if (fin == QLatin1String("CtrlN")) toucheX("ctrl+n");
                       if (fin == QLatin1String("SIGTERM")) ::kill(::getpid(), SIGTERM);
                       if (fin == QLatin1String("Fermer")) {
                           if (gestionnaire()) boutonDeFermeture(WinGen::instance());
                           else fw::sendWindowSystemClose(WinGen::instance().widget()->windowHandle());
                       }
                   },
                   40s);
    // The project closed: the start window back with no dialog left, then the run's own end.
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!tapee || fermeture || !App::exists() || WinGen::isOpen() || !WinOpen::isOpen() ||
            !WinOpen::instance().Visible() || dialogueMontre())
            return;
        fermeture = true;
        app().menuBar().Child(QStringLiteral("FileQuit"))->choose();
    });
    guet.start(10);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { restant = fw::toolkitDialogUp() || dialogueMontre(); });
    const QObject filet;
    QTimer::singleShot(90000, &filet, [] { QCoreApplication::exit(4); });
    const int code = QCoreApplication::exec();
    App::destroy();
    if (!tapee) return echec(3, "the dialog never came up with the keyboard");
    if (code != 0) return echec(code, "the command was not carried out");
    if (restant) return echec(7, "a dialog still up at the end");
    if (fin != QLatin1String("CtrlQ") && fin != QLatin1String("SIGTERM") && !fermeture)
        return echec(6, "the start window did not come back");
    return 0;
}

struct Cas {
    const char* dialogue;
    const char* fin;
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.fin << " over " << c.dialogue; }

class CommandesSurDialogues : public orvtest::ProgrammeTest, public ::testing::WithParamInterface<Cas> {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3") || !outil("xprop") || !outil("xwininfo"))
            GTEST_SKIP() << "needs an X server, xdotool, xprop, xwininfo and sqlite3";
    }
    QString sql(const QString& requete) const { return orvtest::sqlite3(paquetEssai() / "base", requete); }
    fs::path paquetEssai() const { return scratch() / "Dialogues.orvalune"; }
};

TEST_P(CommandesSurDialogues, TheDialogGoesAsItsCancelMakesItGoAndTheCommandIsCarriedOut)
{
    const Cas c = GetParam();
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquetEssai()));
    app().Quit(true);
    App::destroy();
    const orvtest::FinEnfant f = orvtest::lancerEnfant(
        "commandeSurDialogue",
        {{QStringLiteral("ORVTEST_DIALOGUE"), QString::fromLatin1(c.dialogue)},
         {QStringLiteral("ORVTEST_FIN"), QString::fromLatin1(c.fin)},
         {QStringLiteral("ORVTEST_DOSSIER"), orvtest::q(scratch())}},
        150s);
    ASSERT_TRUE(f.fini) << f.erreurs.right(6000).toStdString();
    ASSERT_FALSE(f.crash) << f.erreurs.right(6000).toStdString();
    EXPECT_EQ(f.code, 0) << f.erreurs.right(6000).toStdString();
    // Nothing lost: the slide made before the dialog, the base whole.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from diapositives")), QStringLiteral("2"));
    EXPECT_EQ(sql(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

std::vector<Cas> tableau()
{
    std::vector<Cas> cas;
    for (const char* dialogue : {"miseEnPage", "impression", "fichierPdf", "message", "couleur"})
        for (const char* fin : {"CtrlQ", "CtrlN", "Fermer", "SIGTERM"}) cas.push_back({dialogue, fin});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Table, CommandesSurDialogues, ::testing::ValuesIn(tableau()),
                         [](const ::testing::TestParamInfo<Cas>& i) {
                             return std::string(i.param.dialogue) + "_" + i.param.fin;
                         });

}  // namespace
