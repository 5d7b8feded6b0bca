#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>

// One shared entry of the room's lists: a User record, or a whole "hand" broadcast.
// The lists hold the same objects, so a change made through one list is seen in all.
class Record {
public:
    explicit Record(QJsonObject fields = {});

    const QJsonObject& fields() const { return m_fields; }
    QJsonValue value(const QString& key) const { return m_fields.value(key); }
    // The field as text; ids that arrive as JSON numbers read as plain digits.
    QString text(const QString& key) const;
    // The lists look entries up by it on every change, so it is read once.
    const QString& id() const { return m_id; }
    void set(QStringView key, const QJsonValue& value);
    void set(const QString& key, const QJsonValue& value) { set(QStringView(key), value); }

private:
    QJsonObject m_fields;
    QString m_id;
};

using RecordPtr = std::shared_ptr<Record>;
