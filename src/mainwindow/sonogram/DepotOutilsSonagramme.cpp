// The palette's creation tools dropped on the sonogram page: the object is made in table sonagramme where the
// outline's corner was released (stored units of the page: pixels divided by the sonogram's scale), a media
// item at the time under it. Built here for the tool palette; the sonogram's other drops (colours, guides,
// functions, library entries) belong to its editing.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/palette/Clavier.h"
#include "mainwindow/plan/PlanEdition.h"

#include "framework/core/Numbers.h"
#include "framework/ui/DragDrop.h"

void WinGen::brancherDepotsSonagramme()
{
    cSonagramme.AcceptRawDataDrop(QStringLiteral("creationAnno"));
    cSonagramme.DropObject = [this](fw::DragItem& obj, int) {
        App& a = app();
        if (a.editionVerrouillee() || !a.dbProjet || !a.sonnaAffichage) return;
        const QString code = QString::fromUtf8(obj.RawData(QStringLiteral("creationAnno")));
        if (code.isEmpty()) return;
        const double f = facteurZoom();
        if (f <= 0) return;
        const int px = obj.DropLeft(), py = obj.DropTop();
        const auto x = [px, f](int dx) { return fw::toInt((px + dx) / f); };
        const auto y = [py, f](int dy) { return fw::toInt((py + dy) / f); };
        const double date =
            clavier::tempsSonagramme(x(0), f, a.SonnaTaillePage, cSonagramme.Width(), datesSonaEnCours[0]);
        planEdition::creerOutil(*this, code, QStringLiteral("sonagramme"), x, y, 0, date);
    };
}
