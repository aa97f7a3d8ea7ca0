/*
 * Gives callers one function per menu text, each returning a QString by value, so they depend on
 * neither the table nor its row type. The names are the table's keys, and the namespace matters
 * because other text modules reuse some of them, such as Tm1 and Tg2.
 */
#pragma once
// Texts of the main window's menus and menu commands.

#include <QString>

namespace tradMenuWinGen {

QString Tn13();
QString Tn14();
QString Tapropos();
QString Tss();
// The lower-case t is part of the key, here and in tf8, whereas Tf4 has a capital.
QString tf3();
QString tf8();
QString Tedition();
QString Te4();
QString Tcopier();
QString Tcoller();
QString Te1();
QString Te5();
QString Tcurs2();
QString Te2();
QString Tmr();
QString TajBiblio();
QString TimportBiblio();
QString Tn1();
QString Tgoto1();
QString TmarqueurEC();
QString Taff7();
QString Taff20();
QString Taff19();
QString Taff13();
QString Taff15();
QString Text1();
QString Tinterpo();
QString Tg2();
QString Tg4();
QString Tinfo();
QString Tm1();
QString Taff5();
QString Tmovie();
QString Tres1();
QString Tres2();
QString Tres3();
QString Taide();
QString Tmanuel();
QString Taide2();
QString Traccourcis();
QString Tsite();
QString Tdidact();
QString Taff6();
QString Taff8();
QString Taff9();
QString Taff10();
QString Taff11();
QString Taff16();
QString Taff12();
QString Taff14();
QString Tg3();
QString Text2();
QString TenrSousMessage();
QString Timport2();
QString TsupprAvert();
QString TcouperNon();
QString Tf4();

}  // namespace tradMenuWinGen
