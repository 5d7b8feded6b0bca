#include "app/CommandLine.h"

namespace {

const QString option = QStringLiteral("--config");
const QString optionWithValue = QStringLiteral("--config=");

} // namespace

CommandLine::CommandLine(const QStringList& arguments)
{
    bool given = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString path;
        if (argument == option) {
            if (i + 1 < arguments.size())
                path = arguments[++i];
        } else if (argument.startsWith(optionWithValue)) {
            path = argument.mid(optionWithValue.size());
        } else {
            m_invocation.append(argument);
            continue;
        }
        // The first file given is the one read, whichever way it was written.
        if (given)
            continue;
        given = true;
        if (path.isEmpty())
            m_error = QStringLiteral("--config needs the name of a settings file");
        m_configPath = path;
    }
    if (!given)
        m_configPath = qEnvironmentVariable("VANTORIX_CONFIG");
}
