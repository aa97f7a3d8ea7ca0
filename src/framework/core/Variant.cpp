/*
 * Converts a tagged value to each basic type and defines equality, order and hash over values of
 * mixed kinds. The tag type_ selects which alternative of data_ is read, so the two must agree or
 * std::get throws. Comparison first maps each tag to a rank; different ranks settle the result,
 * and only equal ranks look at the contents. Integers and doubles share a rank, so hashing has to
 * give a whole double the same result as the integer it equals.
 */
#include "framework/core/Variant.h"

#include "framework/core/NumberScan.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

#include <bit>
#include <cmath>
#include <functional>

namespace fw {

namespace {

// Kinds in their sorting order.
enum Rank { RNil, RBool, RNumber, RText, RColor, RObject };

// The number types share one rank so that they compare by value; text that looks like a number
// keeps the rank of text.
Rank rankOf(Variant::VarType t) {
    switch (t) {
    case Variant::TypeNil: return RNil;
    case Variant::TypeBoolean: return RBool;
    case Variant::TypeInteger:
    case Variant::TypeInt64:
    case Variant::TypeDouble: return RNumber;
    case Variant::TypeString: return RText;
    case Variant::TypeColor: return RColor;
    case Variant::TypeObject: return RObject;
    }
    return RNil;
}

// -1, 0, 1 between an integer and a double; NaN sorts before every number.
int compareIntDouble(std::int64_t i, double d) {
    if (std::isnan(d)) return 1;
    // A long double with a 64-bit mantissa holds every int64 exactly, so 2^53 + 1 stays distinct
    // from the double 2^53; converting the integer to double would merge them.
    const long double li = (long double)i, ld = (long double)d;
    return li < ld ? -1 : li > ld ? 1 : 0;
}

int compareDoubles(double a, double b) {
    const bool na = std::isnan(a), nb = std::isnan(b);
    // Treating NaNs as equal to each other and below the rest gives sorting a consistent order,
    // which the plain operators would not.
    if (na || nb) return na == nb ? 0 : na ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
}

std::size_t mixInteger(std::uint64_t v) {
    // A strong 64-bit mix so integer keys 1..N spread over every bucket.
    v ^= v >> 33;
    // The multipliers are odd and the shifts can be undone, so different 64-bit inputs keep
    // different 64-bit results.
    v *= 0xff51afd7ed558ccdull;
    v ^= v >> 33;
    v *= 0xc4ceb9fe1a85ec53ull;
    v ^= v >> 33;
    return std::size_t(v);
}

}  // namespace

bool Variant::IsNumeric() const {
    if (type_ == TypeInteger || type_ == TypeInt64 || type_ == TypeDouble) return true;
    // Text must be a number as a whole: "12abc" is not numeric, although DoubleValue reads 12 from
    // it.
    return type_ == TypeString && IsNumericText(std::get<QString>(data_));
}

int Variant::IntegerValue() const {
    if (type_ == TypeDouble) return toInt(std::get<double>(data_));
    // Other kinds go through 64 bits and are then clamped: the integer 3000000000 gives 2147483647
    // instead of wrapping.
    return toInt(Int64Value());
}

std::int64_t Variant::Int64Value() const {
    switch (type_) {
    case TypeNil: return 0;
    case TypeInteger:
    // Both integer tags store an int64, so one read serves them.
    case TypeInt64: return std::get<std::int64_t>(data_);
    case TypeDouble: return toInt64(std::get<double>(data_));
    case TypeBoolean: return std::get<bool>(data_) ? 1 : 0;
    case TypeString: return ValInt64(std::get<QString>(data_));
    case TypeColor: return std::get<Color>(data_).ToInteger();
    case TypeObject: return 0;
    }
    return 0;
}

double Variant::DoubleValue() const {
    switch (type_) {
    case TypeNil: return 0;
    case TypeInteger:
    case TypeInt64: return double(std::get<std::int64_t>(data_));
    case TypeDouble: return std::get<double>(data_);
    case TypeBoolean: return std::get<bool>(data_) ? 1 : 0;
    case TypeString: return Val(std::get<QString>(data_));
    case TypeColor: return double(std::get<Color>(data_).ToInteger());
    case TypeObject: return 0;
    }
    return 0;
}

bool Variant::BooleanValue() const {
    switch (type_) {
    case TypeNil: return false;
    case TypeInteger:
    case TypeInt64: return std::get<std::int64_t>(data_) != 0;
    // NaN differs from 0 and so counts as true.
    case TypeDouble: return std::get<double>(data_) != 0;
    case TypeBoolean: return std::get<bool>(data_);
    case TypeString: {
        const QString& t = std::get<QString>(data_);
        const QString trimmed = t.trimmed();
        if (textEquals(trimmed, QStringLiteral("true"))) return true;
        if (textEquals(trimmed, QStringLiteral("false"))) return false;
        // Text other than the two words is judged by its leading number: "0.5" is true, "yes"
        // reads as 0 and is false.
        return Val(t) != 0;
    }
    case TypeColor: return std::get<Color>(data_).ToInteger() != 0;
    case TypeObject: return true;
    }
    return false;
}

QString Variant::StringValue() const {
    switch (type_) {
    case TypeNil: return QString();
    case TypeInteger:
    case TypeInt64: return Str(std::get<std::int64_t>(data_));
    case TypeDouble: return Str(std::get<double>(data_));
    case TypeBoolean: return std::get<bool>(data_) ? QStringLiteral("True") : QStringLiteral("False");
    case TypeString: return std::get<QString>(data_);
    case TypeColor: return std::get<Color>(data_).ToText();
    case TypeObject: return QString();
    }
    return QString();
}

Color Variant::ColorValue() const {
    switch (type_) {
    case TypeColor: return std::get<Color>(data_);
    case TypeString: {
        bool ok = false;
        const Color c = Color::FromText(std::get<QString>(data_), &ok);
        // Text that is not accepted as a colour is read as an integer, and text without a number
        // ends up as integer 0.
        return ok ? c : Color::FromInteger(ValInt64(std::get<QString>(data_)));
    }
    case TypeNil:
    case TypeObject: return Color();
    // Booleans and the number types arrive here and share the conversion through Int64Value.
    default: return Color::FromInteger(Int64Value());
    }
}

std::shared_ptr<Object> Variant::ObjectValue() const {
    // The tag is checked first because std::get would throw for another kind; callers get a null
    // pointer instead.
    if (type_ != TypeObject) return nullptr;
    return std::get<std::shared_ptr<Object>>(data_);
}

// Values that compare equal must hash alike, so each case below follows the equality rule of its
// kind. A change to operator== has to be matched here.
std::size_t Variant::Hash() const {
    switch (type_) {
    case TypeNil: return 0x9e3779b97f4a7c15ull;
    case TypeInteger:
    case TypeInt64: return mixInteger(std::uint64_t(std::get<std::int64_t>(data_)));
    case TypeDouble: {
        const double d = std::get<double>(data_);
        // NaNs have many bit patterns but compare equal here, so they share one constant.
        if (std::isnan(d)) return 0x7ff8dead;
        // A whole double hashes as the integer it equals.
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == std::trunc(d))
            return mixInteger(std::uint64_t(std::int64_t(d)));
        // Left for this line are fractions, infinities and doubles outside int64's range. None
        // equals an int64, so their bits can be hashed directly. Negative zero was already taken
        // as integer 0 above.
        return mixInteger(std::bit_cast<std::uint64_t>(d) ^ 0x5bd1e995ull);
    }
    case TypeBoolean: return std::get<bool>(data_) ? 0x1234567u : 0x7654321u;
    // textHash folds case as textEquals does, so "Key" and "key" hash alike.
    case TypeString: return textHash(std::get<QString>(data_), 0x27d4eb2d);
    case TypeColor: {
        const Color c = std::get<Color>(data_);
        // The shift frees the low eight bits for alpha, the same layout that compareSameRank sorts
        // colours by.
        return mixInteger((std::uint64_t(c.ToInteger()) << 8 | std::uint64_t(c.Alpha())) ^ 0xc01042ull);
    }
    // Hashes the address, in line with equality by identity.
    case TypeObject: return std::hash<const void*>()(std::get<std::shared_ptr<Object>>(data_).get());
    }
    return 0;
}

