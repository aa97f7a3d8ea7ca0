#include "framework/ui/EditField.h"
#include "framework/ui/PushButton.h"

#include "ControlTestKit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using uitest::UiControls;

TEST_F(UiControls, PushButtonClickFiresAction)
{
    fw::PushButton b(*window, "enr");
    b.setBounds(16, 401, 108, 20);
    b.setCaption("Enregistrer");
    int actions = 0;
    b.Action = [&] { ++actions; };
    uitest::clickCentre(b.button());
    b.Push();
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(b.Caption(), "Enregistrer");
    EXPECT_EQ(window->control("ENR"), &b);

    b.setEnabled(false);
    b.Push();
    uitest::clickCentre(b.button());
    EXPECT_EQ(actions, 2);
}

// Return presses the default button and Esc the cancel button, from wherever the focus is, except where the
// focused control takes the key itself.
TEST_F(UiControls, ReturnAndEscapePressDefaultAndCancelButtons)
{
    fw::PushButton ok(*window, "ok");
    fw::PushButton cancel(*window, "cancel");
    fw::PushButton other(*window, "other");
    fw::EditField field(*window, "field");
    fw::EditField notes(*window, "notes", -1, true);
    // Places of their own, for the clicks that give them the keyboard.
    field.setBounds(10, 40, 120, 22);
    notes.setBounds(10, 70, 120, 60);
    ok.setDefault(true);
    cancel.setCancel(true);
    int oks = 0, cancels = 0, others = 0;
    ok.Action = [&] { ++oks; };
    cancel.Action = [&] { ++cancels; };
    other.Action = [&] { ++others; };

    orvtest::cliquerSur(field.lineEdit());  // the field takes the keyboard
    uitest::key(field.lineEdit(), Qt::Key_Return, "\r");
    uitest::key(field.lineEdit(), Qt::Key_Escape, QString(QChar(27)));
    uitest::key(window->content(), Qt::Key_Enter, "\r");
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(cancels, 1);

    orvtest::cliquerSur(notes.textEdit());
    uitest::key(notes.textEdit(), Qt::Key_Return, "\r");  // a new line, not the default button
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(notes.Text(), "\n");

    ok.setVisible(false);
    orvtest::cliquerSur(field.lineEdit());
    uitest::key(field.lineEdit(), Qt::Key_Return, "\r");
    EXPECT_EQ(oks, 2);
    cancel.setCancel(false);
    uitest::key(field.lineEdit(), Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(others, 0);
}

}  // namespace
