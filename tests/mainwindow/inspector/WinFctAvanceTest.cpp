// The set-theory display options on an open project: the boxes read row 0 of fctAvancees at every opening;
// "Enregistrer" writes varA to varH (varI and varJ kept), the model's record follows, only the functions of the
// style shown are rebuilt, and no undo step is taken; "Annuler", the close box, the lock and a refused write
// leave the row, the record and the symbols as they were.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "mainwindow/inspector/WinFctAvance.h"
#include "texts/tradErreurs.h"

#include "framework/shapes/Shapes.h"
#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

// The text lines of a symbol, in drawing order.
QStringList lignes(const std::shared_ptr<fw::Object2D>& o)
{
    QStringList out;
    if (auto t = std::dynamic_pointer_cast<fw::StringShape>(o)) out << t->Text;
    if (auto g = std::dynamic_pointer_cast<fw::Group2D>(o))
        for (int i = 0; i < g->Count(); ++i) out << lignes(g->Item(i));
    return out;
}

class FctAvance : public PlanEditionTest {
protected:
    void SetUp() override
    {
        PlanEditionTest::SetUp();
        // A pitch-class set (style 32) and a section label (style 1), as the palette writes them.
        executer(QStringLiteral(
            "insert into fonctions (id,nom,fonction,valeurA,valeurB,valeurC,x,y,w,h,diapositive,annotation,couleurT,"
            "couleurF,couleurAc,debut,fin,idfonction) values "
            "(1,'Set',10,'Triade','[0,4,7]@3-11@@(4,3,5)@(001110)','0,4,7',200,150,40,21,1,-1,'&h000000',"
            "'&hFFFFFF','false',0,100,32),"
            "(2,'Structure',1,'Exposition','','',400,150,95,21,1,-1,'&h000000','&hFFFFFF','false',0,100,1)"));
        recharger();
        g().fonctionGlobaleClic = 32;
    }
    void TearDown() override
    {
        if (WinFctAvance::isOpen()) WinFctAvance::instance().Close();
        app().Verouillage = false;
        PlanEditionTest::TearDown();
    }
    static WinFctAvance& ouvrir()
    {
        WinFctAvance::instance().Show();
        return WinFctAvance::instance();
    }
    static QString coches(WinFctAvance& w)
    {
        QString s;
        for (fw::CheckBox* c : w.cases()) s += c->Value() ? '1' : '0';
        return s;
    }
    QString ligne() { return valeur("select varA||varB||varC||varD||varE||varF||varG||varH||varI||varJ from fctAvancees"); }
    static QString modele()
    {
        QString s;
        for (int k = 2; k <= 11; ++k) s += dict::fFctAvancees[0][k].BooleanValue() ? '1' : '0';
        return s;
    }
};

TEST_F(FctAvance, OpensOnTheStoredSwitchesUnderTheirCaptions)
{
    WinFctAvance& w = ouvrir();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Frame(), fw::FrameSheet);
    EXPECT_EQ(w.Width(), 408);
    EXPECT_EQ(w.Height(), 346);
    EXPECT_EQ(w.StaticText1.Text(), "Théorie des ensembles : Propriétés d'affichage avancées");
    EXPECT_EQ(w.StaticText1.shownText(), w.StaticText1.Text()) << "whole";
    EXPECT_EQ(w.CheckBox1.Caption(), "Nom");
    EXPECT_EQ(w.CheckBox4.Caption(), "Nom de la classe de hauteurs");
    EXPECT_EQ(w.CheckBox8.Caption(), "Horloge des hauteurs");
    EXPECT_EQ(w.CheckBox8.Top(), 270);
    EXPECT_EQ(w.PushButton1.Caption(), "Enregistrer");
    EXPECT_EQ(w.PushButton2.Caption(), "Annuler");
    EXPECT_EQ(coches(w), "10011001") << "a new project: name, set name, Z-mate and clock";

    // Stored behind its back: the next opening reads the row again.
    w.PushButton2.Push();
    ASSERT_FALSE(WinFctAvance::isOpen());
    executer("update fctAvancees set varA=0,varB=1,varG=1,varH=0 where id=0");
    EXPECT_EQ(coches(ouvrir()), "01011010");
}

