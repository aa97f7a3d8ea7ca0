// The annotation inspector's edit cycle on a fixture project: every handler of the table writes its columns,
// mirrors the model, rebuilds and takes its undo step, on the slide and on the sonogram; the guard, the lock,
// a missing row and a refused write change nothing (the last is told); the sonogram times land in page units;
// the text box is its text measured times 1.7.

#include "mainwindow/inspector/InspecteurAnnoFixture.h"

#include "app/App.h"
#include "controls/temps.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/ManipulateursAnno.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"

#include "framework/graphics/Fonts.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <functional>

namespace {

class EditionAnnoInspecteur : public orvtest::InspecteurAnnoTest {
protected:
    void SetUp() override
    {
        InspecteurAnnoTest::SetUp();
        // The sonogram's page: 8 s long, the second one shown, on a canvas of 512 x 384 (scale 0.5).
        app().SonnaTaillePage = 8;
        g().cSonagramme.setBounds(0, 0, 512, 384);
        g().datesSonaEnCours = {8.0, 16.0, 0.0};
    }
    // An annotation by its row in `table` (d1 or sonagramme), 10 to 14 s on the sonogram; the model reloaded.
    int annoDans(const QString& table, const QString& type)
    {
        const int id = ++dernier_;
        executer(QStringLiteral("insert into %1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,"
                                "visible,calque,niveau,zoom,image,texte,x2,y2,transparence,rotation,arrondi,police,"
                                "tailletexte,texteGras,texteItalic,texteSouligne) values (%2,'n',128,40,100,30,%3,%4,"
                                "'%5','&h00FF00','&h000000',1,'true',1,3,0,0,'abc',228,70,100,0,0,'DejaVu Sans',2,"
                                "0,0,0)")
                     .arg(table).arg(id).arg(table == "d1" ? 0 : 10).arg(table == "d1" ? 100 : 14).arg(type));
        executer(QStringLiteral("update info set valeur='%1' where id=21").arg(dernier_));
        recharger();
        return id;
    }
};

// One change of a control, what it writes and how many snapshots it takes at once (sliders: none, the
// gesture's comes when the button is up).
struct Cas {
    const char* nom;
    std::function<void(WinGen&)> agir;
    const char* colonne;
    QString stocke;  // the column's text in the table
    int cle;
    fw::Variant modele;
    int instantanes;
};

fw::PopupMenu& popup(WinGen& w, const char* nom)
{
    return *dynamic_cast<fw::PopupMenu*>(w.control(QString::fromLatin1(nom)));
}

std::vector<Cas> cas()
{
    const fw::Color bleu(0x12, 0x34, 0x56);
    return {
        {"nom", [](WinGen& w) { w.inspecteur.EditField1.setText("Motif A"); }, "nom", "Motif A", 2, fw::Variant("Motif A"), 1},
        {"nom vide", [](WinGen& w) { w.inspecteur.EditField1.setText(""); }, "nom", "", 2, fw::Variant(""), 1},
        {"calque", [](WinGen& w) { w.inspecteur.PopupMenu1.setListIndex(1); }, "calque", "2", 24, fw::Variant(2), 1},
        {"fond", [bleu](WinGen& w) { w.inspecteur.SmartColorWell1.setColor(bleu); }, "couleurFond", bleu.ToText(), 11,
         fw::Variant(bleu), 1},
        {"bord", [bleu](WinGen& w) { w.inspecteur.SmartColorWell2.setColor(bleu); }, "couleurBord", bleu.ToText(), 12,
         fw::Variant(bleu), 1},
        {"arrondi", [](WinGen& w) { w.inspecteur.SuperSlider5.SetValue(30); }, "arrondi", "30", 14, fw::Variant(30), 0},
        {"bordure", [](WinGen& w) { w.inspecteur.SuperSlider6.SetValue(0); }, "tailleBord", "0", 13, fw::Variant(0), 0},
        {"transparence", [](WinGen& w) { w.inspecteur.SuperSlider7.SetValue(40); }, "transparence", "40", 16,
         fw::Variant(40), 0},
        {"rotation",
         [](WinGen& w) { dynamic_cast<SuperSlider*>(w.control("SuperSlider8"))->SetValue(33); }, "rotation", "33", 15,
         fw::Variant(33), 0},
        {"gras", [](WinGen& w) { dynamic_cast<fw::CheckBox*>(w.control("CheckBox4"))->setValue(true); }, "texteGras",
         "1", 19, fw::Variant(true), 1},
        {"italique", [](WinGen& w) { dynamic_cast<fw::CheckBox*>(w.control("CheckBox5"))->setValue(true); },
         "texteItalic", "1", 20, fw::Variant(true), 1},
        {"souligne", [](WinGen& w) { dynamic_cast<fw::CheckBox*>(w.control("CheckBox6"))->setValue(true); },
         "texteSouligne", "1", 21, fw::Variant(true), 1},
        {"taille", [](WinGen& w) { popup(w, "PopupMenu3").setListIndex(4); }, "tailleTexte", "4", 18, fw::Variant(4), 1},
        {"texte", [](WinGen& w) { dynamic_cast<fw::EditField*>(w.control("EditField2"))->setText("Thème"); }, "texte",
         "Thème", 33, fw::Variant("Thème"), 1},
    };
}

TEST_F(EditionAnnoInspecteur, EachHandlerWritesItsColumnMirrorsTheModelAndTakesItsUndoStepOnSlideAndSonogram)
{
    WinGen& w = g();
    // Two layers in the layer pop-up, then the separator and the layer manager's row.
    w.affBlock = true;
    fw::PopupMenu& calques = w.inspecteur.PopupMenu1;
    calques.DeleteAllRows();
    calques.AddRows({"Calque 1", "Calque 2", "-", "Modifier les calques"});
    calques.setRowTag(0, fw::Variant(1));
    calques.setRowTag(1, fw::Variant(2));
    w.affBlock = false;
    for (const bool sonagramme : {false, true}) {
        for (const Cas& c : cas()) {
            SCOPED_TRACE(std::string(c.nom) + (sonagramme ? " (sonogram)" : " (slide)"));
            const QString table = sonagramme ? QStringLiteral("sonagramme") : QStringLiteral("d1");
            const int id = annoDans(table, "texte");
            choisir(id, sonagramme);
            // The control shows something else first, filled as the inspector fills it.
            w.affBlock = true;
            w.inspecteur.EditField1.setText("avant");
            calques.setListIndex(0);
            for (SuperSlider* s : {&w.inspecteur.SuperSlider5, &w.inspecteur.SuperSlider6, &w.inspecteur.SuperSlider7,
                                   dynamic_cast<SuperSlider*>(w.control("SuperSlider8"))})
                s->SetValue(1);
            for (const char* b : {"CheckBox4", "CheckBox5", "CheckBox6"})
                dynamic_cast<fw::CheckBox*>(w.control(b))->setValue(false);
            popup(w, "PopupMenu3").setListIndex(0);
            w.inspecteur.SmartColorWell1.setColor(fw::Color(0, 255, 0));
            w.inspecteur.SmartColorWell2.setColor(fw::Color(0, 0, 0));
            dynamic_cast<fw::EditField*>(w.control("EditField2"))->setText("abc");
            w.affBlock = false;
            ASSERT_EQ(colonne(table, id, "nom"), "n") << "filling writes nothing";

            const int avant = instantanes();
            c.agir(w);
            EXPECT_EQ(colonne(table, id, c.colonne), c.stocke);
            EXPECT_EQ(dict::aProprietes[id][c.cle].StringValue(), c.modele.StringValue());
            EXPECT_EQ(instantanes(), avant + c.instantanes);
            EXPECT_EQ(w.palette.tHistoAnno.mode(), c.instantanes ? 0 : 2);
            if (c.cle == 24) { EXPECT_EQ(app().dernierCalqueSelect, 2) << "new annotations go onto the layer chosen last"; }
            if (!c.instantanes) {
                // The gesture's one snapshot once the button is up.
                ASSERT_TRUE(orvtest::runUntil([&] { return w.palette.tHistoAnno.mode() == 0; }));
                EXPECT_EQ(instantanes(), avant + 1);
            }
            EXPECT_TRUE(dict::aShape.at(sonagramme ? 0 : 1) && dict::aShape.at(sonagramme ? 0 : 1)->HasKey(id))
                << "the shape is built again";
        }
    }
}

TEST_F(EditionAnnoInspecteur, TheGuardTheLockAMissingRowAndARefusedWriteLeaveTableModelAndHistoryAlone)
{
    WinGen& w = g();
    const int id = annoDans("d1", "rectangle");
    const int sona = annoDans("sonagramme", "rectangle");
    const struct {
        const char* nom;
        std::function<void()> poser, defaire;
    } refus[] = {
        {"filling", [&] { w.affBlock = true; }, [&] { w.affBlock = false; }},
        {"lock", [] { app().Verouillage = true; }, [] { app().Verouillage = false; }},
        {"no selection", [&] { choisir(0, false); }, [&] { w.annoSelect = id; }},
        {"an id of the sonogram's table on the slide", [&] { choisir(sona, false); }, [&] { w.annoSelect = id; }},
    };
    for (const auto& r : refus) {
        SCOPED_TRACE(r.nom);
        choisir(id, false);
        const int avant = instantanes();
        r.poser();
        w.inspecteur.EditField1.setText(QStringLiteral("x") + r.nom);
        w.inspecteur.SuperSlider5.SetValue(w.inspecteur.SuperSlider5.value + 7);
        r.defaire();
        EXPECT_EQ(colonne("d1", id, "nom"), "n");
        EXPECT_EQ(colonne("d1", id, "arrondi"), "0");
        EXPECT_EQ(dict::aProprietes[id].text(2), "n");
        EXPECT_EQ(dict::aProprietes[sona].text(2), "n");
        EXPECT_EQ(colonne("sonagramme", sona, "nom"), "n");
        EXPECT_EQ(instantanes(), avant);
        EXPECT_EQ(w.palette.tHistoAnno.mode(), 0);
    }

    // A write the database refuses is told, and the model and the history keep what the table holds.
    choisir(id, false);
    executer("create trigger refus before update on d1 begin select raise(abort, 'plein'); end");
    const int avant = instantanes();
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    w.inspecteur.EditField1.setText("refusé");
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "the failure is told";
    EXPECT_EQ(colonne("d1", id, "nom"), "n");
    EXPECT_EQ(dict::aProprietes[id].text(2), "n");
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(EditionAnnoInspecteur, TimesAreStoredAgainstTheSlideAndInPageUnitsOnTheSonogram)
{
    WinGen& w = g();
    auto& debut = *dynamic_cast<temps*>(w.control("EditField42"));
    auto& fin = *dynamic_cast<temps*>(w.control("EditField43"));
    const auto remplir = [&](double d, double f) {
        w.affBlock = true;
        debut.setText(WinGen::timeDoubleString(d));
        fin.setText(WinGen::timeDoubleString(f));
        w.affBlock = false;
    };

    // On the slide, starting at 10 s: 00:12:50 is 2.5 s into it; the end the same way.
    executer("update diapositives set debut=10 where id=1");
    const int id = annoDans("d1", "rectangle");
    choisir(id, false);
    remplir(10.0, 110.0);
    int avant = instantanes();
    debut.setText("00:12:50");
    EXPECT_DOUBLE_EQ(reel("d1", id, "debut"), 2.5);
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(8), 2.5);
    fin.setText("00:15:00");
    EXPECT_DOUBLE_EQ(reel("d1", id, "fin"), 5.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(9), 5.0);
    EXPECT_EQ(instantanes(), avant + 2);
    EXPECT_EQ(colonne("d1", id, "x"), "128") << "times leave the box alone on the slide";
    // A start not before the end is refused: the stored one shows again, nothing is written.
    debut.setText("00:15:00");
    EXPECT_EQ(debut.Text(), "00:12:50");
    EXPECT_DOUBLE_EQ(reel("d1", id, "debut"), 2.5);
    EXPECT_EQ(instantanes(), avant + 2);
    // From 100 minutes the start still reads right.
    fin.setText("110:00:00");
    debut.setText("100:00:10");
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(8), 6000.1 - 10.0);

