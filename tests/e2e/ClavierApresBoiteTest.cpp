// A message box gives the keyboard back to the window that opened it, with what was typed there: the program run
// as main runs it, the keys and the mouse through the X server (bare, where nothing else would give the keyboard to
// any window, and under openbox, which gives it to the box's transient parent). Each box is closed by its default
// button's key (Return), by Space on the button that has the keyboard and by a click on its button; then, with no click, the keys typed go where the
// user was typing: the database browser's command field gets its text, the main window its keys, and the layer
// window and the picture import, modal ones of the program's, their keys after the question before removing a
// layer and the one before a grid of many pieces (closed by Return).

#include "CalqueSupprimable.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "NavigateurSousX.h"

#include "dialogs/WinDb.h"
#include "import/WinImage.h"
#include "mainwindow/objects/WinCalque.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Boites.orvalune"; }

// The ways a user closes a box.
const char* const kFermetures[] = {"Return", "space", "clic"};

// The box `action` brings, closed as `comment` says once it has the keyboard (from the box's own loop): whether it
// came and went.
bool fermerBoite(const QString& comment, const std::function<void()>& action)
{
    const auto fermee = std::make_shared<bool>(false);
    orvtest::quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; },
                   [comment, fermee] {
                       QMessageBox* b = dialogueMontre<QMessageBox>(true);
                       if (comment == QLatin1String("clic")) {
                           QAbstractButton* bouton = b->defaultButton();
                           if (!bouton) bouton = b->buttons().value(0);
                           clicSur(bouton);
                       } else {
                           toucheX(comment.toLatin1().constData());
                       }
                       *fermee = true;
                   },
                   30s);
    action();
    // Gone: no modal window but the one it came over (the layer window is one).
    return orvtest::runUntil([fermee] { return *fermee && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                             30s);
}

// The key presses that reach a window of the toolkit's.
struct TouchesRecues : QObject {
    QWindow* fenetre;
    int recues = 0;
    explicit TouchesRecues(QWindow* w) : fenetre(w) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == fenetre && e->type() == QEvent::KeyPress) ++recues;
        return false;
    }
};

