#include "RoomHttpService.h"

#include "RoomDocuments.h"
#include "SignallingRoom.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

const QByteArray jsonType = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray htmlType = QByteArrayLiteral("text/html; charset=utf-8");

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Wraps a result in the envelope the API answers share; a user count of 3 becomes
// {"body":3,"code":0}.
QByteArray bodyAnswer(const QJsonValue& body)
{
    return json({ { QStringLiteral("code"), 0 }, { QStringLiteral("body"), body } });
}

// A JSON string literal that is also safe inside a <script> element.
QString scriptString(const QString& text)
{
    // QJsonDocument holds an array or an object but no bare string, so the text travels in a
    // one-element array and the brackets are cut off again: ["a"] becomes "a", quotes included.
    QString literal
        = QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact));
    literal = literal.mid(1, literal.size() - 2);
    // The HTML parser ends a script at "</script" even inside a string literal. The escaped slash
    // hides that sequence from it and still means a plain slash to JavaScript.
    return literal.replace(QLatin1String("</"), QLatin1String("<\\/"));
}

// The room a landing page enters, as the operator's site writes it: name and title
// URI-component-encoded, the role as the site's role number.
const char* landingScript = R"(
function enterRoom(name, room, role) {
  var id = String(Date.now() % 100000000 + Math.floor(Math.random() * 1000));
  location.href = "/wap/gotomeeting?action=gotomeeting&id=" + id + "&username=" + encodeURIComponent(name)
    + "&title=" + encodeURIComponent("演示课堂") + "&role=" + role + "&room=" + encodeURIComponent(room);
}
)";

} // namespace

RoomHttpService::RoomHttpService(const SignallingRoom& room, Options options, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_room(room)
    , m_options(std::move(options))
    , m_whiteboards(m_options.boardPageLimit, m_options.boardTotalLimit)
{
    connect(&room, &SignallingRoom::broadcastRelayed, this,
        [this](const QString& name, const QJsonObject& message) {
            m_whiteboards.keep(name, message);
        });
}

quint16 RoomHttpService::listenLocal(quint16 port)
{
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QString RoomHttpService::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QJsonObject RoomHttpService::roomInfo() const
{
    return { { QStringLiteral("autoMic"),
                 m_room.autoMic() ? QStringLiteral("1") : QStringLiteral("false") },
        { QStringLiteral("note"), m_options.note } };
}

bool RoomHttpService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QString path = request.url().path();
    const QUrlQuery query(request.url());
    const QString action = query.queryItemValue(QStringLiteral("action"));
    const QString room = query.queryItemValue(QStringLiteral("room"), QUrl::FullyDecoded);
    QHttpServerResponder responder = makeResponder(request, socket);
    if (m_sharedFiles.handle(request, responder, base()))
        return true;

    if (answerWhiteboard(path, query, responder))
        return true;
    if (path == QLatin1String("/api/getRoomInfo")
        || path == QLatin1String("/index.php/api/getRoomInfo")) {
        responder.write(bodyAnswer(roomInfo()), jsonType);
    } else if (path == QLatin1String("/api/") && action == QLatin1String("getusernum")) {
        responder.write(bodyAnswer(m_room.userCount(room)), jsonType);
    } else if (path == QLatin1String("/api/")
        && (action == QLatin1String("getwhiteboard") || action == QLatin1String("getflexpaper"))) {
        responder.write(bodyAnswer(QJsonArray()), jsonType);
    } else if (path == QLatin1String("/api/")
        && action == QLatin1String("getsharescreenparameter")) {
        responder.write(bodyAnswer(QStringLiteral("{}")), jsonType);
    } else if (path == QLatin1String("/resignpath/config/checkupdate.txt")) {
        const QByteArray answer = json({ { QStringLiteral("android"),
            QJsonObject { { QStringLiteral("version"), m_options.updateVersion },
                { QStringLiteral("url"), base() + QStringLiteral("/download/") } } } });
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        QTimer::singleShot(
            m_options.updateDelayMs, socket, [held, answer] { held->write(answer, jsonType); });
    } else if (path == QLatin1String("/upload")) {
        const QByteArray answer = storeUpload(request);
        if (answer.isEmpty())
            responder.write(QHttpServerResponder::StatusCode::BadRequest);
        else
            responder.write(answer, QByteArrayLiteral("text/plain"));
    } else if (path.startsWith(QLatin1String("/uploads/"))) {
        auto file = std::make_unique<QFile>(
            m_uploads.filePath(path.mid(9).section(QLatin1Char('/'), -1)));
        if (file->open(QIODevice::ReadOnly))
            responder.write(file.release(), QByteArrayLiteral("application/octet-stream"));
        else
            responder.write(QHttpServerResponder::StatusCode::NotFound);
    } else if (path == QLatin1String("/wap/")) {
        responder.write(landingPage(QString()), htmlType);
    } else if (path == QLatin1String("/wap/enter")) {
        // Enters at once: what a site does after its own sign-in.
        const auto value = [&](const char* key) {
            return scriptString(query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded));
        };
        responder.write(landingPage(QStringLiteral(
                            "<script>window.onload=function(){enterRoom(%1,%2,%3)}</script>")
                                        .arg(value("name"), value("room"), value("role"))),
            htmlType);
    } else if (path.startsWith(QLatin1String("/wap/"))) {
        responder.write(QByteArrayLiteral("<!doctype html><title>vantorix</title>"), htmlType);
    } else {
        return false;
    }
    return true;
}

