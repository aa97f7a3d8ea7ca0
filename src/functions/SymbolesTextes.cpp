// The symbols drawn as lines of text: chord figures, degrees and series forms.

#include "functions/Symboles.h"
#include "functions/TexteSymbole.h"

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

fw::Group2DPtr objetAccord(const QString& chiffrage, int /*taille*/, int opacite, const fw::Variant& couleur,
                           int /*valeur*/, int tailleTexte, int hauteurLigne)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const QStringList champs = chiffrage.split(QLatin1Char(','));
    const fw::Color c = couleur.ColorValue();
    const QString police = fonctions::policeSymboles();
    int y = hauteurLigne;
    // Ninth on top, second at the bottom; an interval without a figure takes no line.
    for (int n = 6; n >= 0; --n) {
        if (n >= champs.size()) continue;  // a short text: the missing fields choose nothing
        const QString fig = figureAccord(n, champs[n]);
        if (fig.isEmpty()) continue;
        const QString texte = fig.size() == 2 ? fig : QStringLiteral("  ") + fig;
        groupe->Append(texteSymbole(police, tailleTexte, c, opacite, texte, 0, double(y) - double(hauteurLigne) / 2.0));
        y += hauteurLigne;
    }
    return groupe;
}

fw::Group2DPtr objetDegres(const QString& degre1, const QString& lien, const QString& degre2, int /*taille*/,
                           int opacite, const fw::Variant& couleur, int tailleTexte, int hauteurLigne)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const fw::Color c = couleur.ColorValue();
    const QString police = fonctions::policeSymboles();
    const QString de = QStringLiteral(" de ");
    if (lien == de) {
        const QString texte = degreDessine(degre1, true, true) + de + degreDessine(degre2, false, true);
        groupe->Append(texteSymbole(police, tailleTexte, c, opacite, texte, 0,
                                    double(hauteurLigne) - double(hauteurLigne) / 2.0));
        return groupe;
    }
    int y = 0;
    const QString lignes[] = {degre1.isEmpty() ? QString() : degreDessine(degre1, true, true), lien,
                              degre2.isEmpty() ? QString() : degreDessine(degre2, false, true)};
    for (const QString& l : lignes) {
        if (l.isEmpty()) continue;
        y += hauteurLigne;
        groupe->Append(texteSymbole(police, tailleTexte, c, opacite, l, 0, double(y) - double(hauteurLigne) / 2.0));
    }
    return groupe;
}

fw::Group2DPtr objetSerielle(int forme, int sens, int numero, int /*taille*/, int opacite, const fw::Variant& couleur,
                             int tailleTexte, int hauteurLigne)
{
    auto groupe = std::make_shared<fw::Group2D>();
    const fw::Color c = couleur.ColorValue();
    const double H = hauteurLigne, taille = tailleTexte;
    const QString arial = QStringLiteral("Arial");
    const QString fleche = sens == 0 ? QStringLiteral("→") : sens == 1 ? QStringLiteral("←") : QString();
    groupe->Append(texteSymbole(arial, taille, c, opacite, fleche, 0, 0.2 * H));
    groupe->Append(texteSymbole(arial, taille, c, opacite, forme == 0 ? QStringLiteral("O") : QStringLiteral("I"), 0,
                                0.8 * H));
    groupe->Append(texteSymbole(arial, 0.7 * taille, c, opacite,
                                numero >= 0 ? QString::number(qint64(numero) + 1) : QString(), 0.6 * H, 1.1 * H));
    return groupe;
}

}  // namespace dict
