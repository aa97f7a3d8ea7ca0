// The choosers of the picture import window (a picture, a folder, a PDF document) and its four previews.

#include "import/WinImage.h"

#include "stores/AppState.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinImage.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/io/SpecialFolder.h"
#include "framework/pdf/PdfDocument.h"
#include "framework/ui/Dialogs.h"

#include <QCollator>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <deque>

namespace {

// The pictures the previews showed last, by path, size and date: a preview repainting the same file does not
// decode it again, and a file changed or gone since is read anew.
QImage ouvrir(const fw::FolderItem& f)
{
    struct Entree {
        QString chemin;
        qint64 taille = -1;
        QDateTime date;
        QImage image;
    };
    // Newest decode at the front, four entries at most. A hit does not move its entry, so the one
    // dropped is the oldest decoded, not the least recently shown. The images handed out share
    // their pixels with the entry, as QImage copies do until one is modified.
    static std::deque<Entree> gardees;
    const QString chemin = f.NativePath();
    const QFileInfo info(chemin);
    if (!info.isFile()) return {};
    for (const Entree& e : gardees)
        if (e.chemin == chemin && e.taille == info.size() && e.date == info.lastModified()) return e.image;
    QImage image = importImages::lireImage(chemin);
    // A failed decode is not kept, so a file that cannot be read is tried again at each call.
    if (image.isNull()) return {};
    gardees.push_front({chemin, info.size(), info.lastModified(), image});
    if (gardees.size() > 4) gardees.pop_back();
    return image;
}

void fond(fw::Graphics& g)
{
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, g.Width(), g.Height());
}

// Drawn after the picture, which could otherwise cover the frame where it reaches the canvas edge.
void contour(fw::Graphics& g)
{
    g.ForeColor = fw::Color(175, 175, 175);
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.DrawRect(0, 0, g.Width(), g.Height());
}

// The fit rule: the region sw by sh of the picture scaled so that one side fills the canvas; placed from the
// scaled size (centreTronque false) or from the truncated drawn size.
void ajuster(fw::Graphics& g, const QImage& image, int sw, int sh, bool centreTronque)
{
    // A region under one pixel draws nothing; this also keeps s above zero for the divisions
    // below.
    if (image.isNull() || sw < 1 || sh < 1) return;
    const double W = g.Width(), H = g.Height();
    // The larger ratio wins, so the whole region stays visible: 800 by 400 on a 200 by 200 canvas
    // gives s = max(4, 2) = 4, drawn 200 by 100 at y = 50. A small picture gives s below 1 and is
    // enlarged.
    const double s = std::max(sw / W, sh / H);
    const int dw = fw::toInt(sw / s), dh = fw::toInt(sh / s);
    // The two placements can differ by a pixel. For 200 by 101 on a 100 by 100 canvas, the scaled
    // height is 50.5 and the drawn height 50: y is 24 from the first, 25 from the second.
    const int x = centreTronque ? fw::toInt((W - dw) / 2) : fw::toInt((W - sw / s) / 2);
    const int y = centreTronque ? fw::toInt((H - dh) / 2) : fw::toInt((H - sh / s) / 2);
    const fw::Picture pic(image);
    g.DrawPicture(pic, x, y, dw, dh, 0, 0, sw, sh);
}

}  // namespace

std::vector<fw::FolderItem> WinImage::listerDossier(const fw::FolderItem& dossier)
{
    std::vector<fw::FolderItem> items;
    if (!dossier.Directory()) return items;
    const int n = dossier.Count();
    items.reserve(std::size_t(std::max(0, n)));
    // Item counts from 1, while the vector counts from 0.
    for (int i = 1; i <= n; ++i) items.push_back(dossier.Item(i));
    QCollator ordre;
    // Digits compare as numbers, so "photo2" comes before "photo10".
    ordre.setNumericMode(true);
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&](const fw::FolderItem& a, const fw::FolderItem& b) {
        const int c = ordre.compare(a.Name(), b.Name());
        // Names the collator holds equal, such as two differing only by case, fall back to the
        // plain comparison, so their order does not depend on how the folder lists them.
        return c != 0 ? c < 0 : a.Name() < b.Name();
    });
    return items;
}

