/*
 * Picks the player and the controls for a shared file and formats playback times, all without
 * state.
 */
#include "classroom/SharedMediaRules.h"

#include <cmath>

QString SharedMediaRules::extension(const QString& address)
{
    return address.mid(address.lastIndexOf(u'.') + 1).toLower();
}

bool SharedMediaRules::isPlayable(const QString& address)
{
    return QStringLiteral("mp4、mp3、flv").contains(extension(address));
}

bool SharedMediaRules::choosesVideoPlayer(const QString& address)
{
    return QStringLiteral("mp4、flv").contains(extension(address));
}

bool SharedMediaRules::showsControls(const QString& role)
{
    // Text that is no number converts to 0 and so gets no controls.
    return role.toInt() > 2;
}

QString SharedMediaRules::timeText(double milliseconds)
{
    // NaN, infinite and negative times count as 0, and the cap keeps the conversion to an integer
    // in range. 3725000 ms gives 3725 s and reads "1:02:05"; 65000 ms reads "01:05".
    const qint64 s = std::isfinite(milliseconds) && milliseconds > 0
        ? qint64(std::min(milliseconds / 1000, 1e15))
        : 0;
    const qint64 hours = s / 3600;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                          .arg(s % 60, 2, 10, QLatin1Char('0'));
    return hours ? QString::number(hours) + u':' + minutesAndSeconds : minutesAndSeconds;
}
