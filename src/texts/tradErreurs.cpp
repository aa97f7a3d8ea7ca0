/*
 * Holds the French default texts for errors, refusals, questions and notices, along with smaller
 * pieces of sentences that are set into them. The texts live in one constant table, which
 * moduleTable hands out together with the module's id and name; the ORV_TEXT lines at the end name
 * the same keys one by one. Nothing here fills in the numbered markers such as %1: that is left to
 * whoever uses a text. The wording, the markers and the final punctuation are therefore a contract
 * with the callers.
 */
#include "texts/tradErreurs.h"

#include "texts/TextTable.h"

namespace tradErreurs {

namespace {

// This id and the name string in moduleTable must stand for the same module. The names kId and
// kTexts recur in the other text modules; the unnamed namespace keeps them from clashing.
constexpr texts::ModuleId kId = texts::ModuleId::tradErreurs;

constexpr texts::Text kTexts[] = {
    {"TouvertureImpossible", u"Le projet ne peut être ouvert."},
    {"TcreationImpossible", u"Le projet ne peut être créé."},
    {"TconversionImpossible", u"Le fichier son ne peut être converti."},
    {"TprojetInacheve", u"La création de ce projet a été interrompue et il ne peut être terminé."},
    {"TmodifieDehors", u"Le projet a été modifié en dehors d'Orvalune"},
    {"TimageNonEnregistree", u"L'image ne peut être enregistrée dans le projet."},
    {"TvideoNonCopiee", u"La vidéo n'a pu être copiée dans le projet ; elle est lue là où elle est."},
    {"TdiapositivesIgnorees", u"Des diapositives du projet ont été ignorées."},
    {"Tintrouvable", u"Fichier introuvable."},
    {"TpasUnFichier", u"Ce n'est pas un fichier ordinaire (dossier, tube ou périphérique)."},
    {"TaccesRefuse", u"Accès refusé."},
    {"ThorsDuProjet", u"Le chemin mène hors du projet par un lien."},
    {"TbaseEndommagee", u"La base de données est endommagée, ou n'est pas celle d'un projet."},
    {"TtableManquante", u"Il manque à la base la table « %1 »."},
    {"TligneManquante", u"Il manque à la base la ligne %1 de la table « info »."},
    {"TtailleSonInvalide", u"La ligne %1 de la table « info » devrait tenir la taille en octets du son du projet ; elle tient « %2 »."},
    {"TmiseAJourImpossible", u"La base n'a pu être mise à jour ; elle est restée telle qu'elle était."},
    {"TpasUnSon", u"Ce fichier n'est ni un son ni une vidéo lisible."},
    {"TsansSon", u"Cette vidéo n'a pas de son."},
    {"TconvertisseurManquant", u"Le convertisseur de son en AIFF manque à cette installation."},
    {"TconversionEchouee", u"Le son n'a pu être décodé ou converti."},
    {"TdisquePlein", u"Le disque est plein."},
    {"TecritureImpossible", u"Le fichier ne peut être écrit."},
    {"TfrequenceHorsLimites", u"Sa fréquence d'échantillonnage (%1 Hz) est hors des limites de 8 000 à 384 000 Hz."},
    {"TsonTronque", u"Le fichier est plus court que ce qu'annonce son en-tête."},
    {"TaiffEndommage", u"Ce fichier AIFF est endommagé."},
    {"TaiffNonPris", u"Ce format de fichier AIFF n'est pas pris en charge."},
    {"TpasUneImage", u"Ce n'est pas une image lisible."},
    {"TimageTropGrande", u"Cette image mesure %1 × %2 pixels : elle est trop grande pour être montrée."},
    {"TimagesNonMontrees", u"Des images du projet ne peuvent être montrées"},
    {"TerreurInattendue", u"Une erreur imprévue a interrompu l'opération ; son détail est écrit dans le journal."},
    {"TetapeInterrompue", u"Une opération s'est arrêtée sur une erreur imprévue ; son détail est écrit dans le journal."},
    {"TnomPris", u"Un fichier ou un dossier porte déjà ce nom."},
    {"TidentifiantInvalide", u"Identifiant %1 non valable."},
    {"TformeOndeIncomplete", u"La forme d'onde détaillée n'a pu être lue en entier ; elle montre ce que le fichier contient."},
    {"TwfCourt", u"Le fichier est plus court que ce qu'annonce le projet."},
    {"TmodificationNonEnregistree", u"La modification n'a pu être enregistrée dans le projet ; elle est annulée."},
    {"TobjetDisparu", u"L'objet modifié n'existe plus dans le projet."},
    {"TeffacerGuides", u"Effacer tous les guides du projet ?"},
    {"TeffacerGuidesDetail", u"Les guides des diapositives et ceux du sonagramme sont effacés, même masqués. "
                             u"L'annulation les rétablit."},
    {"TmarqueurFichier", u"Le fichier est introuvable"},
    {"TmarqueurAudio", u"Le fichier audio est introuvable"},
    {"TmarqueurVideo", u"Le fichier vidéo est introuvable"},
    {"TmarqueurOuvrir", u"Ouvrir le fichier lié au marqueur ?"},
    {"TmarqueurOuvrirDetail", u"« %1 » s'ouvrira dans l'application qui lui est associée. Les autres fichiers liés aux marqueurs de ce projet s'ouvriront ensuite sans cette question."},
    {"TmarqueurBoutonOuvrir", u"Ouvrir"},
    {"TmarqueurProgramme", u"Ce fichier est un programme : Orvalune ne l'ouvre pas."},
    {"TaucunLecteurPdf", u"Aucun programme de ce bureau n'ouvre les fichiers PDF."},
    {"TaucunProgramme", u"Aucun programme de ce bureau n'ouvre ce fichier."},
    {"TaucunNavigateur", u"Aucun navigateur web de ce bureau n'ouvre cette adresse."},
    {"TsansSortieAudio", u"Aucune sortie audio : lecture muette"},
    {"TsortieSonPerdue", u"La sortie audio a été perdue : la lecture s'est arrêtée"},
    {"TgraphiqueNonEnregistre", u"Le graphique ne peut être enregistré."},
    {"TmlaImpossible", u"Le projet ML Annotation ne peut être importé."},
    {"TmlaPasXml", u"Ce fichier n'est pas un document XML lisible (%1)."},
    {"TmlaIncomplet", u"Ce document n'est pas un projet ML Annotation : il lui manque son média ou son corps."},
    {"TmlaBoite", u"Page %1, élément %2 : sa boîte n'a pas ses quatre nombres."},
    {"TmlaPoints", u"Page %1, élément %2 : sa liste de points est vide ou incomplète."},
    {"TmlaTaille", u"Page %1, élément %2 : son image serait plus grande qu'une diapositive."},
    {"TmlaNombre", u"Page %1, élément %2 : une de ses valeurs n'est pas un nombre fini."},
    {"TmlaIdRepete", u"L'identifiant %1 est donné à deux %2 du document."},
    {"TmlaMarqueurs", u"marqueurs"},
    {"TmlaCalques", u"calques"},
    {"TmlaRemplacer", u"Un fichier ou un dossier nommé « %1 » existe déjà à côté du document. Le remplacer par le nouveau projet ?"},
    {"TmlaInterrompue", u"Une importation ML Annotation a été interrompue par l'arrêt du programme."},
    {"TmlaRemis", u"Le projet qu'elle devait remplacer a repris sa place."},
    {"TmlaNonRemis", u"Le projet qu'elle devait remplacer n'a pu reprendre sa place : il est gardé à côté, sous le nom « %1 »."},
    {"TmlaDemiRetire", u"Le projet à moitié importé a été retiré."},
    {"TmlaMisDeCote", u"Le projet à moitié importé est gardé à côté, sous le nom « %1 »."},
    {"TimportInacheve", u"son importation ML Annotation s'est arrêtée avant la fin"},
    {"TexportIncomplet", u"L'exportation s'est arrêtée avant la fin ; le fichier est incomplet."},
    {"TimportImpossible", u"L'importation n'a pu se faire : le projet est resté tel qu'il était."},
    {"TpageIllisible", u"La page %1 ne peut être lue, ou elle mesure moins d'un quart de point."},
    {"TgrilleInvalide", u"Le nombre d'images doit aller de 1 à %1 en largeur et de 1 à %2 en hauteur."},
    {"TsansDiapoCourante", u"Aucune diapositive modifiable n'est en cours pour recevoir l'image."},
    {"TimportArrete", u"L'importation a été arrêtée : les %1 images déjà importées sont gardées."},
    {"TimportArretePages", u"L'importation a été arrêtée après %1 pages sur %2."},
    {"TimportArreteImages", u"L'importation a été arrêtée après %1 images sur %2."},
    {"TimportArreteAnnulable", u"Ce qui a été importé est gardé ; %1 le retire."},
    {"TbibliothequeIntrouvable", u"La bibliothèque iPhoto est introuvable."},
    {"TbibliothequeMalformee", u"Ce fichier n'est pas une bibliothèque iPhoto lisible."},
    {"TimageTropFine", u"Cette image est trop fine pour être réduite à 1448 pixels de côté."},
    {"TdejaOuvert", u"Il est déjà ouvert dans Orvalune par « %1 » sur l'ordinateur « %2 » (processus %3) ; fermez-le là avant de l'ouvrir ici."},
    {"TdejaOuvertAilleurs", u"Il est déjà ouvert dans un autre programme Orvalune ; fermez-le là avant de l'ouvrir ici."},
    {"TdejaOuvertCompte", u"Il est déjà ouvert dans Orvalune par « %1 » ; fermez-le là avant de l'ouvrir ici."},
    {"TprojetNonEcrivable", u"Le projet ne peut pas être modifié à cet endroit (%1) : aucune modification n'y serait enregistrée. Copiez-le dans un dossier où vous pouvez écrire pour l'ouvrir."},
    {"TcreationInterrompue", u"La création d'un projet a été interrompue par l'arrêt du programme."},
    {"TcreationRetiree", u"Ce qui en était fait a été retiré : créez-le à nouveau."},
    {"TremplacerOuvert", u"Il est ouvert dans Orvalune par « %1 » sur l'ordinateur « %2 » (processus %3) ; fermez-le là avant de le remplacer."},
    {"TremplacerDroits", u"Le projet « %1 » est au compte « %2 », qui ne vous permet pas de le retirer en entier : choisissez un autre nom, ou demandez à « %2 » de retirer l'ancien projet."},
    {"TremplacerDroitsDans", u"Le projet « %1 » est au compte « %2 », et « %3 », au compte « %4 », ne vous permet pas de le retirer en entier : choisissez un autre nom, ou demandez-le à « %4 »."},
    {"TremplacerCollant", u"Le projet « %1 » est au compte « %2 », et le bit sticky du dossier « %3 » ne laisse que lui l'en retirer : choisissez un autre nom, ou demandez-le à « %2 »."},
    {"TmlaAncienGarde", u"L'ancien projet que l'importation remplaçait n'a pu être retiré : il est gardé à côté, sous le nom « %1 »."},
    {"TremplacerOuvertAilleurs", u"Il est ouvert dans un autre programme Orvalune ; fermez-le là avant de le remplacer."},
    {"TremplacerOuvertCompte", u"Il est ouvert dans Orvalune par « %1 » ; fermez-le là avant de le remplacer."},
    {"TenregistrementImpossible", u"La modification n'a pu être enregistrée."},
    {"TbaseLectureSeule", u"La base est en lecture seule."},
    {"TerreurDisque", u"Le disque a renvoyé une erreur de lecture ou d'écriture."},
    {"ThistoriqueImpossible", u"L'étape d'annulation n'a pu être enregistrée : cette modification ne pourra pas être annulée."},
    {"TpasUnDossier", u"Ce n'est pas un dossier."},
    {"TannulationImpossible", u"La modification n'a pu être annulée : le projet est resté tel qu'il était."},
    {"TretablissementImpossible", u"La modification n'a pu être rétablie : le projet est resté tel qu'il était."},
    {"TmediaIlisible", u"Cet élément multimédia ne peut être lu."},
    {"TxmlIllisible", u"Le fichier n'est pas un document XML lisible : %1."},
    {"TxmlLieu", u"%1, ligne %2, octet %3"},
    {"TxmlAucunElement", u"il ne contient aucun élément XML"},
    {"TxmlInacheve", u"il s'arrête avant la fin d'un élément, sans doute coupé"},
    {"TxmlBalisesCroisees", u"une balise de fin ne répond pas à la balise ouverte"},
    {"TxmlBalise", u"une balise est mal formée"},
    {"TxmlAttribut", u"un attribut est mal formé"},
    {"TxmlTexte", u"un texte, un commentaire ou une déclaration est mal formé"},
    {"TxmlRacines", u"il a plus d'un élément racine"},
    {"TxmlAutre", u"il ne suit pas les règles de l'écriture XML"},
    {"TmusicXMLCompresse", u"C'est une partition MusicXML compressée (.mxl), qui n'est pas lue : exportez la partition en MusicXML non compressé (.musicxml ou .xml) et importez ce fichier."},
    {"TmusicXMLParMesure", u"Cette partition est écrite mesure par mesure (« score-timewise »), ce qui n'est pas lu : exportez-la partie par partie (« score-partwise »)."},
    {"TmusicXMLSansNote", u"La partition ne contient aucune note à placer sur le son."},
    {"TpartitionGardee", u"La partition gardée avec le projet ne peut être relue ; elle n'est pas montrée."},
    {"TcommandeIgnoree", u"Le déclencheur « %1 » de la table « %2 » a pu écarter des lignes sans erreur : celles-là ne sont pas comptées."},
    {"TcommandeFaite", u"La commande a été exécutée et enregistrée : %1 ligne(s) ajoutée(s), modifiée(s) ou supprimée(s)."},
    {"TcommandeRefusee", u"La commande n'a pas été exécutée, rien n'a été modifié : %1"},
    {"TcommandeHorsBase", u"elle ne peut agir que sur la base du projet, sans attacher d'autre fichier ni écrire la structure interne de la base."},
    {"TcommandeInvalide", u"ce n'est pas une commande SQL que cette base comprend (mot, table ou colonne inconnus)."},
    {"TcommandeContrainte", u"elle enfreint une contrainte de la table."},
    {"TcommandeOccupee", u"la base est occupée par un autre programme."},
    {"TcommandeTableNecessaire", u"la table « %1 » est nécessaire à l'ouverture du projet : elle ne peut être supprimée, renommée ni changée dans ses colonnes."},
    {"TcommandeReglageBase", u"le réglage « %1 » fixe la manière dont la base est écrite, sur laquelle reposent les annulations : il ne peut être changé."},
    {"TcommandeDeclencheur", u"la table « %1 » est écrite par le programme : un déclencheur sur elle agirait sur chacune de ses modifications."},
    {"TcommandeSansAnnulation", u"Elle est reportée dans chaque étape de l'historique : Annuler ne la défera pas."},
    {"TcommandeNomReserve", u"elle ne peut créer %1 « %2 » : ce nom est réservé aux tables du programme (celles du projet, et d1, d2… celles des diapositives, présentes et à venir)."},
    {"TcommandeRenommageReserve", u"elle ne peut donner à une table le nom « %1 » : ce nom est réservé aux tables du programme (celles du projet, et d1, d2… celles des diapositives, présentes et à venir)."},
    {"TcommandeNomMoteur", u"elle ne peut créer %1 « %2 » : ce nom est réservé à SQLite (ses tables « sqlite_… » et ses fonctions « pragma_… », que le programme lit)."},
    {"TcommandeRenommageMoteur", u"elle ne peut donner à une table le nom « %1 » : ce nom est réservé à SQLite (ses tables « sqlite_… » et ses fonctions « pragma_… », que le programme lit)."},
    {"TobjetEnTravers", u"La base tient %1 « %2 » au nom d'une table du programme : le projet ne s'ouvre pas, rien n'a été changé. Supprimez-le (DROP %3 \"%2\";) avec un outil SQLite, puis rouvrez le projet."},
    {"TcommandeIndex", u"la table « %1 » est écrite par le programme : un index sur elle pourrait en refuser les modifications."},
    {"TcommandeVerrouillee", u"le projet est verrouillé par son mot de passe."},
    {"TcommandeArretee", u"elle a été arrêtée avant sa fin."},
    {"TobjetTable", u"la table"},
    {"TobjetTableTemp", u"la table temporaire"},
    {"TobjetVue", u"la vue"},
    {"TobjetVueTemp", u"la vue temporaire"},
    {"TobjetIndex", u"l'index"},
    {"TobjetIndexTemp", u"l'index temporaire"},
    {"TobjetDeclencheur", u"le déclencheur"},
    {"TobjetDeclencheurTemp", u"le déclencheur temporaire"},
    {"TobjetTableVirtuelle", u"la table virtuelle"},
    {"TobjetTableVirtuelleTemp", u"la table virtuelle temporaire"},
    {"TcommandeTableVirtuelle", u"elle ne peut créer %1 « %2 » (USING %3) : la base d'un projet ne tient que des tables ordinaires, les seules que le programme lit et écrit ; créez plutôt une table (CREATE TABLE)."},
    {"TcommandeReglageProgramme", u"le réglage « %1 » changerait la manière dont le programme écrit lui-même le projet : il peut être lu (PRAGMA %1;), mais non changé."},
    {"TcommandeNomPris", u"elle ne peut créer %1 « %2 » : un objet de la base (table, vue, index ou déclencheur) porte déjà ce nom."},
    {"TcommandeRenommagePris", u"elle ne peut donner à une table le nom « %1 » : un objet de la base (table, vue ou index) porte déjà ce nom."},
    {"TcommandeNonPermise", u"cette sorte de commande n'est pas permise ici, où l'on lit et écrit les lignes des tables, et crée, modifie ou supprime ses propres tables, vues, index et déclencheurs."},
    {"TcommandeTransaction", u"elle ne peut commencer, terminer ni découper de transaction (%1) : la fenêtre exécute toute la commande en une seule transaction, enregistrée à sa fin ou annulée en entier."},
    {"TcommandeVacuum", u"elle ne peut compacter la base (VACUUM), ce qui réécrit tout le fichier hors de toute transaction : la fenêtre exécute la commande en une seule, enregistrée ou annulée en entier."},
    {"TcommandeExtension", u"elle ne peut charger d'extension (%1) : une extension est un programme pris dans un autre fichier, que la base d'un projet ne lance pas."},
    {"TcommandeTableMoteur", u"la table « %1 » est tenue par SQLite lui-même : une commande ne peut l'écrire, la supprimer, la modifier ni l'indexer."},
    {"TcommandeCaractereNul", u"elle contient un caractère nul (U+0000), au-delà duquel SQLite ne lirait rien de la commande."},
    {"TcommandeRefusDeclencheur", u"un déclencheur de la base l'a refusée, avec ce message : « %1 »."},
    {"TcommandeRefusVerification", u"elle enfreint la contrainte « %1 » (CHECK) d'une table."},
    {"TcommandeRefusUnicite", u"deux lignes auraient la même valeur en « %1 », qu'un index unique ou une clé primaire interdit."},
    {"TcommandeRefusNonNul", u"elle laisserait vide « %1 », que sa table veut rempli (NOT NULL)."},
    {"TcommandeRefusCleEtrangere", u"elle enfreint une clé étrangère : une ligne d'une autre table renvoie à celle qui était écrite ou retirée."},
    {"TcommandeRefusRegle", u"elle enfreint une règle de la base : « %1 »."},
    {"TcommandeHorsHistorique", u"Elle n'a pas pu être reportée dans l'historique des annulations : une annulation la défera."},
    {"TverrouImpossible", u"Le verrou du projet ne peut y être posé : %1 Sans lui, un autre programme pourrait ouvrir le projet en même temps ; déplacez ou supprimez ce qui porte ce nom."},
    {"TdossierNonVide", u"C'est un dossier qui n'est pas vide."},
    {"TgrilleLongue", u"Cette grille donne %1 images : leur importation peut durer longtemps. Importer ces %1 images ?"},
    {"TplageVide", u"La page de début (%1) vient après la page de fin (%2) : il n'y a aucune page à importer."},
    {"TpageNonDessinee", u"La page %1 ne peut être dessinée : le document est endommagé."},
    {"TfichiersIgnores", u"Ces fichiers du dossier n'ont pas été importés :"},
    {"TdossierSansImage", u"Ce dossier ne contient aucune image."},
    {"TaucuneImageLue", u"Aucune de ses images n'a pu être lue : rien n'a été importé."},
    {"TpageAbimee", u"La page %1 de ce document a été dessinée malgré des erreurs de lecture : une partie de ce qu'elle montre peut manquer."},
    {"TpagesAbimees", u"Les pages %1 de ce document ont été dessinées malgré des erreurs de lecture : une partie de ce qu'elles montrent peut manquer."},
    {"TimporterPageAbimee", u"Importer cette page telle qu'elle a été dessinée ?"},
    {"TimporterPagesAbimees", u"Importer ces pages telles qu'elles ont été dessinées ?"},
    {"TpageTelleQuelle", u"Importer telle quelle"},
    {"TpagesTellesQuelles", u"Importer telles quelles"},
    {"TsansLaPage", u"Importer sans cette page"},
    {"TsansLesPages", u"Importer sans ces pages"},
    {"TlisteEt", u" et "},
    {"TimageNonImportable", u"Cette image ne peut être importée."},
    {"TfilmNonExporte", u"Le film ne peut être exporté."},
    {"TimagesNonExportees", u"Les images ne peuvent être exportées."},
    {"ToptionClavier", u"La touche Option est %1. Le réglage « option » du fichier clavier.ini, dans le dossier des réglages d'Orvalune, en choisit une autre (Super, Ctrl ou Maj) au lancement suivant."},
    {"TctrlClic", u"Ctrl-clic ajoute aussi un sommet, Ctrl-glisser sélectionne une région."},
    {"TtoucheCtrl", u"Ctrl"},
    {"TtoucheAlt", u"Alt"},
    {"TtoucheMaj", u"Maj"},
    {"TtoucheSuper", u"Super"},
    {"TtoucheEchap", u"Échap"},
    {"TchargementImpossible", u"Le fichier « %1 » n'a pu être chargé."},
    {"TitunesIntrouvable", u"La bibliothèque iTunes est introuvable."},
    {"TpartitionNonImportee", u"La partition n'a pas été importée."},
    {"TbaseNonEcrite", u"La base du projet ne peut être écrite."},
    {"TlogicielIncomplet", u"Orvalune est incomplet, veuillez réinstaller le logiciel"},
    {"TimagesBibliothequeModifiees", u"Les images de la bibliothèque d'Orvalune ont été modifiées en dehors du logiciel"},
    {"TbiblioInterrompue", u"Un changement de la bibliothèque a été interrompu par l'arrêt du programme."},
    {"TbiblioEntreeRetiree", u"L'annotation qui y était ajoutée n'était pas dans la bibliothèque du projet : elle a été retirée de la bibliothèque d'Orvalune, comme si elle n'avait jamais été ajoutée."},
    {"TbiblioImagesRemises", u"Les images de ses annotations ont été copiées dans la bibliothèque d'Orvalune."},
    {"TbiblioCategorieFaite", u"La catégorie a été changée dans la bibliothèque du projet aussi."},
    {"TimageBibliothequeIllisible", u"Une image de la bibliothèque d'Orvalune ne peut être ouverte."},
    {"TimageASupprimerIntrouvable", u"L'image à supprimer est introuvable"},
    {"TfichierLieIntrouvable", u"Le fichier lié %1 est introuvable."},
    {"TdisqueLectureSeule", u"Le disque est en lecture seule."},
    {"TelementNonModifiable", u"Il ne peut pas être modifié (%1) : aucune modification du projet n'y serait enregistrée. Rendez-le modifiable pour ouvrir le projet."},
    {"ThistoriqueNonCommence", u"L'historique des annulations n'a pu être commencé : les modifications qui suivront ne pourront pas toutes être annulées."},
    {"TbasePagesLimite", u"La base du projet a atteint le nombre de pages que lui permet son réglage « max_page_count » ; le disque a encore de la place."},
    {"TrefusDeclencheur", u"Un déclencheur de la base du projet a refusé l'écriture, avec ce message : « %1 »."},
    {"TrefusVerification", u"La contrainte « %1 » de la base du projet a refusé l'écriture."},
    {"TrefusUnicite", u"Un index unique de la base du projet a refusé l'écriture : deux lignes ne peuvent y avoir la même valeur en « %1 »."},
    {"TrefusNonNul", u"Une contrainte de la base du projet a refusé l'écriture : « %1 » ne peut y rester vide."},
    {"TrefusCleEtrangere", u"Une clé étrangère de la base du projet a refusé l'écriture : une ligne d'une autre table renvoie à celle qui était écrite ou retirée."},
    {"TrefusRegle", u"Une règle de la base du projet a refusé l'écriture : « %1 »."},
    {"TrefusRegleRetirer", u"Cette règle n'est pas d'Orvalune : retirez-la de la base avec un outil SQLite, puis refaites la modification."},
    {"TdiapoNonAjoutee", u"La diapositive n'a pu être ajoutée : le projet est resté tel qu'il était."},
    {"TrefusIgnore", u"Un déclencheur de la base du projet (« %1 ») a écarté l'écriture dans la table « %2 » : rien n'y a été écrit."},
    {"TligneDisparue", u"La ligne écrite n'est plus dans la table « %1 » de la base du projet."},
    {"TnumerosEpuises", u"Un numéro de la table « %1 » de la base du projet, %2, dépasse le plus grand que le programme donne (%3) : aucun nouveau numéro n'y peut être pris."},
    {"TnumerosAtteints", u"Un numéro de la table « %1 » de la base du projet, %2, atteint le plus grand que le programme donne (%3) : aucun nouveau numéro n'y peut être pris."},
    {"TnumerosInsuffisants", u"Un numéro de la table « %1 » de la base du projet, %2, laisse trop peu de numéros avant le plus grand que le programme donne (%3) : il en faut %4."},
    {"TcollageTropLong", u"Ce champ prend au plus %1 caractères ; le texte collé en aurait fait %2. Rien n'a été collé."},
};

}  // namespace

// Gives access to the whole table at once, where the ORV_TEXT functions deal with single texts. A
// worked case of how its pieces fit: TcommandeRefusee with TcommandeOccupee as %1 reads "La
// commande n'a pas été exécutée, rien n'a été modifié : la base est occupée par un autre
// programme." TrefusDeclencheur and TcommandeRefusDeclencheur are not interchangeable: the first
// is a whole sentence with a capital, the second a lower-case ending for TcommandeRefusee. The
// same holds for the other Trefus and TcommandeRefus pairs.
const texts::Module& moduleTable()
{
    // Being static, the table outlives the call, so the reference returned stays valid for the
    // whole run. Being constexpr, it is built at compile time and can be used while other static
    // objects are still being set up. The string is the part before the dot in the keys of a
    // translation file; changing it would cut off all the translations of this module.
    static constexpr texts::Module table{kId, "tradErreurs", kTexts};
    // Some limits are written out in the texts and do not follow the code that applies them: 8 000
    // to 384 000 Hz in TfrequenceHorsLimites, 1448 pixels in TimageTropFine. Others, as in
    // TgrilleInvalide, come in through markers. If markers are filled by chained QString::arg
    // calls, a value that itself holds "%2", such as a file name or a trigger's message, is
    // altered by the next call; the form of arg that takes several strings at once avoids this.
    return table;
}

// A key needs both its entry in kTexts and its line here, spelled alike. The order of these lines
// is not that of the table: TcommandeFaite comes before TcommandeIgnoree here and after it there,
// so positions in one list must not be used to find a text in the other. The Tobjet names of
// kinds, such as "la table" or "l'index", carry their article in lower case to fit the %1 of "elle
// ne peut créer %1 « %2 »"; TobjetDisparu and TobjetEnTravers share the prefix but are whole
// messages. TlisteEt needs the spaces on both sides of its word.
ORV_TEXT(TouvertureImpossible)
ORV_TEXT(TcreationImpossible)
ORV_TEXT(TconversionImpossible)
ORV_TEXT(TprojetInacheve)
ORV_TEXT(TmodifieDehors)
ORV_TEXT(TimageNonEnregistree)
ORV_TEXT(TvideoNonCopiee)
ORV_TEXT(TdiapositivesIgnorees)
ORV_TEXT(Tintrouvable)
ORV_TEXT(TpasUnFichier)
ORV_TEXT(TaccesRefuse)
ORV_TEXT(ThorsDuProjet)
ORV_TEXT(TbaseEndommagee)
ORV_TEXT(TtableManquante)
ORV_TEXT(TligneManquante)
ORV_TEXT(TtailleSonInvalide)
ORV_TEXT(TmiseAJourImpossible)
ORV_TEXT(TpasUnSon)
ORV_TEXT(TsansSon)
ORV_TEXT(TconvertisseurManquant)
ORV_TEXT(TconversionEchouee)
ORV_TEXT(TdisquePlein)
ORV_TEXT(TecritureImpossible)
ORV_TEXT(TfrequenceHorsLimites)
ORV_TEXT(TsonTronque)
ORV_TEXT(TaiffEndommage)
ORV_TEXT(TaiffNonPris)
ORV_TEXT(TpasUneImage)
ORV_TEXT(TimageTropGrande)
ORV_TEXT(TimagesNonMontrees)
ORV_TEXT(TerreurInattendue)
ORV_TEXT(TetapeInterrompue)
ORV_TEXT(TnomPris)
ORV_TEXT(TidentifiantInvalide)
ORV_TEXT(TformeOndeIncomplete)
ORV_TEXT(TwfCourt)
ORV_TEXT(TmodificationNonEnregistree)
ORV_TEXT(TobjetDisparu)
ORV_TEXT(TeffacerGuides)
ORV_TEXT(TeffacerGuidesDetail)
ORV_TEXT(TmarqueurFichier)
ORV_TEXT(TmarqueurAudio)
ORV_TEXT(TmarqueurVideo)
ORV_TEXT(TmarqueurOuvrir)
ORV_TEXT(TmarqueurOuvrirDetail)
ORV_TEXT(TmarqueurBoutonOuvrir)
ORV_TEXT(TmarqueurProgramme)
ORV_TEXT(TaucunLecteurPdf)
ORV_TEXT(TaucunProgramme)
ORV_TEXT(TaucunNavigateur)
ORV_TEXT(TsansSortieAudio)
ORV_TEXT(TsortieSonPerdue)
ORV_TEXT(TgraphiqueNonEnregistre)
ORV_TEXT(TmlaImpossible)
ORV_TEXT(TmlaPasXml)
ORV_TEXT(TmlaIncomplet)
ORV_TEXT(TmlaBoite)
ORV_TEXT(TmlaPoints)
ORV_TEXT(TmlaTaille)
ORV_TEXT(TmlaNombre)
ORV_TEXT(TmlaIdRepete)
ORV_TEXT(TmlaMarqueurs)
ORV_TEXT(TmlaCalques)
ORV_TEXT(TmlaRemplacer)
ORV_TEXT(TmlaInterrompue)
ORV_TEXT(TmlaRemis)
ORV_TEXT(TmlaNonRemis)
ORV_TEXT(TmlaDemiRetire)
ORV_TEXT(TmlaMisDeCote)
ORV_TEXT(TimportInacheve)
ORV_TEXT(TexportIncomplet)
ORV_TEXT(TimportImpossible)
ORV_TEXT(TpageIllisible)
ORV_TEXT(TgrilleInvalide)
ORV_TEXT(TsansDiapoCourante)
ORV_TEXT(TimportArrete)
ORV_TEXT(TimportArretePages)
ORV_TEXT(TimportArreteImages)
ORV_TEXT(TimportArreteAnnulable)
ORV_TEXT(TbibliothequeIntrouvable)
ORV_TEXT(TbibliothequeMalformee)
ORV_TEXT(TimageTropFine)
ORV_TEXT(TdejaOuvert)
ORV_TEXT(TdejaOuvertAilleurs)
ORV_TEXT(TdejaOuvertCompte)
ORV_TEXT(TprojetNonEcrivable)
ORV_TEXT(TcreationInterrompue)
ORV_TEXT(TcreationRetiree)
ORV_TEXT(TremplacerOuvert)
ORV_TEXT(TremplacerOuvertAilleurs)
ORV_TEXT(TremplacerOuvertCompte)
ORV_TEXT(TremplacerDroits)
ORV_TEXT(TremplacerDroitsDans)
ORV_TEXT(TremplacerCollant)
ORV_TEXT(TmlaAncienGarde)
ORV_TEXT(TenregistrementImpossible)
ORV_TEXT(TbaseLectureSeule)
ORV_TEXT(TerreurDisque)
ORV_TEXT(ThistoriqueImpossible)
ORV_TEXT(TpasUnDossier)
ORV_TEXT(TannulationImpossible)
ORV_TEXT(TretablissementImpossible)
ORV_TEXT(TmediaIlisible)
ORV_TEXT(TxmlIllisible)
ORV_TEXT(TxmlLieu)
ORV_TEXT(TxmlAucunElement)
ORV_TEXT(TxmlInacheve)
ORV_TEXT(TxmlBalisesCroisees)
ORV_TEXT(TxmlBalise)
ORV_TEXT(TxmlAttribut)
ORV_TEXT(TxmlTexte)
ORV_TEXT(TxmlRacines)
ORV_TEXT(TxmlAutre)
ORV_TEXT(TmusicXMLCompresse)
ORV_TEXT(TmusicXMLParMesure)
ORV_TEXT(TmusicXMLSansNote)
ORV_TEXT(TpartitionGardee)
ORV_TEXT(TcommandeFaite)
ORV_TEXT(TcommandeIgnoree)
ORV_TEXT(TcommandeRefusee)
ORV_TEXT(TcommandeHorsBase)
ORV_TEXT(TcommandeInvalide)
ORV_TEXT(TcommandeContrainte)
ORV_TEXT(TcommandeOccupee)
ORV_TEXT(TcommandeTableNecessaire)
ORV_TEXT(TcommandeReglageBase)
ORV_TEXT(TcommandeHorsHistorique)
ORV_TEXT(TcommandeTransaction)
ORV_TEXT(TcommandeVacuum)
ORV_TEXT(TcommandeExtension)
ORV_TEXT(TcommandeTableMoteur)
ORV_TEXT(TcommandeCaractereNul)
ORV_TEXT(TcommandeRefusDeclencheur)
ORV_TEXT(TcommandeRefusVerification)
ORV_TEXT(TcommandeRefusUnicite)
ORV_TEXT(TcommandeRefusNonNul)
ORV_TEXT(TcommandeRefusCleEtrangere)
ORV_TEXT(TcommandeRefusRegle)
ORV_TEXT(TcommandeDeclencheur)
ORV_TEXT(TcommandeSansAnnulation)
ORV_TEXT(TcommandeNomReserve)
ORV_TEXT(TcommandeRenommageReserve)
ORV_TEXT(TcommandeNomMoteur)
ORV_TEXT(TcommandeRenommageMoteur)
ORV_TEXT(TobjetEnTravers)
ORV_TEXT(TcommandeIndex)
ORV_TEXT(TcommandeVerrouillee)
ORV_TEXT(TcommandeArretee)
ORV_TEXT(TobjetTable)
ORV_TEXT(TobjetTableTemp)
ORV_TEXT(TobjetVue)
ORV_TEXT(TobjetVueTemp)
ORV_TEXT(TobjetIndex)
ORV_TEXT(TobjetIndexTemp)
ORV_TEXT(TobjetDeclencheur)
ORV_TEXT(TobjetDeclencheurTemp)
ORV_TEXT(TobjetTableVirtuelle)
ORV_TEXT(TobjetTableVirtuelleTemp)
ORV_TEXT(TcommandeTableVirtuelle)
ORV_TEXT(TcommandeReglageProgramme)
ORV_TEXT(TcommandeNomPris)
ORV_TEXT(TcommandeRenommagePris)
ORV_TEXT(TcommandeNonPermise)
ORV_TEXT(TverrouImpossible)
ORV_TEXT(TdossierNonVide)
ORV_TEXT(TgrilleLongue)
ORV_TEXT(TplageVide)
ORV_TEXT(TpageNonDessinee)
ORV_TEXT(TfichiersIgnores)
ORV_TEXT(TdossierSansImage)
ORV_TEXT(TaucuneImageLue)
ORV_TEXT(TpageAbimee)
ORV_TEXT(TpagesAbimees)
ORV_TEXT(TimporterPageAbimee)
ORV_TEXT(TimporterPagesAbimees)
ORV_TEXT(TpageTelleQuelle)
ORV_TEXT(TpagesTellesQuelles)
ORV_TEXT(TsansLaPage)
ORV_TEXT(TsansLesPages)
ORV_TEXT(TlisteEt)
ORV_TEXT(TimageNonImportable)
ORV_TEXT(TfilmNonExporte)
ORV_TEXT(TimagesNonExportees)
ORV_TEXT(ToptionClavier)
ORV_TEXT(TctrlClic)
ORV_TEXT(TtoucheCtrl)
ORV_TEXT(TtoucheAlt)
ORV_TEXT(TtoucheMaj)
ORV_TEXT(TtoucheSuper)
ORV_TEXT(TtoucheEchap)
ORV_TEXT(TchargementImpossible)
ORV_TEXT(TitunesIntrouvable)
ORV_TEXT(TpartitionNonImportee)
ORV_TEXT(TbaseNonEcrite)
ORV_TEXT(TlogicielIncomplet)
ORV_TEXT(TimagesBibliothequeModifiees)
ORV_TEXT(TimageASupprimerIntrouvable)
ORV_TEXT(TfichierLieIntrouvable)
ORV_TEXT(TdisqueLectureSeule)
ORV_TEXT(TelementNonModifiable)
ORV_TEXT(ThistoriqueNonCommence)
ORV_TEXT(TbasePagesLimite)
ORV_TEXT(TrefusDeclencheur)
ORV_TEXT(TrefusVerification)
ORV_TEXT(TrefusUnicite)
ORV_TEXT(TrefusNonNul)
ORV_TEXT(TrefusCleEtrangere)
ORV_TEXT(TrefusRegle)
ORV_TEXT(TrefusRegleRetirer)
ORV_TEXT(TdiapoNonAjoutee)
ORV_TEXT(TrefusIgnore)
ORV_TEXT(TligneDisparue)
ORV_TEXT(TnumerosEpuises)
ORV_TEXT(TnumerosAtteints)
ORV_TEXT(TnumerosInsuffisants)
ORV_TEXT(TbiblioInterrompue)
ORV_TEXT(TbiblioEntreeRetiree)
ORV_TEXT(TbiblioImagesRemises)
ORV_TEXT(TbiblioCategorieFaite)
ORV_TEXT(TimageBibliothequeIllisible)
ORV_TEXT(TcollageTropLong)

}  // namespace tradErreurs
