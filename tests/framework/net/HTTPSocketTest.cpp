// The HTTP socket against a server of the test's own on 127.0.0.1.

#include "ServeurLocal.h"

#include "framework/net/HTTPSocket.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;
using orvtest::ServeurLocal;

// Sends requests from fw::HTTPSocket to a ServeurLocal and follows each one to the event that ends
// it. Most tests let ecouter tie the socket's events to an Issue, call Get, then turn the event
// loop until fini says that one of them came. Client and server share the test's thread, so
// neither advances while the loop stands still. An optional left empty is the proof that an event
// did not come.
struct Issue {
    std::optional<int> status;
    QByteArray corps;
    std::optional<int> erreur;
    // True as soon as either event came, so a test that wants only one must also check that the
    // other is empty.
    bool fini() const { return status || erreur; }
};

// Both callbacks hold the Issue by reference, so it must live as long as the event loop may still
// deliver something to the socket.
void ecouter(fw::HTTPSocket& s, Issue& issue)
{
    s.PageReceived = [&issue](const QString&, int st, const QByteArray& c) { issue.status = st; issue.corps = c; };
    s.Error = [&issue](int code) { issue.erreur = code; };
}

class HTTPSocketTest : public orvtest::TempHomeTest {};

TEST_F(HTTPSocketTest, AnswersWithAStatusReachThePageEvent)
{
    struct Cas { int status; QByteArray corps; };
    // A 404 or a 500 is still an answer and belongs to the page event, not to Error. The 500 has
    // an empty body, so the end of a reply without content is covered too.
    const Cas cas[] = {{200, "214\nnotes"}, {404, "<html>absent</html>"}, {500, ""}};
    for (const Cas& c : cas) {
        // A new server for each case, since requete() accumulates all it has read.
        ServeurLocal serveur(ServeurLocal::reponse(c.status, c.corps));
        fw::HTTPSocket s;
        Issue issue;
        ecouter(s, issue);
        s.Get(serveur.url("/ORVALUNE/v.txt"));
        ASSERT_TRUE(orvtest::runUntil([&] { return issue.fini(); }, 3s)) << c.status;
        EXPECT_FALSE(issue.erreur);
        EXPECT_EQ(issue.status, c.status);
        EXPECT_EQ(issue.corps, c.corps);
        EXPECT_EQ(s.HTTPStatusCode(), c.status);
        // The server sends Content-Type: the lookup has to ignore case, as HTTP header names do.
        EXPECT_EQ(s.ResponseHeader("content-type"), QStringLiteral("text/plain"));
        EXPECT_TRUE(serveur.requete().startsWith("GET /ORVALUNE/v.txt HTTP/1.1\r\n"));
        EXPECT_FALSE(s.IsBusy());
    }
}

TEST_F(HTTPSocketTest, FailuresRaiseErrorOnly)
{
    // A server that never answers: the timeout.
    {
        // Braces are needed: with parentheses, this line would declare a function instead of a
        // server.
        ServeurLocal muet{QByteArray()};
        fw::HTTPSocket s;
        // Short enough to run out well within the 3 s the test waits.
        s.Timeout = 150;
        Issue issue;
        ecouter(s, issue);
        s.Get(muet.url());
        ASSERT_TRUE(orvtest::runUntil([&] { return issue.fini(); }, 3s));
        EXPECT_EQ(issue.erreur, fw::HTTPSocket::ErrTimeout);
        EXPECT_FALSE(issue.status);
    }
    // A body above the cap.
    {
        // The reply announces its 5000 bytes in Content-Length, so the socket may refuse it from
        // the header or while reading; the test accepts both.
        ServeurLocal gros(ServeurLocal::reponse(200, QByteArray(5000, 'x')));
        fw::HTTPSocket s;
        s.MaxBodySize = 1000;
        Issue issue;
        ecouter(s, issue);
        s.Get(gros.url());
        ASSERT_TRUE(orvtest::runUntil([&] { return issue.fini(); }, 3s));
        EXPECT_EQ(issue.erreur, fw::HTTPSocket::ErrTooLarge);
    }
    // A refused connection (a port just freed) and addresses that are no web address.
    struct Cas { QString url; int code; };
    quint16 libre;
    {
        QTcpServer t;
        // Port 0 lets the system choose a free port. The listener closes at the end of the block,
        // so nothing answers there afterwards.
        t.listen(QHostAddress::LocalHost, 0);
        libre = t.serverPort();
    }
    // The file address is a well-formed URL that Qt's network classes can open, so the refusal has
    // to rest on its scheme. The last text has no scheme at all.
    const Cas cas[] = {{QStringLiteral("http://127.0.0.1:%1/").arg(libre), fw::HTTPSocket::ErrNetwork},
                       {QStringLiteral("file:///etc/passwd"), fw::HTTPSocket::ErrAddress},
                       {QStringLiteral("pas une adresse"), fw::HTTPSocket::ErrAddress}};
    for (const Cas& c : cas) {
        fw::HTTPSocket s;
        Issue issue;
        ecouter(s, issue);
        s.Get(c.url);
        ASSERT_TRUE(orvtest::runUntil([&] { return issue.fini(); }, 3s)) << c.url.toStdString();
        EXPECT_EQ(issue.erreur, c.code) << c.url.toStdString();
        EXPECT_FALSE(issue.status);
    }
}

