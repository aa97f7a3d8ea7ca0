#include "sonogram/CalculSonagramme.h"

#include "app/App.h"
#include "app/PrefsStore.h"
#include "model/ProjectSettingsDefaults.h"
#include "sonogram/PagesSonagramme.h"
#include "sonogram/Spectre.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/media/AiffReader.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace sonagramme {

namespace {

// Frames read at once between two yields.
constexpr std::int64_t kTramesParLecture = 1 << 18;

// Each worker's block of samples and its spectrum, reused from block to block.
struct Brouillon {
    std::vector<float> echantillons;
    std::vector<float> spectre;
};
thread_local Brouillon tBrouillon;

// The blocks drawn on one page and where their samples lie in the page's buffer (in frames).
struct PageBlocs {
    std::vector<std::int64_t> blocs;
    std::vector<std::int64_t> debuts;
};

bool arrete(const Suivi& s) { return s.arret && s.arret(); }

// Reads frames [premiere, premiere + nombre) into `sortie` (nombre * channels values), silence past the end.
// Gives way between reads; false when the file cannot be read.
bool lire(fw::AiffReader& son, std::int64_t premiere, std::int64_t nombre, std::int16_t* sortie, const Suivi& s)
{
    const int ch = son.channels();
    std::int64_t fait = 0;
    while (fait < nombre) {
        const std::int64_t part = std::min(kTramesParLecture, nombre - fait);
        std::int64_t lues = 0;
        if (premiere + fait < son.frameCount()) {
            lues = son.readInt16(premiere + fait, part, sortie + fait * ch);
            if (lues < 0) return false;
        }
        std::fill(sortie + (fait + lues) * ch, sortie + (fait + part) * ch, std::int16_t(0));
        fait += part;
        if (arrete(s)) return true;
        fw::loopYield();
    }
    return true;
}

}  // namespace

Reglages lireReglages()
{
    Reglages r;
    if (!App::exists()) return r;
    App& a = app();
    const auto lu = [&a](int id, auto& valeur, auto conversion) {
        const QString v = PrefsStore::lire(a, id);
        if (!v.isEmpty()) valeur = conversion(v);
    };
    const auto entier = [](const QString& v) { return fw::toInt(fw::Val(v)); };
    lu(24, r.taille, entier);
    lu(25, r.gain, [](const QString& v) { return fw::Val(v) / 5.0; });
    lu(26, r.couleur, entier);
    lu(27, r.taillePage, entier);
    lu(28, r.fenetre, entier);
    lu(30, r.limite, entier);
    return r;
}

