// The motion-path window: its frame and controls, opening and closing, the save of a path and the commands
// ("Interpolation", "+", "-", "Mouvements", the backdrop, the close box). The field and the time line are in
// WinEspaceChamp.cpp and WinEspaceTemps.cpp.

#include "import/WinEspace.h"

#include "import/WinEspaceChemin.h"

#include "stores/AppState.h"
#include "model/Historique.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "controls/Images.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinEspace.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

WinEspace::WinEspace()
{
    Layout();
    _CreateControls0();
    Event_Open = [this] { WinEspace_Open(); };
    Event_Close = [this] { WinEspace_Close(); };
}

// The old window is destroyed after the next one may have opened: the open flag is its Close's to clear.
WinEspace::~WinEspace() = default;

void WinEspace::Layout()
{
    setTitle(tradWinEspace::Tesp1());
    setBounds(60, 120, kLargeur, kHauteur);
    setResizeable(false);
    setCloseButton(false);
}

void WinEspace::_CreateControls0()
{
    const QString systeme = QStringLiteral("System");
    cEspace.setBounds(20, 55, 350, 350);
    // Its background pop-up is labelled « Fond » too: the canvas is named by what it shows.
    cEspace.setAccessibleName(tradWinEspace::TlecVueEspace());
    cEspace.setEraseBackground(true);
    cEspace.setBackdrop(images::picture(nomFond(0), 350, 350));
    cEspace.Paint = [this](fw::Graphics& g) { cEspace_Paint(g); };
    cEspace.MouseDown = [this](int x, int y) { return cEspace_MouseDown(x, y); };
    cEspace.MouseDrag = [this](int x, int y) { cEspace_MouseDrag(x, y); };
    cEspace.MouseUp = [this](int x, int y) { cEspace_MouseUp(x, y); };
    cEspace.setKeyUse(fw::Canvas::KeyUse::List);
    cEspace.ListKeyPress = [this](fw::Canvas::ListKey k) { cEspace_ListKey(k); };

    StaticText1.setBounds(20, 27, 41, 20);
    StaticText1.setText(tradWinEspace::Tesp2());
    StaticText1.setTextFont(systeme);
    StaticText1.setTextSize(11);

    // The drawn check boxes and push buttons: the system font; each raises its Action on a release inside it.
    const auto caseACocher = [&](FWCheckbox& c, int x, int w, const QString& texte, void (WinEspace::*action)()) {
        c.setBounds(x, 25, w, 20);
        c.TextFont = systeme;
        c.TextSize = 10;  // the design's 11 points of the system font, in DejaVu's width
        c.setCaption(texte);
        c.Action = [this, action] { (this->*action)(); };
    };
    const auto bouton = [&](FWPushbutton& b, int x, const QString& texte, void (WinEspace::*action)()) {
        b.setBounds(x, 414, 26, 24);
        b.TextFont = systeme;
        b.TextSize = 14;
        b.setCaption(texte);
        b.Action = [this, action] { (this->*action)(); };
    };
    caseACocher(FWCheckbox1, 272, 102, QStringLiteral("Interpolation"), &WinEspace::FWCheckbox1_Action);
    FWCheckbox1.setEnabled(false);
    bouton(BevelButton1, 20, QStringLiteral("+"), &WinEspace::BevelButton1_Action);
    BevelButton1.setAccessibleName(tradWinEspace::TlecAjouterPosition());

    Canvas1.setBounds(4, 4, 13, 13);
    Canvas1.MouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    Canvas1.Paint = [this](fw::Graphics& g) { Canvas1_Paint(g); };
    nommerFermeture(Canvas1);

    caseACocher(FWCheckbox2, 172, 94, QStringLiteral("Mouvements"), &WinEspace::FWCheckbox2_Action);

    cTemps.setBounds(52, 406, 286, 41);
    cTemps.setEraseBackground(true);
    // The keys' time line between "+" and "-", no label beside it.
    cTemps.setAccessibleName(tradInspecteur::Tposition());
    cTemps.Paint = [this](fw::Graphics& g) { cTemps_Paint(g); };
    cTemps.MouseDown = [this](int x, int y) { return cTemps_MouseDown(x, y); };
    cTemps.MouseDrag = [this](int x, int y) { cTemps_MouseDrag(x, y); };
    cTemps.MouseUp = [this](int x, int y) { cTemps_MouseUp(x, y); };
    cTemps.setKeyUse(fw::Canvas::KeyUse::List);
    cTemps.ListKeyPress = [this](fw::Canvas::ListKey k) { cTemps_ListKey(k); };

    bouton(BevelButton11, 344, QStringLiteral("-"), &WinEspace::BevelButton11_Action);
    BevelButton11.setAccessibleName(tradWinEspace::TlecSupprimerPosition());

    FWPopup1.setBounds(60, 27, 105, 20);
    FWPopup1.TextFont = systeme;
    FWPopup1.TextSize = 11;
    FWPopup1.setValues(QStringList{tradWinEspace::Tesp3(), tradWinEspace::Tesp4(), tradWinEspace::Tesp5(),
                                   tradWinEspace::Tesp6()}
                           .join(QChar(13)));
    FWPopup1.Listindex = 0;
    FWPopup1.Action = [this] { FWPopup1_Action(); };
}

