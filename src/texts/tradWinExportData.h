#pragma once
// Texts of the data exports: their save dialog, the separator popup and captions of the export field
// chooser. Captions repeat across keys, so a caption alone never tells which key a row stands for.

#include <QString>

namespace tradWinExportData {

QString Texp3();
QString Texp5();
QString Texp8();
QString Te2();
QString Te6();
QString Te5();
QString Te9();
QString Te11();
QString Te12();
QString Te14();
QString Te18();
QString Te22();
QString Te23();
QString Te24();
QString Te25();
QString Te27();
QString Te28();
QString Te29();
QString Te32();
QString Te36();

}  // namespace tradWinExportData
