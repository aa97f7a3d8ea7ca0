#include "export/WinExporter.h"

#include "stores/AppState.h"
#include "texts/tradExporter.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinGen.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"

#include <QGroupBox>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

const fw::Color kGrisCreation(127, 127, 127);
const fw::Color kGris(128, 128, 128);
const fw::Color kNoir(0, 0, 0);

}  // namespace

const std::array<WinExporter::ChampPage1, 10>& WinExporter::champsPage1()
{
    static const std::array<ChampPage1, 10> c{{
        {"EditField9", 56, &tradInspecteur::Tmulti2, 26, true, true},
        {"EditField10", 57, &tradInspecteur::Tinfo4, 27, true, false},
        {"EditField6", 58, &tradExporter::Tpa3, 28, true, false},
        {"EditField7", 59, &tradExporter::Tpa4, 29, true, false},
        {"EditField8", 60, &tradExporter::Tpa5, 30, true, false},
        {"EditField13", 56, &tradInspecteur::Tmulti2, 31, false, true},
        {"EditField14", 57, &tradInspecteur::Tinfo4, 32, false, false},
        {"EditField15", 58, &tradExporter::Tpa3, 33, false, false},
        {"EditField11", 59, &tradExporter::Tpa4, 34, false, false},
        {"EditField12", 60, &tradExporter::Tpa5, 35, false, false},
    }};
    return c;
}

bool WinExporter::aTexte(const fw::EditField& champ, const ChampPage1& c) { return !fw::textEquals(champ.Text(), c.repere()); }

WinExporter::WinExporter() : fw::Window(fw::FrameMovableModal)
{
    setTitle(QStringLiteral("Exporter"));
    setSize(kLargeur, 456);
    setResizeable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setBackColor(fw::Color(232, 232, 232));
    setHasBackColor(true);
    CreateControls();
    brancher();
    setToolbar(&tbExporter1);
    Open = [this] {
        tbExporter1.runOpen();
        Event_Open();
    };
    // Closed while an export has the main window's display cut (its thread stops with the window): the
    // user's guides and preferences come back, they would otherwise be saved as the export left them.
    Event_Close = [this] {
        remettreAffichage();
        oublierFocus();
    };
    // The window system's close (its close box, the manager's close key) while the progress page shows is that
    // page's Cancel: the export ends at its next frame, keeps what its Cancel keeps and closes the window then.
    // The quit's close goes on: the end of the program has cancelled the export and waited for it.
    CancelClose = [this](bool appQuitting) {
        if (appQuitting || finEnCours_ || PagePanel2.Value() != kPageProgression || !exportation::taches().enCours(*this))
            return false;
        PushButton19_Action();
        return true;
    };
}

WinExporter::~WinExporter() { oublierFocus(); }

void WinExporter::oublierFocus()
{
    if (!etatExiste()) return;
    int& code = etat().quiALeFocus;
    for (const ChampPage1& c : champsPage1())
        if (code == c.focus) code = 0;
}

fw::EditField& WinExporter::champ(const ChampPage1& c) const
{
    return static_cast<fw::EditField&>(*control(QString::fromLatin1(c.nom)));
}

namespace {

// The thread members in the order of exportation::Tache.
constexpr fw::Thread WinExporter::* kThreads[exportation::kNombreTaches] = {
    &WinExporter::exportIMG,     &WinExporter::exportSonaIMG,  &WinExporter::exportAudio, &WinExporter::exportAudioSona,
    &WinExporter::exportQT,      &WinExporter::exportQTSona,   &WinExporter::exportIpod,  &WinExporter::exportIpodSona,
    &WinExporter::exportDataTXT, &WinExporter::exportFlash,    &WinExporter::exportXML,   &WinExporter::exportOpenMusic,
};

}  // namespace

fw::Thread& WinExporter::threadExport(exportation::Tache t) { return this->*kThreads[std::size_t(t)]; }
const fw::Thread& WinExporter::threadExport(exportation::Tache t) const { return this->*kThreads[std::size_t(t)]; }

fw::Thread* WinExporter::thread(const QString& nom)
{
    for (int i = 0; i < exportation::kNombreTaches; ++i)
        if (nom == exportation::nomTache(exportation::Tache(i))) return &threadExport(exportation::Tache(i));
    return nullptr;
}

