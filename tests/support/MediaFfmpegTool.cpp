/*
 * Runs ffmpeg synchronously and hands back the file it made; success takes a normal exit with code
 * 0 within 60 seconds.
 */
#include "MediaFfmpegTool.h"

#include <QFile>
#include <QProcess>

bool MediaFfmpegTool::run(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -y an existing output file is overwritten; ffmpeg would otherwise ask before replacing
    // it.
    ffmpeg.start(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error") }
            + arguments);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit
        && ffmpeg.exitCode() == 0;
}

QByteArray MediaFfmpegTool::make(const QStringList& arguments, const QString& outputPath)
{
    if (!run(arguments + QStringList { outputPath }))
        return {};
    QFile file(outputPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
