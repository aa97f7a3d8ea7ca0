// A project made by the creation chain, edited, closed and opened again from the recent-projects menu: the model
// read back is the model that was there before closing.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/DataFolders.h"
#include "stores/PrefsStore.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "startwindow/WinOpen.h"
#include "model/dict.h"
#include "startwindow/ouverture/Recents.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using orvtest::q;

// The model as comparable text: every record of the stores the opening loads, and the id lists.
std::map<std::string, QString> instantane()
{
    // Records are keyed as name#id, such as "anno#2", and id lists by their bare name, so the two
    // kinds of entry never share a key.
    std::map<std::string, QString> m;
    const auto magasin = [&](const char* nom, const dict::IdStore<dict::Record>& s) {
        // An empty store adds no entry at all, so a store that loses its records shows as missing
        // keys.
        for (const auto& [id, rec] : s) {
            QString t;
            // The bound goes one past Count() so that keys numbered from 0 and keys numbered from
            // 1 are both covered: with three values, k runs from 0 to 4. HasKey skips the numbers
            // that hold nothing.
            for (int k = 0; k <= rec.Count() + 1; ++k)
                if (rec.HasKey(k)) t += QString::number(k) + QLatin1Char('=') + rec[k].StringValue() + QLatin1Char('|');
            m[std::string(nom) + "#" + std::to_string(id)] = t;
        }
    };
    magasin("diapo", dict::dProprietes);
    magasin("anno", dict::aProprietes);
    magasin("calque", dict::calquePropr);
    magasin("fctGlobale", dict::fFonctionGlobale);
    magasin("fctVisible", dict::fFctVisible);
    magasin("fctAvancees", dict::fFctAvancees);
    magasin("fonction", dict::fProprietes);
    magasin("curseur", dict::cProprietes);
    magasin("marqueur", dict::mProprietes);
    magasin("graphique", dict::graphiques);
    magasin("espace", dict::eProprietes);
    // The order of the ids is part of the text: {1, 2} gives "1,2,", which differs from "2,1,". An
    // empty list still gets its entry, with an empty text.
    const auto liste = [&](const char* nom, const std::vector<int>& v) {
        QString t;
        for (int id : v) t += QString::number(id) + QLatin1Char(',');
        m[nom] = t;
    };
    liste("diapoListe", dict::diapoListe);
    liste("annoListe", dict::annoListe);
    liste("curseurListe", dict::curseurListe);
    liste("marqueurListe", dict::marqueurListe);
    liste("fonctionListe", dict::fonctionListe);
    return m;
}

using Reouverture = orvtest::AppDemarreeTest;

