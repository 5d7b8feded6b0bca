#pragma once

#include <QByteArray>
#include <QStringList>

// FFmpeg's command-line tool as an independent source of media files for the tests.
class MediaFfmpegTool {
public:
    // Runs ffmpeg with the arguments (after -y -loglevel error); true when it succeeded.
    static bool run(const QStringList& arguments);
    // Makes a file with the arguments and returns its contents, empty on failure.
    static QByteArray make(const QStringList& arguments, const QString& outputPath);
};
