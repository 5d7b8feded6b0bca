#include "classroom/SharingParameters.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"
#include "support/Wait.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QUrlQuery>
#include <gtest/gtest.h>

using testsupport::runEventLoop;
using testsupport::waitUntil;

namespace {

const QByteArray share
    = R"({"action":"broadcast","type":"sharescreen","status":"on","streamname":"s1","id":"u2","width":800,"height":600})";

// Only quotes are escaped, so the body may hold no backslashes or line breaks.
QByteArray answerWithBody(const QByteArray& body)
{
    return R"({"code":0,"body":")" + QByteArray(body).replace("\"", "\\\"") + R"("})";
}

} // namespace

TEST(SharingParameters, ReadsTheBroadcastFromTheBodyText)
{
    const std::optional<QJsonObject> message
        = SharingParameters::read("  " + answerWithBody(share) + "\n");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->value("status"), "on");
    EXPECT_EQ(message->value("width"), 800);
}

TEST(SharingParameters, BadAnswersGiveNothing)
{
    // A body that is already an object, or text holding an array, is refused as well: just an
    // object inside a string counts.
    for (const QByteArray& answer :
        { QByteArray(), QByteArray("   \n"), QByteArray("<html>"), QByteArray(R"({"code":0})"),
            QByteArray(R"({"body":""})"), QByteArray(R"({"body":null})"),
            QByteArray(R"({"body":{"status":"on"}})"), QByteArray(R"({"body":"not json"})"),
            QByteArray(R"({"body":"[1,2]"})"), QByteArray(R"([1])"), QByteArray("\xff\xfe\x00") }) {
        EXPECT_FALSE(SharingParameters::read(answer)) << answer.toStdString();
    }
}

TEST(SharingParameters, AsksTheMeetingServerOnceWithZoneAndRoom)
{
    Model::resetForTests();
    QHttpServer server;
    QList<QUrlQuery> queries;
    QByteArray answer = answerWithBody(share);
    int status = 200;
    QList<QString> rawQueries;
    server.route("/api/", [&](const QHttpServerRequest& request) {
        queries.append(request.query());
        rawQueries.append(request.url().query(QUrl::FullyEncoded));
        return QHttpServerResponse("text/plain", answer, QHttpServerResponse::StatusCode(status));
    });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ASSERT_NE(port, 0);
    App::httpservice = QStringLiteral("http://127.0.0.1:%1/api/?").arg(port);
    User::room = QStringLiteral("room+7 &x");

    QList<QJsonObject> heard;
    QObject context;
    SharingParameters::request(
        &context, [&](const QJsonObject& message) { heard.append(message); });
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 1; }));
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries[0].queryItemValue("action"), "getsharescreenparameter");
    EXPECT_EQ(queries[0].queryItemValue("zone"), "127.0.0.1");
    // Read as a form is: "+" is a blank there, so the room's own "+" goes out encoded.
    QString room;
    for (const QString& item : rawQueries[0].split(u'&')) {
        if (item.startsWith("room="))
            room = QUrl::fromPercentEncoding(item.mid(5).replace(u'+', u' ').toLatin1());
    }
    EXPECT_EQ(room, "room+7 &x");
    EXPECT_EQ(heard[0].value("streamname"), "s1");

    // An HTTP error or an empty body is heard as nothing, and nothing asks again.
    for (const auto& [code, body] :
        { std::pair { 500, answerWithBody(share) }, std::pair { 200, QByteArray() } }) {
        status = code;
        answer = body;
        const qsizetype asked = queries.size();
        SharingParameters::request(
            &context, [&](const QJsonObject& message) { heard.append(message); });
        ASSERT_TRUE(waitUntil([&] { return queries.size() == asked + 1; }));
        runEventLoop(200);
        EXPECT_EQ(heard.size(), 1);
        EXPECT_EQ(queries.size(), asked + 1);
    }
    Model::resetForTests();
}
