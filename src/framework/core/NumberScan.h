#pragma once
// Internal: the reader behind Val, CDbl and the Variant's text-to-number conversions.

#include <QString>

#include <cstdint>

namespace fw::detail {

struct ScannedNumber {
    bool found = false;      // some number was read
    double value = 0;        // 0 when nothing was read
    bool isInteger = false;  // plain digits (or &h/&o/&b) with no fraction or exponent: `integer` is exact
    std::int64_t integer = 0;
    qsizetype end = 0;       // index just after the number
};

ScannedNumber scanNumber(const QString& text, qsizetype from, bool commaDecimal);

}  // namespace fw::detail
