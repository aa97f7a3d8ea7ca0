#pragma once
// Texts of the messages that say what went wrong with a file: a headline for what could not be done, and the
// reason, shown under the file's path. The program's own texts (the numbered codes go to the log).

#include <QString>

namespace tradErreurs {

// Headlines.
QString TouvertureImpossible();
QString TcreationImpossible();
QString TconversionImpossible();
QString TprojetInacheve();
QString TmodifieDehors();
QString TimageNonEnregistree();
QString TvideoNonCopiee();
QString TdiapositivesIgnorees();
// Reasons.
QString Tintrouvable();
QString TpasUnFichier();
QString TaccesRefuse();
QString ThorsDuProjet();
QString TbaseEndommagee();
QString TtableManquante();
QString TligneManquante();
// A settings row (%1) that should hold the size of the sound kept outside the package holds %2.
QString TtailleSonInvalide();
QString TmiseAJourImpossible();
QString TpasUnSon();
QString TsansSon();
QString TconvertisseurManquant();
QString TconversionEchouee();
QString TdisquePlein();
QString TecritureImpossible();
QString TfrequenceHorsLimites();
QString TsonTronque();
QString TaiffEndommage();
QString TaiffNonPris();
QString TpasUneImage();
// An image whose size (%1 by %2 pixels) is over what the decoder reads.
QString TimageTropGrande();
// Headline over pictures that are the project's as they were but cannot be shown (too large).
QString TimagesNonMontrees();
// The reason given when an exception no check foresaw ends a step; its text goes to the log.
QString TerreurInattendue();
// Headline when a thread of the program ends on such an exception.
QString TetapeInterrompue();
QString TnomPris();
QString TidentifiantInvalide();
QString TformeOndeIncomplete();
QString TwfCourt();
// A change shown on a canvas that the project did not take: the headline, and the reason of an object gone.
QString TmodificationNonEnregistree();
QString TobjetDisparu();
// The question before "Effacer" deletes every guide of the project.
QString TeffacerGuides();
QString TeffacerGuidesDetail();
// A marker's linked file: missing (by kind: file, sound, video), the question asked before the project's first
// opening of one (its detail takes the file's path), its button, and the refusal of a program.
QString TmarqueurFichier();
QString TmarqueurAudio();
QString TmarqueurVideo();
QString TmarqueurOuvrir();
QString TmarqueurOuvrirDetail();
QString TmarqueurBoutonOuvrir();
QString TmarqueurProgramme();
QString TaucunLecteurPdf();
// A file a marker links to that no program of the desktop opens.
QString TaucunProgramme();
// No web browser on the desktop to open a link's address.
QString TaucunNavigateur();
// No audio device: playback runs on its own clock, without the sound (said once, in the information line).
QString TsansSortieAudio();
// The sound device went away while playing: playback stopped there.
QString TsortieSonPerdue();
// The chart picture that could not be written where the user chose.
QString TgraphiqueNonEnregistre();
// An ML Annotation document the import refuses: the headline, then why (not XML with the parser's reason; no
// media or body; a box, a point list, a picture size or a number of the n-th element of the n-th page; an id
// given twice to markers or to overlays, whose plural names follow), and the question before a name taken.
QString TmlaImpossible();
QString TmlaPasXml();
QString TmlaIncomplet();
QString TmlaBoite();
QString TmlaPoints();
QString TmlaTaille();
QString TmlaNombre();
QString TmlaIdRepete();
QString TmlaMarqueurs();
QString TmlaCalques();
QString TmlaRemplacer();
// The start after a run killed during an import: the headline (the package's path under it), then what was
// done; %1 the hidden name of what stays beside.
QString TmlaInterrompue();
QString TmlaRemis();
QString TmlaNonRemis();
QString TmlaDemiRetire();
QString TmlaMisDeCote();
// Why a project that an import did not finish cannot be opened.
QString TimportInacheve();
// A data export stopped before its end: what it wrote stays in the file.
QString TexportIncomplet();
// The picture imports.
QString TimportImpossible();
QString TpageIllisible();
QString TgrilleInvalide();
QString TsansDiapoCourante();
QString TimportArrete();
// An import stopped by the program's end or the project's close, said at the next opening: done, of all.
QString TimportArretePages();
QString TimportArreteImages();
// %1: the menu command that takes it back.
QString TimportArreteAnnulable();
QString TbibliothequeIntrouvable();
QString TbibliothequeMalformee();
QString TimageTropFine();
QString TdejaOuvert();
QString TdejaOuvertAilleurs();
// Held by a program whose words say too little: %1 the account that made its lock file.
QString TdejaOuvertCompte();
// A package that cannot be written where it lies, and why (%1).
QString TprojetNonEcrivable();
// A creation the last run did not finish, whose beginnings the start removed.
QString TcreationInterrompue();
QString TcreationRetiree();
// A package another program has open, which an import was to replace.
QString TremplacerOuvert();
QString TremplacerOuvertAilleurs();
QString TremplacerOuvertCompte();
// The project to replace can not be taken away whole by this account: %1 the project, %2 the account that owns
// it; with ...Dans, %3 the folder or file in the way, of another account, %4; with ...Collant, %3 the folder
// holding the project, whose sticky bit keeps all but the owners from removing its entries.
QString TremplacerDroits();
QString TremplacerDroitsDans();
QString TremplacerCollant();
// The project an import replaced could not be removed: kept beside it in sight, under the name %1.
QString TmlaAncienGarde();
QString TenregistrementImpossible();
QString TbaseLectureSeule();
QString TerreurDisque();
QString ThistoriqueImpossible();
QString TpasUnDossier();
// An undo or a redo that could not put its snapshot back (the file and the reason follow).
QString TannulationImpossible();
QString TretablissementImpossible();
// The media item player window: the item's file is missing, outside its folder or not playable.
QString TmediaIlisible();
// Why an XML document did not read: TxmlIllisible around TxmlLieu (reason, line, byte) around a reason.
QString TxmlIllisible();
QString TxmlLieu();
QString TxmlAucunElement();
QString TxmlInacheve();
QString TxmlBalisesCroisees();
QString TxmlBalise();
QString TxmlAttribut();
QString TxmlTexte();
QString TxmlRacines();
QString TxmlAutre();
// The MusicXML import: a compressed score, a time-wise one, one with no note; a kept score that no longer reads.
QString TmusicXMLCompresse();
QString TmusicXMLParMesure();
QString TmusicXMLSansNote();
QString TpartitionGardee();
// The database browser's typed command: done (how many rows), or not and why.
QString TcommandeFaite();
// Added to TcommandeFaite for each trigger of the user's that ran and may drop rows without a failure (%1 the
// trigger, %2 its table).
QString TcommandeIgnoree();
QString TcommandeRefusee();
QString TcommandeHorsBase();
QString TcommandeInvalide();
QString TcommandeContrainte();
QString TcommandeOccupee();
// Refused: a table the opening needs (%1) dropped or altered; a setting of how the base is written (%1) changed.
QString TcommandeTableNecessaire();
QString TcommandeReglageBase();
// Added to TcommandeFaite when a snapshot of the history could not take the command.
QString TcommandeHorsHistorique();
QString TcommandeDeclencheur();
QString TcommandeSansAnnulation();
// Refused: a create (%1 what, one of Tobjet..., %2 its name) or a table renamed (%1) under a name the program
// gives its own tables; an index on a table the program writes (%1); any command of a project locked by its
// password; a command stopped by the user.
QString TcommandeNomReserve();
QString TcommandeRenommageReserve();
QString TcommandeNomMoteur();
QString TcommandeRenommageMoteur();  // the same under a name SQLite keeps for its own
QString TcommandeIndex();
QString TcommandeVerrouillee();
QString TcommandeArretee();
// The opening refused: the base holds an object (%1 its kind, TobjetVue, TobjetIndex or TobjetTableVirtuelle,
// %2 its name, %3 its kind in SQL's DROP) under the name of a table of the program.
QString TobjetEnTravers();
QString TobjetTable();
QString TobjetTableTemp();
QString TobjetVue();
QString TobjetVueTemp();
QString TobjetIndex();
QString TobjetIndexTemp();
QString TobjetDeclencheur();
QString TobjetDeclencheurTemp();
QString TobjetTableVirtuelle();
QString TobjetTableVirtuelleTemp();
// A typed command refused: a virtual table (%1 TobjetTableVirtuelle or its temporary one, %2 its name, %3 its
// module); a pragma set that changes the program's own writes (%1 its name); a create or a rename under a name
// an object of the base has (%1 the object's kind, %2 the name; %1 the name); a kind of statement outside what
// the browser runs.
QString TcommandeTableVirtuelle();
QString TcommandeReglageProgramme();
QString TcommandeNomPris();
QString TcommandeRenommagePris();
QString TcommandeNonPermise();
// A typed command refused: a statement that begins, ends or divides a transaction (%1 its first words); a VACUUM;
// an extension loaded (%1 the function); a table SQLite keeps for its own written (%1 its name); a text holding a
// null character.
QString TcommandeTransaction();
QString TcommandeVacuum();
QString TcommandeExtension();
QString TcommandeTableMoteur();
QString TcommandeCaractereNul();
// A typed command a rule of the base refused, named: a trigger (%1 its RAISE message), a CHECK (its name or
// expression), a unique index or primary key (its columns), a NOT NULL column, a foreign key; another (SQLite's
// text).
QString TcommandeRefusDeclencheur();
QString TcommandeRefusVerification();
QString TcommandeRefusUnicite();
QString TcommandeRefusNonNul();
QString TcommandeRefusCleEtrangere();
QString TcommandeRefusRegle();
// The project's lock cannot be taken in a folder that can be written (the reason in %1).
QString TverrouImpossible();
QString TdossierNonVide();
// The picture imports: the question before a long grid, a PDF range that runs backwards, a page that does not
// draw, the folder's files left out (each named with its reason under it), a picture the chooser refuses.
QString TgrilleLongue();
QString TplageVide();
QString TpageNonDessinee();
QString TfichiersIgnores();
QString TimageNonImportable();
// A folder import whose folder holds nothing that is a picture.
QString TdossierSansImage();
QString TaucuneImageLue();
// PDF pages drawn while the reader complained (%1: the page, or the list of pages): the headline over the
// document's path, the question, its buttons (as drawn, without them), and the word joining the list's last.
QString TpageAbimee();
QString TpagesAbimees();
QString TimporterPageAbimee();
QString TimporterPagesAbimees();
QString TpageTelleQuelle();
QString TpagesTellesQuelles();
QString TsansLaPage();
QString TsansLesPages();
QString TlisteEt();
// A movie export, or an export of pictures, that failed (the file and the reason follow).
QString TfilmNonExporte();
QString TimagesNonExportees();
// The keyboard shortcuts window's note: %1 the key that stands for Option now, and the setting that chooses it.
QString ToptionClavier();
// The note's second sentence: what Ctrl does on the slide whatever the Option key.
QString TctrlClic();
// The names of the keys on that window's caps, as a French keyboard has them.
QString TtoucheCtrl();
QString TtoucheAlt();
QString TtoucheMaj();
QString TtoucheSuper();
QString TtoucheEchap();
// %1: the name of the library file that could not be loaded.
QString TchargementImpossible();
// The music library's file is not where the desktop keeps it.
QString TitunesIntrouvable();
// A MusicXML import refused (its reason follows), and the reason when the project's base takes no write.
QString TpartitionNonImportee();
QString TbaseNonEcrite();
// The library's pictures: a picture the program ships is missing, or one was changed outside the program, or
// the one of an entry thrown away is not there.
QString TlogicielIncomplet();
QString TimagesBibliothequeModifiees();
QString TimageASupprimerIntrouvable();
// "Enregistrer sous" cannot find a linked file (%1: its name).
QString TfichierLieIntrouvable();
// A write refused by a file system mounted read-only.
QString TdisqueLectureSeule();
// The opening refused because a file or folder of the package (named above it) takes no write, though the
// package's folder does (%1: the system's reason).
QString TelementNonModifiable();
// The project's first undo snapshot, at its opening or its creation, could not be written (nothing was changed).
QString ThistoriqueNonCommence();
// A write of the program the base refused: its page limit reached though the disk has room; one of its rules,
// made elsewhere (a trigger: %1 its RAISE message; a CHECK: its name or expression; a unique index: its
// columns; a NOT NULL column; a foreign key; another: SQLite's text), then what to do about that rule.
QString TbasePagesLimite();
QString TrefusDeclencheur();
QString TrefusVerification();
QString TrefusUnicite();
QString TrefusNonNul();
QString TrefusCleEtrangere();
QString TrefusRegle();
QString TrefusRegleRetirer();
// A new slide (Ctrl+D) whose writes the base refused: nothing of it was kept.
QString TdiapoNonAjoutee();
// A write of the program's that the base dropped without a failure (%1 the triggers, %2 the table); the row it
// was to write gone; a kind's ids past the program's (%1 the table, %2 the id, %3 the greatest), at it, or too
// near it for the %4 ids asked.
QString TrefusIgnore();
QString TligneDisparue();
QString TnumerosEpuises();
QString TnumerosAtteints();
QString TnumerosInsuffisants();
QString TbiblioInterrompue();
QString TbiblioEntreeRetiree();
QString TbiblioImagesRemises();
QString TbiblioCategorieFaite();
QString TimageBibliothequeIllisible();
// A paste or a drop into a field that takes at most %1 characters, which would have made it %2: nothing was taken.
QString TcollageTropLong();

}  // namespace tradErreurs
