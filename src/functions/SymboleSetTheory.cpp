// The symbol of a pitch-class set: the text lines that the project's set-theory switches ask for, then the
// pitch-class clock with the set's polygon.

#include "functions/EnsembleHauteurs.h"
#include "functions/Pochoirs.h"
#include "functions/Symboles.h"
#include "functions/TexteSymbole.h"

#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/shapes/Shapes.h"

#include <QHash>
#include <QStringList>

#include <array>

namespace dict {

std::array<bool, 8> interrupteursEnsemble()
{
    std::array<bool, 8> v = {true, false, false, true, true, false, false, true};
    if (const Record* r = fFctAvancees.find(0))
        for (int c = 2; c <= 9; ++c)
            if (r->HasKey(c) && !(*r)[c].IsNull()) v[std::size_t(c - 2)] = r->boolean(c);
    return v;
}

std::shared_ptr<fw::Picture> horlogeEnsemble(const QString& hauteurs, const fw::Color& c)
{
    static QHash<QString, std::shared_ptr<fw::Picture>> faites;
    const QString cle = hauteurs + QLatin1Char('#') + QString::number(c.ToArgb32(), 16);
    if (const auto it = faites.constFind(cle); it != faites.constEnd()) return *it;
    if (faites.size() >= 512) faites.clear();

    auto pic = std::make_shared<fw::Picture>(140, 140, 32);
    fw::Graphics& masque = pic->Mask().Graphics();
    if (const auto cadran = fonctions::pochoir(QStringLiteral("setTheory"))) masque.DrawPicture(*cadran, 0, 0);
    fw::Graphics& g = pic->Graphics();
    g.ForeColor = fw::Color(0, 0, 0);
    g.FillRect(0, 0, 140, 140);
    masque.ForeColor = fw::Color(0, 0, 0);
    masque.PenWidth = masque.PenHeight = 4;
    g.ForeColor = c;
    g.PenWidth = g.PenHeight = 4;

    // In the order of the text, closed back to the first point; parts that name no pitch class are passed over.
    std::vector<QPoint> pts;
    for (const QString& partie : hauteurs.split(QLatin1Char(','))) {
        bool ok = false;
        const int p = partie.trimmed().toInt(&ok);
        if (const auto pt = ok ? fonctions::pointHorloge(p) : std::nullopt) pts.push_back(*pt);
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const QPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        masque.DrawLine(a.x(), a.y(), b.x(), b.y());
        g.DrawLine(a.x(), a.y(), b.x(), b.y());
    }
    faites.insert(cle, pic);
    return pic;
}

fw::Group2DPtr ensembleDispose(const QString& nom, const QString& donnees, const QString& hauteurs, int opacite,
                               const fw::Color& c, const std::array<bool, 8>& v, const DispositionEnsemble& d)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const QStringList champs = donnees.split(QLatin1Char('@'));
    const auto champ = [&champs](int n) { return n <= champs.size() ? champs[n - 1] : QString(); };

    double position = 0;
    const auto ligne = [&](const QString& texte) {
        position += d.pas;
        groupe->Append(fonctions::texteSymbole(QStringLiteral("Arial"), d.taillePolice, c, opacite, texte, d.x,
                                               position + d.decalageY));
    };
    if (v[0] && !nom.isEmpty()) ligne(nom);
    if (v[1]) ligne(QStringLiteral("ECH : [") + hauteurs + QLatin1Char(']'));
    if (v[2])
        ligne(QStringLiteral("FP : ") +
              (d.formePremiere ? fonctions::textePrimeForm(fonctions::formePremiere(fonctions::lireHauteurs(hauteurs)))
                               : champ(1)));
    if (v[3]) ligne(v[4] && !champ(3).isEmpty() ? champ(2) + QStringLiteral(" | ") + champ(3) : champ(2));
    if (v[5]) ligne(QStringLiteral("SI : ") + champ(4));
    if (v[6]) ligne(QStringLiteral("VI : ") + champ(5));

    if (v[7]) {
        position += d.avantHorloge;
        auto cadran = std::make_shared<fw::PixmapShape>(horlogeEnsemble(hauteurs, c));
        cadran->X = d.x;
        cadran->Y = position + d.decalageHorloge;
        cadran->Scale = d.echelleHorloge;
        groupe->Append(cadran);
    }
    return groupe;
}

fw::Group2DPtr objetSetTheory(const QString& nom, const QString& donnees, const QString& hauteurs, int taille,
                              int opacite, const fw::Variant& couleur, int tailleTexte, int hauteurLigne)
{
    // The record's first part holds the normal form: the "FP : " line shows the prime form computed from the set.
    const double H = hauteurLigne;
    return ensembleDispose(nom, donnees, hauteurs, opacite, couleur.ColorValue(), interrupteursEnsemble(),
                           {double(tailleTexte), H, -H / 2.0, 0, 3.0 * H, -H / 2.0, double(taille) / 12.0, true});
}

}  // namespace dict
