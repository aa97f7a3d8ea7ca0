// Rules another program put in a project's base (with sqlite3): a trigger that refuses new slides, a unique index
// on the first slide's layers, triggers that drop the first slide's updates and new cursors without a failure
// (RAISE(IGNORE)), triggers that refuse slide names, new layers, a library entry and the date of the close. The
// program run as main runs it, the keys and the mouse through the X server: Ctrl+D, the « Rectangle » tool dragged
// onto the slide, a rectangle dragged to another place, Ctrl+U, a name typed into the slide's « Nom », a layer added
// in « Modifier les calques », another project's library imported (its folder typed into the chooser) and the
// project's close each bring one box
// that names the rule as the base names it (never a full disk nor a file that cannot be written), answered with
// Return; a media item's title typed under a rule that rewrites it shows the base's text as it is typed; once the
// program has quit, the base read back with sqlite3 holds nothing of the refused writes and is whole.

#include "EnfantProgramme.h"
#include "EnfantSousX.h"

#include "support/Souris.h"

#include "mainwindow/objects/WinCalque.h"
#include "model/dict.h"
#include "startwindow/WinOpen.h"
#include "texts/tradErreurs.h"

#include "framework/media/Movie.h"
#include "framework/ui/WindowSystemClose.h"

#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <csignal>
#include <iterator>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Regles.orvalune"; }

int verifier(const QString& ici, const std::optional<QString>& texte, const QString& raison)
{
    if (!texte) return echec(3, ici + ": no box, or it stayed");
    if (!texte->contains(raison) || !texte->contains(tradErreurs::TrefusRegleRetirer()))
        return echec(3, ici + ": the box says " + *texte);
    if (texte->contains(tradErreurs::TdisquePlein()) || texte->contains(tradErreurs::TecritureImpossible()))
        return echec(3, ici + ": the box blames the disk: " + *texte);
    return 0;
}

