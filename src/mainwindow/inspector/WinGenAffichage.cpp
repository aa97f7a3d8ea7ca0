// The display options of inspector pages 1, 10 and 11: each control keeps its setting in its row of the
// project's info table as it changes, and the views follow at once. While the window fills them itself
// (affBlock) nothing is written back. The opening's restored settings reach the controls here.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/inspector/AffichagePlan.h"
#include "mainwindow/inspector/PagesTemps.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/plan/CommitsPlan.h"
#include "mainwindow/objects/EditionAnno.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/dict.h"
#include "stores/EcrituresRefusees.h"
#include "startwindow/ouverture/ReglagesFenetre.h"
#include "texts/tradErreurs.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGen.h"

#include "framework/db/Database.h"
#include "framework/threads/Thread.h"

#include <array>

namespace {

QString texteBool(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// The setting's row written and committed; false when nothing may be written (the window fills its controls)
// or the project refused it (told).
bool ecrire(const WinGen& w, int ligne, const QString& valeur)
{
    AppState& a = etat();
    if (w.affBlock || !a.dbProjet) return false;
    return projet::ecrireReglage(*a.dbProjet, ligne, valeur, QStringLiteral("info %1").arg(ligne));
}

// What row `ligne` holds after its write, for its control to show: refused, the row as it was; taken, as the
// base keeps it.
QString garde(int ligne) { return projet::lireReglage(*etat().dbProjet, ligne); }

// Box `c` of row `ligne` written as it shows; it then shows what the row keeps: refused, back as it was; else
// as the base holds it. False when nothing was written (the window fills it, no project, refused).
bool ecrireDrapeau(WinGen& w, fw::CheckBox& c, int ligne)
{
    if (w.affBlock || !etat().dbProjet) return false;
    bool ecrit = false;
    const bool montre = projet::lectureDrapeau(projet::ecrireEtRelire(*etat().dbProjet, ligne, texteBool(c.Value()),
                                                                      QStringLiteral("info %1").arg(ligne), &ecrit));
    if (montre != c.Value()) w.enRemplissant([&] { c.setValue(montre); });
    return ecrit;
}

// A display switch of a list (a function kind, a layer) written to column `colonne` of row `id` of `table`.
struct Case {
    bool ecrite = false;  // the row took it
    bool valeur = false;  // what the box is to show: the row's value once written, or back as it was when refused
};
Case ecrireCase(const char* table, int id, int colonne, bool valeur)
{
    fw::Database& db = *etat().dbProjet;
    const QString select = QStringLiteral("select * from %1 where id=%2").arg(QLatin1String(table)).arg(id);
    auto rs = db.SQLSelect(select);
    // No row for it: nothing to write.
    if (!rs || rs->EOF_()) return {false, valeur};
    rs->Edit();
    rs->IdxField(colonne).SetBooleanValue(valeur);
    if (!rs->Update() || !db.Commit()) {
        const erreurs::EchecBase e = erreurs::echecDe(db);
        db.Rollback();
        erreurs::signalerEchecEcriture(e, QString::fromLatin1(table));
        return {false, !valeur};
    }
    // As the base keeps it: a rule of its own may write it otherwise, or take the row away (told, and the model
    // read again from the base).
    auto lu = db.SQLSelect(select);
    if (!lu || lu->EOF_()) {
        if (WinGen* w = gen::fenetre())
            commitsPlan::echec(*w, lu ? tradErreurs::TobjetDisparu() : QString(), QString::fromLatin1(table));
        return {false, valeur};
    }
    return {true, lu->IdxField(colonne).BooleanValue()};
}

// The box of row `ligne` of `liste` ticked as `valeur`, the window filling it (no write back).
void cocher(WinGen& w, fw::ListBox& liste, int ligne, bool valeur)
{
    w.enRemplissant([&] { liste.setCellCheck(ligne, 0, valeur); });
}

// The names of the function kinds, in the order of the list's codes (projet::codesFonctionsListe).
const std::array<QString (*)(), 17>& nomsFamilles()
{
    static const std::array<QString (*)(), 17> n{
        &tradWinFonction::Tf1,  &tradWinFonction::Tf2,  &tradWinFonction::Tf57, &tradWinFonction::Tf3,
        &tradInspecteur::Taccord, &tradWinFonction::Tf5,  &tradWinFonction::Tf54, &tradWinFonction::Tf59,
        &tradWinFonction::Tf58, &tradWinFonction::Tf33, &tradWinFonction::Tf34, &tradWinFonction::Tf62,
        &tradWinFonction::Tf6,  &tradWinFonction::Tf7,  &tradWinFonction::Tf60, &tradWinFonction::Tf61,
        &tradWinFonction::Tf32};
    return n;
}

}  // namespace

void WinGen::brancherAffichage()
{
    WinGenInspecteur& i = inspecteur;
    const auto vueCourante = [this] { repeindreVue(); };
    // Masks rebuilt for the new options, then the shown annotations of the play time.
    const auto masques = [this, vueCourante](bool recalculer) {
        dict::createMasqueAnno();
        if (recalculer) dict::listeAnno(dict::soundPlayerPosition(-1), diapo, -1);
        vueCourante();
    };

    i.CheckBox38.Action = [this, vueCourante] {
        if (!ecrireDrapeau(*this, inspecteur.CheckBox38, 47)) return;
        vueCourante();
        palette.BevelButton89.setEnabled(inspecteur.CheckBox38.Value());
        palette.BevelButton90.setEnabled(inspecteur.CheckBox38.Value());
    };
    // Every guide goes, shown or hidden, once the user agrees, and the undo brings them back; the plan's painter
    // enables the button again once guides are drawn.
    i.AquaButton34.Action = [this] {
        if (etat().editionVerrouillee() || !affichagePlan::confirmerEffacerGuides()) return;
        // With its undo step; a refusal keeps the guides, and the button.
        if (editionAnno::supprGuides()) inspecteur.AquaButton34.setIsEnabled(false);
    };
    i.CheckBox39.Action = [this, vueCourante] {
        if (ecrireDrapeau(*this, inspecteur.CheckBox39, 101)) vueCourante();
    };
    // The sonogram's play head: its canvas, whichever view is shown.
    i.CheckBox62.Action = [this] {
        if (ecrireDrapeau(*this, inspecteur.CheckBox62, 108)) cSonagramme.Refresh();
    };
    i.CheckBox40.Action = [this, masques] {
        if (ecrireDrapeau(*this, inspecteur.CheckBox40, 43)) masques(true);
    };
    // The check box on its left says what the colour is for; the label finder takes no check box.
    i.SmartColorWell10.setAccessibleName(tradInspecteur::TcouleurAnno());
    i.SmartColorWell10.ColorChange = [this, masques](const fw::Color& c) {
        if (affBlock || !etat().dbProjet) return;
        const bool ecrit = ecrire(*this, 44, c.ToText());
        // The well shows what the row keeps (a colour that cannot be read leaves it as it is, as the opening does).
        bool lisible = false;
        const fw::Color montre = fw::Color::FromText(garde(44), &lisible);
        if (lisible) enRemplissant([&] { inspecteur.SmartColorWell10.setColor(montre); });
        if (ecrit) masques(true);
    };
    i.CheckBox41.Action = [this, masques] {
        if (ecrireDrapeau(*this, inspecteur.CheckBox41, 45)) masques(true);
    };
    i.SuperSlider10.ValueChanged = [this] { SuperSlider10_ValueChanged(); };
    tMasques.Period = 100;
    tMasques.Action = [this] { tMasques_Action(); };

    // Page 10: each box its row, and the plan; the first one switches the interpolation as a whole.
    const auto interpolation = [this](fw::CheckBox& c, int ligne) {
        c.Action = [this, &c, ligne] {
            const bool maitre = &c == &inspecteur.CheckBox33;
            if (ecrireDrapeau(*this, c, ligne)) {
                if (maitre) MAJBoutonInterpolation(c.Value());
                redessincPlan = true;
                cPlan.Refresh();
            }
            // The property boxes follow the master box also while the window fills it (the opening).
            if (maitre)
                for (fw::CheckBox* b : {&inspecteur.CheckBox26, &inspecteur.CheckBox27, &inspecteur.CheckBox28,
                                        &inspecteur.CheckBox29, &inspecteur.CheckBox34, &inspecteur.CheckBox31,
                                        &inspecteur.CheckBox32})
                    b->setEnabled(c.Value());
        };
    };
    for (auto [c, ligne] : {std::pair{&i.CheckBox33, 25}, {&i.CheckBox26, 26}, {&i.CheckBox27, 27}, {&i.CheckBox28, 28},
                            {&i.CheckBox29, 29}, {&i.CheckBox34, 30}, {&i.CheckBox31, 31}, {&i.CheckBox32, 32}})
        interpolation(*c, ligne);

    // Page 11: each box its row, and the time line.
    const auto scenario = [this](fw::CheckBox& c, int ligne) {
        c.Action = [this, &c, ligne] {
            if (ecrireDrapeau(*this, c, ligne)) cScenario.Refresh();
        };
    };
    for (auto [c, ligne] : {std::pair{&i.CheckBox52, 88}, {&i.CheckBox17, 16}, {&i.CheckBox12, 17}, {&i.CheckBox13, 74},
                            {&i.CheckBox42, 49}, {&i.CheckBox48, 75}, {&i.CheckBox51, 11}, {&i.CheckBox43, 50},
                            {&i.CheckBox49, 76}})
        scenario(*c, ligne);
    // The sonogram row's boxes are not kept: each opening starts from their design values (rows 104 and 105 are
    // the other view's annotation modes).
    for (fw::CheckBox* c : {&i.CheckBox61, &i.CheckBox50})
        c->Action = [this] {
            if (!affBlock) cScenario.Refresh();
        };
    i.PopupMenu5.Change = [this] {
        if (inspecteur.PopupMenu5.ListIndex() == 2) cScenario.setBackdrop(nullptr);
        palette.mPictureCalcul.Kill();
        palette.mPictureCalcul.Run();
        cScenario.Refresh();
    };
    // How the time line shows the annotations and functions of the view that is not shown: while the sonogram
    // is shown, the slides' (element 0, row 104); while the slides are, the sonogram's (element 1, row 105).
    i.PopupMenu13.Change = [this] {
        AppState& a = etat();
        const int choix = inspecteur.PopupMenu13.ListIndex();
        const bool sona = a.sonnaAffichage;
        const int ligne = sona ? 104 : 105;
        if (choix < 0 || affBlock || !a.dbProjet) return;
        const bool ecrit = ecrire(*this, ligne, QString::number(choix));
        // The popup and the time line follow what the row keeps.
        const int montre = projet::lectureEntier(garde(ligne));
        if (montre != choix) enRemplissant([&] { inspecteur.PopupMenu13.setListIndex(montre); });
        if (!ecrit) return;
        a.sonnaAffAnnoFct[sona ? 0 : 1] = montre;
        if (lecture) {
            palette.mPictureCalcul.Kill();
            palette.mPictureCalcul.Run();
        }
        cScenario.Refresh();
    };

    // The function kinds, all ticked until the opening sets them.
    for (std::size_t k = 0; k < nomsFamilles().size(); ++k) {
        i.ListBox4.AddRow(QStringList{QString(), nomsFamilles()[k](), QString::number(projet::codesFonctionsListe()[k])});
        i.ListBox4.setCellCheck(i.ListBox4.LastIndex(), 0, true);
    }
    i.ListBox4.CellAction = [this, vueCourante](int ligne, int colonne) {
        AppState& a = etat();
        if (affBlock || colonne != 0 || !a.dbProjet) return;
        const int code = inspecteur.ListBox4.Cell(ligne, 2).toInt();
        const bool visible = inspecteur.ListBox4.CellCheck(ligne, 0);
        const Case garde = ecrireCase("fctVisible", code, 2, visible);
        if (garde.valeur != visible) cocher(*this, inspecteur.ListBox4, ligne, garde.valeur);
        if (!garde.ecrite) return;
        dict::fFctVisible.ref(code).setValue(2, fw::Variant(garde.valeur));
        vueCourante();
    };
    // The layers of the project.
    i.ListBox1.CellAction = [this, vueCourante](int ligne, int colonne) {
        AppState& a = etat();
        if (!affBlock && colonne == 0 && a.dbProjet) {
            const int id = inspecteur.ListBox1.Cell(ligne, 2).toInt();
            const bool visible = inspecteur.ListBox1.CellCheck(ligne, 0);
            const Case garde = ecrireCase("calques", id, 3, visible);
            if (garde.valeur != visible) cocher(*this, inspecteur.ListBox1, ligne, garde.valeur);
            if (garde.ecrite) {
                dict::calquePropr.ref(id).setValue(3, fw::Variant(garde.valeur));
                Refresh();
                vueCourante();
            }
        }
        inspecteur.SuperSlider10.Refresh();
    };
    i.ListBox1.Open = [this] { updateListeCalque(); };
}

void WinGen::updateListeCalque()
{
    AppState& a = etat();
    fw::ListBox& l = inspecteur.ListBox1;
    const bool bloque = affBlock;
    affBlock = true;
    l.DeleteAllRows();
    if (a.dbProjet)
        if (auto rs = a.dbProjet->SQLSelect(QStringLiteral("select id,nom,visible from calques")))
            for (; !rs->EOF_(); rs->MoveNext()) {
                l.AddRow(QStringList{QString(), rs->IdxField(2).StringValue(), rs->IdxField(1).StringValue()});
                l.setCellCheck(l.LastIndex(), 0, rs->IdxField(3).BooleanValue());
                fw::loopYield();
            }
    // The layer popups of the annotation and media pages follow the same table.
    remplirPopupCalques(inspecteur.PopupMenu1);
    remplirPopupCalques(inspecteur.PopupMenu14);
    affBlock = bloque;
}

void WinGen::MAJBoutonInterpolation(bool active)
{
    palette.tbWinGen1.changerImage(tbWinGen::kPositionInterpolation,
                                   active ? QStringLiteral("interpo2") : QStringLiteral("interpo3"));
}

void WinGen::appliquerReglagesFenetre(const projet::ReglagesFenetre& r)
{
    WinGenInspecteur& i = inspecteur;
    affBlock = true;
    const std::pair<fw::CheckBox*, bool> cases[] = {
        {&i.CheckBox51, r.datesCurseurs},     {&i.CheckBox17, r.nomsMarqueurs},
        {&i.CheckBox12, r.datesMarqueurs},    {&i.CheckBox33, r.interpolation},
        {&i.CheckBox26, r.interpoX},          {&i.CheckBox27, r.interpoY},
        {&i.CheckBox28, r.interpoW},          {&i.CheckBox29, r.interpoH},
        {&i.CheckBox34, r.interpoSens},       {&i.CheckBox31, r.interpoCouleur},
        {&i.CheckBox32, r.interpoTransparence}, {&i.CheckBox40, r.couleurMasque},
        {&i.CheckBox41, r.transparenceMasque}, {&i.CheckBox38, r.guides},
        {&i.CheckBox42, r.nomsAnnotations},   {&i.CheckBox43, r.nomsDiapositives},
        {&i.CheckBox13, r.datesFonctions},    {&i.CheckBox48, r.datesAnnotations},
        {&i.CheckBox49, r.datesDiapositives}, {&i.CheckBox52, r.nomsRapports},
        {&i.CheckBox39, r.postits},           {&i.CheckBox62, r.teteLectureSona},
    };
    for (const auto& [c, v] : cases) c->setValue(v);
    // The slides are shown after an opening: the popup governs the sonogram's annotations.
    i.PopupMenu13.setListIndex(etat().sonnaAffAnnoFct[1]);
    // The interpolation button shows the project's state; the other boxes of page 10 keep their enabling.
    MAJBoutonInterpolation(r.interpolation);
    bool lisible = false;
    const fw::Color couleur = fw::Color::FromText(r.couleurMasqueTexte, &lisible);
    if (lisible) i.SmartColorWell10.setColor(couleur);
    i.SuperSlider10.value = r.transparence;
    i.SuperSlider10.Refresh();
    palette.BevelButton89.setEnabled(r.guides);
    palette.BevelButton90.setEnabled(r.guides);
    BevelButton91.setValue(r.selectionLecture);
    afficherInfoFichier(r.dateCreation, r.dateModification, r.auteur);
    i.EditField46.setText(r.notes);
    i.EditField48.setText(r.infoSon);
    // The duration line follows the sound's length, which the opening knows by now.
    if (!r.duree.isEmpty()) i.StaticText77.setText(r.duree);
    affBlock = false;

    // The kinds shown: a kind the project does not list keeps its tick. Setting a box is no edit.
    for (int ligne = 0; ligne < i.ListBox4.ListCount(); ++ligne) {
        const int code = i.ListBox4.Cell(ligne, 2).toInt();
        for (const auto& [c, visible] : r.fonctionsVisibles)
            if (c == code) i.ListBox4.setCellCheck(ligne, 0, visible);
    }
}

void WinGen::biblioImage()
{
    listeImages.clear();
    AppState& a = etat();
    if (!a.dbProjet) return;
    // Only slide backgrounds are offered: the pictures of picture annotations are theirs alone.
    if (auto rs = a.dbProjet->SQLSelect(QStringLiteral("select id,fond from images order by nom")))
        for (; !rs->EOF_(); rs->MoveNext())
            if (rs->IdxField(2).BooleanValue()) listeImages.push_back(rs->IdxField(1).IntegerValue());
    // The slide page's pop-up of them too: made now (the opening, a picture added or taken away), not at the
    // first press that shows the slide page.
    pagesTemps::lireImages(*this);
}
