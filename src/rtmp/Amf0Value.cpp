/*
 * Builds and compares AMF0 values, each held as a type tag beside a set of payload fields. A
 * factory sets the tag and the fields that belong to it and leaves the rest at their defaults.
 * Accessors therefore return a default when asked for a kind the value is not, and operator== can
 * compare every field without a case for each type.
 */
#include "Amf0Value.h"

Amf0Value::Amf0Value()
    : m_type(Type::Undefined)
{
}

Amf0Value::Amf0Value(Type type)
    : m_type(type)
{
}

// These are defaulted here and not in the class because Amf0Property is still incomplete there,
// and copying or destroying a vector of it needs the full type.
Amf0Value::Amf0Value(const Amf0Value& other) = default;
Amf0Value::Amf0Value(Amf0Value&& other) noexcept = default;
Amf0Value& Amf0Value::operator=(const Amf0Value& other) = default;
Amf0Value& Amf0Value::operator=(Amf0Value&& other) noexcept = default;
Amf0Value::~Amf0Value() = default;

Amf0Value Amf0Value::number(double value)
{
    Amf0Value result(Type::Number);
    result.m_number = value;
    return result;
}

Amf0Value Amf0Value::boolean(bool value)
{
    Amf0Value result(Type::Boolean);
    result.m_boolean = value;
    return result;
}

Amf0Value Amf0Value::string(const QString& value)
{
    Amf0Value result(Type::String);
    result.m_string = value;
    return result;
}

Amf0Value Amf0Value::null()
{
    return Amf0Value(Type::Null);
}

Amf0Value Amf0Value::undefined()
{
    return Amf0Value(Type::Undefined);
}

Amf0Value Amf0Value::object(std::vector<Amf0Property> properties)
{
    Amf0Value result(Type::Object);
    result.m_properties = std::move(properties);
    return result;
}

Amf0Value Amf0Value::ecmaArray(std::vector<Amf0Property> properties)
{
    Amf0Value result(Type::EcmaArray);
    result.m_properties = std::move(properties);
    return result;
}

Amf0Value Amf0Value::strictArray(std::vector<Amf0Value> elements)
{
    Amf0Value result(Type::StrictArray);
    result.m_elements = std::move(elements);
    return result;
}

Amf0Value Amf0Value::date(double msSinceEpoch, qint16 timeZone)
{
    Amf0Value result(Type::Date);
    // A date shares the number field, so toNumber() returns its milliseconds.
    result.m_number = msSinceEpoch;
    result.m_timeZone = timeZone;
    return result;
}

const std::vector<Amf0Property>& Amf0Value::properties() const
{
    return m_properties;
}

Amf0Value Amf0Value::property(const QString& name) const
{
    // With duplicate names the first one in order wins.
    for (const Amf0Property& p : m_properties) {
        if (p.name == name)
            return p.value;
    }
    return Amf0Value();
}

bool Amf0Value::operator==(const Amf0Value& other) const
{
    // NaN differs from itself, so the second test makes two NaN numbers equal; without it a value
    // holding NaN would not equal its own copy.
    return m_type == other.m_type && m_boolean == other.m_boolean && m_timeZone == other.m_timeZone
        && (m_number == other.m_number
            || (m_number != m_number && other.m_number != other.m_number))
        && m_string == other.m_string && m_properties == other.m_properties
        && m_elements == other.m_elements;
}