ORVTEST_ENFANT(reglesRefusees)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the package did not open");
    WinGen& g = WinGen::instance();
    app().m->Time(1.0);
    g.MdiapoEnCours();
    // The keyboard on the main window: a click on a bare corner of the slide.
    clicX(pointX(g.cPlan.widget(), QPoint(g.cPlan.Width() - 30, g.cPlan.Height() - 30)));
    if (!orvtest::runUntil([] { return clavierSurGen(); }, 20s)) return echec(2, "the keyboard is not on the main window");
    const std::size_t diapos = dict::diapoListe.size();
    if (const int code = verifier("Ctrl+D", uneBoiteX([] { toucheX("ctrl+d"); }),
                                  tradErreurs::TrefusDeclencheur().arg("pas de nouvelle diapositive")))
        return code;
    if (dict::diapoListe.size() != diapos) return echec(3, "the model took the refused slide");
    const std::size_t annotations = dict::annoListe.size();
    const auto deposer = [&g] {
        glisserX(milieuX(g.palette.BevelButton71.widget()), pointX(g.cPlan.widget(), QPoint(60, 60)));
    };
    if (const int code = verifier("the drop", uneBoiteX(deposer), tradErreurs::TrefusUnicite().arg("d1.calque")))
        return code;
    if (dict::annoListe.size() != annotations) return echec(3, "the model took the refused rectangle");
    // Rectangle 5 dragged by the mouse, a move the base drops without a failure: told, and drawn back at once.
    const double z = g.facteurZoom();
    const auto ecran = [&g, z](int x, int y) { return pointX(g.cPlan.widget(), QPoint(int(x * z), int(y * z))); };
    if (const int code = verifier("the move", uneBoiteX([&] { glisserX(ecran(350, 240), ecran(420, 300)); }),
                                  tradErreurs::TrefusIgnore().arg("fige", "d1")))
        return code;
    const dict::Record* r = dict::aProprietes.find(5);
    if (!r || r->integer(4) != 300 || r->integer(5) != 200) return echec(3, "the model kept the dropped move");
    // Ctrl+U, a cursor the base drops the same way.
    clicX(pointX(g.cPlan.widget(), QPoint(g.cPlan.Width() - 30, g.cPlan.Height() - 30)));
    if (!orvtest::runUntil([] { return clavierSurGen(); }, 20s)) return echec(2, "the keyboard is not on the main window");
    const std::size_t curseurs = dict::curseurListe.size();
    if (const int code = verifier("Ctrl+U", uneBoiteX([] { toucheX("ctrl+u"); }),
                                  tradErreurs::TrefusIgnore().arg("sans_curseur", "curseur")))
        return code;
    if (dict::curseurListe.size() != curseurs) return echec(3, "the model took the dropped cursor");
    // The slide's « Nom » typed under a rule, « Kyrie » and Return at once: the box comes at the first key, and the
    // keys typed ahead of it are no answer of it (the typed Return least of all); a Return pressed while it
    // shows is.
    g.AffProprDiapo(1);
    fw::EditField& nom = g.inspecteur.EditField3;
    if (!clicSur(nom.widget()) || !orvtest::runUntil([&nom] { return nom.hasFocus(); }, 20s))
        return echec(2, "the slide's name has not the keyboard");
    const QString nomAvant = nom.Text();
    const auto taper = [] {
        QProcess::execute("xdotool", {"type", "--delay", "20", "Kyrie"});
        toucheX("Return");
    };
    if (const int code = verifier("the name typed ahead of its box", uneBoiteX(taper), tradErreurs::TrefusDeclencheur().arg("nom figé")))
        return code;
    if (nom.Text() != nomAvant) return echec(3, "the name: the field shows « " + nom.Text() + " », not the base's");
    // The same at a known moment: a Return the X server stamped before the box showed, handed to the box once
    // it is up, is no answer; the Return typed then is.
    if (!clicSur(nom.widget()) || !orvtest::runUntil([&nom] { return nom.hasFocus(); }, 20s))
        return echec(2, "the slide's name has not the keyboard again");
    QPlatformNativeInterface* natif = QGuiApplication::platformNativeInterface();
    const auto avantBoite = static_cast<ulong>(
        reinterpret_cast<quintptr>(natif->nativeResourceForScreen("gettimestamp", QGuiApplication::primaryScreen())));
    auto resteLa = std::make_shared<std::optional<bool>>();
    orvtest::quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; },
                   [resteLa, avantBoite] {
                       QWindow* boite = dialogueMontre<QMessageBox>(true)->windowHandle();
                       // Return's code on the server's keyboard (its evdev map).
                       constexpr quint32 kCodeRetour = 36;
                       for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                           QWindowSystemInterface::handleExtendedKeyEvent(boite, avantBoite, t, Qt::Key_Return,
                                                                          Qt::NoModifier, kCodeRetour, 0, 0,
                                                                          QStringLiteral("\r"));
                       QWindowSystemInterface::flushWindowSystemEvents();
                       *resteLa = dialogueMontre<QMessageBox>() != nullptr;
                       toucheX("Return");
                   },
                   30s);
    toucheX("K");
    if (!orvtest::runUntil([&] { return resteLa->has_value() && !QApplication::activeModalWidget(); }, 30s))
        return echec(3, "the name: no box, or it stayed");
    if (!**resteLa) return echec(3, "the name: a Return stamped before the box showed answered it");
    // A media item's title typed under a rule that writes it in capitals: the field, as typed on, shows what the
    // base holds, and so does the model; nothing is told.
    g.multiSelect[0] = 7;
    g.AffProprMultimedia(7);
    fw::EditField& titre = g.inspecteur.EditField51;
    if (!clicSur(titre.widget()) || !orvtest::runUntil([&titre] { return titre.hasFocus(); }, 20s))
        return echec(2, "the media item's title has not the keyboard");
    toucheX("ctrl+a");
    QProcess::execute("xdotool", {"type", "--delay", "20", "kyrie"});
    if (!orvtest::runUntil([&titre] { return titre.Text() == QLatin1String("KYRIE"); }, 20s))
        return echec(3, "the title: the field shows « " + titre.Text() + " », not the base's");
    if (QApplication::activeModalWidget()) return echec(3, "the title: a box came");
    const dict::Record* media = dict::multiProprietes.find(7);
    if (!media || media->text(11) != QLatin1String("KYRIE")) return echec(3, "the title: the model holds another");
    // « Modifier les calques »: a layer added by its « + » and saved by OK, refused by the base: told, and the model
    // has no new layer.
    if (!choisirX("mCalques") || !orvtest::runUntil([] { return WinCalque::isOpen() && WinCalque::instance().Visible(); }, 20s))
        return echec(2, "the layers window did not open");
    WinCalque& calques = WinCalque::instance();
    const int lignesCalques = calques.ListBox1.ListCount();
    if (!clicSur(calques.AddRemoveButtons1.widget(), QPoint(11, 10)) ||
        !orvtest::runUntil([&] { return calques.ListBox1.ListCount() == lignesCalques + 1; }, 20s))
        return echec(2, "the layers window's « + » added no row");
    const int calquesModele = dict::calquePropr.count();
    if (const int code = verifier("the layer added", uneBoiteX([&] { clicSur(calques.PushButton1.widget()); }),
                                  tradErreurs::TrefusDeclencheur().arg("pas de calque")))
        return code;
    if (dict::calquePropr.count() != calquesModele) return echec(3, "the model took the refused layer");
    // Another project's library imported by Édition's item, its folder typed into the chooser, the base refusing
    // its last entry once the picture of the one before is stored: told, and nothing of it kept, its picture's
    // file and the picture in memory neither.
    const auto fichiersImages = [] {
        std::error_code ec;
        return std::distance(fs::directory_iterator(paquetEssai() / "IMAGES", ec), fs::directory_iterator());
    };
    const auto imagesAvant = fichiersImages();
    const int imagesTenues = app().image.count();
    clicX(pointX(g.cPlan.widget(), QPoint(g.cPlan.Width() - 30, g.cPlan.Height() - 30)));
    if (!orvtest::runUntil([] { return clavierSurGen(); }, 20s)) return echec(2, "the keyboard is not on the main window");
    const auto importer = [] {
        repondreChoixX(paquetEssai().parent_path() / "Autre.orvalune");
        choisirX("MimportBiblio");
    };
    if (const int code = verifier("the library imported", uneBoiteX(importer), tradErreurs::TrefusDeclencheur().arg("pas d'ovale")))
        return code;
    if (fichiersImages() != imagesAvant) return echec(3, "the library imported: a picture's file stayed");
    if (app().image.count() != imagesTenues) return echec(3, "the library imported: a picture stayed in memory");
    // The project closed by the window system, the date of the close kept by a rule: told, and the start window
    // comes back.
    const auto accueil = [] {
        return !dialogueMontre<QMessageBox>() && !WinGen::isOpen() && WinOpen::isOpen() && WinOpen::instance().Visible();
    };
    if (const int code = verifier("the close", uneBoiteX([&g] { fw::sendWindowSystemClose(g.widget()->windowHandle()); }, accueil),
                                  tradErreurs::TrefusDeclencheur().arg("date gardée")))
        return code;
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class ReglesBaseSousX : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
    QString sql(const QString& requete) const { return orvtest::sqlite3(scratch() / "Regles.orvalune" / "base", requete); }
    // Every row of the tables the two writes touch, and the tables there are.
    QString lignes() const
    {
        return sql("select group_concat(name, ' ') from (select name from sqlite_master where type='table' order by "
                   "name)") +
               sql("select group_concat(id||':'||debut||':'||nom, ' ') from diapositives") +
               sql("select group_concat(id||':'||calque||':'||x||','||y, ' ') from d1") +
               sql("select group_concat(id) from espace") + sql("select count(*) from curseur") +
               sql("select group_concat(id||'='||valeur, ' ') from info where id in (1, 21, 52)") +
               sql("select group_concat(id||':'||nom, ' ') from calques") + sql("select group_concat(id) from library") +
               sql("select group_concat(id) from images") + sql("select group_concat(id||'='||valeur, ' ') from info "
                                                               "where id in (9, 72)");
    }
};

