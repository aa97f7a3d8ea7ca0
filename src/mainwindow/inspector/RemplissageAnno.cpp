// The five pages of the selected annotation filled from its row (its slide's table, or the sonogram's), with the
// controls its kind has a meaning for enabled; the pages' handlers then write that row. affBlock is held
// meanwhile, so that no handler writes.
// A control the window has none of by that name yet is passed over.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/inspector/ManipulateursAnno.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Fonts.h"
#include "framework/ui/RadioButton.h"

#include <algorithm>
#include <array>

namespace {

template <class T>
T* ctl(const WinGen& w, const char* nom)
{
    return dynamic_cast<T*>(w.control(QString::fromLatin1(nom)));
}

void activer(const WinGen& w, const char* nom, bool v)
{
    fw::Control* c = w.control(QString::fromLatin1(nom));
    if (!c) return;
    if (auto* a = dynamic_cast<AquaButton*>(c)) a->setIsEnabled(v);
    else c->setEnabled(v);
    // Wells and sliders show their state at once.
    if (dynamic_cast<SmartColorWell*>(c) || dynamic_cast<SuperSlider*>(c)) c->Refresh();
}

void texte(const WinGen& w, const char* nom, const QString& t)
{
    if (auto* e = ctl<fw::EditField>(w, nom)) e->setText(t);
}

void rang(const WinGen& w, const char* nom, int r)
{
    if (auto* m = ctl<fw::PopupMenu>(w, nom); m && r >= 0 && r < m->ListCount()) m->setListIndex(r);
}

void cocher(const WinGen& w, const char* nom, bool v)
{
    if (auto* c = ctl<fw::CheckBox>(w, nom)) c->setValue(v);
}

// Of a group of radio buttons, the one of `index` turned on (and the others off).
void choisir(const WinGen& w, const char* nom, int index)
{
    if (auto* b = dynamic_cast<fw::RadioButton*>(w.control(QString::fromLatin1(nom), index))) b->setValue(true);
}

void glisser(const WinGen& w, const char* nom, int v)
{
    if (auto* s = ctl<SuperSlider>(w, nom)) s->SetValue(v);
}

void couleur(const WinGen& w, const char* nom, const fw::Variant& v)
{
    if (auto* s = ctl<SmartColorWell>(w, nom))
        s->setColor(v.Type() == fw::Variant::TypeColor ? v.ColorValue() : fw::Color::FromText(v.StringValue()));
}

// What each kind enables: 1 on, 0 off, -1 left as it is.
struct Etats {
    const char* type;
    signed char fond, nom, couleurFond, couleurBord, origine, arrondi, rotation, bord, transparence, ongletT, ongletFleche;
};
constexpr std::array<Etats, 13> kEtats{{
    {"texte", 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0},
    {"rectangle", 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0},
    {"oval", 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0},
    {"ligne", 0, 1, 1, 1, 0, 0, 0, 1, 1, 0, 1},
    {"liaison", 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1},
    {"image", 0, 1, 0, -1, 1, 0, 1, 0, 1, 0, 0},
    {"polygone", 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0},
    {"note", 0, 0, 1, 0, -1, 0, 0, 0, 0, 0, 0},
    {"bulle", 0, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0},
    {"imagePlus", 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0},
    {"bezier", 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0},
    {"dessin", 0, 1, 0, -1, 1, 0, 0, 1, 1, 0, 0},
    {"tableau", 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0},
}};
constexpr Etats kAutre{"", 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0};

const Etats& etats(const QString& type)
{
    for (const Etats& e : kEtats)
        if (fw::textEquals(type, QString::fromLatin1(e.type))) return e;
    return kAutre;
}

void etat(const WinGen& w, std::initializer_list<const char*> noms, signed char v)
{
    if (v < 0) return;
    for (const char* n : noms) activer(w, n, v > 0);
}

// The attached function's page: its style row's colour, size and transparency, its own colour, the
// annotation's visibility. Nothing is made for a function or style row the model lacks.
void remplirFonction(WinGen& w, int f, bool visible, bool sonagramme)
{
    const dict::Record* fonction = dict::fProprietes.find(f);
    if (!fonction) return;
    const int k = fonction->integer(31);
    w.fonctionGlobaleClic = k;
    if (const dict::Record* style = dict::fFonctionGlobale.find(k)) {
        couleur(w, "SmartColorWell24", (*style)[2]);
        // The sonogram has its own size, the one its slider writes.
        glisser(w, "SuperSlider15", style->integer(sonagramme ? 9 : 7));
        const int genre = fonction->integer(3);
        const bool fixe = genre == 17 || genre == 24;
        activer(w, "SuperSlider16", !fixe);
        glisser(w, "SuperSlider16", fixe ? 100 : style->integer(8));
    }
    const bool propre = fonction->boolean(30);
    cocher(w, "CheckBox2", propre);
    couleur(w, "SmartColorWell25", (*fonction)[28]);
    activer(w, "SmartColorWell25", propre);
    cocher(w, "CheckBox60", visible);
    if (fw::Control* c = w.control(QStringLiteral("Canvas39"))) c->Refresh();
}

}  // namespace

