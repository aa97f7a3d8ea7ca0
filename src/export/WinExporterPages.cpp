/*
 * Places and fills the controls of the text, Flash, XML, OpenMusic and progress pages in one page
 * panel, and tells how tall each page is. The constructor gives the panel its pages first, then
 * sends each control through placer, while small helpers set the fonts, ticks and endings that
 * pages have in common. The line and buttons ending a kind page are measured up from hauteurPage,
 * so a changed height moves them too, but not the controls above them.
 */
#include "export/WinExporterPages.h"

#include "texts/tradExporter.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinGen.h"

#include <array>

namespace {

// Indexed by page, 0 to 6. A page's content has to end above its height less 58, where the
// separator goes: page 5 is 453 high, its list ends at 45 + 340 = 385 and the line is at 395.
constexpr std::array<int, 7> kHauteurs{176, 433, 370, 453, 445, 453, 453};

// Group boxes do not become parents here: the controls drawn inside them are also put directly on
// the page, so moving a box means changing their coordinates as well.
void placer(fw::Control& c, fw::PagePanel& panneau, int page, int left, int top, int width, int height)
{
    c.setParent(&panneau, page);
    c.setBounds(left, top, width, height);
}

void texte(fw::StaticText& t, const QString& s, bool gras = false)
{
    t.setText(s);
    t.setTextFont(QStringLiteral("System"));
    t.setTextSize(11);
    t.setBold(gras);
}

// Also ticks the box, so all eight Flash options start switched on.
void caseACocher(fw::CheckBox& c, const QString& s)
{
    c.setCaption(s);
    c.setValue(true);
}

// The separator line and the two buttons that end every kind page, a little above the page's bottom.
void finDePage(fw::PagePanel& panneau, int page, fw::Separator& trait, fw::PushButton& annuler, fw::PushButton& exporter)
{
    // For page 4, 445 high, the line is at 387 and the buttons run from 403 to 427. The right
    // button ends at 505 + 100 = 605, level with the line's end.
    const int bas = WinExporterPages::hauteurPage(page);
    placer(trait, panneau, page, 20, bas - 58, 585, 4);
    placer(annuler, panneau, page, 401, bas - 42, 100, 24);
    annuler.setCaption(tradGeneral::Tannuler());
    placer(exporter, panneau, page, 505, bas - 42, 100, 24);
    exporter.setCaption(tradMenu::Texporter());
    exporter.setDefault(true);
}

void choix(fw::PagePanel& panneau, int page, fw::StaticText& titre, Exportation& liste, int hauteur)
{
    placer(titre, panneau, page, 20, 20, 450, 20);
    texte(titre, tradExporter::TE56());
    placer(liste, panneau, page, 20, 45, 450, hauteur);
}

}  // namespace

int WinExporterPages::hauteurPage(int page)
{
    // The lower bound is tested before the cast, which would turn a negative page into a huge
    // index. Pages outside the table, 7 to 9 included, get the progress page's height.
    return page >= 0 && page < int(kHauteurs.size()) ? kHauteurs[std::size_t(page)] : hauteurProgression;
}

