// The copy of a Save As with the main window open: the wait window says what is going on while the files are
// copied, and is gone once the copy is done.

#include "app/MenuFixture.h"

#include "dialogs/WinAttente.h"
#include "mainwindow/WinGen.h"
#include "model/Historique.h"
#include "model/SaveAs.h"
#include "texts/tradGeneral.h"

#include "framework/io/FolderItem.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// What the wait window shows at every event while the copy runs.
class TextesMontres : public QObject {
public:
    QStringList textes;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::DeferredDelete && WinAttente::isOpen() && WinAttente::instance().Visible())
            textes << WinAttente::instance().StaticText1.Text();
        return false;
    }
};

using WinGenCopie = orvtest::MenuProjetTest;

TEST_F(WinGenCopie, TheWaitWindowTellsOfTheCopyAndGoesAfterIt)
{
    ASSERT_TRUE(WinGen::isOpen());
    ASSERT_TRUE(projet::vueCommandes().attenteOuvrir) << "assigned by the main window";
    TextesMontres montres;
    QCoreApplication::instance()->installEventFilter(&montres);
    // The text is set and the window drawn before the first file goes.
    ASSERT_TRUE(projet::copierPaquet(fw::FolderItem(scratch() / "Copie.orvalune")));
    QCoreApplication::instance()->removeEventFilter(&montres);
    EXPECT_TRUE(montres.textes.contains(tradGeneral::Tcopie())) << montres.textes.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(WinAttente::isOpen());
}

}  // namespace
