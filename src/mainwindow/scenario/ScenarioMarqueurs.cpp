// The marker track: for each marker in the visible window a flag under the ruler, a line down through the
// tracks, the picture of its kind, and on request its date and its name, all in one colour (search, clicked or
// its own).

#include "mainwindow/scenario/PeintreScenario.h"

#include "controls/Images.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <array>

namespace scenario {

namespace {

// The kind pictures of marker types 2 to 6 (a jump, a web address, a file, a sound, a movie), at their own size.
const fw::Picture* imageType(int type)
{
    static const std::array<const char*, 5> fichiers{"smarkLien", "smarkurl", "smarkFile", "smarkSon", "smarkvideo"};
    static std::array<std::shared_ptr<fw::Picture>, 5> images;
    if (type < 2 || type > 6) return nullptr;
    auto& image = images[std::size_t(type - 2)];
    if (!image) image = images::picture(QString::fromLatin1(fichiers[std::size_t(type - 2)]));
    return image.get();
}

// Where a marker at canvas x puts its texts and pictures on the band of its texts, for marqueurs() and for what
// must leave that band free (etenduesMarqueurs): the flag's centre (20 wide), the type's picture, the date, the
// name.
int centreDrapeau(double x) { return px(x + 11); }
int gaucheImage(double x) { return px(x + 1); }
double gaucheDate(double x) { return x - 60; }
int gaucheNom(double x) { return px(x + 25); }
constexpr int kLargeurDrapeau = 20;

}  // namespace

std::vector<std::pair<double, double>> etenduesMarqueurs(Cadre& c)
{
    std::vector<std::pair<double, double>> etendues;
    const auto& boites = c.w.inspecteur;
    const bool dates = boites.CheckBox12.Value(), avecNoms = boites.CheckBox17.Value();
    for (const int id : dict::marqueurListe) {
        const dict::Record* m = dict::mProprietes.find(id);
        const double d = m ? m->real(3) : 0.0;
        if (!m || d < c.geo.t0 || d >= c.geo.t1) continue;
        const double x = c.x(d);
        double droite = centreDrapeau(x) + kLargeurDrapeau / 2;
        if (const fw::Picture* image = imageType(m->integer(6)))
            droite = std::max(droite, double(gaucheImage(x) + image->Width()));
        etendues.emplace_back(centreDrapeau(x) - kLargeurDrapeau / 2, droite);
        if (dates) {
            const double gauche = px(gaucheDate(x));
            etendues.emplace_back(gauche, gauche + c.g.StringWidth(WinGen::timeDoubleString(c.temps(x))));
        }
        if (avecNoms) {
            const double gauche = gaucheNom(x);
            etendues.emplace_back(gauche, gauche + c.g.StringWidth(m->text(2)));
        }
    }
    return etendues;
}

void marqueurs(Cadre& c)
{
    auto& forme = c.m.rectangle;
    if (!forme) forme = std::make_shared<fw::RectShape>();
    fw::RectShape& r = *forme;
    r.Fill = 100;
    r.Border = 0;
    const auto& boites = c.w.inspecteur;
    const bool dates = boites.CheckBox12.Value(), avecNoms = boites.CheckBox17.Value();

    for (std::size_t i = 0; i < dict::marqueurListe.size(); ++i) {
        const int id = dict::marqueurListe[i];
        const dict::Record* m = dict::mProprietes.find(id);
        const double d = m ? m->real(3) : 0.0;
        if (m && c.geo.t0 <= d && d < c.geo.t1) {
            fw::Color couleur;
            if (c.etat.recherche) couleur = c.couleurRecherche(QLatin1Char('m'), id, fw::Color::RGB(255, 0, 0));
            else if (c.etat.marqueurClic == m->integer(1)) couleur = c.selection;
            else couleur = (*m)[4].ColorValue();
            const double x = c.x(d);

            r.FillColor = couleur;
            r.Width = kLargeurDrapeau;
            r.Height = 15;
            c.g.DrawObject(r, centreDrapeau(x), 37);
            r.Width = 1;
            r.Height = 120;
            c.g.DrawObject(r, px(x), 90);
            if (const fw::Picture* image = imageType(m->integer(6))) c.g.DrawPicture(*image, gaucheImage(x), 30);
            if (dates) {
                c.g.ForeColor = couleur;
                c.ecrireTemps(x, gaucheDate(x), 40);
            }
            if (avecNoms) {
                c.g.ForeColor = couleur;
                c.g.DrawString(m->text(2), gaucheNom(x), 40);
            }
        }
        fw::loopYield();
    }
}

}  // namespace scenario