WinExporterPages::WinExporterPages(fw::Window& w, fw::PagePanel& p) : w_(w)
{
    // The panel, designed on the pictures page at the window's design size.
    p.setPageCount(11);
    p.setBounds(0, 0, largeur, 456);
    p.setValue(0);

    // Text data.
    choix(p, 3, StaticText28, ListBoxTXT, 311);
    placer(StaticText20, p, 3, 490, 45, 115, 20);
    texte(StaticText20, tradWinExportData::Texp5());
    placer(PopupMenu8, p, 3, 490, 70, 115, 20);
    PopupMenu8.AddRows({QStringLiteral("TAB"), QStringLiteral(";"), QStringLiteral(","), QStringLiteral(" - ")});
    PopupMenu8.setListIndex(0);
    finDePage(p, 3, Separator8, PushButton14, PushButton18);

    // Flash presentation.
    placer(StaticText21, p, 4, 20, 20, 120, 20);
    texte(StaticText21, tradExporter::TE4());
    placer(PopupMenu9, p, 4, 150, 20, 260, 20);
    PopupMenu9.AddRows({QStringLiteral("SWF"), QStringLiteral("Application (Macintosh et Windows)")});
    PopupMenu9.setListIndex(0);
    placer(StaticText22, p, 4, 20, 48, 120, 20);
    texte(StaticText22, QStringLiteral("Qualité audio"));
    placer(PopupMenu10, p, 4, 150, 48, 260, 20);
    PopupMenu10.AddRows({tradExporter::TE27(), tradExporter::TE28(), tradExporter::TE29()});
    PopupMenu10.setListIndex(0);
    placer(GroupBox7, p, 4, 20, 80, 585, 150);
    GroupBox7.setCaption(tradExporter::TE44());
    placer(CheckBox1, p, 4, 35, 105, 260, 20);
    caseACocher(CheckBox1, tradWinGen::Trech3());
    placer(CheckBox50, p, 4, 55, 130, 240, 20);
    caseACocher(CheckBox50, tradWinGen::Trech5());
    placer(CheckBox52, p, 4, 55, 155, 240, 20);
    caseACocher(CheckBox52, tradExporter::TE48());
    placer(CheckBox55, p, 4, 55, 180, 240, 20);
    caseACocher(CheckBox55, QStringLiteral("Curseurs"));
    placer(Separator7, p, 4, 310, 102, 4, 118);
    placer(CheckBox2, p, 4, 330, 105, 260, 20);
    caseACocher(CheckBox2, tradMenu::Tplan3());
    placer(CheckBox51, p, 4, 350, 130, 240, 20);
    caseACocher(CheckBox51, tradWinGen::Trech5());
    placer(CheckBox53, p, 4, 350, 155, 240, 20);
    caseACocher(CheckBox53, tradExporter::TE48());
    placer(CheckBox54, p, 4, 330, 190, 260, 20);
    caseACocher(CheckBox54, tradWinGen::Trech7());
    placer(GroupBox1, p, 4, 20, 240, 585, 128);
    GroupBox1.setCaption(tradExporter::TE34());
    placer(StaticText23, p, 4, 35, 265, 480, 20);
    texte(StaticText23, tradExporter::TE35());
    placer(SmartColorWell1, p, 4, 560, 265, 30, 20);
    SmartColorWell1.Margin = 3;
    placer(StaticText24, p, 4, 35, 295, 330, 20);
    texte(StaticText24, tradExporter::TE36());
    placer(PopupMenu11, p, 4, 380, 295, 210, 20);
    PopupMenu11.AddRows({tradExporter::TE38(), tradInspecteur::Tdebut(), tradExporter::TE40()});
    PopupMenu11.setListIndex(0);
    placer(StaticText25, p, 4, 35, 325, 330, 20);
    texte(StaticText25, tradExporter::TE37());
    placer(PopupMenu12, p, 4, 380, 325, 210, 20);
    PopupMenu12.AddRows({tradExporter::TE38(), tradInspecteur::Tdebut(), tradExporter::TE41()});
    // Position 2 is the last row, TE41; the rows must be added before it can be chosen.
    PopupMenu12.setListIndex(2);
    finDePage(p, 4, Separator10, PushButton16, PushButton20);

    // XML and OpenMusic data.
    choix(p, 5, StaticText26, ListboxXML, 340);
    finDePage(p, 5, Separator11, PushButton22, PushButton21);
    choix(p, 6, StaticText27, ListboxOM, 340);
    finDePage(p, 6, Separator12, PushButton23, PushButton24);

    // Progress, centred in a column 488 wide at the page's own window width.
    const int gauche = (largeurProgression - 488) / 2;
    placer(StaticText1, p, pageProgression, gauche, 20, 488, 20);
    texte(StaticText1, tradExporter::Tp6(), true);
    placer(ProgressBar1, p, pageProgression, gauche, 50, 488, 20);
    ProgressBar1.setMaximum(100);
    ProgressBar1.setValue(0);
    placer(StaticText2, p, pageProgression, gauche, 78, 488, 20);
    texte(StaticText2, QStringLiteral("information"));
    placer(StaticText3, p, pageProgression, gauche, 100, 488, 20);
    texte(StaticText3, QStringLiteral("temps restant : 00'00\""));
    // Hidden at first, so the zero time above is not seen until the label is made visible.
    StaticText3.setVisible(false);
    // Right-aligned with the progress bar: both end at gauche + 488.
    placer(PushButton19, p, pageProgression, gauche + 488 - 100, 130, 100, 24);
    PushButton19.setCaption(tradGeneral::Tannuler());
}
