// The names and roles a screen reader reads of a window's controls, through the toolkit's accessibility tree.

#include "framework/ui/Accessible.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Slider.h"
#include "framework/ui/StaticText.h"

#include "ControlTestKit.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace {

using uitest::UiControls;

QAccessibleInterface* item(fw::Control& c) { return QAccessible::queryAccessibleInterface(c.widget()); }
QString nom(fw::Control& c) { return item(c)->text(QAccessible::Name); }

fw::StaticText& libelle(fw::Window& w, const char* n, const QString& texte, QRect r)
{
    auto& l = w.own(std::make_unique<fw::StaticText>(w, n));
    l.setText(texte);
    l.setBounds(r.x(), r.y(), r.width(), r.height());
    return l;
}

// A field takes the label beside it, whatever its widget went through before it was the field's (a field rebuilt
// single-line then many-line, text set at each build) and whether or not a reader asked before; a many-line
// field's inner viewport is no filler on the tree.
TEST_F(UiControls, AFieldIsNamedByItsLabelOnTheTreeHoweverItsWidgetWasBuilt)
{
    libelle(*window, "L1", QStringLiteral("Nom :"), {10, 10, 50, 20});
    fw::EditField champ(*window, "Champ");
    champ.setBounds(64, 10, 120, 20);
    champ.setText(QStringLiteral("valeur"));
    EXPECT_EQ(nom(champ), QStringLiteral("Nom"));
    EXPECT_EQ(item(champ)->role(), QAccessible::EditableText);

    champ.setMultiline(true);
    champ.setText(QStringLiteral("une\ndeux"));
    EXPECT_EQ(nom(champ), QStringLiteral("Nom"));
    QAccessibleInterface* i = item(champ);
    for (int k = 0; k < i->childCount(); ++k) {
        QAccessibleInterface* c = i->child(k);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->role() == QAccessible::Client && c->text(QAccessible::Name).isEmpty())
            << "a bare area under the field: " << (c->object() ? c->object()->objectName().toStdString() : "");
    }
}

// A check box's or a button's caption labels what follows it in its row (the slider the box turns on, the value
// the button sets) where no label lies on its left, never what lies under it; a label's text labels both.
TEST_F(UiControls, ACaptionOnTheLeftInItsRowNamesTheControlThatFollowsIt)
{
    fw::CheckBox boite(*window, "Boite");
    boite.setCaption(QStringLiteral("Transparence"));
    boite.setBounds(10, 10, 110, 20);
    fw::Slider curseur(*window, "Curseur");
    curseur.setBounds(124, 12, 100, 17);

    fw::PushButton bouton(*window, "Bouton");
    bouton.setCaption(QStringLiteral("Tempo"));
    bouton.setBounds(10, 50, 70, 20);
    fw::Slider sousLeBouton(*window, "SousLeBouton");
    sousLeBouton.setBounds(10, 74, 100, 17);
    libelle(*window, "L2", QStringLiteral("Vitesse"), {120, 100, 60, 20});
    fw::Slider sousLeLibelle(*window, "SousLeLibelle");
    sousLeLibelle.setBounds(120, 124, 100, 17);

    // A label further on the left in the row still comes first: the glyph button between is no label.
    libelle(*window, "L3", QStringLiteral("Début"), {10, 160, 50, 20});
    fw::PushButton glyphe(*window, "Glyphe");
    glyphe.setCaption(QStringLiteral("\u2193"));
    glyphe.setBounds(70, 160, 22, 20);
    fw::EditField temps(*window, "Temps");
    temps.setBounds(96, 160, 60, 20);
    EXPECT_EQ(nom(temps), QStringLiteral("Début"));

    EXPECT_EQ(curseur.accessibleName(), QStringLiteral("Transparence"));
    EXPECT_EQ(nom(curseur), QStringLiteral("Transparence"));
    EXPECT_EQ(sousLeBouton.accessibleName(), QString());
    EXPECT_EQ(sousLeLibelle.accessibleName(), QStringLiteral("Vitesse"));
    // The box and the button keep their own captions.
    EXPECT_EQ(boite.accessibleName(), QStringLiteral("Transparence"));
    EXPECT_EQ(bouton.accessibleName(), QStringLiteral("Tempo"));
}

// A canvas the user acts on is a drawing area; one that is only drawn is a picture, which needs no name.
TEST_F(UiControls, ACanvasOnlyDrawnIsAPictureToAReader)
{
    fw::Canvas dessin(*window, "Dessin");
    dessin.Paint = [](fw::Graphics&) {};
    fw::Canvas bouton(*window, "BoutonDessine");
    bouton.Paint = [](fw::Graphics&) {};
    EXPECT_EQ(item(dessin)->role(), QAccessible::Graphic);
    bouton.MouseDown = [](int, int) { return true; };
    EXPECT_EQ(item(bouton)->role(), QAccessible::Canvas);
    // The role follows the handlers as they are set.
    dessin.KeyDown = [](const QString&) { return false; };
    EXPECT_EQ(item(dessin)->role(), QAccessible::Canvas);
}

// The window's children as a reader lists them, read child by child: their controls' names.
QStringList enfants(fw::Window& w)
{
    QStringList l;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w.widget());
    for (int k = 0; k < i->childCount(); ++k)
        if (QAccessibleInterface* c = i->child(k); c && c->object()) l << c->object()->objectName();
    return l;
}

// A panel of pages takes no name from a label beside it, so it stays off the tree whatever page shows a label
// there; the list of a window's children follows the controls that come and go after it was read.
TEST_F(UiControls, TheTreeFollowsThePagesAndTheControlsThatComeAndGo)
{
    fw::PagePanel panneau(*window, "Panneau");
    panneau.setBounds(0, 0, 300, 300);
    panneau.setPageCount(2);
    fw::EditField champ(*window, "Champ");
    champ.setParent(&panneau, 0);
    champ.setBounds(60, 10, 100, 20);
    fw::StaticText& loin = libelle(*window, "Loin", QStringLiteral("Titre"), {310, 10, 80, 20});
    loin.setParent(&panneau, 1);
    panneau.setValue(0);
    const QStringList tous{QStringLiteral("Champ"), QStringLiteral("Loin")};
    EXPECT_EQ(enfants(*window), tous);
    panneau.setValue(1);
    EXPECT_EQ(panneau.accessibleName(), QString()) << "named by the label its page shows beside it";
    EXPECT_EQ(enfants(*window), tous);

    auto venu = std::make_unique<fw::PushButton>(*window, "Venu");
    EXPECT_EQ(enfants(*window), tous + QStringList{QStringLiteral("Venu")});
    venu.reset();
    EXPECT_EQ(enfants(*window), tous);

    // The list is kept from one asking to the next, the event loop run between them, and read again once a
    // widget moves among its siblings or goes into another.
    fw::PushButton premier(*window, "Premier"), second(*window, "Second");
    const QStringList deux = tous + QStringList{QStringLiteral("Premier"), QStringLiteral("Second")};
    EXPECT_EQ(enfants(*window), deux);
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(enfants(*window), deux);
    premier.widget()->raise();
    const QStringList leve = tous + QStringList{QStringLiteral("Second"), QStringLiteral("Premier")};
    EXPECT_EQ(enfants(*window), leve);
    QWidget* hote = second.widget()->parentWidget();
    second.widget()->setParent(nullptr);
    EXPECT_EQ(enfants(*window).count(QStringLiteral("Second")), 0);
    second.widget()->setParent(hote);
    second.widget()->show();
    EXPECT_EQ(enfants(*window).count(QStringLiteral("Second")), 1);
}

}  // namespace
