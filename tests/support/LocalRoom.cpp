/*
 * Runs the room program as a child process, learns its two ports from its standard output and then
 * loads the client settings. The destructor ends the process before the temporary folder with the
 * settings is removed.
 */
#include "support/LocalRoom.h"

#include "model/ConfigFile.h"

#include <QRegularExpression>

LocalRoom::LocalRoom(QStringList arguments)
    : m_arguments(std::move(arguments))
{
}

LocalRoom::~LocalRoom()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool LocalRoom::start()
{
    // Errors go straight to the test's own output, which keeps them out of the text searched for
    // the ports.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(VANTORIX_BINARY_DIR "/tools/room/vantorix-room"),
        QStringList { QStringLiteral("--client-settings"), settingsPath() } + m_arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    static const QRegularExpression ready(QStringLiteral("ws=(\\d+) http=(\\d+)"));
    QByteArray output;
    while (m_process.waitForReadyRead(10000)) {
        // Output can arrive in pieces, so it is gathered until the whole pattern matches, as in
        // "ws=9001 http=9002".
        output += m_process.readAllStandardOutput();
        const QRegularExpressionMatch match = ready.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_wsPort = match.captured(1).toUShort();
            m_httpPort = match.captured(2).toUShort();
            return ConfigFile::load(settingsPath()).isEmpty();
        }
    }
    return false;
}

QString LocalRoom::httpBase() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_httpPort);
}
