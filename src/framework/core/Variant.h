#pragma once
// The old framework's Variant: nothing (nil), an integer (64-bit storage), a double, a boolean, a text, a colour
// or a shared object (std::shared_ptr<fw::Object>; copying the Variant shares the object).
//
// Conversions: a text reads as a number like Val (a whole-number text is read exactly as an integer); a double
// becomes an integer by truncation toward zero, saturating (fw::toInt); a number is true when non-zero; a text
// is true when it equals "true" ignoring case, false for "false", otherwise true when it holds a non-zero leading
// number. A boolean's text is "True"/"False", a double's text is Str's, a colour's text is "&hRRGGBB" and its
// integer &hRRGGBB.
//
// Equality: integers and doubles compare numerically (1 == 1.0), texts ignore letter case, booleans equal
// booleans, colours equal colours, objects are equal when they are the same object, nil equals nil only. Values of
// different kinds (a text and a number) are never equal, so equality, ordering and hashing agree and Variants can
// key hash maps. All NaNs are equal to each other here (a key must find itself).
// Ordering (operator<): nil, then booleans (false first), numbers, texts (ignoring case), colours, objects.

#include "framework/core/Color.h"
#include "framework/core/Object.h"

#include <QString>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>

namespace fw {

class Variant {
public:
    // The old framework's type codes.
    enum VarType {
        TypeNil = 0,
        TypeInteger = 2,  // integer of 32 bits or less
        TypeInt64 = 3,
        TypeDouble = 5,
        TypeString = 8,
        TypeObject = 9,
        TypeBoolean = 11,
        TypeColor = 16,
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
                 !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
    Variant(T v) : data_(clampIntegral(v)), type_(sizeof(T) <= 4 && !(std::unsigned_integral<T> && sizeof(T) == 4)
                                                      ? TypeInteger
                                                      : TypeInt64) {}
    Variant(double v) : data_(v), type_(TypeDouble) {}
    Variant(float v) : data_(double(v)), type_(TypeDouble) {}
    Variant(bool v) : data_(v), type_(TypeBoolean) {}
    Variant(const QString& v) : data_(v), type_(TypeString) {}
    Variant(QString&& v) : data_(std::move(v)), type_(TypeString) {}
    Variant(const char* v) : data_(QString::fromUtf8(v)), type_(TypeString) {}
    Variant(char* v) : Variant(static_cast<const char*>(v)) {}
    Variant(QLatin1String v) : data_(QString(v)), type_(TypeString) {}
    Variant(QStringView v) : data_(v.toString()), type_(TypeString) {}
    Variant(Color v) : data_(v), type_(TypeColor) {}
    template <class T>
        requires std::derived_from<T, Object>
    Variant(std::shared_ptr<T> object) {
        if (object) {
            data_ = std::shared_ptr<Object>(std::move(object));
            type_ = TypeObject;
        }
    }
    // A raw pointer would otherwise turn silently into a boolean.
    template <class T>
    Variant(T*) = delete;

    VarType Type() const { return type_; }
    bool IsNull() const { return type_ == TypeNil; }
    // An integer or a double, or a text that is wholly one number (blanks around allowed), as the old IsNumeric.
    bool IsNumeric() const;
    bool IsText() const { return type_ == TypeString; }

    int IntegerValue() const;
    std::int64_t Int64Value() const;
    double DoubleValue() const;
    float SingleValue() const { return float(DoubleValue()); }
    bool BooleanValue() const;
    QString StringValue() const;
    Color ColorValue() const;
    // Null when the Variant holds no object.
    std::shared_ptr<Object> ObjectValue() const;
    // The object as T, null when absent or of another class.
    template <class T>
    std::shared_ptr<T> ObjectAs() const {
        return std::dynamic_pointer_cast<T>(ObjectValue());
    }

    std::size_t Hash() const;

    friend bool operator==(const Variant& a, const Variant& b);
    friend bool operator<(const Variant& a, const Variant& b);
    friend bool operator!=(const Variant& a, const Variant& b) { return !(a == b); }
    friend bool operator>(const Variant& a, const Variant& b) { return b < a; }
    friend bool operator<=(const Variant& a, const Variant& b) { return !(b < a); }
    friend bool operator>=(const Variant& a, const Variant& b) { return !(a < b); }

    // Direct access without conversion, for hot paths; null when the Variant holds another kind.
    const QString* textIf() const { return std::get_if<QString>(&data_); }

private:
    template <class T>
    static std::int64_t clampIntegral(T v) {
        if constexpr (std::unsigned_integral<T> && sizeof(T) >= 8) {
            return v > std::uint64_t(INT64_MAX) ? INT64_MAX : std::int64_t(v);
        } else {
            return std::int64_t(v);
        }
    }

    std::variant<std::monostate, std::int64_t, double, bool, QString, Color, std::shared_ptr<Object>> data_;
    VarType type_ = TypeNil;
};

}  // namespace fw

template <>
struct std::hash<fw::Variant> {
    std::size_t operator()(const fw::Variant& v) const noexcept { return v.Hash(); }
};
