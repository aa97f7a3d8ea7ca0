#include "export/WinExporter.h"

#include "app/App.h"
#include "texts/tradExporter.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinGen.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"

#include <QGroupBox>
#include <QStringList>

namespace {

const fw::Color kGrisCreation(127, 127, 127);
const fw::Color kGris(128, 128, 128);
const fw::Color kNoir(0, 0, 0);

QString joindre(std::initializer_list<QString> items) { return QStringList(items).join(QChar(13)); }

void texteFixe(fw::StaticText& s, const QString& t, bool gras = false, int alignement = 0)
{
    s.setText(t);
    s.setTextFont(QStringLiteral("System"));
    s.setTextSize(11);
    s.setBold(gras);
    s.setTextAlign(alignement);
}

void bouton(fw::PushButton& b, const QString& legende, bool parDefaut)
{
    b.setCaption(legende);
    b.setDefault(parDefaut);
}

}  // namespace

const std::array<WinExporter::ChampPage1, 10>& WinExporter::champsPage1()
{
    static const std::array<ChampPage1, 10> c{{
        {"EditField9", 56, &tradInspecteur::Tmulti2, 26, true, true},
        {"EditField10", 57, &tradInspecteur::Tinfo4, 27, true, false},
        {"EditField6", 58, &tradExporter::Tpa3, 28, true, false},
        {"EditField7", 59, &tradExporter::Tpa4, 29, true, false},
        {"EditField8", 60, &tradExporter::Tpa5, 30, true, false},
        {"EditField13", 56, &tradInspecteur::Tmulti2, 31, false, true},
        {"EditField14", 57, &tradInspecteur::Tinfo4, 32, false, false},
        {"EditField15", 58, &tradExporter::Tpa3, 33, false, false},
        {"EditField11", 59, &tradExporter::Tpa4, 34, false, false},
        {"EditField12", 60, &tradExporter::Tpa5, 35, false, false},
    }};
    return c;
}

bool WinExporter::aTexte(const fw::EditField& champ, const ChampPage1& c) { return !fw::textEquals(champ.Text(), c.repere()); }

WinExporter::WinExporter() : fw::Window(fw::FrameMovableModal)
{
    setTitle(QStringLiteral("Exporter"));
    setSize(kLargeur, 456);
    setResizeable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setBackColor(fw::Color(232, 232, 232));
    setHasBackColor(true);
    CreateControls();
    brancher();
    setToolbar(&tbExporter1);
    Open = [this] {
        tbExporter1.runOpen();
        Event_Open();
    };
    // Closed while an export has the main window's display cut (its thread stops with the window): the
    // user's guides and preferences come back, they would otherwise be saved as the export left them.
    Event_Close = [this] {
        remettreAffichage();
        oublierFocus();
    };
}

WinExporter::~WinExporter() { oublierFocus(); }

void WinExporter::oublierFocus()
{
    if (!App::exists()) return;
    int& code = app().quiALeFocus;
    for (const ChampPage1& c : champsPage1())
        if (code == c.focus) code = 0;
}

fw::EditField& WinExporter::champ(const ChampPage1& c) const
{
    return static_cast<fw::EditField&>(*control(QString::fromLatin1(c.nom)));
}

namespace {

// The thread members in the order of exportation::Tache.
constexpr fw::Thread WinExporter::* kThreads[exportation::kNombreTaches] = {
    &WinExporter::exportIMG,     &WinExporter::exportSonaIMG,  &WinExporter::exportAudio, &WinExporter::exportAudioSona,
    &WinExporter::exportQT,      &WinExporter::exportQTSona,   &WinExporter::exportIpod,  &WinExporter::exportIpodSona,
    &WinExporter::exportDataTXT, &WinExporter::exportFlash,    &WinExporter::exportXML,   &WinExporter::exportOpenMusic,
};

}  // namespace

fw::Thread& WinExporter::threadExport(exportation::Tache t) { return this->*kThreads[std::size_t(t)]; }
const fw::Thread& WinExporter::threadExport(exportation::Tache t) const { return this->*kThreads[std::size_t(t)]; }

fw::Thread* WinExporter::thread(const QString& nom)
{
    for (int i = 0; i < exportation::kNombreTaches; ++i)
        if (nom == exportation::nomTache(exportation::Tache(i))) return &threadExport(exportation::Tache(i));
    return nullptr;
}

