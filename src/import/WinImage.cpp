#include "import/WinImage.h"

#include "stores/AppState.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinImage.h"

#include "framework/pdf/PdfDocument.h"
#include "framework/threads/ThreadWork.h"
#include "framework/ui/Dialogs.h"

#include <initializer_list>

namespace {

const fw::Color kFond(232, 232, 232);

void placer(fw::Control& c, int x, int y, int w, int h) { c.setBounds(x, y, w, h); }

void texte(fw::StaticText& t, const QString& s, int x, int y, int w, int h = 20)
{
    t.setBounds(x, y, w, h);
    t.setText(s);
}

void bouton(fw::PushButton& b, const QString& s, int x, int y, int w, int h = 20)
{
    b.setBounds(x, y, w, h);
    b.setCaption(s);
}

void radio(fw::RadioButton& r, const QString& s, int x, int y, int w)
{
    r.setBounds(x, y, w, 20);
    r.setCaption(s);
}

void coche(fw::CheckBox& c, const QString& s, int x, int y, int w)
{
    c.setBounds(x, y, w, 20);
    c.setCaption(s);
    c.setValue(true);
}

void champ(fw::EditField& e, const QString& s, int x, int y)
{
    e.setBounds(x, y, 62, 20);
    e.setMask(QStringLiteral("###"));
    e.setText(s);
    e.setEnabled(false);
}

void fleche(fw::BevelButton& b, const QString& s, int x, int y)
{
    b.setBounds(x, y, 45, 22);
    b.setCaption(s);
    b.setTextSize(24);
    b.setEnabled(false);
}

void dans(fw::Control& conteneur, std::initializer_list<fw::Control*> controles)
{
    for (fw::Control* c : controles) c->setParent(&conteneur);
}

void surPage(fw::PagePanel& p, int page, std::initializer_list<fw::Control*> controles)
{
    for (fw::Control* c : controles) c->setParent(&p, page);
}

}  // namespace

