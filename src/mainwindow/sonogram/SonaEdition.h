#pragma once
// The sonogram canvas's editing (WinGen.cSonagramme_*): the read-out of time, frequency and pitch under the
// pointer, drops, presses and drags. Presses, hit tests, point editing and drops are the plan's own
// (plan/PlanEdition.h), run for the sonogram's canvas: table `sonagramme`, shapes of slide 0 at 1:1, no picture
// offset, what the sonogram draws. What is the sonogram's alone is here: time follows the horizontal position
// on the page shown, so a press on nothing seeks, and a drag keeps times in step with positions.

#include <QString>

class WinGen;

namespace planEdition {
struct Appui;
}

namespace sonaEdition {

// The time under page position u (page units) on the page shown: ((u z) P) / W + the page's start, unrounded.
double temps(const WinGen& w, double u);
// The status read-out of canvas point (x, y): "mm:ss:cc | <f>Hz | <pitch>", the pitch empty outside the scale.
QString lecture(const WinGen& w, int x, int y);
// A press that hit nothing: the recording seeks to the time under the pointer, the counter and the time line's
// play line follow, the inspector shows its first page, and a selection rectangle starts at the press.
void appuiVide(WinGen& w, const planEdition::Appui& a);

}  // namespace sonaEdition
