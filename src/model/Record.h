#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

// One shared entry of the room's lists: a User record, or a whole "hand" broadcast.
// The lists hold the same objects, so a change made through one list is seen in all.
//
// A participant's flags change many times a visit, and replacing a value inside a
// QJsonObject costs a copy of the value into the object's own storage each time. The
// fields a record arrived with stay in one object; the fields changed since sit beside
// it, each in a text of its own that a change of the same length overwrites in place.
// They are folded into the object when someone asks for all the fields at once.
class Record {
public:
    explicit Record(QJsonObject fields = {});

    const QJsonObject& fields() const;
    QJsonValue value(const QString& key) const;
    // The field as text; ids that arrive as JSON numbers read as plain digits.
    QString text(const QString& key) const;
    bool has(QStringView key) const;
    bool has(QLatin1StringView key) const;
    int size() const;
    // The lists look entries up by it on every change, so it is read once.
    const QString& id() const { return m_id; }
    // An undefined value removes the field, as in a QJsonObject.
    void set(QStringView key, const QJsonValue& value);
    void set(const QString& key, const QJsonValue& value) { set(QStringView(key), value); }
    void setText(QStringView key, QStringView text);

private:
    // A field changed since the record was made or last folded.
    struct Change {
        QString key;
        // The value, unless it is a text: then it is undefined and `text` holds it.
        QJsonValue value;
        QString text;
        bool isText = false;
        bool inFields = false;

        bool removed() const { return !isText && value.isUndefined(); }
        QJsonValue json() const { return isText ? QJsonValue(text) : value; }
    };

    template <typename Key> Change* changeOf(Key key) const;
    Change& changeFor(QStringView key);
    void changedId(QStringView key);

    mutable QJsonObject m_fields;
    mutable std::vector<Change> m_changes;
    QString m_id;
};

using RecordPtr = std::shared_ptr<Record>;
