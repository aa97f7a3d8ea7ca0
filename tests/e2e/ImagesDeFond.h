#pragma once
// Two background pictures written into the open project `paquet` (1, red, « rouge »; 2, blue, « bleu »), the first
// on every slide, shown, the contrast at 0: what the slide page's picture controls need to be enabled.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "support/ProjectFixtures.h"

#include "app/App.h"

#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/ui/Menu.h"

#include <QImage>

#include <filesystem>
#include <string>
#include <utility>

namespace orvtest::x {

// 0, or what went wrong (2).
inline int poserImagesDeFond(const std::filesystem::path& paquet)
{
    fw::Database& db = *app().dbProjet;
    const std::pair<int, QColor> images[] = {{1, QColor(200, 30, 30)}, {2, QColor(30, 30, 200)}};
    for (const auto& [id, couleur] : images) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(couleur);
        if (!image.save(q(paquet / "IMAGES" / (std::to_string(id) + ".pct")), "PNG")) return echec(2, "no picture written");
        if (!db.SQLExecute(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (%1,'%2',100,100,'true')")
                               .arg(id)
                               .arg(id == 1 ? QStringLiteral("rouge") : QStringLiteral("bleu"))))
            return echec(2, "no picture row");
    }
    if (!db.SQLExecute(QStringLiteral("update diapositives set image=1,imageVisible='true',imageW=100,imageH=100,"
                                      "imageWo=100,imageHo=100,contraste=0")) ||
        !db.Commit())
        return echec(2, "the slides show no picture");
    return 0;
}

// The project `paquet` made from a tone through the start window (the sonogram's question answered), a second
// slide from `deuxieme` seconds, then the two background pictures: 0, or what went wrong (2).
inline int deuxDiaposAvecImagesDeFond(const std::filesystem::path& paquet, double deuxieme)
{
    using namespace std::chrono_literals;
    orvtest::creerDepuisLeDemarrage(paquet, 12.0);
    if (!orvtest::genPreteX()) return echec(2, "the main window did not come");
    if (const int code = repondreQuestionSonagramme()) return code;
    app().m->Time(deuxieme);
    fw::MenuItem* ajout = app().menuBar().Child(QStringLiteral("MdiapoAdd"));
    if (!ajout || !orvtest::runUntil([&] { return ajout->Enabled(); }, 10s)) return echec(2, "no Ajouter une diapositive");
    ajout->choose();
    if (orvtest::valeurProjet("select count(*) from diapositives") != "2") return echec(2, "no second slide");
    return poserImagesDeFond(paquet);
}

}  // namespace orvtest::x