TEST_F(ReglesBaseSousX, ANewSlideADroppedRectangleAMoveACursorAndANameRefusedByTheBaseSaySoAndLeaveNothing)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Regles.orvalune"));
    app().Quit(true);
    App::destroy();
    // Another project, its library of a rectangle, a picture and an oval.
    const fs::path autre = scratch() / "Autre.orvalune";
    fs::create_directories(autre / "IMAGES");
    fs::copy_file(scratch() / "Regles.orvalune" / "base", autre / "base");
    ASSERT_EQ(orvtest::sqlite3(autre / "base", "delete from library; insert into library (id,nom,type,w,h,image,texte,"
                                               "categorie) values (1,'r','rectangle',10,10,0,'',0), (2,'i','image',8,6,"
                                               "12,'',0), (3,'o','oval',10,10,0,'',0); select count(*) from library"),
              "3");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString((autre / "IMAGES" / "12.pct").string()), "PNG"));
    // Another program's rules: no new slide, and one annotation a layer on slide 1, whose layer 1 is taken.
    sql("create trigger garde before insert on diapositives begin select raise(abort, 'pas de nouvelle "
        "diapositive'); end");
    sql("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,visible,calque,niveau,zoom,"
        "image,transparence,texte,x2,y2) values (5,'prise',300,200,100,80,0,1000,'rectangle','&h0000FF','&h0000FF',1,"
        "'true',1,3,0,0,100,'',0,0); insert into espace (id,tableau) values (5,'175;175;0;true'); "
        "update info set valeur='5' where id=21; create unique index un_par_calque on d1(calque)");
    // And rules that drop a write without failing it: no move of slide 1's annotations, no new cursor.
    sql("create trigger fige before update on d1 begin select raise(ignore); end; create trigger sans_curseur "
        "before insert on curseur begin select raise(ignore); end");
    // And one that refuses a new name for a slide.
    sql("create trigger nom_fige before update of nom on diapositives begin select raise(abort, 'nom figé'); end");
    // And one that refuses new layers, and one that keeps the date of the last close.
    sql("create trigger sans_calque before insert on calques begin select raise(abort, 'pas de calque'); end; "
        "create trigger date_gardee before update on info when old.id=52 begin select raise(abort, 'date gardée'); "
        "end");
    // And a media item whose title the base writes in capitals.
    sql("insert into multimedia (id,x,y,date,couleur,type,chemin,w,h,diapo,titre,calque,titreVisible,taille) values "
        "(7,700,500,0,'&h808080',1,'m.png',30,30,1,'m',1,'false',30); create trigger en_capitales after update of "
        "titre on multimedia begin update multimedia set titre=upper(new.titre) where id=new.id; end");
    // And one that refuses the oval entry of another project's library.
    sql("create trigger sans_ovale before insert on library when new.type='oval' begin select raise(abort, 'pas "
        "d''ovale'); end");
    const QString avant = lignes();
    ASSERT_FALSE(avant.isEmpty());
    ASSERT_TRUE(orvtest::partieReussie("reglesRefusees", scratch(), 180s));
    EXPECT_EQ(lignes(), avant);
    EXPECT_EQ(sql("select titre from multimedia where id=7"), "KYRIE");
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
}

}  // namespace
