// Editing objects end to end: the program starts as main starts it and a project is made through the start
// window; an annotation clicked on the slide is copied, pasted and deleted from the Edit menu; a media item is
// dropped from the palette's tool with a generated clip; the layer window adds a layer from the menu; closing
// the project sweeps the file of the deleted media item.

#include "ParcoursFixture.h"
#include "support/Souris.h"

#include "framework/media/ConversionTestTools.h"

#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/WinCalque.h"
#include "model/dict.h"

#include "framework/ui/DragDrop.h"

namespace {

using namespace orvtest;

class ObjetsEditionProjet : public Parcours {
protected:
    static QString valeur(const QString& sql)
    {
        auto rs = base().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    static bool montre(int id) { return std::count(dict::aAffich.begin(), dict::aAffich.end(), id) == 1; }
};

TEST_F(ObjetsEditionProjet, CopyPasteDeleteAMediaItemAndALayerThroughTheRealWindows)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    const fs::path paquet = scratch() / "Edition.orvalune";
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(paquet, ton("ton.wav", 8.0)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    App& a = app();

    // A rectangle clicked on the slide, copied and pasted: a second one, shown and selected.
    const int rectangle = creation::addrectangle(QStringLiteral("d1"), 100, 100);
    ASSERT_GT(rectangle, 0);
    const dict::Record& r = dict::aProprietes[rectangle];
    const double f = g.facteurZoom();
    cliquerSur(g.cPlan.widget(),
               QPoint(int((r.integer(4) + r.integer(6) / 2) * f), int((r.integer(5) + r.integer(7) / 2) * f)));
    ASSERT_EQ(g.annoSelect, rectangle);
    choisir("Mcopier");
    const int etapes = a.historiquePosition;
    choisir("Mcoller");
    const int copie = g.annoSelect;
    ASSERT_GT(copie, rectangle);
    EXPECT_EQ(valeur("select count(*) from d1"), "2");
    EXPECT_TRUE(montre(copie));
    EXPECT_EQ(a.historiquePosition, etapes + 1);
    choisir("Msupprimer");
    EXPECT_EQ(valeur("select count(*) from d1"), "1");
    EXPECT_FALSE(montre(copie));
    EXPECT_EQ(g.annoSelect, 0);

    // The media tool dropped on the slide: the chosen clip becomes MEDIAS/1.mov, on the media page.
    const QString clip = mconvtest::q(scratch() / "clip.mp4");
    ASSERT_TRUE(mconvtest::makeMovie(clip, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi",
                                            "-i", "sine", "-c:v", "libx264", "-c:a", "aac", "-t", "1"}));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fs::path(clip.toStdString())));
    fw::DragItem item;
    item.setRawData(QStringLiteral("creationAnno"), "12");
    ASSERT_GE(fw::deliverDrop(g.cPlan, item, 200, 200), 0);
    EXPECT_EQ(valeur("select chemin||' '||type from multimedia"), "1.mov 2");
    EXPECT_EQ(mconvtest::countStreams(mconvtest::probe(mconvtest::q(paquet / "MEDIAS" / "1.mov")), "video"), 1);
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 21);
    EXPECT_EQ(g.inspecteur.EditField51.Text(), "clip.mp4");

    // A layer added and named in the layer window from the Edit menu.
    choisir("mCalques");
    ASSERT_TRUE(WinCalque::isOpen());
    WinCalque& w = WinCalque::instance();
    const int couches = w.ListBox1.ListCount();
    w.AddRemoveButtons1.PushAdd();
    w.ListBox1.setCell(couches, 2, QStringLiteral("motifs"));
    w.PushButton1.Push();
    EXPECT_FALSE(WinCalque::isOpen());
    EXPECT_EQ(valeur("select nom from calques order by id desc"), "motifs");

    // The item deleted: its file stays for an undo until the project closes.
    g.multiSelect[0] = 1;
    choisir("Msupprimer");
    EXPECT_EQ(valeur("select count(*) from multimedia"), "0");
    EXPECT_TRUE(fs::exists(paquet / "MEDIAS" / "1.mov"));
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    EXPECT_FALSE(fs::exists(paquet / "MEDIAS" / "1.mov"));
}

}  // namespace
