#include "import/musicxml/WinMusicXML.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/MusicXML.h"
#include "model/dict.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/io/BinaryStream.h"

#include "framework/threads/WorkerPool.h"
#include "framework/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

const QString kTitre = QStringLiteral("Importer un fichier MusicXML");
const QString kCopie = QStringLiteral("IMPORT/musicXML.xml");
// The mapping the kept score was imported with, for reading it again when the project opens.
const QString kReglages = QStringLiteral("IMPORT/musicXML.ini");

void signaler(const QString& message) { fw::MsgBox(message, 16, kTitre); }

// The whole file, by the framework's opening of regular files only (a FIFO is refused, never waited on); the
// reason in the user's words when it cannot be read whole.
QString lireEntier(const fw::FolderItem& f, QByteArray& contenu)
{
    contenu.clear();
    if (const QString r = erreurs::raisonFichier(f); !r.isEmpty()) return r;
    int e = 0;
    const std::unique_ptr<fw::BinaryStream> flux = fw::BinaryStream::Open(f.path(), false, &e);
    if (!flux) return e == ENOENT ? tradErreurs::Tintrouvable() : e == EACCES ? tradErreurs::TaccesRefuse()
                                                                              : tradErreurs::TpasUnFichier();
    const std::int64_t taille = flux->Length();
    contenu = flux->Read(taille);
    if (contenu.size() != taille) {
        contenu.clear();
        return tradErreurs::TerreurDisque();
    }
    return {};
}

// The cursor positions that carry no "Fin de ligne", and the markers, in time order.
void datesDuProjet(importMusicXML::Alignement& a)
{
    for (int id : dict::curseurListe)
        if (const dict::Record* r = dict::cProprietes.find(id); r && !r->boolean(13)) a.curseurs.push_back(r->real(2));
    for (int id : dict::marqueurListe)
        if (const dict::Record* r = dict::mProprietes.find(id)) a.marqueurs.push_back(r->real(3));
    std::sort(a.curseurs.begin(), a.curseurs.end());
    std::sort(a.marqueurs.begin(), a.marqueurs.end());
    a.dureeMax = etat().dureeMax;
}

// The score and its mapping kept in the package: the copy is written under a temporary name and put in place
// only once whole. An empty text when both are there.
QString garder(const QByteArray& contenu, const importMusicXML::Alignement& a)
{
    const fw::FolderItem copie = fw::itemInside(etat().CheminProjet, kCopie);
    const fw::FolderItem reglages = fw::itemInside(etat().CheminProjet, kReglages);
    if (!copie.IsValid() || !reglages.IsValid()) return QStringLiteral("Le projet n'a pas de dossier ouvert.");
    const QString dossier = QFileInfo(copie.NativePath()).absolutePath();
    if (!QDir().mkpath(dossier)) return QStringLiteral("Le dossier « %1 » ne peut être créé.").arg(dossier);
    for (const auto& [f, octets] : {std::pair{copie.NativePath(), contenu},
                                    std::pair{reglages.NativePath(),
                                              QByteArray("gestion=") + QByteArray::number(int(a.gestion)) +
                                                  "\nunite=" + QByteArray::number(a.unite) + "\n"}}) {
        QSaveFile sortie(f);
        if (!sortie.open(QIODevice::WriteOnly) || sortie.write(octets) != octets.size() || !sortie.commit())
            return QStringLiteral("Le fichier « %1 » ne peut être écrit : %2").arg(f, sortie.errorString());
    }
    return {};
}

// The score read shown at once: the stores replaced whole, the time line drawn again.
void montrer(MusicXML::Partition partition)
{
    MusicXML::remplacer(std::move(partition));
    etat().MusicXMLPresent = true;
    if (WinGen::isOpen()) {
        WinGen& g = WinGen::instance();
        g.palette.mPictureCalcul.Kill();
        g.palette.mPictureCalcul.Run();
        g.cScenario.Refresh();
    }
}

}  // namespace

