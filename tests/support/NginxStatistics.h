#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// The streams that nginx's statistics page (`rtmp_stat all`) lists, each with how many
// of its clients publish it and how many play it.
struct NginxStream {
    QString name;
    int publishers = 0;
    int players = 0;
};

class NginxStatistics {
public:
    // Fetches and reads the page; empty when it does not answer within a few seconds.
    static QList<NginxStream> fetch(const QUrl& page);
    static QList<NginxStream> parse(const QByteArray& page);
    // The play clients of the named stream; 0 when it is not listed.
    static int players(const QUrl& page, const QString& stream);
};
