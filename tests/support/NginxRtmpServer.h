#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// nginx with Debian's RTMP module, in the foreground on a free loopback port, with its
// configuration, pid file, logs and temporary files in a directory of its own. The
// application "live" is served; with a statistics port, http://127.0.0.1:PORT/stat
// answers `rtmp_stat all`. Stopped by its pid when the fixture ends.
class NginxRtmpServer {
public:
    static constexpr auto Program = "/usr/sbin/nginx";
    static constexpr auto Module = "/usr/lib/nginx/modules/ngx_rtmp_module.so";

    struct Options {
        // Off: a player of a stream that is not published gets "StreamNotFound".
        bool idleStreams = true;
        bool statistics = false;
        // On: players get the publisher's own "onMetaData" instead of one nginx rebuilds.
        bool copyMetadata = false;
    };

    NginxRtmpServer();
    explicit NginxRtmpServer(Options options);
    ~NginxRtmpServer();
    NginxRtmpServer(const NginxRtmpServer&) = delete;
    NginxRtmpServer& operator=(const NginxRtmpServer&) = delete;

    static bool available();

    // Starts nginx and waits until it accepts connections; on failure, the reason.
    bool start(QString* error = nullptr);
    void stop();

    quint16 port() const { return m_port; }
    quint16 statisticsPort() const { return m_statisticsPort; }
    QString address() const; // rtmp://127.0.0.1:PORT/live
    QString errorLog() const;

private:
    static quint16 freePort();
    QString configuration() const;

    Options m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    quint16 m_statisticsPort = 0;
};
