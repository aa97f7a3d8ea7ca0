#include "dialogs/WinPrefs.h"

#include "dialogs/FenetreFixe.h"
#include "controls/Images.h"

#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinPrefs.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

void afficherPreferences()
{
    WinPrefs& w = WinPrefs::instance();
    w.Show();
    w.activate();
}

WinPrefs::WinPrefs()
    : fw::Window(fw::FrameSheet),
      enr(*this, "enr"),
      annul(*this, "annul"),
      TabPanel1(*this, "TabPanel1"),
      StaticText10(*this, "StaticText10"),
      StaticText1(*this, "StaticText1"),
      SmartColorWell1(*this, "SmartColorWell1"),
      StaticText14(*this, "StaticText14"),
      SmartColorWell8(*this, "SmartColorWell8"),
      StaticText11(*this, "StaticText11"),
      StaticText9(*this, "StaticText9"),
      SmartColorWell6(*this, "SmartColorWell6"),
      StaticText8(*this, "StaticText8"),
      SmartColorWell7(*this, "SmartColorWell7"),
      Canvas1(*this, "Canvas1"),
      CheckBox11(*this, "CheckBox11"),
      StaticText23(*this, "StaticText23"),
      CheckBox10(*this, "CheckBox10"),
      StaticText21(*this, "StaticText21"),
      StaticText22(*this, "StaticText22"),
      SmartColorWell11(*this, "SmartColorWell11"),
      CheckBox5(*this, "CheckBox5"),
      CheckBox7(*this, "CheckBox7"),
      CheckBox9(*this, "CheckBox9"),
      StaticText12(*this, "StaticText12"),
      StaticText2(*this, "StaticText2"),
      EditField421(*this, "EditField421"),
      UpDownArrows1(*this, "UpDownArrows1"),
      StaticText4(*this, "StaticText4"),
      SmartColorWell2(*this, "SmartColorWell2"),
      StaticText5(*this, "StaticText5"),
      SmartColorWell3(*this, "SmartColorWell3"),
      StaticText3(*this, "StaticText3"),
      EditField1(*this, "EditField1"),
      StaticText13(*this, "StaticText13"),
      CheckBox3(*this, "CheckBox3"),
      StaticText18(*this, "StaticText18"),
      StaticText15(*this, "StaticText15"),
      SmartColorWell9(*this, "SmartColorWell9"),
      StaticText16(*this, "StaticText16"),
      EditField2(*this, "EditField2"),
      StaticText17(*this, "StaticText17"),
      StaticText19(*this, "StaticText19"),
      StaticText20(*this, "StaticText20"),
      SmartColorWell10(*this, "SmartColorWell10"),
      CheckBox6(*this, "CheckBox6"),
      CheckBox2(*this, "CheckBox2"),
      CheckBox8(*this, "CheckBox8"),
      CheckBox1(*this, "CheckBox1"),
      StaticText6(*this, "StaticText6"),
      SmartColorWell4(*this, "SmartColorWell4"),
      CheckBox4(*this, "CheckBox4")
{
    Layout();
    CreateControls();
}

void WinPrefs::Layout()
{
    setFrame(fw::FrameSheet);
    setTitle(QString());
    setAccessibleTitle(tradMenu::Tpreferences());
    fenetreFixe(*this, 610, 441);
    setMinWidth(610);
    setMinHeight(441);
    setMaxWidth(610);
    setMaxHeight(441);
    Open = [this] { Event_Open(); };
}

void WinPrefs::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

namespace {

// A label of the dialog: the system font at 11 points, bold for the section headings.
void etiquette(fw::StaticText& t, const QString& text, bool titre = false, double taille = 11)
{
    t.setText(text);
    t.setTextSize(taille);
    t.setBold(titre);
}

// The dialog's wells: 30 by 20, margin 3, no drag, no dimmed colour; their events are not handled here.
void puits(SmartColorWell& w)
{
    w.Margin = 3;
    w.EnableColorDrag = false;
    w.AlsoDimColor = false;
}

}  // namespace

