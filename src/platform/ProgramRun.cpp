#include "ProgramRun.h"

ProgramRun::ProgramRun(StartupInfo info, int timeLimitMs, QObject* parent)
    : QObject(parent)
    , m_info(std::move(info))
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(timeLimitMs);
    connect(&m_limit, &QTimer::timeout, &m_process, &QProcess::kill);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ProgramRun::read);
    connect(&m_process, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) {
        m_limit.stop();
        read();
        if (m_readOutput)
            emit output(QString::fromUtf8(m_output));
        emit ended(status == QProcess::NormalExit);
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            m_limit.stop();
            emit failedToStart();
        }
    });
}

ProgramRun::~ProgramRun()
{
    // A program still running is not waited for longer than it takes to end it.
    m_process.disconnect(this);
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void ProgramRun::start(bool readOutput)
{
    if (isRunning())
        return;
    m_readOutput = readOutput;
    m_output.clear();
    m_process.setStandardErrorFile(QProcess::nullDevice());
    // An empty name undoes the null device that an earlier run may have set.
    m_process.setStandardOutputFile(readOutput ? QString() : QProcess::nullDevice());
    m_process.setProgram(m_info.executable);
    m_process.setArguments(m_info.arguments);
    m_limit.start();
    m_process.start(QIODevice::ReadOnly);
}

void ProgramRun::read()
{
    if (!m_readOutput)
        return;
    const QByteArray arrived = m_process.readAllStandardOutput();
    // With 4000 bytes held, room is 96, so an arrival of 200 adds its first 96.
    const qsizetype room = maxOutputBytes - m_output.size();
    if (arrived.isEmpty() || room <= 0)
        return;
    m_output += arrived.left(room);
    emit output(QString::fromUtf8(m_output));
}