const std::vector<fw::FolderItem>& WinImage::listing()
{
    // The folder is read once per choice, not at each repaint. The reference returned is valid
    // until a call made after f has changed, which refills the same vector.
    if (!(listingDe_ == f)) {
        listing_ = listerDossier(f);
        listingDe_ = f;
    }
    return listing_;
}

void WinImage::PushButton1_Action()
{
    fw::OpenDialog d;
    d.InitialDirectory = fw::SpecialFolder::Desktop().path();
    d.PromptText = tradWinImage::Timage1();
    d.Title = tradWinImage::Timage2();
    const std::optional<fw::FolderItem> choisi = d.ShowModalWithin(*this);
    // f changes before the file is checked, and a cancelled dialog empties it, so the earlier
    // picture is not kept as the source.
    f = choisi ? *choisi : fw::FolderItem();
    if (!choisi) {
        PushButton3.setEnabled(false);
        Canvas1.Refresh();
        return;
    }
    if (ouvrir(f).isNull()) {
        // The reason the opening of a project gives too: a picture too large to show is said as such.
        bool tropGrande = false;
        const QString raison = erreurs::raisonImage(f, &tropGrande);
        etat().messageAlert(erreurs::message(tropGrande ? tradErreurs::TimageNonImportable() : tradWinImage::Ti26(), f,
                                             raison.isEmpty() ? tradErreurs::TpasUneImage() : raison),
                            QString(), 1);
        PushButton3.setEnabled(false);
        Canvas1.Refresh();
        return;
    }
    // Set only once the picture has decoded; Canvas1_Paint draws nothing while type is not 1.
    type = 1;
    PushButton3.setEnabled(true);
    Canvas1.Refresh();
}

void WinImage::PushButton2_Action()
{
    fw::SelectFolderDialog d;
    d.InitialDirectory = fw::SpecialFolder::Desktop().path();
    d.PromptText = tradWinImage::Timage3();
    d.Title = tradWinImage::Timage4();
    const std::optional<fw::FolderItem> choisi = d.ShowModalWithin(*this);
    // A cancelled choice leaves no folder behind, and so no start.
    f = choisi ? *choisi : fw::FolderItem();
    if (!choisi) {
        StaticText4.setText(QString());
        PushButton10.setEnabled(false);
        BevelButton3.setEnabled(false);
        BevelButton4.setEnabled(false);
        Canvas3.Refresh();
        return;
    }
    type = 2;
    num = 1;
    // Forgetting which folder was listed makes listing() read again even when the same folder is
    // chosen twice, so files added in between appear.
    listingDe_ = fw::FolderItem();
    StaticText4.setText(f.Name());
    PushButton10.setEnabled(true);
    // Provisional: Canvas3_Paint sets both arrow buttons from num and the number of items.
    BevelButton4.setEnabled(true);
    Canvas3.Refresh();
}

void WinImage::PushButton8_Action()
{
    fw::OpenDialog d;
    d.InitialDirectory = fw::SpecialFolder::Desktop().path();
    d.PromptText = tradWinImage::Tpdf();
    d.Title = tradWinImage::Ti12();
    const std::optional<fw::FolderItem> choisi = d.ShowModalWithin(*this);
    f = choisi ? *choisi : fw::FolderItem();
    bool protege = false;
    if (!choisi) {
        PushButton12.setEnabled(false);
    } else if (std::shared_ptr<fw::PdfDocument> doc = fw::PdfDocument::Open(f.NativePath(), &protege)) {
        type = 1;
        PushButton12.setEnabled(true);
        BevelButton5.setEnabled(false);
        pdf = std::move(doc);
        GroupBox5.setEnabled(true);
        // Row k of either menu stands for page k + 1; tImportPDF_Run turns the selected rows into
        // page numbers on that basis.
        PopupMenu1.DeleteAllRows();
        PopupMenu2.DeleteAllRows();
        for (int p = 1; p <= pdf->PageCount(); ++p) {
            PopupMenu1.AddRow(QString::number(p));
            PopupMenu2.AddRow(QString::number(p));
        }
        PopupMenu1.setListIndex(0);
        PopupMenu2.setListIndex(0);
        BevelButton6.setEnabled(pdf->PageCount() > 1);
        num = 1;
        Canvas4.Refresh();
    } else {
        // A PDF that asks for a password is one all the same: the user is told what it lacks.
        const QString raison = protege ? tradWinImage::TpdfProtege() : tradWinImage::Ti25();
        etat().messageAlert(erreurs::message(raison, f, QString()), QString(), 1);
        PushButton12.setEnabled(false);
    }
    // Keeps the first page of the range from lying after the last, by pulling the first menu back
    // to the row of the second.
    if (PopupMenu2.ListIndex() < PopupMenu1.ListIndex()) PopupMenu1.setListIndex(PopupMenu2.ListIndex());
}

