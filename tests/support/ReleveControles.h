#pragma once
// Every control of a window as one line of text: name, container and page, bounds, shown and enabled flags,
// and what it reads (caption, label or field text, a pop-up's rows and choice, fonts where the control has its
// own). A window's layout compared before and after a change of how it is written. compareReleve checks it
// against a file under tests/fixtures; ORVTEST_REFAIRE_RELEVES=1 writes the file instead.

#include "support/TestEnv.h"

#include "controls/FWPopup.h"
#include "controls/FWPushbutton.h"

#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Slider.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace orvtest {

inline QString releveControle(const fw::Control& c)
{
    QString l = c.Name();
    if (c.Index() >= 0) l += QStringLiteral("(%1)").arg(c.Index());
    if (const fw::Control* p = c.Parent()) l += QStringLiteral(" in %1/%2").arg(p->Name()).arg(c.PanelIndex());
    const QRect r = c.bounds();
    l += QStringLiteral(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    l += c.Visible() ? QString() : QStringLiteral(" hidden");
    l += c.Enabled() ? QString() : QStringLiteral(" disabled");
    // Line breaks written out, one control a line.
    const auto texte = [&l](QString t) {
        l += QStringLiteral(" \"%1\"").arg(t.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    };
    if (auto* s = dynamic_cast<const fw::StaticText*>(&c)) {
        texte(s->Text());
        l += QStringLiteral(" %1 %2%3 align%4 #%5%6").arg(s->TextFont()).arg(s->TextSize()).arg(s->Bold() ? " bold" : "")
                 .arg(s->TextAlign()).arg(s->TextColor().ToArgb32(), 0, 16).arg(s->Multiline() ? " lines" : "");
    } else if (auto* b = dynamic_cast<const fw::CheckBox*>(&c)) {
        texte(b->Caption());
        l += b->Value() ? QStringLiteral(" checked") : QString();
    } else if (auto* b = dynamic_cast<const fw::PushButton*>(&c)) {
        texte(b->Caption());
        l += b->Default() ? QStringLiteral(" default") : QString();
    } else if (auto* g = dynamic_cast<const fw::GroupBox*>(&c)) {
        texte(g->Caption());
    } else if (auto* e = dynamic_cast<const fw::EditField*>(&c)) {
        texte(e->Text());
        l += QStringLiteral(" %1 %2%3 #%4 mask\"%5\"").arg(e->TextFont()).arg(e->TextSize()).arg(e->Bold() ? " bold" : "")
                 .arg(e->TextColor().ToArgb32(), 0, 16).arg(e->Mask());
    } else if (auto* m = dynamic_cast<const fw::PopupMenu*>(&c)) {
        QStringList rangs;
        for (int i = 0; i < m->ListCount(); ++i) rangs << m->List(i);
        texte(rangs.join(QLatin1Char('|')));
        l += QStringLiteral(" at %1").arg(m->ListIndex());
    } else if (auto* s = dynamic_cast<const fw::Slider*>(&c)) {
        l += QStringLiteral(" %1..%2 at %3").arg(s->Minimum()).arg(s->Maximum()).arg(s->Value());
    } else if (auto* b = dynamic_cast<const fw::ProgressBar*>(&c)) {
        l += QStringLiteral(" to %1 at %2").arg(b->Maximum()).arg(b->Value());
    } else if (auto* b = dynamic_cast<const FWPushbutton*>(&c)) {
        texte(b->Caption());
        l += QStringLiteral(" %1 %2").arg(b->TextFont).arg(b->TextSize);
    } else if (auto* p = dynamic_cast<const FWPopup*>(&c)) {
        l += QStringLiteral(" %1 %2").arg(p->TextFont).arg(p->TextSize);
    }
    return l;
}

inline QString releveControles(const fw::Window& w)
{
    QStringList l;
    for (int i = 0; i < w.ControlCount(); ++i) l << releveControle(*w.Control(i));
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

inline void compareReleve(const fw::Window& w, const char* fichier)
{
    const auto chemin = fixturesDir() / "releves" / fichier;
    QFile f(QString::fromStdString(chemin.string()));
    const QString fait = releveControles(w);
    if (qEnvironmentVariableIsSet("ORVTEST_REFAIRE_RELEVES")) {
        std::filesystem::create_directories(chemin.parent_path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(fait.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << chemin;
    const QStringList attendu = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList vu = fait.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(attendu.size(), vu.size()); ++i)
        EXPECT_EQ(i < vu.size() ? vu[i] : QString(), i < attendu.size() ? attendu[i] : QString()) << "line " << i + 1;
}

}  // namespace orvtest
