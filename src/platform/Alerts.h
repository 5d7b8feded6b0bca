#pragma once

#include "platform/Alert.h"

#include <functional>

// The application's alerts. Each opens over the main window without blocking and
// returns at once; callers that need the answer pass a context object, and the answer is
// dropped when that object is gone by then.
class Alerts {
public:
    Alerts() = delete;

    static inline const QString title = QStringLiteral("提示信息");

    // A message with one button, "确定".
    static Alert* message(const QString& text);
    // "确定" runs onYes; "取消" does nothing.
    static Alert* confirm(const QString& text, QObject* context, std::function<void()> onYes);
    // Any set of buttons; every answer goes to onAnswer.
    static Alert* ask(const QString& text, const QList<Alert::Button>& buttons, QObject* context,
        std::function<void(Alert::Button)> onAnswer);

    static QList<Alert*> open() { return Alert::openAlerts(); }
    // The newest open alert, or null.
    static Alert* last();
};