void RoomHttpService::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

QByteArray RoomHttpService::landingPage(const QString& autoEnter) const
{
    QString page = QStringLiteral(
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>vantorix</title>"
        "<style>body{background:#ced2d0;font-family:sans-serif;margin:3em}"
        "input,select,button{font-size:1.2em;margin:.3em}</style>"
        "<script>%1</script></head><body><h1>演示课堂</h1>"
        "<p><label>昵称 <input id=\"name\" value=\"学生\"></label></p>"
        "<p><label>课堂 <input id=\"room\" value=\"demo\"></label></p>"
        "<p><label>身份 <select id=\"role\"><option value=\"0\">主持人</option>"
        "<option value=\"3\" selected>参会者</option><option "
        "value=\"4\">游客</option></select></label></p>"
        "<p><button id=\"enter\" onclick=\"enterRoom(document.getElementById('name').value,"
        "document.getElementById('room').value,document.getElementById('role').value)\">进入课堂</"
        "button></p>"
        "%2</body></html>")
                       .arg(QString::fromUtf8(landingScript));
    // The first arg put the script in place of %1, and this one replaces the lowest marker left,
    // %2. The script must therefore never contain a percent sign directly followed by a digit; its
    // "% 100000000" is harmless because of the space.
    return page.arg(autoEnter).toUtf8();
}

// Walks the parts of a multipart form body and stores the first one that has a file name. The
// answer is the picture's address, width and height joined by "&", ending for instance in
// "/uploads/1.png&640&480".
QByteArray RoomHttpService::storeUpload(const QHttpServerRequest& request)
{
    const QByteArray type = request.value(QByteArrayLiteral("Content-Type"));
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return {};
    // The boundary may be given bare or in quotes; the body uses it without quotes and with two
    // leading hyphens.
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = QByteArrayLiteral("--") + boundary;
    const QByteArray body = request.body();
    qsizetype from = body.indexOf(delimiter);
    while (from >= 0) {
        // Skips the delimiter and its line break. For delimiter "--X" at 0, headersAt is 5; with
        // the header "A: b" the blank line is found at 9, the content "hi" starts at 13, next is
        // 15, and the content length is 15 - 9 - 4 = 2.
        const qsizetype headersAt = from + delimiter.size() + 2;
        const qsizetype contentAt = body.indexOf("\r\n\r\n", headersAt);
        const qsizetype next = body.indexOf(QByteArrayLiteral("\r\n") + delimiter, headersAt);
        // Behind the closing delimiter there are no further headers, so a form without a file part
        // also leaves the loop here.
        if (contentAt < 0 || next < 0)
            return {};
        const QByteArray headers = body.mid(headersAt, contentAt - headersAt);
        if (headers.contains("filename=")) {
            const QByteArray content = body.mid(contentAt + 4, next - contentAt - 4);
            const QImage picture = QImage::fromData(content);
            // Decoding is the test for a picture. What gets stored is a fresh PNG, whatever format
            // was sent, which is why the name can always end in ".png".
            if (picture.isNull())
                return {};
            const QString name = QStringLiteral("%1.png").arg(++m_uploadCount);
            if (!picture.save(m_uploads.filePath(name), "PNG"))
                return {};
            return QStringLiteral("%1/uploads/%2&%3&%4")
                .arg(base(), name)
                .arg(picture.width())
                .arg(picture.height())
                .toUtf8();
        }
        // Steps over the line break so that from stands on the next delimiter again, as the loop
        // expects.
        from = next + 2;
    }
    return {};
}

bool RoomHttpService::answerWhiteboard(
    const QString& path, const QUrlQuery& query, QHttpServerResponder& responder)
{
    const auto value = [&](const char* key) {
        return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    const QString action = value("action");
    if (path == QLatin1String("/api/") && action == QLatin1String("getflexpaper")) {
        responder.write(bodyAnswer(RoomDocuments::documentList(base())), jsonType);
    } else if (path == QLatin1String("/api/") && action == QLatin1String("getwhiteboard")) {
        // A missing or non-numeric page reaches the store as 0, the value toInt gives on failure.
        responder.write(bodyAnswer(m_whiteboards.page(
                            value("room"), value("flexpaper"), value("page").toInt())),
            jsonType);
    } else if (const std::optional<RoomDocuments::Answer> file = RoomDocuments::file(path)) {
        responder.write(file->body, file->type);
    } else {
        return false;
    }
    return true;
}