QString WinEspace::nomFond(int index)
{
    if (index < 0 || index > 3) return {};
    return QStringLiteral("espace0%1").arg(index + 1);
}

namespace {

fw::Database* base() { return etatExiste() && etat().dbProjet ? etat().dbProjet.get() : nullptr; }

QString lireInfo(int ligne)
{
    fw::Database* db = base();
    auto rs = db ? db->SQLSelect(QStringLiteral("select valeur from info where id=%1").arg(ligne)) : nullptr;
    return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
}

}  // namespace

void WinEspace::WinEspace_Open()
{
    const int fond = fw::toInt(fw::Val(lireInfo(109)));
    if (const QString nom = nomFond(fond); !nom.isEmpty()) {
        FWPopup1.Listindex = fond;
        cEspace.setBackdrop(images::picture(nom, 350, 350));
        FWPopup1.Refresh();
    }
    FWCheckbox2.setActiver(fw::Variant(lireInfo(110)).BooleanValue());
    if (etatExiste()) etat().espaceAffichage = true;
    cEspace.Refresh();
}

void WinEspace::WinEspace_Close()
{
    if (etatExiste()) etat().espaceAffichage = false;
}

bool WinEspace::verrouille() { return etatExiste() && etat().editionVerrouillee(); }

int WinEspace::annoSelect() { return WinGen::isOpen() ? WinGen::instance().annoSelect : 0; }

void WinEspace::rafraichir()
{
    cEspace.Refresh();
    cTemps.Refresh();
}

void WinEspace::suivreSelection()
{
    if (clicPointTemps < 0 || annoCle_ == annoSelect()) return;
    clicPointTemps = -1;
    FWCheckbox1.setEnabled(false);
}

void WinEspace::choisirCle(int numero)
{
    clicPointTemps = numero;
    annoCle_ = numero >= 0 ? annoSelect() : 0;
}

int WinEspace::Interpolation(double t0, double t1, int a, int b, int base, double t)
{
    return espace::Interpolation(t0, t1, a, b, base, t);
}

bool WinEspace::EnrDB()
{
    const int id = annoSelect();
    if (id <= 0) return true;
    dict::Record* chemin = dict::eProprietes.find(id);
    fw::Database* db = base();
    if (!chemin || !db) return true;
    const QString tableau = espace::joindre(*chemin);
    auto rs = db->SQLSelect(QStringLiteral("select tableau from espace where id=%1").arg(id));
    const bool ligne = rs && !rs->EOF_();
    const QString avant = ligne ? rs->IdxField(1).StringValue() : QString();
    rs.reset();
    // Exact: a flag written "TRUE" for "true" is a change to save.
    if (ligne && avant == tableau) return true;

    // An annotation left without its row (an old package) gets one rather than losing the edit.
    auto st = db->Prepare(ligne ? QStringLiteral("update espace set tableau=? where id=?")
                                : QStringLiteral("insert into espace (tableau,id) values (?,?)"));
    const bool ok = st && st->SQLExecute(tableau, id) && (!ligne || db->RowsWritten(QStringLiteral("espace"))) && db->Commit();
    if (!ok) {
        const erreurs::EchecBase echec = erreurs::echecDe(*db);
        db->Rollback();
        // The model keeps what the database holds, so that what is shown is what was saved.
        if (ligne) espace::charger(*chemin, avant);
        clicPoint = -1;
        choisirCle(-1);
        FWCheckbox1.setEnabled(false);
        rafraichir();
        erreurs::signalerEchecEcriture(echec, QStringLiteral("(WinEspace.EnrDB)"), tradErreurs::TmiseAJourImpossible());
        return false;
    }
    // The model takes the path as the base keeps it (a rule of the base may have rewritten it).
    auto relu = db->SQLSelect(QStringLiteral("select tableau from espace where id=%1").arg(id));
    if (relu && !relu->EOF_() && relu->IdxField(1).StringValue() != tableau) {
        espace::charger(*chemin, relu->IdxField(1).StringValue());
        relu.reset();
        rafraichir();
    }
    historique::addHistorique();
    return true;
}

