// Activating a marker by its kind: a jump within the recording, a web page (http and https only), a linked file
// opened only once the user agreed for the project, never a program, a bare name taken inside the package only,
// and the messages of a missing file under the caller's tag.

#include "ObjetsFixture.h"

#include "framework/core/QtPrinters.h"

#include "app/App.h"
#include "stores/CommandesOutils.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "mainwindow/objects/ObjetsTemps.h"

#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ActivationMarqueur : public orvtest::ObjetsTest {
protected:
    void SetUp() override
    {
        ObjetsTest::SetUp();
        ancienneAdresse = commandes::ouvrirAdresse();
        ancienDocument = commandes::ouvrirDocument();
        commandes::ouvrirAdresse() = [this](const QUrl& u) {
            if (!navigateur) return false;
            adresses << u.toString();
            return true;
        };
        commandes::ouvrirDocument() = [this](const QString& c) { documents << c; };
        ancienProgramme = commandes::programmePourDocument();
        commandes::programmePourDocument() = [this](const QString& c) { return !c.endsWith(QLatin1String(".sib")); };
        ASSERT_NO_FATAL_FAILURE(son(30.0));
    }
    void TearDown() override
    {
        commandes::ouvrirAdresse() = ancienneAdresse;
        commandes::ouvrirDocument() = ancienDocument;
        commandes::programmePourDocument() = ancienProgramme;
        ObjetsTest::TearDown();
    }
    // Marker 1 at 1 s of that kind, with its link text in the column of its kind; the model read again.
    void marqueur(int type, const QString& lien, double position = 0.0)
    {
        executer("delete from marqueurs");
        const char* colonne = type == 3 ? "url" : type == 5 ? "son" : type == 6 ? "video" : "file";
        auto st = db().Prepare(QStringLiteral("insert into marqueurs (id,nom,date,type,position,%1) values (1,'m',1,?,?,?)")
                                   .arg(QLatin1String(colonne)));
        ASSERT_TRUE(st && st->SQLExecute(type, position, lien));
        db().Commit();
        recharger();
        app().m->Time(2.0);
    }
    QString fichier(const char* nom, bool executable = false)
    {
        const fs::path p = scratch() / nom;
        std::ofstream(p) << "x";
        if (executable) fs::permissions(p, fs::perms::owner_exec, fs::perm_options::add);
        return orvtest::q(p);
    }
    void refuser() { fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Cancel)); }
    void accepter() { fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action)); }
    QString derniereExplication() const
    {
        const auto* r = fw::DialogService::lastRecord();
        return r ? r->text + QStringLiteral(" ") + r->explanation : QString();
    }

    QStringList adresses, documents;
    std::function<bool(const QUrl&)> ancienneAdresse;
    bool navigateur = true;  // the desktop has a web browser
    std::function<void(const QString&)> ancienDocument;
    std::function<bool(const QString&)> ancienProgramme;  // a file ending in .sib has none here
};

TEST_F(ActivationMarqueur, AJumpMovesThePlayHeadAndWebPagesAreHttpOnly)
{
    marqueur(2, QString(), 12.5);
    objetsTemps::affMarqueurBouton();
    EXPECT_NEAR(objetsTemps::tempsLecture(), 12.5, 1e-3);
    EXPECT_EQ(app().m->TimeMBS(), fw::toInt(12.5 * app().m->TimeScaleMBS()));
    EXPECT_EQ(g().palette.StaticText1.Text(), "00:12:50") << "the counter shows the new time while paused";

    struct Cas {
        const char* url;
        bool ouverte;
    } const cas[] = {{"https://example.org/page", true}, {"http://example.org", true}, {"http://", false},
                     {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"ftp://example.org", false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.url);
        adresses.clear();
        marqueur(3, QString::fromLatin1(c.url));
        objetsTemps::affMarqueurBouton();
        EXPECT_EQ(adresses.size(), c.ouverte ? 1 : 0);
    }
    // A desktop without a browser: said, with the address; nothing handed over.
    navigateur = false;
    adresses.clear();
    marqueur(3, QStringLiteral("https://example.org/page"));
    accepter();  // the message's one button
    objetsTemps::affMarqueurBouton();
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "a message was shown";
    EXPECT_EQ(fw::DialogService::lastRecord()->text,
              erreurs::message(tradErreurs::TaucunNavigateur(), QStringLiteral("https://example.org/page"), QString()));
    EXPECT_TRUE(adresses.isEmpty());
    navigateur = true;
    // A plain marker does nothing, either way.
    marqueur(1, QString());
    objetsTemps::affMarqueurBouton();
    EXPECT_TRUE(adresses.isEmpty() && documents.isEmpty());
}

TEST_F(ActivationMarqueur, ALinkedFileOpensOnlyAfterTheUserAgreedOnceForTheProject)
{
    const QString partition = fichier("partition.pdf");
    marqueur(4, partition);
    refuser();
    objetsTemps::affMarqueurBouton();
    EXPECT_TRUE(documents.isEmpty()) << "refused: nothing opened";
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->explanation.contains(partition));
    accepter();
    objetsTemps::affMarqueurBouton();
    EXPECT_EQ(documents, QStringList{partition});
    // Agreed once: the next links of the project open without the question, automatic ones included.
    const QString son = fichier("son.wav");
    marqueur(5, son);
    g().lecture = true;
    objetsTemps::AffMarqueur(1);
    g().lecture = false;
    EXPECT_EQ(documents.size(), 2);
    EXPECT_EQ(documents.back(), son);
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u);
}

