// The multimedia item page of the inspector: each control stores its column of the item's row and the same key
// of its record, repaints the view shown and takes one undo step; the page's filling, the lock, a missing item
// and a refused write store nothing; the size button writes even while the page fills and when the size is
// already the default; the layer pop-up's last row opens the layer window.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "mainwindow/inspector/PageMultimedia.h"
#include "mainwindow/objects/WinCalque.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace orvtest;

class PageMultimediaTest : public PlanEditionTest {
protected:
    void SetUp() override
    {
        PlanEditionTest::SetUp();
        executer("delete from calques");
        executer("insert into calques (id,nom,visible) values (1,'un','true')");
        executer("insert into calques (id,nom,visible) values (3,'trois','true')");
        media(5, 300, 200, 30, 1);
        executer("update multimedia set couleur='&h808080',titre='m',titreVisible='false' where id=5");
        recharger();
        montrer(false);
    }
    void TearDown() override
    {
        if (WinCalque::isOpen()) WinCalque::instance().Close();
        PlanEditionTest::TearDown();
    }
    // The item chosen and its page filled, in the view asked for.
    void montrer(bool sonagramme)
    {
        app().sonnaAffichage = sonagramme;
        g().multiSelect[0] = 5;
        g().AffProprMultimedia(5);
        g().redessincPlan = false;
    }
    WinGenInspecteur& i() { return g().inspecteur; }
    QString col(const char* c) { return valeur(QStringLiteral("select %1 from multimedia where id=5").arg(QLatin1String(c))); }
    const dict::Record& r() { return dict::multiProprietes[5]; }
    int instantanes() { return app().historiquePosition; }
    QString etat() { return valeur("select couleur||'/'||titre||'/'||titreVisible||'/'||taille||'/'||calque from multimedia where id=5"); }
};

TEST_F(PageMultimediaTest, EachControlStoresItsColumnAndRecordRepaintsTheViewShownAndTakesOneStep)
{
    struct Cas {
        const char* nom;
        std::function<void(WinGenInspecteur&)> agir;
        const char* colonne;
        QString stocke;
        std::function<bool(const dict::Record&)> modele;
    };
    const Cas cas[] = {
        {"colour", [](WinGenInspecteur& i) { i.SmartColorWell27.setColor(fw::Color(0x11, 0x22, 0x33)); }, "couleur",
         "&h112233", [](const dict::Record& r) { return r[5].ColorValue() == fw::Color(0x11, 0x22, 0x33); }},
        {"title, untrimmed", [](WinGenInspecteur& i) { i.EditField51.setText(" Fugue "); }, "titre", " Fugue ",
         [](const dict::Record& r) { return r.text(11) == " Fugue "; }},
        {"empty title", [](WinGenInspecteur& i) { i.EditField51.setText(""); }, "titre", "",
         [](const dict::Record& r) { return r.text(11).isEmpty(); }},
        {"title shown", [](WinGenInspecteur& i) { i.CheckBox63.setValue(true); }, "titreVisible", "1",
         [](const dict::Record& r) { return r.boolean(13); }},
        {"size", [](WinGenInspecteur& i) { i.SuperSlider21.SetValue(57); }, "taille", "57",
         [](const dict::Record& r) { return r.integer(14) == 57; }},
        {"layer", [](WinGenInspecteur& i) { i.PopupMenu14.setListIndex(1); }, "calque", "3",
         [](const dict::Record& r) { return r.integer(12) == 3; }},
    };
    for (bool sonagramme : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (sonagramme ? " on the sonogram" : " on the slide"));
            executer("update multimedia set couleur='&h808080',titre='m',titreVisible='false',taille=30,calque=1 where id=5");
            recharger();
            montrer(sonagramme);
            app().dernierCalqueSelect = 2;
            const int avant = instantanes();
            c.agir(i());
            EXPECT_EQ(col(c.colonne), c.stocke);
            EXPECT_TRUE(c.modele(r()));
            EXPECT_EQ(instantanes(), avant + 1);
            // Only the view shown is drawn again, also for an item of a slide seen from the sonogram.
            EXPECT_EQ(g().redessincPlan, !sonagramme);
            EXPECT_EQ(app().dernierCalqueSelect, 2) << "new annotations keep their layer";
        }
    }
}

