#pragma once

#include <QStringList>

namespace testsupport {

// The texts of the alerts open now, oldest first.
QStringList alertTexts();
// Closes every open alert without answering it.
void dismissAlerts();

} // namespace testsupport
