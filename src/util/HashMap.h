#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <unordered_map>
#include <utility>

// A map that remembers the order in which its keys were first put. The key list alone
// decides which keys are present: putting null keeps a key in its place with a null
// value, so a later put can neither move it nor make it appear twice.
class HashMap {
public:
    void clear();
    bool containsKey(const QString& key) const;
    // Loose equality: a text of digits equals the number it spells.
    bool containsValue(const QVariant& value) const;
    QVariant getValue(const QString& key) const;
    // The previous value of a present key, or null.
    QVariant put(const QString& key, const QVariant& value);
    QVariant remove(const QString& key);
    // Makes this map a copy of the other one, in its key order.
    void putAll(const HashMap& other);
    quint32 size() const { return quint32(m_keys.size()); }
    bool isEmpty() const { return size() < 1; }
    QList<QVariant> values() const;
    const QList<QString>& keys() const { return m_keys; }

private:
    std::unordered_map<QString, QVariant> m_store;
    QList<QString> m_keys;
};
