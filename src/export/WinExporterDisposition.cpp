// The export window's layout: every control in placing order, with its page, place and what it reads.

#include "export/WinExporter.h"

#include "texts/tradExporter.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinGen.h"

#include <QStringList>

namespace {

using G = WinExporter::Genre;
// Width of the separators that close the kind pages, taken from the window's own width so that
// these lines run across it. The other numbers of the table are plain pixels and do not follow it:
// GroupBox7 starts at 19 and is 586 wide, so it ends at 605, 20 short of 625, and would still end
// there in a wider window. The page 10 rows are laid out for the 526 of kLargeurProgression
// instead: their column runs from 20 to 508.
constexpr int L = WinExporter::kLargeur;

// Pop-up rows that come from the text lookup, one per line.
QString lignes(std::initializer_list<QString> items) { return QStringList(items).join(QLatin1Char('\n')); }
// Ligne::texte is a plain pointer to a function without arguments, so a menu with several
// looked-up rows needs a function of its own to join them. The table stores the address, not the
// result: the texts are looked up when the function is called, not when kLignes is set up. The
// order given here is the row order, and PopupMenu10's valeur of 0 picks TE27. An item that itself
// held a line break would count as two rows and shift the positions after it.
QString qualitesAudio() { return lignes({tradExporter::TE27(), tradExporter::TE28(), tradExporter::TE29()}); }
// Rows of PopupMenu11: TE38 is row 0, Tdebut row 1, TE40 row 2. Its table row has valeur 0, so
// TE38 shows first. That choice is kept as a position and not as a text, so a row inserted at the
// front here would silently change what the menu shows unless valeur moves with it.
QString debutsFlash() { return lignes({tradExporter::TE38(), tradInspecteur::Tdebut(), tradExporter::TE40()}); }
// Rows of PopupMenu12. The first two are the same as in debutsFlash and only the last differs,
// TE41 in place of TE40, which is why the two menus cannot share one function. The valeur in the
// table is 2, so this menu starts on its last row, TE41, while PopupMenu11 starts on its first.
// Dropping a row here would leave that 2 pointing past the end, since two rows have only the
// positions 0 and 1.
QString finsFlash() { return lignes({tradExporter::TE38(), tradInspecteur::Tdebut(), tradExporter::TE41()}); }

// Shared by the size menus of the picture page (PopupMenu4) and of the QuickTime page
// (PopupMenu6), so an edit here changes both. Both rows set valeur to 1: counting from 0, the
// lines are 320 x 240, 800 x 600 and 1024 x 768, so each menu starts on 800 x 600. Adding a
// smaller size in front would move that start to 320 x 240. The rows using it leave texte null,
// because a text from the lookup would be taken before the literal. The iPod page has no such
// menu: its single size is a label.
constexpr const char16_t* kTailles = u"320 x 240 px\n800 x 600 px\n1024 x 768 px";

// clang-format off
const WinExporter::Ligne kLignes[] = {
    // Page 0: pictures.
    {"StaticText5", G::Label, 0, nullptr, 20, 13, 67, 20, &tradExporter::TE4, nullptr, 0},
    {"PopupMenu5", G::Popup, 0, nullptr, 99, 13, 187, 20, nullptr, u"JPEG\nPNG", 0},
    {"StaticText11", G::Label, 0, nullptr, 20, 46, 67, 20, &tradInspecteur::TtailleF, nullptr, 0},
    {"PopupMenu4", G::Popup, 0, nullptr, 99, 45, 187, 20, nullptr, kTailles, 1},
    {"CheckBox5", G::Case, 0, nullptr, 20, 78, 266, 20, &tradExporter::TE15, nullptr, 0},
    {"Separator1", G::Autre, 0, nullptr, 0, 110, L, 10, nullptr, nullptr, 0},
    {"PushButton9", G::Bouton, 0, nullptr, 20, 134, 96, 20, &tradMenu::Texporter, nullptr, 1},
    {"PushButton8", G::Bouton, 0, nullptr, 128, 134, 96, 20, &tradGeneral::Tannuler, nullptr, 0},
    // Page 1: QuickTime movie. CheckBox7 is wider than its design so that the whole caption reads in the fonts
    // here; nothing stands on its right.
    {"StaticText13", G::Label, 1, nullptr, 20, 13, 67, 20, &tradExporter::TE4, nullptr, 0},
    {"PopupMenu7", G::Popup, 1, nullptr, 128, 13, 246, 20, nullptr, u"H264\nSorenson 3 video\nQuicktime video", 0},
    {"StaticText12", G::Label, 1, nullptr, 20, 46, 67, 20, &tradInspecteur::TtailleF, nullptr, 0},
    {"PopupMenu6", G::Popup, 1, nullptr, 128, 45, 246, 20, nullptr, kTailles, 1},
    {"CheckBox7", G::Case, 1, nullptr, 20, 77, 585, 20, &tradExporter::TE16, nullptr, 0},
    {"CheckBox6", G::Case, 1, nullptr, 20, 109, 266, 20, &tradExporter::TE8, nullptr, 1},
    {"StaticText14", G::Label, 1, nullptr, 20, 141, 146, 20, &tradExporter::TE14, nullptr, 0},
    {"Slider2", G::Autre, 1, nullptr, 178, 144, 196, 16, nullptr, nullptr, 0},
    {"CheckBox8", G::Case, 1, nullptr, 20, 174, 233, 20, &tradExporter::TE5, nullptr, 0},
    {"GroupBox5", G::Groupe, 1, nullptr, 386, 174, 222, 188, &tradExporter::TE6, nullptr, 0},
    {"Canvas6", G::Autre, 1, nullptr, 396, 200, 201, 151, nullptr, nullptr, 0},
    {"EditField9", G::Autre, 1, nullptr, 39, 206, 335, 20, nullptr, nullptr, 0},
    {"EditField10", G::Autre, 1, nullptr, 39, 240, 335, 20, nullptr, nullptr, 0},
    {"EditField6", G::Autre, 1, nullptr, 39, 274, 335, 20, nullptr, nullptr, 0},
    {"EditField7", G::Autre, 1, nullptr, 39, 308, 335, 20, nullptr, nullptr, 0},
    {"EditField8", G::Autre, 1, nullptr, 39, 342, 335, 20, nullptr, nullptr, 0},
    {"Separator2", G::Autre, 1, nullptr, 0, 374, L, 10, nullptr, nullptr, 0},
    {"PushButton11", G::Bouton, 1, nullptr, 20, 396, 96, 20, &tradMenu::Texporter, nullptr, 1},
    {"PushButton10", G::Bouton, 1, nullptr, 128, 396, 96, 20, &tradGeneral::Tannuler, nullptr, 0},
    // Page 2: iPod movie.
    {"StaticText17", G::Label, 2, nullptr, 20, 13, 67, 20, &tradExporter::TE4, nullptr, 0},
    {"StaticText19", G::Label, 2, nullptr, 128, 13, 244, 20, nullptr, u"H264 (vidéo) - AAC (son)", 0},
    {"StaticText16", G::Label, 2, nullptr, 20, 46, 67, 20, &tradInspecteur::TtailleF, nullptr, 0},
    {"StaticText18", G::Label, 2, nullptr, 128, 46, 244, 20, nullptr, u"320 x 240 px", 0},
    {"StaticText15", G::Label, 2, nullptr, 20, 78, 146, 20, &tradExporter::TE14, nullptr, 0},
    {"Slider3", G::Autre, 2, nullptr, 178, 81, 194, 16, nullptr, nullptr, 0},
    {"GroupBox6", G::Groupe, 2, nullptr, 381, 108, 224, 188, &tradExporter::TE6, nullptr, 0},
    {"CheckBox11", G::Case, 2, nullptr, 20, 109, 233, 20, &tradExporter::TE5, nullptr, 0},
    {"Canvas7", G::Autre, 0, "GroupBox6", 393, 134, 201, 151, nullptr, nullptr, 0},
    {"EditField13", G::Autre, 2, nullptr, 39, 141, 330, 20, nullptr, nullptr, 0},
    {"EditField14", G::Autre, 2, nullptr, 39, 175, 330, 20, nullptr, nullptr, 0},
    {"EditField15", G::Autre, 2, nullptr, 39, 209, 330, 20, nullptr, nullptr, 0},
    {"EditField11", G::Autre, 2, nullptr, 39, 243, 330, 20, nullptr, nullptr, 0},
    {"EditField12", G::Autre, 2, nullptr, 39, 277, 330, 20, nullptr, nullptr, 0},
    {"Separator3", G::Autre, 2, nullptr, 0, 309, L, 10, nullptr, nullptr, 0},
    {"PushButton13", G::Bouton, 2, nullptr, 20, 333, 96, 20, &tradMenu::Texporter, nullptr, 1},
    {"PushButton12", G::Bouton, 2, nullptr, 128, 333, 96, 20, &tradGeneral::Tannuler, nullptr, 0},
    // Page 3: text data.
    {"StaticText28", G::Label, 3, nullptr, 20, 13, 177, 20, &tradExporter::TE56, nullptr, 0},
    {"ListBoxTXT", G::Autre, 3, nullptr, 20, 45, 450, 311, nullptr, nullptr, 0},
    {"StaticText20", G::Label, 3, nullptr, 20, 368, 85, 20, &tradWinExportData::Texp5, nullptr, 0},
    {"PopupMenu8", G::Popup, 3, nullptr, 109, 368, 84, 20, nullptr, u"TAB\n;\n,\n - ", 0},
    {"Separator4", G::Autre, 3, nullptr, 1, 397, L, 10, nullptr, nullptr, 0},
    {"PushButton18", G::Bouton, 3, nullptr, 20, 421, 96, 20, &tradMenu::Texporter, nullptr, 1},
    {"PushButton14", G::Bouton, 3, nullptr, 128, 421, 96, 20, &tradGeneral::Tannuler, nullptr, 0},
    // Page 4: Flash.
    {"StaticText21", G::Label, 4, nullptr, 19, 9, 67, 20, &tradExporter::TE4, nullptr, 0},
    {"PopupMenu9", G::Popup, 4, nullptr, 114, 9, 207, 20, nullptr, u"SWF\nApplication (Macintosh et Windows)", 0},
    {"StaticText22", G::Label, 4, nullptr, 19, 40, 83, 20, nullptr, u"Qualité audio", 0},
    {"PopupMenu10", G::Popup, 4, nullptr, 114, 40, 207, 20, &qualitesAudio, nullptr, 0},
    {"GroupBox7", G::Groupe, 4, nullptr, 19, 72, 586, 160, &tradExporter::TE44, nullptr, 0},
    {"CheckBox1", G::Case, 4, nullptr, 37, 102, 158, 20, &tradWinGen::Trech3, nullptr, 1},
    {"CheckBox50", G::Case, 0, "GroupBox7", 55, 134, 158, 20, &tradWinGen::Trech5, nullptr, 1},
    {"CheckBox52", G::Case, 0, "GroupBox7", 55, 166, 158, 20, &tradExporter::TE48, nullptr, 1},
    {"CheckBox55", G::Case, 0, "GroupBox7", 55, 198, 158, 20, nullptr, u"Curseurs", 1},
    {"Separator7", G::Autre, 0, "GroupBox7", 298, 101, 28, 116, nullptr, nullptr, 0},
    {"CheckBox2", G::Case, 0, "GroupBox7", 384, 101, 158, 20, &tradMenu::Tplan3, nullptr, 1},
    {"CheckBox51", G::Case, 0, "GroupBox7", 404, 133, 158, 20, &tradWinGen::Trech5, nullptr, 1},
    {"CheckBox53", G::Case, 0, "GroupBox7", 404, 165, 158, 20, &tradExporter::TE48, nullptr, 1},
    {"CheckBox54", G::Case, 0, "GroupBox7", 384, 197, 158, 20, &tradWinGen::Trech7, nullptr, 1},
    {"GroupBox1", G::Groupe, 4, nullptr, 19, 244, 586, 131, &tradExporter::TE34, nullptr, 0},
    {"SmartColorWell1", G::Autre, 0, "GroupBox1", 37, 275, 30, 20, nullptr, nullptr, 0},
    {"StaticText23", G::Label, 0, "GroupBox1", 79, 275, 412, 20, &tradExporter::TE35, nullptr, 0},
    {"StaticText24", G::Label, 0, "GroupBox1", 37, 307, 295, 20, &tradExporter::TE36, nullptr, 0},
    {"PopupMenu11", G::Popup, 0, "GroupBox1", 351, 307, 140, 20, &debutsFlash, nullptr, 0},
    {"StaticText25", G::Label, 0, "GroupBox1", 37, 339, 295, 20, &tradExporter::TE37, nullptr, 0},
    {"PopupMenu12", G::Popup, 0, "GroupBox1", 351, 339, 140, 20, &finsFlash, nullptr, 2},
    {"Separator6", G::Autre, 4, nullptr, 0, 386, L, 10, nullptr, nullptr, 0},
    {"PushButton20", G::Bouton, 4, nullptr, 18, 411, 96, 20, &tradMenu::Texporter, nullptr, 1},
    {"PushButton16", G::Bouton, 4, nullptr, 126, 411, 96, 20, &tradGeneral::Tannuler, nullptr, 0},
    // Pages 5 and 6: XML and OpenMusic, alike; the field choosers set up their own columns (Exportation).
    {"StaticText26", G::Label, 5, nullptr, 20, 13, 177, 20, &tradExporter::TE56, nullptr, 0},
    {"ListboxXML", G::Autre, 5, nullptr, 20, 45, 450, 340, nullptr, nullptr, 0},
    {"Separator8", G::Autre, 5, nullptr, 1, 397, L, 10, nullptr, nullptr, 0},
    {"PushButton21", G::Bouton, 5, nullptr, 20, 421, 96, 20, &tradMenu::Texporter, nullptr, 1},
    {"PushButton22", G::Bouton, 5, nullptr, 128, 421, 96, 20, &tradGeneral::Tannuler, nullptr, 0},
    {"StaticText27", G::Label, 6, nullptr, 20, 13, 177, 20, &tradExporter::TE56, nullptr, 0},
    {"ListboxOM", G::Autre, 6, nullptr, 20, 45, 450, 340, nullptr, nullptr, 0},
    {"Separator9", G::Autre, 6, nullptr, 1, 397, L, 10, nullptr, nullptr, 0},
    {"PushButton24", G::Bouton, 6, nullptr, 20, 421, 96, 20, &tradMenu::Texporter, nullptr, 1},
    {"PushButton23", G::Bouton, 6, nullptr, 128, 421, 96, 20, &tradGeneral::Tannuler, nullptr, 0},
    // Page 10: progress.
    {"StaticText1", G::Label, 10, nullptr, 20, 13, 488, 20, &tradExporter::Tp6, nullptr, 2},
    {"ProgressBar1", G::Autre, 10, nullptr, 20, 49, 488, 20, nullptr, nullptr, 0},
    {"StaticText2", G::Label, 10, nullptr, 20, 72, 488, 20, nullptr, u"information", 2},
    {"StaticText3", G::Label, 10, nullptr, 20, 104, 488, 20, nullptr, u"temps restant : 00'00\"", 2},
    {"PushButton19", G::Bouton, 10, nullptr, 216, 136, 96, 20, &tradGeneral::Tannuler, nullptr, 0},
};
// clang-format on

}  // namespace

// The span refers to the static table without copying it, so it stays valid as long as the program
// runs, and its length follows the rows. Their order matters: a group box comes before the rows
// that name it in groupe, as GroupBox6 does before Canvas7. Such rows carry page 0 whatever page
// their box is on, so page means nothing once groupe is set. Their places are still counted from
// the page's corner: Canvas7 at 393, 134 lies inside GroupBox6 at 381, 108. Names are plain text,
// which the compiler does not check against the window's members.
std::span<const WinExporter::Ligne> WinExporter::disposition() { return kLignes; }