void WinExporter::CreateControls()
{
    // The QuickTime, iPod, text, Flash, XML and OpenMusic jobs yield to the pictures, the AAC conversions and
    // the sonogram movies.
    for (int i = 0; i < exportation::kNombreTaches; ++i)
        threadExport(exportation::Tache(i)).Priority = exportation::prioriteTache(exportation::Tache(i));

    PagePanel2.setBounds(0, 0, kLargeur, 456);
    PagePanel2.setPageCount(11);
    PagePanel2.setValue(0);
    const auto sur = [this](fw::Control& c, int page, int l, int t, int w, int h) {
        c.setParent(&PagePanel2, page);
        c.setBounds(l, t, w, h);
    };
    const auto dans = [](fw::Control& c, fw::Control& groupe, int l, int t, int w, int h) {
        c.setParent(&groupe);
        c.setBounds(l, t, w, h);
    };
    const QString tailles = joindre({QStringLiteral("320 x 240 px"), QStringLiteral("800 x 600 px"),
                                     QStringLiteral("1024 x 768 px")});

    // Page 0.
    sur(StaticText5, 0, 20, 13, 67, 20);
    texteFixe(StaticText5, tradExporter::TE4());
    sur(PopupMenu5, 0, 99, 13, 187, 20);
    PopupMenu5.setInitialValue(joindre({QStringLiteral("JPEG"), QStringLiteral("PICT")}));
    PopupMenu5.setListIndex(0);
    sur(StaticText11, 0, 20, 46, 67, 20);
    texteFixe(StaticText11, tradInspecteur::TtailleF());
    sur(PopupMenu4, 0, 99, 45, 187, 20);
    PopupMenu4.setInitialValue(tailles);
    PopupMenu4.setListIndex(1);
    sur(CheckBox5, 0, 20, 78, 266, 20);
    CheckBox5.setCaption(tradExporter::TE15());
    sur(Separator1, 0, 0, 110, kLargeur, 10);
    sur(PushButton9, 0, 20, 134, 96, 20);
    bouton(PushButton9, tradMenu::Texporter(), true);
    sur(PushButton8, 0, 128, 134, 96, 20);
    bouton(PushButton8, tradGeneral::Tannuler(), false);

    // Page 1.
    sur(StaticText13, 1, 20, 13, 67, 20);
    texteFixe(StaticText13, tradExporter::TE4());
    sur(PopupMenu7, 1, 128, 13, 246, 20);
    PopupMenu7.setInitialValue(joindre({QStringLiteral("H264"), QStringLiteral("Sorenson 3 video"),
                                        QStringLiteral("Quicktime video")}));
    PopupMenu7.setListIndex(0);
    sur(StaticText12, 1, 20, 46, 67, 20);
    texteFixe(StaticText12, tradInspecteur::TtailleF());
    sur(PopupMenu6, 1, 128, 45, 246, 20);
    PopupMenu6.setInitialValue(tailles);
    PopupMenu6.setListIndex(1);
    // Wider than its design so that the whole caption reads in the fonts here; nothing stands on its right.
    sur(CheckBox7, 1, 20, 77, 585, 20);
    CheckBox7.setCaption(tradExporter::TE16());
    sur(CheckBox6, 1, 20, 109, 266, 20);
    CheckBox6.setCaption(tradExporter::TE8());
    CheckBox6.setValue(true);
    sur(StaticText14, 1, 20, 141, 146, 20);
    texteFixe(StaticText14, tradExporter::TE14());
    sur(Slider2, 1, 178, 144, 196, 16);
    sur(CheckBox8, 1, 20, 174, 233, 20);
    CheckBox8.setCaption(tradExporter::TE5());
    sur(GroupBox5, 1, 386, 174, 222, 188);
    sur(Canvas6, 1, 396, 200, 201, 151);
    sur(EditField9, 1, 39, 206, 335, 20);
    sur(EditField10, 1, 39, 240, 335, 20);
    sur(EditField6, 1, 39, 274, 335, 20);
    sur(EditField7, 1, 39, 308, 335, 20);
    sur(EditField8, 1, 39, 342, 335, 20);
    sur(Separator2, 1, 0, 374, kLargeur, 10);
    sur(PushButton11, 1, 20, 396, 96, 20);
    bouton(PushButton11, tradMenu::Texporter(), true);
    sur(PushButton10, 1, 128, 396, 96, 20);
    bouton(PushButton10, tradGeneral::Tannuler(), false);

    // Page 2.
    sur(StaticText17, 2, 20, 13, 67, 20);
    texteFixe(StaticText17, tradExporter::TE4());
    sur(StaticText19, 2, 128, 13, 244, 20);
    texteFixe(StaticText19, QStringLiteral("H264 (vidéo) - AAC (son)"));
    sur(StaticText16, 2, 20, 46, 67, 20);
    texteFixe(StaticText16, tradInspecteur::TtailleF());
    sur(StaticText18, 2, 128, 46, 244, 20);
    texteFixe(StaticText18, QStringLiteral("320 x 240 px"));
    sur(StaticText15, 2, 20, 78, 146, 20);
    texteFixe(StaticText15, tradExporter::TE14());
    sur(Slider3, 2, 178, 81, 194, 16);
    sur(GroupBox6, 2, 381, 108, 224, 188);
    sur(CheckBox11, 2, 20, 109, 233, 20);
    CheckBox11.setCaption(tradExporter::TE5());
    dans(Canvas7, GroupBox6, 393, 134, 201, 151);
    sur(EditField13, 2, 39, 141, 330, 20);
    sur(EditField14, 2, 39, 175, 330, 20);
    sur(EditField15, 2, 39, 209, 330, 20);
    sur(EditField11, 2, 39, 243, 330, 20);
    sur(EditField12, 2, 39, 277, 330, 20);
    sur(Separator3, 2, 0, 309, kLargeur, 10);
    sur(PushButton13, 2, 20, 333, 96, 20);
    bouton(PushButton13, tradMenu::Texporter(), true);
    sur(PushButton12, 2, 128, 333, 96, 20);
    bouton(PushButton12, tradGeneral::Tannuler(), false);

    for (fw::Slider* s : {&Slider2, &Slider3}) {
        s->setMinimum(0);
        s->setMaximum(100);
        s->setValue(75);
        s->setLineStep(1);
        s->setPageStep(20);
        s->setLiveScroll(true);
    }
    for (fw::GroupBox* g : {&GroupBox5, &GroupBox6}) {
        g->setCaption(tradExporter::TE6());
        g->setEnabled(false);
    }
    // Group box captions are bold.
    for (fw::GroupBox* g : {&GroupBox5, &GroupBox6, &GroupBox7, &GroupBox1}) {
        QFont f = g->box()->font();
        f.setBold(true);
        g->box()->setFont(f);
    }
    for (fw::Canvas* c : {&Canvas6, &Canvas7}) {
        c->setEraseBackground(true);
        c->setAcceptFocus(false);
    }
    for (const ChampPage1& c : champsPage1()) {
        fw::EditField& e = champ(c);
        e.setTextFont(QStringLiteral("System"));
        e.setTextSize(11);
        e.setBold(true);
        e.setTextColor(kGrisCreation);
        e.setText(c.repere());
        e.setEnabled(false);
    }

    // Page 3.
    sur(StaticText28, 3, 20, 13, 177, 20);
    texteFixe(StaticText28, tradExporter::TE56());
    sur(ListBoxTXT, 3, 20, 45, 450, 311);
    sur(StaticText20, 3, 20, 368, 85, 20);
    texteFixe(StaticText20, tradWinExportData::Texp5());
    sur(PopupMenu8, 3, 109, 368, 84, 20);
    PopupMenu8.setInitialValue(joindre({QStringLiteral("TAB"), QStringLiteral(";"), QStringLiteral(","),
                                        QStringLiteral(" - ")}));
    PopupMenu8.setListIndex(0);
    sur(Separator4, 3, 1, 397, kLargeur, 10);
    sur(PushButton18, 3, 20, 421, 96, 20);
    bouton(PushButton18, tradMenu::Texporter(), true);
    sur(PushButton14, 3, 128, 421, 96, 20);
    bouton(PushButton14, tradGeneral::Tannuler(), false);

    // Page 4.
    sur(StaticText21, 4, 19, 9, 67, 20);
    texteFixe(StaticText21, tradExporter::TE4());
    sur(PopupMenu9, 4, 114, 9, 207, 20);
    PopupMenu9.setInitialValue(joindre({QStringLiteral("SWF"), QStringLiteral("Application (Macintosh et Windows)")}));
    PopupMenu9.setListIndex(0);
    sur(StaticText22, 4, 19, 40, 83, 20);
    texteFixe(StaticText22, QStringLiteral("Qualité audio"));
    sur(PopupMenu10, 4, 114, 40, 207, 20);
    PopupMenu10.setInitialValue(joindre({tradExporter::TE27(), tradExporter::TE28(), tradExporter::TE29()}));
    PopupMenu10.setListIndex(0);
    sur(GroupBox7, 4, 19, 72, 586, 160);
    GroupBox7.setCaption(tradExporter::TE44());
    sur(CheckBox1, 4, 37, 102, 158, 20);
    CheckBox1.setCaption(tradWinGen::Trech3());
    dans(CheckBox50, GroupBox7, 55, 134, 158, 20);
    CheckBox50.setCaption(tradWinGen::Trech5());
    dans(CheckBox52, GroupBox7, 55, 166, 158, 20);
    CheckBox52.setCaption(tradExporter::TE48());
    dans(CheckBox55, GroupBox7, 55, 198, 158, 20);
    CheckBox55.setCaption(QStringLiteral("Curseurs"));
    dans(Separator7, GroupBox7, 298, 101, 28, 116);
    dans(CheckBox2, GroupBox7, 384, 101, 158, 20);
    CheckBox2.setCaption(tradMenu::Tplan3());
    dans(CheckBox51, GroupBox7, 404, 133, 158, 20);
    CheckBox51.setCaption(tradWinGen::Trech5());
    dans(CheckBox53, GroupBox7, 404, 165, 158, 20);
    CheckBox53.setCaption(tradExporter::TE48());
    dans(CheckBox54, GroupBox7, 384, 197, 158, 20);
    CheckBox54.setCaption(tradWinGen::Trech7());
    for (fw::CheckBox* c : {&CheckBox1, &CheckBox50, &CheckBox52, &CheckBox55, &CheckBox2, &CheckBox51, &CheckBox53,
                            &CheckBox54})
        c->setValue(true);
    sur(GroupBox1, 4, 19, 244, 586, 131);
    GroupBox1.setCaption(tradExporter::TE34());
    dans(SmartColorWell1, GroupBox1, 37, 275, 30, 20);
    SmartColorWell1.EnableColorDrag = false;
    SmartColorWell1.AlsoDimColor = false;
    SmartColorWell1.Margin = 0;
    dans(StaticText23, GroupBox1, 79, 275, 412, 20);
    texteFixe(StaticText23, tradExporter::TE35());
    dans(StaticText24, GroupBox1, 37, 307, 295, 20);
    texteFixe(StaticText24, tradExporter::TE36());
    dans(PopupMenu11, GroupBox1, 351, 307, 140, 20);
    PopupMenu11.setInitialValue(joindre({tradExporter::TE38(), tradInspecteur::Tdebut(), tradExporter::TE40()}));
    PopupMenu11.setListIndex(0);
    dans(StaticText25, GroupBox1, 37, 339, 295, 20);
    texteFixe(StaticText25, tradExporter::TE37());
    dans(PopupMenu12, GroupBox1, 351, 339, 140, 20);
    PopupMenu12.setInitialValue(joindre({tradExporter::TE38(), tradInspecteur::Tdebut(), tradExporter::TE41()}));
    PopupMenu12.setListIndex(2);
    sur(Separator6, 4, 0, 386, kLargeur, 10);
    sur(PushButton20, 4, 18, 411, 96, 20);
    bouton(PushButton20, tradMenu::Texporter(), true);
    sur(PushButton16, 4, 126, 411, 96, 20);
    bouton(PushButton16, tradGeneral::Tannuler(), false);

    // Pages 5 and 6, alike; the field choosers set up their own columns (Exportation).
    const auto pageDonnees = [&](int page, fw::StaticText& titre, Exportation& liste, fw::Separator& trait,
                                 fw::PushButton& exporter, fw::PushButton& annuler) {
        sur(titre, page, 20, 13, 177, 20);
        texteFixe(titre, tradExporter::TE56());
        sur(liste, page, 20, 45, 450, 340);
        sur(trait, page, 1, 397, kLargeur, 10);
        sur(exporter, page, 20, 421, 96, 20);
        bouton(exporter, tradMenu::Texporter(), true);
        sur(annuler, page, 128, 421, 96, 20);
        bouton(annuler, tradGeneral::Tannuler(), false);
    };
    pageDonnees(5, StaticText26, ListboxXML, Separator8, PushButton21, PushButton22);
    pageDonnees(6, StaticText27, ListboxOM, Separator9, PushButton24, PushButton23);

    // Page 10.
    sur(StaticText1, 10, 20, 13, 488, 20);
    texteFixe(StaticText1, tradExporter::Tp6(), false, 2);
    sur(ProgressBar1, 10, 20, 49, 488, 20);
    ProgressBar1.setMaximum(100);
    ProgressBar1.setValue(0);
    sur(StaticText2, 10, 20, 72, 488, 20);
    texteFixe(StaticText2, QStringLiteral("information"), false, 2);
    sur(StaticText3, 10, 20, 104, 488, 20);
    texteFixe(StaticText3, QStringLiteral("temps restant : 00'00\""), false, 2);
    StaticText3.setVisible(false);
    sur(PushButton19, 10, 216, 136, 96, 20);
    bouton(PushButton19, tradGeneral::Tannuler(), false);
}

