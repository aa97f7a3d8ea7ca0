// Edit menu: undo and redo, delete, copy and paste, insertions, and the windows of the edit menu.
#include "app/App.h"
#include "stores/CommandesOutils.h"
#include "functions/SupprFonctions.h"
#include "import/WinImage.h"
#include "import/musicxml/WinMusicXML.h"
#include "library/OperationsBiblio.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/objects/PostItMedia.h"
#include "mainwindow/objects/WinCalque.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/scenario/WinRapports.h"
#include "mainwindow/sonogram/WinSona.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "model/Historique.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenuWinGen.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/WindowOwner.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

using commandes::projetOuvert;

namespace {

// Pastes the clipboard's text into the text field that has the keyboard focus now; false when no editable
// field has it. A field that lost the focus gets nothing, whatever code it left in App.quiALeFocus.
bool collerDansChamp()
{
    QWidget* w = QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly()) {
        e->paste();
        return true;
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(w); e && !e->isReadOnly()) {
        e->paste();
        return true;
    }
    if (auto* e = qobject_cast<QTextEdit*>(w); e && !e->isReadOnly()) {
        e->paste();
        return true;
    }
    return false;
}

bool copieRemplie()
{
    auto rs = app().dbProjet->SQLSelect(QStringLiteral("select id from copie"));
    return rs && !rs->EOF_();
}

// An undo or a redo that tried its snapshot and failed is told, with the file and the reason (a full disk...);
// one that had no snapshot to put back does nothing, as its menu item said.
void signalerRemise(const historique::EchecRemise& echec, const QString& titre)
{
    if (echec.raison.isEmpty()) return;
    // The same failure, noted by the base's writes of the restore, is not told a second time.
    erreurs::oublierEchecNote();
    etat().messageAlert(erreurs::message(titre, QString::fromStdString(echec.fichier.string()), echec.raison),
                        QStringLiteral("(App.historique)"), 0);
}

}  // namespace

bool App::_Mannuler_Action()
{
    if (!projetOuvert()) return false;
    WinPostIt::solderHistorique();
    cycleAnno::finirSaisie();
    historique::EchecRemise echec;
    if (!historique::historiqueRetour(&echec)) signalerRemise(echec, tradErreurs::TannulationImpossible());
    WinPostIt::noteDisparue();
    return false;
}

bool App::_Mretablir_Action()
{
    if (!projetOuvert()) return false;
    WinPostIt::solderHistorique();
    cycleAnno::finirSaisie();
    historique::EchecRemise echec;
    if (!historique::historiqueRetablir(&echec)) signalerRemise(echec, tradErreurs::TretablissementImpossible());
    WinPostIt::noteDisparue();
    return false;
}

bool App::_Msupprimer_Action()
{
    if (!projetOuvert()) return false;
    // The whole selection goes as one change: one undo step at the end, whatever kinds were selected.
    const WinGen& e = WinGen::instance();
    bool supprime = false;
    if (const int id = e.curseurSelect; id > 0) supprime |= objetsTemps::supprCurseur(id, false);
    // The clicked slide is forgotten even when it no longer exists.
    if (const int id = e.diapoClic; id > 0) supprime |= objetsTemps::supprDiapo(id, false);
    if (const int id = e.marqueurClic; id > 0) supprime |= objetsTemps::supprMarqueur(id, false);
    if (const int id = e.annoSelect; id > 0) supprime |= editionAnno::supprAnno(id, false);
    if (const int id = e.fonctionSelect; id > 0) supprime |= fonctions::supprFonctions(id, false);
    if (const int id = e.postitSelect[0]; id > 0) supprime |= editionAnno::supprPostit(id, false);
    if (const int id = e.multiSelect[0]; id > 0) supprime |= medias::SupprMultimedia(id, false);
    if (supprime) addHistorique();
    return false;
}

bool App::_Mcopier_Action()
{
    if (!projetOuvert()) return false;
    const WinGen& e = WinGen::instance();
    if (!e.outilsSelectionOk) {
        if (e.annoSelect > 0) {
            editionAnno::copieAnno(e.annoSelect);
            selectionCopie[4] = 0;
        }
        return false;
    }
    // The rubber band wins over a selected annotation; the annotation buffer keeps its row.
    for (int i = 0; i < 4; ++i) selectionCopie[std::size_t(i)] = double(e.outilsSelection[std::size_t(i)]);
    selectionCopie[5] = e.facteurZoom();
    if (!sonnaAffichage) {
        selectionCopie[4] = e.diapo;
        selectionCopie[6] = 1.0;
    } else {
        selectionCopie[4] = e.SonagrammeEnCours;
        selectionCopie[6] = 2.0;
    }
    return false;
}

bool App::_Mcoller_Action()
{
    if (!projetOuvert()) return false;
    const QClipboard* c = QGuiApplication::clipboard();
    const QMimeData* m = c ? c->mimeData() : nullptr;
    if (m && m->hasText() && collerDansChamp()) return false;
    if (copieRemplie() && selectionCopie[4] == 0) editionAnno::collerAnno();
    else if (selectionCopie[4] > 0) editionAnno::collerSelection();
    return false;
}

bool App::_mSupprimer2_Action()
{
    if (!projetOuvert()) return false;
    fw::MessageDialog d;
    d.Icon = 1;
    d.Message = tradMenuWinGen::TsupprAvert();
    d.ActionButton.Caption = tradGeneral::Tsupprimer();
    d.CancelButton.Visible = true;
    d.CancelButton.Caption = tradMenuWinGen::TcouperNon();
    if (d.ShowModal() == &d.ActionButton) editionAnno::supprAnnoDiapo();
    return false;
}

bool App::_MdiapoAdd_Action()
{
    if (projetOuvert()) objetsTemps::addDiapositive(objetsTemps::tempsLecture(), 0, 0, 0, 0, 0, true);
    return false;
}

bool App::_mCurseurAdd_Action()
{
    if (projetOuvert()) objetsTemps::addCurseur(objetsTemps::tempsLecture(), -1, -1);
    return false;
}

bool App::_mCurseurRapide_Action()
{
    if (projetOuvert()) objetsTemps::aCurseurRapide();
    return false;
}

bool App::_MmarqueurAdd_Action()
{
    if (projetOuvert()) objetsTemps::addmarqueur();
    return false;
}

bool App::_addimage_Action()
{
    if (projetOuvert()) WinImage::instance().Show();
    return false;
}

bool App::_mImportMusicXML_Action()
{
    if (projetOuvert()) importMusicXML::commande();
    return false;
}

bool App::_mCalques_Action()
{
    if (projetOuvert()) WinCalque::instance().Show();
    return false;
}

bool App::_mRapport_Action()
{
    if (projetOuvert()) WinRapports::instance().Show();
    return false;
}

bool App::_mAjBiblio_Action()
{
    if (!projetOuvert()) return false;
    gen::setPagePanel1(14);
    if (const int id = WinGen::instance().annoSelect; id > 0) biblio::addLibrary(id);
    return false;
}

bool App::_mEditSona_Action()
{
    if (WinGen::isOpen()) fw::showWithin(WinSona::instance(), WinGen::instance());
    else WinSona::instance().Show();
    return false;
}

bool App::_MimportBiblio_Action()
{
    if (projetOuvert()) biblio::importBiblio();
    return false;
}
