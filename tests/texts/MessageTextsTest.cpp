// The program's own texts of the messages about files (module tradErreurs): every key answers through its
// accessor, and the texts that take a value keep its place for translations to move.

#include "ExpectedTexts.h"

#include "texts/Texts.h"
#include "texts/tradErreurs.h"

#include <gtest/gtest.h>

namespace {

using textstest::Expected;

// Checks the program's own file messages by a table with one row per text: its key, the French
// words or nullptr, and the address of its accessor. The test below reads the whole table, then
// calls some of the accessors again for the places of their values, and programTexts hands the
// same rows to other test code. Words given here must match the default to the letter, so
// rewording "Maj" for TtoucheMaj means changing its row too. With nullptr the wording is free, but
// the text must still be known, not empty and the same by key and by accessor.
constexpr Expected kExpected[] = {
    {"tradErreurs.TouvertureImpossible", nullptr, &tradErreurs::TouvertureImpossible},
    {"tradErreurs.TcreationImpossible", nullptr, &tradErreurs::TcreationImpossible},
    {"tradErreurs.TconversionImpossible", nullptr, &tradErreurs::TconversionImpossible},
    {"tradErreurs.TprojetInacheve", nullptr, &tradErreurs::TprojetInacheve},
    {"tradErreurs.TmodifieDehors", "Le projet a été modifié en dehors d'Orvalune", &tradErreurs::TmodifieDehors},
    {"tradErreurs.TimageNonEnregistree", nullptr, &tradErreurs::TimageNonEnregistree},
    {"tradErreurs.TvideoNonCopiee", nullptr, &tradErreurs::TvideoNonCopiee},
    {"tradErreurs.TdiapositivesIgnorees", nullptr, &tradErreurs::TdiapositivesIgnorees},
    {"tradErreurs.Tintrouvable", nullptr, &tradErreurs::Tintrouvable},
    {"tradErreurs.TpasUnFichier", nullptr, &tradErreurs::TpasUnFichier},
    {"tradErreurs.TaccesRefuse", nullptr, &tradErreurs::TaccesRefuse},
    {"tradErreurs.ThorsDuProjet", nullptr, &tradErreurs::ThorsDuProjet},
    {"tradErreurs.TbaseEndommagee", nullptr, &tradErreurs::TbaseEndommagee},
    {"tradErreurs.TtableManquante", nullptr, &tradErreurs::TtableManquante},
    {"tradErreurs.TligneManquante", nullptr, &tradErreurs::TligneManquante},
    {"tradErreurs.TmiseAJourImpossible", nullptr, &tradErreurs::TmiseAJourImpossible},
    {"tradErreurs.TpasUnSon", nullptr, &tradErreurs::TpasUnSon},
    {"tradErreurs.TsansSon", nullptr, &tradErreurs::TsansSon},
    {"tradErreurs.TconvertisseurManquant", nullptr, &tradErreurs::TconvertisseurManquant},
    {"tradErreurs.TconversionEchouee", nullptr, &tradErreurs::TconversionEchouee},
    {"tradErreurs.TdisquePlein", nullptr, &tradErreurs::TdisquePlein},
    {"tradErreurs.TecritureImpossible", nullptr, &tradErreurs::TecritureImpossible},
    {"tradErreurs.TfrequenceHorsLimites", nullptr, &tradErreurs::TfrequenceHorsLimites},
    {"tradErreurs.TsonTronque", nullptr, &tradErreurs::TsonTronque},
    {"tradErreurs.TaiffEndommage", nullptr, &tradErreurs::TaiffEndommage},
    {"tradErreurs.TaiffNonPris", nullptr, &tradErreurs::TaiffNonPris},
    {"tradErreurs.TpasUneImage", nullptr, &tradErreurs::TpasUneImage},
    {"tradErreurs.TimageTropGrande", nullptr, &tradErreurs::TimageTropGrande},
    {"tradErreurs.TimagesNonMontrees", nullptr, &tradErreurs::TimagesNonMontrees},
    {"tradErreurs.TerreurInattendue", nullptr, &tradErreurs::TerreurInattendue},
    {"tradErreurs.TetapeInterrompue", nullptr, &tradErreurs::TetapeInterrompue},
    {"tradErreurs.TnomPris", nullptr, &tradErreurs::TnomPris},
    {"tradErreurs.TidentifiantInvalide", nullptr, &tradErreurs::TidentifiantInvalide},
    {"tradErreurs.TformeOndeIncomplete", nullptr, &tradErreurs::TformeOndeIncomplete},
    {"tradErreurs.TwfCourt", nullptr, &tradErreurs::TwfCourt},
    {"tradErreurs.TmodificationNonEnregistree", nullptr, &tradErreurs::TmodificationNonEnregistree},
    {"tradErreurs.TobjetDisparu", nullptr, &tradErreurs::TobjetDisparu},
    {"tradErreurs.TeffacerGuides", "Effacer tous les guides du projet ?", &tradErreurs::TeffacerGuides},
    {"tradErreurs.TeffacerGuidesDetail", nullptr, &tradErreurs::TeffacerGuidesDetail},
    {"tradErreurs.TmarqueurFichier", "Le fichier est introuvable", &tradErreurs::TmarqueurFichier},
    {"tradErreurs.TmarqueurAudio", "Le fichier audio est introuvable", &tradErreurs::TmarqueurAudio},
    {"tradErreurs.TmarqueurVideo", "Le fichier vidéo est introuvable", &tradErreurs::TmarqueurVideo},
    {"tradErreurs.TmarqueurOuvrir", nullptr, &tradErreurs::TmarqueurOuvrir},
    {"tradErreurs.TmarqueurOuvrirDetail", nullptr, &tradErreurs::TmarqueurOuvrirDetail},
    {"tradErreurs.TmarqueurBoutonOuvrir", nullptr, &tradErreurs::TmarqueurBoutonOuvrir},
    {"tradErreurs.TmarqueurProgramme", nullptr, &tradErreurs::TmarqueurProgramme},
    {"tradErreurs.TsansSortieAudio", nullptr, &tradErreurs::TsansSortieAudio},
    {"tradErreurs.TsortieSonPerdue", nullptr, &tradErreurs::TsortieSonPerdue},
    {"tradErreurs.TgraphiqueNonEnregistre", nullptr, &tradErreurs::TgraphiqueNonEnregistre},
    {"tradErreurs.TmlaImpossible", nullptr, &tradErreurs::TmlaImpossible},
    {"tradErreurs.TmlaPasXml", nullptr, &tradErreurs::TmlaPasXml},
    {"tradErreurs.TmlaIncomplet", nullptr, &tradErreurs::TmlaIncomplet},
    {"tradErreurs.TmlaBoite", nullptr, &tradErreurs::TmlaBoite},
    {"tradErreurs.TmlaPoints", nullptr, &tradErreurs::TmlaPoints},
    {"tradErreurs.TmlaTaille", nullptr, &tradErreurs::TmlaTaille},
    {"tradErreurs.TmlaNombre", nullptr, &tradErreurs::TmlaNombre},
    {"tradErreurs.TmlaIdRepete", nullptr, &tradErreurs::TmlaIdRepete},
    {"tradErreurs.TmlaMarqueurs", nullptr, &tradErreurs::TmlaMarqueurs},
    {"tradErreurs.TmlaCalques", nullptr, &tradErreurs::TmlaCalques},
    {"tradErreurs.TmlaRemplacer", nullptr, &tradErreurs::TmlaRemplacer},
    {"tradErreurs.TexportIncomplet", nullptr, &tradErreurs::TexportIncomplet},
    {"tradErreurs.TimportImpossible", nullptr, &tradErreurs::TimportImpossible},
    {"tradErreurs.TpageIllisible", nullptr, &tradErreurs::TpageIllisible},
    {"tradErreurs.TgrilleInvalide", nullptr, &tradErreurs::TgrilleInvalide},
    {"tradErreurs.TsansDiapoCourante", nullptr, &tradErreurs::TsansDiapoCourante},
    {"tradErreurs.TimportArrete", nullptr, &tradErreurs::TimportArrete},
    {"tradErreurs.TbibliothequeIntrouvable", nullptr, &tradErreurs::TbibliothequeIntrouvable},
    {"tradErreurs.TbibliothequeMalformee", nullptr, &tradErreurs::TbibliothequeMalformee},
    {"tradErreurs.TimageTropFine", nullptr, &tradErreurs::TimageTropFine},
    {"tradErreurs.TdejaOuvert", nullptr, &tradErreurs::TdejaOuvert},
    {"tradErreurs.TdejaOuvertAilleurs", nullptr, &tradErreurs::TdejaOuvertAilleurs},
    {"tradErreurs.TenregistrementImpossible", nullptr, &tradErreurs::TenregistrementImpossible},
    {"tradErreurs.TbaseLectureSeule", nullptr, &tradErreurs::TbaseLectureSeule},
    {"tradErreurs.TerreurDisque", nullptr, &tradErreurs::TerreurDisque},
    {"tradErreurs.ThistoriqueImpossible", nullptr, &tradErreurs::ThistoriqueImpossible},
    {"tradErreurs.TpasUnDossier", nullptr, &tradErreurs::TpasUnDossier},
    {"tradErreurs.TmediaIlisible", nullptr, &tradErreurs::TmediaIlisible},
    {"tradErreurs.TxmlIllisible", nullptr, &tradErreurs::TxmlIllisible},
    {"tradErreurs.TxmlLieu", nullptr, &tradErreurs::TxmlLieu},
    {"tradErreurs.TxmlAucunElement", nullptr, &tradErreurs::TxmlAucunElement},
    {"tradErreurs.TxmlInacheve", nullptr, &tradErreurs::TxmlInacheve},
    {"tradErreurs.TxmlBalisesCroisees", nullptr, &tradErreurs::TxmlBalisesCroisees},
    {"tradErreurs.TxmlBalise", nullptr, &tradErreurs::TxmlBalise},
    {"tradErreurs.TxmlAttribut", nullptr, &tradErreurs::TxmlAttribut},
    {"tradErreurs.TxmlTexte", nullptr, &tradErreurs::TxmlTexte},
    {"tradErreurs.TxmlRacines", nullptr, &tradErreurs::TxmlRacines},
    {"tradErreurs.TxmlAutre", nullptr, &tradErreurs::TxmlAutre},
    {"tradErreurs.TmusicXMLCompresse", nullptr, &tradErreurs::TmusicXMLCompresse},
    {"tradErreurs.TmusicXMLParMesure", nullptr, &tradErreurs::TmusicXMLParMesure},
    {"tradErreurs.TmusicXMLSansNote", nullptr, &tradErreurs::TmusicXMLSansNote},
    {"tradErreurs.TpartitionGardee", nullptr, &tradErreurs::TpartitionGardee},
    {"tradErreurs.TcommandeFaite", nullptr, &tradErreurs::TcommandeFaite},
    {"tradErreurs.TcommandeRefusee", nullptr, &tradErreurs::TcommandeRefusee},
    {"tradErreurs.TcommandeHorsBase", nullptr, &tradErreurs::TcommandeHorsBase},
    {"tradErreurs.TcommandeInvalide", nullptr, &tradErreurs::TcommandeInvalide},
    {"tradErreurs.TcommandeContrainte", nullptr, &tradErreurs::TcommandeContrainte},
    {"tradErreurs.TcommandeOccupee", nullptr, &tradErreurs::TcommandeOccupee},
    {"tradErreurs.TverrouImpossible", nullptr, &tradErreurs::TverrouImpossible},
    {"tradErreurs.TdossierNonVide", nullptr, &tradErreurs::TdossierNonVide},
    {"tradErreurs.TgrilleLongue", nullptr, &tradErreurs::TgrilleLongue},
    {"tradErreurs.TplageVide", nullptr, &tradErreurs::TplageVide},
    {"tradErreurs.TpageNonDessinee", nullptr, &tradErreurs::TpageNonDessinee},
    {"tradErreurs.TfichiersIgnores", nullptr, &tradErreurs::TfichiersIgnores},
    {"tradErreurs.TimageNonImportable", nullptr, &tradErreurs::TimageNonImportable},
    {"tradErreurs.TfilmNonExporte", nullptr, &tradErreurs::TfilmNonExporte},
    {"tradErreurs.TimagesNonExportees", nullptr, &tradErreurs::TimagesNonExportees},
    {"tradErreurs.ToptionClavier", nullptr, &tradErreurs::ToptionClavier},
    {"tradErreurs.TctrlClic", nullptr, &tradErreurs::TctrlClic},
    {"tradErreurs.TtoucheCtrl", "Ctrl", &tradErreurs::TtoucheCtrl},
    {"tradErreurs.TtoucheAlt", "Alt", &tradErreurs::TtoucheAlt},
    {"tradErreurs.TtoucheMaj", "Maj", &tradErreurs::TtoucheMaj},
    {"tradErreurs.TtoucheSuper", "Super", &tradErreurs::TtoucheSuper},
    {"tradErreurs.TtoucheEchap", "Échap", &tradErreurs::TtoucheEchap},
    {"tradErreurs.TchargementImpossible", nullptr, &tradErreurs::TchargementImpossible},
    {"tradErreurs.TitunesIntrouvable", nullptr, &tradErreurs::TitunesIntrouvable},
    {"tradErreurs.TpartitionNonImportee", nullptr, &tradErreurs::TpartitionNonImportee},
    {"tradErreurs.TbaseNonEcrite", nullptr, &tradErreurs::TbaseNonEcrite},
    {"tradErreurs.TlogicielIncomplet", nullptr, &tradErreurs::TlogicielIncomplet},
    {"tradErreurs.TimagesBibliothequeModifiees", nullptr, &tradErreurs::TimagesBibliothequeModifiees},
    {"tradErreurs.TfichierLieIntrouvable", nullptr, &tradErreurs::TfichierLieIntrouvable},
};

// The rows are checked first, then two short lists of accessors whose texts carry values. Every
// accessor in those lists has nullptr for its words in the table, so the row check alone would
// still pass if a value's place vanished from the default. A new text that takes a value therefore
// needs its row and also an entry in the list that fits: the first for a single value, the second
// for two.
TEST(MessageTexts, EveryKeyAnswersThroughItsAccessorAndKeepsItsValuePlace)
{
    // An empty catalog is put in place before any text is read, because the checks expect each
    // lookup to equal the French default, and a translation in force would make the two differ.
    // The object needs its name: an unnamed temporary would be destroyed at the end of this
    // statement, before the first check. As a local it lasts through both loops below, so they too
    // read the French defaults.
    texts::ScopedCatalog french{texts::Catalog()};
    // Each row's key is looked up once, and that answer is compared with the accessor's, with the
    // French default and, where the row gives words, with those words decoded from UTF-8. A row
    // pairing one text's key with another's accessor fails here as soon as the two texts differ.
    // An unknown key ends the helper at that row, so the rows after it go unchecked in that run;
    // the fatal failure leaves only the helper, and the loops below still run. A row listed twice
    // is merely checked twice.
    textstest::expectEveryKeyAnswersItsDefault(kExpected);
    // These texts take one value, and the place for it must appear exactly once. QString::arg
    // replaces every occurrence of the lowest numbered marker, so a text holding "%1" twice would
    // show its value twice, and a text without it would lose the value. For example, "a %1 b"
    // counts 1 and passes, while "a b" counts 0 and "%1 a %1" counts 2, and both fail. The text
    // itself is printed on failure, since the loop variable is a bare function pointer that would
    // not tell which message is wrong.
    for (QString (*f)() : {&tradErreurs::TtableManquante, &tradErreurs::TligneManquante,
                           &tradErreurs::TfrequenceHorsLimites, &tradErreurs::TidentifiantInvalide,
                           &tradErreurs::TmarqueurOuvrirDetail, &tradErreurs::TmlaPasXml, &tradErreurs::TmlaRemplacer,
                           &tradErreurs::TchargementImpossible, &tradErreurs::ToptionClavier})
        EXPECT_EQ(f().count(QStringLiteral("%1")), 1) << f().toStdString();
    // These texts take two values, so both markers must be there, in either order: "%2 a %1"
    // passes, while "%1 a %1" fails for want of "%2". Unlike the loop above, this one only asks
    // for presence, so a marker may be repeated. The expectation is not fatal, so one failing text
    // does not hide the next.
    for (QString (*f)() : {&tradErreurs::TimageTropGrande, &tradErreurs::TmlaBoite, &tradErreurs::TmlaPoints, &tradErreurs::TmlaTaille,
                           &tradErreurs::TmlaNombre, &tradErreurs::TmlaIdRepete})
        EXPECT_TRUE(f().contains(QStringLiteral("%1")) && f().contains(QStringLiteral("%2"))) << f().toStdString();
}

}  // namespace

// Defined outside the unnamed namespace, since the header declares it in textstest for other files
// to call, while the table itself is visible only in this one. The span copies nothing: it refers
// to an array that lives as long as the program, so callers may keep it. Its length comes from the
// array's type, so a new row needs no count updated. The table is a compile-time constant, so even
// a caller running during static initialization finds it filled.
std::span<const Expected> textstest::programTexts() { return kExpected; }
