#pragma once

#include <QObject>
#include <QString>

// An event of the app-wide bus.
class BitrateEvent {
public:
    static inline const QString ONBITRATECHANGE = QStringLiteral("onBitrateChange");

    BitrateEvent(QString type = ONBITRATECHANGE, int code = 0, QString info = QString())
        : type(std::move(type))
        , code(code)
        , info(std::move(info))
    {
    }

    QString type;
    int code;
    QString info;

    static class EventDispatcher& dispatcher();
};

// The one bus of the process: senders dispatch on it, listeners connect to `dispatched`
// and look at the type.
class EventDispatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void dispatchEvent(const BitrateEvent& event) { emit dispatched(event); }

signals:
    void dispatched(const BitrateEvent& event);
};
