#include "model/WaveformPicture.h"

#include "app/App.h"
#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/BinaryStream.h"
#include "model/Waveform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace projet {

int ligneNiveau(int level)
{
    return fw::toInt((183.0 - double(level) / 2.1277777777777778) + 25.0);
}

PictureRef dessinWaveform(fw::BinaryStream& wf, int longueurMax, const ProgressionDessinWF& progress)
{
    auto pic = std::make_shared<fw::Picture>(kLargeurWF, kHauteurWF, 32);
    fw::Graphics& g = pic->Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, kLargeurWF, kHauteurWF);
    g.ForeColor = fw::Color(150, 150, 150);
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawLine(0, kLigneCentreWF, kLargeurWF, kLigneCentreWF);

    const std::int64_t disponibles = wf.Length() / kOctetsEnregistrementWF;
    const double r = double(std::max(longueurMax, 0)) / double(kEtapesWF);
    int shown = -1;
    std::int64_t recordLu = -1;
    int ya = kLigneCentreWF, yb = kLigneCentreWF;
    for (int i = 1; i <= kEtapesWF; ++i) {
        const int percent = int(std::int64_t(i) * 100 / kEtapesWF);
        if (percent != shown && progress) {
            shown = percent;
            progress(percent);
        }
        if (disponibles == 0)
            continue;
        // Step 1 reads where the stream stands (record 0 of a fresh stream); each step then sets the next.
        if (i > 1) {
            const std::int64_t rec = std::min(std::int64_t(std::floor(double(i - 2) * r)), disponibles - 1);
            wf.setPosition(rec * kOctetsEnregistrementWF);
        }
        const std::int64_t rec = wf.Position() / kOctetsEnregistrementWF;
        if (rec != recordLu || i == 1) {
            wf.ReadInt64();  // the record number, which no reader uses
            ya = ligneNiveau(wf.ReadInt16());
            yb = ligneNiveau(wf.ReadInt16());
            recordLu = rec;
        }
        const int x = i / 4;
        if (x >= kLargeurWF)
            continue;
        g.DrawLine(x, kLigneCentreWF, x, ya);
        g.DrawLine(x, kLigneCentreWF, x, yb);
    }
    if (disponibles > 0) {
        const std::int64_t last = std::min(std::int64_t(std::floor(double(kEtapesWF - 1) * r)), disponibles - 1);
        wf.setPosition(last * kOctetsEnregistrementWF);
    }
    g.end();
    return pic;
}

PictureRef reductionWaveform(const fw::Picture& grand, int largeur)
{
    const int w = grand.Width(), h = grand.Height();
    largeur = std::max(1, largeur);
    auto small = std::make_shared<fw::Picture>(largeur, h, 32);
    const QImage src = grand.image().convertToFormat(QImage::Format_RGB32);
    QImage& dst = small->mutableImage();
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(dst.scanLine(y));
        for (int c = 0; c < largeur; ++c) {
            const int x0 = int(std::int64_t(c) * w / largeur);
            const int x1 = std::max(x0 + 1, int(std::int64_t(c + 1) * w / largeur));
            int rr = 255, gg = 255, bb = 255;
            for (int x = x0; x < x1 && x < w; ++x) {
                rr = std::min(rr, qRed(in[x]));
                gg = std::min(gg, qGreen(in[x]));
                bb = std::min(bb, qBlue(in[x]));
            }
            out[c] = qRgb(rr, gg, bb);
        }
    }
    small->touch();
    return small;
}

fw::FolderItem fichierWaveformSimple(const fw::FolderItem& package)
{
    return fw::itemInside(package, QStringLiteral("SONS/projetSon.pct"));
}

bool insererInfoFilm(fw::Database& db, const QString& valeur)
{
    fw::DatabaseRecord rec;
    rec.IntegerColumn(QStringLiteral("id")) = 98;
    rec.Column(QStringLiteral("valeur")) = valeur.isNull() ? QStringLiteral("") : valeur;
    return db.InsertRecord(QStringLiteral("info"), rec);
}

DessinWFResult dessinerPictures(const fw::FolderItem& wfFile, const fw::FolderItem& pctFile, int longueurMax,
                                const ProgressionDessinWF& progress)
{
    DessinWFResult res;
    int err = ENOENT;
    if (wfFile.IsValid())
        res.ReadFromFile = fw::BinaryStream::Open(wfFile.path(), false, &err);
    if (res.ReadFromFile) {
        res.mPicture = dessinWaveform(*res.ReadFromFile, longueurMax, progress);
    } else {
        res.errorText = QStringLiteral("%1: cannot open (%2)").arg(wfFile.AbsolutePath(), QString::fromLocal8Bit(std::strerror(err)));
        QByteArray none;
        fw::BinaryStream empty(&none);
        res.mPicture = dessinWaveform(empty, 0, progress);
    }
    res.mPictureSimple = reductionWaveform(*res.mPicture);
    const bool saved = pctFile.IsValid() && res.mPictureSimple->Save(pctFile.AbsolutePath(), QStringLiteral("PNG"));
    if (!saved && res.errorText.isEmpty())
        res.errorText = QStringLiteral("%1: cannot write").arg(pctFile.AbsolutePath());
    res.ok = res.ReadFromFile && saved;
    return res;
}

DessinWFResult dessinWF(const fw::FolderItem& package, const ProgressionDessinWF& progress)
{
    App& a = app();
    DessinWFResult res = dessinerPictures(fichierWaveform(package), fichierWaveformSimple(package), a.longueurMax, progress);
    a.ReadFromFile = res.ReadFromFile;
    a.mPicture = res.mPicture;
    a.mPictureSimple = res.mPictureSimple;
    if (!a.video && a.dbProjet && !insererInfoFilm(*a.dbProjet, QStringLiteral(""))) {
        res.ok = false;
        if (res.errorText.isEmpty())
            res.errorText = a.dbProjet->ErrorMessage();
    }
    return res;
}

}  // namespace projet
