#include "import/musicxml/WinMusicXML.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/Historique.h"
#include "model/MusicXML.h"
#include "model/ProjectSettingsDefaults.h"
#include "stores/EcrituresRefusees.h"
#include "model/dict.h"
#include "stores/Erreurs.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include "framework/db/Database.h"
#include "framework/io/BinaryStream.h"
#include "framework/threads/ThreadWork.h"
#include "framework/threads/WorkerPool.h"
#include "framework/ui/Dialogs.h"

#include <QCryptographicHash>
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
#include <vector>

namespace {

const QString kTitre = QStringLiteral("Importer un fichier MusicXML");
const QString kCopie = QStringLiteral("IMPORT/musicXML.xml");
// The mapping the kept score was imported with, for reading it again when the project opens.
const QString kReglages = QStringLiteral("IMPORT/musicXML.ini");
// Every score imported, by the fingerprint of its text and mapping (<empreinte>.xml and .ini), so that an undo
// or a redo shows the score of the state it brings back; `sansLigne` names the one of states whose base has no
// row kInfoPartition (a score imported before the scores were kept this way).
const QString kPartitions = QStringLiteral("IMPORT/partitions");
// The row of table info naming the score in force (its fingerprint; empty: none).
constexpr int kInfoPartition = 200;
// The fingerprint of the score shown now; empty when none.
QString gChargee;

QByteArray texteReglages(const importMusicXML::Alignement& a)
{
    return QByteArray("gestion=") + QByteArray::number(int(a.gestion)) + "\nunite=" + QByteArray::number(a.unite) +
           "\n";
}

QString empreinte(const QByteArray& xml, const QByteArray& reglages)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(xml);
    h.addData(reglages);
    return QString::fromLatin1(h.result().toHex());
}

QString ecrireFichier(const QString& chemin, const QByteArray& octets)
{
    QSaveFile sortie(chemin);
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(octets) != octets.size() || !sortie.commit())
        return QStringLiteral("Le fichier « %1 » ne peut être écrit : %2").arg(chemin, sortie.errorString());
    return {};
}

// The score `nom` (a fingerprint, or the text of sansLigne) in the package's folder of scores.
fw::FolderItem dansPartitions(const QString& nom) { return fw::itemInside(etat().CheminProjet, kPartitions + QLatin1Char('/') + nom); }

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
// only once whole, and kept again under its fingerprint (empreinteGardee). An empty text when all are there.
QString garder(const QByteArray& contenu, const importMusicXML::Alignement& a, QString& empreinteGardee)
{
    const fw::FolderItem copie = fw::itemInside(etat().CheminProjet, kCopie);
    const fw::FolderItem reglages = fw::itemInside(etat().CheminProjet, kReglages);
    const fw::FolderItem partitions = fw::itemInside(etat().CheminProjet, kPartitions);
    if (!copie.IsValid() || !reglages.IsValid() || !partitions.IsValid())
        return QStringLiteral("Le projet n'a pas de dossier ouvert.");
    const QString dossier = QFileInfo(copie.NativePath()).absolutePath();
    if (!QDir().mkpath(dossier)) return QStringLiteral("Le dossier « %1 » ne peut être créé.").arg(dossier);
    // A score kept before this folder existed stands for the states that name none.
    if (!partitions.Exists()) {
        if (!QDir().mkpath(partitions.NativePath()))
            return QStringLiteral("Le dossier « %1 » ne peut être créé.").arg(partitions.NativePath());
        QByteArray xml, ini, sansLigne;
        if (lireEntier(copie, xml).isEmpty() && lireEntier(reglages, ini).isEmpty()) {
            const QString h = empreinte(xml, ini);
            for (const auto& [f, octets] : {std::pair{dansPartitions(h + QStringLiteral(".xml")), xml},
                                            std::pair{dansPartitions(h + QStringLiteral(".ini")), ini}})
                if (QString e = ecrireFichier(f.NativePath(), octets); !e.isEmpty()) return e;
            sansLigne = h.toLatin1();
        }
        if (QString e = ecrireFichier(dansPartitions(QStringLiteral("sansLigne")).NativePath(), sansLigne); !e.isEmpty())
            return e;
    }
    const QByteArray ini = texteReglages(a);
    empreinteGardee = empreinte(contenu, ini);
    for (const auto& [f, octets] : {std::pair{copie.NativePath(), contenu}, std::pair{reglages.NativePath(), ini},
                                    std::pair{dansPartitions(empreinteGardee + QStringLiteral(".xml")).NativePath(), contenu},
                                    std::pair{dansPartitions(empreinteGardee + QStringLiteral(".ini")).NativePath(), ini}})
        if (QString e = ecrireFichier(f, octets); !e.isEmpty()) return e;
    return {};
}

// The package's score and mapping as they were before a score was kept, put back when the base then refuses it.
class Avant {
public:
    Avant()
    {
        for (const QString& relatif : {kCopie, kReglages}) {
            Fichier f{fw::itemInside(etat().CheminProjet, relatif), false, {}};
            f.existait = f.item.IsValid() && f.item.Exists() && lireEntier(f.item, f.octets).isEmpty();
            fichiers_.push_back(std::move(f));
        }
    }
    void remettre() const
    {
        for (const Fichier& f : fichiers_) {
            if (!f.item.IsValid()) continue;
            if (f.existait) ecrireFichier(f.item.NativePath(), f.octets);
            else QFile::remove(f.item.NativePath());
        }
    }

private:
    struct Fichier {
        fw::FolderItem item;
        bool existait;
        QByteArray octets;
    };
    std::vector<Fichier> fichiers_;
};

