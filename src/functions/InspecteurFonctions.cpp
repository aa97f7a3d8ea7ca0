// Filling inspector page 8 (WinGen.AffproprFonctions) from the function's row and its style row. Every
// write happens under affBlock, so the page's handlers write nothing back; the database is only read.

#include "functions/InspecteurFonctions.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "texts/tradInspecteur.h"

#include "framework/core/Variant.h"
#include "framework/db/Database.h"

namespace fonctions {

// Clears or sets only what departs from the struct's starting values, so a kind missing from both
// lists keeps them for fond and forme. Kind 8, for example, loses the frame part but keeps the
// background part, while kind 17 loses both and the transparency too.
PageFonctionGenre pageFonctionGenre(int genre)
{
    PageFonctionGenre p;
    switch (genre) {
    case 4: case 5: case 9: case 10: case 17: p.fond = false; break;
    default: break;
    }
    switch (genre) {
    case 3: case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 12: case 14: case 17: p.forme = false; break;
    default: break;
    }
    p.transparence = genre != 17 && genre != 24;
    p.avancees = genre == 10;
    return p;
}

// For a kind without a suffix the caller skips its whole title step, so the heading and
// AquaButton41 stay as they were.
std::optional<QString> suffixeTitreFonction(int genre)
{
    switch (genre) {
    case 1: return QStringLiteral(" : STRUCTURE");
    case 2: return QStringLiteral(" : THÉMATIQUE");
    case 3: return QStringLiteral(" : TONALITÉ");
    case 4: return QStringLiteral(" : ACCORD");
    case 5: return QStringLiteral(" : DEGRES");
    case 6: return QStringLiteral(" : TYPO-MORPHOLOGIE");
    case 7: return QStringLiteral(" : UST");
    case 8: return QStringLiteral(" : DIVERS");
    case 9: return QStringLiteral(" : SERIELLE");
    case 10: return QStringLiteral(" : SET-THEORY");
    case 11: return QStringLiteral(" : DEGRES MELODIQUE");
    case 12: return QStringLiteral(" : INTERVALLE");
    case 13: return QStringLiteral(" : CADENCE");
    case 14: return QStringLiteral(" : VECTEUR HARMONIQUE");
    case 17: return QStringLiteral(" : OBJET-FONCTION");
    case 24: return QStringLiteral(" : MONTAGE");
    // The film-shot and spectral kinds name themselves too, rather than keep the heading of the function
    // shown before them.
    case 20: return QStringLiteral(" : PLAN DE FILM");
    case 25: return QStringLiteral(" : TYPOLOGIE SPECTRALE");
    default: return std::nullopt;
    }
}

}  // namespace fonctions

namespace {

// Goes through the field's text, leaving it to Variant to make a colour of it.
fw::Color couleur(const fw::DatabaseField& f) { return fw::Variant(f.StringValue()).ColorValue(); }

}  // namespace

