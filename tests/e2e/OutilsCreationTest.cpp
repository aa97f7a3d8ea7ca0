// The road of one edit, end to end: the program starts as main starts it, a project is made through the start
// window, and each tool of the palette is pressed and its outline dropped on the slide (the picture tool with a
// file chosen in its dialog, the picture library's entry dropped as its page drops it). Each drop makes its
// annotation with all 46 columns set, in the model, shown and selected, with one undo step; the rectangle is
// then moved and resized by the mouse, one write and one step per gesture, undone and redone; the project is
// closed and opened again and holds exactly the same rows.

#include "ParcoursFixture.h"

#include "framework/core/QtPrinters.h"

#include "mainwindow/objects/CreationAnno.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/ui/DragDrop.h"

#include <QImage>

#include <map>

namespace {

using namespace orvtest;

class OutilsCreation : public Parcours {
protected:
    void TearDown() override
    {
        fw::DragItem::setDragHook(nullptr);
        Parcours::TearDown();
    }

    // A tool of the palette pressed, its outline dragged and released with the pointer at p on the plan.
    // Returns where the pointer held the outline.
    static QPoint deposerOutil(fw::BevelButton& outil, QPoint p)
    {
        WinGen& g = WinGen::instance();
        QPoint tenu(-1, -1);
        fw::DragItem::setDragHook([&](fw::DragItem& item) {
            tenu = item.hotSpot();
            return fw::deliverDrop(g.cPlan, item, p.x(), p.y());
        });
        cliquerSur(outil.widget(), QPoint(5, 5));
        fw::DragItem::setDragHook(nullptr);
        return tenu;
    }
    static void souris(QEvent::Type type, int x, int y)
    {
        orvtest::pointeur(WinGen::instance().cPlan.widget(), type, QPoint(x, y));
    }

    // Every row of a table as text, column by column, in id order.
    static QStringList lignes(const QString& table)
    {
        QStringList l;
        auto rs = base().SQLSelect(QStringLiteral("select * from %1 order by id").arg(table));
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            QStringList c;
            for (int i = 1; i <= rs->FieldCount(); ++i)
                c << (rs->IdxField(i).Value().IsNull() ? QStringLiteral("<null>") : rs->IdxField(i).StringValue());
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // One row's columns, as the model's values would read.
    static std::vector<fw::Variant> ligne(int id)
    {
        std::vector<fw::Variant> v;
        auto rs = base().SQLSelect(QStringLiteral("select * from d1 where id=%1").arg(id));
        if (!rs || rs->EOF_()) return v;
        for (int i = 1; i <= rs->FieldCount(); ++i) v.push_back(rs->IdxField(i).Value());
        return v;
    }
    // A value as this test spells it: "<null>" for none, booleans as "true" and "false".
    static QString texte(const fw::Variant& v)
    {
        if (v.IsNull()) return QStringLiteral("<null>");
        if (v.Type() == fw::Variant::TypeBoolean) return v.BooleanValue() ? QStringLiteral("true") : QStringLiteral("false");
        return v.StringValue();
    }
    static QString valeur(const QString& sql)
    {
        auto rs = base().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
};

TEST_F(OutilsCreation, EachToolDroppedMakesItsWholeAnnotationThatTheMouseEditsAndTheProjectKeeps)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Outils.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    App& a = app();
    ASSERT_EQ(g.diapo, 1);
    const double z = g.facteurZoom();
    ASSERT_GT(z, 0.0);
    const auto unites = [z](int pixels) { return fw::toInt(pixels / z); };
    const fs::path photo = scratch() / "Partition.png";
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(250, 240, 20));
        ASSERT_TRUE(image.save(q(photo), "PNG"));
    }
    ASSERT_FALSE(a.biblioImagesPict(0, 0).isEmpty()) << "the shipped picture library";
    const QSize bibliotheque = creation::tailleStockee(a.biblioImagesPictW(0, 0), a.biblioImagesPictH(0, 0));

