// The start window's pictures and its page-driven backdrop, the fade-in tick and the quit button's look.
// Every picture is drawn here once for the run; nothing is read from files.

#include "startwindow/WinOpen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <future>

namespace {

using Image = std::shared_ptr<fw::Picture>;

// The page background: white, a soft band on the left where the decoration labels stand, a thin rule under
// the title. The progress pages get a deeper band (their steps stand in it). Every row is the same but the
// rule's: one row is made and copied (the start waits for this picture when it was not drawn ahead).
Image fond(bool progression)
{
    constexpr int kLargeur = 600, kHauteur = 436;
    QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
    const int largeur = progression ? 260 : 230;
    auto* rangee = reinterpret_cast<QRgb*>(image.scanLine(0));
    for (int x = 0; x < kLargeur; ++x) {
        const int v = progression ? 228 + 24 * x / largeur : 236 + 18 * x / largeur;
        rangee[x] = x < largeur ? qRgb(v, v, std::min(255, v + 8)) : qRgb(255, 255, 255);
    }
    for (int y = 1; y < kHauteur; ++y) std::memcpy(image.scanLine(y), rangee, sizeof(QRgb) * kLargeur);
    auto* regle = reinterpret_cast<QRgb*>(image.scanLine(122 - 25));
    std::fill(regle + (progression ? 260 : 249), regle + 581, qRgb(200, 205, 215));
    return std::make_shared<fw::Picture>(std::move(image));
}

// The start page's backdrop as dessinerFondAvance draws it; not valid when it was not asked for.
std::shared_future<Image>& fondAvance()
{
    static std::shared_future<Image> f;
    return f;
}

// The 48 x 48 icons of the start buttons: a sheet (new project), a film strip (new video), an open folder, an
// annotated page (ML Annotation import).
Image icone(int sorte)
{
    auto p = std::make_shared<fw::Picture>(48, 48);
    fw::Graphics& g = p->Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, 48, 48);
    switch (sorte) {
    case 1:  // a sheet with a note
        g.ForeColor = fw::Color(120, 120, 130);
        g.DrawRect(10, 4, 28, 40);
        g.ForeColor = fw::Color(40, 110, 230);
        g.FillOval(17, 28, 9, 7);
        g.FillRect(24, 12, 2, 19);
        break;
    case 2:  // an open folder
        g.ForeColor = fw::Color(230, 180, 60);
        g.FillRect(4, 12, 18, 6);
        g.FillRect(4, 16, 40, 26);
        g.ForeColor = fw::Color(200, 145, 30);
        g.DrawRect(4, 16, 40, 26);
        break;
    case 4:  // a page with a drawn frame and a cursor bar over its staves
        g.ForeColor = fw::Color(120, 120, 130);
        g.DrawRect(8, 4, 32, 40);
        g.ForeColor = fw::Color(170, 170, 180);
        for (int y = 12; y <= 34; y += 7) g.DrawLine(12, y, 35, y);
        g.ForeColor = fw::Color(210, 40, 40);
        g.PenWidth = 2;
        g.PenHeight = 2;
        g.DrawRect(14, 9, 14, 13);
        g.ForeColor = fw::Color(40, 110, 230);
        g.FillRect(31, 24, 3, 14);
        break;
    default:  // a film strip
        g.ForeColor = fw::Color(50, 50, 60);
        g.FillRect(6, 8, 36, 32);
        g.ForeColor = fw::Color(255, 255, 254);
        for (int y = 10; y < 38; y += 7) {
            g.FillRect(8, y, 4, 4);
            g.FillRect(36, y, 4, 4);
        }
        g.ForeColor = fw::Color(40, 110, 230);
        g.FillRect(15, 12, 18, 24);
        break;
    }
    p->Transparent(1);
    return p;
}

// 16 x 16 marks of the video page: accepted (green tick) and accepted with a warning (red exclamation).
Image marque(bool avertissement)
{
    auto p = std::make_shared<fw::Picture>(16, 16);
    fw::Graphics& g = p->Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, 16, 16);
    g.ForeColor = avertissement ? fw::Color(210, 40, 40) : fw::Color(50, 160, 60);
    g.FillOval(0, 0, 16, 16);
    g.ForeColor = fw::Color(255, 255, 254);
    g.PenWidth = 2;
    if (avertissement) {
        g.FillRect(7, 3, 2, 7);
        g.FillRect(7, 11, 2, 2);
    } else {
        g.DrawLine(4, 8, 7, 11);
        g.DrawLine(7, 11, 12, 4);
    }
    p->Transparent(1);
    return p;
}

}  // namespace

std::shared_ptr<fw::Picture> WinOpen::image(const QString& name)
{
    static QHash<QString, Image> gardees;
    if (auto it = gardees.constFind(name); it != gardees.constEnd()) return it.value();
    Image p;
    if (name == QLatin1String("WinOpenImage")) p = fondAvance().valid() ? fondAvance().get() : fond(false);
    else if (name == QLatin1String("WinOpenImageB")) p = fond(true);
    else if (name == QLatin1String("fichierO1")) p = icone(1);
    else if (name == QLatin1String("fichierO2")) p = icone(2);
    else if (name == QLatin1String("fichierO3")) p = icone(3);
    else if (name == QLatin1String("fichierO4")) p = icone(4);
    else if (name == QLatin1String("tickVert")) p = marque(false);
    else if (name == QLatin1String("esclamRouge")) p = marque(true);
    if (p) gardees.insert(name, p);
    return p;
}

void WinOpen::dessinerFondAvance()
{
    if (!fondAvance().valid()) fondAvance() = std::async(std::launch::async, [] { return fond(false); }).share();
}

void WinOpen::PagePanel1_Change()
{
    const int page = PagePanel1.Value();
    preparerPage(page);
    // The controls shown and hidden repaint where they lie; the rest of the window only when its picture changes.
    const auto fond = image(page > 0 && page < 3 ? QStringLiteral("WinOpenImageB") : QStringLiteral("WinOpenImage"));
    if (Backdrop() != fond) setBackdrop(fond);
    // The next visit to the video page starts without the marks of files chosen before.
    if (page == 0) {
        BevelButton15.setIcon(nullptr);
        BevelButton16.setIcon(nullptr);
    }
}

void WinOpen::apparition_Action()
{
    // Without a compositor the opacity does nothing visible and the window simply shows at once.
    if (Opacity() < 1.0) setOpacity(std::min(1.0, Opacity() + 0.025));
    else apparition.Mode = 0;
}

void BoutonQuitter::shownStateChanged()
{
    PlasticButtonClass::shownStateChanged();
    const int voulu = isEffectivelyEnabled() ? 0 : 2;
    if ((mode == 2) != (voulu == 2)) {
        mode = voulu;
        DrawButton();
    }
}