// The score in force written into the base, with its undo step; otherwise (nothing kept) why it cannot be: the
// base's failure, or the rule of the base that refused or dropped the row's write.
QString noterDansLaBase(const QString& h)
{
    fw::Database* db = etat().dbProjet.get();
    if (!db) return tradErreurs::TbaseNonEcrite();
    if (!projet::ecrireLigneInfo(*db, kInfoPartition, h) || !db->Commit()) {
        const erreurs::EchecBase e = erreurs::echecDe(*db);
        db->Rollback();
        erreurs::journal(QStringLiteral("WinMusicXML.noterDansLaBase"), e.code, e.texte);
        erreurs::oublierEchecNote();
        return tradErreurs::TbaseNonEcrite() + QLatin1Char(' ') + erreurs::raisonEcritureBase(e);
    }
    historique::addHistorique();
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
    setAccessibleTitle(QStringLiteral("Importer un fichier MusicXML"));
    setHasBackColor(true);
    setBackColor(fw::Color(232, 232, 232));
    setResizeable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);
    setSize(344, 377);

    importXML.Priority = 5;
    fw::ThreadWork::mark(importXML);
    importXML.Event_Run = [this] {
        // The end of the program waits for the reading, then keeps nothing of it.
        const fw::ThreadWork enCours;
        importXML_Run();
    };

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
    PushButton2.setCancel(true);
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
    if (fw::ThreadWork::stopAsked()) {
        Close();
        return;
    }
    QString erreur = r.erreur;
    QString h;
    const Avant avant;
    const bool garde = r.partition && erreur.isEmpty();
    if (garde) erreur = garder(contenu, a, h);
    if (erreur.isEmpty()) erreur = noterDansLaBase(h);
    if (garde && !erreur.isEmpty()) avant.remettre();
    if (!erreur.isEmpty()) {
        // Nothing of a refused score is kept: the project's score and package stay as they were.
        Close();
        signaler(tradErreurs::TpartitionNonImportee() + QLatin1Char('\n') + erreur);
        return;
    }
    Close();
    gChargee = h;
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
    gChargee.clear();
    relireSelonLaBase();
}

void relireSelonLaBase()
{
    AppState& ap = etat();
    if (!ap.dbProjet) return;
    auto rs = ap.dbProjet->SQLSelect(QStringLiteral("select valeur from info where id=%1").arg(kInfoPartition));
    if (!rs) return;
    // The score's and its mapping's places in the package.
    QString nomCopie, nomReglages;
    QString h;
    if (!rs->EOF_()) {
        h = rs->IdxField(1).StringValue();
    } else {
        const fw::FolderItem partitions = fw::itemInside(ap.CheminProjet, kPartitions);
        if (!partitions.IsValid()) return;
        if (!partitions.Exists()) {
            // A package of before the kept scores: its one score, whatever the history.
            if (ap.MusicXMLPresent) return;
            nomCopie = kCopie;
            nomReglages = kReglages;
        } else {
            QByteArray sansLigne;
            if (lireEntier(dansPartitions(QStringLiteral("sansLigne")), sansLigne).isEmpty())
                h = QString::fromLatin1(sansLigne).trimmed();
        }
    }
    if (nomCopie.isEmpty()) {
        if (h == gChargee && ap.MusicXMLPresent == !h.isEmpty()) return;
        if (h.isEmpty()) {
            // The state brought back holds no score: none is drawn.
            MusicXML::vider();
            ap.MusicXMLPresent = false;
            gChargee.clear();
            if (WinGen::isOpen()) WinGen::instance().cScenario.Refresh();
            return;
        }
        nomCopie = kPartitions + QLatin1Char('/') + h + QStringLiteral(".xml");
        nomReglages = kPartitions + QLatin1Char('/') + h + QStringLiteral(".ini");
    }
    const fw::FolderItem copie = fw::itemInside(ap.CheminProjet, nomCopie);
    const fw::FolderItem reglages = fw::itemInside(ap.CheminProjet, nomReglages);
    // A package of before the kept scores that never had one: nothing to show, nothing to say.
    if (h.isEmpty() && !copie.Exists() && !reglages.Exists()) return;
    // A kept score that no longer reads (deleted, cut, emptied, not a file) is not shown, and the user is told
    // which file and why.
    const auto taire = [&](const QString& nom, const QString& raison) {
        etat().messageAlert(
            erreurs::message(tradErreurs::TpartitionGardee(), erreurs::cheminDans(ap.CheminProjet, nom), raison),
            QString(), 1);
    };
    QByteArray xml;
    if (const QString raison = lireEntier(copie, xml); !raison.isEmpty()) return taire(nomCopie, raison);
    if (const QString raison = erreurs::raisonFichier(reglages); !raison.isEmpty()) return taire(nomReglages, raison);
    const QSettings s(reglages.NativePath(), QSettings::IniFormat);
    Alignement a;
    a.gestion = Gestion(std::clamp(s.value(QStringLiteral("gestion"), 1).toInt(), 0, 2));
    a.unite = s.value(QStringLiteral("unite"), 1.0).toDouble();
    datesDuProjet(a);
    Resultat r = fw::await(fw::WorkerPool::instance().submit([a, xml] { return lire(xml, a); }));
    if (!r.partition) return taire(nomCopie, r.erreur);
    gChargee = h;
    montrer(std::move(*r.partition));
}

}  // namespace importMusicXML
