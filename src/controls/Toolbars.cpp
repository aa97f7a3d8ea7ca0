/*
 * Fills the three toolbars from small helpers that create an item, hand it to the bar and give
 * back a plain pointer for the matching ToolItem member. The main bar is driven by one table,
 * which its constructor reads for the items and imagesPrevues reads for the pictures, so a new
 * button is entered once. After construction the main bar still changes: vueDeroulante inserts or
 * renews the view drop-down, and changerImage swaps a button for a new one and redirects the
 * member that pointed to it. The export and import bars are rows of toggles of which one is
 * pressed.
 */
#include "controls/Toolbars.h"

#include "controls/Images.h"

#include "texts/tradExporter.h"

#include "framework/ui/Menu.h"
#include "texts/tradMenu.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinImage.h"

namespace {

// The bar takes ownership; the returned pointer only refers to the item and is good as long as the
// item stays in the bar.
fw::ToolItem* ajouter(fw::Toolbar& bar, std::unique_ptr<fw::ToolItem> item) { return &bar.Append(std::move(item)); }

fw::ToolItem* bouton(fw::Toolbar& bar, const char* nom, const QString& caption, const char* image,
                     int style = fw::ToolStyleButton)
{
    return ajouter(bar, boutonOutil(QString::fromLatin1(nom), caption, QString::fromLatin1(image), style));
}

fw::ToolItem* separateur(fw::Toolbar& bar, const char* nom, int style = fw::ToolStyleSeparator)
{
    auto item = std::make_unique<fw::ToolItem>(style, QString::fromLatin1(nom));
    item->setCaption(QStringLiteral("Untitled"));
    return ajouter(bar, std::move(item));
}

// The first toggle button of a bar starts pressed.
fw::ToolItem* bascule(fw::Toolbar& bar, const char* nom, const QString& caption, const char* image)
{
    fw::ToolItem* b = bouton(bar, nom, caption, image, fw::ToolStyleToggleButton);
    // The count is read after the append, so 1 means this button is the bar's first item: in
    // tbExporter expIMG starts pressed and the six after it do not.
    if (bar.Count() == 1) b->setPushed(true);
    return b;
}

}  // namespace

// imagesPrevues asks for its pictures by the same name and size; change the two together.
QImage imageOutil(const QString& nom)
{
    return images::image(nom, kTailleOutil, kTailleOutil);
}

std::unique_ptr<fw::ToolItem> boutonOutil(const QString& nom, const QString& caption, const QString& image,
                                          int style)
{
    auto b = fw::Toolbar::makeButton(nom, caption, imageOutil(image), style);
    b->setEnabled(true);
    b->setHelpTag(QString());
    // The Tag keeps the picture's name, which cannot be read back from the drawn image.
    b->Tag = fw::Variant(image);
    return b;
}

namespace {

// The main toolbar's items in their order: a button with its caption and picture, or a separator of a style.
struct ElementWinGen {
    // A pointer to member, so that the constructor's loop can store each created item in its own
    // field.
    fw::ToolItem* tbWinGen::*membre;
    const char* nom;
    // A function rather than a text: the caption is fetched when a bar is built, and the table can
    // stay constexpr.
    QString (*caption)();
    // Null marks a separator. Its caption is then null too and must not be called.
    const char* image;
    // Read for separators only; a row with a picture gets bouton's default style.
    int style;
};
// Positions count from 0, so ToolItem2 is at 2 and ToolItem8 at 5, as the kPosition constants say.
// ToolItem17 is at 9 here and reaches kPositionBibliotheque, 10, once the drop-down is inserted at
// 8. Moving a row means revising those constants.
constexpr ElementWinGen kElementsWinGen[] = {
    {&tbWinGen::ToolItem1, "ToolItem1", &tradMenu::Tnouveau, "ouvrirNouveau", fw::ToolStyleButton},
    {&tbWinGen::ToolItem4, "ToolItem4", nullptr, nullptr, fw::ToolStyleSeparator},
    {&tbWinGen::ToolItem2, "ToolItem2", &tradWinGen::Tmarqueur, "mMarkGris", fw::ToolStyleButton},
    {&tbWinGen::ToolItem10, "ToolItem10", nullptr, nullptr, fw::ToolStyleSeparator},
    {&tbWinGen::ToolItem3, "ToolItem3", &tradMenu::Timage, "image21", fw::ToolStyleButton},
    {&tbWinGen::ToolItem8, "ToolItem8", &tradWinGen::Tcurseur, "curseur2", fw::ToolStyleButton},
    {&tbWinGen::ToolItem19, "ToolItem19", &tradMenu::Tinterpolation, "interpo2", fw::ToolStyleButton},
    {&tbWinGen::ToolItem6, "ToolItem6", nullptr, nullptr, fw::ToolStyleSeparator},
    {&tbWinGen::ToolItem5, "ToolItem5", &tradMenu::Tnav, "timelist", fw::ToolStyleButton},
    {&tbWinGen::ToolItem17, "ToolItem17", &tradMenu::Tbiblio, "library", fw::ToolStyleButton},
    {&tbWinGen::ToolItem7, "ToolItem7", &tradMenu::Taffichage, "affichage3", fw::ToolStyleButton},
    {&tbWinGen::ToolItem15, "ToolItem15", &tradMenu::TpleinEcran, "pleinEcran", fw::ToolStyleButton},
    {&tbWinGen::ToolItem9, "ToolItem9", nullptr, nullptr, fw::ToolStyleFlexibleSpace},
};
// The view drop-down's picture (vueDeroulante), and the interpolation button's while it is off.
constexpr const char* kImageVue = "mPlan";
constexpr const char* kImageSansInterpolation = "interpo3";

}  // namespace

