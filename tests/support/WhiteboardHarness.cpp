/*
 * Points the global addresses and user at a local scripted server, then drives the shell to the
 * whiteboard tab and hands out its panel. The constructor has to finish before the room is
 * entered, because the views read those globals. The destructor takes back the clock and the
 * right; the addresses and the user stay set.
 */
#include "support/WhiteboardHarness.h"

#include "support/Wait.h"

#include "classroom/WhiteboardClock.h"
#include "classroom/WhiteboardRight.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "model/App.h"
#include "model/User.h"
#include "views/MainView.h"
#include "views/WhiteboardView.h"

#include <QJsonArray>
#include <QJsonDocument>

WhiteboardHarness::WhiteboardHarness(int pageCount)
{
    // Listening comes first: the addresses below are built from the server's base.
    http.listenLocal();
    App::flexpaper = http.base() + "/api/?action=getflexpaper&room={room}";
    App::whiteboard = http.base() + "/api/?";
    App::whiteboardimage = http.base() + "/upload";
    User::id = ownId;
    User::username = QStringLiteral("主持人");
    User::room = QStringLiteral("r1");
    User::role = QStringLiteral("4");
    WhiteboardRight::reset();
    // The clock holds this object's pointer, so the destructor must uninstall it. The first name
    // given is firstName itself.
    WhiteboardClock::install([this] { return nextName++; });
    const QByteArray list
        = QJsonDocument(QJsonObject { { "code", 0 },
                            { "body",
                                QJsonArray { QJsonObject { { "status", "1" },
                                    { "url", "/files/lesson.pdf" }, { "page", 1 } } } } })
              .toJson();
    // One path serves two questions, told apart by the action in the query; the list is captured
    // by value because the handler outlives the constructor.
    http.answer("/api/", [list](const ScriptedHttpServer::Request& request) {
        if (request.query().queryItemValue("action") == "getflexpaper")
            return ScriptedHttpServer::Answer { 200, list };
        return ScriptedHttpServer::Answer { 200, R"({"code":0,"body":[]})" };
    });
    http.answer("/files/lesson/file.txt", QByteArray::number(pageCount));
}

WhiteboardHarness::~WhiteboardHarness()
{
    WhiteboardClock::install(nullptr);
    WhiteboardRight::reset();
}

WhiteboardPanel* WhiteboardHarness::open()
{
    MainView* shell = enter();
    if (!shell)
        return nullptr;
    shell->selectTab(MainView::WhiteboardTab);
    testsupport::waitUntil([this] {
        // The document list, the replay, the page count and the page picture.
        return panel() && panel()->document().totalPage() > 0 && http.requests.size() >= 4;
    });
    // A request counts once the server has it; this gives the last answer time to reach the panel.
    testsupport::runEventLoop(20);
    return panel();
}

WhiteboardPanel* WhiteboardHarness::panel() const
{
    MainView* view = shell();
    auto* whiteboard = view ? view->findChild<WhiteboardView*>() : nullptr;
    return whiteboard ? whiteboard->whiteboard() : nullptr;
}

QJsonObject WhiteboardHarness::nextSent(int timeoutMs)
{
    // A timeout gives no valid JSON, and so an empty object.
    return QJsonDocument::fromJson(waitForSent(timeoutMs).toUtf8()).object();
}

QJsonObject WhiteboardHarness::tail(QJsonObject message, int page)
{
    message.insert("from", User::username.get());
    message.insert("fromid", User::id.get());
    message.insert("room", User::room.get());
    message.insert("flexpaper", "/files/lesson.pdf");
    message.insert("page", page);
    return message;
}
