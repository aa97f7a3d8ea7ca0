// The cursor page, the project pictures page and the link-kind buttons: their fillers and the handlers the
// pictures list owns.

#include "mainwindow/inspector/InspecteurObjets.h"

#include "stores/AppState.h"
#include "controls/Images.h"
#include "functions/OperationsFonctions.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/PagesTemps.h"
#include "mainwindow/objects/WinCalque.h"
#include "model/dict.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinGen.h"

#include "framework/core/Color.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <cmath>

// Their controls are all the inspector layout's: these pages have no rows of their own.
std::span<const WinGenInspecteur::Ligne> InspecteurObjets::disposition() { return {}; }

InspecteurObjets::InspecteurObjets(WinGen& w, WinGenInspecteur& inspecteur) : w_(w), f_(w)
{
    creer(inspecteur);
    brancher();
}

void InspecteurObjets::creer(WinGenInspecteur&)
{
    for (int i = 0; i < 2; ++i) liaisonC[std::size_t(i)] = dynamic_cast<fw::RadioButton*>(w_.control(QStringLiteral("liaisonC"), i));
}

void InspecteurObjets::brancher()
{
    WinGen& w = w_;
    if (auto* l = c<fw::ListBox>("ListBox3")) {
        l->Open = [&w] { w.listeImageDeFond(); };
        l->CellClick = [&w, l](int row, int, int, int) {
            if (row >= 0 && row < l->ListCount()) {
                // The "−" half: a picture no slide shows can be removed.
                w.inspecteur.AddRemoveButtons3.setRemoveEnabled(!pagesTemps::imageUtilisee(l->Cell(row, 1).toInt()));
                w.imageId = row;
                gen::repeindre("Canvas28");
            }
            return false;
        };
        l->CellBackgroundPaint = [l](fw::Graphics& g, int row, int col) {
            // The mark of a picture some slide shows.
            if (col != 0 || row < 0 || row >= l->ListCount() || !etatExiste() || !etat().dbProjet) return false;
            auto rs = etat().dbProjet->SQLSelect(
                QStringLiteral("select id from diapositives where image=%1 limit 1").arg(l->Cell(row, 1).toInt()));
            if (rs && !rs->EOF_()) g.DrawPicture(images::picture(QStringLiteral("ok"), 20, 20), 2, 2);
            return false;
        };
    }
    if (auto* cv = c<fw::Canvas>("Canvas28")) {
        cv->Paint = [&w, this, cv](fw::Graphics& g) {
            g.ForeColor = fw::Color(255, 255, 255);
            g.FillRect(0, 0, cv->Width(), cv->Height());
            auto* l = c<fw::ListBox>("ListBox3");
            // Both halves go with a selected row.
            w.inspecteur.AddRemoveButtons3.setEnabled(w.imageId >= 0);
            if (!l || w.imageId < 0 || w.imageId >= l->ListCount() || !etatExiste()) return;
            const int id = l->Cell(w.imageId, 1).toInt();
            const int iw = l->Cell(w.imageId, 2).toInt(), ih = l->Cell(w.imageId, 3).toInt();
            if (iw <= 0 || ih <= 0) return;
            // The whole picture in the canvas, proportions kept, decoded at that size when it is not held whole.
            const double f = std::min(double(cv->Width()) / iw, double(cv->Height()) / ih);
            const int dw = int(iw * f), dh = int(ih * f);
            const std::shared_ptr<fw::Picture> p = etat().image.dansLaTaille(id, QSize(dw, dh));
            if (!p) return;
            g.DrawPicture(p, (cv->Width() - dw) / 2, (cv->Height() - dh) / 2, dw, dh, 0, 0, p->Width(), p->Height());
        };
    }
    // The pictures list's removal is bound with the slide page (PagesTemps), which checks use and keeps undo.
}

// ---- the fillers and measures of WinGen ----

double WinGen::largeurTexte(const QString& texte, const QString& police, int taille)
{
    return fonctions::largeurTexte(texte, police, taille);
}

double WinGen::hauteurTexte(const QString& texte, const QString& police, int taille)
{
    return fonctions::hauteurTexte(texte, police, taille);
}

