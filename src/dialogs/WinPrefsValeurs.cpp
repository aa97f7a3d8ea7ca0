// Loading the dialog's controls from the pref rows, the checks while it is open, and saving.

#include "dialogs/WinPrefs.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/PreferencesSave.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"

namespace {

bool coche(const QString& texte) { return fw::textEquals(texte, QStringLiteral("true")); }

// Row 4 shows the video unless it says "false": a missing or odd text keeps the video.
bool cocheSaufFaux(const QString& texte)
{
    return coche(texte) || !fw::textEquals(texte, QStringLiteral("false"));
}

// The range check of a transparency field: below 0 gives "0", above 100 gives "100"; empty stays empty.
void borner(fw::EditField& champ)
{
    if (fw::Val(champ.Text()) < 0) champ.setText(QStringLiteral("0"));
    if (fw::Val(champ.Text()) > 100) champ.setText(QStringLiteral("100"));
}

}  // namespace

std::map<int, QString> WinPrefs::lireLignes() const
{
    const AppState& a = etat();
    std::map<int, QString> lignes;
    // Taken by id, so that rows stored out of order still reach their own controls.
    if (a.dbPref && a.dbPref->IsConnected()) {
        if (auto rs = a.dbPref->SQLSelect(QStringLiteral("select id,valeur from pref"))) {
            for (; !rs->EOF_(); rs->MoveNext()) {
                const int id = rs->IdxField(1).IntegerValue();
                lignes.try_emplace(id, rs->IdxField(2).StringValue());
            }
        }
    }
    for (int id = 1; id <= 23; ++id)
        if (!lignes.count(id)) lignes[id] = a.preferences[id - 1];
    return lignes;
}

void WinPrefs::Event_Open()
{
    const std::map<int, QString> l = lireLignes();
    const auto couleur = [&](SmartColorWell& w, int id) { w.setColor(fw::Color::FromText(l.at(id))); };
    const auto caseACocher = [&](fw::CheckBox& c, int id) { c.setValue(coche(l.at(id))); };

    couleur(SmartColorWell1, 1);
    couleur(SmartColorWell6, 2);
    couleur(SmartColorWell7, 3);
    CheckBox10.setValue(cocheSaufFaux(l.at(4)));
    caseACocher(CheckBox1, 5);
    caseACocher(CheckBox6, 6);
    caseACocher(CheckBox7, 7);
    EditField421.setText(temps::depuisSecondes(fw::Val(l.at(8))));
    couleur(SmartColorWell2, 9);
    couleur(SmartColorWell3, 10);
    couleur(SmartColorWell4, 11);
    EditField1.setText(l.at(12));
    caseACocher(CheckBox2, 13);
    couleur(SmartColorWell8, 14);
    caseACocher(CheckBox3, 15);
    caseACocher(CheckBox4, 16);
    caseACocher(CheckBox5, 17);
    couleur(SmartColorWell11, 18);
    couleur(SmartColorWell9, 19);
    EditField2.setText(l.at(20));
    couleur(SmartColorWell10, 21);
    caseACocher(CheckBox9, 23);
    // Row 29 comes from its App.preferences entry, not from the table.
    CheckBox11.setValue(coche(etat().preferences[28]));

    CheckBox8.setValue(false);
    TabPanel1.setValue(0);
}

void WinPrefs::enr_Action()
{
    PreferencesSave::Reglages r;
    r.selection = SmartColorWell1.getColor();
    r.teteLecture = SmartColorWell6.getColor();
    r.diapositives = SmartColorWell7.getColor();
    r.videoPleinEcran = CheckBox10.Value();
    r.invisiblesEnGris = CheckBox1.Value();
    r.importBibliotheque = CheckBox6.Value();
    r.fonctionsLiees = CheckBox7.Value();
    r.dureeAnnotation = temps::enSecondes(EditField421.Text());
    r.fondAnnotation = SmartColorWell2.getColor();
    r.bordureAnnotation = SmartColorWell3.getColor();
    r.texteAnnotation = SmartColorWell4.getColor();
    r.transparenceAnnotation = EditField1.Text();
    r.verifierMiseAJour = CheckBox2.Value();
    r.guides = SmartColorWell8.getColor();
    r.interpolationEnLecture = CheckBox3.Value();
    r.iconeNote = CheckBox4.Value();
    r.copierNote = CheckBox5.Value();
    r.fondDiapositive = SmartColorWell11.getColor();
    r.curseur = SmartColorWell9.getColor();
    r.transparenceCurseur = EditField2.Text();
    r.marqueur = SmartColorWell10.getColor();
    r.nomOpaque = CheckBox9.Value();
    r.sonaPageAuto = CheckBox11.Value();

    AppState& a = etat();
    if (!PreferencesSave::enregistrer(a, r)) {
        // The values hold for this run, but the next start would not find them: say so.
        if (a.dbPref)
            erreurs::signalerEchecEcriture(*a.dbPref, QStringLiteral("WinPrefs.enr_Action"),
                                           tradErreurs::TenregistrementImpossible());
        else
            a.messageAlert(tradErreurs::TenregistrementImpossible(), QString(), 0);
    }
    Close();
}

void WinPrefs::annul_Action() { Close(); }

void WinPrefs::UpDownArrows1_Down() { EditField421.down(); }

void WinPrefs::UpDownArrows1_Up() { EditField421.up(); }

void WinPrefs::EditField1_TextChange() { borner(EditField1); }

void WinPrefs::EditField2_TextChange() { borner(EditField2); }

void WinPrefs::CheckBox8_Action() { etat().InitPref = CheckBox8.Value(); }
