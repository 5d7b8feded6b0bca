/*
 * Writes executable shell scripts into a temporary folder and reads back the ".args" file each one
 * leaves beside itself, which serves both as the argument record and as the proof of a run.
 */
#include "FakeProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FakeProgram::FakeProgram() = default;

void FakeProgram::write(const QString& relative, const QString& body)
{
    const QString path = m_folder.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile script(path);
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The file is emptied before the arguments are appended, so a run without arguments still
    // leaves one: hasRun() is then true and arguments() is empty.
    script.write("#!/bin/sh\n"
                 ": > \"$0.args\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args\"; done\n");
    script.write(body.toUtf8());
    script.write("\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList FakeProgram::arguments(const QString& relative) const
{
    QFile file(m_folder.filePath(relative) + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool FakeProgram::hasRun(const QString& relative) const
{
    return QFileInfo::exists(m_folder.filePath(relative) + QStringLiteral(".args"));
}
