#pragma once
// The desktop's ways out (its browser, the program of a document, the question whether one exists) replaced
// for a test's span: what the program hands over is kept, and the question gets the test's answer. Every test
// that reaches them holds one (the test programs fail a test that reaches the real ones). Program tests only.

#include "stores/CommandesOutils.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace orvtest {

class BureauDeTest {
public:
    // `programme`: whether the desktop has a program for that document.
    explicit BureauDeTest(std::function<bool(const QString&)> programme = [](const QString&) { return true; })
        : adresse_(commandes::ouvrirAdresse()), document_(commandes::ouvrirDocument()),
          programme_(commandes::programmePourDocument())
    {
        commandes::ouvrirAdresse() = [this](const QUrl& u) {
            adresses << u.toString();
            return true;  // a desktop with a browser
        };
        commandes::ouvrirDocument() = [this](const QString& chemin) { documents << chemin; };
        commandes::programmePourDocument() = std::move(programme);
    }
    ~BureauDeTest()
    {
        commandes::ouvrirAdresse() = adresse_;
        commandes::ouvrirDocument() = document_;
        commandes::programmePourDocument() = programme_;
    }
    BureauDeTest(const BureauDeTest&) = delete;
    BureauDeTest& operator=(const BureauDeTest&) = delete;

    QStringList adresses;   // web pages handed to the browser, in order
    QStringList documents;  // files handed to their program, in order

private:
    std::function<bool(const QUrl&)> adresse_;
    std::function<void(const QString&)> document_;
    std::function<bool(const QString&)> programme_;
};

}  // namespace orvtest