TEST_F(Reouverture, ModelReadBackEqualsTheModelBeforeClosing)
{
    App& a = app();
    const fs::path ton = scratch() / "ton.wav";
    orvtest::ToneSpec tonalite;
    tonalite.seconds = 2.0;
    orvtest::writeWavTone(ton, tonalite);
    const fs::path package = scratch() / "Reprise.orvalune";

    // Creation, as the sound-choice page starts it; the chain is followed up to its waveform step.
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(package, ton));

    // Some work on the project: a slide, annotations, a cursor and a marker, written as editing writes them.
    fw::Database& db = *a.dbProjet;
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,"
        "imageWo,imageHo,zoom,verouillage,commentaire,contraste) values (2,'Deux','&hFFFFFF',0,0,1.0,0,0,0,0,0,0,"
        "50,0,'',100);")));
    // Slide 2 needs its own annotation table, d2, before the insert below can write to it.
    ASSERT_TRUE(projet::addDbAnnotation(db, 2));
    // Annotation ids are unique across the slides' tables, since annoListe gathers them into one
    // list: 1 sits in d1, 2 in d2, and each has the espace row of the same id.
    ASSERT_TRUE(db.SQLExecute(QStringLiteral(
        "insert into d1 (id,nom,x,y,w,h,x2,y2,debut,fin,type,couleurFond,visible,calque,niveau,texte) values "
        "(1,'a',10,20,30,40,40,60,0.0,1.5,'rectangle','&hFF0000',1,1,1,'');"
        "insert into d2 (id,nom,x,y,w,h,x2,y2,debut,fin,type,couleurFond,visible,calque,niveau,texte) values "
        "(2,'b',5,6,7,8,12,14,1.0,2.0,'texte','&h00FF00',1,1,2,'Bonjour');"
        "insert into espace (id,tableau) values (1,'175;175;0;true');"
        "insert into espace (id,tableau) values (2,'175;175;0;true@100;120;0.5;false');"
        "insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,alignement)"
        " values (1,0.5,1,2,11,22,10,20,'&h0000FF',1,0,0,0);"
        "insert into marqueurs (id,nom,date,couleur,commentaire,type,position,url,file,son,debutSon,finSon,"
        "dureeAc,duree,visible,automatique,video) values (1,'m',0.25,'&h000000','',1,0,'','','',0,0,0,0,1,0,'');")))
        << db.ErrorMessage().toStdString();
    ASSERT_TRUE(db.Commit());
    // The inserts above went to the base alone, so the stores are emptied and loaded again. Both
    // snapshots then come from a load, and the comparison is between like and like.
    dict::suppressionDict();
    dict::chargementDict();
    const auto avant = instantane();
    // Without these checks, rows ignored by both loads would leave two equal snapshots and the
    // test would pass on nothing.
    ASSERT_EQ(avant.at("diapoListe"), QStringLiteral("1,2,"));
    ASSERT_EQ(avant.at("annoListe"), QStringLiteral("1,2,"));
    for (const char* cle : {"anno#2", "curseur#1", "marqueur#1", "espace#2", "diapo#2", "fctVisible#50"})
        ASSERT_TRUE(avant.count(cle) && !avant.at(cle).isEmpty()) << cle;

    // Closed, then reopened from the recent-projects menu.
    ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Reprise")));

    const auto apres = instantane();
    // This loop finds lost or changed entries; the size check after it finds added ones. Both are
    // needed for equality.
    for (const auto& [cle, valeur] : avant) {
        const auto it = apres.find(cle);
        ASSERT_NE(it, apres.end()) << cle;
        EXPECT_EQ(it->second, valeur) << cle;
    }
    EXPECT_EQ(apres.size(), avant.size());
}

// Opening held a 1040 by 790 background for every slide (1.7 GB for 500): now none is made ahead, and each
// slide read gets its own, a few kept at a time.
TEST_F(Reouverture, ManySlidesOpenWithoutABackgroundEach)
{
    App& a = app();
    const fs::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton);
    ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(scratch() / "Diapos.orvalune", ton));
    fw::Database& db = *a.dbProjet;
    // The multiplier is odd, so ids below 2^24 give distinct 24-bit colours and a background
    // served for the wrong slide is noticed. Slide 2 gets 0x5101C6.
    const auto couleur = [](int id) { return QRgb((id * 2654435u) & 0xFFFFFF); };
    constexpr int kDiapos = 400;
    // Slide 1 comes from the creation, so the loop starts at 2 and adds 399 slides to reach
    // kDiapos.
    for (int id = 2; id <= kDiapos; ++id) {
        // The colour is padded to six hex digits, and the start dates rise with the id, from 0.002
        // to 0.4.
        ASSERT_TRUE(db.SQLExecute(QStringLiteral(
            "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,"
            "imageWo,imageHo,zoom,verouillage,commentaire,contraste) values (%1,'D','&h%2',0,0,%3,0,0,0,0,0,0,"
            "50,0,'',100)").arg(id).arg(couleur(id), 6, 16, QLatin1Char('0')).arg(id / 1000.0)));
        ASSERT_TRUE(projet::addDbAnnotation(db, id));
    }
    ASSERT_TRUE(db.Commit());

    ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Diapos")));
    ASSERT_EQ(dict::diapoListe.size(), std::size_t(kDiapos));
    // Checked before a slide's background is asked for, so this count is what the opening itself
    // left.
    EXPECT_LE(a.imageFond.count(), FondsDiapos::kGardes);
    // The last slide is read twice, with others between, so its colour must be right whether its
    // background was kept or made again.
    for (int id : {kDiapos, 2, 217, kDiapos}) {
        const PictureRef fond = a.imageFond[id];
        ASSERT_TRUE(fond) << id;
        // pixel() returns an opaque alpha byte that couleur() leaves at zero; the mask removes it
        // before comparing.
        EXPECT_EQ(fond->toQImage().pixel(300, 300) & 0xFFFFFF, couleur(id)) << id;
    }
    EXPECT_LE(a.imageFond.count(), FondsDiapos::kGardes);
}

}  // namespace
