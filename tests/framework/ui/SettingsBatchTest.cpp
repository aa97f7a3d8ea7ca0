/*
 * Runs one list of settings on two controls of the same type, directly on the first and inside a
 * Batch on the second, then compares the Qt widgets by property and by pixels. Each list is a
 * single lambda, so the twins cannot drift apart. The batch lives in a block of its own and its
 * settings are looked at only after that block has closed. Static text, an edit field of one line
 * and of several, and a bevel button take their turn.
 */
#include "framework/ui/BevelButton.h"
#include "framework/ui/EditField.h"
#include "framework/ui/SettingsBatch.h"
#include "framework/ui/StaticText.h"

#include "ControlTestKit.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>

namespace {

using uitest::UiControls;

// The grab draws the widget alone with its children, so twins placed at the same bounds do not
// show in each other's picture.
QImage vue(QWidget* w) { return w->grab().toImage(); }

// The settings a window's layout rows make, made inside a batch (nested too) and one by one on twin controls:
// the twins look and behave the same.
TEST_F(UiControls, SettingsMadeInABatchLeaveTheControlAsMadeOneByOne)
{
    fw::StaticText seul(*window, "seul"), lot(*window, "lot");
    const std::function<void(fw::StaticText&)> libelle = [](fw::StaticText& s) {
        s.setBounds(10, 10, 120, 40);
        s.setText(QStringLiteral("Durée de la diapositive"));
        s.setTextAlign(2);
        s.setTextColor(fw::Color(200, 0, 40));
        s.setMultiline(true);
        s.setTextFont(QStringLiteral("System"));
        s.setTextSize(13);
        s.setBold(true);
        s.setItalic(true);
        s.setUnderline(false);
    };
    libelle(seul);
    {
        // The batch needs a name: an unnamed temporary would end on this very line, before any
        // setting is made.
        const fw::Batch<fw::StaticText> b(lot);
        const fw::Batch<fw::StaticText> dedans(lot);  // a batch inside another applies with the outer one
        libelle(lot);
    }
    EXPECT_EQ(lot.label()->font(), seul.label()->font());
    EXPECT_EQ(lot.label()->palette(), seul.label()->palette());
    EXPECT_EQ(lot.label()->alignment(), seul.label()->alignment());
    EXPECT_EQ(lot.label()->wordWrap(), seul.label()->wordWrap());
    EXPECT_EQ(vue(lot.label()), vue(seul.label()));

    // A field made multi-line in its batch is rebuilt, then given every setting once.
    for (const bool lignes : {false, true}) {
        SCOPED_TRACE(lignes ? "multi-line" : "one line");
        fw::EditField seulChamp(*window, "seulChamp"), lotChamp(*window, "lotChamp");
        const auto champ = [lignes](fw::EditField& e) {
            e.setBounds(10, 60, 160, lignes ? 60 : 22);
            e.setMultiline(lignes);
            e.setReadOnly(true);
            // The mask belongs to the one-line case only; the branch for QLineEdit below compares
            // it.
            e.setMask(lignes ? QString() : QStringLiteral("####"));
            e.setLimitText(0);
            e.setAlignment(3);
            e.setTextFont(QStringLiteral("System"));
            e.setTextSize(11);
            e.setTextColor(fw::Color(0, 90, 0));
            e.setText(QStringLiteral("1234"));
        };
        champ(seulChamp);
        {
            const fw::Batch<fw::EditField> b(lotChamp);
            champ(lotChamp);
        }
        // The widgets are fetched after the batch, since a pointer taken before the field was
        // rebuilt would be stale.
        QWidget* a = lotChamp.widget();
        QWidget* s = seulChamp.widget();
        EXPECT_EQ(a->font(), s->font());
        EXPECT_EQ(a->palette(), s->palette());
        EXPECT_EQ(lotChamp.Text(), "1234");
        // The widget's real class picks the checks, and the assertion in each branch makes sure
        // that class is the one asked for.
        if (auto* l = qobject_cast<QLineEdit*>(a)) {
            ASSERT_FALSE(lignes);
            EXPECT_EQ(l->inputMask(), qobject_cast<QLineEdit*>(s)->inputMask());
            EXPECT_EQ(l->alignment(), qobject_cast<QLineEdit*>(s)->alignment());
            EXPECT_TRUE(l->isReadOnly());
        } else {
            ASSERT_TRUE(lignes);
            ASSERT_NE(qobject_cast<QPlainTextEdit*>(a), nullptr);
            EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(a)->isReadOnly());
        }
        EXPECT_EQ(vue(a), vue(s));
    }

    fw::BevelButton seulBouton(*window, "seulBouton"), lotBouton(*window, "lotBouton");
    const auto bouton = [](fw::BevelButton& b) {
        b.setBounds(10, 140, 120, 24);
        b.setCaption(QStringLiteral("Lecture"));
        b.setTextFont(QStringLiteral("System"));
        b.setTextSize(12);
        b.setBold(true);
        b.setCaptionPlacement(1);
        b.setButtonType(1);
        // Qt ignores setChecked on a button that is not checkable, so the batch must apply the
        // button type before this value for isChecked to hold below.
        b.setValue(true);
        b.setHasMenu(0);
    };
    bouton(seulBouton);
    {
        const fw::Batch<fw::BevelButton> b(lotBouton);
        bouton(lotBouton);
    }
    auto* tb = qobject_cast<QToolButton*>(lotBouton.widget());
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->font(), seulBouton.widget()->font());
    EXPECT_TRUE(tb->isChecked());
    EXPECT_EQ(tb->text(), "Lecture");
    EXPECT_EQ(vue(tb), vue(seulBouton.widget()));
    // Once the batch is over, each setting applies at once again.
    lotBouton.setCaption(QStringLiteral("Pause"));
    EXPECT_EQ(tb->text(), "Pause");
}

}  // namespace