TEST_F(FctAvance, SavingWritesTheRowAndRecordAndRebuildsTheStyleShownOnly)
{
    executer("update fctAvancees set varI=1,varJ=1 where id=0");
    recharger();
    g().fonctionGlobaleClic = 32;
    const fw::Group2DPtr set = dict::fShape.Value(1), structure = dict::fShape.Value(2);
    ASSERT_TRUE(set && structure);
    EXPECT_EQ(lignes(set), (QStringList{"Triade", "3-11"})) << "the name, the set's name and the clock";
    const int avant = instantanes();

    WinFctAvance& w = ouvrir();
    w.CheckBox2.Push();  // "ECH : [...]"
    w.CheckBox6.Push();  // "SI : ..."
    w.CheckBox1.Push();  // no name
    w.PushButton1.Push();

    EXPECT_FALSE(WinFctAvance::isOpen());
    EXPECT_EQ(ligne(), "0101110111") << "varI and varJ are not the window's";
    EXPECT_EQ(modele(), "0101110111");
    EXPECT_EQ(dict::fFctAvancees[0][2].Type(), fw::Variant::TypeBoolean);
    EXPECT_EQ(dict::fFctAvancees[0].integer(1), 0);
    EXPECT_NE(dict::fShape.Value(1), set) << "the pitch-class set rebuilt";
    EXPECT_EQ(lignes(dict::fShape.Value(1)), (QStringList{"ECH : [0,4,7]", "3-11", "SI : (4,3,5)"}));
    EXPECT_EQ(dict::fShape.Value(2), structure) << "another style keeps its symbol";
    EXPECT_EQ(instantanes(), avant) << "no undo step";

    // Saved unchanged: still written and rebuilt.
    executer("update fctAvancees set varA=1 where id=0");
    const fw::Group2DPtr reconstruit = dict::fShape.Value(1);
    ouvrir().PushButton1.Push();
    EXPECT_EQ(ligne(), "1101110111") << "the boxes as opened";
    EXPECT_NE(dict::fShape.Value(1), reconstruit);
}

TEST_F(FctAvance, CancelCloseLockAndARefusedWriteLeaveEverythingAsItWas)
{
    const struct {
        const char* cas;
        std::function<void(WinFctAvance&)> fin;
        bool dit;  // the user is told
    } cas[] = {
        {"Annuler", [](WinFctAvance& w) { w.PushButton2.Push(); }, false},
        {"close box", [](WinFctAvance& w) { w.Close(); }, false},
        {"locked", [](WinFctAvance& w) {
             app().Verouillage = true;
             w.PushButton1.Push();
             app().Verouillage = false;
         }, false},
        {"refused", [this](WinFctAvance& w) {
             executer("create trigger refus before update on fctAvancees begin select raise(abort,'plein'); end");
             fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
             w.PushButton1.Push();
             executer("drop trigger refus");
         }, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        const fw::Group2DPtr set = dict::fShape.Value(1);
        fw::DialogService::reset();
        WinFctAvance& w = ouvrir();
        w.CheckBox2.Push();
        w.CheckBox8.Push();
        c.fin(w);
        EXPECT_FALSE(WinFctAvance::isOpen());
        EXPECT_EQ(ligne(), "1001100100");
        EXPECT_EQ(modele(), "1001100100");
        EXPECT_EQ(dict::fShape.Value(1), set);
        EXPECT_EQ(fw::DialogService::history().size(), c.dit ? 1u : 0u);
        if (c.dit) {
            // The French headline, the base and the reason.
            EXPECT_TRUE(fw::DialogService::history().front().text.startsWith(tradErreurs::TmodificationNonEnregistree()));
        }
        EXPECT_EQ(coches(ouvrir()), "10011001");
        WinFctAvance::instance().Close();
    }
}

}  // namespace
