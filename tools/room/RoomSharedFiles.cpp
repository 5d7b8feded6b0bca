/*
 * Offers a fixed document page and media clips generated by ffmpeg, and serves them from memory.
 * The constructor adds the document at once and starts one process per clip; a clip joins m_files
 * when its process has ended well, so the list grows while the room is already answering. handle
 * looks a request up in m_files, and serve sends the whole content or the range asked for. The
 * clips come in the order in which their processes finish, but the document has to stay first.
 */
#include "RoomSharedFiles.h"

#include <QDateTime>
#include <QFile>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

const QByteArray documentPage = QByteArrayLiteral(
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>讲义</title></head>"
    "<body style=\"font-family:sans-serif;margin:2em\"><h1>演示讲义</h1>"
    "<p>这是本地课堂自己生成的文档页面。</p></body></html>");

// One clip to generate: title is UTF-8 text for the list, name is both the output file and the
// last part of the address, and arguments go between ffmpeg's common options and the output path.
struct MediaRecipe {
    const char* title;
    const char* name;
    const char* type;
    QStringList arguments;
};

QList<MediaRecipe> recipes()
{
    // lavfi makes ffmpeg synthesise its input, here a test picture and a 440 Hz tone of 30 seconds
    // each, so no media files need to be supplied.
    const QStringList picture { "-f", "lavfi", "-i", "testsrc=size=640x480:rate=15:duration=30" };
    const QStringList tone { "-f", "lavfi", "-i", "sine=frequency=440:duration=30" };
    return {
        { "演示视频", "demo.mp4", "video/mp4",
            picture + tone
                + QStringList { "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac",
                    "-movflags", "+faststart" } },
        { "演示动画", "demo.flv", "video/x-flv",
            picture + tone + QStringList { "-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100" } },
        { "演示音乐", "demo.mp3", "audio/mpeg", tone + QStringList { "-c:a", "libmp3lame" } },
    };
}

// "bytes=FROM-" or "bytes=FROM-TO" within the size; false for anything else.
bool byteRange(const QByteArray& header, qint64 size, qint64& from, qint64& to)
{
    // On false the caller must ignore from and to, which may already have been overwritten.
    // Several ranges in one header are refused, and serve then sends the whole file.
    if (!header.startsWith("bytes=") || header.contains(','))
        return false;
    const QList<QByteArray> ends = header.mid(6).split('-');
    bool fromOk = false;
    // A suffix range such as "bytes=-500" has nothing before the hyphen, so the conversion fails
    // and the range is refused. An empty file refuses every range, as from >= size then holds for
    // 0.
    from = ends.value(0).toLongLong(&fromOk);
    if (!fromOk || from < 0 || from >= size || ends.size() != 2)
        return false;
    bool toOk = true;
    // Both ends are inclusive. For a size of 1000, "bytes=200-" gives 200 to 999, and
    // "bytes=0-5000" is cut to 0 to 999.
    to = ends.at(1).isEmpty() ? size - 1 : ends.at(1).toLongLong(&toOk);
    to = std::min(to, size - 1);
    return toOk && to >= from;
}

} // namespace

RoomSharedFiles::RoomSharedFiles(QObject* parent)
    : QObject(parent)
    , m_madeAt(QDateTime::currentMSecsSinceEpoch())
{
    // Must be appended before any clip, because handle takes the document page from
    // m_files.first().
    m_files.append({ QStringLiteral("演示讲义"), QStringLiteral("/files/handout.pdf"),
        QByteArrayLiteral("text/html; charset=utf-8"), documentPage });
    makeMedia();
}

RoomSharedFiles::~RoomSharedFiles()
{
    for (QProcess* maker : m_makers) {
        // waitForFinished can emit finished, whose handler removes the process from m_makers while
        // this loop is walking it. Disconnecting first prevents that. The processes are stopped
        // here because m_dir, where they write, is removed right after this body.
        maker->disconnect(this);
        maker->kill();
        maker->waitForFinished(2000);
    }
}

