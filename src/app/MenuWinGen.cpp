#include "app/MenuWinGen.h"

#include "app/MenuEnabling.h"

#include "app/App.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "stores/TypesFichiers.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinOpen.h"


namespace {

// One item of a menu: appended with its name, caption and shortcut.
fw::MenuItem& item(fw::MenuItem& parent, const QString& text, const char* name, const char* shortcut = nullptr)
{
    fw::MenuItem& m = parent.Append(text, QString::fromLatin1(name));
    if (shortcut) m.setKeyboardShortcut(QString::fromLatin1(shortcut));
    return m;
}

// An item whose shortcut opens a window or ends the run: once per press, a held key does not choose it again
// over the window it opened.
fw::MenuItem& uneFois(fw::MenuItem& m)
{
    m.setKeyRepeat(fw::KeyRepeat::Once);
    return m;
}

void separateur(fw::MenuItem& parent, const char* name)
{
    parent.Append(QStringLiteral("-"), QString::fromLatin1(name));
}


}  // namespace

MenuWinGen::MenuWinGen()
{
    // The file types come before the application object; the bar is the first thing that object makes.
    TypesFichiers::construire();
    const Batch uneFois(*this);
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
}

void MenuWinGen::Untitled0()
{
    fw::MenuItem& m = Append(tradInspecteur::Tbiblio2(), QStringLiteral("FileMenu"));
    // Shown at the end of Fichier, Edition and Aide here: the tree keeps them where the Mac wants them.
    // The quit and the project's close are heard from every window, a work window included: they end the work
    // at its next whole step.
    fw::MenuItem& quitter = uneFois(item(m, tradWinOpen::Tquitter(), "FileQuit", "Cmd+Q"));
    quitter.setKind(fw::MenuKind::Quit);
    quitter.setOverEveryWindow(true);
    item(m, tradMenu::Tpreferences(), "preferences").setKind(fw::MenuKind::Preferences);
    item(m, tradMenuWinGen::Tapropos(), "Mapropos").setKind(fw::MenuKind::About);
    uneFois(item(m, tradMenu::Tnouveau(), "Mnouveau", "Cmd+N")).setOverEveryWindow(true);
    separateur(m, "UntitledSeparator12");
    uneFois(item(m, tradMenuWinGen::Tss(), "mEnrSous", "Cmd+Shift+S"));
    separateur(m, "UntitledSeparator2");
    uneFois(item(m, tradMenuWinGen::tf3(), "Mexporter", "Cmd+E"));
    uneFois(item(m, tradMenuWinGen::tf8(), "mExporterG", "Cmd+G"));
    // Fixed text, not looked up, like the import window's own texts.
    item(m, QStringLiteral("Importer un fichier MusicXML…"), "mImportMusicXML");
    separateur(m, "UntitledSeparator3");
    uneFois(item(m, tradMenu::Timprimer(), "Mimprimer", "Cmd+P"));
}

void MenuWinGen::Untitled1()
{
    fw::MenuItem& m = Append(tradMenuWinGen::Tedition(), QStringLiteral("EditMenu"));
    // In a field, their keys take back and bring again its own typing first.
    fw::MenuItem& annuler = item(m, tradGeneral::Tannuler(), "Mannuler", "Cmd+Z");
    annuler.setAutoEnable(false);
    annuler.setFieldEdit(QKeySequence::Undo);
    fw::MenuItem& retablir = item(m, tradMenuWinGen::Te4(), "Mretablir", "Cmd+R");
    retablir.setAutoEnable(false);
    retablir.setFieldEdit(QKeySequence::Redo);
    // The desktop's redo keys as well.
    retablir.setOtherShortcuts({QStringLiteral("Cmd+Shift+Z"), QStringLiteral("Cmd+Y")});
    separateur(m, "UntitledSeparator1");
    item(m, tradMenuWinGen::Tcopier(), "Mcopier", "Cmd+C");
    item(m, tradMenuWinGen::Tcoller(), "Mcoller", "Cmd+V");
    item(m, tradGeneral::Tsupprimer(), "Msupprimer", "Cmd+X");
    separateur(m, "UntitledSeparator4");
    item(m, tradMenuWinGen::Te1(), "MdiapoAdd", "Cmd+D");
    fw::MenuItem& curseur = item(m, tradWinGen::Tcurseur(), "mCurseur");
    item(curseur, tradMenuWinGen::Te5(), "mCurseurAdd", "Cmd+U");
    item(curseur, tradMenuWinGen::Tcurs2(), "mCurseurRapide");
    item(m, tradMenuWinGen::Te2(), "MmarqueurAdd", "Cmd+M");
    separateur(m, "UntitledSeparator11");
    uneFois(item(m, tradMenu::Timage(), "addimage", "Cmd+I"));
    item(m, tradWinGen::TmodifierCalque(), "mCalques");
    item(m, tradMenuWinGen::Tmr(), "mRapport");
    separateur(m, "UntitledSeparator7");
    item(m, tradMenuWinGen::TajBiblio(), "mAjBiblio");
    item(m, tradMenuWinGen::TimportBiblio(), "MimportBiblio");
    separateur(m, "UntitledSeparator16");
    item(m, tradMenu::Tplan3(), "mEditSona");
}

