#include "model/ConfigFile.h"

#include "model/App.h"
#include "util/Settings.h"

#include <QFile>
#include <QStringList>

QString ConfigFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("cannot read settings file %1").arg(path);

    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return QStringLiteral("%1:%2: expected key=value").arg(path).arg(lineNumber);
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        FieldBase* field = App::registry().find(key);
        if (!field)
            field = Settings::registry().find(key);
        if (!field)
            return QStringLiteral("%1:%2: unknown setting '%3'").arg(path).arg(lineNumber).arg(key);
        if (!field->configure(value))
            return QStringLiteral("%1:%2: setting '%3' does not take this value")
                .arg(path)
                .arg(lineNumber)
                .arg(key);
    }
    return {};
}

QString ConfigFile::pathFromArguments(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--config"));
    if (at >= 0 && at + 1 < arguments.size())
        return arguments.at(at + 1);
    return qEnvironmentVariable("VANTORIX_CONFIG");
}