namespace {

// Three-way comparison of two Variants of the same rank.
int compareSameRank(Rank r, const Variant& a, const Variant& b) {
    switch (r) {
    case RNil: return 0;
    case RBool: return int(a.BooleanValue()) - int(b.BooleanValue());
    case RNumber: {
        const bool ad = a.Type() == Variant::TypeDouble, bd = b.Type() == Variant::TypeDouble;
        if (ad && bd) return compareDoubles(a.DoubleValue(), b.DoubleValue());
        if (!ad && !bd) {
            // Two integers are compared as int64, since beyond 2^53 doubles would make neighbours
            // equal.
            const std::int64_t x = a.Int64Value(), y = b.Int64Value();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        if (!ad) return compareIntDouble(a.Int64Value(), b.DoubleValue());
        // The helper wants the integer first, so the arguments are swapped and the sign turned
        // back: for 2.5 against 2 it returns -1, which becomes 1. A NaN on the left gives -1 and
        // so still sorts first.
        return -compareIntDouble(b.Int64Value(), a.DoubleValue());
    }
    // Dereferenced without a test, which relies on the caller having found both ranks to be RText.
    case RText: return textCompare(*a.textIf(), *b.textIf());
    case RColor: {
        const Color x = a.ColorValue(), y = b.ColorValue();
        const std::int64_t kx = x.ToInteger() << 8 | x.Alpha(), ky = y.ToInteger() << 8 | y.Alpha();
        return kx < ky ? -1 : kx > ky ? 1 : 0;
    }
    case RObject: {
        const Object* x = a.ObjectValue().get();
        const Object* y = b.ObjectValue().get();
        // std::less orders unrelated pointers consistently, which the built-in < does not promise.
        // The order follows addresses and can change from run to run.
        return std::less<const Object*>()(x, y) ? -1 : std::less<const Object*>()(y, x) ? 1 : 0;
    }
    }
    return 0;
}

}  // namespace

bool operator==(const Variant& a, const Variant& b) {
    const Rank ra = rankOf(a.type_), rb = rankOf(b.type_);
    if (ra != rb) return false;
    switch (ra) {
    case RNil: return true;
    case RBool: return std::get<bool>(a.data_) == std::get<bool>(b.data_);
    case RText: return textEquals(std::get<QString>(a.data_), std::get<QString>(b.data_));
    case RColor: return std::get<Color>(a.data_) == std::get<Color>(b.data_);
    case RObject: return std::get<std::shared_ptr<Object>>(a.data_) == std::get<std::shared_ptr<Object>>(b.data_);
    case RNumber:
        if (a.type_ != Variant::TypeDouble && b.type_ != Variant::TypeDouble)
            return std::get<std::int64_t>(a.data_) == std::get<std::int64_t>(b.data_);
        // At least one side is a double here, so the ordering code decides: integer 1 equals 1.0,
        // and NaN equals NaN.
        return compareSameRank(RNumber, a, b) == 0;
    }
    return false;
}

bool operator<(const Variant& a, const Variant& b) {
    const Rank ra = rankOf(a.type_), rb = rankOf(b.type_);
    // Kinds sort in the order of the Rank enum, so the number 99 comes before the text "1".
    // Reordering the enum changes every mixed sort.
    if (ra != rb) return ra < rb;
    return compareSameRank(ra, a, b) < 0;
}

}  // namespace fw