void WinExporter::brancher()
{
    tbExporter1.Open = [this] { tbExporter1_Open(); };
    tbExporter1.Action = [this](fw::ToolItem& item) { tbExporter1_Action(item); };
    StaticText14.Open = [this] { StaticText14.setText(texteQualite(75)); };
    StaticText15.Open = [this] { StaticText15.setText(texteQualite(75)); };
    Slider2.ValueChanged = [this] { Slider_ValueChanged(true); };
    Slider3.ValueChanged = [this] { Slider_ValueChanged(false); };
    CheckBox8.Action = [this] { CheckBoxPage1_Action(true); };
    CheckBox11.Action = [this] { CheckBoxPage1_Action(false); };
    Canvas6.Paint = [this](fw::Graphics& g) { dessinerPage1(g, true, Canvas6.Width(), Canvas6.Height(), true); };
    Canvas7.Paint = [this](fw::Graphics& g) { dessinerPage1(g, false, Canvas7.Width(), Canvas7.Height(), true); };
    for (const ChampPage1& c : champsPage1()) {
        fw::EditField& e = champ(c);
        e.Open = [this, &c] { champ_Open(c); };
        e.GotFocus = [this, &c] { champ_GotFocus(c); };
        e.LostFocus = [this, &c] { champ_LostFocus(c); };
        e.TextChange = [this, &c] { champ_TextChange(c); };
    }
    // Every "Annuler" of an option page closes the window, writing nothing.
    for (fw::PushButton* b : {&PushButton8, &PushButton10, &PushButton12, &PushButton14, &PushButton16,
                              &PushButton22, &PushButton23})
        b->Action = [this] { fermerSansExporter(); };
    PushButton9.Action = [this] { PushButton9_Action(); };
    PushButton11.Action = [this] { PushButton11_Action(); };
    PushButton13.Action = [this] { PushButton13_Action(); };
    PushButton18.Action = [this] { PushButton18_Action(); };
    PushButton20.Action = [this] { PushButton20_Action(); };
    PushButton21.Action = [this] { PushButton21_Action(); };
    PushButton24.Action = [this] { PushButton24_Action(); };
    PushButton19.Action = [this] { PushButton19_Action(); };
    CheckBox1.Action = [this] { CheckBox1_Action(); };
    CheckBox2.Action = [this] { CheckBox2_Action(); };
}

