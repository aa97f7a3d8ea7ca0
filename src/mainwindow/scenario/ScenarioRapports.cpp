// The overlays over the tracks: the duration ratios as lines at their proportion of the sound with their texts,
// the play head of an exported strip, and, while a time selection is active, its start and end triangles and
// the grey masks outside it.

#include "mainwindow/scenario/PeintreScenario.h"

#include "stores/AppState.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

#include <cmath>

namespace scenario {

std::optional<double> valeurRapport(const QString& texte)
{
    const QString phi = QStringLiteral("phi");
    const QString t = fw::InStr(texte, phi) > 0 ? fw::ReplaceAll(texte, phi, QStringLiteral("1.618033")) : texte;
    double v = 0;
    if (const int p = fw::InStr(t, QStringLiteral("/")); p > 0) {
        v = fw::Val(fw::Left(t, p - 1)) / fw::Val(fw::Mid(t, p + 1));
    } else if (fw::InStr(t, QStringLiteral(",")) > 0) {
        v = fw::Val(fw::Replace(t, QStringLiteral(","), QStringLiteral(".")));
    } else if (fw::InStr(t, QStringLiteral(".")) > 0 || fw::IsNumericText(t)) {
        // A whole number ("1", the end of the sound) reads as itself; a word has no value.
        v = fw::Val(t);
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

QString etiquetteRapport(const QString& texte) { return fw::Replace(texte, QStringLiteral("phi"), QStringLiteral("φ")); }

void rapports(Cadre& c)
{
    auto& trait = c.m.rectangle;
    if (!trait) trait = std::make_shared<fw::RectShape>();
    auto& texte = c.m.texteRapport;
    if (!texte) texte = std::make_shared<fw::StringShape>();
    texte->TextFont = QStringLiteral("arial");
    texte->TextSize = 12;
    texte->Bold = true;
    texte->Fill = 100;
    for (std::size_t i = 0; i < dict::listeRapport.size(); ++i) {
        // Given way before the record is looked up: a yield may take the record away (a delete, a closing).
        fw::loopYield();
        if (i >= dict::listeRapport.size()) break;
        const dict::Record& r = dict::rPropriete[dict::listeRapport[i]];
        const QString valeur = r.text(2);
        const std::optional<double> rapport = valeurRapport(valeur);
        if (!rapport) continue;
        const fw::Color couleur = c.etat.recherche ? fw::Color::RGB(200, 200, 200) : r[3].ColorValue();
        const int x = px(c.x(*rapport * etat().dureeMax));
        trait->Width = 1;
        trait->Height = 125;
        trait->FillColor = couleur;
        trait->Fill = 100;
        trait->Border = 0;
        c.g.DrawObject(*trait, x, 87);
        texte->Text = etiquetteRapport(valeur);
        texte->FillColor = couleur;
        c.g.DrawObject(*texte, x, 23);
    }
}

void teteExport(Cadre& c)
{
    // The whole sound over the strip's width, whatever the zoom: a movie frame shows where it stands in the piece.
    c.g.ForeColor = dict::couleurPreference(2, fw::Color::RGB(255, 0, 0));
    const double x = c.tempsLecture * c.geo.W / c.geo.dureeMax;
    c.g.FillRect(px(x), 0, 2, c.geo.H);
}

void masques(Cadre& c)
{
    Memoire& m = c.m;
    const fw::Color gris = fw::Color::RGB(175, 175, 175);
    if (!m.triangleDebut) {
        m.triangleDebut = std::make_shared<fw::FigureShape>();
        m.triangleDebut->AddLine(0, 0, 0, 25);
        m.triangleDebut->AddLine(0, 25, 15, 13);
        m.triangleDebut->AddLine(15, 13, 0, 0);
        m.triangleFin = std::make_shared<fw::FigureShape>();
        m.triangleFin->AddLine(15, 0, 15, 25);
        m.triangleFin->AddLine(15, 25, 0, 13);
        m.triangleFin->AddLine(0, 13, 15, 0);
    }
    for (fw::FigureShape* t : {m.triangleDebut.get(), m.triangleFin.get()}) {
        t->FillColor = gris;
        t->Fill = 100;
        t->Border = 0;
    }
    auto& masque = m.rectangle;
    if (!masque) masque = std::make_shared<fw::RectShape>();
    masque->FillColor = gris;
    masque->Fill = 50;
    masque->Border = 0;
    masque->Height = c.geo.H;
    const double W = c.geo.W, H = c.geo.H;

    const double xs = c.x(etat().debutFin[0]);
    c.g.DrawObject(*m.triangleDebut, px(xs), 0);
    // A mask of no width covers nothing (a selection starting at or left of the canvas's left edge).
    if (xs > 0) {
        masque->Width = xs;
        c.g.DrawObject(*masque, px(xs / 2), px(H / 2));
    }
    const double xe = c.x(etat().debutFin[1]);
    c.g.DrawObject(*m.triangleFin, px(xe - 15), 0);
    if (W - xe > 0) {
        masque->Width = W - xe;
        c.g.DrawObject(*masque, px((W - xe) / 2 + xe), px(H / 2));
    }
}

}  // namespace scenario