void WinExporter::CreateControls()
{
    // The QuickTime, iPod, text, Flash, XML and OpenMusic jobs yield to the pictures, the AAC conversions and
    // the sonogram movies.
    for (int i = 0; i < exportation::kNombreTaches; ++i)
        threadExport(exportation::Tache(i)).Priority = exportation::prioriteTache(exportation::Tache(i));

    PagePanel2.setBounds(0, 0, kLargeur, 456);
    PagePanel2.setPageCount(11);
    PagePanel2.setValue(0);
    for (const Ligne& l : disposition()) appliquer(l);

    StaticText3.setVisible(false);
    ProgressBar1.setMaximum(100);
    ProgressBar1.setValue(0);
    SmartColorWell1.EnableColorDrag = false;
    SmartColorWell1.AlsoDimColor = false;
    SmartColorWell1.Margin = 0;
    for (fw::Slider* s : {&Slider2, &Slider3}) {
        s->setMinimum(0);
        s->setMaximum(100);
        s->setValue(75);
        s->setLineStep(1);
        s->setPageStep(20);
        s->setLiveScroll(true);
    }
    for (fw::GroupBox* g : {&GroupBox5, &GroupBox6}) g->setEnabled(false);
    // Group box captions are bold.
    for (fw::GroupBox* g : {&GroupBox5, &GroupBox6, &GroupBox7, &GroupBox1}) {
        QFont f = g->box()->font();
        f.setBold(true);
        g->box()->setFont(f);
    }
    for (fw::Canvas* c : {&Canvas6, &Canvas7}) {
        c->setEraseBackground(true);
        c->setAcceptFocus(false);
        c->setAccessibleName(tradInspecteur::Taperçu());
    }
    // The Flash page's boxes of what a view exports stand under that view's box, in two columns of the same
    // words: each is read with its view.
    const std::pair<fw::CheckBox*, std::vector<fw::CheckBox*>> vues[] = {{&CheckBox1, {&CheckBox50, &CheckBox52, &CheckBox55}},
                                                                        {&CheckBox2, {&CheckBox51, &CheckBox53}}};
    for (const auto& [vue, cases] : vues)
        for (fw::CheckBox* c : cases) c->setAccessibleName(tradExporter::TlecDansLaPiste().arg(vue->Caption(), c->Caption()));
    for (const ChampPage1& c : champsPage1()) {
        fw::EditField& e = champ(c);
        e.setTextFont(QStringLiteral("System"));
        e.setTextSize(11);
        e.setBold(true);
        e.setTextColor(kGrisCreation);
        e.setText(c.repere());
        // No label beside them: the text they show until one is typed says what they take.
        e.setAccessibleName(c.repere());
        e.setEnabled(false);
    }
}

void WinExporter::appliquer(const Ligne& l)
{
    fw::Control& c = *control(QString::fromLatin1(l.nom));
    if (l.groupe) c.setParent(control(QString::fromLatin1(l.groupe)));
    else c.setParent(&PagePanel2, l.page);
    c.setBounds(l.left, l.top, l.width, l.height);
    const QString texte = l.texte ? l.texte() : l.litteral ? QString::fromUtf16(l.litteral) : QString();
    switch (l.genre) {
    case Genre::Label: {
        auto& s = static_cast<fw::StaticText&>(c);
        s.setText(texte);
        s.setTextFont(QStringLiteral("System"));
        s.setTextSize(11);
        s.setBold(false);
        s.setTextAlign(l.valeur);
        break;
    }
    case Genre::Popup:
        static_cast<fw::PopupMenu&>(c).setInitialValue(texte);
        static_cast<fw::PopupMenu&>(c).setListIndex(l.valeur);
        break;
    case Genre::Case:
        static_cast<fw::CheckBox&>(c).setCaption(texte);
        if (l.valeur == 1) static_cast<fw::CheckBox&>(c).setValue(true);
        break;
    case Genre::Bouton:
        static_cast<fw::PushButton&>(c).setCaption(texte);
        static_cast<fw::PushButton&>(c).setDefault(l.valeur == 1);
        break;
    case Genre::Groupe: static_cast<fw::GroupBox&>(c).setCaption(texte); break;
    case Genre::Autre: break;
    }
}

