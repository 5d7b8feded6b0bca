#include "model/Record.h"

#include "util/JsonText.h"

#include <algorithm>

namespace {
const QString idKey = QStringLiteral("id");
} // namespace

// text() reads m_fields here, so m_fields must stay declared before m_id.
Record::Record(QJsonObject fields)
    : m_fields(std::move(fields))
    , m_id(text(idKey))
{
}

const QJsonObject& Record::fields() const
{
    for (const Change& change : m_changes)
        m_fields.insert(change.key, change.json());
    m_changes.clear();
    return m_fields;
}

// The changes are few: the fields a peer may add are bounded, and a fold empties them.
template <typename Key> Record::Change* Record::changeOf(Key key) const
{
    const auto found = std::find_if(m_changes.begin(), m_changes.end(),
        [&](const Change& change) { return change.key == key; });
    return found == m_changes.end() ? nullptr : &*found;
}

QJsonValue Record::value(const QString& key) const
{
    if (const Change* change = changeOf(QStringView(key)))
        return change->json();
    return m_fields.value(key);
}

QString Record::text(const QString& key) const
{
    if (const Change* change = changeOf(QStringView(key)))
        return change->isText ? change->text : JsonText::toText(change->value);
    return JsonText::toText(m_fields.value(key));
}

bool Record::has(QStringView key) const
{
    const Change* change = changeOf(key);
    return change ? !change->removed() : m_fields.contains(key);
}

bool Record::has(QLatin1StringView key) const
{
    const Change* change = changeOf(key);
    return change ? !change->removed() : m_fields.contains(key);
}

int Record::size() const
{
    int size = int(m_fields.size());
    for (const Change& change : m_changes)
        size += (change.removed() ? 0 : 1) - (change.inFields ? 1 : 0);
    return size;
}

Record::Change& Record::changeFor(QStringView key)
{
    if (Change* change = changeOf(key))
        return *change;
    Change& change = m_changes.emplace_back();
    change.key = key.toString();
    change.inFields = m_fields.contains(key);
    return change;
}

void Record::set(QStringView key, const QJsonValue& value)
{
    if (value.isString()) {
        setText(key, value.toString());
        return;
    }
    Change& change = changeFor(key);
    change.isText = false;
    change.text.clear();
    change.value = value;
    changedId(key);
}

void Record::setText(QStringView key, QStringView text)
{
    Change& change = changeFor(key);
    change.isText = true;
    change.value = QJsonValue(QJsonValue::Undefined);
    // Overwrites the text's own storage when it is large enough and not shared.
    change.text.setUnicode(text.constData(), text.size());
    if (change.text.isNull())
        change.text = QLatin1String("");
    changedId(key);
}

void Record::changedId(QStringView key)
{
    if (key == idKey)
        m_id = text(idKey);
}
