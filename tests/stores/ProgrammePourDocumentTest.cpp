// Whether the desktop has a program for a document, asked of its own tools: here fake ones on the PATH.

#include "stores/CommandesOutils.h"

#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class ProgrammePourDocument : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        outils_ = scratch() / "bin";
        fs::create_directories(outils_);
        ancienPath_ = qgetenv("PATH");
        // The fake folder replaces the whole PATH, so tools installed on the machine cannot answer
        // in place of the scripts.
        qputenv("PATH", QByteArray::fromStdString(outils_.string()));
        document_ = QString::fromStdString((scratch() / "manuel.pdf").string());
        std::ofstream(document_.toStdString()) << "%PDF-1.4\n";
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it must be put back for the tests that
        // follow.
        qputenv("PATH", ancienPath_);
        TempHomeTest::TearDown();
    }
    // Writing a tool again under the same name replaces its script, which lets one test change an
    // answer midway.
    void outil(const char* nom, const std::string& corps)
    {
        const fs::path p = outils_ / nom;
        std::ofstream(p) << "#!/bin/sh\n" << corps << "\n";
        fs::permissions(p, fs::perms::owner_all);
    }
    fs::path outils_;
    QByteArray ancienPath_;
    orvtest::BureauReel bureau_;  // the real question, asked of the fake tools
    QString document_;
};

// The same function is asked again after each change of tools, so an answer kept from an earlier
// call would fail here.
TEST_F(ProgrammePourDocument, TheDesktopsDefaultApplicationDecides)
{
    const auto& programme = commandes::programmePourDocument();
    EXPECT_FALSE(programme(document_)) << "no opener at all";
    outil("gio", "exit 0");
    EXPECT_FALSE(programme(document_)) << "gio alone: the toolkit never hands a document to it";
    outil("xdg-open", "exit 0");
    EXPECT_TRUE(programme(document_)) << "an opener, nothing to ask which program";
    // The third argument is the document type asked about. The script uses only shell built-ins,
    // since PATH offers nothing else.
    outil("xdg-mime", "[ \"$3\" = application/pdf ] && echo lecteur.desktop; exit 0");
    EXPECT_TRUE(programme(document_)) << "a reader for PDF";
    // Success with no output means no reader: the printed name decides, not the exit code.
    outil("xdg-mime", "exit 0");
    EXPECT_FALSE(programme(document_)) << "none for PDF";
}

}  // namespace
