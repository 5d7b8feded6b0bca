#pragma once

#include <QString>
#include <vector>

struct Amf0Property;

// One AMF0 value. Objects and ECMA arrays keep their properties in the order they were
// built or received, because peers read some objects (the stream metadata) field by field.
class Amf0Value {
public:
    enum class Type {
        Number,
        Boolean,
        String,
        Object,
        Null,
        Undefined,
        EcmaArray,
        StrictArray,
        Date
    };

    Amf0Value();
    Amf0Value(const Amf0Value& other);
    Amf0Value(Amf0Value&& other) noexcept;
    Amf0Value& operator=(const Amf0Value& other);
    Amf0Value& operator=(Amf0Value&& other) noexcept;
    ~Amf0Value();

    static Amf0Value number(double value);
    static Amf0Value boolean(bool value);
    static Amf0Value string(const QString& value);
    static Amf0Value null();
    static Amf0Value undefined();
    static Amf0Value object(std::vector<Amf0Property> properties);
    static Amf0Value ecmaArray(std::vector<Amf0Property> properties);
    static Amf0Value strictArray(std::vector<Amf0Value> elements);
    // Milliseconds since 1970 UTC; the time zone field is carried but has no meaning.
    static Amf0Value date(double msSinceEpoch, qint16 timeZone = 0);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    double toNumber() const { return m_number; }
    bool toBoolean() const { return m_boolean; }
    const QString& toString() const { return m_string; }
    qint16 timeZone() const { return m_timeZone; }
    const std::vector<Amf0Property>& properties() const;
    const std::vector<Amf0Value>& elements() const { return m_elements; }

    // The named property of an object or ECMA array; undefined when there is none.
    Amf0Value property(const QString& name) const;

    bool operator==(const Amf0Value& other) const;

private:
    explicit Amf0Value(Type type);

    Type m_type;
    bool m_boolean = false;
    qint16 m_timeZone = 0;
    double m_number = 0;
    QString m_string;
    std::vector<Amf0Property> m_properties;
    std::vector<Amf0Value> m_elements;
};

struct Amf0Property {
    QString name;
    Amf0Value value;
    bool operator==(const Amf0Property& other) const = default;
};