WinImage::WinImage() : fw::Window(fw::FrameMovableModal)
{
    setTitle(QStringLiteral("Importer"));
    setSize(850, 593);
    setResizeable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);
    setBackColor(kFond);
    setHasBackColor(true);

    PagePanel1.setBounds(0, 0, 850, 593);
    PagePanel1.setPageCount(5);

    // Page 1.
    placer(GroupBox1, 20, 14, 349, 198);
    GroupBox1.setCaption(tradWinImage::Ti6());
    bouton(PushButton1, tradWinImage::Ti19(), 34, 47, 143);
    radio(RadioButton1, tradWinImage::Ti1(), 34, 79, 232);
    radio(RadioButton2, tradWinImage::Ti2(), 34, 111, 321);
    texte(StaticText1, tradWinImage::Ti3(), 67, 144, 178);
    champ(EditField1, QStringLiteral("2"), 257, 144);
    texte(StaticText2, tradWinImage::Ti4(), 67, 176, 178);
    champ(EditField2, QStringLiteral("1"), 257, 178);
    StaticText1.setEnabled(false);
    StaticText2.setEnabled(false);
    dans(GroupBox1, {&PushButton1, &RadioButton1, &RadioButton2, &StaticText1, &EditField1, &StaticText2, &EditField2});
    placer(GroupBox3, 20, 224, 349, 96);
    GroupBox3.setCaption(tradWinImage::Ti9());
    coche(CheckBox1, tradWinImage::Ti28(), 34, 254, 321);
    coche(CheckBox2, tradWinImage::Ti29(), 67, 286, 288);
    dans(GroupBox3, {&CheckBox1, &CheckBox2});
    placer(GroupBox4, 381, 14, 449, 559);
    GroupBox4.setCaption(tradInspecteur::Taperçu());
    placer(Canvas1, 389, 37, 433, 528);
    dans(GroupBox4, {&Canvas1});
    bouton(PushButton3, tradGeneral::Timporter(), 20, 553, 96);
    PushButton3.setDefault(true);
    PushButton3.setEnabled(false);
    bouton(PushButton4, tradGeneral::Tannuler(), 128, 553, 96);
    PushButton4.setCancel(true);
    surPage(PagePanel1, 0, {&GroupBox1, &GroupBox3, &GroupBox4, &PushButton3, &PushButton4});

    // Page 2.
    placer(GroupBox2, 20, 14, 349, 113);
    GroupBox2.setCaption(tradWinImage::Ti7());
    bouton(PushButton2, tradWinImage::Ti24(), 34, 47, 127);
    texte(StaticText4, QString(), 34, 91, 321);
    dans(GroupBox2, {&PushButton2, &StaticText4});
    placer(GroupBox8, 20, 139, 349, 96);
    GroupBox8.setCaption(tradWinImage::Ti9());
    coche(CheckBox3, tradWinImage::Ti5(), 34, 168, 321);
    coche(CheckBox4, tradWinImage::Ti8(), 67, 200, 288);
    dans(GroupBox8, {&CheckBox3, &CheckBox4});
    placer(GroupBox9, 381, 14, 449, 559);
    GroupBox9.setCaption(tradInspecteur::Taperçu());
    placer(Canvas3, 389, 37, 433, 488);
    fleche(BevelButton3, QStringLiteral("←"), 554, 535);
    fleche(BevelButton4, QStringLiteral("→"), 611, 535);
    dans(GroupBox9, {&Canvas3, &BevelButton3, &BevelButton4});
    bouton(PushButton10, tradGeneral::Timporter(), 20, 553, 96);
    PushButton10.setDefault(true);
    PushButton10.setEnabled(false);
    bouton(PushButton9, tradGeneral::Tannuler(), 128, 553, 96);
    PushButton9.setCancel(true);
    surPage(PagePanel1, 1, {&GroupBox2, &GroupBox8, &GroupBox9, &PushButton10, &PushButton9});

    // Page 3.
    placer(GroupBox7, 20, 14, 349, 249);
    GroupBox7.setCaption(tradWinImage::Ti17());
    placer(List1, 28, 37, 331, 219);
    List1.setColumnCount(1);
    List1.setHasHeading(false);
    dans(GroupBox7, {&List1});
    placer(GroupBox11, 20, 275, 349, 153);
    radio(RadioButton5, tradWinImage::Ti1(), 34, 292, 232);
    radio(RadioButton6, tradWinImage::Ti2(), 34, 324, 321);
    texte(StaticText7, tradWinImage::Ti3(), 67, 357, 178);
    champ(EditField3, QStringLiteral("2"), 257, 357);
    texte(StaticText3, tradWinImage::Ti4(), 67, 389, 178);
    champ(EditField4, QStringLiteral("1"), 257, 391);
    StaticText7.setEnabled(false);
    StaticText3.setEnabled(false);
    dans(GroupBox11, {&RadioButton5, &RadioButton6, &StaticText7, &EditField3, &StaticText3, &EditField4});
    placer(GroupBox10, 20, 440, 349, 96);
    GroupBox10.setCaption(tradWinImage::Ti9());
    coche(CheckBox5, tradWinImage::Ti28(), 34, 470, 321);
    coche(CheckBox6, tradWinImage::Ti29(), 67, 502, 288);
    dans(GroupBox10, {&CheckBox5, &CheckBox6});
    placer(GroupBox6, 381, 14, 449, 555);
    GroupBox6.setCaption(tradInspecteur::Taperçu());
    placer(Canvas2, 388, 37, 435, 526);
    dans(GroupBox6, {&Canvas2});
    bouton(PushButton6, tradGeneral::Timporter(), 20, 553, 96);
    PushButton6.setDefault(true);
    PushButton6.setEnabled(false);
    bouton(PushButton7, tradGeneral::Tannuler(), 128, 553, 96);
    PushButton7.setCancel(true);
    surPage(PagePanel1, 2, {&GroupBox7, &GroupBox11, &GroupBox10, &GroupBox6, &PushButton6, &PushButton7});

    // Page 4: the chooser lies in the group's frame without belonging to it, so that it works while the group
    // is disabled.
    placer(GroupBox5, 20, 14, 349, 160);
    GroupBox5.setCaption(tradWinImage::Ti12());
    GroupBox5.setEnabled(false);
    bouton(PushButton8, tradGeneral::Tchoisir(), 34, 47, 96);
    radio(RadioButton3, tradWinImage::Ti13(), 34, 79, 321);
    radio(RadioButton4, tradWinImage::Ti14(), 34, 110, 172);
    placer(PopupMenu1, 218, 110, 80, 20);
    // The first page of the range the choice on its left imports (that choice bears the label's words).
    PopupMenu1.setAccessibleName(tradWinImage::TlecPremierePage());
    texte(StaticText6, tradWinImage::Ti15(), 111, 142, 88);
    placer(PopupMenu2, 218, 142, 80, 20);
    PopupMenu1.setEnabled(false);
    PopupMenu2.setEnabled(false);
    StaticText6.setEnabled(false);
    dans(GroupBox5, {&RadioButton3, &RadioButton4, &PopupMenu1, &StaticText6, &PopupMenu2});
    placer(GroupBox12, 20, 186, 349, 96);
    GroupBox12.setCaption(tradWinImage::Ti9());
    coche(CheckBox7, tradWinImage::Ti5(), 34, 216, 321);
    coche(CheckBox8, tradWinImage::Ti8(), 67, 248, 288);
    dans(GroupBox12, {&CheckBox7, &CheckBox8});
    placer(GroupBox13, 381, 14, 449, 559);
    GroupBox13.setCaption(tradInspecteur::Taperçu());
    placer(Canvas4, 389, 37, 433, 488);
    fleche(BevelButton5, QStringLiteral("←"), 554, 535);
    fleche(BevelButton6, QStringLiteral("→"), 611, 535);
    dans(GroupBox13, {&Canvas4, &BevelButton5, &BevelButton6});
    bouton(PushButton12, tradGeneral::Timporter(), 20, 553, 96);
    PushButton12.setDefault(true);
    PushButton12.setEnabled(false);
    bouton(PushButton11, tradGeneral::Tannuler(), 128, 553, 96);
    PushButton11.setCancel(true);
    surPage(PagePanel1, 3,
            {&GroupBox5, &PushButton8, &GroupBox12, &GroupBox13, &PushButton12, &PushButton11});

    // Page 5.
    placer(ProgressBar1, 20, 14, 410, 20);
    ProgressBar1.setMaximum(0);
    ProgressBar1.setValue(0);
    ProgressBar1.setVisible(false);
    texte(StaticText5, QString(), 20, 46, 410);
    StaticText5.setTextAlign(2);
    bouton(PushButton13, tradGeneral::Tannuler(), 334, 72, 96);
    PushButton13.setCancel(true);
    surPage(PagePanel1, 4, {&ProgressBar1, &StaticText5, &PushButton13});

    // The radio buttons last, so that each group starts on its first.
    RadioButton1.setValue(true);
    RadioButton5.setValue(true);
    RadioButton3.setValue(true);
    PagePanel1.setValue(0);

    tbImage1.Action = [this](fw::ToolItem& item) { tbImage1_Action(item); };
    setToolbar(&tbImage1);

    // Options.
    RadioButton1.Action = [this] {
        for (fw::Control* c : {(fw::Control*)&StaticText1, (fw::Control*)&StaticText2, (fw::Control*)&EditField1,
                               (fw::Control*)&EditField2})
            c->setEnabled(false);
        Canvas1.Refresh();
    };
    RadioButton2.Action = [this] {
        for (fw::Control* c : {(fw::Control*)&StaticText1, (fw::Control*)&StaticText2, (fw::Control*)&EditField1,
                               (fw::Control*)&EditField2})
            c->setEnabled(true);
        Canvas1.Refresh();
    };
    EditField1.TextChange = [this] { Canvas1.Refresh(); };
    EditField2.TextChange = [this] { Canvas1.Refresh(); };
    RadioButton5.Action = [this] {
        for (fw::Control* c : {(fw::Control*)&StaticText7, (fw::Control*)&StaticText3, (fw::Control*)&EditField3,
                               (fw::Control*)&EditField4})
            c->setEnabled(false);
    };
    RadioButton6.Action = [this] {
        for (fw::Control* c : {(fw::Control*)&StaticText7, (fw::Control*)&StaticText3, (fw::Control*)&EditField3,
                               (fw::Control*)&EditField4})
            c->setEnabled(true);
    };
    const auto plage = [this] {
        const bool choisie = RadioButton4.Value();
        PopupMenu1.setEnabled(choisie);
        PopupMenu2.setEnabled(choisie);
        StaticText6.setEnabled(choisie);
    };
    RadioButton3.Action = plage;
    RadioButton4.Action = plage;
    PopupMenu2.Change = [this] {
        if (PopupMenu2.ListIndex() < PopupMenu1.ListIndex()) PopupMenu1.setListIndex(PopupMenu2.ListIndex());
    };
    BevelButton3.Action = [this] {
        --num;
        Canvas3.Refresh();
    };
    BevelButton4.Action = [this] {
        ++num;
        Canvas3.Refresh();
    };
    BevelButton5.Action = [this] {
        --num;
        Canvas4.Refresh();
    };
    BevelButton6.Action = [this] {
        ++num;
        Canvas4.Refresh();
    };

    // Choosers and previews.
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.Action = [this] { PushButton2_Action(); };
    PushButton8.Action = [this] { PushButton8_Action(); };
    Canvas1.Paint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
    Canvas2.Paint = [this](fw::Graphics& g) { Canvas2_Paint(g); };
    Canvas3.Paint = [this](fw::Graphics& g) { Canvas3_Paint(g); };
    Canvas4.Paint = [this](fw::Graphics& g) { Canvas4_Paint(g); };
    List1.ExpandRow = [this](int row) { List1_ExpandRow(row); };
    List1.Change = [this] { List1_Change(); };

    // Start, cancel, stop.
    PushButton3.Action = [this] {
        if (grilleAcceptee(RadioButton2, EditField1, EditField2)) demarrer(timportIMG);
    };
    PushButton10.Action = [this] { demarrer(timportIMGS); };
    PushButton6.Action = [this] {
        if (grilleAcceptee(RadioButton6, EditField3, EditField4)) demarrer(timportiphoto);
    };
    PushButton12.Action = [this] { demarrer(tImportPDF); };
    for (fw::PushButton* b : {&PushButton4, &PushButton9, &PushButton7, &PushButton11})
        b->Action = [this] { Close(); };
    PushButton13.Action = [this] { arreter(); };
    for (fw::Thread* t : {&timportIMG, &timportIMGS, &timportiphoto, &tImportPDF}) t->Priority = 1;
    // The end of the program stops a run as its stop button does, and waits for it.
    for (fw::Thread* t : {&timportIMG, &timportIMGS, &timportiphoto, &tImportPDF}) fw::ThreadWork::mark(*t);
    const auto travail = [this](void (WinImage::*corps)()) {
        return [this, corps] {
            const fw::ThreadWork enCours([this] { arret_ = true; });
            (this->*corps)();
        };
    };
    timportIMG.Event_Run = travail(&WinImage::timportIMG_Run);
    timportIMGS.Event_Run = travail(&WinImage::timportIMGS_Run);
    timportiphoto.Event_Run = travail(&WinImage::timportiphoto_Run);
    tImportPDF.Event_Run = travail(&WinImage::tImportPDF_Run);

    // The threads work on this window's controls: no closing, not even for the quit, until the run stops. The
    // window system's close (its close box, the manager's close key) is the stop button: the run ends after the
    // picture in hand, says what it kept and closes the window.
    CancelClose = [this](bool appQuitting) {
        if (enImport_ && !appQuitting) arreter();
        return enImport_;
    };
}