WinMusicXML::WinMusicXML() : fw::Window(fw::FrameDocument)
{
    setTitle(QString());
    setHasBackColor(true);
    setBackColor(fw::Color(232, 232, 232));
    setResizeable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);
    setSize(344, 377);

    importXML.Priority = 5;
    importXML.Event_Run = [this] { importXML_Run(); };

    PagePanel1.setBounds(0, 0, 344, 377);
    PagePanel1.setPageCount(2);
    PagePanel1.setValue(0);
    const auto sur = [this](fw::Control& c, int page, int l, int t, int w, int h) {
        c.setParent(&PagePanel1, page);
        c.setBounds(l, t, w, h);
    };
    const auto dans = [](fw::Control& c, fw::Control& groupe, int l, int t, int w, int h) {
        c.setParent(&groupe);
        c.setBounds(l, t, w, h);
    };
    const auto texte = [](fw::StaticText& s, const QString& t, bool centre = false) {
        s.setText(t);
        s.setTextSize(11);
        if (centre) s.setTextAlign(1);
    };

    sur(StaticText1, 0, 16, 12, 301, 20);
    texte(StaticText1, QStringLiteral("Importation d'un fichier MusicXML"));
    StaticText1.setBold(true);
    sur(GroupBox1, 0, 16, 44, 312, 159);
    GroupBox1.setCaption(QStringLiteral("Gestion du temps"));
    dans(StaticText7, GroupBox1, 37, 73, 98, 20);
    texte(StaticText7, QStringLiteral("Fichier MusicXML"));
    dans(StaticText8, GroupBox1, 195, 73, 98, 20);
    texte(StaticText8, QStringLiteral("Projet Orvalune"));
    const struct {
        fw::RadioButton& bouton;
        fw::StaticText& egal;
        fw::StaticText& projet;
        const char* nom;
        const char* pendant;
        int top;
    } lignes[] = {{RadioButton1, StaticText3, StaticText6, "Durée", "durée", 105},
                  {RadioButton2, StaticText4, StaticText9, "Temps", "curseur", 137},
                  {RadioButton3, StaticText5, StaticText10, "Mesure", "marqueur", 169}};
    for (const auto& l : lignes) {
        dans(l.bouton, GroupBox1, 37, l.top, 81, 20);
        l.bouton.setCaption(QString::fromUtf8(l.nom));
        dans(l.egal, GroupBox1, 130, l.top, 33, 20);
        texte(l.egal, QStringLiteral("="), true);
        if (&l.projet == &StaticText10) sur(l.projet, 0, 195, 172, 73, 20);
        else dans(l.projet, GroupBox1, 195, l.top, 73, 20);
        texte(l.projet, QString::fromUtf8(l.pendant));
    }
    RadioButton2.setValue(true);

    sur(GroupBox2, 0, 16, 215, 312, 112);
    GroupBox2.setCaption(QStringLiteral("Valeur du temps"));
    const struct {
        fw::RadioButton& bouton;
        const char* legende;
        int l, t, w;
    } unites[] = {{RadioButton4, "\u266A", 37, 244, 81},
                  {RadioButton5, "\u2669", 37, 282, 81},
                  {RadioButton6, "\u2669.", 195, 244, 98},
                  {RadioButton7, "\u2669+\u2669", 195, 282, 98}};
    for (const auto& u : unites) {
        dans(u.bouton, GroupBox2, u.l, u.t, u.w, 26);
        u.bouton.setCaption(QString::fromUtf8(u.legende));
        u.bouton.setTextSize(24);
    }
    RadioButton5.setValue(true);
    // A beat unit means something only where beats fall on cursors.
    RadioButton1.Action = [this] { GroupBox2.setEnabled(!RadioButton1.Value()); };
    RadioButton2.Action = [this] {
        if (RadioButton2.Value()) GroupBox2.setEnabled(true);
    };
    RadioButton3.Action = [this] { GroupBox2.setEnabled(!RadioButton3.Value()); };

    sur(PushButton1, 0, 16, 344, 80, 20);
    PushButton1.setCaption(tradGeneral::Timporter());
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
    sur(PushButton2, 0, 108, 344, 80, 20);
    PushButton2.setCaption(tradGeneral::Tannuler());
    PushButton2.Action = [this] { Close(); };

    sur(StaticText11, 1, 20, 14, 304, 20);
    texte(StaticText11, QStringLiteral("Importation en cours"), true);
    sur(ProgressBar1, 1, 20, 42, 304, 20);
    ProgressBar1.setMaximum(100);
    ProgressBar1.setValue(0);

    // The reading has no stop of its own: the window stays until it ends.
    CancelClose = [this](bool) { return enCours_; };
    // Over the middle of the screen, where the user chose the file.
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        setLeft(zone.x() + (zone.width() - 344) / 2);
        setTop(zone.y() + (zone.height() - 377) / 3);
    }
    Show();
}

