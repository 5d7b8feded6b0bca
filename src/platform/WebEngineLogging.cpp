#include "platform/WebEngineLogging.h"

#include <QLoggingCategory>
#include <QtGlobal>

namespace WebEngineLogging {

void keepQuiet()
{
    // Chromium writes its own log (GPU and sandbox errors) to the terminal from every
    // process it starts; only fatal errors are left.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level")) {
        flags += flags.isEmpty() ? "--log-level=3" : " --log-level=3";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    // Rules given here yield to QT_LOGGING_RULES.
    QLoggingCategory::setFilterRules(QStringLiteral("js=false\nqt.webenginecontext=false"));
}

} // namespace WebEngineLogging
