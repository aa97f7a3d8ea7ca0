#include "dialogs/WinVersion.h"

#include "texts/tradGeneral.h"

#include <QPlainTextEdit>

namespace {

// Not a localized text: the record reads the same in every language.
constexpr const char16_t* kHistorique =
    u"[c] : correction de bogue\n"
    u"[m] : modification\n"
    u"[n] : nouveauté\n"
    u"[s] : suppression\n"
    u"\n"
    u"Problème reconnu\n"
    u"\n"
    u"- Les images PICT des anciens projets ne sont pas lues : elles sont signalées manquantes.\n"
    u"- Le formulaire de rapport d'erreur s'ouvre dans le navigateur, non dans sa fenêtre.\n"
    u"- Sans compositeur d'écran, les fenêtres ne s'estompent pas et leur transparence n'est pas rendue.\n"
    u"\n"
    u"version 0.1.0 - 19 décembre 2026\n"
    u"\n"
    u"- [n] Projets créés à partir d'un son ou d'une vidéo, ouverts, annulés et rétablis par instantanés de la base.\n"
    u"- [n] Diapositives, annotations, curseurs, marqueurs, fonctions musicales, post-it et éléments multimédia.\n"
    u"- [n] Sonagramme calculé par FFT, avec ses annotations et ses fonctions.\n"
    u"- [n] Lecture synchronisée des vues, fenêtre vidéo flottante muette, présentation en plein écran.\n"
    u"- [n] Exportations en vidéo, images, texte, XML, listes OpenMusic et présentation Flash.\n"
    u"- [n] Importations de partitions MusicXML, de projets ML Annotation et d'images.\n"
    u"- [n] Graphiques d'analyse, statistiques et navigateur de la base du projet.\n"
    u"- [m] Les chemins enregistrés dans un projet sont lus dans le dossier du projet seulement.\n"
    u"- [m] Les versions sont comparées nombre par nombre lors de la recherche de mise à jour.\n"
    u"- [c] Le texte d'un post-it est annulé et rétabli comme toute modification.\n"
    u"- [c] La vidéo flottante ne redémarre plus sans fin une fois sa fin atteinte.\n"
    u"- [s] Les services propres à Mac OS (QuickTime, iTunes en direct, télécommande Apple) sont remplacés.";

}  // namespace

WinVersion::WinVersion() : fw::Window(fw::FrameDocument)
{
    // Designed as a sheet, which shows no title: the bar a window manager gives it stays empty.
    setTitle(QString());
    setAccessibleTitle(tradGeneral::Tsuiv());
    setSize(592, 520);
    setResizeable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);
    setBackColor(fw::Color(0xE8, 0xE8, 0xE8));
    setHasBackColor(true);

    EditField1.setBounds(0, 46, 592, 422);
    EditField1.setReadOnly(true);
    EditField1.setTextFont(QStringLiteral("System"));
    EditField1.setTextSize(11);
    EditField1.setTextColor(fw::Color(0, 0, 0));
    EditField1.setText(historique());
    if (QPlainTextEdit* t = EditField1.textEdit()) {
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setAttribute(Qt::WA_MacShowFocusRect, false);
    }
    PushButton1.setBounds(20, 480, 96, 20);
    PushButton1.setCaption(tradGeneral::Tfermer());
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
    StaticText1.setBounds(20, 14, 552, 20);
    StaticText1.setTextFont(QStringLiteral("System"));
    StaticText1.setTextSize(11);
    StaticText1.setBold(true);
    StaticText1.setText(tradGeneral::Tsuiv());
}

QString WinVersion::historique() { return QString::fromUtf16(kHistorique); }

void WinVersion::PushButton1_Action() { Close(); }