void WinGen::AffproprAnnotations(int id)
{
    if (inspecteur.remplirApresSaisie([this, id] { AffproprAnnotations(id); })) return;
    struct Bloc {
        explicit Bloc(WinGen& w) : w(w) { w.affBlock = true; }
        ~Bloc() { w.affBlock = false; }
        WinGen& w;
    } bloc(*this);
    if (!etatExiste() || !etat().dbProjet) return;
    AppState& a = etat();
    fw::Database& db = *a.dbProjet;
    const bool sona = a.sonnaAffichage;
    // On the slides, the annotation's own slide: the current one, unless playback went on since it was chosen.
    int sienne = diapo;
    if (const dict::Record* r = dict::aProprietes.find(id); !sona && r && r->integer(0) > 0) sienne = r->integer(0);
    auto rs = db.SQLSelect(sona ? QStringLiteral("Select * from sonagramme where id =%1").arg(id)
                                : QStringLiteral("Select * from d%1 where id =%2").arg(sienne).arg(id));
    // An annotation gone: nothing to show and nothing to write.
    cycleAnno::Cible& affichee = manipulateursAnno.affichee;
    affichee = {};
    if (!rs || rs->EOF_()) return;
    affichee.sonagramme = sona;
    affichee.diapo = sona ? 0 : sienne;
    affichee.id = id;
    affichee.table = sona ? QStringLiteral("sonagramme") : QStringLiteral("d%1").arg(sienne);
    double debutDiapo = 0.0;
    if (!sona)
        if (auto d = db.SQLSelect(QStringLiteral("Select debut from diapositives where id = %1").arg(sienne)); d && !d->EOF_())
            debutDiapo = d->IdxField(1).DoubleValue();
    const auto col = [&rs](int n) { return rs->IdxField(n).Value(); };
    const QString type = col(10).StringValue();
    const bool estTexte = fw::textEquals(type, QStringLiteral("texte"));

    const int page = inspecteur.PagePanel1.Value();
    if (affNote) gen::setPagePanel1(11);
    else if (!((page == 2 && estTexte) || (page == 3 && !estTexte))) gen::setPagePanel1(1);

    texte(*this, "EditField1", col(2).StringValue());
    const Etats& e = etats(type);
    activer(*this, "CheckBox3", e.fond > 0);
    cocher(*this, "CheckBox3", e.fond > 0 && col(22).BooleanValue());

    if (estTexte || fw::textEquals(type, QStringLiteral("note"))) {
        rang(*this, "PopupMenu7", 0);
        activer(*this, "PopupMenu7", false);
        activer(*this, "PopupMenu8", false);
    } else {
        const int affichNom = col(3).IntegerValue();
        if (affichNom == 0) rang(*this, "PopupMenu7", 0);
        else if (auto* m = ctl<fw::PopupMenu>(*this, "PopupMenu7"))
            for (int r = 2; r < m->ListCount(); ++r)
                if (fw::toInt(fw::Val(m->List(r))) == affichNom) m->setListIndex(r);
        activer(*this, "PopupMenu7", true);
        rang(*this, "PopupMenu8", col(40).IntegerValue() == 0 ? 0 : 1);
        activer(*this, "PopupMenu8", true);
    }

    // The layer: the layer rows are all but the separator and the manager's row.
    fw::PopupMenu& calques = inspecteur.PopupMenu1;
    const int calque = col(24).IntegerValue();
    for (int r = 0; r <= calques.ListCount() - 3; ++r)
        if (calques.RowTag(r).IntegerValue() == calque) {
            calques.setListIndex(r);
            a.dernierCalqueSelect = calque;
            break;
        }

    texte(*this, "EditField10", QString::number(col(4).IntegerValue()));
    texte(*this, "EditField11", QString::number(col(5).IntegerValue()));
    texte(*this, "EditField8", QString::number(col(6).IntegerValue()));
    texte(*this, "EditField9", QString::number(col(7).IntegerValue()));
    activer(*this, "EditField10", !sona);
    activer(*this, "EditField8", !sona);
    texte(*this, "EditField42", timeDoubleString(debutDiapo + col(8).DoubleValue()));
    texte(*this, "EditField43", timeDoubleString(debutDiapo + col(9).DoubleValue()));

    couleur(*this, "SmartColorWell1", col(11));
    couleur(*this, "SmartColorWell2", col(12));
    glisser(*this, "SuperSlider6", col(13).IntegerValue());
    glisser(*this, "SuperSlider5", col(14).IntegerValue());
    glisser(*this, "SuperSlider7", col(16).IntegerValue());
    glisser(*this, "SuperSlider8", col(15).IntegerValue());
    if (auto* l = ctl<fw::StaticText>(*this, "StaticText6")) l->setText(manipAnno::texteRotation(col(15).IntegerValue()));

    // The font: element i of listePolice is row i - 1. A name the list lacks shows the family the slide draws
    // it in ("Arial", which new text annotations store, is drawn in Liberation Sans); row 0 when that is
    // missing too.
    const QString police = col(17).StringValue();
    auto it = std::find(listePolice.begin(), listePolice.end(), police);
    if (it == listePolice.end() && !police.isEmpty() && listePolice.size() > 1) {
        const QString dessinee = fw::drawnFamily(police);
        it = std::find_if(listePolice.begin() + 1, listePolice.end(), [&dessinee](const QString& f) {
            return fw::textEquals(fw::familyWithoutFoundry(f), dessinee);
        });
    }
    const int i = it == listePolice.end() ? 0 : int(it - listePolice.begin());
    rang(*this, "PopupMenu2", i >= 1 ? i - 1 : 0);
    rang(*this, "PopupMenu3", col(18).IntegerValue());
    cocher(*this, "CheckBox4", col(19).BooleanValue());
    cocher(*this, "CheckBox5", col(20).BooleanValue());
    cocher(*this, "CheckBox6", col(21).BooleanValue());
    texte(*this, "EditField2", col(33).StringValue());
    rang(*this, "flecheDebut", col(29).IntegerValue());
    rang(*this, "flecheFin", col(30).IntegerValue());
    rang(*this, "flecheMilieu", col(44).IntegerValue());
    cocher(*this, "coteA", col(36).BooleanValue());
    cocher(*this, "coteB", col(37).BooleanValue());
    cocher(*this, "coteC", col(38).BooleanValue());
    cocher(*this, "coteD", col(39).BooleanValue());
    // A bracket (0) or an arch (1).
    choisir(*this, "liaisonC", col(35).IntegerValue() == 1 ? 1 : 0);
    rang(*this, "orientation", col(45).IntegerValue());

    const int fonction = col(42).IntegerValue();
    if (fonction > 0) remplirFonction(*this, fonction, col(23).BooleanValue(), sona);

    etat(*this, {"SmartColorWell1"}, e.couleurFond);
    etat(*this, {"SmartColorWell2"}, e.couleurBord);
    etat(*this, {"AquaButton36"}, e.origine);
    etat(*this, {"SuperSlider5"}, e.arrondi);
    etat(*this, {"SuperSlider8"}, e.rotation);
    etat(*this, {"SuperSlider6"}, e.bord);
    etat(*this, {"SuperSlider7"}, e.transparence);
    etat(*this, {"AquaButton15", "AquaButton30", "AquaButton10"}, e.ongletT);
    etat(*this, {"AquaButton16", "AquaButton31", "AquaButton11"}, e.ongletFleche);
    if (fw::textEquals(type, QStringLiteral("ligne"))) {
        etat(*this, {"flecheDebut", "flecheFin", "flecheMilieu", "orientation"}, 1);
        etat(*this, {"coteA", "coteB", "coteC", "coteD"}, 0);
    } else if (fw::textEquals(type, QStringLiteral("liaison"))) {
        etat(*this, {"flecheDebut", "flecheFin", "flecheMilieu", "orientation"}, 0);
        etat(*this, {"coteA", "coteB", "coteC", "coteD"}, 1);
    }

    texte(*this, "EditField47", col(46).StringValue());
    const bool tempsLibre = !a.lockScenario[2];
    for (const char* n : {"EditField42", "EditField43", "UpDownArrows1", "UpDownArrows2"}) activer(*this, n, tempsLibre);
    for (const char* n : {"AquaButton18", "AquaButton23", "AquaButton28", "AquaButton33"}) activer(*this, n, fonction >= 1);
}