bool WinMusicXML::nombreNode()
{
    const int n = importMusicXML::nombreNode(contenu);
    if (n < 0) return false;
    nombreNotes += n;
    ProgressBar1.setMaximum(nombreNotes);
    return true;
}

importMusicXML::Alignement WinMusicXML::alignement() const
{
    importMusicXML::Alignement a;
    a.gestion = RadioButton1.Value()   ? importMusicXML::Gestion::Duree
                : RadioButton3.Value() ? importMusicXML::Gestion::Mesure
                                       : importMusicXML::Gestion::Temps;
    a.unite = RadioButton4.Value() ? 0.5 : RadioButton6.Value() ? 1.5 : RadioButton7.Value() ? 2.0 : 1.0;
    datesDuProjet(a);
    return a;
}

void WinMusicXML::PushButton1_Action()
{
    PagePanel1.setValue(1);
    // In place of the animated resize, a plain one.
    setSize(344, 86);
    importXML.Kill();
    enCours_ = true;
    importXML.Run();
}

void WinMusicXML::importXML_Run()
{
    const importMusicXML::Alignement a = alignement();
    auto progression = std::make_shared<std::atomic<int>>(0);
    auto tache = fw::WorkerPool::instance().submit(
        [a, progression, xml = contenu] { return importMusicXML::lire(xml, a, progression.get()); });
    while (!tache.ready()) {
        ProgressBar1.setValue(progression->load(std::memory_order_relaxed));
        importXML.Sleep(20);
    }
    importMusicXML::Resultat r = fw::await(tache);
    ProgressBar1.setValue(progression->load());
    enCours_ = false;
    QString erreur = r.erreur;
    if (r.partition && erreur.isEmpty()) erreur = garder(contenu, a);
    if (!erreur.isEmpty()) {
        // Nothing of a refused score is kept: the project's score and package stay as they were.
        Close();
        signaler(QStringLiteral("La partition n'a pas été importée.\n") + erreur);
        return;
    }
    Close();
    montrer(std::move(*r.partition));
}

namespace importMusicXML {

void commande()
{
    fw::OpenDialog d;
    d.Title = kTitre;
    d.PromptText = QStringLiteral("Choisissez un fichier MusicXML (.xml)");
    d.InitialDirectory = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    const std::optional<fw::FolderItem> choisi = d.ShowModal();
    if (!choisi) return;
    QByteArray contenu;
    if (const QString raison = lireEntier(*choisi, contenu); !raison.isEmpty()) {
        signaler(QStringLiteral("Le fichier « %1 » ne peut être lu : %2").arg(choisi->NativePath(), raison));
        return;
    }
    WinMusicXML& w = WinMusicXML::instance();
    w.fxml = choisi;
    w.contenu = contenu;
    if (!w.nombreNode()) {
        // Not XML: said now, before any choice is asked for.
        w.Close();
        Alignement a;
        a.gestion = Gestion::Duree;
        signaler(QStringLiteral("La partition n'a pas été importée.\n") + lire(contenu, a).erreur);
    }
}

void relireDuPaquet()
{
    const AppState& ap = etat();
    const fw::FolderItem copie = fw::itemInside(ap.CheminProjet, kCopie);
    const fw::FolderItem reglages = fw::itemInside(ap.CheminProjet, kReglages);
    if (!copie.IsValid() || !copie.Exists() || !reglages.IsValid() || !reglages.Exists()) return;
    // A kept score that no longer reads (cut, emptied, not a file) is not shown, and the user is told why.
    const auto taire = [&](const QString& raison) {
        etat().messageAlert(erreurs::message(tradErreurs::TpartitionGardee(), copie, raison), QString(), 1);
    };
    QByteArray xml;
    if (const QString raison = lireEntier(copie, xml); !raison.isEmpty()) return taire(raison);
    if (!reglages.RegularFile()) return taire(erreurs::raisonFichier(reglages));
    const QSettings s(reglages.NativePath(), QSettings::IniFormat);
    Alignement a;
    a.gestion = Gestion(std::clamp(s.value(QStringLiteral("gestion"), 1).toInt(), 0, 2));
    a.unite = s.value(QStringLiteral("unite"), 1.0).toDouble();
    datesDuProjet(a);
    Resultat r = fw::await(fw::WorkerPool::instance().submit([a, xml] { return lire(xml, a); }));
    if (r.partition) montrer(std::move(*r.partition));
    else taire(r.erreur);
}

}  // namespace importMusicXML
