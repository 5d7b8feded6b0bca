#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

// One external program, started with an argument list (never through a shell) and
// bounded: at most maxOutputBytes of its standard output are kept, its error output is
// dropped, and a program that runs past its time limit is killed. It can be started
// again once it has ended.
class ProgramRun : public QObject {
    Q_OBJECT
public:
    struct StartupInfo {
        QString executable;
        QStringList arguments;
    };

    static constexpr qsizetype maxOutputBytes = 4096;

    ProgramRun(StartupInfo info, int timeLimitMs, QObject* parent = nullptr);
    ~ProgramRun() override;

    const StartupInfo& startupInfo() const { return m_info; }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // With readOutput false the standard output goes nowhere and `output` never comes.
    void start(bool readOutput);

signals:
    // All of the standard output so far, as UTF-8 text: at each read and at the end, so
    // that a value written in pieces is seen whole, and one written by a program that
    // keeps running is seen at all.
    void output(const QString& text);
    // The program ended: it exited (whatever its exit code), or it crashed or was killed
    // at its time limit, which is no exit.
    void ended(bool exited);
    void failedToStart();

private:
    void read();

    StartupInfo m_info;
    QProcess m_process;
    QTimer m_limit;
    QByteArray m_output;
    bool m_readOutput = false;
};