void WinEspace::FWCheckbox1_Action()
{
    suivreSelection();
    const int id = annoSelect();
    dict::Record* chemin = id > 0 ? dict::eProprietes.find(id) : nullptr;
    if (!FWCheckbox1.Enabled() || !chemin || clicPointTemps < 0 || verrouille()) return;
    const std::optional<QString> texte = espace::texte(*chemin, clicPointTemps);
    if (!texte) return;
    FWCheckbox1.setActiver(!FWCheckbox1.activer());
    chemin->setValue(clicPointTemps, espace::avecDrapeau(*texte, FWCheckbox1.activer()));
    cEspace.Refresh();
    EnrDB();
}

void WinEspace::BevelButton1_Action()
{
    suivreSelection();
    const int id = annoSelect();
    dict::Record* chemin = id > 0 ? dict::eProprietes.find(id) : nullptr;
    const dict::Record* anno = id > 0 ? dict::aProprietes.find(id) : nullptr;
    if (!chemin || !anno || !WinGen::isOpen() || verrouille()) return;
    const WinGen& g = WinGen::instance();
    double t = WinGen::SoundPlayerPosition(-1) - anno->real(8);
    if (!etat().sonnaAffichage) {
        const dict::Record* d = dict::dProprietes.find(g.diapo);
        t -= d ? d->real(6) : g.debutDiapoEnCours;
    }
    // A key before the start or past the end could be neither grabbed nor removed: it goes to the nearest end.
    const std::optional<double> borne = espace::borner(t, cTemps.Width(), anno->real(9) - anno->real(8));
    if (!borne) return;
    chemin->setValue(espace::numeroSuivant(*chemin), espace::avecTemps(espace::kCleDefaut, *borne));
    rafraichir();
    EnrDB();
}

void WinEspace::BevelButton11_Action()
{
    suivreSelection();
    const int id = annoSelect();
    dict::Record* chemin = id > 0 ? dict::eProprietes.find(id) : nullptr;
    if (!chemin || clicPointTemps < 0 || verrouille()) return;
    const std::optional<QString> texte = espace::texte(*chemin, clicPointTemps);
    if (!texte) return;
    // The first position (time 0 or earlier) and the last key stay: a path is never empty.
    if (espace::lire(clicPointTemps, *texte).t <= 0 || espace::entrees(*chemin).size() < 2) return;
    espace::retirer(*chemin, clicPointTemps);
    rafraichir();
    EnrDB();
}

void WinEspace::ecrireInfo(int ligne, const QString& valeur)
{
    fw::Database* db = base();
    if (!db) return;
    auto st = db->Prepare(QStringLiteral("update info set valeur=? where id=?"));
    if (st && st->SQLExecute(valeur, ligne) && db->Commit()) return;
    const erreurs::EchecBase echec = erreurs::echecDe(*db);
    db->Rollback();
    erreurs::signalerEchecEcriture(echec, QStringLiteral("(WinEspace.info)"), tradErreurs::TmiseAJourImpossible());
}

void WinEspace::FWCheckbox2_Action()
{
    FWCheckbox2.setActiver(!FWCheckbox2.activer());
    cEspace.Refresh();
    ecrireInfo(110, FWCheckbox2.activer() ? QStringLiteral("true") : QStringLiteral("false"));
}

void WinEspace::FWPopup1_Action()
{
    const int index = FWPopup1.Listindex;
    const QString nom = nomFond(index);
    if (nom.isEmpty()) return;
    cEspace.setBackdrop(images::picture(nom, 350, 350));
    cEspace.Refresh();
    ecrireInfo(109, QString::number(index));
}

void WinEspace::Canvas1_Paint(fw::Graphics& g) { peindreFermeture(g, Canvas1.Width(), Canvas1.Height()); }

bool WinEspace::Canvas1_MouseDown(int, int)
{
    Close();
    return false;
}