TEST_F(ActivationMarqueur, MissingFilesAndProgramsAreReportedUnderTheCallersTagAndNeverOpened)
{
    accepter();
    marqueur(4, fichier("deja.txt"));
    objetsTemps::affMarqueurBouton();  // the project agreed from here on
    ASSERT_EQ(documents.size(), 1);
    documents.clear();
    // Each message names the file and why; the caller's tag goes to the log, never into the box.
    const QString introuvable = tradErreurs::Tintrouvable(), programme = tradErreurs::TmarqueurProgramme();
    const QString fichierT = tradErreurs::TmarqueurFichier();
    const QString lanceur = fichier("lancer.sh"), outil = fichier("outil", true), sansProgramme = fichier("fugue.sib");
    const QString absent = QString::fromStdString(fw::resolveInside(paquet, QStringLiteral("absent.pdf")).string());
    struct Cas {
        int type;
        QString lien;
        bool bouton;  // the toolbar's way (else automatic, while playing)
        QString attendu;
    } const cas[] = {
        {4, "/nulle/part.pdf", true, erreurs::message(fichierT, QStringLiteral("/nulle/part.pdf"), introuvable)},
        {5, "/nulle/part.wav", false, erreurs::message(tradErreurs::TmarqueurAudio(), QStringLiteral("/nulle/part.wav"), introuvable)},
        {6, "/nulle/part.mov", true, erreurs::message(tradErreurs::TmarqueurVideo(), QStringLiteral("/nulle/part.mov"), introuvable)},
        {4, QString(), true, fichierT},
        // A bare name is taken inside the package, and no way out of it is followed.
        {4, "../../etc/passwd", false, erreurs::message(fichierT, QStringLiteral("../../etc/passwd"), tradErreurs::ThorsDuProjet())},
        {4, "absent.pdf", true, erreurs::message(fichierT, absent, introuvable)},
        {4, lanceur, true, erreurs::message(programme, lanceur, QString())},
        {6, outil, false, erreurs::message(programme, outil, QString())},
        {4, sansProgramme, true, erreurs::message(tradErreurs::TaucunProgramme(), sansProgramme, QString())},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu.toStdString());
        marqueur(c.type, c.lien);
        accepter();  // the message's one button
        if (c.bouton) {
            objetsTemps::affMarqueurBouton();
        } else {
            g().lecture = true;
            objetsTemps::AffMarqueur(1);
            g().lecture = false;
        }
        EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "a message was shown";
        EXPECT_EQ(fw::DialogService::lastRecord()->text, c.attendu);
        EXPECT_TRUE(fw::DialogService::lastRecord()->explanation.isEmpty());
    }
    EXPECT_TRUE(documents.isEmpty());

    // A bare name of a file lying in the package opens from there.
    { std::ofstream(paquet / "copie.pdf") << "x"; }
    marqueur(4, QStringLiteral("copie.pdf"));
    objetsTemps::affMarqueurBouton();
    ASSERT_EQ(documents.size(), 1);
    EXPECT_TRUE(documents[0].endsWith("copie.pdf"));
    EXPECT_TRUE(fs::equivalent(documents[0].toStdString(), paquet / "copie.pdf"));

    // Not playing: an automatic activation does nothing at all.
    marqueur(2, QString(), 20.0);
    objetsTemps::AffMarqueur(1);
    EXPECT_NEAR(objetsTemps::tempsLecture(), 2.0, 1e-3);
}

// Programs by the desktop's type of the file as well as by a list of names: scripts and packages of other
// systems, a script or an executable under a document's name; documents open.
TEST_F(ActivationMarqueur, ProgramsAreToldByTheirTypeAsWellAsByTheirName)
{
    accepter();
    marqueur(4, fichier("deja.txt"));
    objetsTemps::affMarqueurBouton();  // the project agreed from here on
    documents.clear();
    const QByteArray elf("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3e\0", 20);
    const struct {
        const char* nom;
        QByteArray contenu;
        bool programme;
    } cas[] = {
        {"outil.pyw", "print(1)\n", true},
        {"outil.pyz", "PK\x03\x04", true},
        {"outil.ps1", "Write-Host 1\n", true},
        {"outil.vbs", "MsgBox 1\n", true},
        {"org.exemple.App.flatpak", "x", true},
        {"exemple.snap", "hsqs", true},
        {"outil.js", "alert(1)\n", true},                // a script by its type alone
        {"lancer.csh", "echo 1\n", true},
        {"analyse", "#!/bin/sh\necho 1\n", true},       // no suffix: a script by its content
        {"partition.pdf", elf, true},                   // an executable under a document's name
        {"partition2.pdf", "%PDF-1.4\n%%EOF\n", false},
        {"notes.txt", "notes\n", false},
        {"page.ps", "%!PS-Adobe-3.0\n", false},
        {"chant.mp3", "ID3\x03\0\0\0\0\0\0", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const fs::path p = scratch() / c.nom;
        {
            std::ofstream o(p, std::ios::binary);
            o.write(c.contenu.constData(), c.contenu.size());
        }
        documents.clear();
        marqueur(4, orvtest::q(p));
        if (c.programme) accepter();  // the message's one button
        objetsTemps::affMarqueurBouton();
        EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u);
        if (c.programme) {
            EXPECT_TRUE(documents.isEmpty());
            EXPECT_EQ(derniereExplication(),
                      erreurs::message(tradErreurs::TmarqueurProgramme(), orvtest::q(p), QString()) + QLatin1Char(' '));
        } else {
            EXPECT_EQ(documents, QStringList{orvtest::q(p)});
        }
    }
}

}  // namespace
