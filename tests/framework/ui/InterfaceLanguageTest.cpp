// The toolkit in the interface's language: Qt's own dialogs, the standard buttons of message boxes and the
// forms of dates. Qt's translations come from Debian's qt6-translations-l10n (scripts/bootstrap).

#include "framework/core/Date.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/InterfaceLanguage.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

using fw::DialogAnswer;
using fw::DialogService;

namespace {

class InterfaceLanguageTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        DialogService::reset();
        DialogService::setFailureHook([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    }
    void TearDown() override
    {
        DialogService::setTestMode(std::nullopt);
        DialogService::setFailureHook({});
        DialogService::reset();
        TempHomeTest::TearDown();
    }
};

// Runs `montrer`, which shows one of Qt's modal dialogs, and gives back the captions of its visible buttons.
template <typename F>
QStringList boutonsDe(F montrer)
{
    QStringList boutons;
    QTimer::singleShot(0, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        if (!dlg) return;
        for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty()) boutons << b->text();
        if (auto* d = qobject_cast<QDialog*>(dlg)) d->reject();
    });
    DialogService::setTestMode(false);
    montrer();
    DialogService::setTestMode(std::nullopt);
    return boutons;
}

TEST_F(InterfaceLanguageTest, QtsDialogsAndStandardButtonsSpeakTheInterfacesLanguage)
{
    ASSERT_TRUE(fw::useInterfaceLanguage(QStringLiteral("fr"))) << "Qt's translations are missing";

    // Message boxes: the standard buttons, shown and recorded in French.
    DialogService::answerNext(DialogAnswer::pressCaption(QStringLiteral("Non")));
    EXPECT_EQ(fw::MsgBox(QStringLiteral("Enregistrer ?"), 3), 7);
    EXPECT_EQ(DialogService::lastRecord()->buttons, QStringList({"Oui", "Non", "Annuler"}));
    EXPECT_EQ(fw::MessageDialog().ActionButton.Caption, "OK");
    EXPECT_EQ(fw::MessageDialog().CancelButton.Caption, "Annuler");
    EXPECT_TRUE(boutonsDe([] { fw::MsgBox(QStringLiteral("Recommencer ?"), 5); }).contains("Réessayer"));

    // Qt's own choosers.
    const QStringList fichier = boutonsDe([] { fw::GetOpenFolderItem(QString()); });
    EXPECT_TRUE(fichier.contains("&Ouvrir")) << fichier.join('|').toStdString();
    EXPECT_TRUE(fichier.contains("Annuler")) << fichier.join('|').toStdString();
    EXPECT_FALSE(fichier.contains("Cancel"));
    const QStringList couleur = boutonsDe([] {
        QColor c(Qt::red);
        fw::SelectColor(c, QStringLiteral("Couleur"));
    });
    EXPECT_TRUE(couleur.contains("Annuler")) << couleur.join('|').toStdString();

    // Another language replaces the first; one without Qt's translations leaves the toolkit in English.
    ASSERT_TRUE(fw::useInterfaceLanguage(QStringLiteral("de")));
    EXPECT_EQ(fw::MessageDialog().CancelButton.Caption, "Abbrechen");
    EXPECT_FALSE(fw::useInterfaceLanguage(QStringLiteral("xx")));
    EXPECT_EQ(fw::MessageDialog().CancelButton.Caption, "Cancel");
}

TEST_F(InterfaceLanguageTest, DatesTakeTheLanguagesFormsNeverEnglishMonthNames)
{
    fw::Date d;
    ASSERT_TRUE(d.setSQLDate(QStringLiteral("2026-12-19 06:49:09")));
    fw::useInterfaceLanguage(QStringLiteral("fr"));
    if (QLocale::system().language() != QLocale::French) {
        EXPECT_EQ(QLocale().language(), QLocale::French);
    }
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 19), QLocale::LongFormat).contains("Dec"), false);
    // The old framework's long time has the seconds and no time zone.
    EXPECT_EQ(d.LongTime(), "06:49:09");

    // The C locale has no language: the numeric form, not its English month names.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(d.ShortDate(), "19/12/2026");
    EXPECT_EQ(d.LongTime(), "06:49:09");
}

}  // namespace