void MenuWinGen::Untitled2()
{
    fw::MenuItem& m = Append(tradMenu::Tnav(), QStringLiteral("navigation"));
    item(m, tradMenuWinGen::Tn1(), "Mlecture");
    item(m, tradMenu::TMenuStop(), "Mstop");
    separateur(m, "UntitledSeparator13");
    item(m, tradMenu::Tnav(), "mNav");
    separateur(m, "UntitledSeparator0");
    item(m, tradMenuWinGen::Tgoto1(), "mGotoCurseur");
    item(m, tradMenuWinGen::TmarqueurEC(), "mMarqueurEC");
    separateur(m, "UntitledSeparator10");
    item(m, tradInspecteur::Ta4(), "MdiapoSuivante");
    item(m, tradInspecteur::Ta1(), "MdiapoPrec");
    item(m, tradInspecteur::Ta6(), "MmarqueurSuiv");
    item(m, tradInspecteur::Ta3(), "MmarqueurPrec");
    item(m, tradInspecteur::Ta5(), "McurseurSuiv");
    item(m, tradInspecteur::Ta2(), "McurseurPrec");
}

void MenuWinGen::Untitled3()
{
    fw::MenuItem& m = Append(tradMenu::Taffichage(), QStringLiteral("affichage"));
    item(m, tradMenuWinGen::Taff7(), "mAffMaqueur");
    item(m, tradMenuWinGen::Taff20(), "mAffFonction");
    item(m, tradMenuWinGen::Taff19(), "mAffAnno");
    item(m, tradMenuWinGen::Taff13(), "mAffCurseur");
    item(m, tradMenuWinGen::Taff15(), "mAffImage");
    separateur(m, "UntitledSeparator9");
    item(m, tradMenuWinGen::Text1(), "mExtrait");
    separateur(m, "UntitledSeparator8");
    item(m, tradWinGen::Tdiapositive(), "MaffDiapo");
    item(m, tradWinGen::Tscenario(), "MaffScenario");
    item(m, tradMenuWinGen::Tinterpo(), "mInterpo");
    fw::MenuItem& guides = item(m, tradInspecteur::Tguides(), "tradMenuWinGenTaff1tradMenuWinGenTg1");
    item(guides, tradMenuWinGen::Tg2(), "MafficheGuides");
    item(guides, tradMenuWinGen::Tg4(), "MsupprGuides");
    item(m, tradMenu::Tbiblio(), "mBiblio");
    item(m, tradMenu::TbiblioImage(), "mBiblioImage");
    item(m, tradMenu::Tanalyse(), "mGraphic");
    // Fixed text, not looked up, like the statistics window's own texts.
    item(m, QStringLiteral("Statistiques"), "mStatistiques");
    item(m, tradMenu::Tplan3(), "mSonagram");
    // Fixed text, not looked up. No command bears this name: the motion-path window is mOutilEspace's, and
    // choosing this item opens it too (see commandes()).
    item(m, QStringLiteral("Espace"), "tradMenuWinGenTaff1Espace");
    separateur(m, "UntitledSeparator6");
    item(m, tradMenuWinGen::Tinfo(), "Minfo");
    item(m, tradMenuWinGen::Tm1(), "mediaA");
    separateur(m, "UntitledSeparator");
    item(m, tradMenuWinGen::Taff5(), "MaffversPleinEcran");
    separateur(m, "UntitledSeparator14");
    item(m, tradMenuWinGen::Tmovie(), "mVideo");
}

void MenuWinGen::Untitled4()
{
    fw::MenuItem& m = Append(tradMenuWinGen::Tres1(), QStringLiteral("mRessources"));
    item(m, tradMenuWinGen::Tres2(), "mPartition1");
    item(m, tradMenuWinGen::Tres3(), "mMP32");
}