Resultat calculerTuiles(const QString& chemin, const fw::FolderItem& dossier, const Reglages& r, const Suivi& suivi)
{
    Resultat res;
    fw::AiffReader son;
    if (!son.open(chemin) || son.channels() < 1 || !(son.sampleRate() > 0)) {
        res.erreur = son.errorText().isEmpty() ? QStringLiteral("no sound") : son.errorText();
        return res;
    }
    if (dossier.Exists() && !dossier.DeleteTree()) {
        res.erreur = QStringLiteral("folder not emptied");
        return res;
    }
    if (!dossier.CreateAsFolder()) {
        res.erreur = QStringLiteral("folder not made");
        return res;
    }

    const int n = tailleBloc(r.taille);
    const Colonnes c = colonnes(son.frameCount(), son.sampleRate(), r.taillePage);
    const auto d = std::make_shared<const Disposition>(disposition(n, son.sampleRate() / 2000.0, r.limite));
    const auto couleurs = std::make_shared<const TableCouleurs>(r.couleur);
    const float gain = float(r.gain);
    const int ch = son.channels();
    // Blocks close together are read in one run of frames, far apart one by one.
    const bool contigu = c.S * kTramesParBloc <= 2 * std::int64_t(std::max(n, 1));
    fw::WorkerPool& pool = fw::WorkerPool::instance();

    std::vector<std::int16_t> trames;
    std::vector<QRgb> teintes;
    std::array<int, kLargeurTuile> blocDeX{};
    std::vector<fw::Task<bool>> ecritures;
    PageBlocs pb;

    std::int64_t i = 0;
    for (int page = 1; page <= c.pages; ++page) {
        // The blocks whose time falls on this page: from the first not yet drawn while t < page P.
        pb.blocs.clear();
        pb.debuts.clear();
        const double fin = double(std::int64_t(page) * c.P);
        for (; i <= c.N && c.temps(i) < fin; i += c.S) pb.blocs.push_back(i);
        const std::size_t nb = pb.blocs.size();

        if (n > 0 && nb > 0) {
            if (contigu) {
                const std::int64_t premiere = pb.blocs.front() * kTramesParBloc;
                const std::int64_t nombre = pb.blocs.back() * kTramesParBloc + n - premiere;
                trames.resize(std::size_t(nombre * ch));
                if (!lire(son, premiere, nombre, trames.data(), suivi)) {
                    res.erreur = son.errorText();
                    return res;
                }
                for (std::int64_t b : pb.blocs) pb.debuts.push_back(b * kTramesParBloc - premiere);
            } else {
                trames.resize(nb * std::size_t(n) * std::size_t(ch));
                for (std::size_t j = 0; j < nb; ++j) {
                    const std::int64_t debut = std::int64_t(j) * n;
                    if (!lire(son, pb.blocs[j] * kTramesParBloc, n, trames.data() + debut * ch, suivi)) {
                        res.erreur = son.errorText();
                        return res;
                    }
                    pb.debuts.push_back(debut);
                }
            }
            if (arrete(suivi)) break;

            // Every drawn block's column, on all cores.
            teintes.resize(nb * kHauteurTuile);
            const std::int16_t* base = trames.data();
            QRgb* sortie = teintes.data();
            const std::int64_t* debuts = pb.debuts.data();
            fw::await(pool.parallelFor(nb, [=](std::size_t j) {
                Brouillon& b = tBrouillon;
                b.echantillons.resize(std::size_t(n));
                b.spectre.resize(std::size_t(n / 2));
                const std::int16_t* p = base + debuts[j] * ch;
                for (int s = 0; s < n; ++s) b.echantillons[std::size_t(s)] = echantillon(p[std::size_t(s) * ch], gain);
                FFT::FFTPowerSpectrum(n, b.echantillons.data(), r.fenetre, b.spectre.data());
                colonne(*d, *couleurs, b.spectre.data(), sortie + j * kHauteurTuile);
            }));
        }

        // Each pixel column shows the last block drawn over it; columns no block reaches stay white.
        blocDeX.fill(-1);
        if (n > 0) {
            for (std::size_t j = 0; j < nb; ++j) {
                const int x = c.gauche(pb.blocs[j], pb.blocs.front());
                for (int k = std::max(0, x); k < std::min(kLargeurTuile, x + c.largeur); ++k) blocDeX[std::size_t(k)] = int(j);
            }
        }
        QImage tuile(kLargeurTuile, kHauteurTuile, QImage::Format_RGB32);
        uchar* bits = tuile.bits();
        const qsizetype pas = tuile.bytesPerLine();
        const QRgb* teinte = teintes.data();
        const int* colonneDe = blocDeX.data();
        fw::await(pool.parallelFor(kHauteurTuile, [=](std::size_t y) {
            auto* ligne = reinterpret_cast<QRgb*>(bits + qsizetype(y) * pas);
            for (int x = 0; x < kLargeurTuile; ++x) {
                const int j = colonneDe[x];
                ligne[x] = j < 0 ? qRgb(255, 255, 255) : teinte[std::size_t(j) * kHauteurTuile + y];
            }
        }));

        // The tile is encoded and written on a worker while the next page is read.
        const QString fichier = fichierTuile(dossier, page).NativePath();
        ecritures.push_back(pool.submit([tuile = std::move(tuile), fichier] { return tuile.save(fichier, "JPG", 90); }));
        res.pages = page;

        if (suivi.progression) {
            const std::int64_t dernier = nb > 0 ? pb.blocs.back() : i;
            suivi.progression(c.N > 0 ? fw::toInt(double(dernier * 100) / double(c.N)) : 100);
        }
        if (arrete(suivi)) break;
        fw::loopYield();
    }

    bool ecrit = true;
    for (auto& e : ecritures) ecrit = fw::await(e) && ecrit;
    if (!ecrit) {
        res.erreur = QStringLiteral("tile not written");
        return res;
    }
    res.termine = res.pages == c.pages && !arrete(suivi);
    return res;
}

