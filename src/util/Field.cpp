/*
 * Keeps a by-name list of fields and converts setting texts to their types. Each field enters
 * itself into its registry on construction; lookups and resets then walk that list in registration
 * order.
 */
#include "util/Field.h"

FieldRegistry::FieldRegistry(const char* owner)
    : m_owner(owner)
{
}

FieldBase* FieldRegistry::find(const QString& name) const
{
    for (FieldBase* field : m_fields) {
        if (name == QLatin1String(field->name()))
            return field;
    }
    return nullptr;
}

void FieldRegistry::resetAll()
{
    for (FieldBase* field : m_fields)
        field->reset();
}

FieldBase::FieldBase(FieldRegistry& registry, const char* name)
    : m_registry(registry)
    , m_name(name)
{
    // Only the address is stored, because the derived part, with its virtual functions, is not
    // built yet.
    registry.add(this);
}

namespace fieldtext {

bool parse(const QString& text, QString& out)
{
    out = text;
    return true;
}

bool parse(const QString& text, int& out)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // A failed parse leaves out untouched; Field::configure passes its default here directly and
    // relies on that.
    if (ok)
        out = value;
    return ok;
}

} // namespace fieldtext
