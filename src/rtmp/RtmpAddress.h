#pragma once

#include <QString>
#include <optional>

// A server address of the form rtmp://host[:port]/app[/instance][?query]. The tcUrl is
// the address as given; the app is everything after the first slash of the path, query
// included, the way servers that sign their addresses expect it.
struct RtmpAddress {
    static constexpr quint16 DefaultPort = 1935;

    QString host;
    quint16 port = DefaultPort;
    QString app;
    QString tcUrl;

    // None for any other scheme, a missing host or app, or a port out of range.
    static std::optional<RtmpAddress> parse(const QString& address);
};
