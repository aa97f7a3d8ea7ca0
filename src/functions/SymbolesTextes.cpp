// The symbols drawn as lines of text: chord figures, degrees and series forms.

#include "functions/Symboles.h"
#include "functions/TexteSymbole.h"

#include "framework/core/Numbers.h"
#include "framework/shapes/Shapes.h"

#include <QStringList>

#include <array>

namespace dict {

namespace {

using fonctions::texteSymbole;

// The figures of each interval by palette code, second to ninth.
const std::array<QStringList, 7>& figures()
{
    static const std::array<QStringList, 7> t = {
        QStringList{"2", "+2"},
        QStringList{"3", "+", QStringLiteral("♯"), QStringLiteral("♯3"), QStringLiteral("♭"), "0",
                    QStringLiteral("♭3"), QStringLiteral("♮")},
        QStringList{"4", "+4", QStringLiteral("♯4"), QStringLiteral("♭4")},
        QStringList{"5", "+5", QStringLiteral("♯5"), QStringLiteral("♭5"), "@"},
        QStringList{"6", "+6", QStringLiteral("♯6"), QStringLiteral("♭6")},
        QStringList{"7", "+7", QStringLiteral("♯7"), QStringLiteral("♭7"), "A"},
        QStringList{"9", QStringLiteral("♭9")},
    };
    return t;
}

const QString kFleches[] = {QStringLiteral("↗"), QStringLiteral("↘")};

}  // namespace

QString figureAccord(int colonne, const QString& code)
{
    // Codes are whole texts "0", "1" ...: "-1", "" or "01" choose nothing.
    if (colonne < 0 || colonne >= int(figures().size())) return QString();
    const QStringList& rang = figures()[std::size_t(colonne)];
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok || n < 0 || n >= rang.size() || code != QString::number(n)) return QString();
    return rang[n];
}

QString degreDessine(QString d, bool avecFleche, bool numeralW)
{
    if (!d.startsWith(QLatin1Char('-'))) return numeralW ? d.replace(QLatin1Char('I'), QLatin1Char('W')) : d;
    QString fleche;
    if (avecFleche)
        for (const QString& f : kFleches)
            if (d.endsWith(f)) {
                fleche = f;
                d.chop(f.size());
                break;
            }
    static const QStringList barres = {"-I", "-II", "-III", "-IV", "-V", "-VI", "-VII"};
    const int i = barres.indexOf(d);
    if (i >= 0) d = QString(QChar(u'B' + i));
    return d + fleche;
}

fw::Group2DPtr accordDispose(const QString& chiffrage, int opacite, const fw::Color& c, const DispositionAccord& d)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const QStringList champs = chiffrage.split(QLatin1Char(','));
    const QString police = fonctions::policeSymboles();
    const auto signe = [](QChar s) { return s == QChar(u'♯') || s == QChar(u'♭') || s == QLatin1Char('+'); };
    double position = 0;
    // Ninth on top, second at the bottom; an interval without a figure takes no line, and the missing fields
    // of a short text choose nothing.
    for (int n = std::min<int>(6, int(champs.size()) - 1); n >= 0; --n) {
        QString fig = figureAccord(n, champs[n]);
        if (fig.isEmpty()) continue;
        position += d.pas;
        const double y = position + d.decalageY;
        if (!d.signesApart) {
            if (fig.size() != 2) fig = QStringLiteral("  ") + fig;
        } else if (fig.size() == 2 && signe(fig[0])) {
            groupe->Append(texteSymbole(police, d.taillePolice, c, opacite, fig.left(1), d.xSigne, y));
            fig = fig.right(1);
        }
        groupe->Append(texteSymbole(police, d.taillePolice, c, opacite, fig, d.xFigure, y));
    }
    return groupe;
}

fw::Group2DPtr degresDisposes(const QString& degre1, const QString& lien, const QString& degre2, int opacite,
                              const fw::Color& c, const DispositionDegres& d)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const QString police = fonctions::policeSymboles();
    const QString d1 = degreDessine(degre1, true, d.numeralW), d2 = degreDessine(degre2, false, d.numeralW);
    if (lien == QLatin1String(" de ")) {
        groupe->Append(texteSymbole(police, d.taillePolice, c, opacite, d1 + lien + d2, d.xUneLigne,
                                    double(fw::toInt(d.pasDegre)) + d.decalageY));
        return groupe;
    }
    int position = 0;
    const std::pair<const QString&, double> parties[] = {{d1, d.pasDegre}, {lien, d.pasSuite}, {d2, d.pasSuite}};
    for (const auto& [texte, pas] : parties) {
        if (texte.isEmpty()) continue;
        position = fw::toInt(position + pas);
        groupe->Append(texteSymbole(police, d.taillePolice, c, opacite, texte, d.x, double(position) + d.decalageY));
    }
    return groupe;
}

fw::Group2DPtr serieDisposee(int forme, int sens, qint64 numero, int opacite, const fw::Color& c,
                             const DispositionSerie& d)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const QString arial = QStringLiteral("Arial");
    const QString fleche = sens == 0 ? QStringLiteral("→") : sens == 1 ? QStringLiteral("←") : QString();
    groupe->Append(texteSymbole(arial, d.taillePolice, c, opacite, fleche, d.xFleche, d.yFleche));
    groupe->Append(texteSymbole(arial, d.taillePolice, c, opacite, forme == 0 ? QStringLiteral("O") : QStringLiteral("I"),
                                d.xLettre, d.yLettre));
    groupe->Append(texteSymbole(arial, 0.7 * d.taillePolice, c, opacite, numero > 0 ? QString::number(numero) : QString(),
                                d.xNumero, d.yNumero));
    return groupe;
}

// The analysis layouts: every text at x 0, the k-th line at (k - 1/2) line heights.

fw::Group2DPtr objetAccord(const QString& chiffrage, int /*taille*/, int opacite, const fw::Variant& couleur,
                           int /*valeur*/, int tailleTexte, int hauteurLigne)
{
    const double H = hauteurLigne;
    return accordDispose(chiffrage, opacite, couleur.ColorValue(), {double(tailleTexte), H, -H / 2.0, 0, false, 0});
}

fw::Group2DPtr objetDegres(const QString& degre1, const QString& lien, const QString& degre2, int /*taille*/,
                           int opacite, const fw::Variant& couleur, int tailleTexte, int hauteurLigne)
{
    const double H = hauteurLigne;
    return degresDisposes(degre1, lien, degre2, opacite, couleur.ColorValue(),
                          {double(tailleTexte), 0, H, H, -H / 2.0, 0, true});
}

fw::Group2DPtr objetSerielle(int forme, int sens, int numero, int /*taille*/, int opacite, const fw::Variant& couleur,
                             int tailleTexte, int hauteurLigne)
{
    // The record holds the note's index; the symbol shows its number.
    const double H = hauteurLigne;
    return serieDisposee(forme, sens, numero >= 0 ? qint64(numero) + 1 : 0, opacite, couleur.ColorValue(),
                         {double(tailleTexte), 0, 0.2 * H, 0, 0.8 * H, 0.6 * H, 1.1 * H});
}

}  // namespace dict
