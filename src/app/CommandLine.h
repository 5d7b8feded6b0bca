#pragma once

#include <QString>
#include <QStringList>

// The client's command line: the settings file, given as `--config FILE` or
// `--config=FILE` (else by VANTORIX_CONFIG), and the invocation arguments, which are
// everything else after the program's name.
class CommandLine {
public:
    explicit CommandLine(const QStringList& arguments);

    QString configPath() const { return m_configPath; }
    QStringList invocation() const { return m_invocation; }
    // Empty, or what is wrong with the command line (an option without its file).
    QString error() const { return m_error; }

private:
    QString m_configPath;
    QStringList m_invocation;
    QString m_error;
};
