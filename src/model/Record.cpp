#include "model/Record.h"

#include "util/JsonText.h"

QString Record::text(const QString& key) const
{
    return JsonText::toText(m_fields.value(key));
}