void MenuWinGen::Untitled5()
{
    fw::MenuItem& m = Append(tradMenuWinGen::Taide(), QStringLiteral("MAide"));
    item(m, tradMenuWinGen::Tmanuel(), "Mmanuel");
    item(m, tradMenuWinGen::Taide2(), "mNouveaute");
    item(m, tradGeneral::Tsuiv(), "mSuivi");
    item(m, tradMenuWinGen::Traccourcis(), "Mraccourcis");
    separateur(m, "UntitledSeparator15");
    item(m, tradGeneral::Tdebug(), "mDebogue");
    separateur(m, "UntitledSeparator5");
    item(m, tradMenuWinGen::Tsite(), "Msite");
    item(m, tradMenuWinGen::Tdidact(), "mDidacticiel");
    item(m, QStringLiteral("Envoyer un rapport de bogue par Internet"), "mMail");
}

const std::vector<MenuWinGen::Commande>& MenuWinGen::commandes()
{
#define ORV_CMD(n) {QStringLiteral(#n), &App::_##n##_Action}
    static const std::vector<Commande> table = {
        ORV_CMD(Mapropos),       ORV_CMD(raccourcis),     ORV_CMD(manuel),        ORV_CMD(site),
        ORV_CMD(preferences),    ORV_CMD(MsupprGuides),   ORV_CMD(MaffPleinEcran), ORV_CMD(MaffScenario),
        ORV_CMD(MaffDiapo),      ORV_CMD(FileQuit),       ORV_CMD(McurseurPrec),  ORV_CMD(McurseurSuiv),
        ORV_CMD(MdiapoAdd),      ORV_CMD(MdiapoPrec),     ORV_CMD(MdiapoSuivante), ORV_CMD(Mlecture),
        ORV_CMD(Mmanuel),        ORV_CMD(MmarqueurAdd),   ORV_CMD(MmarqueurPrec), ORV_CMD(MmarqueurSuiv),
        ORV_CMD(Mraccourcis),    ORV_CMD(Msite),          ORV_CMD(Mstop),         ORV_CMD(Mnouveau),
        ORV_CMD(Msupprimer),     ORV_CMD(Mimprimer),      ORV_CMD(Mexporter),     ORV_CMD(MaffversPleinEcran),
        ORV_CMD(Mcopier),        ORV_CMD(Mcoller),        ORV_CMD(addimage),      ORV_CMD(MafficheGuides),
        ORV_CMD(Minfo),          ORV_CMD(MimportBiblio),  ORV_CMD(mediaA),        ORV_CMD(Mannuler),
        ORV_CMD(Mretablir),      ORV_CMD(mGraphic),       ORV_CMD(mCurseurAdd),   ORV_CMD(mAffMaqueur),
        ORV_CMD(mAffFonction),   ORV_CMD(mAffAnno),       ORV_CMD(mAffCurseur),   ORV_CMD(mAffImage),
        ORV_CMD(mExtrait),       ORV_CMD(mGotoCurseur),   ORV_CMD(mBiblio),       ORV_CMD(mAjBiblio),
        ORV_CMD(mInterpo),       ORV_CMD(mMarqueurEC),    ORV_CMD(mCurseurRapide), ORV_CMD(mMail),
        ORV_CMD(mSuivi),         ORV_CMD(mCalques),       ORV_CMD(mRapport),      ORV_CMD(mEnrSous),
        ORV_CMD(mBiblioImage),   ORV_CMD(mNav),           ORV_CMD(mPartition1),   ORV_CMD(mMP32),
        ORV_CMD(mSupprimer2),    ORV_CMD(mNouveaute),     ORV_CMD(mExporterG),    ORV_CMD(mDidacticiel),
        ORV_CMD(mVideo),         ORV_CMD(mDebogue),       ORV_CMD(mSonagram),     ORV_CMD(mEditSona),
        ORV_CMD(mStatistiques),  ORV_CMD(mOutilEspace),  ORV_CMD(mImportMusicXML),
    };
#undef ORV_CMD
    return table;
}

void MenuWinGen::lierCommandes(App& application)
{
    // A locked project refuses its editing commands here too, for roads that skip the enabling pass.
    for (const Commande& c : commandes())
        fw::MenuHandlers::bind(c.nom, [&application, h = c.handler, nom = c.nom] {
            if (application.editionVerrouillee() && commandeVerrouillee(application.menuBar(), nom)) return true;
            cycleAnno::avantCommande();
            return (application.*h)();
        });
    // The "Espace" item has no command of its own; it opens the motion-path window like mOutilEspace.
    fw::MenuHandlers::bind(QStringLiteral("tradMenuWinGenTaff1Espace"),
                           [&application] { return application._mOutilEspace_Action(); });
    fw::MenuHandlers::setEnableMenuItems([&application] { application.Event_EnableMenuItems(); });
}

void MenuWinGen::delierCommandes()
{
    for (const Commande& c : commandes()) fw::MenuHandlers::unbind(c.nom);
    fw::MenuHandlers::unbind(QStringLiteral("tradMenuWinGenTaff1Espace"));
    fw::MenuHandlers::setEnableMenuItems({});
}
