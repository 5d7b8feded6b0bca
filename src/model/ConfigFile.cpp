#include "model/ConfigFile.h"

#include "model/App.h"
#include "util/Settings.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// A settings file is a few dozen lines; a bound keeps a device or a stray large file
// from being read without end.
const qint64 sizeLimit = 1 << 20;

} // namespace

QString ConfigFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read settings file %1").arg(path);
    // One byte past the limit is enough for fromBytes() to tell a file that is too large from one
    // that just fits.
    return fromBytes(path, file.read(sizeLimit + 1));
}

QString ConfigFile::fromBytes(const QString& path, QByteArrayView bytes)
{
    const bool tooLarge = bytes.size() > sizeLimit;
    bytes = bytes.first(std::min<qsizetype>(bytes.size(), sizeLimit));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    // A character cut at the size limit is not a sign of a binary file.
    if (bytes.contains('\0') || (decoder.hasError() && !tooLarge))
        return QStringLiteral("settings file %1 is not a text file").arg(path);
    if (tooLarge)
        return QStringLiteral("settings file %1 is larger than 1 MiB").arg(path);

    int lineNumber = 0;
    for (const QStringView rawLine : QStringTokenizer(text, u'\n')) {
        ++lineNumber;
        // Trimming also removes the carriage return of Windows line ends.
        const QString line = rawLine.trimmed().toString();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Refuses a line without an equals sign and one with an empty key. Only the first sign
        // divides, so a=b=c sets a to b=c.
        if (equals <= 0)
            return QStringLiteral("%1:%2: expected key=value").arg(path).arg(lineNumber);
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A name found in App hides the same name in Settings.
        FieldBase* field = App::registry().find(key);
        if (!field)
            field = Settings::registry().find(key);
        if (!field)
            return QStringLiteral("%1:%2: unknown setting '%3'").arg(path).arg(lineNumber).arg(key);
        if (!field->configure(value)) {
            const QString accepted = field->accepted();
            if (!accepted.isEmpty())
                return QStringLiteral("%1:%2: setting '%3' takes %4")
                    .arg(path)
                    .arg(lineNumber)
                    .arg(key, accepted);
            return QStringLiteral("%1:%2: setting '%3' does not take this value")
                .arg(path)
                .arg(lineNumber)
                .arg(key);
        }
    }
    return {};
}
