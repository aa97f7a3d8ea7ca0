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
#include <QFileSystemModel>
#include <QFile>
#include <QDir>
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

// The file dialog's columns for a folder holding a file and a folder, as the dialog shows them once it has read
// the folder: each row's name, size, kind and date, "|" between.
QStringList colonnesFichiers(const QString& dossier)
{
    QStringList lignes;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        auto* modele = dlg->findChild<QFileSystemModel*>();
        if (!modele) {
            dlg->reject();
            return;
        }
        const auto lire = [&lignes, modele, dlg, dossier] {
            const QModelIndex racine = modele->index(dossier);
            if (modele->rowCount(racine) < 2) return false;
            for (int r = 0; r < modele->rowCount(racine); ++r) {
                QStringList l;
                for (int c = 0; c < 4; ++c) l << modele->index(r, c, racine).data().toString();
                lignes << l.join(QLatin1Char('|'));
            }
            dlg->reject();
            return true;
        };
        if (!lire()) {
            QObject::connect(modele, &QFileSystemModel::directoryLoaded, dlg, [lire] { lire(); });
            QTimer::singleShot(20000, dlg, &QDialog::reject);
        }
    });
    DialogService::setTestMode(false);
    fw::OpenDialog d;
    d.InitialDirectory = dossier.toStdString();
    d.ShowModal();
    DialogService::setTestMode(std::nullopt);
    return lignes;
}

TEST_F(InterfaceLanguageTest, TheFileDialogsSizesKindsAndDatesSpeakTheInterfacesLanguage)
{
    const QString dossier = QString::fromStdString((scratch() / "choix").string());
    ASSERT_TRUE(QDir().mkpath(dossier + QStringLiteral("/Partitions")));
    QFile f(dossier + QStringLiteral("/note.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("cent octets a peu pres");
    f.close();
    ASSERT_TRUE(fw::useInterfaceLanguage(QStringLiteral("fr")));
    const QStringList lignes = colonnesFichiers(dossier);
    const QString tout = lignes.join(QLatin1Char('\n'));
    ASSERT_EQ(lignes.size(), 2) << tout.toStdString();
    EXPECT_TRUE(tout.contains(QStringLiteral("Partitions||Dossier|"))) << tout.toStdString();
    EXPECT_TRUE(tout.contains(QStringLiteral("note.txt|22 octets|"))) << tout.toStdString();
    for (const char* anglais : {"Folder", "bytes", "File", "Dec", " AM", " PM"})
        EXPECT_FALSE(tout.contains(QLatin1String(anglais))) << anglais << " in " << tout.toStdString();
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
