/*
 * Reads or dismisses the open alerts, walking a local copy of the list so that closing an alert
 * cannot disturb the loop.
 */
#include "support/OpenAlerts.h"

#include "platform/Alert.h"
#include "platform/Alerts.h"

namespace testsupport {

QStringList alertTexts()
{
    QStringList texts;
    const auto open = Alerts::open();
    for (Alert* alert : open)
        texts << alert->text();
    return texts;
}

void dismissAlerts()
{
    const auto open = Alerts::open();
    for (Alert* alert : open)
        alert->dismiss();
}

} // namespace testsupport
