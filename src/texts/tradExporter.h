/*
 * Declares one function without arguments per text, each returning its QString by value; the
 * matching ORV_TEXT lines and the table rows are in tradExporter.cpp.
 */
#pragma once
// Texts of the export window WinExporter: toolbar, pages, save dialogs, progress lines and Flash options.

#include <QString>

namespace tradExporter {

QString Tp6();
QString TE1();
QString TE2();
QString TtempsRestant();
QString Tsecondes();
QString TE4();
QString TE5();
QString TE6();
QString Tpa3();
QString Tpa4();
QString Tpa5();
QString TE8();
QString TE9();
QString TE11();
QString TE12();
QString TE13();
QString TE14();
QString TE15();
QString TE16();
QString TE17();
QString TE20();
QString TE21();
QString TE22();
QString TE27();
QString TE28();
QString TE29();
QString TE30();
QString TE31();
QString TE32();
QString TE33();
QString TE34();
QString TE35();
QString TE36();
QString TE37();
QString TE38();
QString TE40();
QString TE41();
QString TE42();
QString TE43();
QString TE44();
QString TE48();
QString TE51();
QString TE52();
QString TE53();
QString TE54();
QString TE55();
QString TE56();
// Two places to fill, %1 then %2; being numbered, they may change order in a translation without a
// change to the callers.
QString TlecDansLaPiste();

}  // namespace tradExporter