void WinImage::Canvas1_Paint(fw::Graphics& g)
{
    fond(g);
    if (f.IsValid() && type == 1) {
        const QImage image = ouvrir(f);
        if (!image.isNull()) {
            if (RadioButton1.Value()) {
                ajuster(g, image, image.width(), image.height(), false);
            } else if (RadioButton2.Value()) {
                // The top-left piece for the counts typed; nothing while a count cannot cut the picture.
                const int c = fw::toInt(fw::Val(EditField1.Text())), r = fw::toInt(fw::Val(EditField2.Text()));
                // Divides and truncates as importerUne does for its pieces: 900 by 600 with 3 and
                // 2 shows the top-left 300 by 300. A count larger than the side gives 0, which
                // ajuster refuses.
                if (c >= 1 && r >= 1) ajuster(g, image, fw::toInt(image.width() / double(c)),
                                              fw::toInt(image.height() / double(r)), false);
            }
        }
    }
    contour(g);
}

void WinImage::Canvas2_Paint(fw::Graphics& g)
{
    fond(g);
    const QImage image = f.IsValid() ? ouvrir(f) : QImage();
    if (!image.isNull()) {
        ajuster(g, image, image.width(), image.height(), true);
        // The paint itself opens the start button: List1_Change only asks for a refresh when the
        // file exists, and the button follows whether it decodes.
        PushButton6.setEnabled(true);
    } else {
        PushButton6.setEnabled(false);
    }
}

void WinImage::Canvas3_Paint(fw::Graphics& g)
{
    fond(g);
    if (f.IsValid()) {
        const std::vector<fw::FolderItem>& items = listing();
        const int n = int(items.size());
        if (num < 1) num = 1;
        QImage image;
        // Items that do not decode are skipped forwards, and num keeps the new position: with a
        // text first and a picture second, num goes from 1 to 2. When nothing further decodes, num
        // ends at n + 1 and the canvas stays blank.
        while (num <= n) {
            image = ouvrir(items[std::size_t(num - 1)]);
            if (!image.isNull()) break;
            ++num;
        }
        if (!image.isNull()) ajuster(g, image, image.width(), image.height(), false);
        BevelButton3.setEnabled(num > 1);
        BevelButton4.setEnabled(num < n);
    }
    contour(g);
}

void WinImage::Canvas4_Paint(fw::Graphics& g)
{
    fond(g);
    if (f.IsValid() && pdf) {
        // num is shared with the folder page, so it can exceed the page count of this document; it
        // then returns to the first page.
        if (num > pdf->PageCount()) num = 1;
        if (num > 1) BevelButton5.setEnabled(true);
        if (num < 1) num = 1;
        const QSizeF box = pdf->MediaBox(num);
        const double W = g.Width(), H = g.Height();
        const int w = fw::toInt(box.width()), h = fw::toInt(box.height());
        // A page box under one point either way is not drawn, which keeps s above zero.
        if (w >= 1 && h >= 1) {
            // Same fit as ajuster, but the page is rendered directly at its drawn size, anew at
            // each paint: 600 by 800 on a 200 by 200 canvas gives s = 4 and a bitmap of 150 by
            // 200.
            const double s = std::max(w / W, h / H);
            const int dw = fw::toInt(box.width() / s), dh = fw::toInt(box.height() / s);
            // Anchored at the lower left corner, as the page's own coordinates are.
            const QImage page = pdf->Render(num, std::max(1, dw), std::max(1, dh));
            if (!page.isNull()) g.DrawPicture(fw::Picture(page), 0, g.Height() - page.height());
        }
    }
    contour(g);
}
