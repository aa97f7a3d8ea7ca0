#include "model/FondsDiapos.h"

#include "stores/AppState.h"
#include "stores/ImagesGardees.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace projet {

namespace {

constexpr int kFondW = 1040;
constexpr int kFondH = 790;

std::array<std::uint8_t, 256> tableContraste(double x)
{
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) {
        const double r = 128.0 + (v - 128.0) * x;
        t[v] = static_cast<std::uint8_t>(std::clamp(fw::toInt(r), 0, 255));
    }
    return t;
}

}  // namespace

double facteurContraste(int contraste)
{
    // Every new slide stores 0: read as a factor it would turn the picture flat grey.
    return 1.0 + std::clamp(contraste, 0, 100) / 100.0;
}

std::shared_ptr<fw::Picture> changerContraste(const fw::Picture& source, double xr, double xg, double xb)
{
    std::shared_ptr<fw::Picture> p = source.Clone();
    if (xr == 1.0 && xg == 1.0 && xb == 1.0) return p;
    p->RGBSurface().Transform(tableContraste(xr), tableContraste(xg), tableContraste(xb));
    return p;
}

namespace {

constexpr const char* kColonnesFond =
    "select imageX,imageY,image,imageW,imageH,imageWo,imageHo,couleurFond,zoom,imageVisible,contraste "
    "from diapositives where id=";

// Slide id's row of what its background is drawn from; null without an open project or a row for the slide.
std::unique_ptr<fw::RecordSet> ligneFond(int idDiapo)
{
    if (!etatExiste()) return nullptr;
    AppState& a = etat();
    if (!a.dbProjet) return nullptr;
    auto rs = a.dbProjet->SQLSelect(QLatin1String(kColonnesFond) + fw::Str(idDiapo));
    if (!rs || rs->EOF_()) return nullptr;
    return rs;
}

QString cleDe(fw::RecordSet& rs, int largeurPlan, int hauteurPlan)
{
    QString cle;
    for (int c = 1; c <= 11; ++c) cle += rs.IdxField(c).StringValue() + QLatin1Char('|');
    // The picture in memory: one loaded again (an import that took its id, a reopened package) is another.
    const int image = rs.IdxField(3).IntegerValue();
    const PictureRef& source = image > 0 ? etat().image[image] : PictureRef();
    cle += QString::number(quintptr(source.get()), 16) + QLatin1Char('|');
    cle += QString::number(largeurPlan) + QLatin1Char('x') + QString::number(hauteurPlan);
    if (dict::pleinEcran()) cle += QStringLiteral("|plein");
    return cle;
}

std::shared_ptr<fw::Picture> composerDe(fw::RecordSet& rs, int largeurPlan, int hauteurPlan)
{
    AppState& a = etat();
    const double s = dict::echelleDiapo(std::min(largeurPlan / 1024.0, hauteurPlan / 768.0),
                                        dict::facteurZoom(rs.IdxField(9).IntegerValue()));
    // In full screen the background covers the presentation's canvas.
    const bool plein = dict::pleinEcran() && largeurPlan > 0 && hauteurPlan > 0;
    const int fondW = plein ? largeurPlan : kFondW, fondH = plein ? hauteurPlan : kFondH;
    const fw::Color couleur = fw::Color::FromText(rs.IdxField(8).StringValue());
    // The picture shown, with its contrast, and where it goes: the corner floored (a picture left of the slide goes
    // one more pixel left), the size truncated.
    std::shared_ptr<fw::Picture> montree;
    const int image = rs.IdxField(3).IntegerValue();
    if (image > 0 && rs.IdxField(10).BooleanValue()) {
        // A picture that did not load was named by the opening; the slide shows its colour alone.
        if (const PictureRef& source = a.image[image]) {
            const double c = facteurContraste(rs.IdxField(11).IntegerValue());
            // Factor 1 gives the same pixels: no copy of the picture then.
            montree = c == 1.0 ? source : changerContraste(*source, c, c, c);
        }
    }
    const QRect place(fw::toInt(std::floor(rs.IdxField(1).IntegerValue() * s)),
                      fw::toInt(std::floor(rs.IdxField(2).IntegerValue() * s)),
                      fw::toInt(rs.IdxField(4).IntegerValue() * s), fw::toInt(rs.IdxField(5).IntegerValue() * s));
    const int sourceW = rs.IdxField(6).IntegerValue(), sourceH = rs.IdxField(7).IntegerValue();
    // An opaque picture whose region lies within it covers every pixel of its place: the colour goes around it
    // only (a fill there would be written over at once).
    const bool couvre = montree && !montree->composite().hasAlphaChannel() && sourceW > 0 && sourceH > 0 &&
                        sourceW <= montree->Width() && sourceH <= montree->Height();
    // The slide's colour is the picture's one fill, unless it lets the white of a new picture through.
    QImage pixels(fondW, fondH, QImage::Format_RGB32);
    if (couleur.Alpha() < 255) pixels.fill(Qt::white);
    auto fond = std::make_shared<fw::Picture>(std::move(pixels));
    fw::Graphics& g = fond->Graphics();
    g.ForeColor = couleur;
    for (const QRect& r : QRegion(0, 0, fondW, fondH).subtracted(couvre ? QRegion(place) : QRegion()))
        g.FillRect(r.x(), r.y(), r.width(), r.height());
    if (montree)
        g.DrawPicture(*montree, place.x(), place.y(), place.width(), place.height(), 0, 0, sourceW, sourceH);
    return fond;
}

}  // namespace