// ---- Quality and first-page switches.

QString WinExporter::texteQualite(int valeur) { return tradExporter::TE14() + QStringLiteral(" : ") + QString::number(valeur); }

void WinExporter::Slider_ValueChanged(bool quicktime)
{
    fw::Slider& s = quicktime ? Slider2 : Slider3;
    static_cast<fw::StaticText*>(control(quicktime ? QStringLiteral("StaticText14") : QStringLiteral("StaticText15")))
        ->setText(texteQualite(s.Value()));
}

void WinExporter::CheckBoxPage1_Action(bool quicktime)
{
    const bool actif = (quicktime ? CheckBox8 : CheckBox11).Value();
    for (const ChampPage1& c : champsPage1())
        if (c.quicktime == quicktime) champ(c).setEnabled(actif);
    (quicktime ? GroupBox5 : GroupBox6).setEnabled(actif);
}

// ---- First-page fields.

void WinExporter::champ_Open(const ChampPage1& c)
{
    if (!App::exists() || !app().dbProjet) return;
    auto rs = app().dbProjet->SQLSelect(QStringLiteral("select valeur from info where id = %1").arg(c.ligneInfo));
    if (!rs || rs->EOF_()) return;
    const QString t = rs->IdxField(1).StringValue();
    if (!t.isEmpty()) champ(c).setText(t);
}

void WinExporter::champ_GotFocus(const ChampPage1& c)
{
    if (App::exists()) app().quiALeFocus = c.focus;
}

void WinExporter::champ_LostFocus(const ChampPage1& c)
{
    fw::EditField& e = champ(c);
    if (e.Text().isEmpty()) e.setText(c.repere());
    // Paste follows the focus: a field left behind no longer takes it.
    if (App::exists() && app().quiALeFocus == c.focus) app().quiALeFocus = 0;
}

void WinExporter::champ_TextChange(const ChampPage1& c)
{
    fw::EditField& e = champ(c);
    const bool gris = e.Text().isEmpty() || (c.titre && !aTexte(e, c));
    e.setTextColor(gris ? kGris : kNoir);
    (c.quicktime ? Canvas6 : Canvas7).Refresh(true);
}
