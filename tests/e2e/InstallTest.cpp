// make install: the program, its modules, its desktop entry, the MIME types of the files it opens, its icon and
// its manual and release notes (in share/orvalune, where the Help menu looks beside bin) under the prefix asked
// for, and the desktop files agreeing with the file types the program registers.

#include "support/TestEnv.h"

#include "stores/TypesFichiers.h"

#include "framework/core/RuntimeModule.h"
#include "framework/ui/Dialogs.h"

#include <QFile>
#include <QProcess>
#include <QImageReader>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// The globs of each MIME type a shared-MIME-info package declares.
std::map<QString, QStringList> globsParType(const fs::path& fichier)
{
    QFile f(QString::fromStdString(fichier.string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::map<QString, QStringList> out;
    QXmlStreamReader xml(&f);
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("mime-type")) type = xml.attributes().value("type").toString(), out[type];
        else if (xml.name() == QLatin1String("glob")) out[type] << xml.attributes().value("pattern").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// The keys of a desktop entry's main group.
std::map<QString, QString> cles(const fs::path& fichier)
{
    QFile f(QString::fromStdString(fichier.string()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<QString, QString> out;
    bool principal = false;
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split('\n')) {
        if (ligne.startsWith('[')) principal = ligne == QLatin1String("[Desktop Entry]");
        const int egal = ligne.indexOf('=');
        if (principal && egal > 0) out[ligne.left(egal)] = ligne.mid(egal + 1);
    }
    return out;
}

// Every library the dynamic loader maps for a program or library before it runs (ldd's names).
QStringList bibliothequesChargees(const fs::path& fichier)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QString::fromStdString(fichier.string())});
    EXPECT_TRUE(ldd.waitForFinished(30000));
    EXPECT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    QStringList noms;
    for (const QString& ligne : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        noms << ligne.trimmed().section(' ', 0, 0);
    noms.sort();
    return noms;
}

class InstallTest : public orvtest::TempHomeTest {};

TEST_F(InstallTest, TheDesktopFilesDeclareTheTypesTheProgramOpens)
{
    TypesFichiers::construire();
    const fs::path bureau = orvtest::sourceDir() / "resources" / "desktop";
    const auto globs = globsParType(bureau / "orvalune-mime.xml");
    QStringList types;
    for (const fw::FileType& t : fw::registeredFileTypes().types()) {
        if (t.MimeType.isEmpty()) continue;
        SCOPED_TRACE(t.Name.toStdString());
        types << t.MimeType;
        ASSERT_EQ(globs.count(t.MimeType), 1u);
        QStringList attendus;
        // Every XML document ends in .xml: that one extension cannot tell an ML Annotation project apart.
        for (const QString& e : t.extensionList())
            if (e != QLatin1String("xml")) attendus << QStringLiteral("*.") + e;
        EXPECT_EQ(globs.at(t.MimeType), attendus);
    }
    EXPECT_EQ(types, QStringList({"application/x-orvalune-project", "application/x-ml-annotation"}));
    EXPECT_EQ(globs.size(), std::size_t(types.size()));

    const auto entree = cles(bureau / "orvalune.desktop");
    EXPECT_EQ(entree.at("Type"), "Application");
    EXPECT_EQ(entree.at("Exec"), "orvalune %F");  // packages handed over open as documents
    EXPECT_EQ(entree.at("Icon"), "orvalune");
    EXPECT_EQ(entree.at("MimeType"), types.join(';') + ';');

    QImageReader icone(QString::fromStdString((bureau / "orvalune.svg").string()));
    EXPECT_EQ(icone.format(), "svg");
    EXPECT_EQ(icone.size(), QSize(256, 256));
    EXPECT_FALSE(icone.read().isNull());
}

TEST_F(InstallTest, InstallPutsEverythingUnderThePrefix)
{
    const fs::path prefixe = scratch() / "prefixe";
    QProcess p;
    p.start(QStringLiteral(ORV_CMAKE), {"--install", ORV_BUILD_DIR, "--prefix", QString::fromStdString(prefixe.string())});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* f : {"bin/orvalune", "share/applications/orvalune.desktop", "share/mime/packages/orvalune.xml",
                          "share/icons/hicolor/scalable/apps/orvalune.svg", "lib/orvalune/liborv_audiodevice.so",
                          "lib/orvalune/liborv_poppler.so", "lib/orvalune/liborv_network.so",
                          "share/orvalune/manuel.pdf", "share/orvalune/nouveautés.pdf"})
        EXPECT_TRUE(fs::is_regular_file(prefixe / fs::u8path(f))) << f;
    EXPECT_TRUE((fs::status(prefixe / "bin/orvalune").permissions() & fs::perms::owner_exec) != fs::perms::none);
    // Nothing is written outside the prefix's usual folders; lib holds the program's own folder only.
    for (const auto& e : fs::directory_iterator(prefixe))
        EXPECT_TRUE(e.path().filename() == "bin" || e.path().filename() == "share" || e.path().filename() == "lib")
            << e.path();
    for (const auto& e : fs::directory_iterator(prefixe / "lib")) EXPECT_EQ(e.path().filename(), "orvalune");
    // The installed program looks for its modules there first.
    EXPECT_EQ(fw::runtimeModuleFolders(QString::fromStdString((prefixe / "bin").string())).value(0),
              QString::fromStdString((prefixe / "lib/orvalune").string()));
    EXPECT_EQ(bibliothequesChargees(prefixe / "bin/orvalune"), bibliothequesChargees(ORV_PROGRAM));
}

// The large libraries only one facility uses are loaded with its module, at its first use: the program's start
// does not wait for the dynamic loader to map them. Each module does need its library.
TEST(ModulesAuChargement, TheProgramLoadsNeitherPopplerNorTheNetworkNorTheMultimediaLibrary)
{
    const QStringList programme = bibliothequesChargees(ORV_PROGRAM);
    ASSERT_TRUE(programme.contains(QStringLiteral("libQt6Widgets.so.6"))) << programme.join(' ').toStdString();
    const fs::path modules = fs::path(ORV_BUILD_DIR) / "lib/orvalune";
    for (const auto& [module, bibliotheque] :
         std::map<std::string, QString>{{"liborv_poppler.so", "libpoppler"},
                                        {"liborv_network.so", "libQt6Network"},
                                        {"liborv_audiodevice.so", "libQt6Multimedia"}}) {
        SCOPED_TRACE(module);
        for (const QString& b : programme) EXPECT_FALSE(b.startsWith(bibliotheque)) << b.toStdString();
        const QStringList siennes = bibliothequesChargees(modules / module);
        EXPECT_TRUE(std::any_of(siennes.begin(), siennes.end(), [&](const QString& b) { return b.startsWith(bibliotheque); }))
            << siennes.join(' ').toStdString();
    }
}

}  // namespace
