/*
 * Keeps the cached id in step with the JSON fields it is read from.
 */
#include "model/Record.h"

#include "util/JsonText.h"

namespace {
const QString idKey = QStringLiteral("id");
} // namespace

// text() reads m_fields here, so m_fields must stay declared before m_id.
Record::Record(QJsonObject fields)
    : m_fields(std::move(fields))
    , m_id(text(idKey))
{
}

void Record::set(QStringView key, const QJsonValue& value)
{
    m_fields.insert(key, value);
    if (key == idKey)
        m_id = text(idKey);
}

QString Record::text(const QString& key) const
{
    return JsonText::toText(m_fields.value(key));
}
