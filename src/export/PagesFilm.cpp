// The movies' own frames: the first page, drawn from a movie page's five fields, the end page with our badge
// and the address of the program's web pages, and the remaining-time text of the progress page. Lines of text
// stand on the centre of their baseline; positions lose their fraction.

#include "export/WinExporter.h"

#include "stores/CommandesOutils.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/Shapes.h"

#include <algorithm>
#include <cmath>

// The resources live in this static library: register them before the first read.
static void registerExportPictures() { Q_INIT_RESOURCE(imagesExport); }

// ---- The first page.

void WinExporter::dessinerPage1(fw::Graphics& g, bool quicktime, int largeur, int hauteur, bool avancesFixes) const
{
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, largeur, hauteur);
    fw::Group2D groupe;
    const double W = largeur;
    // Title, author, work, composer, notes: size divisor, bold, and the advance before the line in units of
    // the fixed step (20 pixels on the preview, W / 17 on the movie).
    static const struct {
        int diviseur;
        bool gras;
        int pas;
    } lignes[] = {{17, true, 0}, {18, false, 1}, {19, true, 2}, {20, false, 1}, {24, false, 2}};
    int decalage = 0;
    int k = 0;
    for (const ChampPage1& c : champsPage1()) {
        if (c.quicktime != quicktime) continue;
        const auto& l = lignes[k++];
        const fw::EditField& e = champ(c);
        if (!aTexte(e, c)) continue;
        if (l.pas > 0) decalage = avancesFixes ? decalage + 20 * l.pas : fw::toInt(decalage + l.pas * W / 17.0);
        auto s = std::make_shared<fw::StringShape>();
        s->TextFont = QStringLiteral("Arial");
        s->TextSize = W / l.diviseur;
        s->Bold = l.gras;
        s->Italic = false;
        s->Underline = false;
        s->FillColor = fw::Color(0, 0, 0);
        s->Fill = 100;
        s->Text = e.Text();
        s->X = 0;
        s->Y = decalage;
        groupe.Append(s);
    }
    g.DrawObject(groupe, fw::toInt(W / 2.0), fw::toInt((hauteur - decalage) / 2.0));
}

std::shared_ptr<fw::Picture> WinExporter::dessinPage1(int largeur, int hauteur) const
{
    auto pic = std::make_shared<fw::Picture>(largeur, hauteur, 32);
    dessinerPage1(pic->Graphics(), true, largeur, hauteur, false);
    pic->Graphics().end();
    return pic;
}

std::shared_ptr<fw::Picture> WinExporter::dessinPage1B(int largeur, int hauteur) const
{
    auto pic = std::make_shared<fw::Picture>(largeur, hauteur, 32);
    dessinerPage1(pic->Graphics(), false, largeur, hauteur, false);
    pic->Graphics().end();
    return pic;
}

// ---- The end page.

std::shared_ptr<fw::Picture> WinExporter::badgeFin()
{
    static const bool registered = (registerExportPictures(), true);
    (void)registered;
    static std::shared_ptr<fw::Picture> badge;
    if (!badge) badge = fw::Picture::Open(QStringLiteral(":/export/realiseAvecOrvalune.png"));
    return badge;
}

std::shared_ptr<fw::Picture> WinExporter::dessinPageFin(int largeur, int hauteur)
{
    auto pic = std::make_shared<fw::Picture>(largeur, hauteur, 32);
    fw::Graphics& g = pic->Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, largeur, hauteur);
    // Half the badge's width, 64 high: very slightly flattened. Without the badge the page stays white there.
    if (const auto badge = badgeFin())
        g.DrawPicture(*badge, fw::toInt((largeur - 197) / 2.0), fw::toInt((hauteur - 64) / 2.0), 197, 64, 0, 0,
                      394, 129);
    fw::StringShape adresse(commandes::adresse(commandes::Page::PageProgramme).toString());
    adresse.TextFont = QStringLiteral("arial");
    adresse.TextSize = 12;
    adresse.Underline = true;
    adresse.FillColor = fw::Color(0, 0, 0);
    adresse.Fill = 100;
    g.DrawObject(adresse, fw::toInt(largeur / 2.0), fw::toInt(0.8 * hauteur));
    g.end();
    return pic;
}

// ---- The remaining time.

QString WinExporter::timeIntegerString(int secondes)
{
    const int s = std::max(secondes, 0);
    const int minutes = fw::toInt(std::floor(s / 60.0));
    const int reste = s - 60 * minutes;
    const auto deuxChiffres = [](int n) { return (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n); };
    return deuxChiffres(minutes) + QStringLiteral("'") + deuxChiffres(reste);
}