    // What every new annotation of this slide holds, played from 0 on a sound of its own length.
    const QString fin = fw::Str(a.dureeMax), finRectangle = fw::Str(a.dureeMax - 0.1);
    std::map<int, QString> commun = {
        {3, "0"},      {8, "0"},      {13, "0"},     {14, "0"},     {15, "0"},      {17, ""},      {18, "0"},
        {19, "false"}, {20, "false"}, {21, "false"}, {22, "false"}, {23, "true"},   {24, "1"},     {25, "3"},
        {26, "0"},     {27, "0"},     {28, "false"}, {29, "0"},     {30, "0"},      {31, "0"},     {32, "0"},
        {33, ""},      {34, "0"},     {35, "0"},     {36, "false"}, {37, "false"},  {38, "false"}, {39, "false"},
        {40, "100"},   {42, "0"},     {44, "0"},     {45, "0"},     {46, ""},       {11, "&h00CC00"},
        {12, "&h000000"}, {16, "50"}, {9, fin}};
    struct Cas {
        const char* nom;
        fw::BevelButton* outil;  // null: the picture library's entry
        QPoint pointeur;
        double a, b;  // the outline's half size
        int w, h;
        std::map<int, QString> autres;  // 1-based column -> value, beyond the common ones
    };
    WinGenPalette& p = g.palette;
    const Cas cas[] = {
        {"texte", &p.BevelButton70, {200, 80}, 6.0 * 22, 20, 246, 28,
         {{2, "Texte"}, {10, "texte"}, {12, ""}, {16, "100"}, {17, "Arial"}, {18, "4"},
          {33, "Entrez votre texte ici"}}},
        {"rectangle", &p.BevelButton71, {250, 250}, 75, 50, 150, 100,
         {{2, "Rectangle"}, {10, "rectangle"}, {9, finRectangle}}},
        {"oval", &p.BevelButton72, {520, 120}, 75, 50, 150, 100, {{2, "Ovale"}, {10, "oval"}}},
        {"ligne", &p.BevelButton73, {120, 400}, 75, 50, 150, 100,
         {{2, "Ligne"}, {10, "ligne"}, {12, ""}, {13, "4"}}},
        {"liaison", &p.BevelButton74, {420, 420}, 75, 15, 150, 30,
         {{2, "Liaison"}, {10, "liaison"}, {12, ""}, {13, "4"}, {36, "true"}, {37, "true"}, {39, "true"}}},
        {"image", &p.BevelButton75, {560, 330}, 75, 75, 300, 200,
         {{2, "image"}, {10, "image"}, {11, ""}, {12, ""}, {16, "100"}, {44, "<null>"}, {45, "<null>"}, {46, "<null>"}}},
        {"imagePlus", nullptr, {40, 40}, 0, 0, bibliotheque.width(), bibliotheque.height(),
         {{2, a.biblioImagesNom(0, 0)}, {10, "imagePlus"}, {11, ""}, {12, ""}, {16, "100"}, {44, "<null>"},
          {45, "<null>"}, {46, "<null>"}}},
    };
    std::map<QString, int> ids;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const int avant = a.historiquePosition;
        const int dernier = info(base(), 21).toInt();
        QPoint tenu;
        if (c.outil) {
            if (c.outil == &p.BevelButton75) fw::DialogService::answerNext(fw::DialogAnswer::choosePath(photo));
            tenu = deposerOutil(*c.outil, c.pointeur);
            // The outline is centred on the pointer.
            EXPECT_NEAR(tenu.x(), c.a * z, 1.0);
            EXPECT_NEAR(tenu.y(), c.b * z, 1.0);
        } else {
            fw::DragItem item;
            item.setRawData(QStringLiteral("imagePlus"), "0");
            ASSERT_GE(fw::deliverDrop(g.cPlan, item, c.pointeur.x(), c.pointeur.y()), 0);
        }
        const int id = info(base(), 21).toInt();
        ASSERT_EQ(id, dernier + 1) << messages().toStdString();
        ids[QString::fromLatin1(c.nom)] = id;
        // The annotation lands where the outline's corner was released.
        const int x = unites(c.pointeur.x() - tenu.x()), y = unites(c.pointeur.y() - tenu.y());
        std::map<int, QString> attendu = commun;
        attendu[1] = QString::number(id);
        attendu[4] = QString::number(x);
        attendu[5] = QString::number(y);
        attendu[6] = QString::number(c.w);
        attendu[7] = QString::number(c.h);
        attendu[41] = QString::number(c.nom == std::string_view("texte") ? x + 264 : x + c.w);
        attendu[43] = QString::number(c.nom == std::string_view("texte") ? y + 40 : y + c.h);
        const bool image = c.autres.count(44) != 0;
        if (image) {
            attendu[27] = info(base(), 9);
            attendu[31] = QString::number(c.w);
            attendu[32] = QString::number(c.h);
            attendu[40] = QString::number(x);
        }
        for (const auto& [k, v] : c.autres) attendu[k] = v;
        const std::vector<fw::Variant> colonnes = ligne(id);
        ASSERT_EQ(colonnes.size(), 46u);
        for (int k = 1; k <= 46; ++k) {
            const fw::Variant& v = colonnes[std::size_t(k - 1)];
            if (k == 9) EXPECT_NEAR(v.DoubleValue(), fw::Val(attendu[k]), 1e-9) << "column 9";
            else EXPECT_EQ(texte(v), attendu[k]) << "column " << k;
            EXPECT_EQ(texte(dict::aProprietes[id][k]), texte(v)) << "the model holds the table's column " << k;
        }
        EXPECT_EQ(dict::aProprietes[id].integer(0), 1);
        EXPECT_EQ(valeur(QStringLiteral("select tableau from espace where id=%1").arg(id)), "175;175;0;true");
        EXPECT_NE(std::find(dict::aAffich.begin(), dict::aAffich.end(), id), dict::aAffich.end()) << "shown";
        EXPECT_EQ(g.annoSelect, id) << "selected";
        EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 1);
        EXPECT_EQ(a.historiquePosition, avant + 1) << "one undo step";
        EXPECT_FALSE(base().InTransaction());
    }
    EXPECT_EQ(valeur("select count(*) from images where fond='false'"), "2");
    // On the plan as the window shows it: the rectangle's half-transparent green and the dropped picture.
    {
        QWidget* fenetre = g.widget();
        QWidget* canvas = g.cPlan.widget();
        const QImage tout = fenetre->grab().toImage();
        const qreal r = tout.devicePixelRatio();
        const QImage vue =
            tout.copy(QRect(canvas->mapTo(fenetre, QPoint(0, 0)) * r, canvas->size() * r)).scaled(canvas->size());
        const auto centre = [&](int id) {
            const dict::Record& rec = dict::aProprietes[id];
            return vue.pixelColor(int((rec.real(4) + rec.real(6) / 2) * z), int((rec.real(5) + rec.real(7) / 2) * z));
        };
        const QColor vert = centre(ids["rectangle"]);
        EXPECT_GT(vert.green(), vert.red() + 60) << vert.name().toStdString();
        EXPECT_EQ(centre(ids["image"]), QColor(250, 240, 20));
    }

    // The rectangle, as the user sees it, moved by its body then resized by its bottom-right corner.
    const int rect = ids["rectangle"];
    const auto px = [z](double u) { return int(std::ceil(u * z)); };
    const int x0 = dict::aProprietes[rect].integer(4), y0 = dict::aProprietes[rect].integer(5);
    int avant = a.historiquePosition;
    souris(QEvent::MouseButtonPress, px(x0 + 20), px(y0 + 20));
    ASSERT_EQ(g.annoSelect, rect);
    souris(QEvent::MouseMove, px(x0 + 40), px(y0 + 30));
    souris(QEvent::MouseMove, px(x0 + 60), px(y0 + 40));
    EXPECT_EQ(dict::aProprietes[rect].integer(4), x0 + 40) << "the model follows at once";
    EXPECT_EQ(valeur(QStringLiteral("select x from d1 where id=%1").arg(rect)), QString::number(x0))
        << "the table waits for the release";
    souris(QEvent::MouseButtonRelease, px(x0 + 60), px(y0 + 40));
    ASSERT_TRUE(runUntil([&] { return g.palette.tenrAnno.mode() == 0; }));
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y||','||x2 from d1 where id=%1").arg(rect)),
              QStringLiteral("%1,%2,%3").arg(x0 + 40).arg(y0 + 20).arg(x0 + 190));
    EXPECT_EQ(a.historiquePosition, avant + 1);
    const QStringList deplace = lignes("d1");

    avant = a.historiquePosition;
    const int xr = x0 + 40 + 149, yr = y0 + 20 + 99;  // just inside the bottom-right corner
    souris(QEvent::MouseButtonPress, px(xr), px(yr));
    ASSERT_EQ(g.annoClicAngle, 3);
    souris(QEvent::MouseMove, px(xr + 50), px(yr + 30));
    souris(QEvent::MouseButtonRelease, px(xr + 50), px(yr + 30));
    ASSERT_TRUE(runUntil([&] { return g.palette.tenrAnno.mode() == 0; }));
    const int w = dict::aProprietes[rect].integer(6), h = dict::aProprietes[rect].integer(7);
    EXPECT_NEAR(w, 200, 1);
    EXPECT_NEAR(h, 130, 1);
    EXPECT_EQ(valeur(QStringLiteral("select w||','||h||','||y2 from d1 where id=%1").arg(rect)),
              QStringLiteral("%1,%2,%3").arg(w).arg(h).arg(y0 + 20 + h));
    EXPECT_EQ(a.historiquePosition, avant + 1) << "one step per gesture";
    const QStringList redimensionne = lignes("d1");

    // Undone step by step, then redone.
    choisir("Mannuler");
    EXPECT_EQ(lignes("d1"), deplace);
    choisir("Mannuler");
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y||','||w from d1 where id=%1").arg(rect)),
              QStringLiteral("%1,%2,150").arg(x0).arg(y0));
    EXPECT_EQ(dict::aProprietes[rect].integer(4), x0) << "the model is the table's again";
    choisir("Mretablir");
    choisir("Mretablir");
    EXPECT_EQ(lignes("d1"), redimensionne);
    EXPECT_EQ(dict::aProprietes[rect].integer(6), w);

    // Closed and opened again: the same rows, the same motion paths and pictures, all shown again.
    const QStringList espace = lignes("espace"), images = lignes("images");
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_NO_FATAL_FAILURE(ouvrirRecent(QStringLiteral("Outils")));
    ASSERT_NO_FATAL_FAILURE(attendreFenetrePrincipale());
    EXPECT_EQ(lignes("d1"), redimensionne);
    EXPECT_EQ(lignes("espace"), espace);
    EXPECT_EQ(lignes("images"), images);
    for (const auto& [nom, id] : ids) {
        SCOPED_TRACE(nom.toStdString());
        ASSERT_TRUE(dict::aProprietes.find(id));
        EXPECT_EQ(dict::aProprietes[id].text(10), nom);
        EXPECT_NE(std::find(dict::aAffich.begin(), dict::aAffich.end(), id), dict::aAffich.end());
        const int image = dict::aProprietes[id].integer(27);
        if (image > 0) {
            EXPECT_TRUE(app().image[image]) << "its picture read again";
        }
    }
}

}  // namespace
