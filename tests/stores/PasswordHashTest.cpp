// The lock's hash: PBKDF2-HMAC-SHA256 as any other implementation computes it, and the older forms rewritten
// once into forms that cost as much to guess.

#include "stores/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

using namespace PasswordHash;

TEST(PasswordHash, TheKeyIsPbkdf2HmacSha256OfThePasswordAndTheSalt)
{
    // Computed elsewhere (Python's hashlib.pbkdf2_hmac) for the salt 00 01 ... 0f and 3 iterations.
    const QString sel = QStringLiteral("000102030405060708090a0b0c0d0e0f");
    const QString stocke = QStringLiteral("pbkdf2-sha256$3$") + sel +
                           QStringLiteral("$2f2f2e5d673c2be6438a41132339ff090617702b07839bc5173bf3a36707e476");
    EXPECT_TRUE(estHache(stocke));
    EXPECT_TRUE(correspond(stocke, QStringLiteral("mot de passe")));
    EXPECT_FALSE(correspond(stocke, QStringLiteral("mot de passf")));
    EXPECT_FALSE(correspond(QString(stocke).replace(QStringLiteral("$3$"), QStringLiteral("$4$")),
                            QStringLiteral("mot de passe")));

    const QString h = hacher(QStringLiteral("mot de passe"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(kIterations))) << h.toStdString();
    EXPECT_TRUE(correspond(h, QStringLiteral("mot de passe")));
    EXPECT_NE(hacher(QStringLiteral("mot de passe")), h);  // a fresh salt each time
    EXPECT_EQ(renforcer(h), h);
}

TEST(PasswordHash, OlderFormsAreRewrittenOnceAndTheOldRoundAloneNoLongerOpens)
{
    // One SHA-256 round of salt + "été", as older versions stored it.
    const QString ancien = QStringLiteral("6465666768696a6b6c6d6e6f70717273$"
                                          "6360ba33310c57043a010e8ece936d6ec05f06bf6952f08bff007cec63778170");
    EXPECT_FALSE(estHache(ancien));
    EXPECT_FALSE(correspond(ancien, QStringLiteral("été")));
    const QString neuf = renforcer(ancien);
    EXPECT_TRUE(neuf.startsWith(QStringLiteral("pbkdf2-sha256-sha256$%1$6465666768696a6b6c6d6e6f70717273$")
                                    .arg(kIterations)))
        << neuf.toStdString();  // the salt is kept
    EXPECT_TRUE(correspond(neuf, QStringLiteral("été")));
    EXPECT_FALSE(correspond(neuf, QStringLiteral("ete")));
    EXPECT_EQ(renforcer(neuf), neuf);

    // The password itself, from older still: hashed anew.
    const QString clair = renforcer(QStringLiteral("s3cret$"));
    EXPECT_TRUE(clair.startsWith(QStringLiteral("pbkdf2-sha256$"))) << clair.toStdString();
    EXPECT_TRUE(correspond(clair, QStringLiteral("s3cret$")));
    EXPECT_EQ(renforcer(QString()), QString());
}

TEST(PasswordHash, MalformedOrCostlyStoredTextsMatchNothing)
{
    const QString sel(32, u'a'), cle(64, u'b');
    for (const QString& s : {QString(), QStringLiteral("pbkdf2-sha256$$") + sel + '$' + cle,
                             QStringLiteral("pbkdf2-sha256$0$") + sel + '$' + cle,
                             QStringLiteral("pbkdf2-sha256$-5$") + sel + '$' + cle,
                             QStringLiteral("pbkdf2-sha256$050$") + sel + '$' + cle,
                             // Far above the program's own cost: refused rather than held for minutes.
                             QStringLiteral("pbkdf2-sha256$2000000000$") + sel + '$' + cle,
                             QStringLiteral("pbkdf2-sha256$10$") + sel.left(30) + '$' + cle,
                             QStringLiteral("pbkdf2-sha256$10$") + sel + '$' + cle + 'b',
                             QStringLiteral("pbkdf2-md5$10$") + sel + '$' + cle,
                             QStringLiteral("pbkdf2-sha256$10$") + sel + '$' + QString(64, u'g')}) {
        EXPECT_FALSE(estHache(s)) << s.toStdString();
        EXPECT_FALSE(correspond(s, QString())) << s.toStdString();
    }
}

}  // namespace