tbWinGen::tbWinGen()
{
    for (const ElementWinGen& e : kElementsWinGen)
        this->*e.membre = e.image ? bouton(*this, e.nom, e.caption(), e.image) : separateur(*this, e.nom, e.style);
}

std::vector<images::Demande> tbWinGen::imagesPrevues()
{
    std::vector<images::Demande> d;
    for (const ElementWinGen& e : kElementsWinGen)
        if (e.image) d.push_back({QString::fromLatin1(e.image), kTailleOutil, kTailleOutil});
    // These two have no row in the table, because the bar does not show them when it is first
    // built.
    for (const char* nom : {kImageVue, kImageSansInterpolation})
        d.push_back({QString::fromLatin1(nom), kTailleOutil, kTailleOutil});
    return d;
}

fw::ToolItem* tbWinGen::changerImage(int position, const QString& image)
{
    fw::ToolItem* ancien = Item(position);
    if (!ancien) return nullptr;
    // The member that names the old button follows it to the new one.
    fw::ToolItem** membre = nullptr;
    // Separators and the view drop-down are not in this list; for them membre stays null and only
    // the bar changes.
    for (fw::ToolItem** p : {&ToolItem1, &ToolItem2, &ToolItem3, &ToolItem8, &ToolItem19, &ToolItem5, &ToolItem17,
                             &ToolItem7, &ToolItem15})
        if (*p == ancien) membre = p;
    // Name and caption are read before Replace runs, while the old button is still in the bar.
    // Style, enabled state and help tag are not carried over: the new one is an enabled push
    // button with an empty help tag.
    fw::ToolItem& nouveau = Replace(position, boutonOutil(ancien->Name(), ancien->Caption(), image));
    if (membre) *membre = &nouveau;
    return &nouveau;
}

std::unique_ptr<fw::SearchFieldItem> champRecherche(const QString& nom)
{
    auto c = std::make_unique<fw::SearchFieldItem>(nom);
    c->setCaption(tradWinGen::Trecherche());
    c->setMaxWidth(240);
    c->setMinWidth(85);
    c->setText(QString());
    c->setCancelButton(true);
    c->setDescriptiveText(QString());
    c->setEnabled(true);
    c->setOverflowMenuItemEnabled(true);
    c->setHelpTag(QString());
    c->setSearchIcon(false);
    return c;
}

fw::ToolItem* vueDeroulante(tbWinGen& bar, bool remplacer, bool avecSonagramme)
{
    // Pass remplacer only when the drop-down is already in. On a freshly built bar position 8
    // holds ToolItem5, which would be removed instead. Without it the insertion moves ToolItem5
    // from 8 to 9.
    if (remplacer) bar.Remove(tbWinGen::kPositionVue);
    auto b = boutonOutil(QStringLiteral("ToolItem21"), tradMenu::Tplan1(), QString::fromLatin1(kImageVue),
                         fw::ToolStyleDropDown);
    auto menu = std::make_unique<fw::MenuItem>();
    menu->Append(tradWinGen::Trech3(), QStringLiteral("vueDiapositives"));
    // The charts entry is third with the sonogram and second without it, so tell the entries apart
    // by their fixed names, not by position.
    if (avecSonagramme) menu->Append(tradMenu::Tplan3(), QStringLiteral("vueSonagramme"));
    menu->Append(tradMenu::Tanalyse(), QStringLiteral("vueGraphiques"));
    b->setDropDownMenu(std::move(menu));
    return &bar.Insert(tbWinGen::kPositionVue, std::move(b));
}

tbExporter::tbExporter()
{
    ToolItem1 = bascule(*this, "ToolItem1", tradExporter::TE11(), "expIMG");
    ToolItem2 = bascule(*this, "ToolItem2", tradExporter::TE12(), "expQT");
    ToolItem3 = bascule(*this, "ToolItem3", tradExporter::TE13(), "expIpod");
    // The members' numbers do not follow the order on the bar: ToolItem5 is the fourth button and
    // ToolItem4 the fifth.
    ToolItem5 = bascule(*this, "ToolItem5", tradExporter::TE22(), "expFlash");
    ToolItem4 = bascule(*this, "ToolItem4", tradExporter::TE21(), "expTXT");
    ToolItem6 = bascule(*this, "ToolItem6", tradExporter::TE54(), "expXML");
    ToolItem7 = bascule(*this, "ToolItem7", tradExporter::TE55(), "expOM");
    // Each kind is a page of the window: one pressed, and all seven in its width.
    setExclusiveToggles(true);
    setKeepsItemsShown(true);
}

tbImage::tbImage()
{
    ToolItem1 = bascule(*this, "ToolItem1", QStringLiteral("Importer une image"), "image21");
    ToolItem2 = bascule(*this, "ToolItem2", tradWinImage::Ti21(), "imgplusieurs");
    ToolItem3 = bascule(*this, "ToolItem3", tradWinImage::Ti22(), "imgiPhoto");
    ToolItem4 = bascule(*this, "ToolItem4", tradWinImage::Ti23(), "imgPDF");
    setExclusiveToggles(true);
    setKeepsItemsShown(true);
}
