#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// The worker side of SignallingReader: lives on the reader's thread and parses the
// texts it is given, one after the other, in the order given.
class SignallingParser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void parse(const QString& text);

signals:
    // `ok` false: the text was no JSON object.
    void parsed(const QJsonObject& message, bool ok);
};