void WinExporter::brancher()
{
    tbExporter1.Open = [this] { tbExporter1_Open(); };
    tbExporter1.Action = [this](fw::ToolItem& item) { tbExporter1_Action(item); };
    StaticText14.Open = [this] { StaticText14.setText(texteQualite(75)); };
    StaticText15.Open = [this] { StaticText15.setText(texteQualite(75)); };
    Slider2.ValueChanged = [this] { Slider_ValueChanged(true); };
    Slider3.ValueChanged = [this] { Slider_ValueChanged(false); };
    CheckBox8.Action = [this] { CheckBoxPage1_Action(true); };
    CheckBox11.Action = [this] { CheckBoxPage1_Action(false); };
    Canvas6.Paint = [this](fw::Graphics& g) { dessinerPage1(g, true, Canvas6.Width(), Canvas6.Height(), true); };
    Canvas7.Paint = [this](fw::Graphics& g) { dessinerPage1(g, false, Canvas7.Width(), Canvas7.Height(), true); };
    for (const ChampPage1& c : champsPage1()) {
        fw::EditField& e = champ(c);
        e.Open = [this, &c] { champ_Open(c); };
        e.GotFocus = [this, &c] { champ_GotFocus(c); };
        e.LostFocus = [this, &c] { champ_LostFocus(c); };
        e.TextChange = [this, &c] { champ_TextChange(c); };
    }
    // Every "Annuler" of an option page closes the window, writing nothing.
    for (fw::PushButton* b : {&PushButton8, &PushButton10, &PushButton12, &PushButton14, &PushButton16,
                              &PushButton22, &PushButton23})
        b->Action = [this] { fermerSansExporter(); };
    // The pages' "Annuler" is not bound to Escape, and Escape does not close the window.
    setEscapeCloses(false);
    PushButton9.Action = [this] { PushButton9_Action(); };
    PushButton11.Action = [this] { PushButton11_Action(); };
    PushButton13.Action = [this] { PushButton13_Action(); };
    PushButton18.Action = [this] { PushButton18_Action(); };
    PushButton20.Action = [this] { PushButton20_Action(); };
    PushButton21.Action = [this] { PushButton21_Action(); };
    PushButton24.Action = [this] { PushButton24_Action(); };
    PushButton19.Action = [this] { PushButton19_Action(); };
    CheckBox1.Action = [this] { CheckBox1_Action(); };
    CheckBox2.Action = [this] { CheckBox2_Action(); };
}

// ---- Quality and first-page switches.

QString WinExporter::texteQualite(int valeur) { return tradExporter::TE14() + QStringLiteral(" : ") + QString::number(valeur); }

void WinExporter::Slider_ValueChanged(bool quicktime)
{
    fw::Slider& s = quicktime ? Slider2 : Slider3;
    static_cast<fw::StaticText*>(control(quicktime ? QStringLiteral("StaticText14") : QStringLiteral("StaticText15")))
        ->setText(texteQualite(s.Value()));
}

void WinExporter::CheckBoxPage1_Action(bool quicktime)
{
    const bool actif = (quicktime ? CheckBox8 : CheckBox11).Value();
    for (const ChampPage1& c : champsPage1())
        if (c.quicktime == quicktime) champ(c).setEnabled(actif);
    (quicktime ? GroupBox5 : GroupBox6).setEnabled(actif);
}

// ---- First-page fields.

void WinExporter::champ_Open(const ChampPage1& c)
{
    if (!etatExiste() || !etat().dbProjet) return;
    auto rs = etat().dbProjet->SQLSelect(QStringLiteral("select valeur from info where id = %1").arg(c.ligneInfo));
    if (!rs || rs->EOF_()) return;
    const QString t = rs->IdxField(1).StringValue();
    if (!t.isEmpty()) champ(c).setText(t);
}

void WinExporter::champ_GotFocus(const ChampPage1& c)
{
    if (etatExiste()) etat().quiALeFocus = c.focus;
}

void WinExporter::champ_LostFocus(const ChampPage1& c)
{
    fw::EditField& e = champ(c);
    if (e.Text().isEmpty()) e.setText(c.repere());
    // Paste follows the focus: a field left behind no longer takes it.
    if (etatExiste() && etat().quiALeFocus == c.focus) etat().quiALeFocus = 0;
}

void WinExporter::champ_TextChange(const ChampPage1& c)
{
    fw::EditField& e = champ(c);
    const bool gris = e.Text().isEmpty() || (c.titre && !aTexte(e, c));
    e.setTextColor(gris ? kGris : kNoir);
    (c.quicktime ? Canvas6 : Canvas7).Refresh(true);
}
