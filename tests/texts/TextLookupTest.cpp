// The lookup of the run: translation files laid over the French defaults, the choice of language, and the
// promise that one key answers one text for the whole run.

#include "texts/Texts.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinLicence.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <filesystem>

namespace {

// The path's narrow string is read as UTF-8 here, which turns the folder and file names of the
// tests into the QStrings the lookup takes.
QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Creates the parent folders first, so a test can write into a or b without preparing them. A
// second write to one path replaces its content, and the file is flushed and closed when f leaves
// scope, before a lookup reads it.
void writeFile(const std::filesystem::path& path, const QByteArray& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    QFile f(qpath(path));
    // ASSERT needs a function that returns void, and a failure leaves only this helper, not the
    // test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TranslationFile, ReadsEachLineOrSaysWhyNot)
{
    struct Case {
        const char* line;
        const char* key;    // nullptr: the line gives no text
        const char* text;
        bool reported;
    };
    // In these literals \\r is a backslash and an r, which the parser decodes, while \r is a real
    // carriage return, dropped at the end of a line. Only the first tab splits key from text: k.b
    // keeps its second tab inside the text.
    const Case cases[] = {
        {"tradGeneral.Tannuler\tCancel", "tradGeneral.Tannuler", "Cancel", false},
        {"tradWinLicence.Tu1\t- one\\r- two", "tradWinLicence.Tu1", "- one\r- two", false},
        {"tradWinLicence.Tl3\tDo you allow it ? ", "tradWinLicence.Tl3", "Do you allow it ? ", false},
        {"k.a\tback\\\\slash \\t tab \\n feed", "k.a", "back\\slash \t tab \n feed", false},
        {"k.b\ttab\tinside", "k.b", "tab\tinside", false},
        {"k.c\tcrlf line\r", "k.c", "crlf line", false},
        {"k.d\tunknown \\q escape", "k.d", "unknown \\q escape", true},
        {"k.e\tends in \\", "k.e", "ends in \\", true},
        {"tradInspecteur.Taper\xc3\xa7u\tPreview", "tradInspecteur.Taper\xc3\xa7u", "Preview", false},
        {"# tradGeneral.Tannuler\tcomment", nullptr, nullptr, false},
        {"", nullptr, nullptr, false},
        {"no tab here", nullptr, nullptr, true},
        {"\tno key", nullptr, nullptr, true},
        {"k.f\t", nullptr, nullptr, true},
        {"k.g\tbad \xff\xfe utf8", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const texts::Translation t = texts::parseTranslation(QByteArray(c.line));
        // A report and a text do not exclude each other: k.d and k.e give one problem each, yet
        // keep their backslash as it was written.
        EXPECT_EQ(t.problems.size(), c.reported ? 1 : 0) << t.problems.join(u'|').toStdString();
        if (c.key == nullptr) {
            EXPECT_TRUE(t.texts.isEmpty());
        } else {
            ASSERT_EQ(t.texts.size(), 1);
            EXPECT_EQ(t.texts.value(QString::fromUtf8(c.key)), QString::fromUtf8(c.text));
        }
    }
}

TEST(TranslationFile, WholeFileWithMarkLineEndingsAndRepeats)
{
    const texts::Translation t = texts::parseTranslation(
        "\xEF\xBB\xBFk.one\tfirst\r\n"
        "\r\n"
        "junk\n"
        "k.two\tsecond\n"
        "k.one\tagain");
    EXPECT_EQ(t.texts.size(), 2);
    // The later line wins, although the repeat is also reported as a problem.
    EXPECT_EQ(t.texts.value("k.one"), "again");
    EXPECT_EQ(t.texts.value("k.two"), "second");
    ASSERT_EQ(t.problems.size(), 2);
    EXPECT_TRUE(t.problems[0].startsWith(u"line 3:"));
    EXPECT_TRUE(t.problems[1].startsWith(u"line 5:"));
}

TEST(TranslationFile, EveryDefaultSurvivesBeingWrittenAndRead)
{
    QByteArray file;
    // Escaping keeps each default on one line. Without it the closing backslash of
    // tradWinOpen.TalertNom would be reported, as the k.e case above shows.
    for (const QString& key : texts::allKeys())
        file += (key + u'\t' + texts::escapeTranslationText(*texts::frenchDefault(key)) + u'\n').toUtf8();
    const texts::Translation t = texts::parseTranslation(file);
    EXPECT_TRUE(t.problems.isEmpty());
    ASSERT_EQ(t.texts.size(), texts::allKeys().size());
    for (const QString& key : texts::allKeys())
        EXPECT_EQ(t.texts.value(key), *texts::frenchDefault(key)) << key.toStdString();
}

// Gives each test two folders, searched a before b. This class creates neither of them: a folder
// appears once writeFile puts something in it, so some tests also search a folder that is not
// there.
class LanguageFiles : public orvtest::TempHomeTest {
protected:
    std::filesystem::path folderA() const { return scratch() / "a"; }
    std::filesystem::path folderB() const { return scratch() / "b"; }
    QStringList folders() const { return {qpath(folderA()), qpath(folderB())}; }
};

TEST_F(LanguageFiles, TranslationOverridesSomeKeysAndTheOthersKeepTheirDefault)
{
    writeFile(folderA() / "en.txt",
              "# English\n"
              "tradGeneral.Tannuler\tCancel\n"
              "tradWinLicence.Tu1\t- commercial use allowed\\r- changes allowed\n"
              "tradInspecteur.Taper\xc3\xa7u\tPreview\n"
              "tradGeneral.Tinexistant\tNowhere\n"
              "tradGeneral.Tfermer\t\n");
    const std::optional<texts::Catalog> en = texts::loadLanguage("en", folders());
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(en->language(), "en");
    // Of the five entries three count: the unknown key is set aside, and the empty text of Tfermer
    // leaves its default in place.
    EXPECT_EQ(en->translatedCount(), 3);
    EXPECT_EQ(en->unknownKeys(), QStringList{"tradGeneral.Tinexistant"});
    EXPECT_EQ(en->find("tradGeneral.Tannuler"), "Cancel");
    EXPECT_EQ(en->find("tradWinLicence.Tu1"), "- commercial use allowed\r- changes allowed");
    EXPECT_EQ(en->find("tradGeneral.Tfermer"), "Fermer");
    EXPECT_EQ(en->find("tradGeneral.Terreur"), QString::fromUtf8("Erreur n°"));
    EXPECT_FALSE(en->find("tradGeneral.Tinexistant").has_value());

    // In use, the accessors and the lookup by key answer from it, the same text on every call.
    texts::ScopedCatalog inUse(*en);
    EXPECT_EQ(texts::currentLanguage(), "en");
    EXPECT_EQ(tradGeneral::Tannuler(), "Cancel");
    EXPECT_EQ(tradInspecteur::Taperçu(), "Preview");
    EXPECT_EQ(tradGeneral::Tfermer(), "Fermer");
    EXPECT_EQ(texts::lookup("tradGeneral.Tannuler"), tradGeneral::Tannuler());
    // The default stays readable by key while a translation covers it.
    EXPECT_EQ(texts::frenchDefault("tradGeneral.Tannuler"), "Annuler");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tradGeneral::Tannuler(), texts::lookup("tradGeneral.Tannuler"));
        EXPECT_EQ(tradWinLicence::Tl23(), texts::lookup("tradWinLicence.Tl23"));
    }
}

TEST_F(LanguageFiles, FindsTheFileOfTheLanguageOrOfItsBase)
{
    // The files give one key different wordings, so the text that comes back tells which file was
    // read. The file xx.txt lies beside both folders, just where ../xx would lead from either.
    writeFile(folderA() / "pt.txt", "tradGeneral.Tannuler\tCancelar\n");
    writeFile(folderB() / "pt_BR.txt", "tradGeneral.Tannuler\tCancelar (BR)\n");
    writeFile(folderB() / "en.txt", "tradGeneral.Tannuler\tCancel (b)\n");
    writeFile(folderA() / "en.txt", "tradGeneral.Tannuler\tCancel (a)\n");
    writeFile(folderA() / "fr.txt", "tradGeneral.Tannuler\tAbandonner\n");
    writeFile(scratch() / "xx.txt", "tradGeneral.Tannuler\tEscaped\n");

    struct Case {
        const char* language;
        const char* loaded;  // nullptr: no catalog
        const char* annuler;
    };
    // The exact language is sought in both folders before its base: pt_BR in folder b is taken
    // although pt stands in folder a. A hyphen is read as an underscore.
    const Case cases[] = {
        {"pt_BR", "pt_BR", "Cancelar (BR)"},
        {"pt-BR", "pt_BR", "Cancelar (BR)"},
        {"pt_PT", "pt", "Cancelar"},
        {"en", "en", "Cancel (a)"},          // the first folder wins
        {"en_GB", "en", "Cancel (a)"},
        {"fr_CA", "fr", "Abandonner"},       // a French file may still correct a default
        {"de", nullptr, nullptr},
        {"../xx", nullptr, nullptr},          // never a path
        {"a/../../xx", nullptr, nullptr},
        {"x", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"C", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::optional<texts::Catalog> catalog = texts::loadLanguage(c.language, folders());
        // Fatal on purpose: a missing or surplus catalog makes the checks below meaningless.
        ASSERT_EQ(catalog.has_value(), c.loaded != nullptr);
        if (catalog) {
            EXPECT_EQ(catalog->language(), c.loaded);
            EXPECT_EQ(catalog->find("tradGeneral.Tannuler"), QString::fromUtf8(c.annuler));
        }
    }
    // French needs no file.
    const std::optional<texts::Catalog> fr = texts::loadLanguage("fr", {qpath(folderB())});
    // Folder b holds only pt_BR and en here, so this catalog comes from the built-in texts.
    ASSERT_TRUE(fr.has_value());
    EXPECT_EQ(fr->find("tradGeneral.Tannuler"), "Annuler");
}

TEST_F(LanguageFiles, AnOversizedOrUnreadableFileIsPassedOver)
{
    // One byte over the limit in the first folder: the language must then come from folder b,
    // which shows that a refused file does not end the search.
    writeFile(folderA() / "en.txt", QByteArray(texts::kMaxTranslationFileBytes + 1, 'x'));
    std::filesystem::create_directories(folderA() / "de.txt");  // a folder, not a file
    writeFile(folderB() / "en.txt", "tradGeneral.Tannuler\tCancel\n");
    const std::optional<texts::Catalog> en = texts::loadLanguage("en", folders());
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(en->find("tradGeneral.Tannuler"), "Cancel");
    EXPECT_FALSE(texts::readTranslationFile(qpath(folderA() / "en.txt")).has_value());
    EXPECT_FALSE(texts::loadLanguage("de", folders()).has_value());
}

TEST_F(LanguageFiles, TheUserDataFolderComesFirst)
{
    QStringList searched = texts::translationFolders();
    ASSERT_FALSE(searched.isEmpty());
    EXPECT_EQ(searched.front(), QDir::cleanPath(qpath(dataHome() / "Orvalune" / "texts")));
    // The call returns how many entries it took out, so zero means that no folder is listed twice.
    EXPECT_EQ(searched.removeDuplicates(), 0);
}

TEST_F(LanguageFiles, StartUpPutsTheChosenLanguageInUse)
{
    writeFile(folderA() / "en.txt", "tradGeneral.Tannuler\tCancel\n");
    // Only a process that has read no text yet may choose; the check runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the binary anew for the child, which repeats this test up to the
    // block, so en.txt is written there too. The exit code carries the result: 0 only when the
    // choice and all three checks hold.
    EXPECT_EXIT(
        {
            const bool chosen = texts::selectLanguage("en_US", folders());
            const bool inUse = texts::currentLanguage() == "en" && tradGeneral::Tannuler() == "Cancel" &&
                               tradGeneral::Tfermer() == "Fermer";
            std::exit(chosen && inUse ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            // A language without a file leaves the French defaults in use.
            const bool chosen = texts::selectLanguage("de", folders());
            std::exit(!chosen && texts::currentLanguage() == "fr" && tradGeneral::Tannuler() == "Annuler" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Language, IsFixedOnceATextHasBeenRead)
{
    const QString before = tradGeneral::Tannuler();
    const QString language = texts::currentLanguage();
    // French loads without a file, so this refusal comes from the read above and not from a
    // missing translation.
    EXPECT_FALSE(texts::selectLanguage("fr", {}));
    EXPECT_FALSE(texts::selectLanguage("en", {}));
    EXPECT_EQ(texts::currentLanguage(), language);
    EXPECT_EQ(tradGeneral::Tannuler(), before);
}

TEST(Language, ComesFromTheEnvironmentBeforeTheLocale)
{
    const QByteArray saved = qgetenv("ORVALUNE_LANG");
    qputenv("ORVALUNE_LANG", "de_AT");
    // The value comes back as it was set; falling back from a region to its base is the work of
    // loadLanguage.
    EXPECT_EQ(texts::systemLanguage(), "de_AT");
    qunsetenv("ORVALUNE_LANG");
    EXPECT_EQ(texts::systemLanguage(), QLocale::system().name());
    // An unset variable is read as an empty array, and then nothing is put back.
    if (!saved.isEmpty())
        qputenv("ORVALUNE_LANG", saved);
}

TEST(Language, CodesThatCanNameAFile)
{
    for (const char* good : {"fr", "en", "pt_BR", "pt-BR", "sr_Latn_RS", "gsw"})
        EXPECT_TRUE(texts::isLanguageCode(good)) << good;
    // The first part needs two or three ASCII letters, so e and abcd both fail, and a separator
    // must be followed by something, so en_ fails.
    for (const char* bad : {"", "e", "C", "en/", "../en", "en.txt", "en_", "en BR", "\xc3\xa9n", "abcd"})
        EXPECT_FALSE(texts::isLanguageCode(QString::fromUtf8(bad))) << bad;
}

}  // namespace
