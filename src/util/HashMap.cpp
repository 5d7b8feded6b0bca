/*
 * Pairs a hash table for the values with a key list for order and presence. Both change together
 * in put, remove and clear, so every listed key has an entry in the table. That is what lets the
 * walks over the key list use at() without a check.
 */
#include "util/HashMap.h"

namespace {

bool looselyEqual(const QVariant& a, const QVariant& b)
{
    // Null equals only null; without this step a null could convert to a number and match 0.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    // Two texts are compared as written, so "1" and "1.0" differ, while the text "1.0" and the
    // number 1 are equal through the conversion below.
    if (aText && bText)
        return a.toString() == b.toString();
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return x == y;
    return a == b;
}

} // namespace

void HashMap::clear()
{
    m_store.clear();
    m_keys.clear();
}

bool HashMap::containsKey(const QString& key) const
{
    return m_keys.contains(key);
}

bool HashMap::containsValue(const QVariant& value) const
{
    for (const QString& key : m_keys) {
        if (looselyEqual(m_store.at(key), value))
            return true;
    }
    return false;
}

QVariant HashMap::getValue(const QString& key) const
{
    const auto found = m_store.find(key);
    // Null comes back both for an absent key and for a present key holding null; containsKey tells
    // them apart.
    return found == m_store.end() ? QVariant() : found->second;
}

QVariant HashMap::put(const QString& key, const QVariant& value)
{
    // A present key keeps its place in the list; only its value is exchanged.
    if (containsKey(key))
        return std::exchange(m_store[key], value);
    m_store[key] = value;
    m_keys.append(key);
    return QVariant();
}

QVariant HashMap::remove(const QString& key)
{
    const auto found = m_store.find(key);
    if (found == m_store.end())
        return QVariant();
    // The value is copied out first, since erasing destroys it.
    const QVariant previous = found->second;
    m_store.erase(found);
    m_keys.removeOne(key);
    return previous;
}

void HashMap::putAll(const HashMap& other)
{
    // Clearing first would empty the source as well if a map were copied onto itself.
    if (&other == this)
        return;
    clear();
    for (const QString& key : other.m_keys)
        put(key, other.m_store.at(key));
}

QList<QVariant> HashMap::values() const
{
    QList<QVariant> result;
    result.reserve(m_keys.size());
    for (const QString& key : m_keys)
        result.append(m_store.at(key));
    return result;
}
