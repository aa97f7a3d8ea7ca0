#pragma once
// Format(number, mask) with the old framework's masks, always writing "." and "," as written:
//   #  a digit, nothing where the number has no digit      0  a digit, "0" where the number has none
//   .  the decimal point (shown even when no decimals follow: Format(3, "#.##") is "3.")
//   ,  anywhere in the whole part: thousands grouping      %  multiply by 100 and show "%"
//   +  "+" or "-"        -  "-" when negative only         \x  the character x as is; "..." quoted text as is
//   e+00 / e-00 (or E)   exponent form
//   ;  sections: positive;negative;zero (the negative section shows no sign of its own)
// Every other character is shown as is. Without a sign in the mask a negative number is prefixed with "-".
// Rounding is half away from zero on the decimal digits Str shows (Format(2.675, "0.00") is "2.68"); a negative
// number that rounds to zero shows no sign. An empty mask gives Str(number); non-finite numbers give Str's text.

#include <QString>

namespace fw {

QString Format(double number, const QString& mask);

}  // namespace fw
