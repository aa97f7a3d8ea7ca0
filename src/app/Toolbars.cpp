/*
 * Builds the toolbars and their button pictures. A button goes from bouton or bascule through
 * boutonOutil, which takes its picture from imageOutil's cache, filled by dessiner. The bars own
 * their items; the ToolItem members are plain pointers to them, so replacing an item means
 * updating its member, as changerImage does.
 */
#include "app/Toolbars.h"

#include "texts/tradExporter.h"

#include "framework/ui/Menu.h"
#include "texts/tradMenu.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinImage.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A picture of the resources when one is shipped under that name, else a drawn face of the button's own
// colour: the artwork is ours to choose, the name is what the code relies on.
// The file lock's padlock, closed or open: a grey shackle over a gold body with its keyhole.
QImage cadenas(bool ferme)
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 115), 3.0));
    p.setBrush(Qt::NoBrush);
    // The shackle: closed, both legs reach the body; open, it is lifted and its right leg stands free.
    const qreal haut = ferme ? 4.0 : 1.0;
    QPainterPath anse;
    // The left leg starts at 16, just under the body's top edge at 15.5; the body is painted later
    // and covers the joint.
    anse.moveTo(9.5, 16.0);
    anse.lineTo(9.5, haut + 6.5);
    // Qt counts angles counter-clockwise from three o'clock, so starting at 180 and sweeping -180
    // goes from the left leg over the top to the right one.
    anse.arcTo(QRectF(9.5, haut, 13.0, 13.0), 180.0, -180.0);
    // Open, haut is 1 and this leg ends at 11, clear of the body at 15.5; closed, it ends at 16
    // like the left one.
    anse.lineTo(22.5, ferme ? 16.0 : haut + 10.0);
    p.drawPath(anse);
    // The underscore is needed: "or" alone is an operator word in C++.
    QLinearGradient or_(0, 15, 0, 30);
    or_.setColorAt(0.0, QColor(246, 208, 92));
    or_.setColorAt(1.0, QColor(196, 148, 34));
    p.setPen(QPen(QColor(140, 100, 20), 1.0));
    p.setBrush(or_);
    p.drawRoundedRect(QRectF(5.5, 15.5, 21.0, 15.0), 3.0, 3.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 50, 10));
    // The keyhole is a disc centred on x = 16 with a slot from 15 to 17 running down from it.
    p.drawEllipse(QPointF(16.0, 21.5), 2.3, 2.3);
    p.drawRect(QRectF(15.0, 22.0, 2.0, 5.0));
    return img;
}

// Looks for a shipped picture first, then the drawn padlock, then a generic face, so an unknown
// name still gets a picture.
QImage dessiner(const QString& nom)
{
    const QString chemin = QStringLiteral(":/toolbar/") + nom + QStringLiteral(".png");
    if (QFile::exists(chemin)) {
        QImage img(chemin);
        // A file that exists but can't be decoded falls through to the drawn faces.
        if (!img.isNull()) return img;
    }
    if (nom == QLatin1String("TB_Lock") || nom == QLatin1String("TB_Unlock")) return cadenas(nom == QLatin1String("TB_Lock"));
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The hue depends on the name alone, so a name keeps its colour from one drawing to the next.
    const uint h = qHash(nom);
    p.setBrush(QColor::fromHsv(int(h % 360), 110, 200));
    p.setPen(QColor(90, 90, 90));
    p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 6, 6);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    // Two letters can coincide: "expQT" and "expXML" both show "ex" and differ by hue.
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, nom.left(2));
    return img;
}

// Ownership passes to the bar; the pointer returned is valid only while the bar keeps the item.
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
    // The count is taken after the append, so 1 means this very button.
    if (bar.Count() == 1) b->setPushed(true);
    return b;
}

}  // namespace

QImage imageOutil(const QString& nom)
{
    // Each name is drawn once per run, fallback faces included. Callers get an implicitly shared
    // QImage, so painting on theirs leaves the cached one unchanged.
    static QHash<QString, QImage> cache;
    auto it = cache.find(nom);
    if (it == cache.end()) it = cache.insert(nom, dessiner(nom));
    return *it;
}

std::unique_ptr<fw::ToolItem> boutonOutil(const QString& nom, const QString& caption, const QString& image,
                                          int style)
{
    auto b = fw::Toolbar::makeButton(nom, caption, imageOutil(image), style);
    b->setEnabled(true);
    b->setHelpTag(QString());
    // The Tag keeps the picture's name, which the image itself can't give back.
    b->Tag = fw::Variant(image);
    return b;
}