    // The sonogram (pages of 8 s, the second shown, canvas 512 x 384): start 00:10:00 with the end at 14 s puts
    // the box at 256 and 512 page units, in the row as in the model, so that it stays where it is at reload.
    const int sona = annoDans("sonagramme", "rectangle");
    choisir(sona, true);
    ASSERT_DOUBLE_EQ(w.facteurZoom(), 0.5);
    remplir(10.0, 14.0);
    debut.setText("00:11:00");
    debut.setText("00:10:00");
    EXPECT_DOUBLE_EQ(reel("sonagramme", sona, "debut"), 10.0);
    EXPECT_DOUBLE_EQ(reel("sonagramme", sona, "x"), 256.0);
    EXPECT_DOUBLE_EQ(reel("sonagramme", sona, "w"), 512.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(4), 256.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(6), 512.0);

    // Pages of 10 s, the second shown, canvas 800 x 480 (scale 0.625), the box at 128: the end 00:15:00 gives
    // a width of 512 page units.
    app().SonnaTaillePage = 10;
    w.cSonagramme.setBounds(0, 0, 800, 480);
    w.datesSonaEnCours = {10.0, 20.0, 0.0};
    executer(QStringLiteral("update sonagramme set x=128 where id=%1").arg(sona));
    dict::aProprietes.ref(sona).setValue(4, fw::Variant(128));
    avant = instantanes();
    fin.setText("00:15:00");
    EXPECT_DOUBLE_EQ(reel("sonagramme", sona, "fin"), 15.0);
    EXPECT_DOUBLE_EQ(reel("sonagramme", sona, "w"), 512.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(9), 15.0);
    EXPECT_DOUBLE_EQ(dict::aProprietes[sona].real(6), 512.0);
    EXPECT_EQ(instantanes(), avant + 1);
    // The arrows step the selected part: one click, one write.
    fin.setSelStart(3);
    fin.setSelLength(2);
    w.inspecteur.UpDownArrows2.Up();
    EXPECT_DOUBLE_EQ(reel("sonagramme", sona, "fin"), 16.0);
    EXPECT_EQ(instantanes(), avant + 2);
}