QString cleFond(int idDiapo, int largeurPlan, int hauteurPlan)
{
    const auto rs = ligneFond(idDiapo);
    return rs ? cleDe(*rs, largeurPlan, hauteurPlan) : QString();
}

std::shared_ptr<fw::Picture> composerFond(int idDiapo, int largeurPlan, int hauteurPlan)
{
    const auto rs = ligneFond(idDiapo);
    return rs ? composerDe(*rs, largeurPlan, hauteurPlan) : nullptr;
}

std::shared_ptr<fw::Picture> composerFond(int idDiapo, int largeurPlan, int hauteurPlan, QString& cle)
{
    const auto rs = ligneFond(idDiapo);
    cle = rs ? cleDe(*rs, largeurPlan, hauteurPlan) : QString();
    return rs ? composerDe(*rs, largeurPlan, hauteurPlan) : nullptr;
}

}  // namespace projet

FondsDiapos::FondsDiapos()
    : compte_(
          "backgrounds", [this] { return entrees_.size() > 1 ? std::max<std::uint64_t>(entrees_.front().usage, 1) : 0; },
          [this] {
              if (entrees_.size() <= 1) return false;
              entrees_.erase(entrees_.begin());
              compter();
              return true;
          })
{
}

void FondsDiapos::compter() const
{
    std::size_t octets = 0;
    for (const Entree& e : entrees_)
        if (e.image) octets += std::size_t(std::max(e.image->Width(), 0)) * std::size_t(std::max(e.image->Height(), 0)) * 4;
    compte_.setBytes(octets);
}

std::shared_ptr<fw::Picture> FondsDiapos::operator[](int id) const
{
    const QSize taille = dict::taillePlan();
    // Without kept pictures every read composes from the base.
    if (!imagesGardees::actives()) {
        entrees_.clear();
        compter();
        return projet::composerFond(id, taille.width(), taille.height());
    }
    const auto it = std::find_if(entrees_.begin(), entrees_.end(), [id](const Entree& e) { return e.id == id; });
    if (it != entrees_.end()) {
        // Read again: it moves to the recent end. One drawn from anything else is made anew.
        Entree e = std::move(*it);
        entrees_.erase(it);
        if (!cleTient(e, taille)) {
            const QString avant = e.cle;
            cleLue(e, taille);
            if (e.cle != avant || e.taille != taille)
                e.image = projet::composerFond(id, taille.width(), taille.height());
        }
        if (!e.image) {
            compter();
            return nullptr;
        }
        e.taille = taille;
        e.usage = fw::PictureBudget::use();
        entrees_.push_back(std::move(e));
        compter();
        return entrees_.back().image;
    }
    Entree e;
    e.id = id;
    QString cle;
    e.image = projet::composerFond(id, taille.width(), taille.height(), cle);
    // A slide without a row keeps nothing: an id read by mistake takes no room.
    if (!e.image) return nullptr;
    cleLue(e, std::move(cle));
    e.taille = taille;
    auto image = e.image;
    garder(std::move(e));
    return image;
}

void FondsDiapos::cleLue(Entree& e, const QSize& taille) const
{
    cleLue(e, projet::cleFond(e.id, taille.width(), taille.height()));
}

void FondsDiapos::cleLue(Entree& e, QString cle) const
{
    e.cle = std::move(cle);
    e.tampon = etatExiste() && etat().dbProjet ? etat().dbProjet->WriteStamp() : 0;
    e.plein = dict::pleinEcran();
    e.idImage = 0;
    e.source = nullptr;
    if (e.tampon == 0) return;
    // The picture id as the key holds it (its third column).
    e.idImage = e.cle.section(QLatin1Char('|'), 2, 2).toInt();
    e.source = e.idImage > 0 ? etat().image[e.idImage].get() : nullptr;
}

bool FondsDiapos::cleTient(const Entree& e, const QSize& taille) const
{
    if (e.tampon == 0 || e.taille != taille || e.plein != dict::pleinEcran()) return false;
    if (!etatExiste() || !etat().dbProjet || etat().dbProjet->WriteStamp() != e.tampon) return false;
    return (e.idImage > 0 ? etat().image[e.idImage].get() : nullptr) == e.source;
}

void FondsDiapos::garder(Entree e) const
{
    e.usage = fw::PictureBudget::use();
    entrees_.push_back(std::move(e));
    if (int(entrees_.size()) > kGardes) entrees_.erase(entrees_.begin());
    compter();
}

void FondsDiapos::set(int id, std::shared_ptr<fw::Picture> image)
{
    remove(id);
    Entree e;
    e.id = id;
    e.taille = dict::taillePlan();
    cleLue(e, e.taille);
    e.image = std::move(image);
    garder(std::move(e));
}

void FondsDiapos::remove(int id)
{
    std::erase_if(entrees_, [id](const Entree& e) { return e.id == id; });
    compter();
}

void FondsDiapos::clear()
{
    entrees_.clear();
    compter();
}

bool FondsDiapos::has(int id) const
{
    return std::any_of(entrees_.begin(), entrees_.end(), [id](const Entree& e) { return e.id == id; });
}
