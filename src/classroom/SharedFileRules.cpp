/*
 * Decides from a record and the operating system which address is opened, and reads a record's
 * date and the user's file right. Extensions come from SharedMediaRules in lower case, so "PDF"
 * and "pdf" are rewritten alike.
 */
#include "classroom/SharedFileRules.h"

#include "classroom/SharedMediaRules.h"
#include "model/Role.h"
#include "util/TimeTransform.h"

namespace {

QString replaceExtension(const QString& address, const QString& replacement)
{
    // Cuts at the last dot, so "a/b.pptx" with "/index.html" gives "a/b/index.html".
    return address.left(address.lastIndexOf(u'.')) + replacement;
}

} // namespace

std::optional<QString> SharedFileRules::address(const QJsonObject& record)
{
    const QJsonValue url = record.value(QStringLiteral("url"));
    const QString trimmed = url.isString() ? url.toString().trimmed() : QString();
    if (trimmed.isEmpty() || trimmed == QLatin1String("null"))
        return std::nullopt;
    return trimmed;
}

QString SharedFileRules::rewrite(const QString& address, const QString& os)
{
    static const QStringList documents { "doc", "ppt", "xls", "docx", "pptx", "xlsx", "pdf" };
    // Without a dot the extension is the whole address, so a bare "pdf" would otherwise count as a
    // document.
    if (!address.contains(u'.'))
        return address;
    const QString extension = SharedMediaRules::extension(address);
    // Documents are rewritten on every system, media only when os is "win".
    if (documents.contains(extension))
        return replaceExtension(address, QStringLiteral("/index.html"));
    const bool windows = os == QLatin1String("win");
    if (windows && extension == QLatin1String("mp4"))
        return replaceExtension(address, QStringLiteral(".webm"));
    if (windows && extension == QLatin1String("mp3"))
        return replaceExtension(address, QStringLiteral(".ogg"));
    return address;
}

bool SharedFileRules::hasFileRight()
{
    return Role::hasRight(QStringLiteral("file"));
}

QString SharedFileRules::dateText(const QJsonObject& record)
{
    return TimeTransform::getInstance().transDate(
        TimeTransform::seconds(record.value(QStringLiteral("datetime"))));
}
