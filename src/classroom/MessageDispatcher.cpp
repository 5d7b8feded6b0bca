#include "classroom/MessageDispatcher.h"

#include "classroom/WhiteboardRight.h"
#include "media/CaptureRegistry.h"
#include "net/SignallingMessage.h"
#include "net/SignallingProtocol.h"

using namespace SignallingProtocol;

namespace {

// Binds a family's member function into a table entry. The entry keeps the bare pointer, so the
// family must live as long as the table; here both are members of the dispatcher.
template <typename Family>
std::function<void(const QJsonObject&)> to(
    Family* family, void (Family::*handle)(const QJsonObject&))
{
    return [family, handle](const QJsonObject& message) { (family->*handle)(message); };
}

} // namespace

MessageDispatcher::MessageDispatcher(ClassroomShell& shell, QObject* parent)
    : QObject(parent)
    , m_chat(shell)
    , m_floor(shell)
    , m_whiteboard(shell)
    , m_sharing(shell, m_delays, this)
    , m_rollCall(shell, m_delays, this)
    , m_exits(shell, m_delays, this)
    , m_roster(shell, { m_floor, m_whiteboard, m_sharing, m_exits })
{
    // A whiteboard grant lasts for one visit.
    WhiteboardRight::reset();
    // Where each message goes: its action, its type (none: every message of the action,
    // or for a typed action the message without a type), its handler.
    addRoutes({
        { Action::getUsers, {}, to(&m_roster, &RosterHandler::addUsers) },
        { Action::joined, {}, to(&m_roster, &RosterHandler::joinUsers) },
        { Action::exit, {}, to(&m_roster, &RosterHandler::removeUsers) },
        { Action::changeUserFields, {}, to(&m_roster, &RosterHandler::changeUserFields) },
        { Action::broadcast, Type::sendCmd, to(&m_roster, &RosterHandler::changeRole) },
        { Action::broadcast, Type::gag, to(&m_roster, &RosterHandler::gag) },
        { Action::broadcast, Type::hand, to(&m_floor, &FloorHandler::raiseHand) },
        { Action::broadcast, Type::callTheRoll, to(&m_rollCall, &RollCallHandler::callTheRoll) },
        { Action::publicMsg, {}, to(&m_chat, &ChatRouter::publicMessage) },
        { Action::chatHistory, {}, to(&m_chat, &ChatRouter::chatHistory) },
        { Action::privateMsg, {}, to(&m_chat, &ChatRouter::privateMessage) },
        { Action::broadcast, Type::shareScreen, to(&m_sharing, &SharingHandler::shareScreen) },
        { Action::broadcast, Type::showBrowser, to(&m_sharing, &SharingHandler::showBrowser) },
        { Action::broadcast, Type::closeAllFile,
            [this](const QJsonObject&) { m_sharing.closeAllFiles(); } },
        { Action::broadcast, Type::fileBrowserPlay,
            to(&m_sharing, &SharingHandler::sharedMediaCommand) },
        { Action::broadcast, Type::fileBrowserPause,
            to(&m_sharing, &SharingHandler::sharedMediaCommand) },
        { Action::broadcast, Type::whiteboardPage, to(&m_whiteboard, &WhiteboardRelay::turnPage) },
        { Action::privateMsg, Type::forceExit, to(&m_exits, &ExitHandler::forceExit) },
    });
    for (const QString& drawing : Type::whiteboardDrawing)
        addRoutes({ { Action::broadcast, drawing, to(&m_whiteboard, &WhiteboardRelay::draw) } });
}

void MessageDispatcher::openConnection()
{
    if (!m_session) {
        m_session = new SignallingSession(this);
        m_session->setCameraNames(&CaptureRegistry::deviceCameraNames);
        connect(m_session, &SignallingSession::opening, this,
            [this] { m_floor.removePublisherIfAny(); });
        connect(m_session, &SignallingSession::messageRead, this, &MessageDispatcher::dispatchRead);
    }
    m_session->openConnection();
}

void MessageDispatcher::closeConnection()
{
    if (!m_session)
        return;
    m_session->shutdown();
    // The close may have been asked for from one of the session's own reports.
    m_session->deleteLater();
    // Cleared at once, since the QPointer would empty itself only when the deferred deletion runs.
    // session() is then null straight away, and a later openConnection makes a new session.
    m_session = nullptr;
}

void MessageDispatcher::addRoutes(std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        // The lookup creates the route on first use, so rows with the same action merge into one
        // route. A second row with the same action and type would replace the first.
        Route& route = m_routes[row.action];
        // A row written with {} has a null type, which marks the handler for the action as a
        // whole.
        if (row.type.isNull())
            route.untyped = row.handle;
        else
            route.byType.insert(row.type, row.handle);
    }
}

void MessageDispatcher::parsemessage(const QString& text)
{
    if (const std::optional<QJsonObject> message = SignallingMessage::read(text))
        dispatchRead(*message);
}

void MessageDispatcher::dispatch(const QJsonObject& message)
{
    QJsonObject read = message;
    SignallingMessage::decodeNested(read);
    dispatchRead(read);
}

void MessageDispatcher::dispatchRead(const QJsonObject& message)
{
    const auto route = m_routes.constFind(message.value(Key::action).toString());
    if (route == m_routes.cend())
        return;
    const Handler* handle = &route->untyped;
    if (!route->byType.isEmpty()) {
        const QJsonValue type = message.value(Key::type);
        if (!type.isUndefined() && !type.isNull()) {
            const auto typed = route->byType.constFind(type.toString());
            handle = typed == route->byType.cend() ? nullptr : &*typed;
        }
    }
    if (handle && *handle)
        (*handle)(message);
}
