/*
 * Both message and confirm are narrow forms of ask, which creates the alert, connects the callback
 * and shows the box without waiting. The alert deletes itself on closing, so callers must not keep
 * the returned pointer beyond that.
 */
#include "platform/Alerts.h"

#include "platform/ViewNavigator.h"

Alert* Alerts::ask(const QString& text, const QList<Alert::Button>& buttons, QObject* context,
    std::function<void(Alert::Button)> onAnswer)
{
    // Over the main window, not over a view: alerts outlive the view that opened them.
    QWidget* window = ViewNavigator::instance() ? ViewNavigator::instance()->window() : nullptr;
    auto* alert = new Alert(text, title, buttons, window);
    // Without a context the alert itself stands in, so the callback lives as long as the box.
    if (onAnswer)
        QObject::connect(alert, &Alert::answered, context ? context : alert, std::move(onAnswer));
    alert->show();
    return alert;
}

Alert* Alerts::message(const QString& text)
{
    return ask(text, { Alert::Button::Yes }, nullptr, {});
}

Alert* Alerts::confirm(const QString& text, QObject* context, std::function<void()> onYes)
{
    return ask(text, { Alert::Button::Yes, Alert::Button::No }, context,
        [onYes = std::move(onYes)](Alert::Button button) {
            if (button == Alert::Button::Yes && onYes)
                onYes();
        });
}

Alert* Alerts::last()
{
    const QList<Alert*> alerts = open();
    return alerts.isEmpty() ? nullptr : alerts.last();
}
