#pragma once

#include <QDateTime>
#include <QString>

// The date formatter of the shared-file list, one for the process.
class TimeTransform {
public:
    static TimeTransform& getInstance();

    // A time in seconds since 1970-01-01 00:00 UTC (fraction allowed) as YYYY/MM/DD in
    // the device's time zone; the date is kept in `date`. A time outside what a date can
    // hold gives the empty text.
    QString transDate(double seconds);
    const QDateTime& date() const { return m_date; }

    // The milliseconds of a `datetime` field, a number or a text read up to its first
    // character that is not a digit, as seconds.
    static double seconds(const QJsonValue& datetime);

private:
    TimeTransform() = default;
    QDateTime m_date;
};
