// The main window's own builders of chord, degree, series and pitch-class-set symbols, its function label tab
// and its function selection outline. The analysis builders (Symboles.h) draw the same symbols from the same
// tables; these lay them out from one size, with horizontal offsets of their own.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "functions/EtiquetteFonction.h"
#include "functions/Symboles.h"
#include "functions/TexteSymbole.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/shapes/Shapes.h"

#include <QStringList>

#include <array>

namespace {

using fonctions::texteSymbole;

bool signe(QChar c) { return c == QChar(u'♯') || c == QChar(u'♭') || c == QLatin1Char('+'); }

// varA to varH of fctAvancees row 0, read from the project; a project without it shows what a new one shows.
std::array<bool, 8> interrupteursProjet()
{
    std::array<bool, 8> v = {true, false, false, true, true, false, false, true};
    if (App::exists() && app().dbProjet) {
        auto rs = app().dbProjet->SQLSelect(QStringLiteral("select * from fctAvancees where id=0"));
        if (rs && !rs->EOF_())
            for (int c = 2; c <= 9 && c <= rs->FieldCount(); ++c) v[std::size_t(c - 2)] = rs->IdxField(c).BooleanValue();
    }
    return v;
}

}  // namespace

fw::Group2DPtr WinGen::objetAccord(const QString& chiffrage, int taille, int opacite, const fw::Variant& couleur,
                                   int largeur)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const QStringList codes = chiffrage.split(QLatin1Char(','));
    const fw::Color c = couleur.ColorValue();
    const QString police = fonctions::policeSymboles();
    const double unite = largeur == 2 ? taille : taille / 2;
    double y = 0;
    for (int n = std::min<int>(6, int(codes.size()) - 1); n >= 0; --n) {
        QString fig = dict::figureAccord(n, codes[n]);
        if (fig.isEmpty()) continue;
        y += taille;
        if (fig.size() == 2 && signe(fig[0])) {
            groupe->Append(texteSymbole(police, taille, c, opacite, fig.left(1), 0.6 * unite, y));
            fig = fig.right(1);
        }
        groupe->Append(texteSymbole(police, taille, c, opacite, fig, 1.4 * unite, y));
    }
    return groupe;
}

fw::Group2DPtr WinGen::objetDegre(const QString& degre, const QString& lien, const QString& degre2, int taille,
                                  int opacite, const fw::Variant& couleur)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const fw::Color c = couleur.ColorValue();
    const QString police = fonctions::policeSymboles();
    const QString d1 = dict::degreDessine(degre, true, false), d2 = dict::degreDessine(degre2, false, false);
    if (lien == QLatin1String(" de ")) {
        groupe->Append(texteSymbole(police, taille, c, opacite, d1 + lien + d2, taille, taille));
        return groupe;
    }
    const double x = 1.4 * (taille / 2);
    int y = 0;
    if (!degre.isEmpty()) {
        y += taille;
        groupe->Append(texteSymbole(police, taille, c, opacite, d1, x, y));
    }
    for (const QString& t : {lien, d2}) {
        if (t.isEmpty()) continue;
        y = fw::toInt(y + 0.7 * taille);
        groupe->Append(texteSymbole(police, taille, c, opacite, t, x, y));
    }
    return groupe;
}

fw::Group2DPtr WinGen::objetSerielle(int sens, int forme, int numero, int taille, int opacite,
                                     const fw::Variant& couleur)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const fw::Color c = couleur.ColorValue();
    const QString arial = QStringLiteral("Arial");
    const double t = taille;
    const QString fleche = sens == 0 ? QStringLiteral("→") : sens == 1 ? QStringLiteral("←") : QString();
    groupe->Append(texteSymbole(arial, t, c, opacite, fleche, t, 0.9 * t));
    groupe->Append(texteSymbole(arial, t, c, opacite, forme == 0 ? QStringLiteral("O") : QStringLiteral("I"), t, 1.6 * t));
    groupe->Append(texteSymbole(arial, 0.7 * t, c, opacite, numero > 0 ? QString::number(numero) : QString(), 1.7 * t,
                                1.9 * t));
    return groupe;
}

fw::Group2DPtr WinGen::objetSetTheory(const QString& nom, const QString& donnees, const QString& hauteurs, int taille,
                                      int opacite, const fw::Variant& couleur)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const std::array<bool, 8> v = interrupteursProjet();
    const QStringList parties = donnees.split(QLatin1Char('@'));
    const auto partie = [&parties](int n) { return n <= parties.size() ? parties[n - 1] : QString(); };
    const fw::Color c = couleur.ColorValue();
    const double x = 2.0 * taille;
    double p = 0;
    const auto ligne = [&](const QString& texte) {
        p += taille;
        groupe->Append(texteSymbole(QStringLiteral("Arial"), taille, c, opacite, texte, x, p));
    };
    if (v[0] && !nom.isEmpty()) ligne(nom);
    if (v[1]) ligne(QStringLiteral("ECH : [") + hauteurs + QLatin1Char(']'));
    if (v[2]) ligne(QStringLiteral("FP : ") + partie(1));
    if (v[3]) ligne(v[4] && !partie(3).isEmpty() ? partie(2) + QStringLiteral(" | ") + partie(3) : partie(2));
    if (v[5]) ligne(QStringLiteral("SI : ") + partie(4));
    if (v[6]) ligne(QStringLiteral("VI : ") + partie(5));
    if (v[7]) {
        auto cadran = std::make_shared<fw::PixmapShape>(dict::horlogeEnsemble(hauteurs, c));
        cadran->X = x;
        cadran->Y = p + 70.0 * taille / 22.0;
        cadran->Scale = taille / 22.0;
        groupe->Append(cadran);
    }
    return groupe;
}

fw::Group2DPtr WinGen::etiquetteFonctions(bool selectionnee) { return fonctions::etiquetteFonctions(selectionnee); }

fw::Group2DPtr WinGen::dessinFonctionselection(int largeur, int hauteur) const
{
    auto groupe = std::make_shared<fw::Group2D>();
    auto r = std::make_shared<fw::RoundRectShape>();
    r->Width = largeur;
    r->Height = hauteur;
    r->BorderColor = dict::couleurSelection();
    r->BorderWidth = 3;
    r->Fill = 0;
    r->Border = 100;
    r->CornerHeight = 4;
    r->CornerWidth = 4;
    r->Scale = inspecteurFonction.SuperSlider11.value / 15.0;
    groupe->Append(r);
    return groupe;
}
