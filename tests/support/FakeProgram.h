#pragma once

#include <QStringList>
#include <QTemporaryDir>

// An install folder of its own with shell scripts standing in for the desktop programs
// under "plugins/". Each script records the arguments of its latest run, one a line,
// in "<program>.args" next to itself, then runs the given shell body (what it prints is the
// program's output).
class FakeProgram {
public:
    FakeProgram();

    QString installFolder() const { return m_folder.path(); }
    // relative: e.g. "plugins/Volume/Volume.exe".
    void write(const QString& relative, const QString& body = QString());
    // The arguments of its latest run; empty when it has not run.
    QStringList arguments(const QString& relative) const;
    bool hasRun(const QString& relative) const;

private:
    QTemporaryDir m_folder;
};
