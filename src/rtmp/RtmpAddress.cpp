#include "RtmpAddress.h"

#include <QUrl>

std::optional<RtmpAddress> RtmpAddress::parse(const QString& address)
{
    static const QString scheme = QStringLiteral("rtmp://");
    if (!address.startsWith(scheme, Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype slash = address.indexOf(QLatin1Char('/'), scheme.size());
    if (slash < 0)
        return std::nullopt;
    const QUrl authority(
        QStringLiteral("rtmp://") + address.mid(scheme.size(), slash - scheme.size()),
        QUrl::StrictMode);
    if (!authority.isValid() || authority.host().isEmpty() || !authority.userInfo().isEmpty()
        || !authority.path().isEmpty())
        return std::nullopt;
    RtmpAddress result;
    result.host = authority.host();
    // The default applies only when the address names no port; an explicit 0 is refused below.
    const int port = authority.port(DefaultPort);
    if (port <= 0 || port > 65535)
        return std::nullopt;
    result.port = quint16(port);
    result.app = address.mid(slash + 1);
    if (result.app.isEmpty() || result.app.startsWith(QLatin1Char('?')))
        return std::nullopt;
    result.tcUrl = address;
    return result;
}