// For each way of closing a box: the browser's command run (its box comes), the box closed, then text typed with
// no click: the command field has it. Then the layer window's question, closed by Return, and a key typed: the
// layer window has it; the same for the picture import's question. Then the main window's question before a deletion, closed, and a key typed: the main
// window has it. Exits 0 once every case held and the run ended; 2 when a step before failed, 3 when a box
// did not come or stayed, 5 when the keys went elsewhere.
ORVTEST_ENFANT(clavierApresBoite)
{
    const orvtest::EnfantProgramme programme;
    QPlainTextEdit* champ = navigateurOuvertX(paquetEssai());
    if (!champ) return 2;
    WinDb& w = WinDb::instance();
    const auto auClavier = [&] { return champ->hasFocus() && QGuiApplication::focusWindow() == w.widget()->windowHandle(); };
    for (const char* comment : kFermetures) {
        const QString commande = QStringLiteral("SELECT 1");
        if (!clicSur(champ->viewport()) || !orvtest::runUntil(auClavier, 20s))
            return echec(2, QStringLiteral("the field does not take the keyboard: ") + QString::fromStdString(clavierSur()));
        toucheX("ctrl+a");
        QProcess::execute("xdotool", {"type", "--delay", "15", commande});
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == commande; }, 20s))
            return echec(2, "the field holds " + w.EditField1.Text());
        if (!fermerBoite(QString::fromLatin1(comment), [&] { clicSur(w.PushButton1.widget()); }))
            return echec(3, QStringLiteral("the browser's box, by %1: it did not come, or stayed").arg(comment));
        QProcess::execute("xdotool", {"type", "--delay", "15", " -- vu"});
        const QString attendu = commande + QStringLiteral(" -- vu");
        if (!orvtest::runUntil([&] { return w.EditField1.Text() == attendu; }, 20s))
            return echec(5, QStringLiteral("after the browser's box closed by %1, the field holds « %2 », the keyboard on %3")
                                .arg(comment, w.EditField1.Text(), QString::fromStdString(clavierSur())));
    }
    w.Close();
    WinGen& gen = WinGen::instance();
    {
        // The layer window: the question before removing a layer that holds annotations (the rectangle's),
        // its row picked and the remove half clicked, closed by Return; then a key typed reaches that window.
        if (!orvtest::runUntil(clavierSurGen, 20s)) return echec(2, "the main window does not have the keyboard");
        fw::MenuHandlers::invoke(QStringLiteral("mCalques"));
        WinCalque& calques = WinCalque::instance();
        const auto surCalques = [&] { return QGuiApplication::focusWindow() == calques.widget()->windowHandle(); };
        if (!orvtest::runUntil([&] { return montreeX(calques) && surCalques(); }, 20s))
            return echec(2, QStringLiteral("the layer window does not have the keyboard: ") + QString::fromStdString(clavierSur()));
        const QString calque = orvtest::valeurProjet(QStringLiteral("select calque from d1"));
        int ligne = -1;
        for (int r = 0; r < calques.ListBox1.ListCount(); ++r)
            if (calques.ListBox1.Cell(r, 1) == calque) ligne = r;
        if (ligne < 0 || calques.ListBox1.ListCount() < 2) return echec(2, "the layers are not listed");
        if (!clicSur(calques.ListBox1.tree()->viewport(), calques.ListBox1.cellRect(ligne, 1).center()) ||
            !orvtest::runUntil([&] { return calques.ListBox1.ListIndex() == ligne && calques.AddRemoveButtons1.RemoveEnabled(); }, 20s))
            return echec(2, "the layer's row is not picked");
        QWidget* moinsPlus = calques.AddRemoveButtons1.widget();
        if (!fermerBoite(QStringLiteral("Return"),
                         [&] { clicSur(moinsPlus, QPoint(moinsPlus->width() * 3 / 4, moinsPlus->height() / 2)); }))
            return echec(3, QStringLiteral("the layer window's box did not come, or stayed (row %1: %2 annotations, marked « %3 »)")
                                .arg(ligne).arg(calques.ListBox1.Cell(ligne, 3), calques.ListBox1.Cell(ligne, 4)));
        TouchesRecues recues(calques.widget()->windowHandle());
        toucheX("shift");
        if (!orvtest::runUntil([&] { return recues.recues > 0; }, 20s))
            return echec(5, QStringLiteral("after the layer window's box, the keyboard on ") + QString::fromStdString(clavierSur()));
        calques.Close();
    }
    {
        // The picture import: the question before a grid of many pieces, asked as its « Importer » is clicked,
        // closed by Return (« Non », nothing runs); then a key typed reaches the import window.
        if (!orvtest::runUntil(clavierSurGen, 20s)) return echec(2, "the main window does not have the keyboard");
        const fs::path vue = paquetEssai().parent_path() / "vue.png";
        QImage carre(1000, 1000, QImage::Format_RGB32);
        carre.fill(Qt::red);
        if (!carre.save(QString::fromStdString(vue.string()))) return echec(2, "no picture to import");
        app().menuBar().Child(QStringLiteral("addimage"))->choose();
        WinImage& image = WinImage::instance();
        const auto surImage = [&] { return QGuiApplication::focusWindow() == image.widget()->windowHandle(); };
        if (!orvtest::runUntil([&] { return montreeX(image) && image.PushButton1.widget()->isVisible() && surImage(); }, 20s))
            return echec(2, QStringLiteral("the import window does not have the keyboard: ") + QString::fromStdString(clavierSur()));
        // The picture chosen (its chooser is not what is tried here), cut in 20 by 20.
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(vue));
        clicSur(image.PushButton1.widget());
        if (!orvtest::runUntil([&] { return fw::DialogService::pendingAnswers() == 0 && image.PushButton3.isEffectivelyEnabled() && surImage(); }, 20s))
            return echec(2, "the picture is not chosen");
        image.RadioButton2.setValue(true);
        image.EditField1.setText(QStringLiteral("20"));
        image.EditField2.setText(QStringLiteral("20"));
        if (!fermerBoite(QStringLiteral("Return"), [&] { clicSur(image.PushButton3.widget()); }))
            return echec(3, "the import window's box did not come, or stayed");
        TouchesRecues recues(image.widget()->windowHandle());
        toucheX("shift");
        if (!orvtest::runUntil([&] { return recues.recues > 0; }, 20s))
            return echec(5, QStringLiteral("after the import window's box, the keyboard on ") + QString::fromStdString(clavierSur()));
        if (image.timportIMG.State() != fw::Thread::NotRunning) return echec(2, "the import ran though refused");
        image.Close();
    }
    for (const char* comment : kFermetures) {
        // The browser's close gave it the keyboard back, then each box.
        if (!orvtest::runUntil(clavierSurGen, 20s))
            return echec(2, QStringLiteral("the main window does not have the keyboard: ") + QString::fromStdString(clavierSur()));
        // The question before deleting the annotations of the slide (there are none).
        if (!fermerBoite(QString::fromLatin1(comment),
                         [] { QTimer::singleShot(0, [] { fw::MenuHandlers::invoke(QStringLiteral("mSupprimer2")); }); }))
            return echec(3, QStringLiteral("the main window's box, by %1: it did not come, or stayed").arg(comment));
        TouchesRecues recues(gen.widget()->windowHandle());
        toucheX("shift");
        if (!orvtest::runUntil([&] { return recues.recues > 0; }, 20s))
            return echec(5, QStringLiteral("after the main window's box closed by %1, the keyboard on %2")
                                .arg(comment, QString::fromStdString(clavierSur())));
    }
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class ClavierApresBoite : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool")) GTEST_SKIP() << "needs an X server and xdotool";
    }
};

TEST_F(ClavierApresBoite, TheKeysTypedAfterABoxReachTheWindowThatOpenedIt)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::projetACalqueSupprimable(scratch() / "Boites.orvalune"));
    app().Quit(true);
    App::destroy();
    EXPECT_TRUE(orvtest::partieReussie("clavierApresBoite", scratch(), 240s));
}

}  // namespace
