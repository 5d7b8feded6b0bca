/*
 * Checks the range before handing text to the base field, so refused text never reaches it.
 */
#include "util/BoundedField.h"

BoundedField::BoundedField(
    FieldRegistry& registry, const char* name, int defaultValue, int min, int max)
    : Field<int>(registry, name, defaultValue)
    , m_min(min)
    , m_max(max)
{
}

bool BoundedField::inRange(const QString& text) const
{
    int value = 0;
    // Both bounds are allowed, and text that does not parse is refused before the value is
    // compared.
    return fieldtext::parse(text, value) && value >= m_min && value <= m_max;
}

bool BoundedField::setText(const QString& text)
{
    return inRange(text) && Field<int>::setText(text);
}

bool BoundedField::configure(const QString& text)
{
    return inRange(text) && Field<int>::configure(text);
}

QString BoundedField::accepted() const
{
    return QStringLiteral("a whole number from %1 to %2").arg(m_min).arg(m_max);
}
