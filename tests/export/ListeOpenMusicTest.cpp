// The OpenMusic list over a small analysed project: the whole file byte for byte with every key ticked, a
// table of key cases, and a name with blanks and parentheses read back intact by a list reader.

#include "app/MenuFixture.h"
#include "export/FlashFixture.h"

#include "export/openmusic/ListeOpenMusic.h"

#include "framework/io/TextOutputStream.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace {

// Writes the OpenMusic list of the fixture's project to a scratch file and checks the bytes or the
// structure that can be read back. liste() builds the Sources, with a predicate that answers which
// keys are ticked, and returns the whole file. Two tests compare that file with literals; the last
// one passes it through Lecteur, a small parser that undoes quoting and counts nesting.
class ListeOpenMusic : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::ajouterAnalyse(*app().dbProjet));
    }

    // The list of the keys in `cles` (every key when empty), as the file holds it.
    QByteArray liste(const std::set<int>& cles, int taillePage = 30)
    {
        const QString chemin = QString::fromStdString((scratch() / "liste.txt").string());
        {
            auto out = fw::TextOutputStream::Create(chemin.toStdString());
            openmusic::Sources s;
            s.db = app().dbProjet.get();
            // An empty set ticks every key, so a case that wants none has to pass a key that
            // matches nothing, such as -1. The lambda refers to cles by reference, which holds
            // because s does not outlive this call.
            s.cle = [&](int k) { return cles.empty() || cles.count(k) != 0; };
            s.dureeMax = 61;
            s.taillePage = taillePage;
            openmusic::ecrireListe(*out, s);
        }
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

const QByteArray kBom("\xEF\xBB\xBF");

TEST_F(ListeOpenMusic, EveryKeyTickedWritesEachSectionByteForByte)
{
    // Annotations are numbered from 1 within their slide, not by id, and slide 2 keeps an empty
    // group. A page's number is its start plus one: 0, 30 and 60 give 1, 31 and 61. Function 2
    // takes the times 2 to 7 and the place 100 200 of annotation 10 instead of its own 4 to 6 and
    // 0 0. Function 3 has no slide to name, hence the empty string. Quotes appear around empty
    // values and those with blanks or parentheses.
    const QByteArray attendu = kBom + QStringLiteral(
        "(\n"
        "(diapositive \n"
        "(1 0 Intro \"\") \n"
        "(2 30.5 \"Mouvement (B)\" \"fond bleu.jpg\") \n"
        ") \n"
        "(sonagramme \n"
        "(1 0) \n"
        "(31 30) \n"
        "(61 60) \n"
        ") \n"
        "(annotationsDiapositive \n"
        "(1 \n"
        "(1 image 1 3 photo 5 &hFFFFFF &h000000 0 0 10 10 2) \n"
        "(2 rectangle 2 7 \"Thème (un)\" &hFF0000 &h000000 100 200 56 40 1) \n"
        ") \n"
        "(2 \n"
        ") \n"
        ") \n"
        "(annotationsSonagramme \n"
        "(1 rectangle 12.5 20 bruit &h00FF00 &h000000 0 300 0 100 1) \n"
        ") \n"
        "(curseur \n"
        "(1 12 100 200 50 40) \n"
        ") \n"
        "(fonction \n"
        "(1 Intervalles 1 3 \"5 J\" b \"\" 1 2 3 128 100 diapositive=Intro) \n"
        "(2 degre 2 7 I \"\" \"\" 0 0 0 100 200 diapositive=Intro) \n"
        "(3 structure 40 45 A \"\" \"\" 0 0 0 100 50 diapositive=\"\") \n"
        "\t) \n"
        ") \n").toUtf8();
    EXPECT_EQ(liste({}), attendu);
}

TEST_F(ListeOpenMusic, KeysLeaveOutTheirSectionsAndGroupsWithoutATrace)
{
    struct Cas {
        const char* nom;
        std::set<int> cles;
        int taillePage;
        const char* corps;
    };
    // The first key of a section opens it and the others add fields, so key 7 alone gives a
    // section without page rows. Row numbers are written whatever fields are ticked.
    const Cas cas[] = {
        {"nothing ticked", {-1}, 30, ""},
        {"pages without their dates", {7}, 30, "(sonagramme \n) \n"},
        {"a page length below 1 gives no page", {7, 8}, 0, "(sonagramme \n) \n"},
        {"slides by name only", {0, 2}, 30, "(diapositive \n(1 Intro) \n(2 \"Mouvement (B)\") \n) \n"},
        {"function times without their kind", {72, 74}, 30, "(fonction \n(1 1 3) \n(2 2 7) \n(3 40 45) \n\t) \n"},
        {"sonogram annotations by kind and layer", {37, 38, 43}, 30, "(annotationsSonagramme \n(1 rectangle 1) \n) \n"},
        {"cursor places", {65, 67}, 30, "(curseur \n(1 100 200 50 40) \n) \n"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(liste(c.cles, c.taillePage), kBom + "(\n" + QByteArray(c.corps) + ") \n") << c.nom;
}

// A reader of the list as list data: atoms, strings with their escapes, nested lists.
struct Lecteur {
    QString t;
    // Reading starts at i and lire() does not reset it, so a reader object serves for one pass.
    qsizetype i = 0;
    QStringList valeurs{};  // every atom and string, in order
    int profondeur = 0, maximum = 0;
    // Gives false for a closing parenthesis too many, a string without its end or a list left
    // open.
    bool lire()
    {
        // Every branch moves i forward, which is what ends the loop; the last one is reached on a
        // character that its own inner loop accepts.
        while (i < t.size()) {
            const QChar c = t[i];
            if (c.isSpace() || c == QChar(0xFEFF)) ++i;
            else if (c == u'(') { ++i; maximum = std::max(maximum, ++profondeur); }
            else if (c == u')') { ++i; if (--profondeur < 0) return false; }
            else if (c == u'"') {
                QString s;
                // A backslash is dropped and the character after it is taken as it is, so an
                // escaped quote does not end the string.
                for (++i; i < t.size() && t[i] != u'"'; ++i) s += t[i] == u'\\' ? t[++i] : t[i];
                // Steps over the closing quote, or fails when the text ran out before one was
                // found.
                if (i++ >= t.size()) return false;
                valeurs << s;
            } else {
                // An atom stops before a blank or parenthesis and leaves it for the outer loop,
                // which counts the nesting.
                QString s;
                while (i < t.size() && !t[i].isSpace() && t[i] != u'(' && t[i] != u')') s += t[i++];
                valeurs << s;
            }
        }
        return profondeur == 0;
    }
};

TEST_F(ListeOpenMusic, NamesWithBlanksAndParenthesesReadBackIntact)
{
    // The stored name is fin) "x\y", so it holds a parenthesis, quotes and a backslash at once.
    ASSERT_TRUE(app().dbProjet->SQLExecute(QStringLiteral("update diapositives set nom='fin) \"x\\y\"' where id=1")));
    Lecteur l{QString::fromUtf8(liste({0, 1, 2}))};
    ASSERT_TRUE(l.lire());
    // The three levels are the whole list, the section and a slide's row; the parentheses inside
    // names must not add to them.
    EXPECT_EQ(l.maximum, 3);
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(l.valeurs, (QStringList{QStringLiteral("diapositive"), QStringLiteral("1"), QStringLiteral("0"),
                                      QStringLiteral("fin) \"x\\y\""), QStringLiteral("2"), QStringLiteral("30.5"),
                                      QStringLiteral("Mouvement (B)")}));
}

}  // namespace
