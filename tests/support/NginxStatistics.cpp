#include "support/NginxStatistics.h"

#include "support/Wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>

#include <memory>

QList<NginxStream> NginxStatistics::fetch(const QUrl& page)
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(page)));
    if (!testsupport::waitUntil([&] { return reply->isFinished(); }))
        return {};
    return parse(reply->readAll());
}

QList<NginxStream> NginxStatistics::parse(const QByteArray& page)
{
    // <stream><name>N</name> ... <client> ... <publishing/> ... </client> ... </stream>:
    // the stream's own <publishing/> and <name> are told from its clients' by depth.
    QList<NginxStream> streams;
    QXmlStreamReader xml(page);
    int depth = 0;
    int streamDepth = -1;
    int clientDepth = -1;
    bool clientPublishes = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = xml.name();
            if (name == u"stream" && streamDepth < 0) {
                streamDepth = depth;
                streams.append(NginxStream {});
            } else if (streamDepth > 0 && name == u"client" && depth == streamDepth + 1) {
                clientDepth = depth;
                clientPublishes = false;
            } else if (name == u"publishing" && clientDepth > 0 && depth == clientDepth + 1) {
                clientPublishes = true;
            } else if (name == u"name" && streamDepth > 0 && depth == streamDepth + 1) {
                streams.last().name = xml.readElementText();
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == clientDepth) {
                ++(clientPublishes ? streams.last().publishers : streams.last().players);
                clientDepth = -1;
            } else if (depth == streamDepth) {
                streamDepth = -1;
            }
            --depth;
        }
    }
    return streams;
}

int NginxStatistics::players(const QUrl& page, const QString& stream)
{
    for (const NginxStream& listed : fetch(page)) {
        if (listed.name == stream)
            return listed.players;
    }
    return 0;
}
