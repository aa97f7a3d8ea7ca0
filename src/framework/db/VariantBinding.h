#pragma once
// Internal: how a Variant goes into SQLite. Booleans are stored as 1/0, colours as their "&hRRGGBB" text,
// objects as NULL (they have no stored form).

#include "framework/core/Variant.h"
#include "framework/db/DbConnection.h"

namespace fw::dbdetail {

inline SqlValue sqlValueFromVariant(const Variant& v)
{
    switch (v.Type()) {
    case Variant::TypeNil:
    case Variant::TypeObject:
        return SqlValue::null();
    case Variant::TypeInteger:
    case Variant::TypeInt64:
        return SqlValue::integer(v.Int64Value());
    case Variant::TypeDouble:
        return SqlValue::real(v.DoubleValue());
    case Variant::TypeBoolean:
        return SqlValue::integer(v.BooleanValue() ? 1 : 0);
    case Variant::TypeString:
    case Variant::TypeColor:
        return SqlValue::text(v.StringValue());
    }
    return SqlValue::null();
}

}  // namespace fw::dbdetail
