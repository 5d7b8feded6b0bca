/*
 * Admits text to the base field only on an exact, case-sensitive match with a listed word.
 */
#include "util/ChoiceField.h"

// The base is initialised first, so the default is read before the list is moved.
ChoiceField::ChoiceField(FieldRegistry& registry, const char* name, QStringList choices)
    : Field<QString>(registry, name, choices.value(0))
    , m_choices(std::move(choices))
{
}

bool ChoiceField::setText(const QString& text)
{
    return m_choices.contains(text) && Field<QString>::setText(text);
}

bool ChoiceField::configure(const QString& text)
{
    return m_choices.contains(text) && Field<QString>::configure(text);
}

QString ChoiceField::accepted() const
{
    return QStringLiteral("one of: ") + m_choices.join(QStringLiteral(", "));
}
