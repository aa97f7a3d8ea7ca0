#include "mainwindow/objects/WinPostIt.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "stores/EcranPrincipal.h"
#include "controls/Images.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradInspecteur.h"

#include "framework/db/Database.h"
#include "framework/graphics/ClearToTransparent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Keyboard.h"

#include <QPlainTextEdit>
#include <QRegion>
#include <QScrollBar>
#include <QWidget>

namespace {

constexpr int kCote = 250;
constexpr int kBande = 20;  // the drag band along the top, with the close square at its left

}  // namespace

WinPostIt::WinPostIt() : fw::OSXWindow(fw::FrameFloating)
{
    setTitle(QString());
    setAccessibleTitle(tradInspecteur::Tpostit());
    setSize(kCote, kCote);
    setResizeable(false);
    setCloseButton(false);
    setMinimizeButton(false);
    setMaximizeButton(false);
    // Transparent wherever the note picture does not cover: set before the native window exists.
    widget()->setAttribute(Qt::WA_TranslucentBackground);
    content()->setAttribute(Qt::WA_TranslucentBackground);

    EditField1.setMultiline(true);
    EditField1.setBounds(12, 22, 226, 216);
    // The note's text, alone on its picture.
    EditField1.setAccessibleName(tradInspecteur::Tpostit());
    EditField1.setTextFont(QStringLiteral("Comic Sans MS"));
    EditField1.setBold(true);
    EditField1.setTextColor(fw::Color(0, 0, 0));
    if (QPlainTextEdit* t = EditField1.textEdit()) {
        t->setFrameShape(QFrame::NoFrame);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setTabChangesFocus(true);
        t->setAttribute(Qt::WA_MacShowFocusRect, false);
        QPalette pal = t->palette();
        pal.setColor(QPalette::Base, QColor(0xf5, 0xec, 0x8e));
        pal.setColor(QPalette::Text, Qt::black);
        t->setPalette(pal);
        t->viewport()->setAutoFillBackground(true);
    }
    EditField1.TextChange = [this] { EditField1_TextChange(); };

    MouseDown = [this](int x, int y) { return Event_MouseDown(x, y); };
    MouseDrag = [this](int, int) { Event_MouseDrag(); };
    Paint = [this](fw::Graphics& g) { Event_Paint(g); };
    Event_Close = [this] { WinPostIt_Close(); };
    WinGen::servir(*this);

    // The note picture with its mask; the window's shape is the mask's, so that it is cut out on a desktop
    // without a compositor too.
    auto face = images::picture(QStringLiteral("fenPostit"), kCote, kCote);
    auto masque = images::picture(QStringLiteral("fenPostitMask"), kCote, kCote);
    if (face && masque) {
        cgimage = std::make_shared<fw::Picture>(kCote, kCote, 32);
        cgimage->Graphics().DrawPicture(*face, 0, 0);
        cgimage->Mask().Graphics().DrawPicture(*masque, 0, 0);
        cgimage->Graphics().end();
        cgimage->Mask().Graphics().end();
        const QImage m = masque->image().scaled(kCote, kCote).convertToFormat(QImage::Format_Grayscale8);
        // Black is opaque: the window keeps each run of dark pixels, row by row.
        QRegion forme;
        for (int y = 0; y < kCote; ++y)
            for (int x = 0; x < kCote;) {
                if (qGray(m.pixel(x, y)) >= 128) {
                    ++x;
                    continue;
                }
                const int debut = x;
                while (x < kCote && qGray(m.pixel(x, y)) < 128) ++x;
                forme += QRect(debut, y, x - debut, 1);
            }
        widget()->setMask(forme);
    }
    setHideTitleBar(true);
    setOpacity(0.9);
}

QPoint WinPostIt::placement(QPoint souris, QSize ecran)
{
    const int gauche = souris.x() + 20 + 260 < ecran.width() ? souris.x() + 20 : ecran.width() - 260;
    const int haut = souris.y() + 20 + 260 < ecran.height() ? souris.y() + 20 : ecran.height() - 260;
    return {gauche, haut};
}

