#pragma once
// Texts of the image import window WinImage.

#include <QString>

namespace tradWinImage {

QString Timage1();
QString Timage2();
QString Timage3();
QString Timage4();
QString Ti1();
QString Ti2();
QString Ti3();
QString Ti4();
QString Ti5();
QString Ti6();
QString Ti7();
QString Ti8();
QString Ti9();
QString Ti11();
QString Ti12();
QString Ti13();
QString Ti14();
QString Ti15();
QString Ti17();
QString Ti19();
QString Ti21();
QString Ti22();
QString Ti23();
QString Ti24();
QString Ti25();
QString TpdfProtege();  // a PDF locked by a password
QString Ti26();
QString Tpdf();
QString Ti28();
QString Ti29();
QString TlecPremierePage();

}  // namespace tradWinImage
