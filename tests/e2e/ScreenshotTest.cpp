// A picture of the main window with a project open, taken from the display it runs on. Only when
// ORV_SCREENSHOT names the file to write (scripts/screenshot runs it under a virtual X server).

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Capture : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ORV_SCREENSHOT")) GTEST_SKIP() << "ORV_SCREENSHOT names no file";
        TempHomeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::demarrerApp(scratch(), true));
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsSet("ORV_SCREENSHOT")) return;
        orvtest::fermerApp();
        TempHomeTest::TearDown();
    }
};

TEST_F(Capture, MainWindowWithAProjectOpen)
{
    const fs::path ton = scratch() / "Prelude.wav";
    orvtest::writeWavTone(ton, {.seconds = 20.0});
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(scratch() / "Prelude.orvalune", ton));
    ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Prelude")));
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));
    g.inspecteur.PagePanel1.setValue(13);  // the file-information page
    orvtest::runFor(500ms);

    QPixmap image;
    if (QScreen* ecran = QGuiApplication::primaryScreen()) image = ecran->grabWindow(0);
    if (image.isNull() && g.widget()) image = g.widget()->window()->grab();
    ASSERT_FALSE(image.isNull());
    const QString fichier = qEnvironmentVariable("ORV_SCREENSHOT");
    ASSERT_TRUE(image.save(fichier, "PNG")) << fichier.toStdString();
}

}  // namespace