void WinPostIt::afficher()
{
    const bool ouverte = isOpen();
    WinPostIt& w = instance();
    const WinGen* g = gen::fenetre();
    const int id = g ? g->postitSelect[0] : 0;
    if (!ouverte) {
        const QPoint p = placement(QPoint(fw::System::MouseX(), fw::System::MouseY()),
                                   StartupHooks::tailleEcranPrincipal());
        w.setLeft(p.x());
        w.setTop(p.y());
    }
    if (!ouverte || id != w.postit_) w.charger(id);
    w.Show();
    w.activate();
    // Opened to be typed in: its text has the keyboard (a palette's background would have it otherwise).
    w.EditField1.SetFocus();
}

void WinPostIt::charger(int id)
{
    // What was typed for the note shown before is one undo step of its own.
    if (modifie_ && etatExiste()) historique::addHistorique();
    modifie_ = false;
    postit_ = id;
    affBlock = true;
    EditField1.setText(dict::nProprietes[id].text(5));
    affBlock = false;
}

void WinPostIt::noteDisparue()
{
    WinPostIt* w = fw::ImplicitInstance<WinPostIt>::peek();
    if (!w || w->isClosed()) return;
    if (!dict::nProprietes.has(w->postit_)) {
        // Nothing is owed to the history: the note is gone from the project as it now stands.
        w->modifie_ = false;
        w->Close();
        return;
    }
    const QString texte = dict::nProprietes[w->postit_].text(5);
    if (texte == w->EditField1.Text()) return;
    w->modifie_ = false;
    w->affBlock = true;
    w->EditField1.setText(texte);
    w->affBlock = false;
}

void WinPostIt::solderHistorique()
{
    WinPostIt* w = fw::ImplicitInstance<WinPostIt>::peek();
    if (!w || w->isClosed() || !w->modifie_ || !etatExiste()) return;
    w->modifie_ = false;
    historique::addHistorique();
}

void WinPostIt::EditField1_TextChange()
{
    if (affBlock || !etatExiste()) return;
    AppState& a = etat();
    const WinGen* g = gen::fenetre();
    const int id = g ? g->postitSelect[0] : 0;
    // Only the note the field shows, and only while it exists.
    if (id <= 0 || id != postit_ || !dict::nProprietes.has(id) || !a.dbProjet || a.editionVerrouillee()) return;
    fw::Database& db = *a.dbProjet;
    const QString texte = EditField1.Text();
    if (db.InTransaction()) db.Commit();
    auto st = db.Prepare(QStringLiteral("update postit set texte=? where id=%1").arg(id));
    if (!st->SQLExecute(texte) || !db.RowsWritten(QStringLiteral("postit")) || !db.Commit()) {
        erreurs::ecritureRefusee(db, QStringLiteral("WinPostIt.EditField1"));
        // The field shows what the base kept, which the model holds.
        if (isClosed() || postit_ != id || !dict::nProprietes.has(id)) return;
        affBlock = true;
        EditField1.setText(dict::nProprietes[id].text(5));
        affBlock = false;
        return;
    }
    dict::nProprietes.ref(id).setValue(5, fw::Variant(texte));
    modifie_ = true;
}

bool WinPostIt::Event_MouseDown(int x, int y)
{
    if (y < kBande && x < kBande) {
        Close();
        return false;
    }
    if (y < kBande) {
        positionSouris[0] = x;
        positionSouris[1] = y;
        return true;
    }
    positionSouris[0] = 0;
    return false;
}

void WinPostIt::Event_MouseDrag()
{
    // The event's own coordinates move with the window: the pointer's place on the screen is used.
    glisserVers(QPoint(fw::System::MouseX(), fw::System::MouseY()));
}

void WinPostIt::glisserVers(QPoint ecran)
{
    if (positionSouris[0] <= 0) return;
    setLeft(ecran.x() - positionSouris[0]);
    setTop(ecran.y() - positionSouris[1]);
}

void WinPostIt::Event_Paint(fw::Graphics& g)
{
    fw::ClearToTransparent(g, 0, 0, Width(), Height());
    if (cgimage) g.DrawPicture(*cgimage, 0, 0, Width(), Height(), 0, 0, cgimage->Width(), cgimage->Height());
}

void WinPostIt::WinPostIt_Close()
{
    // The text was written at each change; the session becomes one undo step.
    if (modifie_ && etatExiste() && etat().dbProjet) historique::addHistorique();
    modifie_ = false;
}
