#pragma once
// The pictures of the screenshot script: the program started with its data folder, a project opened as a user
// would, and the screen (or one window of it) saved into the folder ORV_SCREENSHOT names. Without that variable
// the tests are skipped.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace orvtest {

class CaptureTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ORV_SCREENSHOT")) GTEST_SKIP() << "ORV_SCREENSHOT names no folder";
        TempHomeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(demarrerApp(scratch(), true));
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsSet("ORV_SCREENSHOT")) return;
        fermerApp();
        TempHomeTest::TearDown();
    }

    // A project made from a tone, closed and opened again as a user would, its main window faded in.
    void ouvrirProjet()
    {
        const std::filesystem::path ton = scratch() / "Prelude.wav";
        writeWavTone(ton, {.seconds = 20.0});
        ASSERT_NO_FATAL_FAILURE(creerParLaChaine(scratch() / "Prelude.orvalune", ton));
        ASSERT_NO_FATAL_FAILURE(rouvrirJusquALaFenetre(QStringLiteral("Prelude")));
    }

    // The whole screen, or only the part `fenetre` covers (its frame included).
    // The picture is taken once every shown window is on screen (under a window manager, framed by it) and the
    // paints asked for so far are done.
    static void enregistrer(const QString& nom, const fw::Window* fenetre = nullptr)
    {
        QPixmap image;
        ASSERT_NO_FATAL_FAILURE(ecranPret(&image));
        // The window system's frame, known once the window manager has framed it (waited for above); the
        // widget's own account of its frame may not have caught up yet.
        if (fenetre) {
            const QWindow* w = fenetre->widget()->windowHandle();
            image = image.copy(w ? w->frameGeometry() : fenetre->widget()->frameGeometry());
        }
        ASSERT_NO_FATAL_FAILURE(ecrire(nom, image));
    }

    // Only what `parties` cover together on the screen, and `marge` pixels around: a figure of the manual that
    // shows a few controls at the size they have on the screen.
    // `largeur` > 0 keeps only that many pixels of it from the left.
    static void enregistrerZone(const QString& nom, std::initializer_list<const QWidget*> parties, int largeur = 0,
                                int marge = 4)
    {
        QPixmap image;
        ASSERT_NO_FATAL_FAILURE(ecranPret(&image));
        QRect zone;
        for (const QWidget* w : parties) zone |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        ASSERT_FALSE(zone.isEmpty());
        if (largeur > 0) zone.setWidth(std::min(zone.width(), largeur));
        ASSERT_NO_FATAL_FAILURE(ecrire(nom, image.copy(zone.adjusted(-marge, -marge, marge, marge) & image.rect())));
    }

private:
    static void ecranPret(QPixmap* image)
    {
        const bool gestionnaire = qEnvironmentVariableIntValue("ORV_SCREENSHOT_WM") != 0;
        ASSERT_TRUE(runUntil(
            [&] {
                for (const QWindow* w : QGuiApplication::topLevelWindows()) {
                    if (!w->isVisible()) continue;
                    if (!w->isExposed()) return false;
                    const Qt::WindowType t = w->type();
                    const bool cadre = (t == Qt::Window || t == Qt::Dialog || t == Qt::Tool || t == Qt::Sheet) &&
                                       !(w->flags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)) &&
                                       !(w->windowStates() & Qt::WindowFullScreen);
                    if (gestionnaire && cadre && w->frameMargins().isNull()) return false;
                }
                return true;
            },
            std::chrono::seconds(10)))
            << "a window shown and never on screen";
        ASSERT_TRUE(runPosted());
        QScreen* ecran = QGuiApplication::primaryScreen();
        ASSERT_NE(ecran, nullptr);
        *image = ecran->grabWindow(0);
        ASSERT_FALSE(image->isNull());
    }
    static void ecrire(const QString& nom, const QPixmap& image)
    {
        ASSERT_FALSE(image.isNull());
        const QString fichier = QDir(qEnvironmentVariable("ORV_SCREENSHOT")).filePath(nom);
        ASSERT_TRUE(image.save(fichier, "PNG")) << fichier.toStdString();
    }
};

}  // namespace orvtest