double WinGen::pytha(int w, int h, double angle, bool largeur)
{
    // On a circle of 628 units, folded into the first eighth of a turn (78.5 units).
    const double d = angle * 628.0 / 100.0;
    double a = 0.0;
    bool transpose = false;
    if (d <= 78.5) a = d;
    else if (d <= 157) a = 157 - d, transpose = true;
    else if (d <= 235.5) a = d - 157, transpose = true;
    else if (d <= 314) a = 314 - d;
    else if (d <= 392.5) a = d - 314;
    else if (d <= 471) a = 471 - d, transpose = true;
    else if (d <= 549.5) a = d - 471, transpose = true;
    else a = 628 - d;
    a = std::clamp(a, 0.0, 78.5);  // angles outside 0..100 fold into the same range
    const double W = w, H = h;
    const double A = std::pow(a * std::sqrt(W * W / 2.0) / 78.5, 2.0);
    const double B = std::pow(a * std::sqrt(H * H / 2.0) / 78.5, 2.0);
    const double X = std::sqrt(std::max(0.0, W * W - A)) + std::sqrt(B);
    const double Y = std::sqrt(std::max(0.0, H * H - B)) + std::sqrt(A);
    const double larg = transpose ? Y : X, haut = transpose ? X : Y;
    return largeur ? larg : haut;
}

namespace {
struct Remplissage {
    explicit Remplissage(WinGen& w) : w(w), avant(w.affBlock) { w.affBlock = true; }
    ~Remplissage() { w.affBlock = avant; }
    WinGen& w;
    bool avant;
};
}  // namespace

void WinGen::AffProprMultimedia(int id)
{
    if (inspecteur.remplirApresSaisie([this, id] { AffProprMultimedia(id); })) return;
    Remplissage bloc(*this);
    WinGenInspecteur& i = inspecteur;
    // The item selected as the page is asked for.
    const int article = multiSelect[0];
    const dict::Record* r = dict::multiProprietes.find(article);
    i.multimediaAffiche = r ? article : 0;
    if (r) {
        i.EditField51.setText(r->text(11));
        i.SmartColorWell27.setColor(fw::Color::FromText(r->text(5)));
        i.CheckBox63.setValue(r->boolean(13));
        i.SuperSlider21.SetValue(r->integer(14));
        // The item's layer becomes the one new objects take.
        remplirPopupCalques(i.PopupMenu14);
        for (int k = 0; k <= i.PopupMenu14.ListCount() - 3; ++k)
            if (i.PopupMenu14.RowTag(k).IntegerValue() == r->integer(12)) {
                i.PopupMenu14.setListIndex(k);
                etat().dernierCalqueSelect = i.PopupMenu14.RowTag(k).IntegerValue();
                break;
            }
    }
    gen::setPagePanel1(21);
}

void WinGen::remplirPopupCalques(fw::PopupMenu& m)
{
    const bool bloque = affBlock;
    affBlock = true;
    // The layer shown stays chosen, found again by its id; the first fill chooses layer 1.
    int garde = 1;
    if (m.ListCount() > 0) {
        const int r = m.ListIndex();
        garde = r >= 0 && r < m.ListCount() ? m.RowTag(r).IntegerValue() : 0;
    }
    m.DeleteAllRows();
    int choisi = 0;
    if (etatExiste() && etat().dbProjet)
        if (auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select id,nom from calques")))
            for (int n = 0; !rs->EOF_(); rs->MoveNext(), ++n) {
                const int id = rs->IdxField(1).IntegerValue();
                m.AddRow(rs->IdxField(2).StringValue());
                m.setRowTag(m.ListCount() - 1, fw::Variant(id));
                if (id == garde && garde > 0) choisi = n;
            }
    m.AddRow(QStringLiteral("-"));
    m.AddRow(tradWinGen::TmodifierCalque());
    m.setListIndex(choisi);
    affBlock = bloque;
}

int WinGen::calqueChoisi(const fw::PopupMenu& m)
{
    const int k = m.ListIndex();
    if (k < 0 || k >= m.ListCount()) return -1;
    if (k == m.ListCount() - 1) {
        WinCalque::instance().Show();
        return -1;
    }
    return m.RowTag(k).IntegerValue();
}

void WinGen::listeImageDeFond()
{
    auto* l = inspecteurObjets.c<fw::ListBox>("ListBox3");
    if (!l) return;
    l->DeleteAllRows();
    if (!etatExiste() || !etat().dbProjet) return;
    auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select * from images order by nom ASC"));
    if (!rs || rs->EOF_()) return;
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (!rs->IdxField(5).BooleanValue()) continue;
        l->AddRow(QStringLiteral("     ") + rs->IdxField(2).StringValue());
        const int r = l->ListCount() - 1;
        l->setCell(r, 1, QString::number(rs->IdxField(1).IntegerValue()));
        l->setCell(r, 2, QString::number(rs->IdxField(3).IntegerValue()));
        l->setCell(r, 3, QString::number(rs->IdxField(4).IntegerValue()));
    }
    if (l->ListCount() > 0) l->setListIndex(0);
    imageId = 0;
    gen::repeindre("Canvas28");
}