fw::FolderItem dossierCalcul()
{
    const fw::FolderItem t = dossierTuiles();
    return t.IsValid() ? t.Parent().Child(QStringLiteral("1.calcul")) : fw::FolderItem();
}

fw::FolderItem dossierAncien()
{
    const fw::FolderItem t = dossierTuiles();
    return t.IsValid() ? t.Parent().Child(QStringLiteral("1.ancien")) : fw::FolderItem();
}

void retablirTuiles()
{
    fw::FolderItem ancien = dossierAncien();
    const fw::FolderItem tuiles = dossierTuiles();
    if (!ancien.IsValid()) return;
    if (ancien.Exists()) {
        if (!tuiles.Exists()) ancien.MoveFileTo(tuiles);
        else ancien.DeleteTree();
    }
    const fw::FolderItem calcul = dossierCalcul();
    if (calcul.Exists()) calcul.DeleteTree();
}

namespace {

// The tiles just computed in place of the previous ones: two renames, the previous folder removed after.
bool remplacerTuiles()
{
    fw::FolderItem tuiles = dossierTuiles();
    fw::FolderItem ancien = dossierAncien();
    fw::FolderItem calcul = dossierCalcul();
    if (ancien.Exists() && !ancien.DeleteTree()) return false;
    const bool avait = tuiles.Exists();
    if (avait && !tuiles.MoveFileTo(ancien)) return false;
    if (!calcul.MoveFileTo(dossierTuiles())) {
        if (avait) ancien.MoveFileTo(dossierTuiles());
        return false;
    }
    if (avait) ancien.DeleteTree();
    return true;
}

bool enregistrer(fw::Database& db, int taillePage, const QString& dossier)
{
    bool ok = projet::ecrireLigneInfo(db, 102, QStringLiteral("true"));
    ok = ok && projet::ecrireLigneInfo(db, 103, fw::Str(taillePage));
    ok = ok && projet::ecrireLigneInfo(db, 106, dossier);
    ok = ok && db.SQLExecute(QStringLiteral("update sonaListe set termine='true' where id=1"));
    if (!ok) {
        db.Rollback();
        return false;
    }
    return db.Commit();
}

bool ligneDisponible(fw::Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("select valeur from info where id=102"));
    return rs && !rs->EOF_() && fw::textEquals(rs->IdxField(1).StringValue(), QStringLiteral("true"));
}

}  // namespace

Resultat dessinSona(const Suivi& suivi)
{
    Resultat res;
    if (!App::exists()) return res;
    App& a = app();
    const Reglages r = lireReglages();
    a.SonnaLimite = r.limite;
    const fw::FolderItem calcul = dossierCalcul();
    if (!a.dbProjet || !calcul.IsValid()) {
        res.erreur = QStringLiteral("no project");
        return res;
    }
    if (!calcul.Parent().Exists()) calcul.Parent().CreateAsFolder();

    res = calculerTuiles(a.cheminAudio.NativePath(), calcul, r, suivi);
    if (res.termine && !remplacerTuiles()) {
        res.termine = false;
        res.erreur = QStringLiteral("tiles not moved in place");
    }
    if (!res.termine) {
        if (calcul.Exists()) calcul.DeleteTree();
        // The previous sonogram is still there, as it was.
        a.SonnaDisponible = a.dbProjet && ligneDisponible(*a.dbProjet) && !a.imageSonagramme.empty();
        return res;
    }

    a.dossierSonaAffiche = a.dossierSonaCalculEnCours;
    const int P = std::max(1, r.taillePage);
    if (!enregistrer(*a.dbProjet, P, a.dossierSonaAffiche)) res.erreur = a.dbProjet->ErrorMessage();
    a.SonnaDisponible = true;
    a.SonnaTaillePage = P;
    a.imageSonagramme.setNombre(res.pages);
    a.sonaFond.clear();
    return res;
}

}  // namespace sonagramme
