/*
 * Runs a private nginx with its RTMP module on loopback, with configuration, logs and temporary
 * files in a folder of its own. start() picks the ports, writes the configuration that contains
 * them, launches nginx and waits until the RTMP port accepts a connection. A failure along the way
 * goes through one helper that reports the reason and calls stop(), which the destructor calls as
 * well.
 */
#include "NginxRtmpServer.h"

#include "Wait.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

NginxRtmpServer::NginxRtmpServer()
    : NginxRtmpServer(Options {})
{
}

NginxRtmpServer::NginxRtmpServer(Options options)
    : m_options(options)
{
}

NginxRtmpServer::~NginxRtmpServer()
{
    stop();
}

bool NginxRtmpServer::available()
{
    return QFile::exists(QLatin1String(Program)) && QFile::exists(QLatin1String(Module));
}

// Binding to port 0 makes the system choose a free port. The probe closes on return, which
// releases the port for nginx to bind.
quint16 NginxRtmpServer::freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString NginxRtmpServer::address() const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/live").arg(m_port);
}

// Empty when nginx has not written a log.
QString NginxRtmpServer::errorLog() const
{
    QFile file(m_dir.filePath(QStringLiteral("error.log")));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString NginxRtmpServer::configuration() const
{
    const QString dir = m_dir.path();
    // Stays empty without the statistics option, so that %5 below vanishes and the http block has
    // no server.
    QString statistics;
    if (m_options.statistics) {
        statistics = QStringLiteral("    server {\n"
                                    "        listen 127.0.0.1:%1;\n"
                                    "        location /stat { rtmp_stat all; }\n"
                                    "    }\n")
                         .arg(m_statisticsPort);
    }
    // Each arg() call fills the lowest numbers still open: the module and folder take %1 and %2,
    // the port %3, and the last call %4 to %6 in order. A new placeholder has to keep that
    // numbering in step with the calls.
    return QStringLiteral("load_module %1;\n"
                          "daemon off;\n"
                          "worker_processes 1;\n"
                          "pid %2/nginx.pid;\n"
                          "error_log %2/error.log info;\n"
                          "events { worker_connections 128; }\n"
                          "rtmp {\n"
                          "    server {\n"
                          "        listen 127.0.0.1:%3;\n"
                          "        application live {\n"
                          "            live on;\n"
                          "            idle_streams %4;\n"
                          "            meta %6;\n"
                          "        }\n"
                          "    }\n"
                          "}\n"
                          "http {\n"
                          "    access_log off;\n"
                          "    client_body_temp_path %2/body;\n"
                          "    proxy_temp_path %2/proxy;\n"
                          "    fastcgi_temp_path %2/fastcgi;\n"
                          "    uwsgi_temp_path %2/uwsgi;\n"
                          "    scgi_temp_path %2/scgi;\n"
                          "%5"
                          "}\n")
        .arg(QLatin1String(Module), dir)
        .arg(m_port)
        .arg(m_options.idleStreams ? QStringLiteral("on") : QStringLiteral("off"), statistics,
            m_options.copyMetadata ? QStringLiteral("copy") : QStringLiteral("on"));
}

bool NginxRtmpServer::start(QString* error)
{
    // Stopping here means a failed start leaves no nginx running; before the launch, stop() simply
    // returns.
    auto failed = [&](const QString& reason) {
        if (error)
            *error = reason;
        stop();
        return false;
    };
    if (!available())
        return failed(QStringLiteral("nginx or its RTMP module is not installed"));
    if (!m_dir.isValid())
        return failed(QStringLiteral("no temporary directory"));
    // The ports come before configuration(), which writes their current values into the text.
    m_port = freePort();
    if (m_options.statistics)
        m_statisticsPort = freePort();
    const QString configPath = m_dir.filePath(QStringLiteral("nginx.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) || config.write(configuration().toUtf8()) < 0)
        return failed(QStringLiteral("cannot write %1").arg(configPath));
    config.close();

    // Merged channels let the failure message below include what nginx printed to standard error.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // The -e option directs the log to this folder even before the configuration is read, so
    // errorLog() can show configuration errors too.
    m_process.start(QLatin1String(Program),
        { QStringLiteral("-p"), m_dir.path() + QLatin1Char('/'), QStringLiteral("-c"), configPath,
            QStringLiteral("-e"), m_dir.filePath(QStringLiteral("error.log")) });
    if (!m_process.waitForStarted(5000))
        return failed(QStringLiteral("nginx did not start: %1").arg(m_process.errorString()));

    const bool listening = testsupport::waitUntil(
        [&] {
            // A process that has already exited will never listen, so the wait ends at once
            // instead of running its 10 seconds; the state check after it turns this into a
            // failure.
            if (m_process.state() != QProcess::Running)
                return true;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            return probe.waitForConnected(100);
        },
        10000);
    if (!listening || m_process.state() != QProcess::Running)
        return failed(QStringLiteral("nginx is not listening: %1 %2")
                          .arg(QString::fromUtf8(m_process.readAll()), errorLog()));
    return true;
}

void NginxRtmpServer::stop()
{
    // Makes repeated calls harmless, such as a test's own stop() followed by the destructor's.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // With "daemon off" the process we started is nginx's master; SIGTERM to its pid
    // stops it and its worker.
    m_process.terminate();
    // After 5 seconds without an exit the process is killed, and the second wait lets QProcess
    // register its end.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}
