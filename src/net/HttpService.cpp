#include "net/HttpService.h"

#include "util/JsonAnswer.h"
#include "util/OutsideAddress.h"
#include "util/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrlQuery>

namespace {

QNetworkAccessManager& network()
{
    // Owned by the application so that it goes before the event loop does.
    static QPointer<QNetworkAccessManager> manager;
    // The pointer turns null when the application object deletes the manager, so a later
    // application object gets a new one instead of a dangling reference.
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QNetworkRequest requestFor(const QUrl& address)
{
    QNetworkRequest request(address);
    // Qt measures this as time without any bytes moving, so a slow transfer that keeps advancing
    // may last longer.
    request.setTransferTimeout(HttpService::transferLimitMs);
    return request;
}

void watch(QNetworkReply* reply, QObject* context, HttpService::BytesDone done)
{
    // A larger answer is refused as soon as it announces its length, and aborted as it
    // arrives when it has none (or a false one), rather than held in memory.
    const qint64 limit = qMax(0, Settings::httpAnswerLimit.get());
    // The network thread stops taking bytes one past the bound, so a busy event thread
    // cannot let it swallow a huge answer before the check below runs (0 would mean no cap).
    reply->setReadBufferSize(limit + 1);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        bool known = false;
        const qint64 length
            = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > limit)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, limit] {
        if (reply->bytesAvailable() > limit)
            reply->abort();
    });
    QObject::connect(
        reply, &QNetworkReply::finished, context, [reply, limit, done = std::move(done)] {
            if (reply->error() != QNetworkReply::NoError) {
                done(std::nullopt);
                return;
            }
            const QByteArray answer = reply->readAll();
            if (answer.size() > limit) {
                done(std::nullopt);
                return;
            }
            done(answer);
        });
    // A request whose context has gone is aborted: nobody would read its answer, and a
    // caller supersedes a request by letting its context go.
    QObject::connect(context, &QObject::destroyed, reply, [reply, context] {
        // The context is half gone: its answer handler must not run from the abort.
        QObject::disconnect(reply, nullptr, context, nullptr);
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

} // namespace

std::optional<QJsonObject> HttpService::read(const QByteArray& answer)
{
    const std::optional<QJsonValue> value = JsonAnswer::readOperator(answer);
    // Valid JSON that is an array or a bare value counts as no answer here; getValue passes such
    // values on.
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

void HttpService::get(
    const QString& address, QObject* context, std::function<void(std::optional<QJsonObject>)> done)
{
    watch(network().get(requestFor(QUrl(address))), context,
        [done = std::move(done)](
            std::optional<QByteArray> answer) { done(answer ? read(*answer) : std::nullopt); });
}

void HttpService::getValue(
    const QString& address, QObject* context, std::function<void(std::optional<QJsonValue>)> done)
{
    watch(network().get(requestFor(QUrl(address))), context,
        [done = std::move(done)](std::optional<QByteArray> answer) {
            done(answer ? JsonAnswer::readOperator(*answer) : std::nullopt);
        });
}

void HttpService::getBytes(const QUrl& address, QObject* context, BytesDone done)
{
    if (!OutsideAddress::isWebAddress(address))
        return;
    watch(network().get(requestFor(address)), context, std::move(done));
}

void HttpService::upload(const QUrl& address, const QString& filePath, const QString& field,
    QObject* context, BytesDone done)
{
    if (!OutsideAddress::isWebAddress(address))
        return;
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return;
    }
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // Ownership forms a chain: the file belongs to the form and, further down, the form to the
    // reply. Deleting the reply then frees all three.
    file->setParent(form);
    QString fileName = QFileInfo(filePath).fileName();
    // A quote would end the quoted filename in the header early: a"b.txt is sent as a_b.txt.
    fileName.replace(u'"', u'_');
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(field, fileName));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    // The body is read from the file while the request is being sent, so the file must stay open
    // and alive after this method returns.
    part.setBodyDevice(file);
    form->append(part);
    QNetworkReply* reply = network().post(requestFor(address), form);
    form->setParent(reply);
    watch(reply, context, std::move(done));
}

void HttpService::post(const QString& address, const QList<QPair<QString, QString>>& parameters,
    QObject* context, BytesDone done)
{
    QUrlQuery form;
    for (const auto& [name, value] : parameters)
        form.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)),
            QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QNetworkRequest request = requestFor(QUrl(address));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    watch(network().post(request, form.query(QUrl::FullyEncoded).toLatin1()), context,
        std::move(done));
}