void WinPrefs::_CreateControls0()
{
    // page 0 is the window itself; 1 to 6 the tabs of TabPanel1.
    const auto placer = [this](fw::Control& c, int page, int left, int top, int width, int height) {
        c.setBounds(left, top, width, height);
        c.setLocks(true, true, false, false);
        c.setTabIndex(tab_++);
        if (page > 0) c.setParent(&TabPanel1, page - 1);
    };
    const auto placerPuits = [&](SmartColorWell& w, int page, int left, int top) {
        placer(w, page, left, top, 30, 20);
        puits(w);
    };
    // A transparency row: its title, a field of three digits at xChamp, and "%" after the field.
    const auto placerTransparence = [&](fw::StaticText& titre, fw::EditField& champ, fw::StaticText& pourcent,
                                        int page, int top, int largeurTitre, int xChamp, void (WinPrefs::*change)()) {
        placer(titre, page, 45, top, largeurTitre, 20);
        etiquette(titre, tradInspecteur::Ttransparence());
        placer(champ, page, xChamp, top - 2, 45, 20);
        champ.setMask(QStringLiteral("###"));
        champ.setTextSize(11);
        champ.TextChange = [this, change] { (this->*change)(); };
        placer(pourcent, page, xChamp + 57, top - 1, 100, 20);
        etiquette(pourcent, QStringLiteral("%"));
    };

    placer(enr, 0, 16, 401, 108, 20);
    enr.setCaption(tradGeneral::Tenregistrer());
    enr.setDefault(true);
    enr.setCancel(false);
    enr.Action = [this] { enr_Action(); };

    placer(annul, 0, 136, 401, 80, 20);
    annul.setCaption(tradGeneral::Tannuler());
    annul.setDefault(false);
    annul.setCancel(true);
    annul.Action = [this] { annul_Action(); };

    placer(TabPanel1, 0, 16, 14, 574, 375);
    TabPanel1.Append(tradMenu::Taffichage());
    TabPanel1.Append(tradWinGen::Trech3());
    TabPanel1.Append(tradWinGen::Trech5());
    TabPanel1.Append(tradWinGen::Trech4());
    TabPanel1.Append(tradWinGen::Trech7());
    TabPanel1.Append(tradWinFonction::Tf32());
    TabPanel1.setValue(0);

    // Tab 1: display.
    placer(StaticText10, 1, 29, 62, 189, 20);
    etiquette(StaticText10, tradMenu::Tplan1(), true);
    placer(StaticText1, 1, 45, 94, 216, 20);
    etiquette(StaticText1, tradWinPrefs::Tp2());
    placerPuits(SmartColorWell1, 1, 273, 94);
    placer(StaticText14, 1, 45, 124, 216, 20);
    etiquette(StaticText14, tradWinPrefs::Tp20());
    placerPuits(SmartColorWell8, 1, 273, 124);
    placer(StaticText11, 1, 29, 156, 189, 20);
    etiquette(StaticText11, tradWinGen::Tscenario(), true);
    placer(StaticText9, 1, 45, 188, 216, 20);
    etiquette(StaticText9, tradWinPrefs::Tp4());
    placerPuits(SmartColorWell6, 1, 273, 188);
    placer(StaticText8, 1, 45, 220, 216, 20);
    etiquette(StaticText8, tradWinPrefs::Tp5());
    placerPuits(SmartColorWell7, 1, 273, 220);
    placer(Canvas1, 1, 45, 251, 20, 20);
    Canvas1.setAcceptFocus(false);
    Canvas1.Paint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
    // Two lines high, centred on its icon: the caption is longer than one line in some desktops' fonts.
    placer(CheckBox11, 1, 77, 245, 499, 32);
    CheckBox11.setCaption(tradWinPrefs::Tp53());
    placer(StaticText23, 1, 29, 283, 176, 20);
    etiquette(StaticText23, tradMenu::TpleinEcran(), true);
    placer(CheckBox10, 1, 45, 315, 531, 20);
    CheckBox10.setCaption(tradWinPrefs::Tp39());

    // Tab 2: slides.
    placer(StaticText21, 2, 29, 62, 326, 20);
    etiquette(StaticText21, tradWinPrefs::Tp35(), true);
    placer(StaticText22, 2, 45, 94, 130, 20);
    etiquette(StaticText22, tradInspecteur::TcouleurF());
    placerPuits(SmartColorWell11, 2, 178, 94);

    // Tab 3: annotations.
    placer(CheckBox5, 3, 29, 62, 552, 20);
    CheckBox5.setCaption(tradWinPrefs::Tp24());
    placer(CheckBox7, 3, 29, 94, 552, 20);
    CheckBox7.setCaption(tradWinPrefs::Tp28());
    placer(CheckBox9, 3, 29, 126, 552, 20);
    CheckBox9.setCaption(tradWinPrefs::Tp37());
    placer(StaticText12, 3, 29, 158, 326, 20);
    etiquette(StaticText12, tradWinPrefs::Tp8(), true);
    placer(StaticText2, 3, 45, 190, 130, 20);
    etiquette(StaticText2, tradInspecteur::Tinfo7());
    placer(EditField421, 3, 198, 190, 80, 20);
    EditField421.setReadOnly(true);
    EditField421.setTextSize(11);
    placer(UpDownArrows1, 3, 290, 190, 13, 23);
    UpDownArrows1.Down = [this] { UpDownArrows1_Down(); };
    UpDownArrows1.Up = [this] { UpDownArrows1_Up(); };
    placer(StaticText4, 3, 45, 225, 130, 20);
    etiquette(StaticText4, tradInspecteur::TcouleurF());
    placerPuits(SmartColorWell2, 3, 198, 225);
    placer(StaticText5, 3, 45, 257, 130, 20);
    etiquette(StaticText5, tradWinPrefs::Tp13());
    placerPuits(SmartColorWell3, 3, 198, 257);
    placerTransparence(StaticText3, EditField1, StaticText13, 3, 291, 130, 198, &WinPrefs::EditField1_TextChange);

    // Tab 4: cursors.
    placer(CheckBox3, 4, 29, 62, 538, 20);
    CheckBox3.setCaption(tradWinPrefs::Tp22());
    placer(StaticText18, 4, 29, 94, 326, 20);
    etiquette(StaticText18, tradWinPrefs::Tp32(), true);
    placer(StaticText15, 4, 45, 126, 104, 20);
    etiquette(StaticText15, tradInspecteur::TcouleurS());
    placerPuits(SmartColorWell9, 4, 152, 126);
    placerTransparence(StaticText16, EditField2, StaticText17, 4, 160, 104, 152, &WinPrefs::EditField2_TextChange);

    // Tab 5: markers.
    placer(StaticText19, 5, 29, 62, 326, 20);
    etiquette(StaticText19, tradWinPrefs::Tp33(), true);
    placer(StaticText20, 5, 45, 94, 63, 20);
    etiquette(StaticText20, tradInspecteur::TcouleurS());
    placerPuits(SmartColorWell10, 5, 111, 94);

    // Tab 6: miscellaneous.
    placer(CheckBox6, 6, 29, 62, 549, 20);
    CheckBox6.setCaption(tradWinPrefs::Tp27());
    placer(CheckBox2, 6, 29, 94, 549, 20);
    CheckBox2.setCaption(tradWinPrefs::Tp16());
    placer(CheckBox8, 6, 29, 126, 549, 32);
    CheckBox8.setCaption(tradWinPrefs::Tp36());
    CheckBox8.Action = [this] { CheckBox8_Action(); };

    // On the window below its bottom edge.
    placer(CheckBox1, 0, 23, 470, 482, 20);
    CheckBox1.setCaption(tradWinPrefs::Tp7());
    placer(StaticText6, 0, 16, 566, 221, 20);
    etiquette(StaticText6, tradWinPrefs::Tp14(), false, 12);
    placerPuits(SmartColorWell4, 0, 249, 566);
}

void WinPrefs::_CreateControls1()
{
    CheckBox4.setBounds(23, 502, 552, 20);
    CheckBox4.setLocks(true, true, false, false);
    CheckBox4.setTabIndex(tab_++);
    CheckBox4.setCaption(tradWinPrefs::Tp23());
}

void WinPrefs::Canvas1_Paint(fw::Graphics& g)
{
    // The half-shown eye of the scenario's display switch.
    g.DrawPicture(images::picture(QStringLiteral("eyeN2")), 0, 0);
}