TEST_F(PageMultimediaTest, EveryTypedCharacterAndEverySliderValueIsAWriteAndAnUndoStep)
{
    const int avant = instantanes();
    for (const char* t : {"F", "Fu", "Fug"}) i().EditField51.setText(t);
    EXPECT_EQ(col("titre"), "Fug");
    EXPECT_EQ(instantanes(), avant + 3);
    ASSERT_TRUE(app().historiqueRetour());
    EXPECT_EQ(col("titre"), "Fu");
    EXPECT_EQ(dict::multiProprietes[5].text(11), "Fu");

    // A drag through 31, 32 and 33.
    const int debut = instantanes();
    for (int v : {31, 32, 33}) {
        i().SuperSlider21.SetValue(v);
        EXPECT_EQ(col("taille"), QString::number(v));
    }
    EXPECT_EQ(instantanes(), debut + 3);
}

TEST_F(PageMultimediaTest, TheSizeButtonPutsBackTheDefaultEvenWhileFillingAndWhenAlreadyThere)
{
    AquaButton& bouton = i().AquaButton50;
    SuperSlider& s = i().SuperSlider21;
    for (int depart : {44, 30}) {
        SCOPED_TRACE(depart);
        s.SetValue(depart);
        const int avant = instantanes();
        g().affBlock = true;
        bouton.Action();
        g().affBlock = false;
        EXPECT_EQ(int(s.value), 30);
        EXPECT_EQ(col("taille"), "30");
        EXPECT_EQ(r().integer(14), 30);
        EXPECT_EQ(instantanes(), avant + 1) << "written once per click";
    }
    // No row for the item: the slider shows the default, nothing is stored.
    s.SetValue(50);
    executer("delete from multimedia where id=5");
    const int avant = instantanes();
    bouton.Action();
    EXPECT_EQ(int(s.value), 30);
    EXPECT_EQ(r().integer(14), 50);
    EXPECT_EQ(instantanes(), avant);
    // Locked, the click does nothing at all.
    app().Verouillage = true;
    s.SetValue(12);
    bouton.Action();
    app().Verouillage = false;
    EXPECT_EQ(int(s.value), 12);
}