TEST_F(EditionAnnoInspecteur, TheRotationLabelTheFontListAndTheTextBoxFit)
{
    const std::pair<int, const char*> angles[] = {{0, "0"}, {1, "3.6"}, {25, "90"}, {33, "118.8"}, {99, "356.4"},
                                                  {100, "360"}};
    for (const auto& [v, a] : angles)
        EXPECT_EQ(manipAnno::texteRotation(v), QStringLiteral("Rotation : %1°").arg(QLatin1String(a)));

    WinGen& w = g();
    const int id = annoDans("d1", "texte");
    choisir(id, false);
    dynamic_cast<SuperSlider*>(w.control("SuperSlider8"))->SetValue(50);
    EXPECT_EQ(w.inspecteur.StaticText6.Text(), "Rotation : 180°");

    // Every installed family is offered once, without its foundry, and listePolice keeps row i - 1 at element i.
    const QStringList familles = fw::installedFamilies();
    EXPECT_EQ(w.inspecteur.PopupMenu2.ListCount(), familles.size());
    ASSERT_EQ(int(w.listePolice.size()), w.inspecteur.PopupMenu2.ListCount() + 1);
    EXPECT_TRUE(w.listePolice[0].isEmpty());
    EXPECT_EQ(w.listePolice[1], w.inspecteur.PopupMenu2.List(0));

    // The box is the text measured offscreen in the chosen font and size, times 1.7.
    auto& texte = *dynamic_cast<fw::EditField*>(w.control("EditField2"));
    texte.setText("Cadence parfaite");
    int dejavu = -1;
    for (int i = 0; i < w.inspecteur.PopupMenu2.ListCount(); ++i)
        if (w.inspecteur.PopupMenu2.List(i) == "DejaVu Sans") dejavu = i;
    ASSERT_GE(dejavu, 0);
    w.inspecteur.PopupMenu2.setListIndex(dejavu);
    popup(w, "PopupMenu3").setListIndex(8);  // 24 points
    fw::Picture feuille(1, 1, 32);
    fw::Graphics& gr = feuille.Graphics();
    gr.TextFont = "DejaVu Sans";
    gr.TextSize = 24;
    const double largeur = gr.StringWidth("Cadence parfaite"), hauteur = gr.StringHeight("Cadence parfaite", 999);
    gr.end();
    const manipAnno::Boite b = manipAnno::ajusterTexte("Cadence parfaite", "DejaVu Sans", 24);
    EXPECT_DOUBLE_EQ(b.w, largeur * 1.7);
    EXPECT_DOUBLE_EQ(b.h, hauteur * 1.7);
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(6), b.w) << "the model keeps the fraction";
    EXPECT_EQ(colonne("d1", id, "w"), QString::number(int(b.w)));
    EXPECT_EQ(colonne("d1", id, "h"), QString::number(int(b.h)));
    EXPECT_EQ(colonne("d1", id, "x2"), QString::number(128 + int(b.w)));
    EXPECT_EQ(colonne("d1", id, "police"), "DejaVu Sans");
    // More lines keep the height; an empty text is 0 wide.
    texte.setText("Cadence\nparfaite\nen do");
    EXPECT_EQ(colonne("d1", id, "h"), QString::number(int(b.h)));
    texte.setText("");
    EXPECT_EQ(colonne("d1", id, "w"), "0");
}

TEST_F(EditionAnnoInspecteur, TheNotePageTabsFollowTheKindAndFieldsClaimThePaste)
{
    WinGen& w = g();
    w.inspecteur.EditField1.GotFocus();
    EXPECT_EQ(app().quiALeFocus, 4);
    w.control("EditField2")->GotFocus();
    EXPECT_EQ(app().quiALeFocus, 5);
    w.inspecteur.PagePanel1.setValue(2);
    EXPECT_EQ(app().quiALeFocus, 0) << "another page forgets the field";
}

}  // namespace