void RoomSharedFiles::makeMedia()
{
    for (const MediaRecipe& recipe : recipes()) {
        auto* maker = new QProcess(this);
        m_makers.append(maker);
        const QString output = m_dir.filePath(QString::fromLatin1(recipe.name));
        File file { QString::fromUtf8(recipe.title),
            QStringLiteral("/files/") + QString::fromLatin1(recipe.name), QByteArray(recipe.type),
            {} };
        // The handler owns a copy of file and fills in its content, hence mutable. A process that
        // cannot be started never emits finished, so its clip simply does not appear in the list.
        connect(maker, &QProcess::finished, this, [this, maker, output, file]() mutable {
            m_makers.removeOne(maker);
            maker->deleteLater();
            QFile made(output);
            if (maker->exitStatus() != QProcess::NormalExit || maker->exitCode() != 0
                || !made.open(QIODevice::ReadOnly))
                return;
            // From here on the clip is served from memory; the file in m_dir is not read again.
            file.content = made.readAll();
            m_files.append(file);
        });
        maker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // "-y" keeps ffmpeg from asking whether to overwrite an existing output.
        maker->start(QStringLiteral("ffmpeg"),
            QStringList { "-y", "-loglevel", "error" } + recipe.arguments + QStringList { output });
    }
}

QByteArray RoomSharedFiles::list(const QString& base) const
{
    QJsonArray body;
    for (const File& file : m_files)
        body.append(QJsonObject { { QStringLiteral("title"), file.title },
            { QStringLiteral("url"), base + file.path },
            { QStringLiteral("datetime"), QString::number(m_madeAt) } });
    return QJsonDocument(
        QJsonObject { { QStringLiteral("code"), 0 }, { QStringLiteral("body"), body } })
        .toJson(QJsonDocument::Compact);
}

bool RoomSharedFiles::handle(
    const QHttpServerRequest& request, QHttpServerResponder& responder, const QString& base)
{
    const QString path = request.url().path();
    if (path == QLatin1String("/api/")) {
        // The action may stand in the address or in a form body, and either is enough. Other /api/
        // actions return false, so the caller can still answer them.
        const QUrlQuery form(QString::fromUtf8(request.body()));
        const QString action = QUrlQuery(request.url()).queryItemValue(QStringLiteral("action"));
        if (action != QLatin1String("getsharefile")
            && form.queryItemValue(QStringLiteral("action")) != QLatin1String("getsharefile"))
            return false;
        responder.write(list(base), QByteArrayLiteral("application/json; charset=utf-8"));
        return true;
    }
    // The document's page: what an office file or a pdf is opened as.
    if (path == QLatin1String("/files/handout/index.html")) {
        serve(m_files.first(), request, responder);
        return true;
    }
    for (const File& file : m_files) {
        // The document's listed ".pdf" address is left out on purpose: its content is HTML and
        // goes out under /files/handout/index.html.
        if (file.path == path && file.path != QLatin1String("/files/handout.pdf")) {
            serve(file, request, responder);
            return true;
        }
    }
    return false;
}

void RoomSharedFiles::serve(
    const File& file, const QHttpServerRequest& request, QHttpServerResponder& responder) const
{
    const qint64 size = file.content.size();
    qint64 from = 0;
    qint64 to = size - 1;
    const QByteArray range = request.value(QByteArrayLiteral("Range"));
    if (!range.isEmpty() && byteRange(range, size, from, to)) {
        // The end is inclusive, so bytes 0 to 99 are 100 bytes; without the + 1 the last one would
        // be lost.
        responder.write(file.content.mid(from, to - from + 1),
            { { "Content-Type", file.type }, { "Accept-Ranges", "bytes" },
                { "Content-Range",
                    QByteArrayLiteral("bytes %1-%2/%3")
                        .replace("%1", QByteArray::number(from))
                        .replace("%2", QByteArray::number(to))
                        .replace("%3", QByteArray::number(size)) } },
            QHttpServerResponder::StatusCode::PartialContent);
        return;
    }
    // Sent without a usable range as well; Accept-Ranges tells a player that it may ask for parts
    // when seeking.
    responder.write(file.content, { { "Content-Type", file.type }, { "Accept-Ranges", "bytes" } });
}
