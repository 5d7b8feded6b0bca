#pragma once

#include "components/Module/LocalCommandTarget.h"
#include "model/ICommunication.h"

#include <QJsonObject>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The roll-call answer: counts the seconds of a roll call down and offers one button
// that answers the caller privately. It reports the end of a roll call, answered
// ("1") or run out ("0"), through `callback`. One countdown at most runs; a new roll
// call replaces the running one.
class Respond : public QWidget, public ICommunication, public LocalCommandTarget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;
    static inline const QString callbackAction = QStringLiteral("calltherollcallback");

    explicit Respond(QWidget* parent = nullptr);

    std::function<void(const QJsonObject&)> callback;

    // ICommunication
    void setMessage(const QJsonObject& message) override;
    // LocalCommandTarget: "start" {fromid} and "respond"; anything else is ignored.
    void communication(const QJsonObject& command) override;

    QLabel* secondLabel() const { return m_second; }
    QPushButton* respondButton() const { return m_respond; }
    const QString& fromid() const { return m_fromid; }
    bool isCounting() const { return m_timer.isActive(); }

private:
    void start(const QString& fromid);
    void tick();
    void respond();
    void report(const char* state);

    QLabel* m_second;
    QPushButton* m_respond;
    QString m_fromid;
    QTimer m_timer;
};
