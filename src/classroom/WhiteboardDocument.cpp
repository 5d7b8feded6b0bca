#include "classroom/WhiteboardDocument.h"

#include "classroom/WhiteboardFields.h"
#include "classroom/WhiteboardMessages.h"
#include "classroom/WhiteboardObject.h"
#include "classroom/WhiteboardProtocol.h"
#include "classroom/WhiteboardRight.h"
#include "model/App.h"
#include "model/User.h"
#include "net/HttpService.h"
#include "util/JsonAnswer.h"
#include "util/OutsideAddress.h"

#include <QElapsedTimer>
#include <QJsonDocument>

namespace Key = WhiteboardProtocol::Key;
namespace Type = WhiteboardProtocol::Type;
namespace Query = WhiteboardProtocol::Query;

namespace {

// `address` followed by a form-encoded query.
QUrl withQuery(const QString& address, const QList<std::pair<QString, QString>>& items)
{
    QByteArray query;
    for (const auto& [key, value] : items) {
        if (!query.isEmpty())
            query += '&';
        // Key and value are both percent-encoded, so a document address that itself holds '&' or
        // '=' stays one value.
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    QByteArray encoded = QUrl(address).toEncoded();
    // An address may already carry a query: "/a?x=1" goes on with '&', "/a" gets a '?', and "/a?"
    // needs nothing more.
    if (!encoded.contains('?'))
        encoded += '?';
    else if (!encoded.endsWith('?') && !encoded.endsWith('&'))
        encoded += '&';
    return QUrl::fromEncoded(encoded + query);
}

bool isCurrentEntry(const QJsonValue& status)
{
    // QJsonValue compares type as well as value, so the text "1" and the number 1 are both listed;
    // true or "01" does not match.
    return status == QJsonValue(QStringLiteral("1")) || status == QJsonValue(1);
}

// The replay applies drawing only: a stored page or document change would start
// requests of its own.
bool isReplayable(const QJsonObject& message)
{
    if (message.value(Key::action).toString() != WhiteboardProtocol::broadcast)
        return false;
    const QString type = message.value(Key::type).toString();
    return WhiteboardObject::kindOf(type) || type == Type::drag || type == Type::remove
        || type == Type::clear;
}

} // namespace

WhiteboardDocument::WhiteboardDocument(QObject* parent)
    : QObject(parent)
{
    m_replaySlices.setSingleShot(true);
    m_replaySlices.setInterval(0);
    connect(&m_replaySlices, &QTimer::timeout, this, &WhiteboardDocument::replayMore);
}

QString WhiteboardDocument::folderOf(const QString& document)
{
    qsizetype end = document.size();
    // Query and fragment are cut off first, since a dot in them would be taken for the file's
    // extension: "/docs/plan.pdf?v=1.2" becomes "/docs/plan/".
    for (const QChar mark : { u'?', u'#' }) {
        const qsizetype at = document.indexOf(mark);
        if (at >= 0)
            end = std::min(end, at);
    }
    const QString address = document.left(end);
    const qsizetype schemeEnd = address.indexOf(QLatin1String("://"));
    // The search starts behind "://" so that the scheme's own slashes are not taken for the path.
    // An address with a host but no path has no folder.
    const qsizetype pathStart = schemeEnd < 0 ? 0 : address.indexOf(u'/', schemeEnd + 3);
    if (pathStart < 0)
        return QStringLiteral("/");
    const qsizetype dot = address.lastIndexOf(u'.');
    // A dot before the path belongs to the host name, and one before the last slash to a
    // directory: "/v1.2/plan" gives "/". A missing dot is -1 and ends here too.
    if (dot < pathStart || dot < address.lastIndexOf(u'/'))
        return QStringLiteral("/");
    return address.left(dot) + u'/';
}

QUrl WhiteboardDocument::documentListAddress() const
{
    QString address = App::flexpaper;
    const qsizetype at = address.indexOf(Query::roomPlaceholder);
    // The room is encoded before it goes in, because the finished text is read as an already
    // encoded address. The first placeholder is the one replaced.
    if (at >= 0)
        address.replace(at, Query::roomPlaceholder.size(),
            QString::fromLatin1(QUrl::toPercentEncoding(User::room.get())));
    return QUrl::fromEncoded(address.toUtf8());
}

QUrl WhiteboardDocument::resolve(const QString& address) const
{
    if (address.size() > WhiteboardFields::maxAddressLength)
        return {};
    QUrl url(address);
    // A relative address takes its missing parts from the document list's address, so the scheme
    // check below sees the complete result.
    if (url.scheme().isEmpty())
        url = documentListAddress().resolved(url);
    return OutsideAddress::isWebAddress(url) ? url : QUrl();
}

QUrl WhiteboardDocument::pageAddress(int page) const
{
    // Page 3 of "/docs/plan.pdf" is "/docs/plan/3" plus the extension, resolved like an address
    // from a peer.
    return resolve(folderOf(m_path) + QString::number(page) + Query::pageExtension);
}

QUrl WhiteboardDocument::pageCountAddress() const
{
    const QUrl folder = resolve(folderOf(m_path) + Query::pageCountFile);
    if (folder.isEmpty())
        return {};
    return withQuery(folder.toString(QUrl::FullyEncoded),
        { { Key::action, Query::get }, { Key::flexpaper, m_path },
            { Key::page, QString::number(m_page) } });
}

QUrl WhiteboardDocument::replayAddress() const
{
    return withQuery(App::whiteboard,
        { { Key::action, Query::getwhiteboard }, { Key::flexpaper, m_path },
            { Key::page, QString::number(m_page) }, { Key::room, User::room.get() } });
}

QObject* WhiteboardDocument::supersede(std::unique_ptr<QObject>& request)
{
    request = std::make_unique<QObject>();
    return request.get();
}

void WhiteboardDocument::loadDocuments()
{
    const quint64 shown = m_documentsShown;
    HttpService::getBytes(documentListAddress(), supersede(m_listRequest),
        [this, shown](std::optional<QByteArray> answer) {
            if (answer)
                applyDocumentList(*answer, shown == m_documentsShown);
        });
}

void WhiteboardDocument::applyDocumentList(const QByteArray& answer, bool current)
{
    const std::optional<QJsonValue> parsed = JsonAnswer::readMeeting(answer.trimmed());
    if (!parsed)
        return;
    const QJsonValue body = parsed->toObject().value(Key::body);
    if (!body.isArray())
        return;
    for (const QJsonValue& entry : body.toArray()) {
        if (m_doclist.size() >= maxDocuments)
            break;
        m_doclist.append(entry);
        if (current && isCurrentEntry(entry.toObject().value(Key::status)))
            makeCurrent(entry.toObject());
    }
}

void WhiteboardDocument::makeCurrent(const QJsonObject& entry)
{
    const std::optional<QString> url
        = WhiteboardFields::text(entry.value(Key::url), WhiteboardFields::maxAddressLength);
    // An entry without a usable url still becomes current, with an empty path, and a missing or
    // unreadable page counts as 0.
    m_path = url.value_or(QString());
    m_page = WhiteboardFields::integer(entry.value(Key::page), 0, maxPage).value_or(0);
    showPage();
    loadReplay();
    loadPageCount();
}

void WhiteboardDocument::showDocument(const QString& path)
{
    if (path.size() > WhiteboardFields::maxAddressLength)
        return;
    ++m_documentsShown;
    m_path = path;
    m_page = 1;
    showPage();
    loadPageCount();
    loadReplay();
}

void WhiteboardDocument::changePage(int page)
{
    // The page is taken over first so that the message below carries the clamped number:
    // changePage(-1) shows and sends page 0.
    receivePage(page);
    if (WhiteboardRight::holds())
        WhiteboardMessages::send(WhiteboardMessages::page(m_path, m_page));
}

void WhiteboardDocument::receivePage(int page)
{
    // The bounds are fixed ones and do not depend on the page count, which may still be on its
    // way.
    m_page = std::clamp(page, 0, maxPage);
    showPage();
    loadReplay();
}

void WhiteboardDocument::showPage()
{
    emit pageShown(pageAddress(m_page));
}

void WhiteboardDocument::loadPageCount()
{
    HttpService::getBytes(
        pageCountAddress(), supersede(m_countRequest), [this](std::optional<QByteArray> answer) {
            if (answer)
                applyPageCount(*answer);
        });
}

void WhiteboardDocument::applyPageCount(const QByteArray& answer)
{
    bool ok = false;
    // Only the first 64 bytes are read as a number: "12" with a line end gives 12, "-5" gives 0
    // and "99999" gives 10000. Text that is no number gives 0, and the signal is sent in every
    // case.
    const qint64 count = QString::fromUtf8(answer.left(64)).trimmed().toLongLong(&ok);
    m_totalPage = ok ? int(std::clamp<qint64>(count, 0, maxPageCount)) : 0;
    emit pageCountChanged(m_totalPage);
}

void WhiteboardDocument::loadReplay()
{
    // What is left of an earlier page's replay is not this page's.
    m_replaySlices.stop();
    m_replayBody = {};
    emit replayRequested();
    HttpService::getBytes(
        replayAddress(), supersede(m_replayRequest), [this](std::optional<QByteArray> answer) {
            if (answer)
                applyReplay(*answer);
        });
}

void WhiteboardDocument::applyReplay(const QByteArray& answer)
{
    emit replayStarted();
    const std::optional<QJsonValue> parsed = JsonAnswer::readMeeting(answer);
    if (!parsed)
        return;
    m_replayBody = parsed->toObject().value(Key::body).toArray();
    m_replayNext = 0;
    replayMore();
}

void WhiteboardDocument::replayMore()
{
    QElapsedTimer slice;
    slice.start();
    const qsizetype end = std::min(m_replayBody.size(), maxReplayed);
    while (m_replayNext < end) {
        if (slice.elapsed() >= replaySliceMs) {
            m_replaySlices.start();
            return;
        }
        QJsonParseError error {};
        const QJsonDocument stored = QJsonDocument::fromJson(
            m_replayBody.at(m_replayNext++).toObject().value(Key::message).toString().toUtf8(),
            &error);
        if (error.error != QJsonParseError::NoError || !stored.isObject())
            break;
        QJsonObject message = stored.object();
        message.insert(Key::id, 0);
        message.insert(Key::fromid, 0);
        if (isReplayable(message))
            emit messageReplayed(message);
    }
    m_replayBody = {};
}