void WinImage::arreter()
{
    arret_ = true;
    PushButton13.setEnabled(false);
}

WinImage::~WinImage()
{
    for (fw::Thread* t : {&timportIMG, &timportIMGS, &timportiphoto, &tImportPDF}) t->Kill();
}

void WinImage::tbImage1_Action(fw::ToolItem& item)
{
    if (enImport_) return;
    f = fw::FolderItem();
    for (fw::PushButton* b : {&PushButton3, &PushButton10, &PushButton6, &PushButton12}) b->setEnabled(false);
    for (fw::Canvas* c : {&Canvas1, &Canvas2, &Canvas3, &Canvas4}) c->Refresh();
    const QString nom = item.Name();
    if (nom == QLatin1String("ToolItem1")) {
        PagePanel1.setValue(0);
    } else if (nom == QLatin1String("ToolItem2")) {
        PagePanel1.setValue(1);
    } else if (nom == QLatin1String("ToolItem3")) {
        std::optional<BibliothequeIPhoto> lue = LoadPictureDictionary();
        if (!lue) {
            fw::MsgBox(tradErreurs::TchargementImpossible().arg(QStringLiteral("AlbumData.xml")), 48);
            // Back on the first page, its item pressed.
            if (tbImage1.ToolItem1) tbImage1.ToolItem1->setPushed(true);
            PagePanel1.setValue(0);
            return;
        }
        List1.DeleteAllRows();
        TheLib = std::move(lue);
        ShowPlaylists();
        PagePanel1.setValue(2);
    } else if (nom == QLatin1String("ToolItem4")) {
        PagePanel1.setValue(3);
    }
}

void WinImage::demarrer(fw::Thread& t)
{
    if (enImport_) return;
    t.Kill();
    t.Run();
}