TEST_F(PageMultimediaTest, FillingTheLockAMissingItemAndARefusedWriteStoreNothing)
{
    WinGen& w = g();
    executer("insert into multimedia (id,x,y,date,type,chemin,diapo,titre,calque,taille) values "
             "(8,1,1,-1,3,'y.png',1,'sans fiche',1,30)");  // a row the model does not hold
    const struct {
        const char* nom;
        std::function<void()> poser, defaire;
    } refus[] = {
        {"filling", [&] { w.affBlock = true; }, [&] { w.affBlock = false; }},
        {"lock", [] { app().Verouillage = true; }, [] { app().Verouillage = false; }},
        {"no item", [&] { w.inspecteur.multimediaAffiche = 0; }, [&] { w.inspecteur.multimediaAffiche = 5; }},
        {"a row without its record", [&] { w.inspecteur.multimediaAffiche = 8; }, [&] { w.inspecteur.multimediaAffiche = 5; }},
        {"a record without its row", [&] { executer("update multimedia set id=9 where id=5"); },
         [&] { executer("update multimedia set id=5 where id=9"); }},
    };
    const QString garde = etat();
    for (const auto& c : refus) {
        SCOPED_TRACE(c.nom);
        montrer(false);
        const int avant = instantanes();
        c.poser();
        i().SmartColorWell27.setColor(fw::Color(1, 2, 3));
        i().EditField51.setText("x");
        i().CheckBox63.setValue(true);
        i().SuperSlider21.SetValue(5);
        i().PopupMenu14.setListIndex(1);
        c.defaire();
        EXPECT_EQ(etat(), garde);
        EXPECT_EQ(valeur("select titre||calque||taille from multimedia where id=8"), "sans fiche130");
        EXPECT_EQ(r().text(11), "m");
        EXPECT_EQ(r().integer(12), 1);
        EXPECT_EQ(r().integer(14), 30);
        EXPECT_FALSE(r().boolean(13));
        EXPECT_EQ(instantanes(), avant);
    }

    // A write the database refuses is told; the model and the history keep what the table holds.
    montrer(false);
    executer("create trigger refus before update on multimedia begin select raise(abort, 'plein'); end");
    const int avant = instantanes();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    i().EditField51.setText("refusé");
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "the failure is told";
    EXPECT_EQ(col("titre"), "m");
    EXPECT_EQ(r().text(11), "m");
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(PageMultimediaTest, TheLayerPopupsLastRowOpensTheLayerWindowAndChangesNothing)
{
    fw::PopupMenu& m = i().PopupMenu14;
    ASSERT_EQ(m.ListCount(), 4) << "two layers, a separator, the layer window";
    const int avant = instantanes();
    const QString garde = etat();
    m.setListIndex(2);  // the separator
    EXPECT_FALSE(WinCalque::isOpen());
    m.setListIndex(3);
    EXPECT_TRUE(WinCalque::isOpen());
    EXPECT_EQ(etat(), garde);
    EXPECT_EQ(r().integer(12), 1);
    EXPECT_EQ(instantanes(), avant);
    EXPECT_FALSE(g().redessincPlan);
    WinCalque::instance().Close();

    // Locked, the pop-up leads nowhere: the layer window would change the project.
    app().Verouillage = true;
    m.setListIndex(0);
    m.setListIndex(3);
    app().Verouillage = false;
    EXPECT_FALSE(WinCalque::isOpen());
}

}  // namespace

namespace {

// Another item selected, or its page asked for while the size slider is held: the page writes the item it was
// filled with until the slider is let go, then shows the one asked for.
TEST_F(PageMultimediaTest, ThePageWritesTheItemItWasFilledWithAndARefillWaitsForTheSlidersRelease)
{
    media(6, 500, 200, 40, 1);
    recharger();
    montrer(false);
    g().multiSelect[0] = 6;
    i().EditField51.setText("autre");
    EXPECT_EQ(col("titre"), "autre");
    EXPECT_NE(valeur("select titre from multimedia where id=6"), "autre");

    g().multiSelect[0] = 5;
    g().Show();
    montrer(false);
    SuperSlider& s = i().SuperSlider21;
    ASSERT_TRUE(orvtest::runUntil([&] { return s.widget()->isVisible(); }));
    orvtest::pointeur(s.widget(), QEvent::MouseButtonPress, QPoint(int(s.thumbCentre(30)), s.Height() / 2));
    g().multiSelect[0] = 6;
    g().AffProprMultimedia(6);
    EXPECT_EQ(i().multimediaAffiche, 5) << "refilled under the held slider";
    const QPoint loin(int(s.thumbCentre(s.Maximum)), s.Height() / 2);
    orvtest::pointeur(s.widget(), QEvent::MouseMove, loin);
    orvtest::pointeur(s.widget(), QEvent::MouseButtonRelease, loin);
    EXPECT_EQ(col("taille"), QString::number(s.Maximum));
    EXPECT_EQ(valeur("select taille from multimedia where id=6"), "40");
    ASSERT_TRUE(orvtest::runUntil([&] { return i().multimediaAffiche == 6; }, std::chrono::seconds(5)));
    EXPECT_EQ(s.value, 40);
}

}  // namespace