TEST_F(HTTPSocketTest, RedirectsStayOnTheHostAsked)
{
    ServeurLocal ailleurs(ServeurLocal::reponse(200, "99.0.0"), QHostAddress(QStringLiteral("127.0.0.2")));
    // Stops here if the system has not bound the second loopback address. Otherwise the final
    // check, that this server received nothing, would hold without proving anything.
    ASSERT_TRUE(ailleurs.url().startsWith(QLatin1String("http://127.0.0.2:")));
    ServeurLocal ici(ServeurLocal::reponse(200, "2.0.0"));
    struct Cas {
        const char* nom;
        QString cible;
        int status;
        QByteArray corps;
    };
    // A redirect that is followed ends with the target's 200 and body; one that is not followed
    // arrives as a page with its own status and an empty body. The localhost case points to the
    // port of ici, so following it would show as 200 and 2.0.0: hosts are compared by name, not by
    // the machine they lead to.
    const Cas cas[] = {
        {"same host, another port", ici.url("/autre"), 200, "2.0.0"},
        {"another host", ailleurs.url("/v.txt"), 302, ""},
        {"the same machine under another name", QStringLiteral("http://localhost:%1/").arg(QUrl(ici.url()).port()),
         301, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The status column is the expected result. For the followed case, 200, the first server
        // therefore sends 302; otherwise it sends the expected 302 or 301 itself.
        ServeurLocal premier(ServeurLocal::redirection(c.status == 200 ? 302 : c.status, c.cible));
        fw::HTTPSocket s;
        Issue issue;
        ecouter(s, issue);
        s.Get(premier.url("/ORVALUNE/v.txt"));
        ASSERT_TRUE(orvtest::runUntil([&] { return issue.fini(); }, 3s));
        EXPECT_FALSE(issue.erreur);
        EXPECT_EQ(issue.status, c.status);
        EXPECT_EQ(issue.corps, c.corps);
        // The target stays readable, so the caller can see where the answer pointed.
        if (c.status != 200) {
            EXPECT_EQ(s.ResponseHeader("location"), c.cible);
        }
    }
    EXPECT_TRUE(ailleurs.requete().isEmpty()) << "a request left the host asked";
}

TEST_F(HTTPSocketTest, DownloadWritesTheFileAndAbandonedRequestsStaySilent)
{
    ServeurLocal serveur(ServeurLocal::reponse(200, "213 old"));
    const auto cible = scratch() / "orvalune.txt";
    std::filesystem::create_directories(scratch());
    fw::HTTPSocket s;
    std::optional<std::filesystem::path> recu;
    int pages = 0;
    s.PageReceived = [&](const QString&, int, const QByteArray&) { ++pages; };
    s.DownloadComplete = [&](const QString&, int st, const std::filesystem::path& f) {
        EXPECT_EQ(st, 200);
        recu = f;
    };
    s.Get(serveur.url());  // abandoned by the next Get
    // Given a path, Get ends in DownloadComplete instead of PageReceived. A count of zero pages
    // therefore covers both the abandoned request and this one.
    s.Get(serveur.url(), cible);
    ASSERT_TRUE(orvtest::runUntil([&] { return recu.has_value(); }, 3s));
    EXPECT_EQ(*recu, cible);
    QFile f(QString::fromStdString(cible.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("213 old"));
    // Lets events already queued run first, so a late report from the abandoned request would be
    // counted.
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(pages, 0);

    // Destroyed while in flight: nothing fires afterwards.
    ServeurLocal muet{QByteArray()};
    bool tire = false;
    {
        // Leaving the block destroys the socket while its request waits on a server that never
        // answers, so its timeout is what could still fire.
        auto t = std::make_unique<fw::HTTPSocket>();
        t->Timeout = 20;
        t->Error = [&](int) { tire = true; };
        t->Get(muet.url());
    }
    // An address refused, then abandoned before the event loop reports it.
    fw::HTTPSocket u;
    // Shares the flag with the destroyed socket: one check at the end covers both.
    u.Error = [&](int) { tire = true; };
    u.Get(QStringLiteral("file:///etc/passwd"));
    // The refusal is reported through the event loop, not inside Get, so Disconnect has to
    // withdraw a report that is already pending.
    u.Disconnect();
    // Past the destroyed socket's timeout, and the refusal's report on the event loop.
    ASSERT_TRUE(orvtest::runTicks(20ms));
    EXPECT_FALSE(tire);
}

}  // namespace
