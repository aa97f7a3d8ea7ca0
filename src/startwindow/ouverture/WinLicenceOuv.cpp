/*
 * Builds the six licence pages in one loop, shows the one that matches a project's five flags, and
 * turns the user's answer into one of three endings. Ticking the box enables the default button,
 * which hands control back to the start window and closes this one; the other button quits the
 * program. Both, like a close during the program's quit, set a flag first, and the close handler
 * abandons the opening only when neither flag is set.
 */
#include "startwindow/ouverture/WinLicenceOuv.h"

#include "app/App.h"
#include "controls/Images.h"
#include "dialogs/FenetreFixe.h"
#include "dialogs/LicenceProjet.h"
#include "startwindow/WinOpen.h"
#include "texts/tradWinLicence.h"
#include "texts/tradWinOpen.h"

WinLicenceOuv::WinLicenceOuv() : fw::Window(fw::FrameMovableModal)
{
    setTitle(tradWinLicence::Tl1());
    fenetreFixe(*this, 770, 650);

    StaticText1.setBounds(20, 14, 730, 20);
    StaticText1.setTextSize(14);
    StaticText1.setBold(true);
    StaticText1.setText(tradWinLicence::Tl9());
    PagePanel1.setBounds(0, 35, 770, 563);
    PagePanel1.setPageCount(6);
    PagePanel1.setValue(0);

    static QString (*const sommaires[6])() = {tradWinLicence::Tu1, tradWinLicence::Tu2, tradWinLicence::Tu3,
                                              tradWinLicence::Tu4, tradWinLicence::Tu5, tradWinLicence::Tu6};
    static const int largeurs[6] = {401, 384, 419, 440, 430, 430};
    for (int n = 0; n < 6; ++n) {
        // The window takes ownership through own(); `textes` and the four other arrays keep plain
        // pointers that must not outlive it.
        fw::EditField& e = own(std::make_unique<fw::EditField>(*this, QStringLiteral("EditField%1").arg(n + 1), -1, true));
        e.setBounds(20, 89, 730, n == 0 ? 495 : 509);
        e.setReadOnly(true);
        e.setTextSize(11);
        e.setTextColor(fw::Color(0, 0, 0));
        e.setText(licence::texteLicence(n));
        e.setParent(&PagePanel1, n);
        textes[n] = &e;

        fw::StaticText& r = own(std::make_unique<fw::StaticText>(*this, QStringLiteral("StaticText%1").arg(n + 2)));
        r.setBounds(120, 46, largeurs[n], 31);
        r.setMultiline(true);
        r.setTextSize(11);
        r.setText(sommaires[n]());
        r.setParent(&PagePanel1, n);
        resumes[n] = &r;

        fw::Canvas& b = own(std::make_unique<fw::Canvas>(*this, QStringLiteral("Canvas%1").arg(n + 1)));
        b.setBounds(20, 46, 88, 31);
        b.setBackdrop(images::picture(licence::badge(n), 88, 31));
        b.setParent(&PagePanel1, n);
        badges[n] = &b;

        // The names count down here, from StaticText13 on page 0 to StaticText8 on page 5, clear
        // of StaticText2 to StaticText7 taken by the summaries.
        fw::StaticText& l = own(std::make_unique<fw::StaticText>(*this, QStringLiteral("StaticText%1").arg(13 - n)));
        // Both widths end at x = 713 (533 + 180 and 499 + 214), 12 short of the help button at
        // 725.
        if (n < 5) l.setBounds(533, 49, 180, 20);
        else l.setBounds(499, 49, 214, 20);
        l.setTextSize(11);
        l.setTextAlign(3);
        l.setText(tradWinLicence::Tl22());
        l.setParent(&PagePanel1, n);
        liens[n] = &l;

        HelpButton& h = own(std::make_unique<HelpButton>(*this, QStringLiteral("HelpButton%1").arg(6 - n)));
        h.setBounds(725, 46, 25, 25);
        h.setParent(&PagePanel1, n);
        // `n` is captured by value, since the loop's variable is gone by the time the button is
        // pressed.
        h.Action = [this, n] { aide(n); };
        aides[n] = &h;
    }

    CheckBox1.setBounds(20, 610, 319, 20);
    CheckBox1.setCaption(tradWinLicence::Tl16());
    PushButton1.setBounds(469, 610, 132, 20);
    PushButton1.setCaption(tradWinLicence::Tl17());
    PushButton1.setDefault(true);
    PushButton1.setEnabled(false);
    PushButton2.setBounds(618, 610, 132, 20);
    PushButton2.setCaption(tradWinOpen::Tquitter());

    CheckBox1.Action = [this] { CheckBox1_Action(); };
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
    CancelClose = [this](bool appQuitting) {
        quitter_ = quitter_ || appQuitting;
        return false;
    };
    // The close box abandons the opening; the base the first check connected is let go with it.
    Event_Close = [this] {
        if (!suite_ && !quitter_ && WinOpen::isOpen()) WinOpen::instance().abandonAvantChargement();
    };
}

void WinLicenceOuv::licence(bool commercial, bool nonCommercial, bool modifications, bool partage,
                            bool sansModification)
{
    // This member has the namespace's name, but lookup before :: ignores functions, so
    // licence::page is found. The five flags share one type: only their order tells them apart.
    const int p = licence::page({commercial, nonCommercial, modifications, partage, sansModification});
    if (p >= 0) PagePanel1.setValue(p);
}

void WinLicenceOuv::CheckBox1_Action() { PushButton1.setEnabled(CheckBox1.Value()); }

void WinLicenceOuv::PushButton1_Action()
{
    // Return reaches the default button even while it is disabled in some styles: the box decides.
    if (!CheckBox1.Value()) return;
    // Set before Close(), whose handler would otherwise abandon the opening just handed on.
    suite_ = true;
    WinOpen::instance().suite();
    Close();
}

void WinLicenceOuv::PushButton2_Action()
{
    quitter_ = true;
    app().Quit();
}

void WinLicenceOuv::aide(int page) { licence::ouvrirContrat(page); }
