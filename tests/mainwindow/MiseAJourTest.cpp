// The update check: versions compared number by number, and the check against a server on 127.0.0.1.

#include "mainwindow/MiseAJour.h"

#include "../framework/net/ServeurLocal.h"

#include "app/App.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using orvtest::ServeurLocal;

std::vector<int> v(const char* t) { return MiseAJour::lireVersion(QString::fromLatin1(t)).value_or(std::vector<int>{-1}); }

TEST(MiseAJourVersions, ComparedNumberByNumber)
{
    struct Cas { const char* a; const char* b; int signe; };
    const Cas cas[] = {
        {"2.10.0", "2.9.1", 1},  {"2.9.1", "2.10.0", -1}, {"2.1.3", "2.1.3", 0}, {"2.1.3", "2.1.4", -1},
        {"2.1", "2.1.0", 0},     {"3", "2.99.99", 1},     {"2.1.0.1", "2.1", 1}, {"10.0.0", "9.9.9", 1},
        {"0.1.0", "0.1", 0},     {"2.0.206", "2.1.0", -1}, {"2.1.0", "2.0.206", 1},
    };
    for (const Cas& c : cas) EXPECT_EQ(MiseAJour::comparerVersions(v(c.a), v(c.b)), c.signe) << c.a << " " << c.b;
}

TEST(MiseAJourVersions, ReadsTheLeadingVersionOnly)
{
    struct Cas { const char* texte; std::vector<int> attendu; };
    const Cas cas[] = {
        {"2.1.4", {2, 1, 4}}, {"  2.1.4 beta", {2, 1, 4}}, {"2.1.", {2, 1}}, {"214 notes", {214}},
        {"2..3", {2}},        {"99999999999.1", {1'000'000'000, 1}},
    };
    for (const Cas& c : cas) EXPECT_EQ(MiseAJour::lireVersion(QString::fromLatin1(c.texte)), c.attendu) << c.texte;
    for (const char* t : {"", "<html>", "v2.1", ".5", "\xd9\xa3"})
        EXPECT_FALSE(MiseAJour::lireVersion(QString::fromUtf8(t))) << t;
}

class MiseAJourTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        App::create();
        app().preferences.set(12, QStringLiteral("TRUE"));
        m.nouvelleVersion = [this](const QString& notes) { annonces.push_back(notes); };
    }
    void TearDown() override
    {
        App::destroy();
        TempHomeTest::TearDown();
    }
    static void reglerServeur(const QString& adresse)
    {
        QSettings s(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Orvalune/adresses.ini"),
                    QSettings::IniFormat);
        s.setValue(QStringLiteral("adresses/miseAJour"), adresse);
    }
    // One check against a server answering reponse; true when the request ended (answer or error).
    bool verifier(const QByteArray& reponse, int timeout = 2000)
    {
        ServeurLocal serveur(reponse);
        reglerServeur(serveur.url(""));
        m.HTML.Timeout = timeout;
        bool fin = false;
        auto page = m.HTML.PageReceived;
        m.HTML.PageReceived = [&](const QString& u, int s, const QByteArray& c) { page(u, s, c); fin = true; };
        m.HTML.Error = [&](int) { fin = true; };
        if (!m.lancer()) return false;
        const bool ok = orvtest::runUntil([&] { return fin; }, 3s);
        requete = serveur.requete();
        m.HTML.PageReceived = page;
        return ok;
    }

    MiseAJour m;
    std::vector<QString> annonces;
    QByteArray requete;
};

TEST_F(MiseAJourTest, ServerAddressIsASettingWithAnHttpsDefault)
{
    EXPECT_EQ(MiseAJour::serveur(), MiseAJour::kServeurParDefaut);
    EXPECT_TRUE(MiseAJour::serveur().startsWith("https://"));
    struct Cas { const char* reglage; const char* attendu; };
    const Cas cas[] = {
        {"https://maj.example.net/", "https://maj.example.net"},
        {"http://maj.example.net", "https://orvalune.example.org"},  // plain http only to this machine
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"ftp://maj.example.net", "https://orvalune.example.org"},
        {"https://maj.example.net/autre", "https://orvalune.example.org"},
        {"n'importe quoi", "https://orvalune.example.org"},
    };
    for (const Cas& c : cas) {
        reglerServeur(QString::fromLatin1(c.reglage));
        EXPECT_EQ(MiseAJour::serveur(), QString::fromLatin1(c.attendu)) << c.reglage;
    }
    EXPECT_EQ(MiseAJour::adresseNotes(), QStringLiteral("https://orvalune.example.org/ORVALUNE/orvaluneNote.html"));
}

TEST_F(MiseAJourTest, ANewerVersionIsAnnouncedWithTheNotes)
{
    ASSERT_TRUE(verifier(ServeurLocal::reponse(200, "99.0.0 la suite\r\nautre ligne")));
    EXPECT_TRUE(requete.startsWith("GET /ORVALUNE/orvalune.html HTTP/1.1\r\n"));
    ASSERT_EQ(annonces.size(), 1u);
    EXPECT_TRUE(annonces[0].endsWith("/ORVALUNE/orvaluneNote.html"));
    EXPECT_TRUE(annonces[0].startsWith("http://127.0.0.1:"));
}

TEST_F(MiseAJourTest, NothingIsShownWhenUpToDateOrOnAnyFailure)
{
    const std::vector<int> c = MiseAJour::versionCourante();
    const QByteArray meme = QByteArray::number(c[0]) + "." + QByteArray::number(c[1]) + "." + QByteArray::number(c[2]);
    struct Cas { const char* nom; QByteArray reponse; int timeout; };
    const Cas cas[] = {
        {"same version", ServeurLocal::reponse(200, meme + "\n"), 2000},
        {"older", ServeurLocal::reponse(200, "0.0.1"), 2000},
        {"404 with a version", ServeurLocal::reponse(404, "99.0.0"), 2000},
        {"500", ServeurLocal::reponse(500, "99.0.0"), 2000},
        {"garbage", ServeurLocal::reponse(200, "<html>99.0.0</html>"), 2000},
        {"empty", ServeurLocal::reponse(200, ""), 2000},
        {"not http", "\x01\x02 binary nonsense\r\n\r\n", 2000},
        {"timeout", QByteArray(), 100},
    };
    for (const Cas& k : cas) {
        EXPECT_TRUE(verifier(k.reponse, k.timeout)) << k.nom;
        EXPECT_TRUE(annonces.empty()) << k.nom;
    }
}

TEST_F(MiseAJourTest, ALocalServerCannotSendTheCheckToAnotherHost)
{
    // Plain http is allowed to this machine only: a redirect must not carry the request off it.
    ServeurLocal ailleurs(ServeurLocal::reponse(200, "99.0.0"), QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(verifier(ServeurLocal::redirection(302, ailleurs.url("/ORVALUNE/orvalune.html"))));
    EXPECT_TRUE(requete.startsWith("GET /ORVALUNE/orvalune.html HTTP/1.1\r\n"));
    EXPECT_TRUE(ailleurs.requete().isEmpty());
    EXPECT_TRUE(annonces.empty());
}

TEST_F(MiseAJourTest, TheSettingOffSendsNothing)
{
    for (const char* p : {"false", "", "vrai"}) {
        app().preferences.set(12, QString::fromLatin1(p));
        EXPECT_FALSE(m.lancer()) << p;
        EXPECT_FALSE(m.HTML.IsBusy());
    }
}

}  // namespace