// Items stand in the order of these calls, not of their numbers: ToolItem4 is second. changerImage
// and vueDeroulante work by position, so moving or adding a line here changes which item a
// position means.
tbWinGen::tbWinGen()
{
    ToolItem1 = bouton(*this, "ToolItem1", tradMenu::Tnouveau(), "ouvrirNouveau");
    ToolItem4 = separateur(*this, "ToolItem4");
    ToolItem2 = bouton(*this, "ToolItem2", tradWinGen::Tmarqueur(), "mMarkGris");
    ToolItem10 = separateur(*this, "ToolItem10");
    ToolItem3 = bouton(*this, "ToolItem3", tradMenu::Timage(), "image21");
    ToolItem8 = bouton(*this, "ToolItem8", tradWinGen::Tcurseur(), "curseur2");
    ToolItem19 = bouton(*this, "ToolItem19", tradMenu::Tinterpolation(), "interpo2");
    ToolItem6 = separateur(*this, "ToolItem6");
    ToolItem5 = bouton(*this, "ToolItem5", tradMenu::Tnav(), "timelist");
    ToolItem17 = bouton(*this, "ToolItem17", tradMenu::Tbiblio(), "library");
    ToolItem7 = bouton(*this, "ToolItem7", tradMenu::Taffichage(), "affichage3");
    ToolItem15 = bouton(*this, "ToolItem15", tradMenu::TpleinEcran(), "pleinEcran");
    ToolItem9 = separateur(*this, "ToolItem9", fw::ToolStyleFlexibleSpace);
}

// Swaps the button at a position for a new one with the same name and caption but another picture.
// The new one starts enabled and without help text, whatever the old one had. Returns null when no
// item is there.
fw::ToolItem* tbWinGen::changerImage(int position, const QString& image)
{
    fw::ToolItem* ancien = Item(position);
    if (!ancien) return nullptr;
    // The member that names the old button follows it to the new one.
    fw::ToolItem** membre = nullptr;
    // The search runs before Replace, while the old pointer can still be matched. For an item
    // outside this list, such as a separator, membre stays null and no member changes.
    for (fw::ToolItem** p : {&ToolItem1, &ToolItem2, &ToolItem3, &ToolItem8, &ToolItem19, &ToolItem5, &ToolItem17,
                             &ToolItem7, &ToolItem15})
        if (*p == ancien) membre = p;
    fw::ToolItem& nouveau = Replace(position, boutonOutil(ancien->Name(), ancien->Caption(), image));
    if (membre) *membre = &nouveau;
    return &nouveau;
}

// The field is returned unattached: the caller owns it until it gives it to a bar.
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
    c->setHelpTag(QString());
    return c;
}

// Puts the view drop-down at its fixed position. `remplacer` must be true when one is already
// there, otherwise a second is inserted beside it; when true, whatever item holds that position is
// removed.
fw::ToolItem* vueDeroulante(tbWinGen& bar, bool remplacer, bool avecSonagramme)
{
    if (remplacer) bar.Remove(tbWinGen::kPositionVue);
    auto b = boutonOutil(QStringLiteral("ToolItem21"), tradMenu::Tplan1(), QStringLiteral("mPlan"),
                         fw::ToolStyleDropDown);
    auto menu = std::make_unique<fw::MenuItem>();
    menu->Append(tradWinGen::Trech3(), QStringLiteral("vueDiapositives"));
    // Without this entry the graphics one moves up from third to second, so a row number alone
    // doesn't identify a view.
    if (avecSonagramme) menu->Append(tradMenu::Tplan3(), QStringLiteral("vueSonagramme"));
    menu->Append(tradMenu::Tanalyse(), QStringLiteral("vueGraphiques"));
    b->setDropDownMenu(std::move(menu));
    return &bar.Insert(tbWinGen::kPositionVue, std::move(b));
}

// The bar opens with ToolItem1 pressed, being the first appended. ToolItem5 stands before
// ToolItem4, so the numbers don't give positions.
tbExporter::tbExporter()
{
    // The pictures button's text (TE11) is not in the text tables yet: its French default stands here.
    ToolItem1 = bascule(*this, "ToolItem1", QStringLiteral("Images"), "expIMG");
    ToolItem2 = bascule(*this, "ToolItem2", tradExporter::TE12(), "expQT");
    ToolItem3 = bascule(*this, "ToolItem3", tradExporter::TE13(), "expIpod");
    ToolItem5 = bascule(*this, "ToolItem5", tradExporter::TE22(), "expFlash");
    ToolItem4 = bascule(*this, "ToolItem4", tradExporter::TE21(), "expTXT");
    ToolItem6 = bascule(*this, "ToolItem6", tradExporter::TE54(), "expXML");
    ToolItem7 = bascule(*this, "ToolItem7", tradExporter::TE55(), "expOM");
}

// Here numbers and order agree, and ToolItem1 starts pressed.
tbImage::tbImage()
{
    ToolItem1 = bascule(*this, "ToolItem1", QStringLiteral("Importer une image"), "image21");
    ToolItem2 = bascule(*this, "ToolItem2", tradWinImage::Ti21(), "imgplusieurs");
    ToolItem3 = bascule(*this, "ToolItem3", tradWinImage::Ti22(), "imgiPhoto");
    ToolItem4 = bascule(*this, "ToolItem4", tradWinImage::Ti23(), "imgPDF");
}