// Fills the page in an order that matters: the function's own row, then the limits of its kind,
// then the style row, and the scenario lock last because it overrides what the earlier steps
// enabled.
void WinGen::AffproprFonctions(int id, bool flag)
{
    // When this returns true nothing is filled now. The lambda holds id and flag by value, so
    // running it later repeats the whole call, with the row read afresh.
    if (inspecteur.remplirApresSaisie([this, id, flag] { AffproprFonctions(id, flag); })) return;
    // Held until the last line. A return added in between would leave it set, so the missing-row
    // case skips the block instead.
    affBlock = true;
    gen::setPagePanel1(7);
    InspecteurFonction& p = inspecteurFonction;
    AppState& a = etat();
    // A function without a row (id 0, deleted meanwhile) leaves the page as it was, with nothing to write to.
    auto f = a.dbProjet ? a.dbProjet->SQLSelect(QStringLiteral("select * from fonctions where id =%1").arg(id)) : nullptr;
    p.fonctionAffichee = f && !f->EOF_() ? id : 0;
    if (f && !f->EOF_()) {
        const int genre = f->IdxField(3).IntegerValue();
        const bool sona = a.sonnaAffichage;
        // The sonogram display has its own pair of columns, 33 and 34; there the first field is
        // shown but cannot be edited.
        p.EditField19.setText(QString::number(f->IdxField(sona ? 33 : 20).IntegerValue()));
        p.EditField20.setText(QString::number(f->IdxField(sona ? 34 : 21).IntegerValue()));
        p.EditField19.setEnabled(!sona);

        const fonctions::PageFonctionGenre regles = fonctions::pageFonctionGenre(genre);
        if (const auto suffixe = fonctions::suffixeTitreFonction(genre)) {
            p.StaticText30.setText(tradInspecteur::Tfonction() + *suffixe);
            p.AquaButton41.setIsEnabled(regles.avancees);
        }

        // The entries hold references, so the loop below acts on the page's own controls.
        const struct {
            temps& champ;
            fw::UpDownArrows& fleches;
            double t;
        } temps_[] = {{p.EditField422, p.UpDownArrows6, f->IdxField(18).DoubleValue()},
                      {p.EditField431, p.UpDownArrows7, f->IdxField(19).DoubleValue()}};
        for (const auto& [champ, fleches, t] : temps_) {
            // A time of -1 or less means none: the field is emptied and disabled with its arrows.
            // Zero is a real time and is shown.
            const bool montre = t > -1;
            champ.setEnabled(montre);
            fleches.setEnabled(montre);
            champ.setText(montre ? timeDoubleString(t) : QString());
        }

        p.SmartColorWell13.setColor(couleur(f->IdxField(28)));
        p.SmartColorWell8.setColor(couleur(f->IdxField(29)));
        // Column 30 says whether the function uses its own colours, 28 and 29, or those of its
        // style, as createFonction reads it; the two wells can be edited only in the first case.
        p.CheckBox1.setValue(f->IdxField(30).BooleanValue());
        p.SmartColorWell13.setEnabled(p.CheckBox1.Value());
        p.SmartColorWell8.setEnabled(p.CheckBox1.Value());

        const int style = f->IdxField(31).IntegerValue();
        // Only the box is enabled at this point. Its colour well waits until the box has received
        // the style's value.
        if (!regles.fond) {
            p.CheckBox44.setEnabled(false);
            p.SmartColorWell11.setEnabled(false);
        } else {
            p.CheckBox44.setEnabled(true);
        }
        if (!regles.forme) {
            p.CheckBox45.setEnabled(false);
            p.Canvas11.setEnabled(false);
        }
        p.SuperSlider12.setEnabled(regles.transparence);
        // A function whose style row has gone keeps the global part as it was, enabling by kind aside.
        auto s = a.dbProjet->SQLSelect(QStringLiteral("select * from fonctionGlobale where id =%1").arg(style));
        if (s && !s->EOF_()) {
            p.SmartColorWell11.setColor(couleur(s->IdxField(4)));
            p.SmartColorWell12.setColor(couleur(s->IdxField(2)));
            p.CheckBox44.setValue(s->IdxField(3).BooleanValue());
            p.CheckBox45.setValue(s->IdxField(5).BooleanValue());
            p.Canvas11.choix = s->IdxField(6).IntegerValue();
            // These are the columns tailleFonctionConvert reads: 50 is factor 1, 75 gives 25 * 4 /
            // 50 + 1 = 3, and 25 gives 0.375 + 0.25 = 0.625.
            p.SuperSlider11.value = s->IdxField(sona ? 9 : 7).IntegerValue();
            // A kind without transparency shows 100 whatever the style's column 8 holds.
            p.SuperSlider12.value = regles.transparence ? s->IdxField(8).IntegerValue() : 100;
        } else if (!regles.transparence) {
            p.SuperSlider12.value = 100;
        }
        // Must follow the setValue calls above, or the well would take the state of the function
        // shown before. Without a style row the box still has its earlier value, and the well
        // follows that.
        if (regles.fond) p.SmartColorWell11.setEnabled(p.CheckBox44.Value());
        if (regles.forme) {
            p.CheckBox45.setEnabled(true);
            p.Canvas11.setEnabled(p.CheckBox45.Value());
        } else {
            // The box's change above turned the chooser on or off by the style; this kind has no frame.
            p.Canvas11.setEnabled(false);
        }
        p.Canvas11.Refresh();
        p.SuperSlider11.Refresh();
        p.SuperSlider12.Refresh();
        // Taken from the function's column 31, whether or not the style row was found.
        fonctionGlobaleClic = style;

        // The buttons are set both ways, since nothing else in this fill touches them. The time
        // fields and arrows are only turned off here; the loop over the times enables them again
        // at the next unlocked fill.
        const bool verrou = a.lockScenario[1];
        for (fw::BevelButton* b : {&p.BevelButton52, &p.BevelButton53, &p.BevelButton54, &p.BevelButton55})
            b->setEnabled(!verrou);
        if (verrou)
            for (fw::Control* c : std::initializer_list<fw::Control*>{&p.UpDownArrows6, &p.UpDownArrows7,
                                                                       &p.EditField422, &p.EditField431})
                c->setEnabled(false);
    }
    affBlock = false;
}
